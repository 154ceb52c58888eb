#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include "simulation/analysis.h"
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
// time limit.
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

} // namespace korvatin::sim
