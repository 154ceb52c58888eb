#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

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

signals:
    void finished(const QString &necOutput); // nec2c's whole output file
    void failed(const QString &danishMessage); // missing program, crash, nothing usable, time limit
};

// The real one: `nec2c -i deck.nec -o result.out` with an argument list
// (never a shell), in a private temporary folder removed afterwards, with a
// time limit. Of nec2c's output only a bounded part is kept, and its result
// only read from a regular file of a size a deck of ours can give.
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

    void start(const QString &deck) override;
    void cancel() override;
    bool isRunning() const override;

private:
    void keepSaid();
    void processFinished(int exitCode, QProcess::ExitStatus status);
    void processError(QProcess::ProcessError error);
    void timeLimitReached();
    void fail(const QString &message);
    void cleanUp();

    QString m_program = QStringLiteral("nec2c");
    int m_timeLimitMs = kDefaultTimeLimitMs;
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
SimulationOutcome SimulateBlocking(NecRunner &runner, const YagiModel &model);

// The correction search driven by a runner without ever waiting on it, for
// the window: each run is started when the one before has finished, and the
// event loop goes on in between. The runner must not be given other decks
// while the search runs.
class CorrectionRunner : public QObject
{
    Q_OBJECT
public:
    explicit CorrectionRunner(NecRunner &runner, QObject *parent = nullptr);
    ~CorrectionRunner() override;

    // Begins a new search on the model, ending one that still runs.
    void start(const YagiModel &model);
    // Ends the search and its running engine process; no signal follows.
    void cancel();
    bool isRunning() const { return m_search != nullptr; }

signals:
    void progress(int runsDone, int maxRuns);
    void finished(const korvatin::sim::CorrectionResult &result); // with result.ok
    void failed(const QString &danishMessage);

private:
    void runFinished(const QString &necOutput);
    void runFailed(const QString &danishMessage);
    void startNext();
    void end();

    NecRunner &m_runner;
    std::unique_ptr<CorrectionSearch> m_search;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_failed;
};

// The correction search driven to its end, one run after the other
// (command line, tests, tools). progress, when given, hears the runs done
// and the most the search may take after every run.
using CorrectionProgress = std::function<void(int runsDone, int maxRuns)>;
CorrectionResult CorrectBlocking(NecRunner &runner, const YagiModel &model,
                                 const CorrectionProgress &progress = {});

} // namespace korvatin::sim
