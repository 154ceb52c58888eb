#include "simulation/nec_runner.h"

#include <QTemporaryDir>
#include <QTimer>

namespace korvatin::sim {

Nec2cRunner::Nec2cRunner(QObject *parent) : NecRunner(parent) {}

Nec2cRunner::~Nec2cRunner() = default;

void Nec2cRunner::setProgram(const QString &program)
{
    m_program = program;
}

void Nec2cRunner::setTimeLimitMs(int ms)
{
    m_timeLimitMs = ms;
}

void Nec2cRunner::start(const QString &)
{
    QTimer::singleShot(0, this, [this] { emit failed(QStringLiteral("Simuleringen er endnu ikke klar.")); });
}

void Nec2cRunner::cancel() {}

bool Nec2cRunner::isRunning() const
{
    return false;
}

void Nec2cRunner::processFinished(int, QProcess::ExitStatus) {}
void Nec2cRunner::processError(QProcess::ProcessError) {}
void Nec2cRunner::timeLimitReached() {}
void Nec2cRunner::fail(const QString &) {}
void Nec2cRunner::cleanUp() {}

RunOutcome RunDeckBlocking(NecRunner &, const QString &)
{
    return {false, {}, QStringLiteral("Simuleringen er endnu ikke klar.")};
}

SimulationOutcome SimulateBlocking(NecRunner &, const YagiModel &)
{
    SimulationOutcome outcome;
    outcome.error = QStringLiteral("Simuleringen er endnu ikke klar.");
    return outcome;
}

} // namespace korvatin::sim
