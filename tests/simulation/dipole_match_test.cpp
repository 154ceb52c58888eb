// Moving the dipole to match the feed, driven by a toy antenna in place of
// nec2c: where it may go, that every run puts it there, and that a place
// which holds the goals is found and kept with lengths in a Yagi's order.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "presentation/simulation_text.h"
#include "analysis/dipole_match.h"
#include "nec/nec_deck.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

YagiModel Model(int elements, Spacing spacing, DipoleKind dipole, double rodCm)
{
    const auto c = Calculate(Design{elements, spacing, "60", dipole, rodCm});
    ModelResult m = ModelFromDesign(c.state, c.choices);
    EXPECT_TRUE(m.model) << present::FailureText(m.failure);
    return m.model.value_or(YagiModel{});
}

// The x of the dipole's fed wire in a deck, in cm.
double DipoleXCm(const std::string &deck)
{
    std::istringstream lines(deck);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("GW 2 ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(5));
        int segments = 0;
        double x = 0;
        fields >> segments >> x;
        return x * 100;
    }
    return NAN;
}

struct PlaceCase
{
    const char *name;
    double fraction; // of the spacing, as asked
    double expected; // of the spacing, as given: within the limit
};

class DipolePlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(DipolePlaceTest, StaysWithinItsLimitInWholeMillimetres)
{
    const YagiModel m = Model(7, Spacing::b020, DipoleKind::Folded, 1.2);
    const double move = DipoleMoveCm(m, GetParam().fraction);
    EXPECT_LE(std::fabs(move), kMostDipoleMove * m.spacingCm + 1e-9);
    EXPECT_NEAR(move * 10, std::round(move * 10), 1e-9) << "whole millimetres";
    EXPECT_NEAR(move, GetParam().expected * m.spacingCm, 0.05 + 1e-9);
    EXPECT_FALSE(ModelRefusal(WithDipoleMoved(m, move)));
}

INSTANTIATE_TEST_SUITE_P(Fractions, DipolePlaceTest,
                         ::testing::Values(PlaceCase{"Printed", 0, 0},
                                           PlaceCase{"TowardsTheDirector", 0.2, 0.2},
                                           PlaceCase{"TowardsTheReflector", -0.2, -0.2},
                                           PlaceCase{"BeyondTheLimit", 0.6, kMostDipoleMove},
                                           PlaceCase{"BeyondTheLimitBack", -1, -kMostDipoleMove}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DipolePlaceTest, RefusesADipoleCloserThanTwoRodsToItsNeighbour)
{
    const YagiModel m = Model(5, Spacing::b030, DipoleKind::Split, 1.2);
    EXPECT_FALSE(ModelRefusal(WithDipoleMoved(m, m.spacingCm - 2.4)));
    EXPECT_EQ(ModelRefusal(WithDipoleMoved(m, m.spacingCm - 2.3)).kind, FailureKind::DipoleTooClose);
    EXPECT_EQ(ModelRefusal(WithDipoleMoved(m, -(m.spacingCm - 2.3))).kind, FailureKind::DipoleTooClose);
    EXPECT_EQ(ModelRefusal(WithDipoleMoved(m, NAN)).kind, FailureKind::DipoleTooClose);
}

// A toy antenna whose SWR falls only as the dipole moves towards the first
// director, whatever its lengths: the match must find that place and keep
// every run's dipole where the run says.
NecOutput Respond(const YagiModel &m, const CorrectionRun &run, double bestSwr)
{
    const double towards = DipoleXCm(run.deck) - m.spacingCm;
    const double swr = std::max(bestSwr, 3.5 - 10 * towards / m.spacingCm);
    NecOutput out;
    for (const double mhz : run.plan.pointsMHz)
        out.sweep.push_back({mhz, {FeedImpedanceOhm(m.dipole) * swr, 0}, 11, 11 - 15});
    return out;
}

struct MatchCase
{
    const char *name;
    double bestSwr; // the toy's SWR with the dipole far enough forward
    bool found;     // a place better than the start exists
    bool holds;     // and it holds the goals
};

class DipoleMatchTest : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(DipoleMatchTest, FindsThePlaceThatMatchesAndPutsEveryRunsDipoleThere)
{
    const YagiModel m = Model(7, Spacing::b020, DipoleKind::Folded, 1.2);
    const LengthFactors start{0.99, 0.87, 0.83};
    DipoleMatch match(m, start, {11, 15, 3.5});
    std::vector<double> places;
    int runs = 0;
    for (std::vector<CorrectionRun> batch; !(batch = match.nextRuns()).empty();) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const CorrectionRun &run = batch[i];
            EXPECT_LE(std::fabs(run.dipoleMoveCm), kMostDipoleMove * m.spacingCm + 1e-9);
            EXPECT_NEAR(DipoleXCm(run.deck), m.spacingCm + run.dipoleMoveCm, 1e-3)
                << "the deck puts the dipole where the run says";
            if (places.empty() || places.back() != run.dipoleMoveCm)
                places.push_back(run.dipoleMoveCm);
            match.tell(i, Respond(m, run, GetParam().bestSwr));
            ++runs;
        }
        ASSERT_LE(runs, DipoleMatch::kMaxRuns);
    }
    EXPECT_FALSE(match.failure());
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), 0) << "the printed place is tried first";

    if (!GetParam().found) {
        EXPECT_FALSE(match.found()) << "nothing beats the start";
        EXPECT_EQ(places.size(), std::size(kDipoleMoves)) << "every place tried";
        return;
    }
    ASSERT_TRUE(match.found());
    const CorrectionResult &r = *match.found();
    EXPECT_GT(r.model.dipoleMoveCm, 0);
    EXPECT_TRUE(InPhysicalOrder(r.model));
    if (GetParam().holds) {
        EXPECT_LE(r.figures.bandMaxSwr, kMatchSwr);
        EXPECT_EQ(places.size(), 2u) << "no place tried after one that holds";
    } else {
        // Better than the start without holding the goals: taken only once
        // every place has been tried for one that holds.
        EXPECT_NEAR(r.figures.bandMaxSwr, GetParam().bestSwr, 1e-6);
        EXPECT_EQ(places.size(), std::size(kDipoleMoves));
    }
}

INSTANTIATE_TEST_SUITE_P(Toys, DipoleMatchTest,
                         ::testing::Values(MatchCase{"MovingForwardMatches", 1.5, true, true},
                                           MatchCase{"MovingForwardOnlyHelps", 3.0, true, false},
                                           MatchCase{"NothingMatches", 3.5, false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct AdviceCase
{
    const char *name;
    DipoleKind dipole;
    BandFigures worst;
    const char *suggests; // the other dipole kind, or nothing when the SWR held
};

class DipoleMatchAdviceTest : public ::testing::TestWithParam<AdviceCase>
{
};

TEST_P(DipoleMatchAdviceTest, SuggestsTheOtherDipoleOnlyForTheSwr)
{
    const AdviceCase &c = GetParam();
    YagiModel m = Model(5, Spacing::b030, c.dipole, 1.2);
    const std::string advice = present::MatchAdviceText(DipoleMatchAdvice(m, c.worst));
    EXPECT_NE(advice.find("Prøv eventuelt "), std::string::npos) << advice;
    EXPECT_NE(advice.find("rør med en anden diameter"), std::string::npos) << advice;
    for (const char *kind : {"foldet dipol", "almindelig (delt) dipol"})
        EXPECT_EQ(advice.find(kind) != std::string::npos, std::string(kind) == c.suggests)
            << advice;
}

INSTANTIATE_TEST_SUITE_P(
    Misses, DipoleMatchAdviceTest,
    ::testing::Values(
        AdviceCase{"SplitSwr", DipoleKind::Split, {10, 12, 3.3}, "foldet dipol"},
        AdviceCase{"FoldedSwr", DipoleKind::Folded, {10, 12, 3.3}, "almindelig (delt) dipol"},
        AdviceCase{"FrontToBackOnly", DipoleKind::Folded, {10, 8, 2}, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
