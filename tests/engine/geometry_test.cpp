/*
 * Checks the lengths for making a folded dipole and its baluns, all in cm. WorkedExample feeds
 * DipoleGeometryFor one 27.18 cm dipole and lets a test vary the fold diameter or the end gap
 * alone, so that the effect of each can be seen against the same base. ComputeBalunLengths needs
 * nothing but the wavelength.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "engine/design_state.h"
#include "engine/geometry.h"
#include "engine/number_text.h"

using namespace korvatin;

namespace {

// 500 MHz (wavelength 60 cm) and the 3-element dipole factor: a dipole of
// 0.453 x 60 cm, with the start-up construction defaults unless given.
DipoleGeometry WorkedExample(double foldDiameter = kDefaultFoldDiameter,
                             double endGap = kDefaultEndGap)
{
    return DipoleGeometryFor(static_cast<long double>(0.453) * 60, kDefaultRodDiameter,
                             foldDiameter, endGap);
}

} // namespace

TEST(DipoleGeometryTest, WorkedExample)
{
    const DipoleGeometry s = WorkedExample();
    EXPECT_DOUBLE_EQ(s.foldWidth, 3.76);
    EXPECT_NEAR(s.bendLength, 1.44 * std::numbers::pi, 1e-12);
    // The straight part is the dipole less the fold width, 27.18 − 3.76 = 23.42, and the mark sits
    // at half of it, 11.71. The half dipole is (27.18 − 0.6) / 2 = 13.29, with the end gap taken
    // out first.
    EXPECT_NEAR(s.straightLength, 23.42, 1e-12);
    EXPECT_NEAR(s.unfoldedLength, 2 * 23.42 + 2 * 1.44 * std::numbers::pi - 0.6, 1e-12);
    EXPECT_NEAR(s.markOffset, 11.71, 1e-12);
    EXPECT_NEAR(s.halfDipoleLength, 13.29, 1e-12);
    EXPECT_EQ(RoundedNumberText(s.unfoldedLength, 2), "55,29");
    EXPECT_EQ(RoundedNumberText(s.markOffset, 2), "11,71");
    EXPECT_EQ(RoundedNumberText(s.halfDipoleLength, 2), "13,29");
}

TEST(DipoleGeometryTest, TheGapChangesOnlyTheCutLengths)
{
    const DipoleGeometry base = WorkedExample();
    const DipoleGeometry noGap = WorkedExample(kDefaultFoldDiameter, 0);

    EXPECT_DOUBLE_EQ(noGap.unfoldedLength, 2 * noGap.straightLength + 2 * noGap.bendLength);
    EXPECT_DOUBLE_EQ(noGap.halfDipoleLength, 0.453 * 60 / 2);
    EXPECT_EQ(noGap.straightLength, base.straightLength);
    EXPECT_EQ(noGap.markOffset, base.markOffset);
    EXPECT_EQ(noGap.bendLength, base.bendLength);
    EXPECT_EQ(noGap.foldWidth, base.foldWidth);
    EXPECT_NEAR(noGap.unfoldedLength - base.unfoldedLength, 0.6, 1e-12);
}

TEST(DipoleGeometryTest, ATemplateWiderThanTheDipoleGivesNegativeLengths)
{
    // A 40 cm template makes the fold 41.6 cm wide, so the straight part is 27.18 − 41.6 = −14.42
    // and the mark −7.21. The geometry passes negative lengths on instead of refusing them.
    const DipoleGeometry s = WorkedExample(40);
    EXPECT_LT(s.straightLength, 0);
    EXPECT_EQ(RoundedNumberText(s.markOffset, 2), "-7,21");
}

TEST(BalunLengthsTest, FractionsOfTheWavelengthInHundredths)
{
    struct Case
    {
        double wavelength, piece, loop11, loop41;
    };
    // The piece is a quarter, the 1:1 loop three quarters and the 4:1 loop half of the wavelength.
    // Each is rounded from the wavelength itself: at 227.36 MHz the half is 65.97, where twice the
    // rounded piece would give 65.98.
    for (const Case &c : {Case{60, 15, 45, 30}, Case{50, 12.5, 37.5, 25},
                          Case{30000 / 227.36, 32.99, 98.96, 65.97}}) {
        const BalunLengths b = ComputeBalunLengths(c.wavelength);
        EXPECT_DOUBLE_EQ(b.balun11PieceLength, c.piece) << c.wavelength;
        EXPECT_DOUBLE_EQ(b.balun11LoopLength, c.loop11) << c.wavelength;
        EXPECT_DOUBLE_EQ(b.balun41LoopLength, c.loop41) << c.wavelength;
    }
    EXPECT_EQ(NumberText(ComputeBalunLengths(60).balun41LoopLength), "30");
    // Three quarters of 3e17 is 2.25e19 hundredths, more than a signed 64-bit integer holds.
    EXPECT_THROW(ComputeBalunLengths(3e17), RoundingOverflow);
}
