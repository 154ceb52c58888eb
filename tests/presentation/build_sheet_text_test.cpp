// The build sheet's numbers as the builder reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "presentation/build_sheet_text.h"
#include "simulation/cut_list.h"
#include "simulation/design_fixture.h"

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

} // namespace
} // namespace korvatin::present
