#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/file_bytes.h"
#include "simulation/analysis.h"
#include "simulation/correction.h"
#include "simulation/nec_output.h"
#include "simulation/yagi_model.h"

class QTemporaryDir;
class QTimer;

namespace korvatin::sim {

// The seam where the program meets the nec2c process. Window tests replace it
// with a fake.
class NecRunner : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Asynchronous; exactly one of finished/failed follows, unless cancel().
    virtual void start(const QString &deck) = 0;
    // Ends a running engine process; no signal follows.
    virtual void cancel() = 0;
    virtual bool isRunning() const = 0;
    // A runner of the same kind and settings, to run another deck side by
    // side with this one; nothing where that is not possible.
    virtual std::unique_ptr<NecRunner> twin() const { return nullptr; }

signals:
    void finished(const QString &necOutput); // nec2c's whole output file
    void failed(const QString &danishMessage); // missing program, crash, nothing usable, time limit
};

// The real one: `nec2c -i deck.nec -o result.out` with an argument list
// (never a shell), in a private temporary folder removed afterwards, with a
// time limit. Of nec2c's output only a bounded part is kept, and its result
// only read from a regular file of a size a deck of ours can give. A full
// disk, whether it refuses the deck or cuts nec2c's result short, is told as
// a full disk.
class Nec2cRunner : public NecRunner
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeLimitMs = 60000;

    explicit Nec2cRunner(QObject *parent = nullptr);
    ~Nec2cRunner() override;

    void setProgram(const QString &program);
    QString program() const { return m_program; }
    void setTimeLimitMs(int ms);
    // How the deck, and the block that tells whether the folder has room
    // left, are written; WriteFileBytes unless a test meets a full disk.
    void setFileWriter(FileBytesWriter write);

    void start(const QString &deck) override;
    void cancel() override;
    bool isRunning() const override;
    std::unique_ptr<NecRunner> twin() const override;

private:
    void keepSaid();
    void processFinished(int exitCode, QProcess::ExitStatus status);
    void processError(QProcess::ProcessError error);
    void timeLimitReached();
    void fail(const QString &message);
    void failSoon(const QString &message);
    bool folderIsFull() const;
    void cleanUp();

    QString m_program = QStringLiteral("nec2c");
    int m_timeLimitMs = kDefaultTimeLimitMs;
    FileBytesWriter m_write = WriteFileBytes;
    QProcess *m_process = nullptr;
    QTemporaryDir *m_folder = nullptr;
    QTimer *m_timer = nullptr;
    QByteArray m_said; // the end of what nec2c said on its standard output and error
};

// For the command line and tests: runs one deck to the end with a local event loop.
struct RunOutcome
{
    bool ok = false;
    QString output;
    QString error;
};
RunOutcome RunDeckBlocking(NecRunner &runner, const QString &deck);

// Model -> deck -> run -> read -> figures, synchronously (command line, tests).
struct SimulationOutcome
{
    bool ok = false;
    NecOutput output;
    SimulationFigures figures;
    QString error;
};
// segmentScale 2 doubles every wire's segments (the model's uncertainty).
SimulationOutcome SimulateBlocking(NecRunner &runner, const YagiModel &model, int segmentScale = 1);

// How a correction is driven: one time limit on the whole search, and how
// many nec2c runs may go side by side.
struct CorrectionSettings
{
    static constexpr int kDefaultTimeLimitMs = 180000;
    int timeLimitMs = kDefaultTimeLimitMs;
    int parallelRuns = 0; // 0: one for each core (QThread::idealThreadCount)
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
    void failed(const QString &danishMessage);

private:
    struct Lane;

    Lane *idleLane();
    void pump();
    void runFinished(Lane &lane, const QString &necOutput);
    void runFailed(Lane &lane, const QString &danishMessage);
    void timeLimitReached();
    void abandon(const QString &danishMessage);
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
