/*
 * Checks that ModelFromDesign turns a calculated antenna design into a simulation model with the
 * lengths the printed report shows, or gives a Danish reason when it cannot. Calculate hands back
 * state, choices and report together; the accepting tests feed the first two to ModelFromDesign
 * and read the expected lengths out of the third with Printed. The refusing tests take the same
 * path, and where a case needs a bad value they put it in after the calculation. The remaining
 * tests scale a hand-made model with ScaledModel and look up the feed impedance of both dipole
 * kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

// The number the report prints right after `prefix` on the line that starts
// with it ("Reflektor længde = 63,13cm" -> 63.13); the line must end in `suffix`.
std::optional<double> Printed(const std::vector<std::string> &report, const std::string &prefix,
                              const std::string &suffix = "")
{
    for (const std::string &line : report) {
        // The size check must come before the compare: the sizes are unsigned, so on a line
        // shorter than the suffix the subtraction would wrap to a huge position and compare would
        // throw.
        if (line.rfind(prefix, 0) != 0 || line.size() < suffix.size() ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string number = line.substr(prefix.size());
        // Without "cm" in the rest of the line, find gives npos and substr keeps the whole of it.
        number = number.substr(0, number.find("cm"));
        // In the C locale std::stod stops at a comma and would read "63,13" as 63, so the decimal
        // comma becomes a point first.
        for (char &c : number)
            if (c == ',')
                c = '.';
        return std::stod(number);
    }
    // An empty optional equals no double, so a line missing from the report fails the caller's
    // EXPECT_EQ instead of passing unnoticed.
    return std::nullopt;
}

struct ModelCase
{
    const char *name;
    Design design;
    double bandLow, bandHigh; // the band the person receives
};

class ModelFromDesignTest : public ::testing::TestWithParam<ModelCase>
{
};

// The model is the antenna the builder cuts from the printed report.
TEST_P(ModelFromDesignTest, TakesThePrintedLengthsAndTheReceivedBand)
{
    const ModelCase &c = GetParam();
    const auto calculated = Calculate(c.design);
    const ModelResult result = ModelFromDesign(calculated.state, calculated.choices);
    // Has to be an ASSERT: the next line dereferences the optional, which is empty after a
    // refusal.
    ASSERT_TRUE(result.model) << present::FailureText(result.failure);
    const YagiModel &m = *result.model;
    const auto &report = calculated.report;
    const bool folded = c.design.dipole == DipoleKind::Folded;

    EXPECT_EQ(m.elementCount, c.design.elements);
    EXPECT_EQ(m.dipole, c.design.dipole);
    // The lengths are compared exactly, so the model must hold the same double that the printed
    // decimals parse to; a length kept with more decimals than the report prints would fail.
    EXPECT_EQ(m.spacingCm, Printed(report, "Afstanden mellem alle elementerne er "));
    EXPECT_EQ(m.reflectorCm, Printed(report, "Reflektor længde = "));
    // The dipole line of a folded design ends in "(foldet)" instead of "cm", so a report for the
    // wrong dipole kind gives no number here.
    EXPECT_EQ(m.dipoleCm, Printed(report, "Dipol længde = ", folded ? "(foldet)" : "cm"));
    EXPECT_EQ(m.directorCm, Printed(report, "Director1 længde = "));
    EXPECT_EQ(m.rodDiameterCm, c.design.rodCm);
    EXPECT_EQ(m.centreMHz, calculated.state.centreFreq);
    EXPECT_DOUBLE_EQ(m.bandLowMHz, c.bandLow);
    EXPECT_DOUBLE_EQ(m.bandHighMHz, c.bandHigh);
    const ElementRow *row =
        ElementRowFor(calculated.choices.elementIndex, calculated.choices.spacing);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(m.tableGainDb, row->gainDb);
    EXPECT_NE(m.designLine.find(std::to_string(c.design.elements) + " elementer"),
              std::string::npos);
    EXPECT_NE(m.designLine.find(folded ? "foldet dipol" : "almindelig dipol"), std::string::npos)
        << m.designLine;
}

// The expected bands differ in kind: block 12C is 1.536 MHz wide (228.128 - 226.592), channel 37
// is 8 MHz and channel 05 is 7 MHz, while a typed 600 MHz gets 2.5 percent to each side, 600 - 15
// to 600 + 15.
INSTANTIATE_TEST_SUITE_P(
    Designs, ModelFromDesignTest,
    ::testing::Values(
        ModelCase{"Dab12cSplit", {3, Spacing::b025, "12C DAB1 (Nationalt)"}, 226.592, 228.128},
        ModelCase{"Dab12cFolded",
                  {7, Spacing::b030, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                  226.592,
                  228.128},
        ModelCase{"Channel37", {5, Spacing::b020, "37"}, 598, 606},
        ModelCase{"Channel5Folded", {6, Spacing::b025, "05", DipoleKind::Folded}, 174, 181},
        ModelCase{"Typed600ThinRods", {4, Spacing::b015, "600 MHz", DipoleKind::Split, 0.1}, 585,
                  615}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    Design design;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(DesignState &); // applied after the calculation run
    const char *message;          // a part of the Danish refusal
};

class ModelRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(ModelRefusalTest, RefusesWithADanishReason)
{
    const RefusalCase &c = GetParam();
    auto calculated = Calculate(c.design);
    // Only the state is changed, and nothing is calculated again before the model is made, so
    // ModelFromDesign itself has to notice the bad value.
    c.spoil(calculated.state);
    const ModelResult result = ModelFromDesign(calculated.state, calculated.choices);
    EXPECT_FALSE(result.model);
    EXPECT_NE(present::FailureText(result.failure).find(c.message), std::string::npos) << present::FailureText(result.failure);
    EXPECT_EQ(present::FailureText(result.failure).rfind("Antennen kan ikke simuleres", 0), 0u) << present::FailureText(result.failure);
}

const Design kDab{3, Spacing::b025, "12C DAB1 (Nationalt)"};
const Design kDabFolded{3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Folded};

// The values are picked to reach one refusal and not its neighbour. A rod of 17 cm meets the
// spacing rule, while 13 cm gets past it and meets the frequency rule. The smallest positive
// double is still above zero, so it counts as too thin, whereas zero and NaN are refused as a
// diameter; NaN needs care because each ordered comparison with it is false. At 1000000000000 MHz
// a wavelength is about 0.00000003 cm, so lengths in hundredths of a centimetre become zero with
// nothing spoiled.
INSTANTIATE_TEST_SUITE_P(
    Designs, ModelRefusalTest,
    ::testing::Values(
        RefusalCase{"GapWiderThanTheDipole", kDab, [](DesignState &s) { s.endGap = 70; },
                    "større end hele dipolen"},
        RefusalCase{"FoldWiderThanTheDipole", kDabFolded,
                    [](DesignState &s) { s.foldDiameter = 60; }, "fylder mere end hele dipolen"},
        RefusalCase{"FoldedGapWiderThanItsSide", kDabFolded, [](DesignState &s) { s.endGap = 56.5; },
                    "større end dipolens lige stykke"},
        RefusalCase{"NoFoldTemplate", kDabFolded, [](DesignState &s) { s.foldDiameter = 0; },
                    "foldningens diameter"},
        RefusalCase{"RodThickerThanTheSpacingAllows", kDab,
                    [](DesignState &s) { s.rodDiameter = 17; }, "for tykke til afstanden"},
        RefusalCase{"RodTooThickForTheFrequency", kDab, [](DesignState &s) { s.rodDiameter = 13; },
                    "for tykke til denne frekvens"},
        RefusalCase{"RodThinnerThanAHair", kDab,
                    [](DesignState &s) { s.rodDiameter = 0.009; }, "for tynde"},
        RefusalCase{"RodOfAbsurdThinness", kDabFolded,
                    [](DesignState &s) { s.rodDiameter = 3e-9; }, "mindst 0,01 cm"},
        RefusalCase{"RodThinnestThatOverflowsNothing", kDabFolded,
                    [](DesignState &s) { s.rodDiameter = std::numeric_limits<double>::denorm_min(); },
                    "for tynde"},
        RefusalCase{"NoRod", kDab, [](DesignState &s) { s.rodDiameter = 0; },
                    "Materialets diameter"},
        RefusalCase{"RodNotANumber", kDab,
                    [](DesignState &s) { s.rodDiameter = std::numeric_limits<double>::quiet_NaN(); },
                    "Materialets diameter"},
        RefusalCase{"NegativeGap", kDab, [](DesignState &s) { s.endGap = -1; }, "ende afstand"},
        RefusalCase{"NothingCalculated", kDab, [](DesignState &s) { s = DesignState{}; },
                    "frekvensen"},
        RefusalCase{"LengthsRoundToNothing", {3, Spacing::b025, "1000000000000 MHz"},
                    [](DesignState &) {}, "ikke et brugbart mål"},
        RefusalCase{"LengthsOverflowTheRounding", kDab,
                    [](DesignState &s) { s.wavelength = 1e300; }, "ikke et brugbart mål"}),
    [](const auto &info) { return std::string(info.param.name); });

// The model is made from the inputs: a spacing the table holds no design for
// leaves the element factors zero.
TEST(ModelRefusalTest, RefusesASpacingWithoutAnElementRow)
{
    // The state comes from a design that calculates, so the refusal must stem from the choices
    // that are paired with it.
    const DesignState inputs = Calculate(kDab).state;
    DesignChoices sixAt015;
    sixAt015.elementIndex = 3;
    sixAt015.spacing.b015 = true;
    const ModelResult result = ModelFromDesign(inputs, sixAt015);
    EXPECT_FALSE(result.model);
    EXPECT_NE(present::FailureText(result.failure).find("ikke et brugbart mål"), std::string::npos) << present::FailureText(result.failure);
}

TEST(ModelRefusalTest, RefusesAnElementCountOutsideTheTable)
{
    auto calculated = Calculate(kDab);
    // The state stays valid; only the index is moved out of range. The test asks for a refusal but
    // not for its wording.
    calculated.choices.elementIndex = 5;
    EXPECT_FALSE(ModelFromDesign(calculated.state, calculated.choices).model);
}

struct ScaleCase
{
    LengthFactors factors;
    double reflector, dipole, director; // cm, cut to hundredths
};

class ScaledModelTest : public ::testing::TestWithParam<ScaleCase>
{
};

TEST_P(ScaledModelTest, ScalesEachLengthAndCutsItToHundredths)
{
    YagiModel m;
    m.elementCount = 5;
    m.spacingCm = 26.52;
    m.reflectorCm = 63.13;
    m.dipoleCm = 59.66;
    m.directorCm = 59.39;
    // The three factors apply in the order reflector, dipole, director; the case with 1.01, 0.97
    // and 0.9 would fail if two of them were exchanged.
    const YagiModel scaled = ScaledModel(m, GetParam().factors);
    EXPECT_DOUBLE_EQ(scaled.reflectorCm, GetParam().reflector);
    EXPECT_DOUBLE_EQ(scaled.dipoleCm, GetParam().dipole);
    EXPECT_DOUBLE_EQ(scaled.directorCm, GetParam().director);
    // Scaling must leave the spacing and the element count untouched, hence the exact comparison.
    EXPECT_EQ(scaled.spacingCm, m.spacingCm);
    EXPECT_EQ(scaled.elementCount, m.elementCount);
}

// Cutting to hundredths means rounding to the nearest one, not dropping decimals: 63.13 * 0.92 =
// 58.0796 is expected as 58.08, where truncation would give 58.07. Factors of 1 must return the
// lengths unchanged.
INSTANTIATE_TEST_SUITE_P(Factors, ScaledModelTest,
                         ::testing::Values(ScaleCase{{1, 1, 1}, 63.13, 59.66, 59.39},
                                           ScaleCase{{0.92, 0.92, 0.92}, 58.08, 54.89, 54.64},
                                           ScaleCase{{1.01, 0.97, 0.9}, 63.76, 57.87, 53.45}));

// The two values keep the 4:1 ratio between a folded and a split dipole.
TEST(FeedImpedanceTest, IsTheBalunsImpedance)
{
    EXPECT_EQ(FeedImpedanceOhm(DipoleKind::Split), 75);
    EXPECT_EQ(FeedImpedanceOhm(DipoleKind::Folded), 300);
}

} // namespace
} // namespace korvatin::sim
