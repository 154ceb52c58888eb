/*
 * Checks the lookup that turns an element count and the checked spacings into a row of design
 * factors. A Design holds both the question and the row expected back; Only turns its spacing into
 * check flags, and ExpectFactors compares the row that ElementRowFor returns. The plain tests
 * cover what a single checked spacing with a valid count cannot show: choices without a row, and
 * several spacings checked at once.
 */
#include <gtest/gtest.h>

#include "engine/element_table.h"

using namespace korvatin;

namespace {

// spacing is what is asked for and spacingFactor what the row answers. They differ for three
// elements, where 0,15, 0,20 and 0,30 lead to the same 0.25 row.
struct Design
{
    int elementIndex;
    int spacing; // 0..3 for 0,15 .. 0,30
    double spacingFactor, reflector, dipole, director, gain;
};

// A spacing outside 0 to 3 matches no flag and gives the same result as nothing checked.
SpacingChoices Only(int spacing)
{
    SpacingChoices c;
    c.b015 = spacing == 0;
    c.b020 = spacing == 1;
    c.b025 = spacing == 2;
    c.b030 = spacing == 3;
    return c;
}

void ExpectFactors(const ElementRow *s, const Design &d)
{
    // ASSERT leaves this function at once, so a missing row is reported and not dereferenced.
    ASSERT_NE(s, nullptr);
    // The index counts from three elements: 0 means 3 and 4 means 7.
    EXPECT_EQ(s->elementCount, d.elementIndex + 3);
    EXPECT_EQ(s->spacingFactor, d.spacingFactor);
    EXPECT_EQ(s->reflectorFactor, d.reflector);
    EXPECT_EQ(s->dipoleFactor, d.dipole);
    EXPECT_EQ(s->directorFactor, d.director);
    EXPECT_EQ(s->gainDb, d.gain);
}

} // namespace

class ElementTableRowTest : public ::testing::TestWithParam<Design>
{
};

TEST_P(ElementTableRowTest, FindsTheRowOfCountAndSpacing)
{
    ExpectFactors(ElementRowFor(GetParam().elementIndex, Only(GetParam().spacing)), GetParam());
}

// The designs a builder can choose: every pair the main window lets through.
INSTANTIATE_TEST_SUITE_P(
    Designs, ElementTableRowTest,
    ::testing::Values(Design{0, 0, 0.25, 0.479, 0.453, 0.451, 9.4},
                      Design{0, 1, 0.25, 0.479, 0.453, 0.451, 9.4},
                      Design{0, 3, 0.25, 0.479, 0.453, 0.451, 9.4},
                      Design{1, 0, 0.15, 0.486, 0.459, 0.453, 9.7},
                      Design{1, 1, 0.20, 0.503, 0.474, 0.463, 9.3},
                      Design{1, 2, 0.25, 0.486, 0.463, 0.456, 10.4},
                      Design{1, 3, 0.30, 0.475, 0.453, 0.446, 10.7},
                      Design{2, 0, 0.15, 0.505, 0.476, 0.456, 10.0},
                      Design{2, 1, 0.20, 0.486, 0.462, 0.449, 11.0},
                      Design{2, 2, 0.25, 0.477, 0.451, 0.442, 11.0},
                      Design{2, 3, 0.30, 0.482, 0.459, 0.451, 9.3},
                      Design{3, 1, 0.20, 0.482, 0.456, 0.437, 11.2},
                      Design{3, 2, 0.25, 0.484, 0.459, 0.446, 11.9},
                      Design{3, 3, 0.30, 0.472, 0.449, 0.437, 11.6},
                      Design{4, 1, 0.20, 0.489, 0.463, 0.444, 11.8},
                      Design{4, 2, 0.25, 0.477, 0.454, 0.434, 12.0},
                      Design{4, 3, 0.30, 0.475, 0.455, 0.439, 12.7}));

TEST(ElementTableTest, NoRowForACountOrSpacingWithoutADesign)
{
    // 6 and 7 elements at 0,15; counts outside 3 to 7; no spacing checked.
    for (int index : {3, 4, -1, 5, 42})
        EXPECT_EQ(ElementRowFor(index, Only(0)), nullptr) << index;
    EXPECT_EQ(ElementRowFor(2, SpacingChoices{}), nullptr);
}

TEST(ElementTableTest, SeveralCheckedSpacingsGiveTheLastInTestOrder)
{
    // The flags do not exclude each other, so the lookup needs a rule for several. With five
    // elements and four checked spacings, the 0,30 row wins.
    const SpacingChoices all{true, true, true, true};
    ExpectFactors(ElementRowFor(2, all), Design{2, 3, 0.30, 0.482, 0.459, 0.451, 9.3});
    // 0,15 is passed over for six elements, so 0,20 is the last that matches.
    ExpectFactors(ElementRowFor(3, SpacingChoices{true, true, false, false}),
                  Design{3, 1, 0.20, 0.482, 0.456, 0.437, 11.2});
}
