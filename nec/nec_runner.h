#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/file_bytes.h"
#include "nec/nec_output.h"
#include "nec/simulation_failure.h"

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
    // Missing program, crash, full disk, nothing usable, time limit: the
    // faces word it (presentation/refusal_text.h).
    void failed(const korvatin::sim::SimulationFailure &failure);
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
    void fail(const SimulationFailure &failure);
    void failSoon(const SimulationFailure &failure);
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
    SimulationFailure failure; // when not ok
};
RunOutcome RunDeckBlocking(NecRunner &runner, const QString &deck);

} // namespace korvatin::sim
