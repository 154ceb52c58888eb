// The command line stopped by a signal half way: it ends what it started,
// leaves no temporary file behind and ends with 128 + the signal's number.
// The page is held before its target, a named pipe, until its reader comes;
// the signal arrives well within the time a reader is given.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/stat.h>

#include "run_program.h"

using namespace korvatin::test;

namespace {

bool WaitFor(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Everything under the folder, by its path inside it.
QStringList Contents(const QString &folder)
{
    QStringList contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        contents << QDir(folder).relativeFilePath(it.next());
    return contents;
}

// A process that still runs; a zombie no longer does.
bool Running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype state = fields.lastIndexOf(')') + 2;
    return state < fields.size() && fields[state] != 'Z' && fields[state] != 'X';
}

// A folder with a stand-in for nec2c that notes its process id, then sleeps
// far beyond any test.
class SlowNec2c
{
public:
    SlowNec2c()
    {
        QFile script(m_dir.filePath(QStringLiteral("nec2c")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $$ > '" + pidFile().toUtf8() + ".new'\nmv '" +
                     pidFile().toUtf8() + ".new' '" + pidFile().toUtf8() + "'\nexec sleep 600\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    QString folder() const { return m_dir.path(); }
    QString pidFile() const { return m_dir.filePath(QStringLiteral("pid")); }
    qint64 pid() const
    {
        QFile file(pidFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }

private:
    QTemporaryDir m_dir;
};

struct Stopped
{
    const char *name;
    QStringList arguments;
    int signal;
    bool startsNec2c; // otherwise it prints the page into a pipe nobody reads yet
};

class StoppedCommandLine : public ::testing::TestWithParam<Stopped>
{
};

const QStringList kDesign = Words({"--channel", "12C", "--elements", "5", "--dipole", "folded"});

} // namespace

TEST_P(StoppedCommandLine, EndsItsChildRemovesItsFilesAndGivesTheSignalsStatus)
{
    const Stopped &c = GetParam();
    SlowNec2c nec2c;
    QTemporaryDir temp, work;
    RunSettings settings;
    settings.folder = work.path();
    settings.tempFolder = temp.path();
    settings.searchPath = nec2c.folder() + QStringLiteral(":/usr/bin:/bin");
    QStringList arguments = c.arguments;
    if (!c.startsNec2c) {
        // The page is drawn, then held at the door: opening a pipe that
        // nobody reads waits, with the draft in the temporary folder.
        const QByteArray pipe = QFile::encodeName(work.filePath(QStringLiteral("side.pdf")));
        ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
        arguments << work.filePath(QStringLiteral("side.pdf"));
    }
    arguments << kDesign;

    bool reached = false;
    settings.whileRunning = [&](qint64 pid) {
        reached = c.startsNec2c ? WaitFor([&] { return nec2c.pid() > 0; }) : WaitFor([&] {
            return Contents(temp.path()).join(' ').contains(QStringLiteral("side.pdf"));
        });
        ::kill(static_cast<pid_t>(pid), c.signal);
    };
    const ProgramRun run = RunKorvatin(arguments, settings);

    ASSERT_TRUE(reached) << "the run never got to the point of the test: " << run.err.toStdString();
    EXPECT_EQ(run.status, 128 + c.signal) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(Contents(temp.path()), QStringList()) << "no temporary file is left";
    if (c.startsNec2c) {
        const qint64 child = nec2c.pid();
        EXPECT_TRUE(WaitFor([child] { return !Running(child); })) << "nec2c is left running";
        if (Running(child))
            ::kill(static_cast<pid_t>(child), SIGKILL);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, StoppedCommandLine,
    ::testing::Values(
        Stopped{"SimulateInterrupted", Words({"--simulate"}), SIGINT, true},
        Stopped{"SimulateTerminated", Words({"--simulate"}), SIGTERM, true},
        Stopped{"SimulateHungUp", Words({"--simulate"}), SIGHUP, true},
        Stopped{"CorrectInterrupted", Words({"--simulate", "--correct"}), SIGINT, true},
        Stopped{"CorrectTerminated", Words({"--simulate", "--correct"}), SIGTERM, true},
        Stopped{"PdfInterrupted", Words({"--pdf"}), SIGINT, false},
        Stopped{"PdfHungUp", Words({"--pdf"}), SIGHUP, false},
        // The other signals that end a program unless it sees to them.
        Stopped{"SimulateQuit", Words({"--simulate"}), SIGQUIT, true},
        Stopped{"SimulateUserSignalOne", Words({"--simulate"}), SIGUSR1, true},
        Stopped{"SimulateUserSignalTwo", Words({"--simulate"}), SIGUSR2, true},
        Stopped{"SimulateAlarm", Words({"--simulate"}), SIGALRM, true},
        Stopped{"SimulateVirtualAlarm", Words({"--simulate"}), SIGVTALRM, true},
        Stopped{"CorrectCpuLimit", Words({"--simulate", "--correct"}), SIGXCPU, true},
        Stopped{"PdfPowerFailure", Words({"--pdf"}), SIGPWR, false},
        Stopped{"SimulateRealTimeSignal", Words({"--simulate"}), SIGRTMIN + 2, true}),
    [](const auto &info) { return std::string(info.param.name); });
