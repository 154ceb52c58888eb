/*
 * Checks the two ways a DesignState gets its frequency: picking an item from the channel list, or
 * typing a number in MHz with a decimal comma. A list item goes through ApplyChannelSelection,
 * which fills in the centre frequency and wavelength and, for a TV channel, the band edges and
 * carriers as well. Typed text goes through ApplyFrequencyText, whose outcome agrees with what
 * IsDecimalEntry and ReadDecimalEntry make of the same text. The tests of refused input first
 * select channel 05, so that a state left alone can be told from one that was reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/channel_plan.h"
#include "engine/design_state.h"

using namespace korvatin;

// One list item and what the state must hold once it is selected, in MHz. The TV rows follow one
// pattern from the lower edge: centre at +3.5, picture carrier at +1.25 and sound carrier at
// +6.75, so channel 05 at 174 gives 177.5, 175.25 and 180.75. A DAB row has a centre frequency
// alone, and -1 marks the four fields that do not apply.
struct ChannelCase
{
    const char *item;
    double low, high, centre, picture, sound;
};

class ChannelSelectionTest : public ::testing::TestWithParam<ChannelCase>
{
};

TEST_P(ChannelSelectionTest, SetsBandCarriersAndWavelength)
{
    const ChannelCase &c = GetParam();
    DesignState s;
    ASSERT_TRUE(ApplyChannelSelection(s, std::string_view(c.item)));
    EXPECT_EQ(s.bandLow, c.low);
    EXPECT_EQ(s.bandHigh, c.high);
    EXPECT_EQ(s.centreFreq, c.centre);
    EXPECT_EQ(s.pictureCarrier, c.picture);
    EXPECT_EQ(s.soundCarrier, c.sound);
    // 30000 / MHz is the wavelength in cm, about 594.06 for the 50.5 MHz of channel 02. The
    // comparison is exact, which holds as long as the engine does the same single division.
    EXPECT_EQ(s.wavelength, 30000 / c.centre);
}

// The lower edge of a UHF row is 470 + 8 × (channel − 21), so 22 starts at 478 and 69 at 854. The
// VHF channels step by 7 MHz within 02 to 04 and again within 05 to 12.
INSTANTIATE_TEST_SUITE_P(
    Plan, ChannelSelectionTest,
    ::testing::Values(ChannelCase{"02", 47, 54, 50.5, 48.25, 53.75},
                      ChannelCase{"04", 61, 68, 64.5, 62.25, 67.75},
                      ChannelCase{"05", 174, 181, 177.5, 175.25, 180.75},
                      ChannelCase{"12", 223, 230, 226.5, 224.25, 229.75},
                      // UHF channels are 8 MHz apart but stored 7 MHz wide.
                      ChannelCase{"21", 470, 477, 473.5, 471.25, 476.75},
                      ChannelCase{"22", 478, 485, 481.5, 479.25, 484.75},
                      ChannelCase{"69", 854, 861, 857.5, 855.25, 860.75},
                      ChannelCase{"11C DAB2 (Øerne)", -1, -1, 220.352, -1, -1},
                      ChannelCase{"12C DAB1 (Nationalt)", -1, -1, 227.36, -1, -1},
                      ChannelCase{"13B DAB2 (Jylland)", -1, -1, 232.496, -1, -1}));

TEST(ChannelPlanTest, TheListHoldsEveryChannelOnceInOrder)
{
    // 3 channels from 02 to 04, 8 from 05 to 12, 49 from 21 to 69 and 3 DAB blocks make 63. The
    // DAB items are sorted in among the VHF channels, which puts 21 at index 14; from there a
    // channel's index is its number less 7.
    ASSERT_EQ(ChannelListItems.size(), 63u);
    EXPECT_STREQ(ChannelListItems[0], "02");
    EXPECT_STREQ(ChannelListItems[10], "11C DAB2 (Øerne)");
    EXPECT_STREQ(ChannelListItems[12], "12C DAB1 (Nationalt)");
    EXPECT_STREQ(ChannelListItems[13], "13B DAB2 (Jylland)");
    EXPECT_STREQ(ChannelListItems[14], "21");
    EXPECT_STREQ(ChannelListItems[62], "69");
    // Every item selects something: a two-digit channel of the plan or a DAB block.
    for (const char *item : ChannelListItems) {
        DesignState s;
        EXPECT_TRUE(ApplyChannelSelection(s, std::string_view(item))) << item;
        EXPECT_GT(s.centreFreq, 0) << item;
    }
}

// The texts a person names a list item with, on the command line or in a span.
TEST(ChannelPlanTest, NamesAnItemByItsTextOrADabItemByItsBlock)
{
    // A name has to be the whole item text or the block that starts a DAB item. The match is on
    // text, not on value: 5 lacks the leading zero, 12c has the wrong case, DAB1 is not a block,
    // and 13 does not stand for 13B.
    const std::pair<const char *, const char *> named[] = {
        {"05", "05"},
        {"43", "43"},
        {"12C", "12C DAB1 (Nationalt)"},
        {"11C DAB2 (Øerne)", "11C DAB2 (Øerne)"},
        {"13B", "13B DAB2 (Jylland)"},
        {"5", nullptr},
        {"13", nullptr},
        {"70", nullptr},
        {"12c", nullptr},
        {"DAB1", nullptr},
        {"", nullptr},
    };
    for (const auto &[text, item] : named) {
        const std::optional<std::string_view> found = ChannelListItem(text);
        EXPECT_EQ(found.has_value(), item != nullptr) << text;
        // Both sides are tested before the dereference, so a mismatch is reported by the check
        // above and an empty optional is not read.
        if (found && item) {
            EXPECT_EQ(*found, item) << text;
        }
    }
    EXPECT_EQ(ChannelsOffered(),
              "kanallisten har 02 til 04, 05 til 12, 21 til 69 og DAB-blokkene 11C, 12C og 13B.");
}

TEST(ChannelPlanTest, NoSelectionOrAnUnknownChannelChangesNothing)
{
    DesignState s;
    ApplyChannelSelection(s, std::string_view("05"));
    const DesignState before = s;
    EXPECT_FALSE(ApplyChannelSelection(s, std::nullopt));
    // 13 falls in the gap between 12 and 21, while 70 and 1 lie just past the ends of the plan.
    // After the refused calls the state must still hold channel 05: centre 177.5, lower edge 174.
    EXPECT_FALSE(LookupChannel(s, 13));
    EXPECT_FALSE(LookupChannel(s, 70));
    EXPECT_FALSE(LookupChannel(s, 1));
    EXPECT_EQ(s.centreFreq, before.centreFreq);
    EXPECT_EQ(s.bandLow, before.bandLow);
}

TEST(DecimalEntryTest, OnlyDigitsAndOneComma)
{
    // This check looks at characters and not at the value. A lone comma passes here, reads as zero
    // in ReadDecimalEntry, and is turned down by ApplyFrequencyText as NotPositive.
    for (const char *ok : {"", "0", "12", "12,5", ",", ",5", "5,", "0123456789"})
        EXPECT_TRUE(IsDecimalEntry(ok)) << ok;
    for (const char *bad : {"12.5", "1,2,3", ",,", "-5", "+5", " 5", "5 ", "1 2", "1e3", "½",
                            "١٢", "12,5x"})
        EXPECT_FALSE(IsDecimalEntry(bad)) << bad;
}

TEST(DecimalEntryTest, ReadsWithTheCommaAndMissingPartsAsZero)
{
    const std::pair<const char *, double> cases[] = {
        {"100,5", 100.5}, {",5", 0.5}, {"5,", 5}, {",", 0}, {"0,0", 0}, {"007", 7},
        {"100,1234", 100.1234},
    };
    // ReadDecimalEntry returns an optional, and an empty one never equals a number, so a text that
    // cannot be read fails here too.
    for (const auto &[text, value] : cases)
        EXPECT_EQ(ReadDecimalEntry(text), value) << text;

    EXPECT_FALSE(ReadDecimalEntry(""));
    EXPECT_FALSE(ReadDecimalEntry("12.5"));
    // More digits than a double can hold: no number. Vanishingly small: zero.
    EXPECT_FALSE(ReadDecimalEntry(std::string(400, '9')));
    EXPECT_EQ(ReadDecimalEntry("0," + std::string(400, '0') + "1"), 0.0);
    // Length alone is no reason to refuse a text: the leading zeros add nothing to the value.
    EXPECT_EQ(ReadDecimalEntry(std::string(300, '0') + "1,5"), 1.5);
}

struct FrequencyCase
{
    std::string text;
    FrequencyEntry result;
};

class FrequencyEntryTest : public ::testing::TestWithParam<FrequencyCase>
{
};

TEST_P(FrequencyEntryTest, OnlyAnAcceptedEntryTouchesTheState)
{
    DesignState s;
    ApplyChannelSelection(s, std::string_view("05"));
    const DesignState before = s;

    const FrequencyEntry result = ApplyFrequencyText(s, GetParam().text);
    EXPECT_EQ(result, GetParam().result);
    if (result == FrequencyEntry::Accepted) {
        // The dereference relies on Accepted implying that the same text can be read.
        const double value = *ReadDecimalEntry(GetParam().text);
        EXPECT_EQ(s.centreFreq, value);
        EXPECT_EQ(s.wavelength, 30000 / value);
        // A typed frequency belongs to no channel, so the band and carriers left by channel 05
        // have to go back to -1. Otherwise 174 to 181 MHz would stand beside an unrelated centre
        // frequency.
        EXPECT_EQ(s.bandLow, -1);
        EXPECT_EQ(s.bandHigh, -1);
        EXPECT_EQ(s.pictureCarrier, -1);
        EXPECT_EQ(s.soundCarrier, -1);
    } else {
        EXPECT_EQ(s.centreFreq, before.centreFreq);
        EXPECT_EQ(s.wavelength, before.wavelength);
        EXPECT_EQ(s.bandLow, before.bandLow);
        EXPECT_EQ(s.soundCarrier, before.soundCarrier);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FrequencyEntryTest,
    ::testing::Values(FrequencyCase{"100,5", FrequencyEntry::Accepted},
                      FrequencyCase{",5", FrequencyEntry::Accepted},
                      FrequencyCase{"10000000000000000", FrequencyEntry::Accepted},
                      FrequencyCase{"", FrequencyEntry::Empty},
                      FrequencyCase{",", FrequencyEntry::NotPositive},
                      FrequencyCase{"0,0", FrequencyEntry::NotPositive},
                      FrequencyCase{"12.5", FrequencyEntry::Rejected},
                      FrequencyCase{"1,2,3", FrequencyEntry::Rejected},
                      FrequencyCase{"-5", FrequencyEntry::Rejected},
                      // The largest double has 309 digits: 308 nines are a
                      // number, 309 are too many.
                      FrequencyCase{std::string(308, '9'), FrequencyEntry::Accepted},
                      FrequencyCase{std::string(309, '9'), FrequencyEntry::Unreadable},
                      FrequencyCase{std::string(400, '9'), FrequencyEntry::Unreadable}));

// The parameterised cases run under the name Entries/FrequencyEntryTest, so this plain test can
// share the suite name.
TEST(FrequencyEntryTest, TheWavelengthOfTypedValues)
{
    DesignState s;
    ASSERT_EQ(ApplyFrequencyText(s, "100,5"), FrequencyEntry::Accepted);
    EXPECT_NEAR(s.wavelength, 298.5075, 1e-4);
    ASSERT_EQ(ApplyFrequencyText(s, ",5"), FrequencyEntry::Accepted);
    // 30000 / 0.5 comes out exact, unlike 30000 / 100.5 above, which needs a tolerance.
    EXPECT_EQ(s.wavelength, 60000);
    EXPECT_TRUE(ShowsEntryError(FrequencyEntry::Rejected));
    EXPECT_TRUE(ShowsEntryError(FrequencyEntry::Unreadable));
    EXPECT_FALSE(ShowsEntryError(FrequencyEntry::NotPositive));
}
