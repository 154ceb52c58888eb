#include <gtest/gtest.h>

#include <string>

#include "engine/quoted_input.h"

namespace korvatin {
namespace {

// The characters of UTF-8 text, or -1 when it is not well formed at the
// places a cut could have split.
long Characters(const std::string &text)
{
    long count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead & 0xC0u) == 0x80u || i + length > text.size())
            return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u)
                return -1;
        i += length;
        ++count;
    }
    return count;
}

struct Quote
{
    const char *name;
    std::string input;
    bool whole; // quoted as it is
};

class QuotedInputOf : public ::testing::TestWithParam<Quote>
{
};

TEST_P(QuotedInputOf, IsAReadableQuoteWithTheBeginningAndTheEnd)
{
    const Quote &c = GetParam();
    const std::string quoted = QuotedInput(c.input);
    ASSERT_GE(quoted.size(), 2u);
    EXPECT_EQ(quoted.front(), '"');
    EXPECT_EQ(quoted.back(), '"');
    const std::string inside = quoted.substr(1, quoted.size() - 2);
    if (c.whole) {
        EXPECT_EQ(inside, c.input);
        return;
    }
    EXPECT_EQ(Characters(inside), long(kLongestQuote)) << inside;
    const std::size_t cut = inside.find("…");
    ASSERT_NE(cut, std::string::npos) << inside;
    EXPECT_TRUE(c.input.starts_with(inside.substr(0, cut))) << inside;
    EXPECT_TRUE(c.input.ends_with(inside.substr(cut + std::string("…").size()))) << inside;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInputOf,
    ::testing::Values(Quote{"Word", "frekvens", true}, Quote{"Empty", "", true},
                      Quote{"JustShortEnough", std::string(kLongestQuote, '9'), true},
                      Quote{"DanishJustShortEnough",
                            [] {
                                std::string s;
                                for (std::size_t i = 0; i < kLongestQuote; ++i)
                                    s += "ø";
                                return s;
                            }(),
                            true},
                      Quote{"OneTooMany", std::string(kLongestQuote + 1, '9'), false},
                      Quote{"WordOfMegabytes",
                            "begynd" + std::string(3 * 1024 * 1024, 'x') + "slut", false},
                      Quote{"LongDanishPath",
                            [] {
                                std::string s = "/home/søren/";
                                for (int i = 0; i < 40; ++i)
                                    s += "måling-æble/";
                                return s + "antenne.s1p";
                            }(),
                            false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin
