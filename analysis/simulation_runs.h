#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/correction.h"
#include "nec/nec_output.h"
#include "nec/nec_runner.h"
#include "nec/yagi_model.h"

class QTimer;

namespace korvatin::sim {

// Model -> deck -> run -> read -> figures, synchronously (command line, tests).
struct SimulationOutcome
{
    bool ok = false;
    NecOutput output;
    SimulationFigures figures;
    SimulationFailure failure; // when not ok
};
// segmentScale 2 doubles every wire's segments (the model's uncertainty).
SimulationOutcome SimulateBlocking(NecRunner &runner, const YagiModel &model, int segmentScale = 1);

// How a correction is driven: one time limit on the whole search, how
// many nec2c runs may go side by side, and what the search aims at.
struct CorrectionSettings
{
    static constexpr int kDefaultTimeLimitMs = 180000;
    int timeLimitMs = kDefaultTimeLimitMs;
    int parallelRuns = 0; // 0: one for each core (QThread::idealThreadCount)
    CorrectionAim aim = CorrectionAim::FrontToBackAndSwr;
};

// The correction search driven by runners without ever waiting on them, for
// the window: each batch of the search is handed to the given runner and, as
// far as the batch and the settings allow, to twins of it running beside it;
// the next batch starts when the one before has ended, and the event loop
// goes on in between. The runner must not be given other decks while the
// search runs.
class CorrectionRunner : public QObject
{
    Q_OBJECT
public:
    explicit CorrectionRunner(NecRunner &runner, QObject *parent = nullptr);
    ~CorrectionRunner() override;

    // For the searches started after it.
    void setSettings(const CorrectionSettings &settings);

    // Begins a new search on the model, ending one that still runs.
    void start(const YagiModel &model);
    // Ends the search and its running engine processes; no signal follows.
    void cancel();
    bool isRunning() const { return m_search != nullptr; }

signals:
    void progress(int runsDone, int maxRuns);
    void finished(const korvatin::sim::CorrectionResult &result); // with result.ok
    void failed(const korvatin::sim::SimulationFailure &failure);

private:
    struct Lane;

    Lane *idleLane();
    void pump();
    void runFinished(Lane &lane, const QString &necOutput);
    void runFailed(Lane &lane, const SimulationFailure &failure);
    void timeLimitReached();
    void abandon(const SimulationFailure &failure);
    void end();

    NecRunner &m_runner;
    CorrectionSettings m_settings;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    bool m_twinsRefused = false;
    std::unique_ptr<CorrectionSearch> m_search;
    std::vector<CorrectionRun> m_batch;
    std::size_t m_handedOut = 0;
    bool m_pumping = false;
    QTimer *m_limit = nullptr;
};

// The correction search driven to its end (command line, tests, tools), its
// batches run side by side as CorrectionRunner runs them. progress, when
// given, hears the runs done and the most the search may take after every run.
using CorrectionProgress = std::function<void(int runsDone, int maxRuns)>;
CorrectionResult CorrectBlocking(NecRunner &runner, const YagiModel &model,
                                 const CorrectionProgress &progress = {},
                                 const CorrectionSettings &settings = {});

} // namespace korvatin::sim
