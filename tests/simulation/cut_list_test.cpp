// The lengths to cut: the boom correction against the worked values of its
// fits, the limit of the fits, and the cut list of designs as the report
// calculates them, printed or with corrected lengths.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "design_fixture.h"
#include "presentation/cut_list_text.h"
#include "presentation/refusal_text.h"
#include "building/cut_list.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

// Serves both as a bad input for the refusal cases and as what ReportNumber returns when it finds
// no line. NaN equals nothing and lies near nothing, so a comparison against it fails too.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct WorkedValue
{
    // Becomes the last part of the test's name, so it must be unique within its suite and made of
    // letters and digits, without spaces or hyphens.
    const char *name;
    double mhz;
    BoomMounting mounting;
    double mm; // as the published table rounds it, to a tenth of a millimetre
};

class BoomCorrectionTest : public ::testing::TestWithParam<WorkedValue>
{
};

// A 20 mm boom.
TEST_P(BoomCorrectionTest, MatchesTheWorkedValues)
{
    const WorkedValue &w = GetParam();
    // The correction goes in and comes out in centimetres, and times ten gives the table's
    // millimetres. The tolerance is half of the table's last digit: 1.9 mm at 60 MHz accepts about
    // 1.85 to 1.95.
    EXPECT_NEAR(BoomCorrectionCm(2.0, w.mhz, w.mounting) * 10, w.mm, 0.05);
}

// The same boom at three frequencies for each of the two mountings that need a correction. The
// last row holds that a boom clear of the elements needs none, even at the frequency where the
// others need most.
INSTANTIATE_TEST_SUITE_P(
    TwentyMillimetreBoom, BoomCorrectionTest,
    ::testing::Values(WorkedValue{"Contact60", 60, BoomMounting::Through, 1.9},
                      WorkedValue{"Contact200", 200, BoomMounting::Through, 5.9},
                      WorkedValue{"Contact600", 600, BoomMounting::Through, 12.8},
                      WorkedValue{"Insulated60", 60, BoomMounting::Insulated, 1.0},
                      WorkedValue{"Insulated200", 200, BoomMounting::Insulated, 3.0},
                      WorkedValue{"Insulated600", 600, BoomMounting::Insulated, 6.4},
                      WorkedValue{"Above600", 600, BoomMounting::Above, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BoomCorrection, NothingWithoutABoom)
{
    // Compared exactly, not within a tolerance: a zero diameter has to give a true zero, with no
    // constant term of a fit left over. Mounting above the boom is covered by the worked values.
    for (const BoomMounting mounting : {BoomMounting::Through, BoomMounting::Insulated})
        EXPECT_EQ(BoomCorrectionCm(0, 600, mounting), 0);
}

// A UHF antenna judged up to 605 MHz: the fits end at a boom of
// 0,055 * 29979,2458 / 605 = 2,7253 cm.
YagiModel Uhf(double bandHighMHz)
{
    // Only the frequencies are set, which is what the limit of the fits is judged by here. The top
    // of the band is a parameter so that one boom can be tried against two limits: 2.725 cm at 605
    // MHz and 2.748 cm at 600 MHz.
    YagiModel m;
    m.centreMHz = 600;
    m.bandLowMHz = 595;
    m.bandHighMHz = bandHighMHz;
    return m;
}

struct InputsCase
{
    const char *name;
    BuildInputs inputs;
    double bandHighMHz;
    const char *message; // a part of the Danish refusal; empty when the inputs are usable
};

class BuildInputsErrorTest : public ::testing::TestWithParam<InputsCase>
{
};

TEST_P(BuildInputsErrorTest, RefusesWhatCannotBeBuiltFrom)
{
    const InputsCase &c = GetParam();
    const std::string error = present::BuildInputsError(c.inputs, Uhf(c.bandHighMHz));
    // The check and its Danish text must agree: CheckBuildInputs yields a refusal exactly when
    // BuildInputsError has something to say.
    EXPECT_EQ(static_cast<bool>(CheckBuildInputs(c.inputs, Uhf(c.bandHighMHz))), !error.empty());
    // Usable inputs need a branch of their own. Searching for an empty message succeeds in every
    // string, so the find below would pass even if the inputs were refused.
    if (std::string(c.message).empty())
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Most cases come in pairs on either side of a limit. A 2.74 cm boom passes when the band ends at
// 600 MHz and is refused when it ends at 605. The velocity factor's limits are themselves allowed:
// 0.5 and 1 pass, 0.49 and 1.01 do not. Mounting above the boom lifts the limit of the fits, so 10
// cm passes, but not the demand for a sensible diameter, so -1 is still refused. The expected
// numbers are written with a decimal comma, as the Danish text has them.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BuildInputsErrorTest,
    ::testing::Values(
        InputsCase{"Defaults", {}, 605, ""},
        InputsCase{"JustInsideTheFits", {2.72, BoomMounting::Through}, 605, ""},
        InputsCase{"JustBeyondTheFits", {2.73, BoomMounting::Through}, 605, "0,055"},
        InputsCase{"InsulatedBeyondTheFits", {2.73, BoomMounting::Insulated}, 605, "0,055"},
        // Inside the fits at the centre, beyond them at the top of the band.
        InputsCase{"JudgedAtTheTopOfTheBand", {2.74, BoomMounting::Through}, 605, "605 MHz"},
        InputsCase{"CentreAloneAllowsIt", {2.74, BoomMounting::Through}, 600, ""},
        InputsCase{"ThickBoomUnderTheElements", {10, BoomMounting::Above}, 605, ""},
        InputsCase{"NegativeBoom", {-1, BoomMounting::Above}, 605, "Bommens diameter"},
        InputsCase{"BoomNotANumber", {kNaN, BoomMounting::Through}, 605, "Bommens diameter"},
        InputsCase{"InfiniteBoom", {std::numeric_limits<double>::infinity()}, 605,
                   "Bommens diameter"},
        InputsCase{"NoVelocityFactor", {0, BoomMounting::Above, 0}, 605, "forkortningsfaktor"},
        InputsCase{"VelocityFactorAboveOne", {0, BoomMounting::Above, 1.01}, 605,
                   "forkortningsfaktor"},
        InputsCase{"VelocityFactorNotANumber", {0, BoomMounting::Above, kNaN}, 605,
                   "forkortningsfaktor"},
        InputsCase{"AbsurdlySmallVelocityFactor", {0, BoomMounting::Above, 1e-10}, 605,
                   "mellem 0,5 og 1"},
        InputsCase{"BelowEveryCable", {0, BoomMounting::Above, 0.49}, 605, "mellem 0,5 og 1"},
        InputsCase{"SlowestCable", {0, BoomMounting::Above, 0.5}, 605, ""},
        InputsCase{"AirLine", {0, BoomMounting::Above, 1}, 605, ""},
        InputsCase{"SolidPolyethylene", {2, BoomMounting::Insulated, kSolidPeVelocityFactor}, 605,
                   ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The number the report prints right after `prefix` on the first line that
// starts with it and holds `marker` ("... bliver 126,76cm lang" -> 126.76).
double ReportNumber(const std::vector<std::string> &report, const std::string &prefix,
                    const std::string &marker = "")
{
    // The prefix may stand anywhere in the line. A line with the prefix but without the marker is
    // passed over, which tells apart lines that share a prefix; the default marker is found in
    // every line.
    for (const std::string &line : report) {
        const std::size_t at = line.find(prefix);
        if (at == std::string::npos || line.find(marker) == std::string::npos)
            continue;
        std::string number = line.substr(at + prefix.size());
        number = number.substr(0, number.find("cm"));
        // std::stod expects a decimal point in the default C locale. Left with its comma, "126,76"
        // would be read as 126 without any error.
        for (char &c : number)
            if (c == ',')
                c = '.';
        return std::stod(number);
    }
    // A non-fatal failure, because GoogleTest's ASSERT macros return without a value and cannot be
    // used in a function that returns a double.
    ADD_FAILURE() << "no line with " << prefix;
    return kNaN;
}

struct CutCase
{
    const char *name;
    Design design;
    LengthFactors factors; // the lengths a correction would have found; 1 keeps the printed ones
    BuildInputs inputs;
};

class CutListTest : public ::testing::TestWithParam<CutCase>
{
protected:
    // Runs anew before each test: the design is calculated, turned into a model, scaled by the
    // case's factors and cut with its inputs. The tests can then compare the list with the report
    // and with the engine's state it came from.
    void SetUp() override
    {
        calculated = Calculate(GetParam().design);
        const ModelResult modelled = ModelFromDesign(calculated.state, calculated.choices);
        // Guards the dereference below. A fatal failure in SetUp also keeps the test body from
        // running on an empty list.
        ASSERT_TRUE(modelled.model) << present::FailureText(modelled.failure);
        printed = *modelled.model;
        antenna = ScaledModel(printed, GetParam().factors);
        list = MakeCutList(antenna, GetParam().inputs);
    }

    testing::Calculated calculated;
    YagiModel printed, antenna;
    CutList list;
};

TEST_P(CutListTest, ElementsInBoomOrderFromTheReflector)
{
    const int n = antenna.elementCount;
    // Fatal, since the lines below index the list without checking.
    ASSERT_EQ(list.elements.size(), std::size_t(n));
    EXPECT_EQ(list.elements[0].part, "reflector");
    EXPECT_EQ(list.elements[0].name, "Reflektor");
    EXPECT_EQ(list.elements[1].part, "dipole");
    EXPECT_EQ(list.elements[1].name, "Dipol");
    // Directors are numbered from 1 but start at index 2, after the reflector and the dipole.
    // Three elements thus give a single director, "director1", at index 2.
    for (int k = 1; k <= n - 2; ++k) {
        EXPECT_EQ(list.elements[k + 1].part, "director" + std::to_string(k));
        EXPECT_EQ(list.elements[k + 1].name, "Direktor " + std::to_string(k));
    }

    // The boom as the report gives the antenna's length, the elements a
    // printed spacing apart to within the rounding.
    EXPECT_EQ(list.boomLengthCm, ReportNumber(calculated.report, "antennen bliver "));
    EXPECT_EQ(list.elements.front().positionCm, 0);
    EXPECT_EQ(list.elements.back().positionCm, list.boomLengthCm);
    // Two neighbouring positions, each rounded to a hundredth, can be off by 0.005 in opposite
    // directions, so their distance may miss the spacing by 0.01. The last 0.0001 is for floating
    // point.
    for (int i = 1; i < n; ++i)
        EXPECT_NEAR(list.elements[i].positionCm - list.elements[i - 1].positionCm,
                    antenna.spacingCm, 0.0101)
            << list.elements[i].part;
}

TEST_P(CutListTest, BoomCorrectionOnTheParasiticElementsAlone)
{
    const BuildInputs &inputs = GetParam().inputs;
    // The correction is taken at the centre frequency, although the limit of the fits is judged at
    // the top of the band. It is rounded to a hundredth of a centimetre before it is added to a
    // length.
    const double expected = std::round(
        BoomCorrectionCm(inputs.boomDiameterCm, antenna.centreMHz, inputs.mounting) * 100) / 100;
    for (const CutPiece &piece : list.elements) {
        // The dipole keeps its simulated length and gets no correction. How its cut follows from
        // that length is checked in the next test.
        if (piece.part == "dipole") {
            EXPECT_EQ(piece.boomCorrectionCm, 0);
            EXPECT_EQ(piece.lengthCm, antenna.dipoleCm);
            continue;
        }
        EXPECT_EQ(piece.lengthCm,
                  piece.part == "reflector" ? antenna.reflectorCm : antenna.directorCm);
        EXPECT_DOUBLE_EQ(piece.boomCorrectionCm, expected) << piece.part;
        EXPECT_NEAR(piece.cutCm, piece.lengthCm + expected, 1e-9) << piece.part;
    }
    // The dipole is cut the same whatever the boom.
    const CutList noBoom = MakeCutList(antenna, BuildInputs{});
    // Compared with a list made from default inputs, so that neither the boom nor the velocity
    // factor can reach the dipole's cut.
    EXPECT_EQ(list.elements[1].cutCm, noBoom.elements[1].cutCm);
}

TEST_P(CutListTest, DipoleCutAsTheConstructionWindowBuildsItsLength)
{
    const CutPiece &dipole = list.elements[1];
    // The engine's geometry for the simulated length, the length given the
    // other way round: the design's own wavelength and the factor it takes.
    const DipoleGeometry geometry =
        DipoleGeometryFor(static_cast<long double>(antenna.dipoleCm / calculated.state.wavelength) *
                              calculated.state.wavelength,
                          calculated.state.rodDiameter, calculated.state.foldDiameter,
                          calculated.state.endGap);
    // The list gives lengths in hundredths of a centimetre while the geometry is unrounded:
    // 126.764 becomes 126.76.
    const auto hundredths = [](double v) { return std::round(v * 100) / 100; };

    // Exactly one of list.folded and list.split is set, following the dipole's kind. Each branch
    // asserts its own before dereferencing it and checks that the other is empty.
    if (antenna.dipole == DipoleKind::Folded) {
        ASSERT_TRUE(list.folded);
        EXPECT_FALSE(list.split);
        EXPECT_EQ(dipole.cutCm, list.folded->straightRodCm);
        EXPECT_NEAR(list.folded->straightRodCm, hundredths(geometry.unfoldedLength), 1e-9);
        EXPECT_NEAR(list.folded->markOffsetCm, hundredths(geometry.markOffset), 1e-9);
        EXPECT_NEAR(list.folded->straightSideCm, hundredths(geometry.straightLength), 1e-9);
        EXPECT_NEAR(list.folded->bendLengthCm, hundredths(geometry.bendLength), 1e-9);
        EXPECT_EQ(list.folded->tipToTipCm, antenna.dipoleCm);
        // The printed antenna's rod is the report's unfolded length, up to
        // the rounding of the printed tip-to-tip length it is made from.
        if (GetParam().factors.dipole == 1) {
            // Only for an unscaled dipole, as the report knows nothing of the factors. The marker
            // picks the line that gives the unfolded length.
            EXPECT_NEAR(dipole.cutCm,
                        ReportNumber(calculated.report, "Dipol længde = ", "ej foldet"), 0.0201);
        }
    } else {
        ASSERT_TRUE(list.split);
        EXPECT_FALSE(list.folded);
        EXPECT_EQ(dipole.cutCm, list.split->pieceCm);
        // Each piece may be rounded by 0.005, which doubles to 0.01 in the sum below; that is
        // where the 0.0101 comes from.
        EXPECT_NEAR(list.split->pieceCm, hundredths(geometry.halfDipoleLength), 1e-9);
        // Two pieces and the feed gap make the whole dipole.
        EXPECT_NEAR(2 * list.split->pieceCm + antenna.endGapCm, antenna.dipoleCm, 0.0101);
    }
}

TEST_P(CutListTest, BalunCableShortenedByItsVelocityFactor)
{
    // The construction window's free-space lengths for the design's wavelength.
    const BalunLengths free = ComputeBalunLengths(calculated.state.wavelength);
    const bool split = antenna.dipole == DipoleKind::Split;
    // A split dipole takes a piece and a loop, a folded one only the loop. The loop comes last
    // either way, so back() finds it in both.
    ASSERT_EQ(list.balun.size(), split ? 2u : 1u);
    const CutPiece &loop = list.balun.back();
    EXPECT_EQ(loop.part, "balun_loop");
    EXPECT_EQ(loop.lengthCm, split ? free.balun11LoopLength : free.balun41LoopLength);
    if (split) {
        EXPECT_EQ(list.balun.front().part, "balun_piece");
        EXPECT_EQ(list.balun.front().lengthCm, free.balun11PieceLength);
    }
    const double vf = GetParam().inputs.velocityFactor;
    for (const CutPiece &cable : list.balun) {
        // lengthCm keeps the free-space length and only cutCm is shortened. The tolerance is the
        // rounding to a hundredth plus a sliver for floating point.
        EXPECT_NEAR(cable.cutCm, cable.lengthCm * vf, 0.005 + 1e-9) << cable.part;
        EXPECT_EQ(cable.boomCorrectionCm, 0);
    }
}

TEST_P(CutListTest, TableHoldsEveryPieceOnce)
{
    std::istringstream table(CutListTable(list));
    std::string line;
    std::getline(table, line);
    EXPECT_EQ(line, "part\tposition_cm\tlength_cm\tcut_cm");
    std::vector<CutPiece> pieces = list.elements;
    // The table's order: the elements along the boom first, then the balun cables.
    pieces.insert(pieces.end(), list.balun.begin(), list.balun.end());
    for (const CutPiece &piece : pieces) {
        ASSERT_TRUE(std::getline(table, line));
        std::istringstream fields(line);
        std::string part;
        double position = 0, length = 0, cut = 0;
        // Reading with >> splits at any white space, so a part name must not contain a space or
        // the numbers after it would fail to parse.
        fields >> part >> position >> length >> cut;
        EXPECT_EQ(part, piece.part);
        EXPECT_NEAR(position, piece.positionCm, 1e-9) << line;
        EXPECT_NEAR(length, piece.lengthCm, 1e-9) << line;
        EXPECT_NEAR(cut, piece.cutCm, 1e-9) << line;
    }
    // Nothing may follow the last piece, not even an empty line; the newline that ends the last
    // row does not count as one.
    EXPECT_FALSE(std::getline(table, line)) << line;
}

const LengthFactors kPrinted{};
// No factor is 1, so cases using these skip the comparison with the report's rod length.
const LengthFactors kCorrected{0.97, 0.94, 0.955};

// Both kinds of dipole and all three mountings, with printed and with corrected lengths.
// Channel05FoldedPrintedThroughBoom is the only folded case with printed lengths, so the
// comparison with the report's unfolded rod runs there alone and would be lost with it.
INSTANTIATE_TEST_SUITE_P(
    Designs, CutListTest,
    ::testing::Values(
        CutCase{"Dab12cSplitPrinted", {3, Spacing::b025, "12C DAB1 (Nationalt)"}, kPrinted, {}},
        CutCase{"Dab12cFoldedThroughBoom",
                {5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                kCorrected,
                {2, BoomMounting::Through}},
        CutCase{"Channel37SplitInsulated",
                {7, Spacing::b025, "37", DipoleKind::Split, 1.2},
                kCorrected,
                {2, BoomMounting::Insulated, kSolidPeVelocityFactor}},
        CutCase{"Channel05FoldedPrintedThroughBoom",
                {6, Spacing::b025, "05", DipoleKind::Folded},
                kPrinted,
                {3, BoomMounting::Through, 0.86}},
        CutCase{"Typed600FoldedAbove",
                {4, Spacing::b015, "600 MHz", DipoleKind::Folded, 0.5},
                kCorrected,
                {2.5, BoomMounting::Above}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
