// A dipole the correction moved along the boom: its new place reaches the
// machine cut list, the window's and page's cut list, the build sheet's
// drilling plan and the corrected lengths' lines, each marked as moved;
// a dipole in its printed place is marked nowhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "presentation/build_sheet_text.h"
#include "presentation/refusal_text.h"
#include "presentation/cut_list_text.h"
#include "presentation/simulation_text.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "simulation/design_fixture.h"
#include "engine/number_text.h"

namespace korvatin::present {
namespace {

struct MoveCase
{
    const char *name;
    DipoleKind dipole;
    // Positive is towards the first director, negative towards the reflector; 0 is the printed
    // place.
    double moveCm;
    const char *towards; // the words naming the way it moved; empty when it did not
};

class MovedDipoleTextTest : public ::testing::TestWithParam<MoveCase>
{
};

bool AnyHas(const std::vector<std::string> &lines, const std::string &text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string &line) { return line.find(text) != line.npos; });
}

TEST_P(MovedDipoleTextTest, CarriesTheDipolesPlaceMarkedAsMoved)
{
    const MoveCase &c = GetParam();
    const auto calculated =
        sim::testing::Calculate(sim::testing::Design{5, Spacing::b030, "60", c.dipole, 1.2});
    const sim::ModelResult printed = sim::ModelFromDesign(calculated.state, calculated.choices);
    // The model is dereferenced just below, so a refusal must stop the test here, with its reason
    // shown.
    ASSERT_TRUE(printed.model) << present::FailureText(printed.failure);
    sim::YagiModel moved = *printed.model;
    moved.dipoleMoveCm = c.moveCm;
    // A move that the model refuses would make the checks below speak of an antenna that cannot be
    // simulated.
    ASSERT_FALSE(sim::ModelRefusal(moved));

    sim::BuildInputs inputs;
    inputs.boomDiameterCm = 2;
    // Both lists share the inputs and their models differ only in dipoleMoveCm, so a difference
    // between them comes from the move.
    const sim::CutList even = sim::MakeCutList(*printed.model, inputs);
    const sim::CutList list = sim::MakeCutList(moved, inputs);
    ASSERT_EQ(list.elements.size(), even.elements.size());
    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        const bool dipole = list.elements[i].part == "dipole";
        EXPECT_NEAR(list.elements[i].positionCm,
                    even.elements[i].positionCm + (dipole ? c.moveCm : 0), 1e-9)
            << list.elements[i].part;
    }
    const std::string machine = sim::CutListTable(list);
    // Element 1 is the dipole, after the reflector. The closing tab ends the number, so a longer
    // one that begins with the same digits does not match.
    const std::string dipoleRow =
        "dipole\t" + MachineFixedText(even.elements[1].positionCm + c.moveCm, 2) + '\t';
    EXPECT_NE(machine.find(dipoleRow), std::string::npos) << machine;

    // An exact test against 0 works here, as the move is a literal from the case and is not
    // computed.
    const bool isMoved = c.moveCm != 0;
    const std::string mark = "(flyttet)";
    const std::vector<CutRow> rows = CutRows(list);
    for (const CutRow &row : rows)
        EXPECT_EQ(row.position.find(mark) != std::string::npos, isMoved && row.name == "Dipol")
            << row.name << ": " << row.position;
    const std::vector<std::string> notes = CutListNotes(list);
    EXPECT_EQ(AnyHas(notes, "Dipolen er flyttet"), isMoved);

    const SheetTexts sheet = SheetTextsOf(moved, true, list, {}, std::nullopt, std::nullopt);
    // The place on the boom stands under "Afstand fra" (the reflector).
    const std::vector<std::string> &columns = sheet.cutList.header.front();
    // The column is looked up by its heading, not by a fixed index. When the heading is missing,
    // find gives end(), place equals the column count and the assertion stops the test.
    const std::size_t place = static_cast<std::size_t>(
        std::find(columns.begin(), columns.end(), "Afstand fra") - columns.begin());
    ASSERT_LT(place, columns.size());
    // Cell 1 is the part's name. at() throws on a row that is too short, which fails the test.
    for (const std::vector<std::string> &row : sheet.cutList.rows)
        EXPECT_EQ(row.at(place).find(mark) != std::string::npos, isMoved && row.at(1) == "Dipol")
            << row.at(1) << ": " << row.at(place);
    EXPECT_EQ(AnyHas(sheet.drillingNotes, "Dipolen er flyttet"), isMoved);
    EXPECT_EQ(AnyHas(sheet.drillingNotes, "delt ligeligt"), !isMoved)
        << "a moved dipole leaves the elements unevenly spaced";

    // The result is put together by hand, without running a correction: only ok and the model are
    // set for the wording.
    sim::CorrectionResult result;
    result.ok = true;
    result.model = moved;
    // The machine line keeps the sign, -0.8 for the move towards the reflector, and is absent when
    // nothing moved.
    const std::string lengthLines = sim::CorrectedLengthLines(*printed.model, result);
    EXPECT_EQ(lengthLines.find("# dipole_moved_cm\t" + MachineFixedText(c.moveCm, 2) + '\n') !=
                  std::string::npos,
              isMoved)
        << lengthLines;
    for (const std::vector<std::string> &lines :
         {CorrectionLines(result), CorrectionLinesUnderReport(result, WindowControls())}) {
        EXPECT_EQ(AnyHas(lines, "Dipolen er flyttet"), isMoved);
        if (isMoved) {
            // The Danish text gives the distance without a sign and puts the direction in words:
            // -0.8 becomes a move of 0.8 cm "mod reflektoren".
            EXPECT_TRUE(AnyHas(lines, std::string("flyttet ") +
                                          DecimalText(std::fabs(c.moveCm), 2) + " cm " +
                                          c.towards));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, MovedDipoleTextTest,
    ::testing::Values(MoveCase{"TowardsTheDirector", DipoleKind::Split, 1.5, "mod første direktor"},
                      MoveCase{"TowardsTheReflector", DipoleKind::Folded, -0.8, "mod reflektoren"},
                      MoveCase{"WherePrinted", DipoleKind::Split, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
