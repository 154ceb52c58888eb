// The correction search driven by a toy antenna in place of nec2c: each
// case says how gain, front-to-back ratio and SWR follow the three length
// factors, and the search is judged on what it picks and what it says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "design_fixture.h"
#include "engine/number_text.h"
#include "presentation/face_text.h"
#include "presentation/refusal_text.h"
#include "presentation/simulation_text.h"
#include "analysis/correction.h"
#include "nec/nec_deck.h"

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
    EXPECT_TRUE(m.model) << present::FailureText(m.failure);
    return m.model.value_or(YagiModel{});
}

// Every element's length as the run cuts it: the reflector, the dipole,
// then each director.
std::vector<double> CutLengths(const YagiModel &m, const CorrectionRun &run)
{
    const YagiModel cut = ShiftedModel(ScaledModel(m, run.factors), run.shiftMm * kCutToleranceCm);
    std::vector<double> lengths{cut.reflectorCm, cut.dipoleCm};
    lengths.resize(static_cast<std::size_t>(m.elementCount), cut.directorCm);
    for (std::size_t e = 0; e < run.cutErrorsMm.size() && e < lengths.size(); ++e)
        lengths[e] += run.cutErrorsMm[e] * kCutToleranceCm;
    return lengths;
}

// The factors the toy sees: the lengths simulated over the printed ones
// (the directors' mean), so that a cut 1 mm off moves the toy as it moves
// the antenna.
LengthFactors SeenFactors(const YagiModel &m, const CorrectionRun &run)
{
    const std::vector<double> lengths = CutLengths(m, run);
    double directors = 0;
    for (std::size_t e = 2; e < lengths.size(); ++e)
        directors += lengths[e];
    directors /= static_cast<double>(lengths.size() - 2);
    return {lengths[0] / m.reflectorCm, lengths[1] / m.dipoleCm, directors / m.directorCm};
}

NecOutput Respond(const YagiModel &m, const CorrectionRun &run, const Toy &toy)
{
    const LengthFactors seen = SeenFactors(m, run);
    NecOutput out;
    for (const double mhz : run.plan.pointsMHz) {
        const ToyPoint p = toy(seen, mhz / m.centreMHz * seen.directors);
        out.sweep.push_back({mhz, {75 * p.swr, 0}, p.gainDbi, p.gainDbi - p.fbDb});
    }
    return out;
}

struct Driven
{
    CorrectionResult result;
    std::vector<CorrectionRun> runs;
};

// Tells each batch's answers last run first when `reversed`, as runs side
// by side may end.
Driven Drive(const YagiModel &m, const Toy &toy, bool reversed = false,
             CorrectionAim aim = CorrectionAim::FrontToBackAndSwr)
{
    Driven d;
    CorrectionSearch search(m, aim);
    for (std::vector<CorrectionRun> batch; !(batch = search.nextRuns()).empty();) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const std::size_t run = reversed ? batch.size() - 1 - i : i;
            d.runs.push_back(batch[run]);
            search.tell(run, Respond(m, batch[run], toy));
        }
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

// The figures of the chosen lengths cut 1 mm off, as the toy gives them.
BandFigures ToyCut(const YagiModel &m, const CorrectionResult &r, int mm, const Toy &toy)
{
    CorrectionRun run;
    run.factors = r.factors;
    run.shiftMm = mm;
    run.plan = PlanSweep(m);
    YagiModel cut = ShiftedModel(r.model, mm * kCutToleranceCm);
    return BandFiguresOf(Analyse(cut, Respond(m, run, toy)));
}

struct RankCase
{
    const char *name;
    BandFigures better, worse; // lowest gain dBi, lowest F/B dB, highest SWR
    CorrectionAim aim = CorrectionAim::FrontToBackAndSwr;
};

class CorrectionRankTest : public ::testing::TestWithParam<RankCase>
{
};

TEST_P(CorrectionRankTest, RanksTheBetterLengthsFirstAndNeverBothWays)
{
    const RankCase &c = GetParam();
    EXPECT_TRUE(BetterCorrection(c.better, c.worse, c.aim));
    EXPECT_FALSE(BetterCorrection(c.worse, c.better, c.aim));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, CorrectionRankTest,
    ::testing::Values(RankCase{"BothGoalsBeatMoreGain", {8, 10, 2.5}, {12, 9.9, 2.4}},
                      // Margin counts up to 1 dB: F/B 11 dB, or SWR 2,3 at 5 dB a step.
                      RankCase{"MoreMarginBeatsMoreGain", {10, 10.8, 2.3}, {12, 10.2, 2}},
                      RankCase{"SwrMarginCountsLikeFrontToBack", {10, 20, 2.4}, {12, 10.4, 1.5}},
                      RankCase{"WithEnoughMarginMoreGainWins", {11, 11.5, 2.2}, {10.9, 25, 1}},
                      RankCase{"FrontToBackGoalBeatsSwrGoal", {8, 12, 4}, {12, 9, 1.5}},
                      RankCase{"SwrGoalAloneBeatsNeither", {8, 9, 2}, {12, 9.5, 2.6}},
                      // Neither goal: each dB of F/B short of 10 dB costs a dB of gain.
                      RankCase{"FrontToBackShortfallCostsGain", {10, 8, 3}, {10.9, 7, 3}},
                      RankCase{"GainOutweighsASmallerShortfall", {11.1, 7, 3}, {10, 8, 3}},
                      // The mismatch loses 1,25 dB at SWR 3 and 1,94 dB at SWR 4.
                      RankCase{"MismatchLossCostsGain", {10, 12, 3}, {10.6, 12, 4}},
                      RankCase{"GainOutweighsASmallerMismatchLoss", {10.8, 12, 4}, {10, 12, 3}},
                      RankCase{"UnusableFiguresLoseToAnything", {-40, -30, 90}, {NAN, NAN, NAN}},
                      // Keeping the gain, the ratio is no goal; the SWR goal
                      // still comes first, and a little more gain must pay for
                      // a worse match (0,34 dB lost at SWR 1,75, 0,62 at 2,14).
                      RankCase{"KeepingTheGainTheRatioIsNoGoal", {11, 5, 2}, {10, 15, 2},
                               CorrectionAim::GainAndSwr},
                      RankCase{"KeepingTheGainTheSwrGoalComesFirst", {9, 5, 2.4}, {12, 15, 2.6},
                               CorrectionAim::GainAndSwr},
                      RankCase{"KeepingTheGainAWorseMatchMustPayForItself", {10.8, 8, 1.75},
                               {11, 7, 2.14}, CorrectionAim::GainAndSwr},
                      RankCase{"KeepingTheGainUnusableFiguresLose", {-40, -30, 90},
                               {NAN, NAN, NAN}, CorrectionAim::GainAndSwr}),
    [](const auto &info) { return info.param.name; });

TEST(CorrectionSearchTest, KeepsToTheRunLimitWithoutRunningTheSameLengthsTwice)
{
    // Longer is always better here, so only the limit stops the search: the
    // limit less the runs kept for going on where a mix loses a goal, which
    // no mix does here.
    const Toy endless = [](const LengthFactors &x, double) {
        return ToyPoint{10 + 20 * (x.reflector + x.dipole + x.directors), 20, 1.5};
    };
    const YagiModel m = ThickUhf();
    const Driven d = Drive(m, endless);

    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);
    EXPECT_LE(d.runs.size(), std::size_t(CorrectionSearch::kMaxRuns));
    EXPECT_GE(d.runs.size() + static_cast<std::size_t>(m.elementCount),
              std::size_t(CorrectionSearch::kMaxRuns - CorrectionSearch::kMixRuns))
        << "a batch that does not fit ends the search: at most one run for each element";
    EXPECT_EQ(d.result.runs, static_cast<int>(d.runs.size()));
    ASSERT_FALSE(d.runs.empty());
    EXPECT_TRUE(d.runs.back().final);
    EXPECT_EQ(d.runs.back().plan.pointsMHz, PlanSweep(m).pointsMHz)
        << "the chosen lengths get the full sweep";
    EXPECT_NE(d.runs.back().deck.find("RP 0 1 181"), std::string::npos) << "and the polar pattern";

    std::set<std::vector<long long>> lengths;
    for (std::size_t i = 0; i + 1 < d.runs.size(); ++i) {
        EXPECT_FALSE(d.runs[i].final);
        std::vector<long long> hundredths;
        for (const double cm : CutLengths(m, d.runs[i]))
            hundredths.push_back(std::llround(cm * 100));
        EXPECT_TRUE(lengths.insert(hundredths).second)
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

    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);
    EXPECT_TRUE(d.result.unreached.empty());
    EXPECT_GE(d.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    EXPECT_GE(d.result.factors.reflector - d.result.factors.directors, 0.025);
    EXPECT_NEAR(d.result.factors.directors, 0.94, 0.01)
        << "the gain peak brought back to the centre";
    EXPECT_GT(d.result.figures.bandMinGainDbi, 11);
    EXPECT_LT(d.result.printedFigures.bandMinGainDbi, 5) << "the printed lengths were far off";
}

// A design tuned right whose front-to-back ratio is short: holding 10 dB
// needs the reflector 2,5 % longer than the directors, and each per cent of
// that costs 0,3 dB of gain. The ratio's lengths say what they cost; the
// person may keep the gain instead, with the SWR held all the same.
TEST(CorrectionSearchTest, NamesWhatTheRatioCostsAndKeepsTheGainWhenAskedTo)
{
    const Toy toy = [](const LengthFactors &x, double u) {
        const double longer = x.reflector - x.directors;
        return ToyPoint{12 - 1500 * (u - 1) * (u - 1) - 30 * std::fabs(longer),
                        5 + 200 * longer, 1.5};
    };
    const YagiModel m = ThickUhf();
    const Driven ratio = Drive(m, toy);
    const Driven gain = Drive(m, toy, false, CorrectionAim::GainAndSwr);
    ASSERT_TRUE(ratio.result.ok && gain.result.ok);

    EXPECT_EQ(ReachOf(ratio.result), TuningReach::Holds);
    EXPECT_GE(ratio.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    const std::optional<GainTrade> trade = GainTradeOf(ratio.result);
    ASSERT_TRUE(trade);
    EXPECT_DOUBLE_EQ(trade->printedDbi, ratio.result.printedFigures.bandMinGainDbi);
    EXPECT_DOUBLE_EQ(trade->correctedDbi, ratio.result.figures.bandMinGainDbi);
    EXPECT_GT(trade->costDb(), kNotableGainTradeDb);
    const std::vector<std::string> said =
        present::GainTradeLines(ratio.result, present::CommandLineControls());
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[0].find(FixedText(trade->costDb(), 1) + " dB mindre"),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[1].find("--correct --goal gain"), std::string::npos) << said[1];

    // Kept gain: the SWR held with the saw 1 mm off, the gain within a
    // tenth of a dB of the table's, and the ratio given up.
    EXPECT_EQ(gain.result.aim, CorrectionAim::GainAndSwr);
    EXPECT_EQ(ReachOf(gain.result), TuningReach::GainKept);
    EXPECT_TRUE(gain.result.unreached.empty());
    EXPECT_LE(HeldAtCut(gain.result).maxSwr, kCorrectionSwrGoal);
    EXPECT_GT(gain.result.figures.bandMinGainDbi, trade->printedDbi - 0.1);
    EXPECT_LT(gain.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    EXPECT_FALSE(GainTradeOf(gain.result));
    EXPECT_TRUE(present::GainTradeLines(gain.result, present::CommandLineControls()).empty());
    const std::vector<std::string> lines = present::CorrectionLines(gain.result);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("Længderne er tilpasset efter forstærkning og SWR", 0) == 0;
    }));
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("Begge mål holder", 0) == 0;
    }));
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
    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);

    // A goal within reach is reached; one out of reach is come as near as the toy allows.
    if (c.bestFbDb >= kCorrectionFbGoalDb)
        EXPECT_GE(d.result.figures.bandMinFbDb, kCorrectionFbGoalDb);
    else
        EXPECT_NEAR(d.result.figures.bandMinFbDb, c.bestFbDb, 1e-9);
    if (c.bestSwr <= kCorrectionSwrGoal)
        EXPECT_LE(d.result.figures.bandMaxSwr, kCorrectionSwrGoal);
    else
        EXPECT_NEAR(d.result.figures.bandMaxSwr, c.bestSwr, 1e-9);
    const std::vector<std::string> unreached = present::UnreachedLines(d.result);
    ASSERT_EQ(unreached.size(), c.sentences.size());
    for (std::size_t i = 0; i < c.sentences.size(); ++i)
        EXPECT_NE(unreached[i].find(c.sentences[i]), std::string::npos)
            << c.sentences[i] << " in: " << unreached[i];
}

const std::string kFbShort =
    "forfra og bagfra kunne ikke holdes på mindst 10 dB i hele båndet med elementerne skåret op "
    "til 1 mm kortere eller længere, alle samme vej eller hver sin; med de tilpassede længder "
    "falder det da til 8,0 dB.";
const std::string kSwrHigh = "SWR kunne ikke holdes på højst 2,5 i hele båndet med elementerne "
                             "skåret op til 1 mm kortere eller længere, alle samme vej eller "
                             "hver sin; med de tilpassede længder når det da 3,50.";
// Just over the goal: in tenths it would read as the goal itself.
const std::string kSwrJustOver = "SWR kunne ikke holdes på højst 2,5 i hele båndet med "
                                 "elementerne skåret op til 1 mm kortere eller længere, alle "
                                 "samme vej eller hver sin; med de tilpassede længder når det "
                                 "da 2,54.";

INSTANTIATE_TEST_SUITE_P(Toys, UnreachedGoalTest,
                         ::testing::Values(UnreachedCase{"BothReached", 12, 1.5, {}},
                                           UnreachedCase{"FrontToBackShort", 8, 1.5, {kFbShort}},
                                           UnreachedCase{"SwrHigh", 12, 3.5, {kSwrHigh}},
                                           UnreachedCase{"SwrJustOver", 12, 2.54, {kSwrJustOver}},
                                           UnreachedCase{"Neither", 8, 3.5, {kFbShort, kSwrHigh}}),
                         [](const auto &info) { return info.param.name; });

TEST(CorrectionSearchTest, KeepsTheReflectorLongerThanTheDipoleAndSaysWhatItMissed)
{
    // A toy whose ratio only grows as the reflector shrinks below the dipole,
    // as a wide band can lure the search: no run and no result may break the
    // order of a Yagi's elements, and the goal missed is named.
    const Toy toy = [](const LengthFactors &x, double u) {
        return ToyPoint{ThickGain(u), Plateau(x.dipole - x.reflector, 0.15, 0.01, 20, 200), 1.5};
    };
    const YagiModel m = ThickUhf();
    ASSERT_TRUE(InPhysicalOrder(m));
    const Driven d = Drive(m, toy);
    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);

    EXPECT_TRUE(InPhysicalOrder(d.result.model))
        << d.result.model.reflectorCm << " " << d.result.model.dipoleCm << " "
        << d.result.model.directorCm;
    for (const CorrectionRun &run : d.runs)
        EXPECT_TRUE(run.final || InPhysicalOrder(ShiftedModel(ScaledModel(m, run.factors),
                                                              run.shiftMm * kCutToleranceCm)))
            << run.factors.reflector << " " << run.factors.dipole;
    const std::vector<std::string> unreached = present::UnreachedLines(d.result);
    ASSERT_EQ(unreached.size(), 1u);
    EXPECT_NE(unreached[0].find("forfra og bagfra kunne ikke holdes"), std::string::npos)
        << unreached[0];

    // The order itself: electrically longest at the back.
    YagiModel broken = m;
    broken.reflectorCm = broken.dipoleCm - 0.01;
    EXPECT_FALSE(InPhysicalOrder(broken));
    broken = m;
    broken.directorCm = broken.dipoleCm;
    EXPECT_FALSE(InPhysicalOrder(broken));
}

TEST(CorrectionSearchTest, HoldsTheGoalsWithEveryElementCut1MmLonger)
{
    // Gain grows with the directors up to 0,95 of their printed length,
    // where the front-to-back ratio collapses. The most gain lies on the
    // edge; a builder's cut 1 mm long must not fall over it.
    const Toy cliff = [](const LengthFactors &x, double) {
        return ToyPoint{10 + 10 * x.directors, x.directors < 0.95 ? 20.0 : 4.0, 1.5};
    };
    const YagiModel m = ThickUhf();
    const Driven d = Drive(m, cliff);
    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);
    EXPECT_TRUE(d.result.unreached.empty());

    const BandFigures longer = ToyCut(m, d.result, 1, cliff);
    EXPECT_GE(longer.minFbDb, kCorrectionFbGoalDb) << "1 mm long falls over the edge";
    EXPECT_DOUBLE_EQ(d.result.longer.minFbDb, longer.minFbDb);
    EXPECT_DOUBLE_EQ(d.result.longer.minGainDbi, longer.minGainDbi);
    EXPECT_DOUBLE_EQ(d.result.shorter.minGainDbi, ToyCut(m, d.result, -1, cliff).minGainDbi);
    EXPECT_LT(d.result.shorter.minGainDbi, d.result.longer.minGainDbi);
    // And it goes as near the edge as the margin allows: within a step of the
    // search (a quarter per cent) of the last factor whose long cut holds.
    const double edge = 0.95 - kCutToleranceCm / m.directorCm;
    EXPECT_GT(d.result.factors.directors, edge - 0.005);
}

// Toys whose goal figure is linear in two elements' lengths and moves only
// with their difference: every element cut 1 mm the same way leaves it as it
// is, a builder's mix of errors does not. The toy's other figures stay far
// inside their goals, and drifting the difference costs some gain.
struct MixCase
{
    const char *name;
    bool frontToBack;     // the goal at stake: front-to-back ratio, or SWR
    CutErrorsMm worstMix; // the mix of ±1 mm that harms it most, 7 elements
};

class CutMixTest : public ::testing::TestWithParam<MixCase>
{
};

TEST_P(CutMixTest, HoldsTheGoalWithEachElementCutItsOwnWay)
{
    const MixCase &c = GetParam();
    const YagiModel m = ThickUhf();
    // The reflector (or the dipole) over the directors, in cm.
    const auto apart = [&m, &c](const LengthFactors &x) {
        return (c.frontToBack ? x.reflector * m.reflectorCm : x.dipole * m.dipoleCm) -
               x.directors * m.directorCm;
    };
    const double r0 = m.reflectorCm - 0.94 * m.directorCm;
    const double d0 = m.dipoleCm - 0.94 * m.directorCm;
    const Toy toy = [&](const LengthFactors &x, double u) {
        const double drift = apart(x) - (c.frontToBack ? r0 : d0);
        ToyPoint p{ThickGain(u) - 200 * drift * drift, 20, 1.5};
        if (c.frontToBack)
            p.fbDb = 11 + 30 * drift; // 3 dB a mm
        else
            p.swr = std::max(1.05, 1.6 + 5 * drift); // 0,5 a mm
        return p;
    };
    const Driven d = Drive(m, toy);
    ASSERT_TRUE(d.result.ok) << present::FailureText(d.result.failure);
    EXPECT_TRUE(d.result.unreached.empty());

    // The chosen lengths cut with the worst mix, as the toy gives them.
    CorrectionRun mix;
    mix.factors = d.result.factors;
    mix.cutErrorsMm = c.worstMix;
    mix.plan = PlanSweep(m);
    const BandFigures cut = BandFiguresOf(Analyse(d.result.model, Respond(m, mix, toy)));
    if (c.frontToBack)
        EXPECT_GE(cut.minFbDb, kCorrectionFbGoalDb) << "the mix was missed";
    else
        EXPECT_LE(cut.maxSwr, kCorrectionSwrGoal) << "the mix was missed";
    ASSERT_TRUE(d.result.mixed);
    EXPECT_DOUBLE_EQ(c.frontToBack ? d.result.mixed->minFbDb : d.result.mixed->maxSwr,
                     c.frontToBack ? cut.minFbDb : cut.maxSwr)
        << "the result carries the figure of the worst mix, found by a run";
    EXPECT_TRUE(std::any_of(d.runs.begin(), d.runs.end(), [&c](const CorrectionRun &r) {
        return r.cutErrorsMm == c.worstMix;
    })) << "the worst mix was simulated";
}

INSTANTIATE_TEST_SUITE_P(
    LinearToys, CutMixTest,
    ::testing::Values(MixCase{"ReflectorShortDirectorsLong", true, {-1, 1, 1, 1, 1, 1, 1}},
                      MixCase{"DipoleLongDirectorsShort", false, {1, 1, -1, -1, -1, -1, -1}}),
    [](const auto &info) { return info.param.name; });

TEST(CorrectionSearchTest, GivesTheSameResultWhateverOrderTheRunsOfABatchEnd)
{
    const Toy toys[] = {
        [](const LengthFactors &x, double u) {
            const double longer = x.reflector - x.directors;
            return ToyPoint{ThickGain(u) - 5 * longer * longer, 5 + 200 * longer,
                            1.5 + 40 * std::fabs(x.dipole - x.directors - 0.01)};
        },
        [](const LengthFactors &x, double u) {
            return ToyPoint{ThickGain(u), Plateau(x.reflector - x.directors, 0.03, 0.01, 8, 300),
                            7 - Plateau(x.dipole - x.directors, 0.02, 0.01, 3.5, 300)};
        },
    };
    const YagiModel m = ThickUhf();
    for (const Toy &toy : toys) {
        const Driven inOrder = Drive(m, toy), reversed = Drive(m, toy, true);
        ASSERT_TRUE(inOrder.result.ok && reversed.result.ok);
        EXPECT_TRUE(std::any_of(inOrder.runs.begin(), inOrder.runs.end(),
                                [](const CorrectionRun &r) { return r.shiftMm != 0; }));
        EXPECT_EQ(inOrder.result.runs, reversed.result.runs);
        EXPECT_EQ(inOrder.result.factors.reflector, reversed.result.factors.reflector);
        EXPECT_EQ(inOrder.result.factors.dipole, reversed.result.factors.dipole);
        EXPECT_EQ(inOrder.result.factors.directors, reversed.result.factors.directors);
        EXPECT_EQ(inOrder.result.unreached, reversed.result.unreached);
    }
}

TEST(CorrectionSearchTest, HandsOutIndependentRunsTogether)
{
    // The scan's factors, and each cut's two shifted runs, go out as one batch.
    CorrectionSearch search(ThickUhf());
    const Toy flat = [](const LengthFactors &, double) { return ToyPoint{10, 20, 1.5}; };
    std::size_t widest = 0;
    bool shiftsTogether = false;
    for (std::vector<CorrectionRun> batch; !(batch = search.nextRuns()).empty();) {
        widest = std::max(widest, batch.size());
        shiftsTogether = shiftsTogether ||
                         (batch.size() == 2 && batch[0].shiftMm == -1 && batch[1].shiftMm == 1);
        EXPECT_EQ(search.nextRuns().size(), batch.size()) << "the batch until it is told";
        for (std::size_t i = 0; i < batch.size(); ++i)
            search.tell(i, Respond(ThickUhf(), batch[i], flat));
    }
    EXPECT_GE(widest, 5u);
    EXPECT_TRUE(shiftsTogether);
}

TEST(CorrectionSearchTest, TheCommandLinesLinesGiveTheFiguresCut1MmOff)
{
    const YagiModel printed = ThickUhf();
    CorrectionResult r;
    r.factors = {0.99, 0.95, 0.9};
    r.model = ScaledModel(printed, r.factors);
    r.figures.bandMinGainDbi = 11.234;
    r.figures.bandMinFbDb = 12.06;
    r.figures.bandMaxSwr = 1.956;
    r.shorter = {10.5, 10.44, 2.404};
    r.longer = {11.9, 9.96, 1.5};
    r.mixed = BandFigures{11.1, 8.04, 2.611};
    const std::string lines = CorrectedLengthLines(printed, r);
    EXPECT_NE(lines.find("# cut_mm\tmin_gain_dbi\tmin_fb_db\tmax_swr\n"
                         "# -1\t10.50\t10.4\t2.40\n"
                         "# 0\t11.23\t12.1\t1.96\n"
                         "# +1\t11.90\t10.0\t1.50\n"
                         "# mixed\t11.10\t8.0\t2.61\n"),
              std::string::npos)
        << lines;
    EXPECT_LT(lines.find("# directors\t"), lines.find("# cut_mm"));
}

TEST(CorrectionSearchTest, AModelThatCannotBeSimulatedAsksForNoRun)
{
    YagiModel m = ThickUhf();
    m.spacingCm = 1; // closer than two rod diameters
    CorrectionSearch search(m);
    EXPECT_TRUE(search.nextRuns().empty());
    EXPECT_FALSE(search.result().ok);
    EXPECT_EQ(search.result().failure.kind, FailureKind::RodsTooThickForSpacing);
    EXPECT_EQ(search.result().failure.kind, ModelRefusal(m).kind);
}

TEST(CorrectionSearchTest, AFailedRunEndsTheSearchWithItsMessage)
{
    CorrectionSearch search(ThickUhf());
    ASSERT_FALSE(search.nextRuns().empty());
    search.fail(Failure(FailureKind::Crashed));
    EXPECT_TRUE(search.done());
    EXPECT_TRUE(search.nextRuns().empty());
    EXPECT_FALSE(search.result().ok);
    EXPECT_EQ(search.result().failure.kind, FailureKind::Crashed);
}

} // namespace
} // namespace korvatin::sim
