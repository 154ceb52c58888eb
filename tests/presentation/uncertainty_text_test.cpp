// The model's uncertainty in the person's words: a figure written to the
// place the finer model allows, ± beside gain, the ratios and SWR, and the
// verdict's sentence where the uncertainty is large.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "presentation/simulation_text.h"
#include "presentation/uncertainty_text.h"
#include "simulation/design_fixture.h"

namespace korvatin::present {
namespace {

// A figure with its uncertainty, and the text both together should give.
struct Rounding
{
    const char *name;
    double value, uncertainty;
    // The decimals the figure has on its own. They are the finest place allowed, even when the
    // uncertainty is smaller.
    int decimals;
    const char *text;
};

class UncertainTextTest : public ::testing::TestWithParam<Rounding>
{
};

TEST_P(UncertainTextTest, FigureRoundedToItsUncertainty)
{
    EXPECT_EQ(UncertainText(GetParam().value, GetParam().uncertainty, GetParam().decimals),
              GetParam().text);
}

// Stands for a figure that could not be worked out. It is also used further down to move a band
// figure to an unknown value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The uncertainty is rounded up to one digit and the figure to the same place: 0.17 becomes 0,2
// and 3.04 becomes 3,0. Rounding up can reach the next place: 0.095 becomes 0,1, so 2.345 is shown
// as 2,3. The place is never finer than the figure's own decimals nor coarser than whole units, so
// 12.4 gives 13 and not 20. An unknown or endless uncertainty leaves the figure alone, and a
// figure that is itself infinite becomes a dash.
INSTANTIATE_TEST_SUITE_P(
    Cases, UncertainTextTest,
    ::testing::Values(
        Rounding{"swr_to_a_tenth", 3.04, 0.17, 2, "3,0 ± 0,2"},
        Rounding{"gain_to_hundredths", 11.984, 0.02, 2, "11,98 ± 0,02"},
        Rounding{"rounded_up_never_down", 11.984, 0.011, 2, "11,98 ± 0,02"},
        Rounding{"exactly_a_tenth_stays", 2.345, 0.2, 2, "2,3 ± 0,2"},
        Rounding{"up_into_the_next_place", 2.345, 0.095, 2, "2,3 ± 0,1"},
        Rounding{"no_finer_than_the_figure", 9.38, 0.01, 1, "9,4 ± 0,1"},
        Rounding{"none_is_one_unit", 9.38, 0, 1, "9,4 ± 0,1"},
        Rounding{"whole_units", 14.01, 2.3, 2, "14 ± 3"},
        Rounding{"no_coarser_than_units", 25.3, 12.4, 1, "25 ± 13"},
        Rounding{"no_negative_zero", -0.04, 0.3, 2, "0,0 ± 0,3"},
        Rounding{"unknown_uncertainty", 3.04, kNaN, 2, "3,04"},
        Rounding{"endless_uncertainty", 3.04, kInf, 2, "3,04"},
        Rounding{"no_figure", kInf, 0.1, 1, "–"}),
    [](const auto &info) { return std::string(info.param.name); });

// A 3-element DAB 12C design with figures set by hand, and the same
// antenna as the finer model saw it.
ShownRun DabRun(std::string name = {})
{
    ShownRun run{std::move(name), sim::testing::ModelOf(sim::testing::Design{}), {}};
    sim::SimulationFigures &f = run.figures;
    f.centre = {run.model.centreMHz, {73.24, -12.46}, 7.456, -1.2};
    f.centreDbd = 7.456 - sim::kDipoleGainDbi;
    f.centreSwr = 1.234;
    f.centreFrDb = 5.04;
    f.bandMinGainDbi = 6.5;
    f.bandMinFbDb = 8.06;
    f.bandMinFrDb = 7.5;
    f.bandMaxSwr = 2.5;
    f.bestGainMHz = 229.6;
    return run;
}

// Starts from a copy, so whatever is not set below has not moved at all. The lowest gain in the
// band is one of these, and must still show the smallest step, ± 0,01.
sim::SimulationFigures Finer(const sim::SimulationFigures &f)
{
    sim::SimulationFigures finer = f;
    finer.centre.forwardDbi = 7.496;
    finer.centre.backDbi = 0.1; // F/B 7,4 against 8,656
    finer.centreFrDb = 5.1;
    // 1.40 against 1.234 is a move of 0.166, rounded up to ± 0,2, and the SWR itself then drops to
    // one decimal, 1,2.
    finer.centreSwr = 1.40;
    finer.bandMinFbDb = 7.0;
    finer.bandMinFrDb = 7.45;
    finer.bandMaxSwr = 2.8;
    return finer;
}

// Finds a value by the start of the section's heading, because the full heading goes on with the
// frequencies, and by the whole label of the row. The first design's value is taken.
std::string ValueOf(const std::vector<FigureSection> &sections, const std::string &heading,
                    const std::string &label)
{
    for (const FigureSection &section : sections)
        if (section.heading.rfind(heading, 0) == 0)
            for (const FigureRow &row : section.rows)
                if (row.label == label)
                    return row.values.front();
    // A missing row gives a text that no figure can equal, so the test fails and names the label
    // it looked for.
    return "<no " + label + ">";
}

struct Shown
{
    const char *section, *label;
    // The value before the finer model has run, and the value after.
    const char *alone, *withFiner;
};

class UncertainFiguresTest : public ::testing::TestWithParam<Shown>
{
};

// Every figure of gain, the two ratios and SWR carries ± once the finer
// model has run, the front-to-rear ratio beside the front-to-back ratio;
// before that each stands with its own decimals.
TEST_P(UncertainFiguresTest, PlusMinusOnceTheFinerModelHasRun)
{
    ShownRun run = DabRun();
    const Shown &shown = GetParam();
    EXPECT_EQ(ValueOf(FigureSections({run}), shown.section, shown.label), shown.alone);
    // Set only after the first check, so both texts come from the same run and differ by the finer
    // model alone.
    run.finer = Finer(run.figures);
    EXPECT_EQ(ValueOf(FigureSections({run}), shown.section, shown.label), shown.withFiner);
}

// The front-to-back ratio at the centre goes from 8.656 to 7.396, a move of 1.26 that rounds up to
// 2, hence "9 ± 2 dB". The impedance reads the same both times, and the gain in dBd gets no ± of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Figures, UncertainFiguresTest,
    ::testing::Values(
        Shown{"Ved", "Forstærkning fremad", "7,46 dBi = 5,31 dBd", "7,46 ± 0,04 dBi = 5,31 dBd"},
        Shown{"Ved", "Front/bag-forhold", "8,7 dB", "9 ± 2 dB"},
        Shown{"Ved", "Forhold til lap bagud", "5,0 dB", "5,0 ± 0,1 dB"},
        Shown{"Ved", "SWR mod 75 Ω (1:1 balun)", "1,23", "1,2 ± 0,2"},
        Shown{"Ved", "Fødeimpedans", "73,2 - j12,5 Ω", "73,2 - j12,5 Ω"},
        Shown{"I båndet", "Laveste forstærkning", "6,50 dBi", "6,50 ± 0,01 dBi"},
        Shown{"I båndet", "Laveste front/bag-forhold", "8,1 dB", "8 ± 2 dB"},
        Shown{"I båndet", "Laveste forhold til lap bagud", "7,5 dB", "7,5 ± 0,1 dB"},
        Shown{"I båndet", "Højeste SWR", "2,50", "2,5 ± 0,3"}));

TEST(FrontToRearTest, StandsRightAfterTheFrontToBackRatio)
{
    // Counts the rows found. Without it the loop would pass when the front-to-rear rows were gone
    // altogether.
    int found = 0;
    for (const FigureSection &section : FigureSections({DabRun()}))
        for (std::size_t i = 0; i < section.rows.size(); ++i)
            if (section.rows[i].label == FrontToRearName() ||
                section.rows[i].label == MinFrontToRearName()) {
                // The row before is read next. The index is unsigned, so at 0 the subtraction
                // would wrap round to a huge number.
                ASSERT_GT(i, 0u);
                ++found;
                EXPECT_EQ(section.rows[i - 1].label, section.rows[i].label == FrontToRearName()
                                                         ? FrontToBackName()
                                                         : MinFrontToBackName());
            }
    EXPECT_EQ(found, 2) << "at the centre and over the band";
}

struct Moved
{
    const char *name;
    // The test adds some of these and subtracts others, so that a move counts by its size and not
    // by its direction.
    double gainDb, fbDb, frDb, swr; // how far the finer model moves each band figure
    const char *named;              // the sentence's list; empty: no sentence
};

class UncertaintySentenceTest : public ::testing::TestWithParam<Moved>
{
};

TEST_P(UncertaintySentenceTest, NamesEachLargeFigureOfTheBand)
{
    const sim::SimulationFigures f = DabRun().figures;
    sim::SimulationFigures finer = f;
    finer.bandMinGainDbi -= GetParam().gainDb;
    finer.bandMinFbDb += GetParam().fbDb;
    finer.bandMinFrDb -= GetParam().frDb;
    finer.bandMaxSwr += GetParam().swr;
    const std::optional<std::string> sentence = UncertaintySentence(f, finer);
    // An empty list means that no sentence at all is expected, not a sentence with an empty list.
    if (std::string(GetParam().named).empty()) {
        EXPECT_FALSE(sentence.has_value()) << *sentence;
        return;
    }
    // Must stop the test when there is no sentence, since the optional is read right after.
    ASSERT_TRUE(sentence.has_value());
    // The words on either side of the list are part of the search, so a further figure named
    // before or after the expected ones makes it fail.
    EXPECT_NE(sentence->find(std::string(" flytter ") + GetParam().named + " sig "),
              std::string::npos)
        << *sentence;
}

// The limits are met from 0.3 dB for the gain, 2 dB for the ratios and 0.2 for the SWR; the first
// case stays just below them all. The uncertainty is rounded up as in the figures, so 2.4 dB reads
// ± 3 dB. A move that is not a number also counts as large, but the figure is then named without a
// ±.
INSTANTIATE_TEST_SUITE_P(
    Limits, UncertaintySentenceTest,
    ::testing::Values(
        Moved{"all_small", 0.29, 1.9, 1.9, 0.19, ""},
        Moved{"swr", 0, 0, 0, 0.25, "den højeste SWR (± 0,3)"},
        Moved{"gain_at_its_limit", 0.3, 0, 0, 0, "den laveste forstærkning (± 0,3 dB)"},
        Moved{"ratios", 0, 2.4, 3.1, 0,
              "det laveste front/bag-forhold (± 3 dB) og det laveste forhold til lap bagud "
              "(± 4 dB)"},
        Moved{"three", 0.5, 0, 2, 0.2,
              "den laveste forstærkning (± 0,5 dB), det laveste forhold til lap bagud (± 2 dB) "
              "og den højeste SWR (± 0,2)"},
        Moved{"unknown", kNaN, 0, 0, 0, "den laveste forstærkning"}),
    [](const auto &info) { return std::string(info.param.name); });

// The sentence follows each antenna's own verdict, and only where its own
// finer model moved far.
TEST(UncertaintyVerdictTest, FollowsTheVerdictOfTheAntennaItIsAbout)
{
    ShownRun printed = DabRun("Som i rapporten");
    ShownRun corrected = DabRun(CorrectedLengthsName(0.8));
    // Judged but with no complaint set, so the verdict is one line and the sentence on the
    // uncertainty can be told apart from it.
    printed.figures.findings.judged = true;
    const std::vector<std::string> own = VerdictLines(printed.figures);
    ASSERT_EQ(own.size(), 1u);
    printed.finer = printed.figures;
    // Only the highest SWR moves, by 0.5 and so past its limit of 0.2. That guarantees the
    // sentence which is read from the optional below.
    printed.finer->bandMaxSwr += 0.5;
    // This finer model agrees with the figures entirely. It has run, but must add no sentence
    // under the corrected design.
    corrected.finer = corrected.figures;
    const std::string sentence = *UncertaintySentence(printed.figures, *printed.finer);
    EXPECT_EQ(VerdictLines(printed.figures, &*printed.finer),
              (std::vector<std::string>{own[0], sentence}));
    const std::vector<std::string> calm = VerdictLines(corrected.figures);
    EXPECT_EQ(VerdictLines({printed, corrected}),
              (std::vector<std::string>{"Som i rapporten:", own[0], sentence,
                                        "Tilpasset til 0,8 cm rør:", calm[0]}));
    // Without the finer model the verdict goes back to its own line alone.
    printed.finer.reset();
    EXPECT_EQ(VerdictLines({printed}), own);
}

} // namespace
} // namespace korvatin::present
