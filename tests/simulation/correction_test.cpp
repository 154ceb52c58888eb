// The correction search driven by a toy antenna in place of nec2c: each
// case says how gain, front-to-back ratio and SWR follow the three length
// factors, and the search is judged on what it picks and what it says.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "design_fixture.h"
#include "simulation/correction.h"
#include "simulation/nec_deck.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

struct ToyPoint
{
    double gainDbi = 0, fbDb = 0, swr = 1;
};

// u is the frequency as the directors see it: the frequency over the
// centre, times the directors' factor.
using Toy = std::function<ToyPoint(const LengthFactors &x, double u)>;

// A toy Yagi tuned as thick rods tune it: its gain peaks at 0,94 of the
// centre until the directors are shortened.
double ThickGain(double u)
{
    return 12 - 1500 * (u - 0.94) * (u - 0.94);
}

// The toy's value climbs to a plateau of `top` within `width` of `at`.
double Plateau(double value, double at, double width, double top, double slope)
{
    return top - slope * std::max(0.0, std::fabs(value - at) - width);
}

YagiModel ThickUhf()
{
    const auto c = Calculate(Design{7, Spacing::b025, "600 MHz", DipoleKind::Split, 0.8});
    ModelResult m = ModelFromDesign(c.state, c.choices);
    EXPECT_TRUE(m.model) << m.error;
    return m.model.value_or(YagiModel{});
}

NecOutput Respond(const YagiModel &m, const CorrectionRun &run, const Toy &toy)
{
    NecOutput out;
    for (const double mhz : run.plan.pointsMHz) {
        const ToyPoint p = toy(run.factors, mhz / m.centreMHz * run.factors.directors);
        out.sweep.push_back({mhz, {75 * p.swr, 0}, p.gainDbi, p.gainDbi - p.fbDb});
    }
    return out;
}

struct Driven
{
    CorrectionResult result;
    std::vector<CorrectionRun> runs;
};

Driven Drive(const YagiModel &m, const Toy &toy)
{
    Driven d;
    CorrectionSearch search(m);
    while (const auto run = search.nextRun()) {
        d.runs.push_back(*run);
        search.tell(Respond(m, *run, toy));
        EXPECT_EQ(search.runsDone(), static_cast<int>(d.runs.size()));
        if (d.runs.size() > 1000) {
            ADD_FAILURE() << "the search does not end";
            break;
        }
    }
    EXPECT_TRUE(search.done());
    d.result = search.result();
    return d;
}

struct RankCase
{
    const char *name;
    BandFigures better, worse; // lowest gain dBi, lowest F/B dB, highest SWR
};

class CorrectionRankTest : public ::testing::TestWithParam<RankCase>
{
};

TEST_P(CorrectionRankTest, RanksTheBetterLengthsFirstAndNeverBothWays)
{
    EXPECT_TRUE(BetterCorrection(GetParam().better, GetParam().worse));
    EXPECT_FALSE(BetterCorrection(GetParam().worse, GetParam().better));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, CorrectionRankTest,
    ::testing::Values(RankCase{"BothGoalsBeatMoreGain", {8, 10, 2.5}, {12, 9.9, 2.4}},
                      RankCase{"WithBothGoalsMoreGainWins", {11, 10, 2.5}, {10.9, 25, 1}},
                      RankCase{"FrontToBackGoalBeatsSwrGoal", {8, 12, 4}, {12, 9, 1.5}},
                      RankCase{"SwrGoalAloneBeatsNeither", {8, 9, 2}, {12, 9.5, 2.6}},
                      // Neither goal: each dB of F/B short of 10 dB costs a dB of gain.
                      RankCase{"FrontToBackShortfallCostsGain", {10, 8, 3}, {10.9, 7, 3}},
                      RankCase{"GainOutweighsASmallerShortfall", {11.1, 7, 3}, {10, 8, 3}},
                      // The mismatch loses 1,25 dB at SWR 3 and 1,94 dB at SWR 4.
                      RankCase{"MismatchLossCostsGain", {10, 12, 3}, {10.6, 12, 4}},
                      RankCase{"GainOutweighsASmallerMismatchLoss", {10.8, 12, 4}, {10, 12, 3}},
                      RankCase{"UnusableFiguresLoseToAnything", {-40, -30, 90}, {NAN, NAN, NAN}}),
    [](const auto &info) { return info.param.name; });

TEST(CorrectionSearchTest, KeepsToTheRunLimitWithoutRunningTheSameLengthsTwice)
{
    // Longer is always better here, so only the limit stops the search.
    const Toy endless = [](const LengthFactors &x, double) {
        return ToyPoint{10 + 20 * (x.reflector + x.dipole + x.directors), 20, 1.5};
    };
    const YagiModel m = ThickUhf();
    const Driven d = Drive(m, endless);

    ASSERT_TRUE(d.result.ok) << d.result.error;
    EXPECT_LE(d.runs.size(), std::size_t(CorrectionSearch::kMaxRuns));
    EXPECT_EQ(d.result.runs, static_cast<int>(d.runs.size()));
    ASSERT_FALSE(d.runs.empty());
    EXPECT_TRUE(d.runs.back().final);
    EXPECT_EQ(d.runs.back().plan.pointsMHz, PlanSweep(m).pointsMHz)
        << "the chosen lengths get the full sweep";
    EXPECT_NE(d.runs.back().deck.find("RP 0 1 181"), std::string::npos) << "and the polar pattern";

    std::set<std::tuple<double, double, double>> lengths;
    for (std::size_t i = 0; i + 1 < d.runs.size(); ++i) {
        EXPECT_FALSE(d.runs[i].final);
        const YagiModel scaled = ScaledModel(m, d.runs[i].factors);
        EXPECT_TRUE(lengths.insert({scaled.reflectorCm, scaled.dipoleCm, scaled.directorCm}).second)
            << "run " << i << " repeats lengths already simulated";
    }
    EXPECT_GT(d.result.factors.directors, 1) << "the search followed the gain upwards";
}

TEST(CorrectionSearchTest, PrefersLengthsThatReachTheGoalsOverMoreGain)
{
    // The most gain comes with a reflector as short as the directors, where
    // the front-to-back ratio is only 5 dB; 10 dB needs a reflector 2,5 %
    // longer than the directors, at a small cost in gain.
    const Toy toy = [](const LengthFactors &x, double u) {
        const double longer = x.reflector - x.directors;
        return ToyPoint{ThickGain(u) - 5 * longer * longer, 5 + 200 * longer, 1.5};
    };
    const Driven d = Drive(ThickUhf(), toy);

    ASSERT_TRUE(d.result.ok) << d.result.error;
    EXPECT_TRUE(d.result.unreached.empty());
    EXPECT_GE(d.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    EXPECT_GE(d.result.factors.reflector - d.result.factors.directors, 0.025);
    EXPECT_NEAR(d.result.factors.directors, 0.94, 0.01)
        << "the gain peak brought back to the centre";
    EXPECT_GT(d.result.figures.bandMinGainDbi, 11);
    EXPECT_LT(d.result.printedFigures.bandMinGainDbi, 5) << "the printed lengths were far off";
}

struct UnreachedCase
{
    const char *name;
    double bestFbDb, bestSwr;           // the most the toy can give
    std::vector<std::string> sentences; // the phrases of each sentence expected, in order
};

class UnreachedGoalTest : public ::testing::TestWithParam<UnreachedCase>
{
};

TEST_P(UnreachedGoalTest, TakesTheBestCompromiseAndNamesEachGoalMissed)
{
    // Front-to-back ratio and SWR are best on plateaus away from the common
    // factor, so the search has to find them.
    const UnreachedCase &c = GetParam();
    const Toy toy = [&c](const LengthFactors &x, double u) {
        return ToyPoint{
            ThickGain(u), Plateau(x.reflector - x.directors, 0.03, 0.01, c.bestFbDb, 300),
            2 * c.bestSwr - Plateau(x.dipole - x.directors, 0.02, 0.01, c.bestSwr, 300)};
    };
    const Driven d = Drive(ThickUhf(), toy);
    ASSERT_TRUE(d.result.ok) << d.result.error;

    // A goal within reach is reached; one out of reach is come as near as the toy allows.
    if (c.bestFbDb >= kCorrectionFbGoalDb)
        EXPECT_GE(d.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    else
        EXPECT_NEAR(d.result.figures.bandMinFbDb, c.bestFbDb, 1e-9);
    if (c.bestSwr <= kCorrectionSwrGoal)
        EXPECT_LE(d.result.figures.bandMaxSwr, kCorrectionSwrGoal);
    else
        EXPECT_NEAR(d.result.figures.bandMaxSwr, c.bestSwr, 1e-9);
    ASSERT_EQ(d.result.unreached.size(), c.sentences.size());
    for (std::size_t i = 0; i < c.sentences.size(); ++i)
        EXPECT_NE(d.result.unreached[i].find(c.sentences[i]), std::string::npos)
            << c.sentences[i] << " in: " << d.result.unreached[i];
}

const std::string kFbShort = "forfra og bagfra kunne ikke holdes på mindst 10 dB i hele båndet; "
                             "med de tilpassede længder falder det til 8,0 dB.";
const std::string kSwrHigh =
    "SWR kunne ikke holdes på højst 2,5 i hele båndet; med de tilpassede længder når det 3,5.";

INSTANTIATE_TEST_SUITE_P(Toys, UnreachedGoalTest,
                         ::testing::Values(UnreachedCase{"BothReached", 12, 1.5, {}},
                                           UnreachedCase{"FrontToBackShort", 8, 1.5, {kFbShort}},
                                           UnreachedCase{"SwrHigh", 12, 3.5, {kSwrHigh}},
                                           UnreachedCase{"Neither", 8, 3.5, {kFbShort, kSwrHigh}}),
                         [](const auto &info) { return info.param.name; });

TEST(CorrectionSearchTest, AModelThatCannotBeSimulatedAsksForNoRun)
{
    YagiModel m = ThickUhf();
    m.spacingCm = 1; // closer than two rod diameters
    CorrectionSearch search(m);
    EXPECT_FALSE(search.nextRun());
    EXPECT_FALSE(search.result().ok);
    EXPECT_EQ(search.result().error, ModelError(m));
}

TEST(CorrectionSearchTest, AFailedRunEndsTheSearchWithItsMessage)
{
    CorrectionSearch search(ThickUhf());
    ASSERT_TRUE(search.nextRun());
    search.fail("nec2c gik ned.");
    EXPECT_TRUE(search.done());
    EXPECT_FALSE(search.nextRun());
    EXPECT_FALSE(search.result().ok);
    EXPECT_EQ(search.result().error, "nec2c gik ned.");
}

} // namespace
} // namespace korvatin::sim
