// The correction search with Debian's real nec2c (ctest label "nec2c"). No
// figure here depends on how long a run takes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "analysis/dipole_match.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "nec/received_band.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

// A 7-element UHF design cut from 0,8 cm rods: its gain peaks far below the
// band, and the front-to-back ratio collapses in it.
TEST(CorrectionNec2cTest, BringsTheGainPeakOfAThickRodUhfDesignBackIntoTheBand)
{
    const auto calculated = Calculate(Design{7, Spacing::b020, "600 MHz", DipoleKind::Split, 0.8});
    const ModelResult printed = ModelFromDesign(calculated.state, calculated.choices);
    ASSERT_TRUE(printed.model) << present::FailureText(printed.failure);
    const YagiModel &model = *printed.model;

    Nec2cRunner runner;
    const SimulationOutcome before = SimulateBlocking(runner, model);
    ASSERT_TRUE(before.ok) << present::FailureText(before.failure);
    ASSERT_LT(before.figures.bestGainMHz, model.bandLowMHz)
        << "the printed lengths peak below the band";

    int reported = 0;
    const CorrectionResult corrected =
        CorrectBlocking(runner, model, [&](int done, int) { reported = done; });
    ASSERT_TRUE(corrected.ok) << present::FailureText(corrected.failure);
    RecordProperty("factors", std::to_string(corrected.factors.reflector) + " " +
                                  std::to_string(corrected.factors.dipole) + " " +
                                  std::to_string(corrected.factors.directors));
    RecordProperty("best_gain_mhz", std::to_string(corrected.figures.bestGainMHz));
    RecordProperty("band_min_fb_db", std::to_string(corrected.figures.bandMinFbDb));

    // Lengths that miss the goals with a cut 1 mm off are fitted again with
    // the dipole's place (dipole_match.h), in runs of its own.
    EXPECT_LE(corrected.runs, CorrectionSearch::kMaxRuns + DipoleMatch::kMaxRuns);
    EXPECT_EQ(reported, corrected.runs);
    EXPECT_GE(corrected.figures.bestGainMHz, model.bandLowMHz);
    // With room for a cut 1 mm off, the peak may sit a little above the band:
    // below its peak a Yagi's gain falls gently, above it the antenna collapses.
    EXPECT_LE(corrected.figures.bestGainMHz, model.bandHighMHz + 0.03 * model.centreMHz);
    EXPECT_GT(corrected.figures.bandMinFbDb, before.figures.bandMinFbDb + 10);
    EXPECT_GT(corrected.figures.bandMinGainDbi, before.figures.bandMinGainDbi);
    EXPECT_LT(corrected.factors.directors, 1) << "thick rods want shorter directors";

    // The figures shown are those of the lengths shown: a plain simulation of
    // the corrected antenna gives them again.
    const SimulationOutcome again = SimulateBlocking(runner, corrected.model);
    ASSERT_TRUE(again.ok) << present::FailureText(again.failure);
    EXPECT_DOUBLE_EQ(again.figures.bandMinGainDbi, corrected.figures.bandMinGainDbi);
    EXPECT_DOUBLE_EQ(again.figures.bandMinFbDb, corrected.figures.bandMinFbDb);
    EXPECT_DOUBLE_EQ(again.figures.bandMaxSwr, corrected.figures.bandMaxSwr);
}

// Over a wide span of UHF channels, with the real nec2c: what the search
// hands out keeps the elements' order, and a goal it cannot hold over the
// span is named. (The toy search in correction_test.cpp shows the pull
// towards a reflector shorter than the dipole that the order resists.)
TEST(CorrectionNec2cTest, OverAWideSpanKeepsTheElementsInOrderAndNamesWhatItMisses)
{
    const auto calculated = Calculate(Design{7, Spacing::b025, "37", DipoleKind::Split, 0.8});
    const ModelResult printed = ModelFromDesign(calculated.state, calculated.choices);
    ASSERT_TRUE(printed.model) << present::FailureText(printed.failure);
    const YagiModel model = WithReceivedBand(*printed.model, *ParseSpan("21-48").band);
    ASSERT_FALSE(ModelRefusal(model));

    // However slow the machine, the search runs to its end.
    CorrectionSettings unhurried;
    unhurried.timeLimitMs = 30 * 60 * 1000;
    Nec2cRunner runner;
    runner.setTimeLimitMs(unhurried.timeLimitMs);
    const CorrectionResult corrected = CorrectBlocking(runner, model, {}, unhurried);
    ASSERT_TRUE(corrected.ok) << present::FailureText(corrected.failure);
    EXPECT_TRUE(InPhysicalOrder(corrected.model))
        << corrected.model.reflectorCm << " " << corrected.model.dipoleCm << " "
        << corrected.model.directorCm;
    const BandFigures held = WorstOf(BandFiguresOf(corrected.figures),
                                     WorstOf(corrected.shorter, corrected.longer));
    const std::size_t missed = (held.minFbDb >= kCorrectionFbGoalDb ? 0 : 1) +
                               (held.maxSwr <= kCorrectionSwrGoal ? 0 : 1);
    EXPECT_EQ(corrected.unreached.size(), missed);
}

struct MatchDesign
{
    const char *name;
    Design design;
};

class DipoleMatchNec2cTest : public ::testing::TestWithParam<MatchDesign>
{
};

// UHF designs cut from 1,2 cm rods whose feed the correction's first search
// left far off (SWR 3,8 and 3,3 with a cut 1 mm off): with the lengths
// fitted again, and the dipole moved if need be, both goals hold, or the
// result says what might.
TEST_P(DipoleMatchNec2cTest, HoldsTheGoalsWithEveryElementCut1MmOff)
{
    const auto calculated = Calculate(GetParam().design);
    const ModelResult printed = ModelFromDesign(calculated.state, calculated.choices);
    ASSERT_TRUE(printed.model) << present::FailureText(printed.failure);

    Nec2cRunner runner;
    const CorrectionResult corrected = CorrectBlocking(runner, *printed.model);
    ASSERT_TRUE(corrected.ok) << present::FailureText(corrected.failure);
    // At ±1 mm: all elements one way, and each its own way in the mixes
    // that harm each goal most.
    ASSERT_TRUE(corrected.mixed) << "the chosen lengths' mixes are checked";
    const BandFigures held = WorstOf(WorstOf(BandFiguresOf(corrected.figures), *corrected.mixed),
                                     WorstOf(corrected.shorter, corrected.longer));
    RecordProperty("held", std::to_string(held.minGainDbi) + " " + std::to_string(held.minFbDb) +
                               " " + std::to_string(held.maxSwr));
    RecordProperty("dipole_moved_cm", std::to_string(corrected.model.dipoleMoveCm));
    RecordProperty("runs", std::to_string(corrected.runs));
    EXPECT_GE(held.minFbDb, kMatchFbDb);
    EXPECT_LE(held.maxSwr, kMatchSwr);
    EXPECT_FALSE(corrected.advice) << "nothing to advise where the goals hold";
    EXPECT_TRUE(InPhysicalOrder(corrected.model));
    EXPECT_LE(std::fabs(corrected.model.dipoleMoveCm),
              kMostDipoleMove * corrected.model.spacingCm + 1e-9);

    // The builder drills the dipole's hole where the simulated antenna has it.
    const CutList list = MakeCutList(corrected.model, BuildInputs{});
    const CutList even = MakeCutList(*printed.model, BuildInputs{});
    EXPECT_NEAR(list.elements.at(1).positionCm,
                even.elements.at(1).positionCm + corrected.model.dipoleMoveCm, 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Channel60, DipoleMatchNec2cTest,
    ::testing::Values(
        MatchDesign{"SevenElementsFolded", Design{7, Spacing::b020, "60", DipoleKind::Folded, 1.2}},
        MatchDesign{"FiveElementsSplit", Design{5, Spacing::b030, "60", DipoleKind::Split, 1.2}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
