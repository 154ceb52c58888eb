#pragma once

// What a simulation window knows of its antenna, without the window: the
// design the main window handed over, the antenna simulated from it (the
// window's rod and span), whether nec2c has simulated it and whether the
// correction has found lengths for its rods. The window asks it, and tells
// it each result as it comes; another rod or span starts it over.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "analysis/compared_antenna.h"
#include "analysis/correction.h"
#include "nec/nec_output.h"
#include "nec/yagi_model.h"
#include "ui/simulation_text.h"

namespace korvatin {

class SimulationSession
{
public:
    explicit SimulationSession(const sim::YagiModel &design);
    ~SimulationSession();

    // The design as the main window made it.
    const sim::YagiModel &design() const { return m_design; }
    // Whether model would give the antenna of the design.
    bool isOfDesign(const sim::YagiModel &model) const;
    // The antenna simulated: the design with the window's rod and span.
    const sim::YagiModel &model() const { return m_model; }
    // The deck nec2c runs for it.
    const QString &deck() const { return m_deck; }

    // Another antenna of the design: nothing of it is simulated or corrected yet.
    void startOver(const sim::YagiModel &model);
    // nec2c's output for the antenna, read; the correction found before is gone.
    void simulated(const sim::NecOutput &output);
    // The correction's lengths for the antenna's rods; ignored before a simulation.
    void corrected(const sim::CorrectionResult &result);
    // nec2c's output for the finer deck of a model (FinerDeckOf), read: the
    // figures of the run shown of that model gain their uncertainty. False,
    // and nothing changes, when no run shown is of that model any more.
    bool simulatedFiner(const sim::YagiModel &model, const sim::NecOutput &output);

    bool isSimulated() const { return !m_runs.isEmpty(); }
    bool isCorrected() const { return m_correction != nullptr; }
    // The correction's whole result once there is one, else null.
    const sim::CorrectionResult *correction() const { return m_correction.get(); }

    // The antennas shown: the one simulated, and once corrected the antenna
    // with the corrected lengths beside it, each named for its column.
    const QList<SimulationRun> &runs() const { return m_runs; }
    // The antenna the figures and the cut list are of: the corrected one
    // once there is one, else the one simulated.
    const sim::YagiModel &shownAntenna() const;
    // The antenna a measurement is compared with (compared_antenna.h); none
    // before a simulation.
    const std::optional<sim::ComparedAntenna> &comparedAntenna() const { return m_bench.antenna(); }

private:
    sim::YagiModel m_design;
    QString m_designDeck;
    sim::YagiModel m_model;
    QString m_deck;
    QList<SimulationRun> m_runs;
    std::unique_ptr<sim::CorrectionResult> m_correction;
    sim::CompareBench m_bench;
};

// The deck nec2c runs for a model, with the sweep its received band plans.
QString DeckOf(const sim::YagiModel &model);
// The same with every wire's segments doubled, as the command line's
// verdict runs it: the model's uncertainty. Empty when the doubled segments
// cannot be modelled.
QString FinerDeckOf(const sim::YagiModel &model);

} // namespace korvatin
