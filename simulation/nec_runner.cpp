/*
 * Runs a deck through a nec2c child process in a temporary folder and hands on the text of its
 * result file by signal. The process, folder and timer of a run are let go together in cleanUp(),
 * which success, failure, the time limit and cancel() all pass through before any signal goes out.
 * CorrectionRunner chains such runs: each result is told to the search, which is then asked for
 * its next deck until it has none. The blocking functions wait for the same signals in a local
 * event loop.
 */
#include "simulation/nec_runner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/number_text.h"
#include "simulation/nec_deck.h"

namespace korvatin::sim {

namespace {

// nec2c reads at most this much deck and writes output in proportion to it;
// a result file beyond this is not one of ours.
constexpr qint64 kLargestOutput = 64 * 1024 * 1024;

// Searches from the end for a line worth quoting: "BAD CARD" followed by "RUN TIME = 0.1" and a
// blank line gives "BAD CARD". Empty when no such line is left, and the caller then leaves out the
// quotation.
QString LastLine(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QByteArray line = it->simplified();
        if (!line.isEmpty() && !line.contains("RUN TIME"))
            return QString::fromLocal8Bit(line);
    }
    return {};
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

// Counts from the next start(); a timer already running keeps the limit it was started with.
void Nec2cRunner::setTimeLimitMs(int ms)
{
    m_timeLimitMs = ms;
}

// The process pointer marks a run, so this also holds between a deck that could not be written and
// the message about it.
bool Nec2cRunner::isRunning() const
{
    return m_process != nullptr;
}

void Nec2cRunner::start(const QString &deck)
{
    // The pointers are overwritten below, so an earlier run must have let go of its process,
    // folder and timer first.
    cancel();

    m_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/korvatin-nec-XXXXXX"));
    const QString deckPath = m_folder->filePath(QStringLiteral("deck.nec"));
    QFile deckFile(deckPath);
    // QFile buffers what is written, so flush() is needed for a write error to show here and not
    // as a deck cut short.
    if (!m_folder->isValid() || !deckFile.open(QIODevice::WriteOnly) ||
        deckFile.write(deck.toUtf8()) < 0 || !deckFile.flush()) {
        deckFile.close();
        // The failure still arrives after start() has returned, as every other
        // does; the unstarted process marks the run until then.
        QProcess *const unstarted = m_process = new QProcess(this);
        QTimer::singleShot(0, this, [this, unstarted] {
            // After a cancel() or a new start() in between, m_process is no longer this one, and
            // the message is dropped.
            if (m_process == unstarted)
                fail(QStringLiteral("Simuleringen kunne ikke begynde: der kunne ikke skrives en "
                                    "midlertidig fil til nec2c."));
        });
        return;
    }
    deckFile.close();

    m_process = new QProcess(this);
    m_process->setProgram(m_program);
    m_process->setArguments({QStringLiteral("-i"), deckPath, QStringLiteral("-o"),
                             m_folder->filePath(QStringLiteral("result.out"))});
    m_process->setWorkingDirectory(m_folder->path());
    // Lets readAll() in processFinished() give standard error along with standard output.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::finished, this, &Nec2cRunner::processFinished);
    connect(m_process, &QProcess::errorOccurred, this, &Nec2cRunner::processError);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &Nec2cRunner::timeLimitReached);
    m_timer->start(m_timeLimitMs);

    m_process->start(QIODevice::ReadOnly);
}

void Nec2cRunner::processError(QProcess::ProcessError error)
{
    // A crash, a kill or a read error is followed by finished(), which tells it.
    if (error != QProcess::FailedToStart)
        return;
    // QProcess sends no finished() after a failed start, so the run has to be ended here.
    fail(QStringLiteral("Simuleringen kunne ikke begynde: programmet \"%1\" blev ikke fundet "
                        "eller kunne ikke startes. Installer pakken nec2c "
                        "(sudo apt install nec2c).")
             .arg(m_program));
}

void Nec2cRunner::processFinished(int exitCode, QProcess::ExitStatus status)
{
    if (!m_process)
        return;
    // Taken before fail() or cleanUp(), which let go of the process.
    const QByteArray said = m_process->readAll();
    // Tested before the exit code, which means nothing after a crash.
    if (status == QProcess::CrashExit) {
        fail(QStringLiteral("nec2c gik ned under beregningen, og simuleringen blev opgivet."));
        return;
    }

    QFile result(m_folder->filePath(QStringLiteral("result.out")));
    QByteArray output;
    // A result that is missing or too large leaves output empty; with a non-zero exit code the
    // complaint is then sought in what nec2c said.
    if (result.open(QIODevice::ReadOnly) && result.size() <= kLargestOutput)
        output = result.readAll();

    if (exitCode != 0) {
        QString message = QStringLiteral("nec2c stoppede med fejlkode %1").arg(exitCode);
        const QString complaint = LastLine(output.isEmpty() ? said : output);
        if (!complaint.isEmpty())
            message += QStringLiteral(". Dens sidste besked var: \"%1\"").arg(complaint);
        fail(message + QLatin1Char('.'));
        return;
    }
    // Read here only to learn whether the text is usable; listeners get the text itself and read
    // it again.
    const ReadResult read = ReadNecOutput(std::string_view(output.constData(), output.size()));
    if (!read.output) {
        fail(QString::fromStdString(read.error));
        return;
    }
    // Before the signal, since a listener may start the next run from within it, as
    // CorrectionRunner does. The text is a local copy and outlives the folder.
    cleanUp();
    emit finished(QString::fromLatin1(output));
}

void Nec2cRunner::timeLimitReached()
{
    // Divided by 1000.0, not 1000, so that 1500 ms is not told as 1 second.
    fail(QStringLiteral("nec2c var ikke færdig efter %1 sekunder, så simuleringen blev afbrudt.")
             .arg(QString::fromStdString(NumberText(m_timeLimitMs / 1000.0))));
}

void Nec2cRunner::fail(const QString &message)
{
    cleanUp();
    emit failed(message);
}

void Nec2cRunner::cancel()
{
    cleanUp();
}

// Each part may be null, so this can be called with no run, or after a start() that failed
// halfway.
void Nec2cRunner::cleanUp()
{
    if (m_timer) {
        m_timer->stop();
        // Deleted later because the call may come from the timer's own timeout; the same goes for
        // the process and its signals below.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    if (m_process) {
        QProcess *process = m_process;
        // Cleared and disconnected before the kill, so that the end of the process cannot call
        // back into processFinished() or processError().
        m_process = nullptr;
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            // Blocks for at most two seconds, to let the process end before its folder is removed.
            process->waitForFinished(2000);
        }
        process->deleteLater();
    }
    delete m_folder; // removes the folder with the deck and the result
    m_folder = nullptr;
}

// Returns only when the runner signals, so the runner must not be cancelled meanwhile: no signal
// follows cancel(), and the loop would go on waiting.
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
                                      [&](const QString &error) {
                                          outcome = {false, {}, error};
                                          done = true;
                                          loop.quit();
                                      });
    runner.start(deck);
    // A runner may signal from within start(). quit() has no effect on a loop not yet running, so
    // exec() would then never return.
    if (!done)
        loop.exec();
    QObject::disconnect(ok);
    QObject::disconnect(bad);
    return outcome;
}

SimulationOutcome SimulateBlocking(NecRunner &runner, const YagiModel &model)
{
    SimulationOutcome outcome;
    // An unfit model is turned away before any deck is written or run.
    if (const std::string error = ModelError(model); !error.empty()) {
        outcome.error = QString::fromStdString(error);
        return outcome;
    }
    const std::string deck = WriteDeck(model, PlanSweep(model));
    const RunOutcome run = RunDeckBlocking(runner, QString::fromStdString(deck));
    if (!run.ok) {
        outcome.error = run.error;
        return outcome;
    }
    // Latin-1 maps each byte to one character, so this gives back the very bytes Nec2cRunner read.
    const QByteArray text = run.output.toLatin1();
    ReadResult read = ReadNecOutput(std::string_view(text.constData(), text.size()));
    if (!read.output) {
        outcome.error = QString::fromStdString(read.error);
        return outcome;
    }
    outcome.ok = true;
    outcome.output = std::move(*read.output);
    // Uses the outcome's copy, as read.output has been moved from.
    outcome.figures = Analyse(model, outcome.output);
    return outcome;
}

CorrectionRunner::CorrectionRunner(NecRunner &runner, QObject *parent)
    : QObject(parent), m_runner(runner)
{
}

// A search still running is cancelled through m_runner, so the runner must outlive this object.
CorrectionRunner::~CorrectionRunner()
{
    cancel();
}

void CorrectionRunner::start(const YagiModel &model)
{
    cancel();
    m_search = std::make_unique<CorrectionSearch>(model);
    // Connected for one search at a time, so that runs started by others between searches are not
    // taken for its own.
    m_finished = connect(&m_runner, &NecRunner::finished, this, &CorrectionRunner::runFinished);
    m_failed = connect(&m_runner, &NecRunner::failed, this, &CorrectionRunner::runFailed);
    startNext();
}

void CorrectionRunner::cancel()
{
    if (!m_search)
        return;
    // Comes first, so that nothing the runner might signal while cancelling is heard.
    end();
    m_runner.cancel();
}

void CorrectionRunner::end()
{
    disconnect(m_finished);
    disconnect(m_failed);
    m_search.reset();
}

void CorrectionRunner::startNext()
{
    if (const std::optional<CorrectionRun> run = m_search->nextRun()) {
        m_runner.start(QString::fromStdString(run->deck));
        return;
    }
    // Copied out before end() destroys the search; end() in turn precedes the signals, so that a
    // listener may start a new search.
    const CorrectionResult result = m_search->result();
    end();
    if (result.ok)
        emit finished(result);
    else
        emit failed(QString::fromStdString(result.error));
}

void CorrectionRunner::runFinished(const QString &necOutput)
{
    if (!m_search)
        return;
    const QByteArray text = necOutput.toLatin1();
    ReadResult read = ReadNecOutput(std::string_view(text.constData(), text.size()));
    // Either way startNext() follows and leaves it to the search whether there is another run.
    if (read.output)
        m_search->tell(*read.output);
    else
        m_search->fail(std::move(read.error));
    emit progress(m_search->runsDone(), m_search->maxRuns());
    if (m_search) // a listener to progress may have cancelled
        startNext();
}

void CorrectionRunner::runFailed(const QString &danishMessage)
{
    if (!m_search)
        return;
    m_search->fail(danishMessage.toStdString());
    startNext();
}

CorrectionResult CorrectBlocking(NecRunner &runner, const YagiModel &model,
                                 const CorrectionProgress &progress)
{
    CorrectionSearch search(model);
    while (const std::optional<CorrectionRun> run = search.nextRun()) {
        const RunOutcome outcome = RunDeckBlocking(runner, QString::fromStdString(run->deck));
        if (!outcome.ok) {
            search.fail(outcome.error.toStdString());
            break;
        }
        const QByteArray text = outcome.output.toLatin1();
        ReadResult read = ReadNecOutput(std::string_view(text.constData(), text.size()));
        if (!read.output) {
            search.fail(std::move(read.error));
            break;
        }
        search.tell(*read.output);
        // Calling an empty std::function throws, and progress is empty by default.
        if (progress)
            progress(search.runsDone(), search.maxRuns());
    }
    return search.result();
}

} // namespace korvatin::sim
