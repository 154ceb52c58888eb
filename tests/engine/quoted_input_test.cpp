/*
 * Holds QuotedInput and EscapedText to what they promise for ordinary, Danish, control and
 * malformed bytes. The first table judges a quote by its properties: visible characters only, a
 * bounded width, and a beginning and end taken from the escaped text. EscapedText is the yardstick
 * there, so the second table pins its exact output byte for byte. A single test between them fixes
 * the very places where a long plain input is cut.
 */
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
        // Where plain char is signed, 0xC3 would be negative and pass for a one-byte character
        // below, hence the cast.
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Runs before the loop reads ahead, so text[i + k] stays inside the text. Splitting ø (C3
        // B8) leaves either C3 without its second byte or B8 as a lead; this test or the loop
        // below turns both into -1.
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

// Whether the text holds a byte or a character that would move the
// terminal or turn the direction of the text.
bool HoldsHidden(const std::string &text)
{
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F)
            return true;
    }
    // A sample of the marks, one or two of a kind: U+0085, U+2028, U+202E, U+200F, U+2066 and
    // U+061C. The exact escapes of these and others are checked in EscapedTextOf.
    for (const char *mark : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xAE", "\xE2\x80\x8F",
                             "\xE2\x81\xA6", "\xD8\x9C"})
        if (text.find(mark) != std::string::npos)
            return true;
    return false;
}

std::string Repeated(const std::string &piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct Quote
{
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters and digits or underscores.
    const char *name;
    std::string input;
    bool whole;      // quoted as it is
    bool fullWidth;  // cut to exactly the longest quote (no escape at the cut)
};

class QuotedInputOf : public ::testing::TestWithParam<Quote>
{
};

TEST_P(QuotedInputOf, IsAReadableQuoteWithTheBeginningAndTheEnd)
{
    const Quote &c = GetParam();
    const std::string quoted = QuotedInput(c.input);
    // Stops the test here, since size() - 2 would wrap around on a shorter text, and a lone quote
    // mark would pass as both front and back.
    ASSERT_GE(quoted.size(), 2u);
    EXPECT_EQ(quoted.front(), '"');
    EXPECT_EQ(quoted.back(), '"');
    EXPECT_FALSE(HoldsHidden(quoted)) << quoted;
    const std::string inside = quoted.substr(1, quoted.size() - 2);
    const std::string escaped = EscapedText(c.input);
    // An uncut quote has no ellipsis to look for, so these rows end here and their fullWidth is
    // never read.
    if (c.whole) {
        EXPECT_EQ(inside, escaped);
        return;
    }
    // Malformed text gives -1. The casts to long keep the comparisons signed, so that -1 fails the
    // lower bound instead of turning into a huge width.
    const long width = Characters(inside);
    if (c.fullWidth) {
        EXPECT_EQ(width, long(kLongestQuote)) << inside;
    }
    // An escape is never split, so a cut beside one may show a few less.
    EXPECT_LE(width, long(kLongestQuote)) << inside;
    EXPECT_GT(width, long(kLongestQuote) - 12) << inside;
    // The first ellipsis is taken as the cut, so no input in the table may contain one itself.
    const std::size_t cut = inside.find("…");
    ASSERT_NE(cut, std::string::npos) << inside;
    EXPECT_TRUE(escaped.starts_with(inside.substr(0, cut))) << inside;
    EXPECT_TRUE(escaped.ends_with(inside.substr(cut + std::string("…").size()))) << inside;
}

// The limit counts shown characters, not bytes: a row of ø up to the limit is twice as many bytes
// and still whole, while 50 tabs are only 50 bytes but show as 100 characters and are cut. Twenty
// escape bytes show as 80 characters and just fit.
INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInputOf,
    ::testing::Values(
        Quote{"Word", "frekvens", true, false}, Quote{"Empty", "", true, false},
        Quote{"JustShortEnough", std::string(kLongestQuote, '9'), true, false},
        Quote{"DanishJustShortEnough", Repeated("ø", int(kLongestQuote)), true, false},
        Quote{"OneTooMany", std::string(kLongestQuote + 1, '9'), false, true},
        Quote{"WordOfMegabytes", "begynd" + std::string(3 * 1024 * 1024, 'x') + "slut", false,
              true},
        Quote{"LongDanishPath", "/home/søren/" + Repeated("måling-æble/", 40) + "antenne.s1p",
              false, true},
        // Each of these bytes shows as four characters: the quote must be
        // cut by what it shows, not by the characters the bytes begin.
        Quote{"ContinuationBytes", std::string(100000, '\x80'), false, false},
        Quote{"Latin1Name", Repeated("m\xE5ling ", 20) + ".s1p", false, false},
        Quote{"TabsShortInBytesLongShown", std::string(50, '\t'), false, false},
        Quote{"EscapesJustShortEnough", std::string(20, '\x1B'), true, false},
        Quote{"DirectionOverrides", Repeated("\xE2\x80\xAEgnp.", 30), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(QuotedInput, CutsOrdinaryInputAtTheSamePlacesAsEver)
{
    // 90 digits go in. The first 53 and the last 26 (from index 64) stay, and with the ellipsis
    // that makes 80 characters; the 11 digits between are dropped.
    const std::string digits = Repeated("0123456789", 9);
    EXPECT_EQ(QuotedInput(digits), "\"" + digits.substr(0, 53) + "…" + digits.substr(64) + "\"");
}

struct Escape
{
    const char *name;
    std::string given;
    std::string shown;
};

class EscapedTextOf : public ::testing::TestWithParam<Escape>
{
};

TEST_P(EscapedTextOf, ShowsEveryStrangeByteAsAnEscape)
{
    const Escape &c = GetParam();
    EXPECT_EQ(EscapedText(c.given), c.shown);
    // Expects the quote uncut, so each row's shown text must fit within kLongestQuote.
    EXPECT_EQ(QuotedInput(c.given), "\"" + c.shown + "\"");
}

// Some literals are split in two because a hex escape takes in every hex digit that follows:
// "\xF8d" would be one escape, not ø in Latin-1 and a d. The NUL row gives its length, 4, since a
// plain C string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Bytes, EscapedTextOf,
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
        Escape{"RightToLeftOverride", "fil\xE2\x80\xAEgnp.exe", "fil\\u202Egnp.exe"},
        Escape{"DirectionMarksAndIsolates",
               "\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9\xD8\x9C",
               "\\u200E\\u200F\\u202A\\u2066\\u2069\\u061C"},
        Escape{"ZeroWidthJoinerStays", "a\xE2\x80\x8D" "b", "a\xE2\x80\x8D" "b"},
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
} // namespace korvatin
