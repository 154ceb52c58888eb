// The build sheet's numbers as the builder reads them.

#include <gtest/gtest.h>

#include "presentation/build_sheet_text.h"

namespace korvatin::present {
namespace {

// The sheet's numbers: a value exactly halfway between two figures goes away
// from zero, one that only looks halfway goes where it lies, and nothing
// prints as minus zero.
TEST(SheetDecimalTest, HalvesGoAwayFromZero)
{
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {10.25, 1, "10,3"}, {-10.25, 1, "-10,3"}, {0.125, 2, "0,13"},
        {10.24, 1, "10,2"}, {2.675, 2, "2,67"},   {-0.001, 2, "0,00"},
        {1.5, 0, "2"},      {2.5, 0, "3"},        {1.0, 2, "1,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SheetDecimal(c.value, c.decimals), c.text) << c.value;
}

} // namespace
} // namespace korvatin::present
