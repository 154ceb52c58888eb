// The dipole and balun as the builder cuts them once the lengths are
// corrected: every figure is the cut list's, the cable as cut with its
// velocity factor beside its length in free air.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "presentation/construction_cut_text.h"
#include "engine/number_text.h"
#include "presentation/simulation_text.h"
#include "building/cut_list.h"
#include "simulation/design_fixture.h"

namespace korvatin::present {
namespace {

struct CutCase
{
    const char *name;
    DipoleKind dipole;
    double velocityFactor;
};

class CutConstructionTest : public ::testing::TestWithParam<CutCase>
{
};

// Stops at the first line that holds the part, so it proves the words are shown somewhere, not on
// which line.
bool Says(const std::vector<std::string> &lines, const std::string &part)
{
    for (const std::string &line : lines)
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

TEST_P(CutConstructionTest, TheCutListsFiguresWithTheCablesCut)
{
    sim::testing::Design design;
    design.dipole = GetParam().dipole;
    sim::YagiModel corrected = sim::testing::ModelOf(design);
    // Lengths found for the rods, well off the report's.
    corrected.dipoleCm = std::round(corrected.dipoleCm * 90) / 100;
    sim::BuildInputs inputs;
    inputs.velocityFactor = GetParam().velocityFactor;
    // The list is cut from the shortened dipole, so a text that still took the report's length
    // would not match. A dipole of 60 cm becomes round(60 * 90) / 100 = 54 cm. Of the inputs only
    // the velocity factor is set.
    const sim::CutList list = sim::MakeCutList(corrected, inputs);
    const CutConstruction c = CutConstructionOf(list);

    // The list holds either a folded or a split dipole: without folded, split is read unchecked
    // and must be set.
    const std::string rod =
        DecimalText(list.folded ? list.folded->straightRodCm : list.split->pieceCm, 2);
    EXPECT_EQ(c.rod, rod);
    EXPECT_TRUE(Says(c.lines, rod + " cm")) << rod;
    const std::string factor = "forkortningsfaktor " + DecimalText(GetParam().velocityFactor, 2);
    // With no balun pieces the loop would check nothing, and back() and front() below need at
    // least one.
    ASSERT_FALSE(list.balun.empty());
    for (const sim::CutPiece &piece : list.balun) {
        // The cut must be strictly shorter than the free-air length, or the two figures in the
        // text could be swapped unnoticed.
        ASSERT_LT(piece.cutCm, piece.lengthCm) << piece.part;
        const std::string cable = "skåret til " + DecimalText(piece.cutCm, 2) + " cm (" +
                                  DecimalText(piece.lengthCm, 2) + " cm i fri luft, " + factor +
                                  ")";
        EXPECT_TRUE(Says(c.lines, cable)) << cable;
    }
    // The loop is the last balun piece. A folded dipole is then checked for its mark offset, a
    // split one for the first balun piece.
    EXPECT_EQ(c.balunLoop, DecimalText(list.balun.back().cutCm, 2));
    if (list.folded)
        EXPECT_EQ(c.markOffset, DecimalText(list.folded->markOffsetCm, 2));
    else
        EXPECT_EQ(c.balunPiece, DecimalText(list.balun.front().cutCm, 2));
}

INSTANTIATE_TEST_SUITE_P(Dipoles, CutConstructionTest,
                         ::testing::Values(CutCase{"Folded", DipoleKind::Folded, 0.82},
                                           CutCase{"FoldedSolidCable", DipoleKind::Folded, 0.66},
                                           CutCase{"Split", DipoleKind::Split, 0.66}),
                         [](const ::testing::TestParamInfo<CutCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace korvatin::present
