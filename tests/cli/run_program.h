#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace korvatin::test {

struct ProgramRun
{
    int status = -1; // the exit status; -1 when the program did not end normally
    QByteArray out;
    QByteArray err;
};

struct RunSettings
{
    QString folder;            // the working folder; the test's own when empty
    QString outputFile;        // where standard output goes instead of being read back
    // A limit on the size of any file the program writes, 0 for none; SIGXFSZ
    // is left as a shell's "ulimit -f" leaves it, ending the program unless
    // it sees to it.
    qint64 fileSizeLimit = 0;
    QString searchPath;        // PATH for the programs it starts; the test's own when empty
    QString tempFolder;        // TMPDIR; the test's own when empty
    bool closedOutput = false; // standard output is a pipe nobody reads from any more
    // Called with the process id once the program runs; the program is then
    // waited for as usual.
    std::function<void(qint64 pid)> whileRunning;
};

// The program's arguments from UTF-8 words.
inline QStringList Words(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list << QString::fromUtf8(word);
    return list;
}

inline RunSettings InFolder(const QString &folder)
{
    RunSettings settings;
    settings.folder = folder;
    return settings;
}

// Runs the built korvatin with the arguments, as on a machine without a
// display: QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY are taken out of
// its environment.
ProgramRun RunKorvatin(const QStringList &arguments, const RunSettings &settings = {});

// Runs the built korvatin in the folder with arguments as bytes, as a shell
// hands them over whether or not they are UTF-8 (QProcess would take them for
// text); standard output is thrown away.
struct ByteRun
{
    int status = -1; // the exit status; -1 when the program did not end normally
    std::string err;
};
ByteRun RunKorvatinWithBytes(const std::vector<std::string> &arguments, const QString &folder);

// The first line of what the program wrote to standard error.
QString FirstLine(const QByteArray &text);

} // namespace korvatin::test
