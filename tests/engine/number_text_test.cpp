/*
 * Checks how numbers become text, for people with a decimal comma and for files with a point. The
 * functions differ in what they do at the edges: ties, exponents, negative zero, values too large
 * to round and values that are not finite. RoundHalfEven sets the integer range that
 * RoundedNumberText and CmText inherit, and RoundedOrPlainText is the variant that does not throw
 * beyond it. Texts meant to be read again are also parsed back and compared with the value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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

// The text keeps 15 significant digits and turns to an exponent below 0.0001 and from 1e15 up. The
// exponent has a capital E, no plus sign and no padding, unlike the printf style of
// SignificantText.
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
    // IsDecimalEntry refuses a letter E, so NumberText's 1E15 could not be put in an edit;
    // EntryText has to write out the zeros.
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

// The value is scaled, rounded to an integer and scaled back: 0.125 becomes 12.5 hundredths and
// goes to the even 12, 0.375 becomes 37.5 and goes to 38. Trailing zeros are not written, and
// -0.004 rounds to an integer zero, which has no sign.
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
    // The last two rows are the limits of the range, and both are accepted. The L suffix matters:
    // as a plain double, 9223372036854775807 would become 2^63, which is already outside.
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
    // The first value is one above the largest integer allowed. Infinity and NaN have no integer
    // to round to and throw as well.
    for (long double value : {9223372036854775808.0L, -9223372036854775810.0L, 1e19L, -1e300L,
                              std::numeric_limits<long double>::infinity(),
                              std::numeric_limits<long double>::quiet_NaN()})
        EXPECT_THROW(RoundHalfEven(value), RoundingOverflow) << static_cast<double>(value);
    // The limit applies after scaling, so it depends on the decimals. 1e17 with two decimals and
    // 1e16 with three both become 1e19, past about 9.22e18, while 1e16 with two becomes 1e18 and
    // fits.
    EXPECT_THROW(RoundedNumberText(1e17, 2), RoundingOverflow);
    EXPECT_THROW(RoundedNumberText(1e16, 3), RoundingOverflow);
    EXPECT_EQ(RoundedNumberText(1e16, 2), "1E16");
}

TEST(RoundedOrPlainTextTest, BeyondTheRoundingWritesThePlainNumber)
{
    EXPECT_EQ(RoundedOrPlainText(177.4999, 3), "177,5");
    EXPECT_EQ(RoundedOrPlainText(1e17, 2), "1E17");
    EXPECT_EQ(RoundedOrPlainText(std::numeric_limits<double>::quiet_NaN(), 2), "NAN");
    EXPECT_EQ(CmText(10.4), "10,4 cm");
    EXPECT_EQ(CmText(0.125), "0,12 cm");
    // CmText rounds to two decimals like the calls above but has no plain fallback, so its caller
    // must be ready for the exception.
    EXPECT_THROW(CmText(1e17), RoundingOverflow);
}

// The fixed-decimal texts, for the person and for the files, side by side:
// the same digits, only the separator differs, and nothing shows as "-0".
struct FixedCase
{
    double value;
    int decimals;
    const char *fixed;     // FixedText
    const char *trimmed;   // TrimmedText
    const char *halfAway;  // HalfAwayText
};

class FixedTextTest : public ::testing::TestWithParam<FixedCase>
{
};

// Derives the expected file text from the comma text, so a table row states its digits once. Texts
// without a comma, such as inf, pass through unchanged.
std::string WithPoint(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

TEST_P(FixedTextTest, CommaForPeoplePointForFiles)
{
    const FixedCase &c = GetParam();
    EXPECT_EQ(FixedText(c.value, c.decimals), c.fixed);
    EXPECT_EQ(TrimmedText(c.value, c.decimals), c.trimmed);
    EXPECT_EQ(HalfAwayText(c.value, c.decimals), c.halfAway);
    EXPECT_EQ(MachineFixedText(c.value, c.decimals), WithPoint(c.fixed));
    EXPECT_EQ(MachineTrimmedText(c.value, c.decimals), WithPoint(c.trimmed));
    // DecimalText shows a dash for a value that is not finite, where FixedText writes inf.
    if (std::isfinite(c.value))
        EXPECT_EQ(DecimalText(c.value, c.decimals), c.fixed);
    else
        EXPECT_EQ(DecimalText(c.value, c.decimals), "–");
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The three texts part ways in two places. Trimming drops zeros after the separator, 600,00 to
// 600, and HalfAwayText differs on exact ties, 0.125 giving 0,13 instead of 0,12.
INSTANTIATE_TEST_SUITE_P(
    Values, FixedTextTest,
    ::testing::Values(
        FixedCase{7.456, 2, "7,46", "7,46", "7,46"}, FixedCase{-1.26, 1, "-1,3", "-1,3", "-1,3"},
        FixedCase{1234.5, 1, "1234,5", "1234,5", "1234,5"},
        FixedCase{600, 2, "600,00", "600", "600,00"}, FixedCase{0.8, 3, "0,800", "0,8", "0,800"},
        FixedCase{227.36, 2, "227,36", "227,36", "227,36"},
        // A value that rounds to nothing has no minus sign.
        FixedCase{-0.004, 2, "0,00", "0", "0,00"}, FixedCase{-0.4, 0, "0", "0", "0"},
        FixedCase{-0.0, 1, "0,0", "0", "0,0"},
        // An exact binary half: the correctly rounded text takes the even
        // neighbour, the sheet's rounding goes away from zero.
        FixedCase{10.25, 1, "10,2", "10,2", "10,3"}, FixedCase{-10.25, 1, "-10,2", "-10,2", "-10,3"},
        FixedCase{0.125, 2, "0,12", "0,12", "0,13"}, FixedCase{2.5, 0, "2", "2", "3"},
        FixedCase{1.5, 0, "2", "2", "2"},
        // Only looks halfway: stored a hair below, it stays below everywhere.
        FixedCase{2.675, 2, "2,67", "2,67", "2,67"}, FixedCase{10.24, 1, "10,2", "10,2", "10,2"},
        // Too long to write out: an exponent, and the trimming stops before it.
        FixedCase{1e60, 4, "1,0000e+60", "1e+60", "1,0000e+60"},
        FixedCase{kInf, 2, "inf", "inf", "inf"}, FixedCase{-kInf, 1, "-inf", "-inf", "-inf"}));

TEST(DecimalTextTest, NotANumberIsADash)
{
    EXPECT_EQ(DecimalText(std::numeric_limits<double>::quiet_NaN(), 1), "–");
}

// Whatever the size of the figure, the text is a number that reads back to
// it: digits, one separator, a sign and an exponent, nothing left over from
// a buffer that was too small.
TEST(FixedTextTest, EveryMagnitudeReadsBack)
{
    // 2.5 with 70 decimals makes the text long through its decimals, the large powers of ten
    // through their whole digits.
    const std::pair<double, int> figures[] = {
        {1.53, 2}, {-0.25, 10}, {1e55, 4}, {1e60, 4}, {-3.5e100, 2}, {1e300, 10}, {2.5, 70},
    };
    for (const auto &[value, decimals] : figures) {
        for (const std::string &text :
             {WithPoint(FixedText(value, decimals)), MachineFixedText(value, decimals)}) {
            EXPECT_EQ(text.find_first_not_of("0123456789+-e."), std::string::npos) << text;
            std::size_t used = 0;
            const double read = std::stod(text, &used);
            // stod stops quietly at the first character it cannot use, so the count must reach the
            // end to show that the whole text is the number.
            EXPECT_EQ(used, text.size()) << text;
            // The relative part allows for digits dropped in an exponent text, the other part for
            // rounding at the last decimal.
            EXPECT_NEAR(read, value, std::abs(value) * 1e-4 + std::pow(10.0, -decimals)) << text;
        }
    }
}

TEST(SignificantTextTest, PrintfGeneralWithEitherSeparator)
{
    // The count is of significant digits, not decimals: 1234567 at six becomes 1,23457e+06, while
    // 470.000001 needs all nine to keep its last digit.
    const std::tuple<double, int, const char *> cases[] = {
        {144.5, 6, "144,5"},     {0.0254, 9, "0,0254"},  {1234567.0, 6, "1,23457e+06"},
        {-0.5, 9, "-0,5"},       {0.8, 6, "0,8"},        {1e-5, 6, "1e-05"},
        {470.000001, 9, "470,000001"},
    };
    for (const auto &[value, digits, text] : cases) {
        EXPECT_EQ(SignificantText(value, digits), text) << value;
        EXPECT_EQ(MachineSignificantText(value, digits), WithPoint(text)) << value;
    }
}

TEST(MachineShortestTextTest, ReadsBackExactly)
{
    // 1/3 needs more than the 15 digits NumberText keeps, so the exact comparison would fail with
    // that format.
    for (double value : {0.1, 1.0 / 3, -2.5e-300, 1e300, 174.0, 0.0}) {
        const std::string text = MachineShortestText(value);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        EXPECT_EQ(std::stod(text), value) << text;
    }
    EXPECT_EQ(MachineShortestText(0.1), "0.1");
    EXPECT_EQ(MachineShortestText(1e300), "1e+300");
}

TEST(CmAsMmTextTest, TenthsOfAMillimetreHalvesAway)
{
    EXPECT_EQ(CmAsMmText(23.456), "234,6");
    // 1.025 cm is 10.25 mm, a tie that goes away from zero to 10,3; FixedText gives 10,2 for
    // 10.25.
    EXPECT_EQ(CmAsMmText(1.025), "10,3");
    EXPECT_EQ(CmAsMmText(-0.001), "0,0");
}
