// The cut list the window and the page show: the same pieces and numbers as
// the command line's machine table, in Danish with the decimal comma, and
// blank where a figure does not belong.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "inputs/design_inputs.h"
#include "presentation/cut_list_text.h"
#include "building/cut_list.h"
#include "simulation/design_fixture.h"

namespace korvatin::present {
namespace {

struct Built
{
    const char *name;
    sim::testing::Design design;
    // The cases give this as boom diameter in cm, mounting and velocity factor, as in {2, Through,
    // 0.66}; {} keeps the defaults.
    sim::BuildInputs inputs;
};

class CutListTextTest : public ::testing::TestWithParam<Built>
{
};

// Reads the tab-separated machine table back into cells, without its header, and turns each point
// into a comma, 12.34 into 12,34, so the cells compare directly with the Danish rows.
std::vector<std::vector<std::string>> MachineRows(const sim::CutList &list)
{
    std::istringstream table(sim::CutListTable(list));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(table, line); // the header
    while (std::getline(table, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // An empty cell between two tabs is kept, but one after a final tab is lost, which the
        // check for four cells would show.
        for (std::string cell; std::getline(fields, cell, '\t');) {
            for (char &c : cell)
                if (c == '.')
                    c = ',';
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

TEST_P(CutListTextTest, TheMachineTablesNumbersInDanish)
{
    const sim::CutList list =
        sim::MakeCutList(sim::testing::ModelOf(GetParam().design), GetParam().inputs);
    const std::vector<CutRow> rows = CutRows(list);
    const std::vector<std::vector<std::string>> machine = MachineRows(list);
    ASSERT_EQ(rows.size(), machine.size());
    // Rows run in the list's order, elements first and balun pieces after them, so the index alone
    // tells below which kind a row is.
    ASSERT_EQ(rows.size(), list.elements.size() + list.balun.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CutRow &row = rows[i];
        const bool balun = i >= list.elements.size();
        const bool dipole = !balun && list.elements[i].part == "dipole";
        // Cells 1, 2 and 3 hold position, length and cut; the assertion keeps a short row from
        // being indexed past its end.
        ASSERT_EQ(machine[i].size(), 4u);
        EXPECT_EQ(row.position, balun ? "" : machine[i][1]) << row.name;
        EXPECT_EQ(row.length, machine[i][2]) << row.name;
        EXPECT_EQ(row.cut, machine[i][3]) << row.name;
        // The correction is blank exactly for the dipole and the balun; each other element must
        // have one.
        EXPECT_EQ(row.boomCorrection.empty(), balun || dipole) << row.name;
    }
    EXPECT_EQ(rows[0].name, "Reflektor");
    EXPECT_EQ(rows[1].name, "Dipol");
    EXPECT_EQ(rows[2].name, "Direktor 1");

    // The flag picks the heading for corrected lengths, which names the rod; with false, at the
    // end, the same 1.2 is left out of the heading.
    const CutTable table = CutTableOf(list, true, 1.2);
    EXPECT_EQ(table.heading, "Skæreliste i cm – længderne tilpasset til 1,2 cm rør:");
    EXPECT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.rows.size(), rows.size());
    // The dipole's note, then the boom's, then what the workshop will not do
    // (a 15 mm boom keeps too little round holes for the bushes of 8 mm rods).
    const std::vector<std::string> warnings = WorkshopWarnings(list);
    // Comparing with 1.5 is exact: the value is the literal from the case, and 1.5 has an exact
    // binary form.
    EXPECT_EQ(warnings.size(), GetParam().inputs.boomDiameterCm == 1.5 ? 1u : 0u);
    // Asserted first because begin() + 2 and the two indexes below need these notes to exist.
    ASSERT_EQ(table.notes.size(), 2u + warnings.size());
    EXPECT_TRUE(std::equal(warnings.begin(), warnings.end(), table.notes.begin() + 2));
    EXPECT_EQ(table.notes[0].rfind(list.folded ? "Dipolen bukkes" : "Dipolen er to stykker", 0), 0u)
        << table.notes[0];
    EXPECT_NE(table.notes[1].find(MountingName(GetParam().inputs.mounting)), std::string::npos)
        << table.notes[1];
    EXPECT_EQ(CutListHeading(false, 1.2), "Skæreliste i cm – rapportens længder:");
}

sim::testing::Design Folded()
{
    sim::testing::Design design;
    design.elements = 5;
    design.spacing = Spacing::b020;
    design.dipole = DipoleKind::Folded;
    return design;
}

INSTANTIATE_TEST_SUITE_P(
    Antennas, CutListTextTest,
    ::testing::Values(Built{"split_above", {}, {}},
                      Built{"folded_through_boom", Folded(), {2, sim::BoomMounting::Through, 0.66}},
                      Built{
                          "folded_insulated", Folded(), {1.5, sim::BoomMounting::Insulated, 0.82}}),
    [](const ::testing::TestParamInfo<Built> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
