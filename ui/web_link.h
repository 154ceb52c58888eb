#pragma once

// The footer link of the main window opens the download page in the browser
// that the desktop has registered for web pages. The way through:
//
//   DownloadPageAddress()  ->  OpenInBrowser(address)
//     BrowserRegistry  : the registered command line for opening HTML
//     program path     : taken out of that command line
//     ProgramLauncher  : starts the program, detached, with the address as
//                        its one argument, never through a shell
//
// Nothing is shown to the user on any path: no browser registered, or one
// that fails to start, simply leaves the click without visible effect.

#include <QString>
#include <QStringList>

namespace korvatin {

// What the system holds as the command that opens an HTML file.
enum class CommandLookup {
    Found,      // text holds the registered command line
    KeyAbsent,  // no command registered at all
    ValueEmpty, // the place exists but holds no command
    NotText,    // something is stored there, but not a text
};

struct RegisteredCommand
{
    CommandLookup lookup = CommandLookup::KeyAbsent;
    QString text;
};

// Where the browser command comes from: the registry on Windows, the
// desktop's opener for web pages elsewhere. Tests put a fake in its place.
class BrowserRegistry
{
public:
    virtual ~BrowserRegistry() = default;
    virtual RegisteredCommand htmlOpenCommand() const = 0;
};

// Starts a program with an argument list, detached from this process and
// without a shell, so that nothing in the arguments is ever interpreted.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
};

// The system's own: on Windows the default value of
// HKEY_CLASSES_ROOT\htmlfile\shell\open\command, read-only; on other
// desktops the opener found on PATH (xdg-open; open on macOS), quoted so
// that a folder name with blanks stays whole.
class SystemBrowserRegistry : public BrowserRegistry
{
public:
    RegisteredCommand htmlOpenCommand() const override;
};

// QProcess::startDetached.
class DetachedProcessLauncher : public ProgramLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override;
};

// Opens address in the registered browser. False when no usable browser
// command is registered (nothing is started); true otherwise, whether or
// not the browser actually starts.
bool OpenInBrowser(const QString &address, const BrowserRegistry &registry,
                   ProgramLauncher &launcher);
bool OpenInBrowser(const QString &address);

// The download page, "http://<host>/dab/download.htm".
QString DownloadPageAddress();

// The text of the footer link, "<host>/dab".
QString DownloadLinkText();

} // namespace korvatin
