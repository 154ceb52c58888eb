// The build sheet's numbers as the builder reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "presentation/build_sheet_text.h"
#include "building/cut_list.h"
#include "presentation/cut_list_text.h"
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

// The material list says which lengths of rod to buy and why. A folded 12C
// cuts 1219,3 + 635,0 + 3 × 551,4 mm: 3 m + 1 m and 2 m + 2 m are both 4 m
// in two rods, 3 m + 1 m leaving the longer offcut (446,6 mm); one length
// of each is counted once, two of a length as "2 ×".
TEST(SheetTextsTest, TheRodsBoughtAreNamedWithWhy)
{
    const sim::YagiModel folded =
        sim::testing::ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.8});
    sim::YagiModel corrected = folded;
    corrected.reflectorCm = 63.17;
    corrected.dipoleCm = 60.50;
    corrected.directorCm = 54.81;
    const BuildInputs boom{2.0, BoomMounting::Insulated, sim::kFoamVelocityFactor};
    const SheetTexts sheet = SheetTextsOf(corrected, true, sim::MakeCutList(corrected, boom), {},
                                          std::nullopt, std::nullopt);
    ASSERT_FALSE(sheet.materialNotes.empty());
    EXPECT_EQ(sheet.materialNotes.front(),
              "Køb 1 × 3 m og 1 × 1 m (4 m i alt): af de længder, der sælges (1, 2 og 3 m), er "
              "det mindst muligt rør til alle stykkerne, med så få stænger som muligt. Hvert "
              "savsnit er regnet med 2,0 mm.");
    EXPECT_EQ(sheet.material.rows[0][1], "3 m");
    EXPECT_EQ(sheet.material.rows[0][2], "34,9 mm");
    EXPECT_EQ(sheet.material.rows[1][1], "1 m");
    EXPECT_EQ(sheet.material.rows[1][2], "446,6 mm");
}

// A rod too thick for its template, or holes too wide for the boom, are
// told in the builder's words, with the least template or boom that would
// do, on the sheet and beside the cut list; what the workshop can do is
// passed without a word. The template's radius is the bend's inside radius
// and must be at least one rod diameter; a hole (rod + 0,5 mm) at most half
// the boom.
struct WorkshopCase
{
    const char *name;
    DipoleKind dipole;
    double rodCm, templateCm;
    BuildInputs inputs;
    const char *bend;  // what the bend warning must say, or nothing
    const char *holes; // what the holes' warning must say, or nothing
};

void PrintTo(const WorkshopCase &c, std::ostream *out)
{
    *out << c.name;
}

class WorkshopWarningsTest : public ::testing::TestWithParam<WorkshopCase>
{
};

TEST_P(WorkshopWarningsTest, ToldWhereTheWorkshopCannotFollowTheList)
{
    const WorkshopCase &c = GetParam();
    sim::YagiModel antenna =
        sim::testing::ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)", c.dipole, c.rodCm});
    antenna.foldDiameterCm = c.templateCm;
    const sim::CutList list = sim::MakeCutList(antenna, c.inputs);
    const std::vector<std::string> warnings = WorkshopWarnings(list);

    std::vector<std::string> expected;
    for (const char *part : {c.bend, c.holes})
        if (part)
            expected.push_back(part);
    ASSERT_EQ(warnings.size(), expected.size()) << ::testing::PrintToString(warnings);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(warnings[i].find(expected[i]), std::string::npos) << warnings[i];

    const SheetTexts sheet = SheetTextsOf(antenna, true, list, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(sheet.workshop, warnings);
    EXPECT_EQ(sheet.workshopHeading.empty(), warnings.empty());
    const std::vector<std::string> notes = CutListNotes(list);
    for (const std::string &warning : warnings)
        EXPECT_EQ(std::count(notes.begin(), notes.end(), warning), 1) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, WorkshopWarningsTest,
    ::testing::Values(
        // 12 mm round a 21,6 mm template: 10,8 mm inside, under one diameter.
        WorkshopCase{"ThickRodRoundTheUsualTemplate", DipoleKind::Folded, 1.2, 2.16, {},
                     "Røret på Ø 12,0 mm kan ikke bukkes 180° om skabelonen på Ø 21,6 mm",
                     nullptr},
        WorkshopCase{"UsualRodRoundTheUsualTemplate", DipoleKind::Folded, 0.8, 2.16, {}, nullptr,
                     nullptr},
        WorkshopCase{"JustOneDiameterInside", DipoleKind::Folded, 1.08, 2.16, {}, nullptr, nullptr},
        WorkshopCase{"ThickRodRoundALargerTemplate", DipoleKind::Folded, 1.2, 2.4, {}, nullptr,
                     nullptr},
        WorkshopCase{"SplitDipoleIsNotBent", DipoleKind::Split, 1.2, 2.16, {}, nullptr, nullptr},
        // 12,5 mm holes through a 20 mm boom.
        WorkshopCase{"WideHolesThroughTheBoom", DipoleKind::Split, 1.2, 2.16,
                     {2.0, BoomMounting::Through, sim::kFoamVelocityFactor}, nullptr,
                     "Hullerne på Ø 12,5 mm tager for meget af bommen på Ø 20,0 mm"},
        WorkshopCase{"BushesWiderStill", DipoleKind::Split, 1.2, 2.16,
                     {2.0, BoomMounting::Insulated, sim::kFoamVelocityFactor}, nullptr,
                     "Bøsningernes huller i bommen, mindst Ø 12,5 mm, tager for meget"},
        WorkshopCase{"HolesOfHalfTheBoom", DipoleKind::Split, 0.95, 2.16,
                     {2.0, BoomMounting::Through, sim::kFoamVelocityFactor}, nullptr, nullptr},
        WorkshopCase{"UsualHolesThroughTheBoom", DipoleKind::Split, 0.8, 2.16,
                     {2.0, BoomMounting::Through, sim::kFoamVelocityFactor}, nullptr, nullptr},
        WorkshopCase{"AboveTheBoomNoHoles", DipoleKind::Split, 1.2, 2.16,
                     {2.0, BoomMounting::Above, sim::kFoamVelocityFactor}, nullptr, nullptr},
        WorkshopCase{"Both", DipoleKind::Folded, 1.2, 2.16,
                     {2.0, BoomMounting::Through, sim::kFoamVelocityFactor},
                     "skabelon på mindst Ø 24,0 mm", "bom på mindst Ø 25,0 mm"}),
    [](const ::testing::TestParamInfo<WorkshopCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
