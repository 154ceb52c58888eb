// What the command line's messages make of the bytes a person typed.
#include <gtest/gtest.h>

#include <string>

#include "cli/one_line.h"

namespace korvatin::cli {
namespace {

struct Escape
{
    const char *name;
    std::string given;
    std::string shown;
};

class OneLineTest : public ::testing::TestWithParam<Escape>
{
};

TEST_P(OneLineTest, ShowsTheTextOnOneLineWithEveryStrangeByteEscaped)
{
    const Escape &c = GetParam();
    const std::string shown = OneLine(c.given);
    EXPECT_EQ(shown, c.shown);
    for (const char byte : shown) {
        const auto code = static_cast<unsigned char>(byte);
        EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "a control byte is left in " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, OneLineTest,
    ::testing::Values(
        Escape{"PlainText", "--rod 0,8", "--rod 0,8"},
        Escape{"DanishLetters", "Skabelonens diameter, æøå ÆØÅ", "Skabelonens diameter, æøå ÆØÅ"},
        Escape{"FourByteCharacter", "antenne \xF0\x9F\x93\xA1", "antenne \xF0\x9F\x93\xA1"},
        Escape{"LineBreaks", "05\nkanal\r\n", "05\\nkanal\\r\\n"},
        Escape{"TabAndBackslash", "a\tb\\n", "a\\tb\\\\n"},
        Escape{"TerminalEscape", "\x1B[31mrød", "\\x1B[31mrød"},
        Escape{"NulAndDelete", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        Escape{"C1Control", "a\xC2\x85z", "a\\u0085z"},
        Escape{"LineAndParagraphSeparators", "a\xE2\x80\xA8z\xE2\x80\xA9", "a\\u2028z\\u2029"},
        Escape{"LoneContinuationAndInvalidLeads", "\x80x\xFE\xFF", "\\x80x\\xFE\\xFF"},
        Escape{"CutShortSequence", "ab\xC3", "ab\\xC3"},
        Escape{"SequenceBrokenByAnAsciiByte",
               "\xE2\x82"
               "A",
               "\\xE2\\x82A"},
        Escape{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
        Escape{"OverlongThreeBytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        Escape{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        Escape{"BeyondUnicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        Escape{"Latin1Text",
               "r\xF8"
               "d",
               "r\\xF8d"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::cli
