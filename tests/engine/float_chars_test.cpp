/*
 * Holds the printf and strtod based number conversions to the results of <charconv>. Native and
 * Fallback run the same value through each side, and the tests compare whole texts, or for reading
 * the value, the error and the stopping point. FloatText is checked differently, by reading its
 * text back, because it may change format to keep the text short.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/float_chars.h"

namespace korvatin {
namespace {

// The C library's texts must be <charconv>'s, since the WebAssembly build
// writes its reports, decks and tables with them.
const double kValues[] = {0.8,
                          -0.8,
                          0.1 + 0.2,
                          1.0 / 3,
                          226.5,
                          100,
                          1e20,
                          1.5e-5,
                          123456789012345678.0,
                          0.0001,
                          0.00012345,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          -0.0,
                          0,
                          2.0000000000000004,
                          1e15,
                          1234567.0,
                          std::numeric_limits<double>::infinity()};

std::string Native(double value)
{
    char buffer[1000];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

std::string Native(double value, std::chars_format format, int precision)
{
    // The longest text asked for is the largest double with 250 decimals: 309 digits, a point and
    // 250 more make 560 characters, 561 with a sign. A smaller buffer could cut it short, and the
    // error code is not looked at here.
    char buffer[1000];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr};
}

std::string Fallback(double value)
{
    char buffer[1000];
    return {buffer, ToCharsByPrintf(buffer, buffer + sizeof buffer, value).ptr};
}

std::string Fallback(double value, std::chars_format format, int precision)
{
    char buffer[1000];
    return {buffer, ToCharsByPrintf(buffer, buffer + sizeof buffer, value, format, precision).ptr};
}

TEST(FloatCharsTest, ShortestTextIsCharconvs)
{
    for (const double value : kValues)
        EXPECT_EQ(Fallback(value), Native(value)) << Native(value);
}

TEST(FloatCharsTest, TextWithPrecisionIsCharconvs)
{
    struct Format
    {
        std::chars_format format;
        int precision;
    };
    for (const Format f : {Format{std::chars_format::fixed, 2},
                           {std::chars_format::fixed, 4},
                           {std::chars_format::scientific, 14},
                           {std::chars_format::general, 9},
                           {std::chars_format::general, 6},
                           {std::chars_format::fixed, 250}})
        for (const double value : kValues)
            EXPECT_EQ(Fallback(value, f.format, f.precision), Native(value, f.format, f.precision))
                << Native(value, f.format, f.precision);
}

TEST(FloatCharsTest, TooSmallBufferIsRefused)
{
    // 226.5 takes five characters, so three cannot hold it.
    char buffer[3];
    EXPECT_EQ(ToCharsByPrintf(buffer, buffer + sizeof buffer, 226.5).ec,
              std::errc::value_too_large);
}

// A figure too long to write out in a line takes an exponent, and reads
// back to the value.
TEST(FloatCharsTest, TextIsWholeAtAnySize)
{
    // 1e55 with four decimals takes 61 characters and fits the limit of 64, while 1e60 would take
    // 66 and needs the exponent.
    for (const double value : {0.8, -226.5, 1e20, 1e55, 1e60, -3.5e100, 1e300, 5e-324}) {
        const std::string text = FloatText(value, std::chars_format::fixed, 4);
        double read = -7;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), read);
        EXPECT_EQ(r.ec, std::errc()) << text;
        EXPECT_EQ(r.ptr, text.data() + text.size()) << text;
        // The relative part of the tolerance covers texts with an exponent, the fixed part those
        // with four decimals. 5e-324 is written as zero and passes by the fixed part.
        EXPECT_NEAR(read, value, std::abs(value) * 1e-4 + 1e-4) << text;
        EXPECT_LE(text.size(), 64u) << text;
    }
}

TEST(FloatCharsTest, ReadingIsCharconvs)
{
    // strtod by itself is more lenient than from_chars: it skips leading spaces, takes a plus sign
    // and reads 0x10 as hexadecimal. from_chars refuses the first two and reads just the 0 of the
    // third.
    for (const std::string text :
         {"226.5", "-0.8", "2.3000E+02", "-999.99", "1e400", "1e-400", "0.5x", "+1", " 1", "", "-",
          "abc", "0x10", "inf", "1.5e", "12.", ".5"}) {
        // Both start at -7, so a conversion that fails without touching its output shows up as -7
        // on both sides.
        double native = -7, fallback = -7;
        const auto n = std::from_chars(text.data(), text.data() + text.size(), native);
        const auto f = FromCharsByStrtod(text.data(), text.data() + text.size(), fallback);
        EXPECT_EQ(f.ec, n.ec) << text;
        EXPECT_EQ(f.ptr - text.data(), n.ptr - text.data()) << text;
        EXPECT_EQ(fallback, native) << text;
    }
}

} // namespace
} // namespace korvatin
