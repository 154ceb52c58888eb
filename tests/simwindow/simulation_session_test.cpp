// The simulation window's session, without a window: what it knows to be
// simulated and corrected after each thing that can happen to it.

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

#include "analysis/analysis.h"
#include "presentation/refusal_text.h"
#include "simulation/design_fixture.h"
#include "nec/nec_output.h"
#include "ui/simulation_session.h"

namespace korvatin {
namespace {

using sim::testing::Design;
using sim::testing::ModelOf;

// The band III road: 12C DAB1, 5 elements at 0,20, folded dipole, 0,8 cm
// rods, whose deck dab5.out answers.
sim::YagiModel Dab5()
{
    Design design;
    design.elements = 5;
    design.spacing = Spacing::b020;
    design.dipole = DipoleKind::Folded;
    return ModelOf(design);
}

// Reads the stored output for the session to be given. The checks are EXPECT because ASSERT cannot
// be used in a function that returns a value; after a failure an empty output goes back and the
// test runs on, marked as failed.
sim::NecOutput Dab5Output()
{
    QFile file(QStringLiteral(KORVATIN_NEC_FIXTURES "/dab5.out"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const sim::ReadResult read = sim::ReadNecOutput(file.readAll().toStdString());
    EXPECT_TRUE(read.output.has_value()) << present::FailureText(read.failure);
    return read.output.value_or(sim::NecOutput{});
}

// What the correction would hand back: the antenna with shorter directors.
sim::CorrectionResult Correction(const sim::YagiModel &model, const sim::NecOutput &output)
{
    sim::CorrectionResult result;
    result.ok = true;
    result.model = model;
    result.model.directorCm = model.directorCm * 0.95;
    result.output = output;
    result.runs = 9;
    return result;
}

enum class Event { Simulated, Corrected, ThickerRod };

// One history of the session and the state it must end in. A corrected state also counts as
// simulated, which the expected number of runs below relies on.
struct SessionCase
{
    const char *name;
    std::vector<Event> events;
    bool simulated;
    bool corrected;
};

class SimulationSessionTest : public ::testing::TestWithParam<SessionCase>
{
};

TEST_P(SimulationSessionTest, KnowsWhatIsSimulatedAndCorrected)
{
    const SessionCase &c = GetParam();
    const sim::YagiModel design = Dab5();
    const sim::NecOutput output = Dab5Output();
    SimulationSession session(design);
    // Follows the antenna the session should be simulating. A simulation or a correction leaves it
    // alone; only a new rod changes it, from 0,8 to 1,0 cm the first time.
    sim::YagiModel simulatedModel = design;
    for (const Event event : c.events) {
        switch (event) {
        case Event::Simulated:
            session.simulated(output);
            break;
        case Event::Corrected:
            // The correction starts from the session's model, which must stay the uncorrected
            // antenna. After two corrections the directors are therefore 0.95 of the printed
            // length, not 0.95 x 0.95 = 0.9025.
            session.corrected(Correction(session.model(), output));
            break;
        case Event::ThickerRod:
            simulatedModel.rodDiameterCm += 0.2;
            session.startOver(simulatedModel);
            break;
        }
    }
    EXPECT_EQ(session.isSimulated(), c.simulated);
    EXPECT_EQ(session.isCorrected(), c.corrected);
    EXPECT_EQ(session.correction() != nullptr, c.corrected);
    // No run before the simulation, one after it, and two once a correction stands beside it.
    EXPECT_EQ(session.runs().size(), c.simulated ? (c.corrected ? 2 : 1) : 0);
    EXPECT_EQ(session.model().rodDiameterCm, simulatedModel.rodDiameterCm);
    EXPECT_EQ(session.deck(), DeckOf(simulatedModel));
    EXPECT_TRUE(session.isOfDesign(design)) << "another rod is still the design's antenna";
    // The shown antenna is the corrected one only while a correction is held. After a thicker rod
    // it must be back at the printed directors, since the correction belonged to the rod before.
    EXPECT_EQ(session.shownAntenna().directorCm,
              c.corrected ? simulatedModel.directorCm * 0.95 : simulatedModel.directorCm);
    if (c.corrected) {
        EXPECT_EQ(session.runs()[1].model.directorCm, session.shownAntenna().directorCm);
        EXPECT_FALSE(session.runs()[0].name.isEmpty()) << "beside a correction each run is named";
        EXPECT_FALSE(session.runs()[1].name.isEmpty());
    } else if (c.simulated) {
        EXPECT_TRUE(session.runs()[0].name.isEmpty()) << "a lone run needs no name";
        // The figures are worked out again from the same model and output, so a session that
        // analysed with another rod's model would show here.
        EXPECT_EQ(session.runs()[0].figures.centre.forwardDbi,
                  sim::Analyse(simulatedModel, output).centre.forwardDbi);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Events, SimulationSessionTest,
    ::testing::Values(
        SessionCase{"Opened", {}, false, false},
        SessionCase{"Simulated", {Event::Simulated}, true, false},
        SessionCase{"Corrected", {Event::Simulated, Event::Corrected}, true, true},
        // The correction needs figures to stand beside.
        SessionCase{"CorrectedBeforeSimulated", {Event::Corrected}, false, false},
        SessionCase{"AnotherRodAfterTheCorrection",
                    {Event::Simulated, Event::Corrected, Event::ThickerRod}, false, false},
        SessionCase{"AnotherRodSimulated",
                    {Event::Simulated, Event::Corrected, Event::ThickerRod, Event::Simulated},
                    true, false},
        // A new simulation of the antenna leaves no correction of the old figures.
        SessionCase{"SimulatedAgainAfterTheCorrection",
                    {Event::Simulated, Event::Corrected, Event::Simulated}, true, false},
        SessionCase{"CorrectedTwice",
                    {Event::Simulated, Event::Corrected, Event::Corrected}, true, true}),
    [](const ::testing::TestParamInfo<SessionCase> &info) { return info.param.name; });
// clang-format on

} // namespace
} // namespace korvatin
