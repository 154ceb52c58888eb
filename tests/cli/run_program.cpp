#include "run_program.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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
    if (settings.closedOutput && ::pipe2(closedPipe, O_CLOEXEC) == 0)
        ::close(closedPipe[0]);
    const int closedOutput = closedPipe[1];
    const rlim_t sizeLimit = static_cast<rlim_t>(settings.fileSizeLimit);
    process.setChildProcessModifier([sizeLimit, closedOutput] {
        if (sizeLimit > 0) {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        if (closedOutput >= 0)
            ::dup2(closedOutput, STDOUT_FILENO);
    });
    process.start(QStringLiteral(KORVATIN_PROGRAM), arguments);
    if (closedOutput >= 0)
        ::close(closedOutput);
    if (settings.whileRunning && process.waitForStarted(60000))
        settings.whileRunning(process.processId());
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

QString FirstLine(const QByteArray &text)
{
    return QString::fromUtf8(text).section(QLatin1Char('\n'), 0, 0);
}

} // namespace korvatin::test
