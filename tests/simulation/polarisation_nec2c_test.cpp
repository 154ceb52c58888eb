// The antenna stood upright for vertical polarisation, with Debian's real
// nec2c: the same antenna turned in free space, and the planes of its
// pattern where the physics puts them. Label "nec2c".

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "nec2c_fixture.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"

namespace korvatin::sim {
namespace {

using testing::Design;
using testing::ModelOf;

SimulationOutcome Simulate(YagiModel model, Polarisation polarisation)
{
    model.polarisation = polarisation;
    Nec2cRunner runner;
    SimulationOutcome outcome = SimulateBlocking(runner, model);
    EXPECT_TRUE(outcome.ok) << present::FailureText(outcome.failure);
    return outcome;
}

// The width of the main lobe between its -3 dB points, read off a pattern
// that starts at the front (0) and goes round to 360, the crossings
// interpolated between the points.
double HalfPowerWidthDeg(const std::vector<PatternPoint> &pattern)
{
    const double top = pattern.front().dbi;
    const auto edge = [&](auto first, auto last) {
        for (auto it = first + 1; it != last; ++it) {
            if (it->dbi < top - 3) {
                const auto before = it - 1;
                const double t = (before->dbi - (top - 3)) / (before->dbi - it->dbi);
                return std::fabs(before->phiDeg + t * (it->phiDeg - before->phiDeg) -
                                 first->phiDeg);
            }
        }
        return 360.0;
    };
    return edge(pattern.begin(), pattern.end()) + edge(pattern.rbegin(), pattern.rend());
}

struct TurnCase
{
    const char *name;
    Design design;
};

class Nec2cTurnTest : public ::testing::TestWithParam<TurnCase>
{
};

// Turned a quarter round its boom, the antenna in free space is the same
// antenna: the same feed impedance, gain and ratios at every sweep point,
// its horizontal pattern now the level antenna's vertical one, and the other
// way round. The turn takes up (where the folded dipole's fed side lies) to
// the right, so an angle upwards in the level antenna's vertical plane is the
// same angle clockwise in the upright antenna's horizontal plane.
TEST_P(Nec2cTurnTest, TheSameAntennaTurnedIsTheSameAntenna)
{
    const YagiModel model = ModelOf(GetParam().design);
    const SimulationOutcome level = Simulate(model, Polarisation::Horizontal);
    const SimulationOutcome upright = Simulate(model, Polarisation::Vertical);
    ASSERT_TRUE(level.ok && upright.ok);
    ASSERT_EQ(level.output.sweep.size(), upright.output.sweep.size());
    for (std::size_t i = 0; i < level.output.sweep.size(); ++i) {
        const FrequencyResult &a = level.output.sweep[i], &b = upright.output.sweep[i];
        SCOPED_TRACE(a.mhz);
        EXPECT_EQ(a.mhz, b.mhz);
        EXPECT_NEAR(a.z.r, b.z.r, 0.01 + 1e-4 * std::fabs(a.z.r));
        EXPECT_NEAR(a.z.x, b.z.x, 0.01 + 1e-4 * std::fabs(a.z.x));
        EXPECT_NEAR(a.forwardDbi, b.forwardDbi, 0.011);
        EXPECT_NEAR(FrontToBack(a), FrontToBack(b), 0.021);
        EXPECT_NEAR(FrontToRear(a), FrontToRear(b), 0.021);
    }
    const auto &lh = level.output.pattern, &lv = level.output.elevation;
    const auto &uh = upright.output.pattern, &uv = upright.output.elevation;
    ASSERT_EQ(lh.size(), 181u);
    ASSERT_EQ(lv.size(), 181u);
    ASSERT_EQ(uh.size(), 181u);
    ASSERT_EQ(uv.size(), 181u);
    for (std::size_t i = 0; i < lh.size(); ++i) {
        EXPECT_NEAR(lh[i].dbi, uv[i].dbi, 0.011) << lh[i].phiDeg;
        EXPECT_NEAR(lv[i].dbi, uh[uh.size() - 1 - i].dbi, 0.011) << lv[i].phiDeg;
    }
    EXPECT_EQ(level.figures.grades.frontToRear, upright.figures.grades.frontToRear);
    EXPECT_EQ(level.figures.overall, upright.figures.overall);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, Nec2cTurnTest,
    ::testing::Values(TurnCase{"BandThreeSplit", {5, Spacing::b020, "12C DAB1 (Nationalt)"}},
                      TurnCase{"BandThreeFolded",
                               {4, Spacing::b025, "11C DAB2 (Øerne)", DipoleKind::Folded}},
                      TurnCase{"UhfFolded", {6, Spacing::b020, "37", DipoleKind::Folded}}),
    [](const auto &info) { return std::string(info.param.name); });

// The 12C five-element antenna with thin rods, working as the table means it:
// in the plane of its elements (the E-plane) the main lobe is about 52
// degrees wide at -3 dB, across them (the H-plane) about 68. Mounted upright,
// as DAB is received, the wider H-plane lobe is the horizontal pattern.
TEST(Nec2cPolarisationTest, UprightTheHorizontalLobeIsTheWiderHPlane)
{
    const YagiModel model =
        ModelOf({5, Spacing::b015, "12C DAB1 (Nationalt)", DipoleKind::Split, 0.1});
    const SimulationOutcome upright = Simulate(model, Polarisation::Vertical);
    const SimulationOutcome level = Simulate(model, Polarisation::Horizontal);
    ASSERT_TRUE(upright.ok && level.ok);
    const double hPlane = HalfPowerWidthDeg(upright.output.pattern);
    const double ePlane = HalfPowerWidthDeg(level.output.pattern);
    RecordProperty("upright_horizontal_width_deg", std::to_string(hPlane));
    RecordProperty("level_horizontal_width_deg", std::to_string(ePlane));
    EXPECT_NEAR(hPlane, 68, 3);
    EXPECT_NEAR(ePlane, 52, 3);
    EXPECT_NEAR(HalfPowerWidthDeg(upright.output.elevation), ePlane, 0.5);
}

// A lone half-wave dipole, by hand: along its wire it radiates nothing, so
// the plane that holds the wire is a figure of eight with nulls along it, and
// the plane across the wire is a circle. Lying along y, the horizontal plane
// holds it; standing along z, the vertical plane does.
TEST(Nec2cPolarisationTest, ALoneDipoleIsAFigureOfEightAlongItsWireAndACircleAcross)
{
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "level");
        const QString wire = upright ? QStringLiteral("GW 1 21 0 0 -0.32 0 0 0.32 0.001\n")
                                     : QStringLiteral("GW 1 21 0 -0.32 0 0 0.32 0 0.001\n");
        const QString deck = QStringLiteral("CM lone dipole\nCE\n") + wire +
                             QStringLiteral("GE 0\nEX 0 1 11 0 1 0\nPT -1\n"
                                            "FR 0 1 0 0 225 0\nRP 0 1 2 1000 90 0 0 180\n"
                                            "FR 0 1 0 0 225 0\nRP 0 1 37 1000 90 0 0 10\n"
                                            "RP 0 37 1 1000 90 0 -10 0\nEN\n");
        const std::optional<NecOutput> output = testing::RunNec2c(deck);
        ASSERT_TRUE(output);
        const auto &eight = upright ? output->elevation : output->pattern;
        const auto &circle = upright ? output->pattern : output->elevation;
        ASSERT_EQ(eight.size(), 37u);
        ASSERT_EQ(circle.size(), 37u);
        for (std::size_t i = 0; i < circle.size(); ++i)
            EXPECT_NEAR(circle[i].dbi, circle.front().dbi, 0.01) << circle[i].phiDeg;
        EXPECT_NEAR(eight[0].dbi, 2.1, 0.1) << "broadside";
        EXPECT_NEAR(eight[18].dbi, eight[0].dbi, 0.01) << "the other side alike";
        for (const std::size_t along : {std::size_t(9), std::size_t(27)})
            EXPECT_LT(eight[along].dbi, -100) << "a null along the wire, " << eight[along].phiDeg;
        EXPECT_LT(eight[6].dbi, eight[0].dbi - 3) << "60 degrees off broadside";
    }
}

} // namespace
} // namespace korvatin::sim
