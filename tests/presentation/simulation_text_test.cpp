// The simulation's figures, verdict and correction in the person's words:
// the decimal comma, the sections a design gets alone and beside another,
// and the sentences the window and the page share.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "presentation/simulation_text.h"
#include "engine/number_text.h"
#include "simulation/design_fixture.h"

namespace korvatin::present {
namespace {

// The sign is written apart from the magnitude of the reactance, so -12.46 becomes "- j12,5" and
// not "+ j-12,5". A reactance of zero takes the plus. Both parts have one decimal.
TEST(ImpedanceTextTest, SignOfTheReactance)
{
    EXPECT_EQ(ImpedanceText({73.24, -12.46}), "73,2 - j12,5 Ω");
    EXPECT_EQ(ImpedanceText({300, 0}), "300,0 + j0,0 Ω");
}

// A 3-element DAB 12C design with figures set by hand.
ShownRun DabRun(std::string name, double bestGainMHz, DipoleKind dipole = DipoleKind::Split)
{
    sim::testing::Design design;
    design.dipole = dipole;
    ShownRun run{std::move(name), sim::testing::ModelOf(design), {}};
    // The forward gain is 7.456 dBi and the backward gain -1.2 dBi. The front-to-back ratio is not
    // stored anywhere here: the text code has to work it out from these two, which is why the
    // backward gain is negative.
    run.figures.centre = {run.model.centreMHz, {73.24, -12.46}, 7.456, -1.2};
    run.figures.centreDbd = 7.456 - sim::kDipoleGainDbi;
    // The figures from here on are picked so that rounding shows in the text. 8.06 has to come out
    // as "8,1 dB", for example, so a cut-off decimal would be noticed.
    run.figures.centreSwr = 1.234;
    run.figures.bandMinGainDbi = 6.5;
    run.figures.bandMinFbDb = 8.06;
    run.figures.bandMaxSwr = 2.5;
    run.figures.bestGainMHz = bestGainMHz;
    return run;
}

// Pulls out the headings alone, so that one comparison checks the number of sections, their order
// and their wording together.
std::vector<std::string> Headings(const std::vector<FigureSection> &sections)
{
    std::vector<std::string> headings;
    for (const FigureSection &section : sections)
        headings.push_back(section.heading);
    return headings;
}

TEST(FigureSectionsTest, OneDesignHasNoLengthsAndEachFigureOneValue)
{
    const ShownRun run = DabRun("", 229.6);
    const std::vector<FigureSection> sections = FigureSections({run});
    // The headings are built from the model's own frequencies rather than written out, so a change
    // to the design fixture does not break the test. Only the wording and the two decimals are
    // fixed here.
    const std::string centre =
        "Ved centerfrekvensen " + DecimalText(run.model.centreMHz, 2) + " MHz:";
    const std::string band = "I båndet " + DecimalText(run.model.bandLowMHz, 2) + " - " +
                             DecimalText(run.model.bandHighMHz, 2) + " MHz:";
    // The whole list is compared, so a section of lengths ("Længder:") slipping in for a single
    // design fails here.
    EXPECT_EQ(Headings(sections), (std::vector<std::string>{centre, band, "Afstemning:"}));
    for (const FigureSection &section : sections)
        for (const FigureRow &row : section.rows)
            EXPECT_EQ(row.values.size(), 1u) << row.label;
    // An ASSERT, because the lines below index rows up to 5 and must not run when there are fewer.
    ASSERT_EQ(sections[0].rows.size(), 6u);
    EXPECT_EQ(sections[0].rows[0].values[0], "7,46 dBi = 5,31 dBd");
    EXPECT_EQ(sections[0].rows[2].values[0], "8,7 dB"); // 7,456 - (-1,2)
    EXPECT_EQ(sections[0].rows[4].values[0], "73,2 - j12,5 Ω");
    // The default dipole in DabRun is the split one, which is what gives 75 Ω and the 1:1 balun.
    // The folded dipole in the next test gives 300 Ω and 4:1 in the same row.
    EXPECT_EQ(sections[0].rows[5].label, "SWR mod 75 Ω (1:1 balun)");
    EXPECT_EQ(sections[1].rows[1].values[0], "8,1 dB");
}

// The lengths come first once two designs stand side by side, each figure
// with a value for each.
TEST(FigureSectionsTest, TwoDesignsGetTheirLengthsFirst)
{
    // Both designs are folded, so the label of the dipole's length and the impedance that the SWR
    // refers to must both follow the dipole kind.
    const std::vector<FigureSection> sections = FigureSections(
        {DabRun("a", 229.6, DipoleKind::Folded), DabRun("b", 229.6, DipoleKind::Folded)});
    // Three sections as for a single design, plus the lengths in front. The section for the centre
    // frequency therefore moves from index 0 to index 1 below.
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_EQ(sections[0].heading, "Længder:");
    EXPECT_EQ(sections[0].rows[1].label, "Dipol (foldet)");
    EXPECT_EQ(sections[1].rows[5].label, "SWR mod 300 Ω (4:1 balun)");
    for (const FigureSection &section : sections)
        for (const FigureRow &row : section.rows)
            EXPECT_EQ(row.values.size(), 2u) << row.label;
}

// Where the gain peaks relative to the centre frequency, and the percentage expected in the
// brackets after the frequency.
struct Peak
{
    double offsetPct; // of the centre
    const char *shown;
};

class BestGainTest : public ::testing::TestWithParam<Peak>
{
};

// Only a peak above the centre carries a plus; a peak at the centre no sign.
TEST_P(BestGainTest, OffsetFromTheCentreWithItsSign)
{
    // The peak depends on the model's centre frequency, which is known only once the run is built.
    // The 0 given here is replaced on the next line.
    ShownRun run = DabRun("", 0);
    // An offset of 1.04 % multiplies the centre by 1.0104, and the text must find its way back to
    // "+1,0 %". An offset of 0 multiplies by exactly 1, so the peak equals the centre with no
    // rounding error that could bring out a sign.
    run.figures.bestGainMHz = run.model.centreMHz * (1 + GetParam().offsetPct / 100);
    // The tuning section is the last one, and the peak is its first row. With one run that row has
    // one value.
    const std::string value = FigureSections({run}).back().rows.front().values.front();
    EXPECT_EQ(value, DecimalText(run.figures.bestGainMHz, 2) + " MHz (" + GetParam().shown + ")")
        << value;
}

INSTANTIATE_TEST_SUITE_P(Peaks, BestGainTest,
                         ::testing::Values(Peak{1.04, "+1,0 %"}, Peak{-2.5, "-2,5 %"},
                                           Peak{0, "0,0 %"}));

TEST(VerdictLinesTest, CalmWithoutComplaintAndEachDesignUnderItsName)
{
    // The names matter only when several designs are shown together: they become the lines ending
    // in a colon in the last check.
    ShownRun printed = DabRun("Som i rapporten", 229.6);
    ShownRun corrected = DabRun(CorrectedLengthsName(0.8), 229.6);
    // Only the printed design gets findings. The corrected one keeps its defaults and must give
    // the single calm line.
    printed.figures.findings.judged = true;
    printed.figures.findings.swrHigh = true;
    const std::vector<std::string> own = VerdictLines(printed.figures);
    ASSERT_EQ(own.size(), 2u);
    // rfind with position 0 tests only the start of the line, so it means "begins with". The rest
    // of the sentence is left open.
    EXPECT_EQ(own[1].rfind("Dipolens fødeimpedans passer dårligt til balunen: ", 0), 0u) << own[1];
    const std::vector<std::string> calm = VerdictLines(corrected.figures);
    ASSERT_EQ(calm.size(), 1u);
    EXPECT_NE(calm[0].find("ingen tegn på"), std::string::npos) << calm[0];
    // A list with one design gives the same lines as its figures alone, without the name above
    // them.
    EXPECT_EQ(VerdictLines({printed}), own);
    EXPECT_EQ(VerdictLines({printed, corrected}),
              (std::vector<std::string>{"Som i rapporten:", own[0], own[1],
                                        "Tilpasset til 0,8 cm rør:", calm[0]}));
}

// True when some line contains the part, wherever that line stands. The window and the page begin
// with different lines, so fixed positions would not serve for both.
bool Holds(const std::vector<std::string> &lines, const std::string &part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
        return line.find(part) != std::string::npos;
    });
}

// The goals are said to hold only when no goal was missed, and each one
// missed is told last; the window and the page say the factors alike.
TEST(CorrectionLinesTest, GoalsHeldOrMissed)
{
    // A correction filled in by hand, with no search behind it. The figures have more decimals
    // than the sentences show, so each expected text also checks the rounding.
    sim::CorrectionResult result;
    result.ok = true;
    result.model = DabRun("", 229.6).model;
    // The rod diameter ends up in the name of the corrected lengths, "Tilpasset til 1,2 cm rør",
    // which the window's first line must quote.
    result.model.rodDiameterCm = 1.2;
    // In order: reflector, dipole, directors. Four decimals are shown, so 0.98766 becomes 0,9877.
    result.factors = {0.98766, 1.01, 0.95};
    // In these band figures the second value is the front-to-back ratio and the third the SWR:
    // 9.94 is shown as 9,9 dB and 2.346 as 2,35.
    result.shorter = {6.1, 9.94, 2.346};
    result.longer = {6.2, 10.5, 1.9};
    result.mixed = sim::BandFigures{6.0, 8.04, 2.611};
    const std::string factors =
        "Faktorer på rapportens længder: reflektor 0,9877, dipol 1,0100, direktorer 0,9500.";
    const std::string held = "Begge mål holder";
    // The sentences about missed goals quote these values, 8,0 dB and 2,61. They equal the mixed
    // figures above.
    result.held = {6.0, 8.04, 2.611};
    // Both sentences about a missed goal share this clause, so it is written once and joined into
    // each.
    const std::string cut = " i hele båndet med elementerne skåret op til 1 mm kortere eller "
                            "længere, alle samme vej eller hver sin";
    const std::string fbMissed =
        "Forholdet mellem forstærkning forfra og bagfra kunne ikke holdes på mindst 10 dB" + cut +
        "; med de tilpassede længder falder det da til 8,0 dB.";
    const std::string swrMissed =
        "SWR kunne ikke holdes på højst 2,5" + cut + "; med de tilpassede længder når det da 2,61.";
    const std::string advice = "Heller ikke med dipolen flyttet op til 25 % af afstanden mod en "
                               "nabo kunne målene holdes. Prøv eventuelt en foldet dipol i stedet "
                               "for den almindelige eller rør med en anden diameter, og tilpas "
                               "længderne igen for dem.";
    // One outcome of the search: the goals it missed, the advice that came with them, and the
    // closing lines both texts must end with.
    struct Missed
    {
        std::vector<sim::Goal> goals;
        std::optional<sim::MatchAdvice> advice;
        std::vector<std::string> unreached; // the last lines, in order
    };
    // Three outcomes: nothing missed, the SWR alone, and both goals with advice. The advice is
    // expected after the sentences for the goals, so it is the very last line.
    for (const Missed &missed :
         {Missed{{}, std::nullopt, {}}, Missed{{sim::Goal::Swr}, std::nullopt, {swrMissed}},
          Missed{{sim::Goal::FrontToBack, sim::Goal::Swr},
                 sim::MatchAdvice{true, DipoleKind::Split},
                 {fbMissed, swrMissed, advice}}}) {
        // The same result is used for each outcome. Both fields are set every time, so nothing
        // from the previous round is left behind.
        result.unreached = missed.goals;
        result.advice = missed.advice;
        const std::vector<std::string> &unreached = missed.unreached;
        const std::vector<std::string> window = CorrectionLines(result);
        const std::vector<std::string> page = CorrectionLinesUnderReport(result, WindowControls());
        // The window opens with a line naming the corrected lengths, so its factors come second.
        // The page starts with the factors at once.
        EXPECT_NE(window[0].find("\"Tilpasset til 1,2 cm rør\""), std::string::npos) << window[0];
        EXPECT_EQ(window[1], factors);
        EXPECT_EQ(page[0], factors);
        EXPECT_EQ(page[1].rfind("Reflektor ", 0), 0u) << page[1];
        for (const std::vector<std::string> &lines : {window, page}) {
            // This works in both directions: the sentence must be there when no goal was missed
            // and must be gone as soon as one was.
            EXPECT_EQ(Holds(lines, held), unreached.empty());
            EXPECT_TRUE(Holds(lines, "1 mm kortere falder front/bag-forholdet til 9,9 dB, og SWR "
                                     "når 2,35; 1 mm længere 10,5 dB og 1,90."));
            EXPECT_TRUE(Holds(lines, "1 mm hver sin vej, som det skader mest, falder "
                                     "front/bag-forholdet til 8,0 dB, og SWR når 2,61."));
            // Compares from the last line backwards, so the expected lines must close the text in
            // this order whatever precedes them. With nothing missed there is nothing to compare,
            // and the check for the held goals carries that case.
            EXPECT_TRUE(std::equal(unreached.rbegin(), unreached.rend(), lines.rbegin()));
        }
    }
}

// The band's clause becomes a sentence of its own, or follows the span named.
TEST(BandLinesTest, RefusalsAreSentences)
{
    // A clause that starts with a small letter and already ends with a full stop.
    const std::string why = "spændet kanal 5 til 7 omfatter ikke antennens centerfrekvens.";
    // Only the first letter changes. After a named span and a colon, as on the next line, the
    // clause keeps its small letter.
    EXPECT_EQ(ReceivedBandRefusal(why), "S" + why.substr(1));
    EXPECT_EQ(SpanRefusal("21-70", why), "Spændet 21-70: " + why);
    // An empty clause has no first letter to raise and must stay empty.
    EXPECT_EQ(ReceivedBandRefusal(""), "");
}

struct RodLine
{
    const char *line;
    // The first is the rod of the model that was simulated, the second the rod of the design in
    // the main window. The remark in brackets appears when they differ.
    double shownRodCm, designRodCm;
    const char *shown;
};

class DesignLineWithRodTest : public ::testing::TestWithParam<RodLine>
{
};

TEST_P(DesignLineWithRodTest, NamesTheRodSimulated)
{
    sim::YagiModel model;
    model.designLine = GetParam().line;
    model.rodDiameterCm = GetParam().shownRodCm;
    EXPECT_EQ(DesignLineWithRod(model, GetParam().designRodCm), GetParam().shown);
}

// Equal rods leave the line as it is. Otherwise the rod at the end of the line is replaced, or
// added when the line names none. The last case has the rod's wording three times: only the final
// one may change, and a whole number is written "1 cm", without a decimal.
INSTANTIATE_TEST_SUITE_P(
    Lines, DesignLineWithRodTest,
    ::testing::Values(RodLine{"5 elementer, rør 0,8 cm", 0.8, 0.8, "5 elementer, rør 0,8 cm"},
                      RodLine{"5 elementer, rør 0,8 cm", 1.2, 0.8,
                              "5 elementer, rør 1,2 cm (hovedvinduet: 0,8 cm)"},
                      RodLine{"5 elementer", 1.2, 0.8,
                              "5 elementer, rør 1,2 cm (hovedvinduet: 0,8 cm)"},
                      RodLine{"rør, rør 0,8 cm, rør 0,8 cm", 1, 0.8,
                              "rør, rør 0,8 cm, rør 1 cm (hovedvinduet: 0,8 cm)"}));

} // namespace
} // namespace korvatin::present
