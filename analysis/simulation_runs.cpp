/*
 * Takes a model through nec2c in two ways: one sweep carried straight to its figures, and a
 * correction search whose batches are spread over several runners. The search turns on pump(),
 * called by start() and again after a run's output has been read; it hands waiting decks to idle
 * lanes. m_search doubles as the running flag, so the handlers for runs and for the time limit
 * return at once when it is null. A failed run, unreadable output or the time limit ends the whole
 * search through abandon(). CorrectBlocking puts a local event loop around the same machinery.
 */
#include "analysis/simulation_runs.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

#include "nec/nec_deck.h"

namespace korvatin::sim {

// Each stage returns early with its own failure, so output and figures are filled only when ok is
// true.
SimulationOutcome SimulateBlocking(NecRunner &runner, const YagiModel &model, int segmentScale)
{
    SimulationOutcome outcome;
    if (SimulationFailure failure = ModelRefusal(model)) {
        outcome.failure = std::move(failure);
        return outcome;
    }
    const SweepPlan plan = PlanSweep(model);
    DeckOptions options;
    options.segmentScale = segmentScale;
    const std::string deck = WriteDeck(model, plan, options);
    if (deck.empty()) {
        outcome.failure = DeckRefusal(model, plan, segmentScale);
        return outcome;
    }
    const RunOutcome run = RunDeckBlocking(runner, QString::fromStdString(deck));
    if (!run.ok) {
        outcome.failure = run.failure;
        return outcome;
    }
    // Kept in a named variable because the string_view below only points into its bytes.
    const QByteArray text = run.output.toLatin1();
    ReadResult read = ReadNecOutput(std::string_view(text.constData(), text.size()));
    if (!read.output) {
        outcome.failure = read.failure;
        return outcome;
    }
    outcome.ok = true;
    outcome.output = std::move(*read.output);
    outcome.figures = Analyse(model, outcome.output);
    return outcome;
}

// A runner of the correction with the deck it runs.
struct CorrectionRunner::Lane
{
    NecRunner *runner = nullptr;
    std::unique_ptr<NecRunner> twin; // owned when it is not the runner handed in
    // Empty means the lane is idle.
    std::optional<std::size_t> run;  // index in the batch of the deck it runs
    QMetaObject::Connection finished, failed;
};

// The first lane borrows the given runner, which must outlive this object; twins are added later,
// when a batch has use for them.
CorrectionRunner::CorrectionRunner(NecRunner &runner, QObject *parent)
    : QObject(parent), m_runner(runner), m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, &CorrectionRunner::timeLimitReached);
    m_lanes.push_back(std::make_unique<Lane>());
    m_lanes.front()->runner = &m_runner;
}

CorrectionRunner::~CorrectionRunner()
{
    cancel();
}

void CorrectionRunner::setSettings(const CorrectionSettings &settings)
{
    m_settings = settings;
}

void CorrectionRunner::start(const YagiModel &model)
{
    // Drops the old search's connections first; without that, the lanes kept from it would be
    // connected twice and report each run twice.
    cancel();
    m_search = std::make_unique<CorrectionSearch>(model, m_settings.aim);
    for (const std::unique_ptr<Lane> &lane : m_lanes) {
        Lane *const l = lane.get();
        l->finished = connect(l->runner, &NecRunner::finished, this,
                              [this, l](const QString &output) { runFinished(*l, output); });
        l->failed = connect(l->runner, &NecRunner::failed, this,
                            [this, l](const SimulationFailure &failure) { runFailed(*l, failure); });
    }
    // A limit of zero or less fires as soon as the event loop turns.
    m_limit->start(std::max(0, m_settings.timeLimitMs));
    pump();
}

void CorrectionRunner::cancel()
{
    if (!m_search)
        return;
    // Must come before end(), which clears the run marks that tell which runners are busy.
    for (const std::unique_ptr<Lane> &lane : m_lanes) {
        if (lane->run)
            lane->runner->cancel();
    }
    end();
}

void CorrectionRunner::end()
{
    m_limit->stop();
    for (const std::unique_ptr<Lane> &lane : m_lanes) {
        disconnect(lane->finished);
        disconnect(lane->failed);
        lane->run.reset();
    }
    m_batch.clear();
    m_handedOut = 0;
    m_search.reset();
}

// Prefers a lane that already exists, and makes a twin only below the limit, which counts the
// given runner too. With parallelRuns 3 and a batch of 5, runs 0 to 2 start at once, and run 3
// waits for the first lane to come free.
CorrectionRunner::Lane *CorrectionRunner::idleLane()
{
    for (const std::unique_ptr<Lane> &lane : m_lanes) {
        if (!lane->run)
            return lane.get();
    }
    const int most = m_settings.parallelRuns > 0 ? m_settings.parallelRuns
                                                 : std::max(1, QThread::idealThreadCount());
    if (m_twinsRefused || static_cast<int>(m_lanes.size()) >= most)
        return nullptr;
    std::unique_ptr<NecRunner> twin = m_runner.twin();
    if (!twin) {
        // Remembered for this object's lifetime, so a runner that gives no twin is not asked
        // again.
        m_twinsRefused = true;
        return nullptr;
    }
    auto lane = std::make_unique<Lane>();
    lane->twin = std::move(twin);
    lane->runner = lane->twin.get();
    Lane *const l = lane.get();
    // start() connected only the lanes that existed then, so a twin made during the search is
    // connected here.
    l->finished = connect(l->runner, &NecRunner::finished, this,
                          [this, l](const QString &output) { runFinished(*l, output); });
    l->failed = connect(l->runner, &NecRunner::failed, this,
                        [this, l](const SimulationFailure &failure) { runFailed(*l, failure); });
    m_lanes.push_back(std::move(lane));
    return l;
}

void CorrectionRunner::pump()
{
    // A runner may answer within start(); the loop below then goes on with
    // what that answer changed.
    if (m_pumping)
        return;
    m_pumping = true;
    std::optional<CorrectionResult> over;
    while (m_search) {
        const bool busy = std::any_of(m_lanes.begin(), m_lanes.end(),
                                      [](const std::unique_ptr<Lane> &lane) { return lane->run; });
        // A new batch is asked for only when every deck of the last one is handed out and no lane
        // is busy; an empty batch means the search is over.
        if (m_handedOut >= m_batch.size() && !busy) {
            m_batch = m_search->nextRuns();
            m_handedOut = 0;
            if (m_batch.empty()) {
                // Taken before end() destroys the search.
                over = m_search->result();
                end();
                break;
            }
        }
        Lane *const lane = m_handedOut < m_batch.size() ? idleLane() : nullptr;
        if (!lane)
            break;
        // Marked before the runner starts, since runFinished and runFailed ignore a lane without a
        // run and an answer may come within start().
        lane->run = m_handedOut++;
        lane->runner->start(QString::fromStdString(m_batch[*lane->run].deck));
    }
    m_pumping = false;
    // The result is announced only after end() and with m_pumping cleared, so a listener may start
    // a new search from the signal.
    if (!over)
        return;
    if (over->ok)
        emit finished(*over);
    else
        emit failed(over->failure);
}

void CorrectionRunner::runFinished(Lane &lane, const QString &necOutput)
{
    if (!m_search || !lane.run)
        return;
    // The index is copied before the lane is freed; it tells the search which deck of the batch
    // this output answers, as runs may end in any order.
    const std::size_t run = *lane.run;
    lane.run.reset();
    const QByteArray text = necOutput.toLatin1();
    ReadResult read = ReadNecOutput(std::string_view(text.constData(), text.size()));
    if (!read.output) {
        abandon(read.failure);
        return;
    }
    m_search->tell(run, *read.output);
    emit progress(m_search->runsDone(), m_search->maxRuns());
    if (m_search) // a listener to progress may have cancelled
        pump();
}

void CorrectionRunner::runFailed(Lane &lane, const SimulationFailure &failure)
{
    if (!m_search || !lane.run)
        return;
    lane.run.reset();
    abandon(failure);
}

void CorrectionRunner::timeLimitReached()
{
    if (!m_search)
        return;
    SimulationFailure failure = Failure(FailureKind::CorrectionTimeLimit);
    failure.seconds = m_settings.timeLimitMs / 1000.0;
    // Read before abandon(), which destroys the search.
    failure.number = m_search->runsDone();
    abandon(failure);
}

void CorrectionRunner::abandon(const SimulationFailure &failure)
{
    // The runs still going on belong to a search that is over.
    cancel();
    emit failed(failure);
}

CorrectionResult CorrectBlocking(NecRunner &runner, const YagiModel &model,
                                 const CorrectionProgress &progress,
                                 const CorrectionSettings &settings)
{
    CorrectionResult result;
    bool done = false;
    QEventLoop loop;
    CorrectionRunner correction(runner);
    correction.setSettings(settings);
    if (progress)
        QObject::connect(&correction, &CorrectionRunner::progress, &loop, progress);
    QObject::connect(&correction, &CorrectionRunner::finished, &loop,
                     [&](const CorrectionResult &r) {
                         result = r;
                         done = true;
                         loop.quit();
                     });
    QObject::connect(&correction, &CorrectionRunner::failed, &loop,
                     [&](const SimulationFailure &failure) {
        result.failure = failure;
        done = true;
        loop.quit();
    });
    correction.start(model);
    // An answer may already have come within start(); quit() has no effect on a loop not yet
    // running, so exec() would then never return.
    if (!done)
        loop.exec();
    return result;
}

} // namespace korvatin::sim
