// What the command line's messages make of the bytes a person typed.
#include <gtest/gtest.h>

#include <string>

#include "cli/one_line.h"
#include "engine/quoted_input.h"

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

TEST_P(OneLineTest, ShowsTheMessageOnOneLineWithEveryStrangeByteEscaped)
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
        Escape{"LineBreaksAndTabs", "05\nkanal\r\n\t", "05\\nkanal\\r\\n\\t"},
        Escape{"BackslashLeftAsItIs", "C:\\antenne", "C:\\antenne"},
        Escape{"RightToLeftOverride", "a\xE2\x80\xAEz", "a\\u202Ez"},
        Escape{"InvalidBytesBesideABackslash", "\x80\\\xFF", "\\x80\\\\xFF"},
        // A quote's escapes read as the quote wrote them, not escaped twice.
        Escape{"QuotedInput", "ukendt " + QuotedInput("a\\b\x80\t"),
               "ukendt \"a\\\\b\\x80\\t\""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::cli
