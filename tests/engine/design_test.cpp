#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/geometry.h"
#include "engine/number_text.h"

using namespace korvatin;

namespace {

// The inputs as the window holds them before any run: no factors loaded.
struct Inputs
{
    DesignState state;
    DesignChoices choices;
};

Inputs Typed(const char *mhz, int elements, SpacingChoices spacing, DipoleKind dipole,
             double rod = kDefaultRodDiameter, double fold = kDefaultFoldDiameter)
{
    Inputs in;
    in.state.rodDiameter = rod;
    in.state.foldDiameter = fold;
    in.state.endGap = kDefaultEndGap;
    in.state.bandwidthPct =
        dipole == DipoleKind::Folded ? kFoldedDipoleBandwidthPct : kSplitDipoleBandwidthPct;
    EXPECT_EQ(ApplyFrequencyText(in.state, mhz), FrequencyEntry::Accepted);
    in.choices.mode = EntryMode::Frequency;
    in.choices.elementIndex = elements - 3;
    in.choices.spacing = spacing;
    in.choices.dipole = dipole;
    return in;
}

struct DesignCase
{
    const char *name;
    Inputs inputs;
    // Worked by hand from the element table and the wavelength 30000 / MHz.
    double spacingCm, boomCm, reflectorCm, dipoleCm, directorCm, materialCm;
    double statedLowMHz, statedHighMHz;
};

class MakeDesignTest : public ::testing::TestWithParam<DesignCase>
{
};

// The numbers come from the inputs alone: the state has never been through a
// run, so its factor fields are all zero.
TEST_P(MakeDesignTest, WorksTheNumbersOutFromTheInputs)
{
    const DesignCase &c = GetParam();
    const AntennaDesign d = MakeDesign(c.inputs.state, c.inputs.choices);
    EXPECT_DOUBLE_EQ(d.spacingCm, c.spacingCm);
    EXPECT_DOUBLE_EQ(d.boomLengthCm, c.boomCm);
    EXPECT_DOUBLE_EQ(d.reflectorCm, c.reflectorCm);
    EXPECT_DOUBLE_EQ(d.dipoleCm, c.dipoleCm);
    EXPECT_DOUBLE_EQ(d.directorCm, c.directorCm);
    EXPECT_NEAR(d.materialCm, c.materialCm, 1e-9);
    EXPECT_DOUBLE_EQ(d.statedLowMHz, c.statedLowMHz);
    EXPECT_DOUBLE_EQ(d.statedHighMHz, c.statedHighMHz);
    EXPECT_TRUE(RoundsWhole(d));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, MakeDesignTest,
    ::testing::Values(
        // 100 MHz: wavelength 300 cm, 3 elements (the one 0,25 design).
        DesignCase{"Typed100Split", Typed("100", 3, {false, false, true, false}, DipoleKind::Split),
                   75, 150, 143.7, 135.9, 135.3, 143.7 + 135.3 + 135.3, 97.5, 102.5},
        // 600 MHz: wavelength 50 cm, 7 elements at 0,20, folded; the rod to
        // bend is 2 × (23,15 − 3,76) + 2 × (1,08 + 0,36)π − 0,6 = 47,23.
        DesignCase{"Typed600Folded7",
                   Typed("600", 7, {false, true, false, false}, DipoleKind::Folded), 10, 60, 24.45,
                   23.15, 22.2, 22.2 * 5 + 24.45 + 47.23, 576, 624}),
    [](const ::testing::TestParamInfo<DesignCase> &info) { return std::string(info.param.name); });

} // namespace
