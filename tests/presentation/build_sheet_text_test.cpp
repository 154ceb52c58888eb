// The build sheet's numbers as the builder reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "presentation/build_sheet_text.h"
#include "building/cut_list.h"
#include "simulation/design_fixture.h"

namespace korvatin::present {
namespace {

struct SheetLengthsCase
{
    bool corrected;
    sim::Grade overall;
    bool warned;
};

class SheetLengthsTest : public ::testing::TestWithParam<SheetLengthsCase>
{
};

// A sheet of the report's lengths names them the table's, and where their
// simulation grades them poor it sends the builder to the corrected ones.
TEST_P(SheetLengthsTest, TheTablesLengthsAreNamedAndWarnedOfWhenPoor)
{
    const sim::YagiModel model = sim::testing::ModelOf({});
    sim::SimulationFigures figures;
    figures.overall = GetParam().overall;
    const SheetTexts sheet = SheetTextsOf(model, GetParam().corrected, sim::MakeCutList(model, {}),
                                          figures, std::nullopt, std::nullopt);
    EXPECT_EQ(sheet.lengthsLine.find("tabellens længder") != std::string::npos,
              !GetParam().corrected)
        << sheet.lengthsLine;
    const std::string warning =
        "Tabellens længder passer ikke til 0,8 cm rør; byg efter de tilpassede.";
    EXPECT_EQ(std::count(sheet.figureNotes.begin(), sheet.figureNotes.end(), warning),
              GetParam().warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetLengthsTest,
                         ::testing::Values(SheetLengthsCase{false, sim::Grade::Poor, true},
                                           SheetLengthsCase{false, sim::Grade::Acceptable, false},
                                           SheetLengthsCase{true, sim::Grade::Poor, false}));

// The sheet is cut from the rod that was simulated. A rod changed in the
// simulation window reaches the antenna but not the design line worked out
// in the main window: the sheet names the simulated rod everywhere, the
// holes are drilled for it, and the folded dipole is bent from it.
struct RodCase
{
    const char *name;
    DipoleKind dipole;
    double designRodCm, simulatedRodCm;
    const char *rod;  // the simulated rod as the sheet writes it
    const char *hole; // its hole, in mm
};

void PrintTo(const RodCase &c, std::ostream *out)
{
    *out << c.name;
}

class SheetRodTest : public ::testing::TestWithParam<RodCase>
{
};

TEST_P(SheetRodTest, OneRodDiameterThroughout)
{
    const RodCase &c = GetParam();
    sim::YagiModel antenna =
        sim::testing::ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)", c.dipole, c.designRodCm});
    antenna.rodDiameterCm = c.simulatedRodCm;
    const SheetTexts sheet =
        SheetTextsOf(antenna, false, sim::MakeCutList(antenna, {}), {}, std::nullopt, std::nullopt);

    const std::string rod = std::string(c.rod) + " cm";
    EXPECT_NE(sheet.designLine.find("rør " + rod), std::string::npos) << sheet.designLine;
    EXPECT_EQ(sheet.designLine.find("rør ", sheet.designLine.find("rør " + rod) + 1),
              std::string::npos)
        << "one rod in the design line: " << sheet.designLine;
    EXPECT_EQ(sheet.inputs.front().rfind("Rør: aluminium Ø " + rod, 0), 0u) << sheet.inputs.front();
    for (const std::vector<std::string> &row : sheet.cutList.rows)
        EXPECT_EQ(row[5], c.hole) << row[1];
}

INSTANTIATE_TEST_SUITE_P(
    Rods, SheetRodTest,
    ::testing::Values(RodCase{"ThickerThanDesigned", DipoleKind::Folded, 0.8, 1.2, "1,2", "12,5"},
                      RodCase{"ThinnerThanDesigned", DipoleKind::Split, 1.2, 0.8, "0,8", "8,5"},
                      RodCase{"AsDesigned", DipoleKind::Split, 1.0, 1.0, "1", "10,5"}),
    [](const ::testing::TestParamInfo<RodCase> &info) { return std::string(info.param.name); });

// A goal the correction could not hold is told on the sheet in its own
// words; a sheet whose goals all hold has no such box.
TEST(SheetTextsTest, MissedGoalsAreToldOnlyWhenThereAreSome)
{
    const sim::YagiModel antenna =
        sim::testing::ModelOf({5, Spacing::b020, "37", DipoleKind::Split, 1.0});
    const sim::CutList list = sim::MakeCutList(antenna, {});
    const std::vector<std::string> unreached = {"SWR under 2,5 er ikke nået i hele båndet."};
    const SheetTexts missed =
        SheetTextsOf(antenna, true, list, {}, std::nullopt, std::nullopt, unreached);
    EXPECT_FALSE(missed.missedHeading.empty());
    EXPECT_EQ(missed.missed, unreached);
    const SheetTexts held = SheetTextsOf(antenna, true, list, {}, std::nullopt, std::nullopt);
    EXPECT_TRUE(held.missed.empty());
    EXPECT_TRUE(held.missedHeading.empty());
}

} // namespace
} // namespace korvatin::present
