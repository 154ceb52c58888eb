#include "nec/nec_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#endif
#include <optional>

#include "nec/nec_deck.h"

namespace korvatin::sim {

namespace {

// nec2c reads at most this much deck and writes output in proportion to it;
// a result file beyond this is not one of ours.
constexpr qint64 kLargestOutput = 64 * 1024 * 1024;
// What is kept of what nec2c says on its standard output and error: the end,
// where its complaint stands, however much came before.
constexpr qsizetype kKeptSaid = 16 * 1024;
// The longest complaint of nec2c quoted to the person, in characters.
constexpr qsizetype kLongestComplaint = 200;

// The deck and the result by their names in the run's folder, which is
// nec2c's working folder: nec2c refuses a path of 76 characters or more, which
// a long TMPDIR would give.
const QString kDeckName = QStringLiteral("deck.nec");
const QString kResultName = QStringLiteral("result.out");

// A line of nec2c's as the person may read it: printable characters only, and
// no longer than a sentence.
QString Printable(const QByteArray &line)
{
    QString text = QString::fromLocal8Bit(line.left(kLongestComplaint * 4));
    for (QChar &c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    text = text.simplified();
    if (text.size() > kLongestComplaint)
        text = text.left(kLongestComplaint - 1) + QChar(0x2026);
    return text;
}

// A line that says something: words, not the run-time footer, and not
// nec2c's banner, a box drawn of '|' and '_' round the program's name.
bool Says(const QByteArray &line)
{
    return !line.startsWith('|') && !line.contains("RUN TIME") &&
           std::any_of(line.begin(), line.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

QString LastLine(const QByteArray &text)
{
    qsizetype end = text.size();
    while (end > 0) {
        const qsizetype start = text.lastIndexOf('\n', end - 1) + 1;
        const QByteArray line = text.mid(start, end - start).trimmed();
        if (Says(line))
            return Printable(line);
        end = start - 1;
    }
    return {};
}

struct ResultFile
{
    QByteArray text;           // empty when there was no result file
    SimulationFailure problem; // none when the text can be read
};

// nec2c's result file, never through a link and only if it is a regular file,
// read no further than the largest output a deck of ours gives.
ResultFile ReadResultFile(const QString &path)
{
    ResultFile result;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            result.problem = Failure(FailureKind::ResultLinked);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.problem = Failure(FailureKind::ResultNotRegular);
        return result;
    }
    constexpr qsizetype kChunk = 64 * 1024;
    for (;;) {
        const qsizetype had = result.text.size();
        result.text.resize(had + kChunk);
        const ssize_t got = ::read(fd, result.text.data() + had, kChunk);
        if (got < 0 && errno == EINTR) {
            result.text.resize(had);
            continue;
        }
        result.text.resize(had + std::max<ssize_t>(got, 0));
        if (got < 0) {
            result.problem = Failure(FailureKind::ResultUnreadable);
            break;
        }
        if (got == 0)
            break;
        if (result.text.size() > kLargestOutput) {
            result.problem = Failure(FailureKind::ResultTooLarge);
            result.problem.number = kLargestOutput / (1024 * 1024);
            break;
        }
    }
    ::close(fd);
    if (result.problem)
        result.text.clear();
    return result;
}

// A full disk, with the folder named, so that the person knows where room is
// wanting.
SimulationFailure DiskFull(FailureKind kind)
{
    SimulationFailure failure = Failure(kind);
    failure.said = QDir::toNativeSeparators(QDir::tempPath()).toStdString();
    return failure;
}

SimulationFailure StartFailure(int error)
{
    if (IsDiskFull(error))
        return DiskFull(FailureKind::StartDiskFull);
    return Failure(FailureKind::TempFileUnwritable);
}

} // namespace

Nec2cRunner::Nec2cRunner(QObject *parent) : NecRunner(parent) {}

Nec2cRunner::~Nec2cRunner()
{
    cancel();
}

void Nec2cRunner::setProgram(const QString &program)
{
    m_program = program;
}

void Nec2cRunner::setTimeLimitMs(int ms)
{
    m_timeLimitMs = ms;
}

void Nec2cRunner::setFileWriter(FileBytesWriter write)
{
    m_write = std::move(write);
}

bool Nec2cRunner::isRunning() const
{
    return m_process != nullptr;
}

std::unique_ptr<NecRunner> Nec2cRunner::twin() const
{
    auto runner = std::make_unique<Nec2cRunner>();
    runner->setProgram(m_program);
    runner->setTimeLimitMs(m_timeLimitMs);
    runner->setFileWriter(m_write);
    return runner;
}

void Nec2cRunner::start(const QString &deck)
{
    cancel();

    errno = 0;
    m_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/korvatin-nec-XXXXXX"));
    if (!m_folder->isValid()) {
        failSoon(StartFailure(errno));
        return;
    }
    const QByteArray text = deck.toUtf8();
    if (const int error = m_write(QFile::encodeName(m_folder->filePath(kDeckName)).toStdString(),
                                  std::string_view(text.constData(), std::size_t(text.size())));
        error != 0) {
        failSoon(StartFailure(error));
        return;
    }

    m_process = new QProcess(this);
    m_process->setProgram(m_program);
    m_process->setArguments({QStringLiteral("-i"), kDeckName, QStringLiteral("-o"), kResultName});
    m_process->setWorkingDirectory(m_folder->path());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
#ifdef __linux__
    // nec2c ends with the program, however the program ends: a signal that
    // reaches the program alone must not leave nec2c running.
    const pid_t parent = ::getpid();
    m_process->setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });
#endif
    m_said.clear();
    connect(m_process, &QProcess::readyReadStandardOutput, this, &Nec2cRunner::keepSaid);
    connect(m_process, &QProcess::finished, this, &Nec2cRunner::processFinished);
    connect(m_process, &QProcess::errorOccurred, this, &Nec2cRunner::processError);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Nec2cRunner::timeLimitReached);
    m_timer->start(m_timeLimitMs);

    m_process->start(QIODevice::ReadOnly);
}

void Nec2cRunner::keepSaid()
{
    m_said += m_process->readAll();
    if (m_said.size() > kKeptSaid)
        m_said.remove(0, m_said.size() - kKeptSaid);
}

void Nec2cRunner::processError(QProcess::ProcessError error)
{
    // A crash, a kill or a read error is followed by finished(), which tells it.
    if (error != QProcess::FailedToStart)
        return;
    SimulationFailure failure = Failure(FailureKind::ProgramMissing);
    failure.said = m_program.toStdString();
    fail(failure);
}

void Nec2cRunner::processFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!m_process)
        return;
    keepSaid();
    if (status == QProcess::CrashExit) {
        fail(Failure(FailureKind::Crashed));
        return;
    }

    const ResultFile result = ReadResultFile(m_folder->filePath(kResultName));
    const QByteArray &output = result.text;
    const std::optional<ReadResult> read =
        !result.problem && exitCode == 0
            ? std::optional(ReadNecOutput(std::string_view(output.constData(), output.size())))
            : std::nullopt;
    // nec2c does not say when the disk refuses its output: it ends as usual
    // with the result cut short, or with none.
    if ((!read || !read->output) && folderIsFull()) {
        fail(DiskFull(FailureKind::OutputDiskFull));
        return;
    }
    if (result.problem) {
        fail(result.problem);
        return;
    }

    if (exitCode != 0) {
        SimulationFailure failure = Failure(FailureKind::ExitCode);
        failure.number = exitCode;
        // An ERROR line of the result first, then what nec2c said on its way
        // out ("Error reading input file"), then the result's last words.
        QString complaint = LastLine(output.contains("ERROR") ? output : m_said);
        if (complaint.isEmpty())
            complaint = LastLine(output);
        failure.said = complaint.toStdString();
        fail(failure);
        return;
    }
    if (!read->output) {
        fail(read->failure);
        return;
    }
    cleanUp();
    emit finished(QString::fromLatin1(output));
}

void Nec2cRunner::timeLimitReached()
{
    SimulationFailure failure = Failure(FailureKind::TimeLimit);
    failure.seconds = m_timeLimitMs / 1000.0;
    fail(failure);
}

void Nec2cRunner::fail(const SimulationFailure &failure)
{
    cleanUp();
    emit failed(failure);
}

void Nec2cRunner::failSoon(const SimulationFailure &failure)
{
    // The failure still arrives after start() has returned, as every other
    // does; the unstarted process marks the run until then.
    QProcess *const unstarted = m_process = new QProcess(this);
    QTimer::singleShot(0, this, [this, unstarted, failure] {
        if (m_process == unstarted)
            fail(failure);
    });
}

bool Nec2cRunner::folderIsFull() const
{
    return FolderIsFull(QFile::encodeName(m_folder->path()).toStdString(), m_write);
}

void Nec2cRunner::cancel()
{
    cleanUp();
}

void Nec2cRunner::cleanUp()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_process) {
        QProcess *process = m_process;
        m_process = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(2000);
        }
        process->deleteLater();
    }
    delete m_folder; // removes the folder with the deck and the result
    m_folder = nullptr;
}

RunOutcome RunDeckBlocking(NecRunner &runner, const QString &deck)
{
    RunOutcome outcome;
    bool done = false;
    QEventLoop loop;
    const auto ok = QObject::connect(&runner, &NecRunner::finished, &loop,
                                     [&](const QString &output) {
                                         outcome = {true, output, {}};
                                         done = true;
                                         loop.quit();
                                     });
    const auto bad = QObject::connect(&runner, &NecRunner::failed, &loop,
                                      [&](const SimulationFailure &failure) {
                                          outcome = {false, {}, failure};
                                          done = true;
                                          loop.quit();
                                      });
    runner.start(deck);
    if (!done)
        loop.exec();
    QObject::disconnect(ok);
    QObject::disconnect(bad);
    return outcome;
}

} // namespace korvatin::sim
