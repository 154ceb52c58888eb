#include "run_program.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/resource.h>

namespace korvatin::test {

ProgramRun RunKorvatin(const QStringList &arguments, const RunSettings &settings)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    if (!settings.searchPath.isEmpty())
        environment.insert(QStringLiteral("PATH"), settings.searchPath);
    process.setProcessEnvironment(environment);
    if (!settings.folder.isEmpty())
        process.setWorkingDirectory(settings.folder);
    if (!settings.outputFile.isEmpty())
        process.setStandardOutputFile(settings.outputFile);
    if (settings.fileSizeLimit > 0) {
        const rlim_t limit = static_cast<rlim_t>(settings.fileSizeLimit);
        process.setChildProcessModifier([limit] {
            // A write past the limit then fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        });
    }
    process.start(QStringLiteral(KORVATIN_PROGRAM), arguments);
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
