// The rod to buy: of every way to saw the cuts from the lengths sold, the
// least rod in all, then the fewest rods, then the longest offcut; each cut
// costing the saw's kerf.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "building/rod_stock.h"

namespace korvatin::sim {
namespace {

struct PackCase
{
    const char *name;
    std::vector<double> cuts;
    double kerf;
    // Each bar: its length, the cuts sawn from it in order, what is left.
    struct Bar
    {
        double length;
        std::vector<double> cuts;
        double leftOver;
    };
    std::vector<Bar> bars;
    std::vector<double> tooLong;
};

class PackRodStockTest : public ::testing::TestWithParam<PackCase>
{
};

TEST_P(PackRodStockTest, LeastRodThenFewestRods)
{
    const PackCase &c = GetParam();
    std::vector<RodCut> cuts;
    for (const double cm : c.cuts)
        cuts.push_back({"stykke", cm});
    const RodStockPlan plan = PackRodStock(cuts, c.kerf);

    ASSERT_EQ(plan.bars.size(), c.bars.size());
    for (std::size_t i = 0; i < c.bars.size(); ++i) {
        const StockBar &bar = plan.bars[i];
        EXPECT_EQ(bar.lengthCm, c.bars[i].length) << "bar " << i;
        std::vector<double> sawn;
        for (const RodCut &cut : bar.cuts)
            sawn.push_back(cut.cm);
        EXPECT_EQ(sawn, c.bars[i].cuts) << "bar " << i;
        EXPECT_NEAR(bar.leftOverCm, c.bars[i].leftOver, 1e-9) << "bar " << i;
    }
    std::vector<double> tooLong;
    for (const RodCut &cut : plan.tooLong)
        tooLong.push_back(cut.cm);
    EXPECT_EQ(tooLong, c.tooLong);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, PackRodStockTest,
    ::testing::Values(
        // Two 1 m rods or one 2 m rod is the same rod: one rod, one offcut.
        PackCase{"OneRodWhereTwoHoldTheSame", {90, 90}, 0.2, {{200, {90, 90}, 19.6}}, {}},
        // Three 1 m rods hold them as well as 2 m + 1 m, but 3 m does not:
        // the kerf between the second and third cut does not fit.
        PackCase{"MixedLengths",
                 {99.9, 99.9, 99.9},
                 0.2,
                 {{200, {99.9, 99.9}, 0}, {100, {99.9}, 0}},
                 {}},
        // One 3 m rod would hold them, but two 1 m rods are less rod.
        PackCase{"LeastRodBeforeFewestRods",
                 {49.9, 49.9, 49.9, 49.9},
                 0.2,
                 {{100, {49.9, 49.9}, 0}, {100, {49.9, 49.9}, 0}},
                 {}},
        // 2 m + 2 m and 3 m + 1 m are both 4 m in two rods; 3 m + 1 m keeps a
        // longer offcut (49,8 cm against 49,4).
        PackCase{"LongestOffcutDecidesATie",
                 {50, 50, 50, 50, 50, 50},
                 0.2,
                 {{300, {50, 50, 50, 50, 50}, 49.0}, {100, {50}, 49.8}},
                 {}},
        // 39,9 does not fit beside 60 in 1 m once the kerf is counted.
        PackCase{"KerfCounts", {39.9, 60}, 0.2, {{200, {60, 39.9}, 99.7}}, {}},
        // A cut that ends exactly at the bar's end needs no room after it.
        PackCase{"ExactFit", {50, 49.8}, 0.2, {{100, {50, 49.8}, 0}}, {}},
        PackCase{"LongerThanAnyLengthSold", {350, 20}, 0.2, {{100, {20}, 79.8}}, {350}},
        PackCase{"NoKerf", {25, 25, 25, 25}, 0, {{100, {25, 25, 25, 25}, 0}}, {}},
        PackCase{"Nothing", {}, 0.2, {}, {}}),
    [](const ::testing::TestParamInfo<PackCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
