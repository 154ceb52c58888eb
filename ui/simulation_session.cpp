/*
 * Keeps the state of one antenna's simulation as it goes from a model to nec2c's output and on to
 * corrected lengths. The run list carries that state: empty before a simulation, one run after
 * simulated(), two after corrected(). Figures from the finer deck join a run later through
 * simulatedFiner(), matched by comparing deck text. startOver() drops the results and the
 * correction, while the design handed over at construction stays as it was.
 */
#include "ui/simulation_session.h"

#include "analysis/analysis.h"
#include "nec/nec_deck.h"
#include "nec/received_band.h"

namespace korvatin {

QString DeckOf(const sim::YagiModel &model)
{
    return QString::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model)));
}

QString FinerDeckOf(const sim::YagiModel &model)
{
    sim::DeckOptions options;
    options.segmentScale = 2;
    return QString::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model), options));
}

SimulationSession::SimulationSession(const sim::YagiModel &design)
    : m_design(design), m_designDeck(DeckOf(design)), m_model(design), m_deck(m_designDeck)
{
}

SimulationSession::~SimulationSession() = default;

bool SimulationSession::isOfDesign(const sim::YagiModel &model) const
{
    return DeckOf(model) == m_designDeck;
}

void SimulationSession::startOver(const sim::YagiModel &model)
{
    m_model = model;
    m_deck = DeckOf(model);
    m_runs.clear();
    m_correction.reset();
    m_bench.clear();
}

void SimulationSession::simulated(const sim::NecOutput &output)
{
    SimulationRun run;
    run.model = m_model;
    run.output = output;
    run.figures = sim::Analyse(m_model, output);
    m_runs = {run};
    m_correction.reset();
    m_bench.simulated(m_model, output);
}

void SimulationSession::corrected(const sim::CorrectionResult &result)
{
    if (!isSimulated())
        return;
    SimulationRun corrected;
    corrected.name = CorrectedLengthsName(result.model.rodDiameterCm);
    corrected.curveName = CorrectedLengthsCurveName();
    corrected.model = result.model;
    corrected.output = result.output;
    corrected.figures = result.figures;
    // Built from the first run, so a second correction replaces the corrected run instead of
    // adding a third.
    m_runs = {m_runs.first(), corrected};
    // The table's lengths are judged again now that the correction has told
    // whether tuning holds the goals for this design.
    sim::JudgeWithReach(m_runs.first().figures, m_model, sim::ReachOf(result));
    m_runs.first().name = PrintedLengthsName();
    m_runs.first().curveName = PrintedLengthsCurveName();
    m_correction = std::make_unique<sim::CorrectionResult>(result);
    m_bench.corrected(result);
}

bool SimulationSession::simulatedFiner(const sim::YagiModel &model, const sim::NecOutput &output)
{
    const QString deck = DeckOf(model);
    // Models are matched by the deck they give, so two whose decks are equal count as the same
    // antenna, and the first match takes the figures.
    for (SimulationRun &run : m_runs)
        if (DeckOf(run.model) == deck) {
            run.finer = sim::Analyse(model, output);
            return true;
        }
    return false;
}

const sim::YagiModel &SimulationSession::shownAntenna() const
{
    return isCorrected() ? m_correction->model : m_model;
}

} // namespace korvatin
