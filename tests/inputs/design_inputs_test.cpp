/*
 * Checks the rules that design input rests on: how a typed number is read or refused, which
 * spacings an element count offers, where a chosen spacing goes when the count changes, and that
 * the choice lists are unambiguous. The offered spacings are worked out again from ElementTable
 * and compared with SpacingOffered, so the two cannot drift apart unnoticed. The other checks hold
 * fixed examples or compare a list with its own lookup function.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/element_table.h"
#include "inputs/design_inputs.h"

using namespace korvatin;

namespace {

struct TypedCase
{
    const char *name;
    const char *text;
    std::optional<double> value;
    // Never null, as the test reads its first character to tell a refusal from a reading.
    const char *error; // a part of the refusal; empty when the text is read
};

class ReadTypedNumberTest : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(ReadTypedNumberTest, TrimsSpacesAndTakesTheDecimalComma)
{
    const TypedCase &c = GetParam();
    const TypedNumber typed = ReadTypedNumber("Bommens diameter", c.text);
    EXPECT_EQ(typed.value, c.value);
    if (*c.error) {
        // rfind with position 0 can match only at the start, so the refusal must open with the
        // field name passed in.
        EXPECT_EQ(typed.error.rfind("Bommens diameter ", 0), 0u) << typed.error;
        EXPECT_NE(typed.error.find(c.error), std::string::npos) << typed.error;
    } else {
        EXPECT_EQ(typed.error, "");
    }
}

// 400 digits pass the rule about digits and commas but exceed the largest double, about 1,8e308,
// and so reach the other refusal. The string lives at namespace scope because the case keeps only
// a pointer to its characters.
const std::string kManyNines(400, '9');

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTypedNumberTest,
    ::testing::Values(
        TypedCase{"Plain", "2,5", 2.5, ""}, TypedCase{"SpacesAround", "  2,5 ", 2.5, ""},
        TypedCase{"NoIntegerPart", ",82", 0.82, ""}, TypedCase{"Whole", "2", 2.0, ""},
        TypedCase{"Empty", "", std::nullopt, "ikke udfyldt med et tal"},
        TypedCase{"OnlySpaces", "   ", std::nullopt, "ikke udfyldt med et tal"},
        TypedCase{"DecimalPoint", "2.5", std::nullopt, "cifrene 0 - 9 og højst ét komma"},
        TypedCase{"Negative", "-2", std::nullopt, "cifrene 0 - 9 og højst ét komma"},
        TypedCase{"SpaceInside", "2 5", std::nullopt, "cifrene 0 - 9 og højst ét komma"},
        TypedCase{"TwoCommas", "2,5,1", std::nullopt, "cifrene 0 - 9 og højst ét komma"},
        TypedCase{"TooManyDigits", kManyNines.c_str(), std::nullopt,
                  "ikke et tal, der kan regnes med"}),
    [](const auto &info) { return std::string(info.param.name); });

// The spacings a count offers are the element table's designs; three
// elements have their one design at 0,25.
TEST(SpacingOfferedTest, OffersTheElementTablesDesigns)
{
    for (int count = kFewestElements; count <= kMostElements; ++count) {
        // Several rows may share a count and a spacing; the set folds them into one. Rows marked
        // any are entered as b025, the spacing under which they are offered.
        std::set<Spacing> inTable;
        for (const ElementRow &row : ElementTable)
            if (row.elementCount == count)
                inTable.insert(row.spacing == Spacing::any ? Spacing::b025 : row.spacing);
        // Equality checks both directions: a spacing in the table must be offered, and one that is
        // not there must be refused.
        for (const SpacingChoice &choice : kSpacingChoices)
            EXPECT_EQ(SpacingOffered(count, choice.spacing), inTable.count(choice.spacing) == 1)
                << count << " elements, " << choice.word;
    }
    // The loop takes its answers from the table and would follow a change in it; this one answer
    // is fixed by hand.
    EXPECT_FALSE(SpacingOffered(8, Spacing::b025));
    // A button's spacing is the spacing of the designs it chooses.
    for (const ElementRow &row : ElementTable) {
        for (const SpacingChoice &choice : kSpacingChoices) {
            if (choice.spacing == (row.spacing == Spacing::any ? Spacing::b025 : row.spacing)) {
                // Holds for each row of a spacing, so rows that share a spacing must also share
                // one factor.
                EXPECT_EQ(choice.wavelengths, row.spacingFactor) << choice.word;
            }
        }
    }
}

struct CountChangeCase
{
    const char *name;
    int count;
    // Empty means that no spacing is chosen.
    std::optional<Spacing> before, after;
};

class SpacingAfterCountChangeTest : public ::testing::TestWithParam<CountChangeCase>
{
};

// With six elements b015 is not offered and becomes b020, while an empty choice stays empty. Three
// elements have a single design, so b025 is chosen even when nothing was.
TEST_P(SpacingAfterCountChangeTest, MovesOnlyWhenTheCountTakesTheSpacingAway)
{
    const CountChangeCase &c = GetParam();
    EXPECT_EQ(SpacingAfterCountChange(c.count, c.before), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SpacingAfterCountChangeTest,
    ::testing::Values(CountChangeCase{"ThreeTakesItsOneDesign", 3, Spacing::b015, Spacing::b025},
                      CountChangeCase{"ThreeWithNothingChosen", 3, std::nullopt, Spacing::b025},
                      CountChangeCase{"FourKeepsTheClosest", 4, Spacing::b015, Spacing::b015},
                      CountChangeCase{"FiveKeepsTheWidest", 5, Spacing::b030, Spacing::b030},
                      CountChangeCase{"SixMovesToTheNextWider", 6, Spacing::b015, Spacing::b020},
                      CountChangeCase{"SevenKeepsWhatItOffers", 7, Spacing::b025, Spacing::b025},
                      CountChangeCase{"SixWithNothingChosen", 6, std::nullopt, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Every choice has its own word for the command line and its own text for
// the window, so that no word or text can stand for two of them.
TEST(ChoicesTest, WordsAndTextsAreUnique)
{
    std::set<std::string_view> words, texts;
    for (const ChannelChoice &c : ChannelChoices()) {
        // insert gives false in second when the word is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(words.insert(c.word).second) << c.word;
        EXPECT_TRUE(texts.insert(c.text).second) << c.text;
    }
    // Words need to be unique within one list only, so the mountings start from empty sets.
    words.clear();
    texts.clear();
    for (const MountingChoice &c : kMountingChoices) {
        EXPECT_TRUE(words.insert(c.word).second) << c.word;
        EXPECT_TRUE(texts.insert(c.text).second) << c.text;
        // Addresses are compared, so the lookup must return the list's own entry and not an equal
        // copy. Two entries for one mounting would fail too, as the lookup can return only one of
        // them.
        EXPECT_EQ(&MountingChoiceOf(c.mounting), &c);
    }
    for (const DipoleChoice &c : kDipoleChoices)
        EXPECT_EQ(&DipoleChoiceOf(c.kind), &c);
    EXPECT_EQ(ChannelChoices().size(), 63u);
    EXPECT_EQ(SpanEnds().size(), 63u);
}

} // namespace
