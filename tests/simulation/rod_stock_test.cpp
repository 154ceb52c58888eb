// The rod to buy: the cuts packed first fit, longest first, into the
// lengths sold, each cut costing the saw's kerf.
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

TEST_P(PackRodStockTest, FirstFitLongestFirst)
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
        // 40 does not fit beside 60 once the kerf is counted, but beside 50.
        PackCase{"KerfCounts", {40, 60, 50}, 0.2, {{100, {60}, 39.8}, {100, {50, 40}, 9.6}}, {}},
        // A cut that ends exactly at the bar's end needs no room after it.
        PackCase{"ExactFit", {50, 49.8}, 0.2, {{100, {50, 49.8}, 0}}, {}},
        // One cut longer than a metre buys 2 m bars for all.
        PackCase{"LongestDecidesTheLength",
                 {30, 150, 45},
                 0.2,
                 {{200, {150, 45}, 4.6}, {200, {30}, 169.8}},
                 {}},
        PackCase{"LongerThanAnyLengthSold", {350, 20}, 0.2, {{100, {20}, 79.8}}, {350}},
        PackCase{"NoKerf", {25, 25, 25, 25}, 0, {{100, {25, 25, 25, 25}, 0}}, {}},
        PackCase{"Nothing", {}, 0.2, {}, {}}),
    [](const ::testing::TestParamInfo<PackCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
