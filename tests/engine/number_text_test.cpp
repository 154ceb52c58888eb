#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/channel_plan.h"
#include "engine/number_text.h"

using namespace korvatin;

struct NumberCase
{
    double value;
    const char *text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberTextTest, WritesGeneralFormatWithDecimalComma)
{
    EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(NumberCase{174, "174"}, NumberCase{97.5, "97,5"}, NumberCase{100, "100"},
                      NumberCase{0, "0"}, NumberCase{-0.0, "0"}, NumberCase{-3.25, "-3,25"},
                      NumberCase{175.25, "175,25"}, NumberCase{1.0 / 3, "0,333333333333333"},
                      NumberCase{2.0 / 3 * 1000, "666,666666666667"},
                      NumberCase{0.0001, "0,0001"}, NumberCase{0.00012, "0,00012"},
                      NumberCase{0.000015, "1,5E-5"}, NumberCase{-0.00001, "-1E-5"},
                      NumberCase{999999999999999, "999999999999999"},
                      NumberCase{1e15, "1E15"}, NumberCase{3e16, "3E16"},
                      NumberCase{1.25e20, "1,25E20"},
                      // 15 significant digits round the last binary noise away.
                      NumberCase{0.1 + 0.2, "0,3"}, NumberCase{313.93000000000001, "313,93"}));

// The text an edit is filled with: the general format inside its positional
// range, every digit written out beyond it, so that the entry check passes it
// and reading it back gives the value again.
class EntryTextTest : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(EntryTextTest, IsPositionalAndReadsBackAsTheValue)
{
    const std::string text = EntryText(GetParam().value);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_TRUE(IsDecimalEntry(text)) << text;
    EXPECT_EQ(ReadDecimalEntry(text), GetParam().value) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, EntryTextTest,
    ::testing::Values(NumberCase{0.8, "0,8"}, NumberCase{2.16, "2,16"}, NumberCase{0, "0"},
                      NumberCase{0.0001, "0,0001"}, NumberCase{0.00001, "0,00001"},
                      NumberCase{0.000015, "0,000015"}, NumberCase{1e-13, "0,0000000000001"},
                      NumberCase{999999999999999, "999999999999999"},
                      NumberCase{1e15, "1000000000000000"},
                      NumberCase{1e20, "100000000000000000000"},
                      NumberCase{1.25e20, "125000000000000000000"}));

struct RoundedCase
{
    long double value;
    int decimals;
    const char *text;
};

class RoundedNumberTextTest : public ::testing::TestWithParam<RoundedCase>
{
};

TEST_P(RoundedNumberTextTest, RoundsHalfToEvenThenWrites)
{
    EXPECT_EQ(RoundedNumberText(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundedNumberTextTest,
    ::testing::Values(RoundedCase{0.125, 2, "0,12"}, RoundedCase{0.375, 2, "0,38"},
                      RoundedCase{-0.125, 2, "-0,12"}, RoundedCase{177.5, 3, "177,5"},
                      RoundedCase{300, 2, "300"}, RoundedCase{100.1234, 3, "100,123"},
                      RoundedCase{169.0140845070422, 2, "169,01"}, RoundedCase{10.4, 2, "10,4"},
                      // 2.675 is stored a hair below the tie, and stays below it.
                      RoundedCase{2.675, 2, "2,67"}, RoundedCase{0.004, 2, "0"},
                      RoundedCase{-0.004, 2, "0"}, RoundedCase{1e-13, 3, "0"}));

TEST(RoundHalfEvenTest, TiesGoToTheEvenNeighbour)
{
    const std::pair<long double, std::int64_t> cases[] = {
        {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4999L, 2}, {0.5L, 0}, {1.5L, 2},
        {9223372036854775807.0L, std::numeric_limits<std::int64_t>::max()},
        {-9223372036854775808.0L, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << static_cast<double>(value);
}

TEST(RoundHalfEvenTest, OutsideTheSigned64BitRangeThrows)
{
    for (long double value : {9223372036854775808.0L, -9223372036854775810.0L, 1e19L, -1e300L,
                              std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()})
        EXPECT_THROW(RoundHalfEven(value), RoundingOverflow) << static_cast<double>(value);
    EXPECT_THROW(RoundedNumberText(1e17, 2), RoundingOverflow);
    EXPECT_THROW(RoundedNumberText(1e16, 3), RoundingOverflow);
    EXPECT_EQ(RoundedNumberText(1e16, 2), "1E16");
}
