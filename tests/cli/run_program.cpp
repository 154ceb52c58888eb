/*
 * Runs the built program as a child process without display variables and hands back its exit
 * status and what it wrote. One way goes through QProcess, with text arguments and optional
 * settings; the other forks and executes directly, so that arguments arrive as raw bytes, and
 * collects standard error in a temporary file. In both, the status stays -1 until a normal exit
 * has been seen.
 */
#include "run_program.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable.
extern char **environ;

namespace korvatin::test {

ProgramRun RunKorvatin(const QStringList &arguments, const RunSettings &settings)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!settings.searchPath.isEmpty())
        environment.insert(QStringLiteral("PATH"), settings.searchPath);
    if (!settings.tempFolder.isEmpty())
        environment.insert(QStringLiteral("TMPDIR"), settings.tempFolder);
    process.setProcessEnvironment(environment);
    if (!settings.folder.isEmpty())
        process.setWorkingDirectory(settings.folder);
    if (!settings.outputFile.isEmpty())
        process.setStandardOutputFile(settings.outputFile);
    // A pipe whose reading end is closed before the program starts: every
    // write to it fails, however early.
    int closedPipe[2] = {-1, -1};
    // O_CLOEXEC keeps the original descriptor from surviving into the started program; the copy
    // made by dup2 below does not inherit that flag and stays open as standard output.
    if (settings.closedOutput && ::pipe2(closedPipe, O_CLOEXEC) == 0)
        ::close(closedPipe[0]);
    const int closedOutput = closedPipe[1];
    const rlim_t sizeLimit = static_cast<rlim_t>(settings.fileSizeLimit);
    // Runs in the child between fork and exec, so the limit and the redirection leave the test
    // process untouched. Only plain system calls belong here.
    process.setChildProcessModifier([sizeLimit, closedOutput] {
        if (sizeLimit > 0) {
            const rlimit size{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        if (closedOutput >= 0)
            ::dup2(closedOutput, STDOUT_FILENO);
    });
    process.start(QStringLiteral(KORVATIN_PROGRAM), arguments);
    // Closed only after start, because the child needs the descriptor when it is forked.
    if (closedOutput >= 0)
        ::close(closedOutput);
    if (settings.whileRunning && process.waitForStarted(60000))
        settings.whileRunning(process.processId());
    ProgramRun run;
    // After 60 seconds without an end the program is killed and waited for, and the caller gets
    // status -1 with empty output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // A program ended by a signal, such as SIGXFSZ from the size limit, keeps -1, but its output
    // is still returned.
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

ByteRun RunKorvatinWithBytes(const std::vector<std::string> &arguments, const QString &folder)
{
    QTemporaryFile errFile;
    if (!errFile.open())
        return {};
    // The pointers lead into program and words, so neither may change or go away before execve.
    std::vector<char *> argv;
    std::string program = KORVATIN_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> words = arguments;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The environment without a display, made before the fork: the child
    // only opens, moves descriptors and starts the program.
    std::vector<char *> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // The equals sign is part of the match, so a variable whose name merely begins with
        // DISPLAY is kept.
        if (!variable.starts_with("QT_QPA_PLATFORM=") && !variable.starts_with("DISPLAY=") &&
            !variable.starts_with("WAYLAND_DISPLAY="))
            environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);
    const int err = errFile.handle();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (::chdir(where.constData()) != 0 || nothing < 0)
            ::_exit(126);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execve(argv[0], argv.data(), environment.data());
        ::_exit(127);
    }
    ByteRun run;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return run;
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    // Opened anew by name to read from the start, since the child's writes moved the offset it
    // shares with errFile's descriptor.
    QFile read(errFile.fileName());
    if (read.open(QIODevice::ReadOnly))
        run.err = read.readAll().toStdString();
    return run;
}

QString FirstLine(const QByteArray &text)
{
    return QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0);
}

} // namespace korvatin::test
