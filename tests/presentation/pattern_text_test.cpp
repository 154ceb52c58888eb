#include <gtest/gtest.h>

#include "presentation/pattern_text.h"

namespace korvatin::present {
namespace {

struct CaptionCase
{
    sim::PatternPlane plane;
    Polarisation polarisation;
    const char *caption;
};

// Each plane is named as the antenna hangs: upright, the horizontal plane
// is the one across the elements, and the plane of the elements is the
// vertical one.
TEST(PatternTextTest, NamesThePlaneAndHowTheElementsLie)
{
    const CaptionCase cases[] = {
        {sim::PatternPlane::Horizontal, Polarisation::Horizontal,
         "Vandret plan (elementerne vandrette)"},
        {sim::PatternPlane::Horizontal, Polarisation::Vertical,
         "Vandret plan (elementerne lodrette)"},
        {sim::PatternPlane::Vertical, Polarisation::Horizontal,
         "Lodret plan (elementerne vandrette)"},
        {sim::PatternPlane::Vertical, Polarisation::Vertical, "Lodret plan (elementerne lodrette)"},
    };
    for (const CaptionCase &c : cases) {
        EXPECT_EQ(PatternCaption(c.plane, c.polarisation), c.caption);
        EXPECT_EQ(PatternTitleAt(c.plane, c.polarisation, 227.36),
                  std::string(c.caption) + " ved 227,36 MHz");
    }
}

} // namespace
} // namespace korvatin::present
