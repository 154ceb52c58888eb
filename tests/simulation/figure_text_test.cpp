#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/figure_text.h"

namespace korvatin::sim {
namespace {

struct Figure
{
    const char *name;
    double value;
    int decimals;
    char point;
};

class FixedTextOf : public ::testing::TestWithParam<Figure>
{
};

// Whatever the size of the figure, the text is a number that reads back to
// it: digits, one separator, a sign and an exponent, nothing left over from
// a buffer that was too small.
TEST_P(FixedTextOf, ReadsBackToTheFigure)
{
    const Figure &c = GetParam();
    const std::string text = FixedText(c.value, c.decimals, c.point);
    EXPECT_EQ(text.find_first_not_of(std::string("0123456789+-e") + c.point), std::string::npos)
        << text;
    std::string point = text;
    std::replace(point.begin(), point.end(), c.point, '.');
    std::size_t used = 0;
    const double read = std::stod(point, &used);
    EXPECT_EQ(used, point.size()) << text;
    EXPECT_NEAR(read, c.value, std::abs(c.value) * 1e-4 + std::pow(10.0, -c.decimals)) << text;
}

INSTANTIATE_TEST_SUITE_P(Figures, FixedTextOf,
                         ::testing::Values(Figure{"Swr", 1.53, 2, ','},
                                           Figure{"Negative", -0.25, 10, '.'},
                                           Figure{"JustWritableOut", 1e55, 4, ','},
                                           Figure{"ReflectionFromAFuzzedFile", 1e60, 4, ','},
                                           Figure{"NegativeHuge", -3.5e100, 2, '.'},
                                           Figure{"NearTheLargest", 1e300, 10, '.'},
                                           Figure{"ManyDecimals", 2.5, 70, ','}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
