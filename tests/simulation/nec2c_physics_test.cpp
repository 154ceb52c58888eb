// The whole chain against physics, with Debian's real nec2c: these tests
// need the nec2c program and carry the ctest label "nec2c". No figure here
// depends on how long a run takes.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "nec2c_fixture.h"
#include "presentation/simulation_text.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"

namespace korvatin::sim {
namespace {

using testing::Design;
using testing::ModelOf;

SimulationOutcome Simulate(const YagiModel &model)
{
    Nec2cRunner runner;
    SimulationOutcome outcome = SimulateBlocking(runner, model);
    EXPECT_TRUE(outcome.ok) << present::FailureText(outcome.failure);
    return outcome;
}

const Design kDefault{3, Spacing::b025, "12C DAB1 (Nationalt)"};
const Design kThin{3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Split, 0.1};

// A lone thin half-wave dipole in free space: its reactance crosses zero
// near 73 ohms, with 2,15 dBi of gain.
TEST(Nec2cPhysicsTest, LoneHalfWaveDipoleGainsTwoDbiAndResonatesNearSeventyThreeOhms)
{
    const QString deck = QStringLiteral("CM lone half-wave dipole, 48 cm, 1 mm thick\nCE\n"
                                        "GW 1 21 0 -0.24 0 0 0.24 0 0.0005\nGE 0\n"
                                        "EX 0 1 11 0 1 0\nPT -1\n"
                                        "FR 0 41 0 0 280 1\nRP 0 1 2 1000 90 0 0 180\nEN\n");
    const std::optional<NecOutput> output = testing::RunNec2c(deck);
    ASSERT_TRUE(output);
    const auto &sweep = output->sweep;
    ASSERT_EQ(sweep.size(), 41u);

    bool crossed = false;
    for (std::size_t i = 1; i < sweep.size() && !crossed; ++i) {
        const FrequencyResult &a = sweep[i - 1], &b = sweep[i];
        if (a.z.x < 0 && b.z.x >= 0) {
            crossed = true;
            const double t = -a.z.x / (b.z.x - a.z.x);
            const double r = a.z.r + t * (b.z.r - a.z.r);
            const double gain = a.forwardDbi + t * (b.forwardDbi - a.forwardDbi);
            RecordProperty("resonance_mhz", std::to_string(a.mhz + t * (b.mhz - a.mhz)));
            RecordProperty("resonance_ohm", std::to_string(r));
            RecordProperty("resonance_dbi", std::to_string(gain));
            EXPECT_NEAR(r, 73, 3);
            EXPECT_GE(gain, 2.1);
            EXPECT_LE(gain, 2.2);
            EXPECT_NEAR(FrontToBack(a), 0, 0.01) << "a dipole radiates both ways alike";
        }
    }
    EXPECT_TRUE(crossed) << "no resonance between 280 and 320 MHz";
}

// The reflector behind and the director in front make the antenna look
// forward; exchanged, they make it look backward.
TEST(Nec2cPhysicsTest, SwappingReflectorAndDirectorTurnsTheFrontToBackRatioAround)
{
    const YagiModel model = ModelOf(kThin);
    YagiModel swapped = model;
    std::swap(swapped.reflectorCm, swapped.directorCm);

    const SimulationOutcome ahead = Simulate(model);
    const SimulationOutcome behind = Simulate(swapped);
    ASSERT_TRUE(ahead.ok && behind.ok);
    const double fb = FrontToBack(ahead.figures.centre);
    const double fbSwapped = FrontToBack(behind.figures.centre);
    RecordProperty("fb_db", std::to_string(fb));
    RecordProperty("fb_swapped_db", std::to_string(fbSwapped));
    EXPECT_GT(fb, 3);
    EXPECT_LT(fbSwapped, -3);
    EXPECT_GT(ahead.figures.centre.forwardDbi, 8) << "a 3-element Yagi beats a dipole";
}

// One run holds the sweep and the polar pattern at the centre frequency; the
// pattern's forward direction is the sweep's centre point.
TEST(Nec2cPhysicsTest, ThePatternIsTakenAtTheCentreOfTheSweep)
{
    const YagiModel model = ModelOf({5, Spacing::b020, "37"});
    const SimulationOutcome outcome = Simulate(model);
    ASSERT_TRUE(outcome.ok);
    const NecOutput &out = outcome.output;
    EXPECT_EQ(out.sweep.size(), PlanSweep(model).pointsMHz.size());
    ASSERT_EQ(out.pattern.size(), 181u);
    EXPECT_EQ(out.pattern.front().phiDeg, 0);
    EXPECT_EQ(out.pattern.back().phiDeg, 360);
    EXPECT_NEAR(out.patternMHz, model.centreMHz, 0.01);
    EXPECT_EQ(outcome.figures.centre.mhz, model.centreMHz);
    EXPECT_DOUBLE_EQ(out.pattern.front().dbi, outcome.figures.centre.forwardDbi);
    EXPECT_DOUBLE_EQ(out.pattern[90].dbi, outcome.figures.centre.backDbi);
    // The sweep's rear half, in 5 degree steps, finds the polar pattern's
    // strongest rear lobe (2 degree steps) to within the step's error.
    double rear = -1000;
    for (const PatternPoint &p : out.pattern)
        if (p.phiDeg >= 90 && p.phiDeg <= 270)
            rear = std::max(rear, p.dbi);
    EXPECT_LE(outcome.figures.centre.rearDbi, rear + 0.005);
    EXPECT_GE(outcome.figures.centre.rearDbi, rear - 0.5);

    const std::string table = SweepTable(model, out);
    EXPECT_NE(table.find("\n601.500\t"), std::string::npos) << table;
}

struct FoldCase
{
    const char *name;
    Design split;
    double lowest, highest; // the folded dipole's resistance over the split dipole's
};

class Nec2cFoldTest : public ::testing::TestWithParam<FoldCase>
{
};

// Folded, the same antenna's feed impedance is about four times the split
// dipole's, which is why it gets the 4:1 balun.
TEST_P(Nec2cFoldTest, TheFoldedDipoleFeedsAboutFourTimesTheImpedance)
{
    Design folded = GetParam().split;
    folded.dipole = DipoleKind::Folded;
    const SimulationOutcome split = Simulate(ModelOf(GetParam().split));
    const SimulationOutcome fold = Simulate(ModelOf(folded));
    ASSERT_TRUE(split.ok && fold.ok);
    const double ratio = fold.figures.centre.z.r / split.figures.centre.z.r;
    RecordProperty("folded_to_split", std::to_string(ratio));
    EXPECT_GE(ratio, GetParam().lowest);
    EXPECT_LE(ratio, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Designs, Nec2cFoldTest,
    ::testing::Values(FoldCase{"BandThreeThinRods", kThin, 3.8, 5},
                      FoldCase{"BandThreeDefaultRods", kDefault, 3.8, 5}),
    [](const auto &info) { return std::string(info.param.name); });

// Where the split dipole's reactance crosses zero going up, or nullopt: the
// frequency and the resistance there.
std::optional<std::pair<double, double>> Resonance(const std::vector<FrequencyResult> &sweep)
{
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        const FrequencyResult &a = sweep[i - 1], &b = sweep[i];
        if (a.z.x < 0 && b.z.x >= 0) {
            const double t = -a.z.x / (b.z.x - a.z.x);
            return std::pair{a.mhz + t * (b.mhz - a.mhz), a.z.r + t * (b.z.r - a.z.r)};
        }
    }
    return std::nullopt;
}

double ResistanceAt(const std::vector<FrequencyResult> &sweep, double mhz)
{
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        const FrequencyResult &a = sweep[i - 1], &b = sweep[i];
        if (a.mhz <= mhz && mhz <= b.mhz)
            return a.z.r + (mhz - a.mhz) / (b.mhz - a.mhz) * (b.z.r - a.z.r);
    }
    ADD_FAILURE() << mhz << " MHz is outside the folded dipole's sweep";
    return 0;
}

struct ResonantFoldCase
{
    const char *name;
    Design split;
    double templateCm;
    double lowest, highest; // the folded dipole's resistance over the split dipole's
};

class Nec2cResonantFoldTest : public ::testing::TestWithParam<ResonantFoldCase>
{
};

// At the split dipole's resonance, with the reflector and director in place,
// the folded dipole feeds four times the resistance, thick UHF rods too; it
// moves away from four as its sides stand a noticeable part of a wavelength
// apart (a 5 cm template at UHF puts them a tenth of a wavelength apart).
// Away from resonance the ratio is no property of the antenna alone (see the
// docs/model.md), so it is taken here, not at the centre of an untuned design.
TEST_P(Nec2cResonantFoldTest, AtTheSplitDipolesResonanceTheFoldedDipoleFeedsFourTimesTheResistance)
{
    const ResonantFoldCase &c = GetParam();
    Design foldedDesign = c.split;
    foldedDesign.dipole = DipoleKind::Folded;
    YagiModel folded = ModelOf(foldedDesign);
    folded.foldDiameterCm = c.templateCm;
    ASSERT_FALSE(ModelRefusal(folded));

    const SimulationOutcome split = Simulate(ModelOf(c.split));
    const SimulationOutcome fold = Simulate(folded);
    ASSERT_TRUE(split.ok && fold.ok);
    const auto resonance = Resonance(split.output.sweep);
    ASSERT_TRUE(resonance) << "the split dipole does not resonate in the sweep";
    const auto [mhz, splitOhm] = *resonance;
    const double ratio = ResistanceAt(fold.output.sweep, mhz) / splitOhm;
    RecordProperty("resonance_mhz", std::to_string(mhz));
    RecordProperty("folded_to_split", std::to_string(ratio));
    EXPECT_GE(ratio, c.lowest) << "at " << mhz << " MHz";
    EXPECT_LE(ratio, c.highest) << "at " << mhz << " MHz";
}

INSTANTIATE_TEST_SUITE_P(
    Designs, Nec2cResonantFoldTest,
    ::testing::Values(
        ResonantFoldCase{"Channel37ThickRods", {3, Spacing::b025, "37", DipoleKind::Split, 1.2},
                         kDefaultFoldDiameter, 3.8, 4.3},
        ResonantFoldCase{"BandThreeDefaultRods", kDefault, kDefaultFoldDiameter, 3.8, 4.3},
        ResonantFoldCase{"Channel37ThinRodsNarrowFold",
                         {3, Spacing::b025, "37", DipoleKind::Split, 0.1}, 0.3, 3.8, 4.3},
        ResonantFoldCase{"Channel37ThinRodsWideFold",
                         {3, Spacing::b025, "37", DipoleKind::Split, 0.1}, 5, 5.5, 8.5}),
    [](const auto &info) { return std::string(info.param.name); });

struct TuningCase
{
    const char *name;
    Design design;
    double peakLowPct, peakHighPct; // where the gain peaks, percent below the centre
    bool detuned;
};

class Nec2cTuningTest : public ::testing::TestWithParam<TuningCase>
{
};

// Thick rods act electrically longer: the gain peaks below the centre, most
// at UHF. The verdict blames the rods and asks for thinner ones when that
// leaves a figure in the band poor, and never while the band's figures hold.
TEST_P(Nec2cTuningTest, ThickRodsPullTheGainPeakBelowTheCentre)
{
    const TuningCase &c = GetParam();
    const YagiModel model = ModelOf(c.design);
    const SimulationOutcome outcome = Simulate(model);
    ASSERT_TRUE(outcome.ok);
    const SimulationFigures &f = outcome.figures;
    const double belowPct = (model.centreMHz - f.bestGainMHz) / model.centreMHz * 100;
    RecordProperty("peak_below_pct", std::to_string(belowPct));
    EXPECT_GE(belowPct, c.peakLowPct);
    EXPECT_LE(belowPct, c.peakHighPct);
    std::string verdict;
    for (const std::string &sentence : korvatin::present::VerdictLines(f))
        verdict += sentence + " ";
    EXPECT_EQ(f.detuned, c.detuned) << verdict;
    if (c.detuned && belowPct > 2) {
        EXPECT_NE(verdict.find("for tykke til denne frekvens"), std::string::npos) << verdict;
        EXPECT_NE(verdict.find("Tyndere rør hjælper"), std::string::npos) << verdict;
    }
    if (!c.detuned) {
        for (const char *blame : {"for tykke", "for korte", "Tyndere rør", "Tykkere rør"})
            EXPECT_EQ(verdict.find(blame), std::string::npos) << blame << " in: " << verdict;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, Nec2cTuningTest,
    ::testing::Values(
        TuningCase{"UhfSevenElementsDefaultRods", {7, Spacing::b025, "600 MHz"}, 4.5, 8, true},
        TuningCase{"Channel37SevenElementsThinRods",
                   {7, Spacing::b030, "37", DipoleKind::Split, 0.1}, -2, 2, false},
        // Its peak lies below the block, yet every figure in the block holds.
        TuningCase{"BandThreeSevenElementsDefaultRods",
                   {7, Spacing::b025, "12C DAB1 (Nationalt)"}, 2, 3.5, false}),
    [](const auto &info) { return std::string(info.param.name); });

class Nec2cConvergenceTest : public ::testing::TestWithParam<Design>
{
};

// Cutting every wire into twice as many segments leaves the centre gain of
// the program's starting design within 0,1 dB.
TEST_P(Nec2cConvergenceTest, DoublingTheSegmentsMovesTheCentreGainUnderATenthOfADb)
{
    const YagiModel model = ModelOf(GetParam());
    const SweepPlan centre{{model.centreMHz}};
    DeckOptions base, doubled;
    base.patternStepDeg = doubled.patternStepDeg = 0;
    doubled.segmentScale = 2;
    double gain[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::optional<NecOutput> output =
            testing::RunNec2c(WriteDeck(model, centre, i ? doubled : base));
        ASSERT_TRUE(output);
        gain[i] = output->sweep.front().forwardDbi;
    }
    RecordProperty("change_db", std::to_string(gain[1] - gain[0]));
    EXPECT_LT(std::fabs(gain[1] - gain[0]), 0.1) << gain[0] << " -> " << gain[1];
}

INSTANTIATE_TEST_SUITE_P(
    StartingDesign, Nec2cConvergenceTest,
    ::testing::Values(kDefault, Design{3, Spacing::b025, "600 MHz"},
                      Design{3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                      Design{3, Spacing::b025, "600 MHz", DipoleKind::Folded}),
    [](const auto &info) {
        return std::string(info.param.frequency == "600 MHz" ? "Uhf" : "BandThree") +
               (info.param.dipole == DipoleKind::Folded ? "Folded" : "Split");
    });

} // namespace
} // namespace korvatin::sim
