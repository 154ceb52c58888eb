#include "ui/web_link.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <vector>
#endif

#ifndef KORVATIN_DOWNLOAD_HOST
#define KORVATIN_DOWNLOAD_HOST "www.example.org"
#endif

namespace korvatin {

namespace {

QString DownloadHost()
{
    return QStringLiteral(KORVATIN_DOWNLOAD_HOST);
}

// The program of a registered command line. The usual form is a quoted
// program path followed by options ("C:\Program Files\...\browser.exe" -nohome);
// the path between the first two double quotes is taken whole, blanks and
// all. A command without such a pair names its program unquoted, so the
// program is its first blank-separated word (a stray quote is dropped).
QString ProgramOfCommand(const QString &command)
{
    const QChar quote(u'"');
    const qsizetype open = command.indexOf(quote);
    const qsizetype close = open < 0 ? -1 : command.indexOf(quote, open + 1);
    if (close >= 0)
        return command.mid(open + 1, close - open - 1);

    QString unquoted = command;
    unquoted.remove(quote);
    return unquoted.simplified().section(u' ', 0, 0);
}

} // namespace

bool OpenInBrowser(const QString &address, const BrowserRegistry &registry,
                   ProgramLauncher &launcher)
{
    const RegisteredCommand command = registry.htmlOpenCommand();
    if (command.lookup != CommandLookup::Found)
        return false;

    const QString program = ProgramOfCommand(command.text);
    if (program.trimmed().isEmpty())
        return false;

    // Whether the browser really starts is not the link's business: a
    // failed start leaves the click without visible effect.
    launcher.startDetached(program, QStringList{address});
    return true;
}

bool OpenInBrowser(const QString &address)
{
    const SystemBrowserRegistry registry;
    DetachedProcessLauncher launcher;
    return OpenInBrowser(address, registry, launcher);
}

QString DownloadPageAddress()
{
    return QStringLiteral("http://") + DownloadHost() + QStringLiteral("/dab/download.htm");
}

QString DownloadLinkText()
{
    return DownloadHost() + QStringLiteral("/dab");
}

bool DetachedProcessLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

#ifdef Q_OS_WIN

RegisteredCommand SystemBrowserRegistry::htmlOpenCommand() const
{
    // The key is "\htmlfile\shell\open\command" counted from the classes
    // root; the API takes it relative to that root, without the backslash.
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"htmlfile\\shell\\open\\command", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return {CommandLookup::KeyAbsent, {}};

    RegisteredCommand result{CommandLookup::ValueEmpty, {}};
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        if (type != REG_SZ && type != REG_EXPAND_SZ) {
            result.lookup = CommandLookup::NotText;
        } else if (size > 0) {
            // One wide character more than stored, zeroed, so the text ends
            // even when the stored value carries no terminator. An expandable
            // string is taken as stored.
            std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
            DWORD read = size;
            if (RegQueryValueExW(key, nullptr, nullptr, &type,
                                 reinterpret_cast<LPBYTE>(buffer.data()), &read) == ERROR_SUCCESS) {
                if (type == REG_SZ || type == REG_EXPAND_SZ)
                    result = {CommandLookup::Found, QString::fromWCharArray(buffer.data())};
                else
                    result.lookup = CommandLookup::NotText;
            }
        }
    }
    RegCloseKey(key);
    return result;
}

#else

RegisteredCommand SystemBrowserRegistry::htmlOpenCommand() const
{
#ifdef Q_OS_MACOS
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("open"));
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#endif
    if (opener.isEmpty())
        return {CommandLookup::KeyAbsent, {}};
    return {CommandLookup::Found, QStringLiteral("\"%1\"").arg(opener)};
}

#endif

} // namespace korvatin
