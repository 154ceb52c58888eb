// What differs by the face: the remedies name the face's own controls, and
// the report's lengths and band are told apart from the simulation's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/face_text.h"

namespace korvatin::present {
namespace {

struct FaceCase
{
    const char *name;
    FaceControls controls;
    std::vector<std::string> named;  // in the remedies, in this order
    std::vector<std::string> absent; // nowhere in the verdict
};

class RemedyControlsTest : public ::testing::TestWithParam<FaceCase>
{
};

// A poor verdict on a design whose tuning is not to blame: its grades, the
// design blamed, then the remedies, and last what else the design might be.
sim::SimulationFigures PoorDesign()
{
    sim::SimulationFigures figures;
    // Gain and front-to-back ratio are the two poor grades, and gainShort and ratioShort below
    // must agree with them, since the verdict's sentences speak of both.
    figures.grades.gain = figures.grades.frontToBack = sim::Grade::Poor;
    figures.overall = sim::Grade::Poor;
    figures.findings.judged = true;
    figures.findings.elementCount = 5;
    figures.findings.gainShort = figures.findings.ratioShort = true;
    // the correction of the same design held no goals
    figures.findings.reach = sim::TuningReach::Misses;
    figures.findings.designBlamed = true;
    figures.findings.moreElements = true;
    // Worded with two decimals: 0.2 comes out as 0,20 in the last line of the verdict.
    figures.findings.otherSpacings = {0.15, 0.2, 0.3};
    return figures;
}

// The remedies go in after what is wrong and before what else the design
// might be, each naming the control of the face that shows the verdict and
// no other face's.
TEST_P(RemedyControlsTest, NameTheControlsOfTheFaceShowingThem)
{
    sim::SimulationFigures figures = PoorDesign();
    // The leading true asks for the correction remedy, Thinner for the rod remedy, and 1.2 is the
    // rod diameter that the correction sentence names as 1,2 cm.
    figures.remedies = {true, sim::RodRemedy::Thinner, 1.2, 5};
    const std::vector<std::string> lines = VerdictLines(figures, GetParam().controls);
    // In order: the grade, the design blamed, the correction, the rod remedy, more elements, other
    // spacings. The count is asserted first because each index up to 5 is used below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("Forstærkningen er dårlig (mindst ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Det er ikke afstemningen, men selve designet, der giver den lave "
                        "forstærkning og det svage forhold forfra og bagfra.");
    EXPECT_EQ(lines[4], "Flere elementer giver mere forstærkning og et bedre forhold forfra og "
                        "bagfra.");
    EXPECT_EQ(lines[5], "En anden afstand mellem elementerne (0,15, 0,20 eller 0,30 "
                        "bølgelængder) giver andre forhold mellem forstærkning, front/bag-forhold "
                        "og fødeimpedans.");
    EXPECT_NE(lines[2].find("rør på 1,2 cm"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("så vidt 5 elementer kan"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].rfind("Tyndere rør hjælper også", 0), 0u) << lines[3];
    const std::string remedies = lines[2] + '\n' + lines[3];
    // Moves past each name found, so the next must stand after it: for the command line, --correct
    // first and (--rod) later. A name that is missing leaves the position alone, and the rest are
    // still looked for.
    std::size_t at = 0;
    for (const std::string &name : GetParam().named) {
        const std::size_t found = remedies.find(name, at);
        EXPECT_NE(found, std::string::npos) << name << " in:\n" << remedies;
        if (found != std::string::npos)
            at = found + name.size();
    }
    // The ban covers the whole verdict, not just the remedies, so a grade or a cause that names
    // another face's control fails too.
    for (const std::string &line : lines)
        for (const std::string &word : GetParam().absent)
            EXPECT_EQ(line.find(word), std::string::npos) << word << " in: " << line;
}

// PageControls takes the label of its rod field, and the expected sentence quotes it back in full.
// The page bans both the window's name and the double dash of command-line options.
INSTANTIATE_TEST_SUITE_P(
    Faces, RemedyControlsTest,
    ::testing::Values(FaceCase{"Window",
                               WindowControls(),
                               {"Tryk på \"Tilpas længderne til rørdiameteren\": den finder",
                                "(rørdiameteren i simuleringsvinduet)."},
                               {"--"}},
                      FaceCase{
                          "Page",
                          PageControls("Aluminiumsstangens diameter (cm)"),
                          {"Tryk på \"Tilpas længderne til rørdiameteren\": den finder",
                           "(feltet \"Aluminiumsstangens diameter (cm)\" under Konstruktion)."},
                          {"simuleringsvinduet", "--"}},
                      FaceCase{"CommandLine",
                               CommandLineControls(),
                               {"--correct: den finder", "(--rod)."},
                               {"simuleringsvinduet", "Tryk på"}}),
    [](const ::testing::TestParamInfo<FaceCase> &info) { return std::string(info.param.name); });

// A plain TEST can share the suite name: the parameterised tests run as Faces/RemedyControlsTest,
// so GoogleTest does not see two fixtures in one suite.
TEST(RemedyControlsTest, ThickerRodsAndNoCorrectionOnceCorrected)
{
    sim::SimulationFigures figures = PoorDesign();
    // High tuning means rods that are electrically too short. A thicker rod resonates lower at the
    // same length, so Thicker is the remedy that fits it.
    figures.findings.tuning = sim::Tuning::High;
    // Turning these two off removes the lines on more elements and other spacings, so the rod
    // remedy ends the verdict.
    figures.findings.moreElements = false;
    figures.findings.otherSpacings.clear();
    // The leading false leaves the correction out, so --correct is not offered for lengths already
    // corrected.
    figures.remedies = {false, sim::RodRemedy::Thicker, 0.8, 3};
    const std::vector<std::string> lines = VerdictLines(figures, CommandLineControls());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Årsagen er, at elementerne er elektrisk for korte til denne frekvens, så "
                        "antennen er afstemt for højt.");
    EXPECT_EQ(lines[3], "Tykkere rør hjælper også (--rod).");
}

// A verdict with nothing to complain of names no remedy.
TEST(RemedyControlsTest, NoneWhereEveryFigureIsGood)
{
    sim::SimulationFigures figures = PoorDesign();
    figures.grades = {};
    figures.overall = sim::Grade::Good;
    // The design is still blamed, and more elements and other spacings are still set, but with
    // neither figure short none of it may be shown.
    figures.findings.gainShort = figures.findings.ratioShort = false;
    const std::vector<std::string> lines = VerdictLines(figures, WindowControls());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Forstærkningen er god (mindst ", 0), 0u) << lines[0];
}

struct WarningCase
{
    double rodCm;
    sim::Grade overall;
    std::optional<std::string> warning;
};

class TableLengthsWarningTest : public ::testing::TestWithParam<WarningCase>
{
};

// Only a poor simulation of the table's lengths sends the builder to the
// corrected ones, naming the rods simulated.
TEST_P(TableLengthsWarningTest, OnlyWhenTheSimulationGradesThemPoor)
{
    sim::YagiModel model;
    model.rodDiameterCm = GetParam().rodCm;
    sim::SimulationFigures figures;
    figures.overall = GetParam().overall;
    EXPECT_EQ(TableLengthsWarning(model, figures), GetParam().warning);
    // The note is expected for each grade, also where there is no warning.
    EXPECT_NE(TableLengthsNote(model).find("tabellens"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Grades, TableLengthsWarningTest,
    ::testing::Values(
        WarningCase{1.2, sim::Grade::Poor,
                    "Tabellens længder passer ikke til 1,2 cm rør; byg efter de tilpassede."},
        WarningCase{0.8, sim::Grade::Poor,
                    "Tabellens længder passer ikke til 0,8 cm rør; byg efter de tilpassede."},
        WarningCase{1.2, sim::Grade::Acceptable, std::nullopt},
        WarningCase{1.2, sim::Grade::Good, std::nullopt}));

struct BandCase
{
    const char *name;
    // In MHz. The case with -1 for both stands for a report without a band, and then the line on
    // it is left out.
    double reportLow, reportHigh;
    double judgedLow, judgedHigh;
    const char *bandText, *channel;
    std::vector<std::string> lines;
};

class BandLinesTest : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(BandLinesTest, NameTheReportsBandAndTheJudgedAndWhyTheyDiffer)
{
    const BandCase &c = GetParam();
    sim::YagiModel judged;
    judged.bandLowMHz = c.judgedLow;
    judged.bandHighMHz = c.judgedHigh;
    judged.bandText = c.bandText;
    judged.channel = c.channel;
    EXPECT_EQ(BandLines(c.reportLow, c.reportHigh, judged), c.lines);
}

const std::string kJudged = "; simuleringen og tilpasningen holder antennen til det.";

// The reason is given only where the bands differ. Channel 37 is 598 + 7 = 605 in the report but
// 598 + 8 = 606 when judged. The span of channels 36 to 38 is 3 * 8 = 24 MHz, 590 to 614, and its
// empty channel goes with the other reason. With no report band there is nothing to compare, so
// one line is left.
INSTANTIATE_TEST_SUITE_P(
    Bands, BandLinesTest,
    ::testing::Values(
        BandCase{"UhfChannelEightMegahertzWide",
                 598,
                 605,
                 598,
                 606,
                 "kanal 37",
                 "37",
                 {"Rapportens bånd: 598 - 605 MHz.",
                  "Det bedømte bånd: 598 - 606 MHz (kanal 37)" + kJudged,
                  "De er forskellige, fordi rapportens tabel regner hver kanal 7 MHz bred, mens "
                  "antennen bedømmes over hele kanalen, 598 - 606 MHz."}},
        BandCase{"VhfChannelTheSame",
                 174,
                 181,
                 174,
                 181,
                 "kanal 5",
                 "05",
                 {"Rapportens bånd: 174 - 181 MHz.",
                  "Det bedømte bånd: 174 - 181 MHz (kanal 5)" + kJudged}},
        BandCase{"SpanOfChannels",
                 598,
                 605,
                 590,
                 614,
                 "kanal 36 til 38",
                 "",
                 {"Rapportens bånd: 598 - 605 MHz.",
                  "Det bedømte bånd: 590 - 614 MHz (kanal 36 til 38)" + kJudged,
                  "De er forskellige, fordi antennen bedømmes over det valgte spænd, ikke kun "
                  "over sin egen kanal."}},
        BandCase{"NoBandInTheReport",
                 -1,
                 -1,
                 225.3,
                 226.9,
                 "DAB-blok 12C",
                 "12C",
                 {"Det bedømte bånd: 225,3 - 226,9 MHz (DAB-blok 12C)" + kJudged}}),
    [](const ::testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
