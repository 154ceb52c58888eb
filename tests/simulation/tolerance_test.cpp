// The worst mixes of ±1 mm built from each element's effect, and the random
// draws of the survey.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/tolerance.h"

namespace korvatin::sim {
namespace {

struct WorstCase
{
    const char *name;
    BandPoints asFound, oneLonger0, oneLonger1, oneLonger2; // three elements, two points
    CutErrorsMm forFb, forSwr;
};

class WorstCombinationTest : public ::testing::TestWithParam<WorstCase>
{
};

TEST_P(WorstCombinationTest, CutsEveryElementTheWayThatHarmsAtTheWorstPoint)
{
    const WorstCase &c = GetParam();
    const WorstCuts worst = WorstCombinations(
        c.asFound, SensitivityOf(c.asFound, {c.oneLonger0, c.oneLonger1, c.oneLonger2}));
    EXPECT_EQ(worst.forFb, c.forFb);
    EXPECT_EQ(worst.forSwr, c.forSwr);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, WorstCombinationTest,
    ::testing::Values(
        // The elements pull against each other: the reflector long helps the
        // ratio, a director long hurts it; the dipole long raises the SWR.
        WorstCase{"OpposedElements",
                  {{12, 12}, {1.5, 1.5}},
                  {{13, 13}, {1.5, 1.5}},
                  {{12, 12}, {1.8, 1.8}},
                  {{11, 11}, {1.4, 1.4}},
                  {-1, 1, 1},
                  {1, 1, -1}},
        // The lowest ratio as found lies at the first point, but the second
        // moves so much more that it ends lower: its effects decide.
        WorstCase{"TheSteeperPointDecides",
                  {{11, 12}, {2.0, 1.6}},
                  {{11.2, 14}, {2.1, 1.2}},
                  {{11.2, 14}, {2.1, 1.2}},
                  {{10.8, 10}, {1.9, 2.0}},
                  {-1, -1, 1},
                  {-1, -1, 1}}),
    [](const auto &info) { return info.param.name; });

TEST(CutDrawTest, RepeatsForTheSameSeedAndStaysWithinTheLimit)
{
    const auto first = DrawCutErrorsMm(7, 40, 17), again = DrawCutErrorsMm(7, 40, 17);
    const auto other = DrawCutErrorsMm(7, 40, 18);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    ASSERT_EQ(first.size(), 40u);
    double lowest = 1, highest = -1;
    for (const std::vector<double> &draw : first) {
        ASSERT_EQ(draw.size(), 7u);
        for (const double mm : draw) {
            EXPECT_LE(std::fabs(mm), 1);
            lowest = std::min(lowest, mm);
            highest = std::max(highest, mm);
        }
    }
    // 280 uniform errors reach both ends of the range.
    EXPECT_LT(lowest, -0.9);
    EXPECT_GT(highest, 0.9);
}

} // namespace
} // namespace korvatin::sim
