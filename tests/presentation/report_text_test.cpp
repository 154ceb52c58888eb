/*
 * Builds antenna designs the way the program's steps would and checks the Danish report made from
 * them. The Design helper collects a DesignState and DesignChoices through chained calls;
 * MakeDesign turns the two into numbers and ReportOf turns those into lines. Fixed texts pin down
 * wording, rounding and line order, while other tests compare the report with the design's own
 * numbers. Some cases use figures beyond what the rounding can hold, where the report stops early
 * or the drawing cannot be made. Lines are often read by index, so an added line shifts many
 * checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
#include "expected_reports.h"
#include "presentation/report_text.h"

using namespace korvatin;
using namespace korvatin::present;
using Lines = std::vector<std::string>;

namespace {

// The state as the program has it after start-up and step 1.
struct Design
{
    DesignState state;
    DesignChoices choices;

    // The selection goes into both the state and the choices, since MakeDesign takes the two
    // together; returning the object lets the calls be chained.
    Design &channel(const char *item)
    {
        ApplyChannelSelection(state, std::string_view(item));
        choices.mode = EntryMode::Channel;
        choices.channelText = item;
        return *this;
    }
    Design &frequency(const char *text)
    {
        EXPECT_EQ(ApplyFrequencyText(state, text), FrequencyEntry::Accepted);
        choices.mode = EntryMode::Frequency;
        return *this;
    }
    Design &elements(int count, int spacing = 2)
    {
        // The index counts from three elements: 3 gives 0, 4 gives 1 and 7 gives 4. Exactly one
        // spacing flag is set for 0 to 3; another number would set none.
        choices.elementIndex = count - 3;
        choices.spacing = SpacingChoices{spacing == 0, spacing == 1, spacing == 2, spacing == 3};
        return *this;
    }
    Design &folded()
    {
        // The bandwidth goes with the dipole and must be changed with it, as the constructor has
        // set the split dipole's.
        choices.dipole = DipoleKind::Folded;
        state.bandwidthPct = kFoldedDipoleBandwidthPct;
        return *this;
    }

    Design()
    {
        state.foldDiameter = kDefaultFoldDiameter;
        state.rodDiameter = kDefaultRodDiameter;
        state.endGap = kDefaultEndGap;
        state.bandwidthPct = kSplitDipoleBandwidthPct;
    }

    ReportText report() const { return ReportOf(MakeDesign(state, choices)); }

    // Only for designs whose report goes through; tests of a stopped report call report()
    // themselves.
    Lines run()
    {
        const ReportText text = report();
        EXPECT_TRUE(text.whole);
        return text.lines;
    }
};

} // namespace

TEST(ReportTest, Channel05FourElementsSplitDipole)
{
    // Channel 05 is centred on 177.5 MHz, and 30000 / 177.5 = 169.01 cm. The boom is three gaps of
    // the unrounded 42.2535 cm, hence 126,76 and not 3 * 42.25 = 126.75. The material is 82.14 +
    // 78.25 + 2 * 77.07 less the 0.6 cm gap, 313.93.
    const Lines expected = {
        "Kanal nummer: 05",
        "Frekvensbånd: 174 - 181 MHz",
        "Billede: 175,25 MHz",
        "Lyd: 180,75 MHz",
        "Center frekvens: 177,5MHz",
        "Bølgelængde: 169,01cm",
        "Forstærkning (Gain): ca. 10,4db",
        "",
        "Afstanden mellem alle elementerne er 42,25cm. Hvilket betyder, at antennen bliver "
        "126,76cm lang. Elementerne fordeler sig således:",
        "Reflektor længde = 82,14cm",
        "Dipol længde = 78,25cm",
        "Director1 længde = 77,07cm",
        "Director2 længde = 77,07cm",
        "",
        "Samlet materiale forbrug: 313,93cm",
        "Under forudsætning af at dipolens to stykker anbringes med en afstand på:",
        "0,6cm",
        "Elementerne bør laves i 0,5cm - 1cm aluminiumsstænger.",
    };
    EXPECT_EQ(Design().channel("05").elements(4, 2).run(), expected);
}

TEST(ReportTest, DabBlockFiveElementsFoldedDipole)
{
    const Lines expected = test::ExpectedDabReport();
    EXPECT_EQ(Design().channel("12C DAB1 (Nationalt)").elements(5, 1).folded().run(), expected);
}

TEST(ReportTest, TypedFrequencies)
{
    // A typed frequency has no channel or carrier lines, so the band comes first. It reaches 2.5 %
    // to each side: 100 * 0.975 = 97.5 and 100 * 1.025 = 102.5.
    const Lines hundred = Design().frequency("100").elements(3).run();
    const Lines expected = {
        "Frekvensbånd: 97,5 - 102,5 MHz",
        "Center frekvens: 100MHz",
        "Bølgelængde: 300cm",
        "Forstærkning (Gain): ca. 9,4db",
        "",
        "Afstanden mellem alle elementerne er 75cm. Hvilket betyder, at antennen bliver 150cm "
        "lang. Elementerne fordeler sig således:",
        "Reflektor længde = 143,7cm",
        "Dipol længde = 135,9cm",
        "Director1 længde = 135,3cm",
        "",
        "Samlet materiale forbrug: 414,3cm",
        "Under forudsætning af at dipolens to stykker anbringes med en afstand på:",
        "0,6cm",
        "Elementerne bør laves i 0,5cm - 1cm aluminiumsstænger.",
    };
    EXPECT_EQ(hundred, expected);

    // The centre keeps three decimals and the band two: 100.1234 * 0.975 = 97.6203 gives 97,62,
    // and 100.1234 * 1.025 = 102.6265 gives 102,63.
    const Lines odd = Design().frequency("100,1234").elements(3).run();
    EXPECT_EQ(odd[0], "Frekvensbånd: 97,62 - 102,63 MHz");
    EXPECT_EQ(odd[1], "Center frekvens: 100,123MHz");
    EXPECT_EQ(odd[2], "Bølgelængde: 299,63cm");
}

TEST(ReportTest, CarrierLinesOfTheBands)
{
    const Lines uhf = Design().channel("21").elements(4).run();
    EXPECT_EQ(uhf[1], "Frekvensbånd: 470 - 477 MHz");
    EXPECT_EQ(uhf[2], "Billede: 471,25 MHz");
    EXPECT_EQ(uhf[3], "Lyd: 476,75 MHz");
    const Lines band1 = Design().channel("02").elements(4).run();
    EXPECT_EQ(band1[2], "Billede: 48,25 MHz");
    EXPECT_EQ(band1[3], "Lyd: 53,75 MHz");
}

TEST(ReportTest, SevenElementsCountFiveDirectors)
{
    const Lines lines = Design().channel("05").elements(7, 3).run();
    Lines directors;
    for (const std::string &line : lines)
        if (line.rfind("Director", 0) == 0)
            directors.push_back(line);
    const Lines expected = {"Director1 længde = 74,2cm", "Director2 længde = 74,2cm",
                            "Director3 længde = 74,2cm", "Director4 længde = 74,2cm",
                            "Director5 længde = 74,2cm"};
    EXPECT_EQ(directors, expected);
    // 5 x 74,2 + 80,28 (reflector) + 76,3 (0,455 x 169,01 less the gap).
    EXPECT_EQ(lines[lines.size() - 4], "Samlet materiale forbrug: 527,58cm");
}

TEST(ReportTest, AppliedGapChangesOnlyTheMaterialLines)
{
    const Lines base = Design().channel("05").elements(4).run();
    struct Case
    {
        double gap;
        const char *total, *gapLine;
    };
    // 0.125 is an exact tie and is printed as 0,12, not 0,13. The total falls as the gap grows:
    // from the 314.53 cm of rods, a gap of 0.125 leaves about 314.41 and one of 0.8 leaves 313.73.
    for (const Case &c : {Case{0.125, "Samlet materiale forbrug: 314,41cm", "0,12cm"},
                          Case{0.8, "Samlet materiale forbrug: 313,73cm", "0,8cm"}}) {
        Design d;
        d.channel("05").elements(4);
        d.state.endGap = c.gap;
        Lines changed = d.run();
        ASSERT_EQ(changed.size(), base.size());
        EXPECT_EQ(changed[14], c.total);
        EXPECT_EQ(changed[16], c.gapLine);
        // Puts the two lines that may differ back to the base, so that the comparison below covers
        // the others.
        changed[14] = base[14];
        changed[16] = base[16];
        EXPECT_EQ(changed, base) << "gap " << c.gap;
    }
    Design folded;
    folded.channel("05").elements(4).folded().state.endGap = 0.125;
    EXPECT_EQ(folded.run()[19], "  Dipol ende afstand = 0,12cm (flodet)");
}

TEST(ReportTest, LineCountsAndTheOneSpacingLine)
{
    struct Case
    {
        const char *item; // nullptr: typed frequency
        int elements;
        bool folded;
        size_t lines;
    };
    // From the 18 lines of channel 05 with four elements, three more directors add three and a
    // folded dipole also adds three, 21 in both cases. A DAB block lacks the two carrier lines,
    // 16, and a typed frequency the channel line as well, 15. Channel 69 with three elements and a
    // folded dipole is 18 - 1 + 3 = 20.
    for (const Case &c : {Case{"05", 4, false, 18}, Case{"05", 7, false, 21},
                          Case{"05", 4, true, 21}, Case{"11C DAB2 (Øerne)", 4, false, 16},
                          Case{nullptr, 4, false, 15}, Case{"69", 3, true, 20},
                          Case{nullptr, 7, true, 21}}) {
        Design d;
        c.item ? d.channel(c.item) : d.frequency("500");
        d.elements(c.elements, 3);
        if (c.folded)
            d.folded();
        const Lines lines = d.run();
        EXPECT_EQ(lines.size(), c.lines) << (c.item ? c.item : "typed") << " " << c.elements;
        int spacingLines = 0;
        for (const std::string &line : lines)
            spacingLines += line.rfind(kSpacingLinePrefix, 0) == 0;
        EXPECT_EQ(spacingLines, 1);
        EXPECT_EQ(d.run(), lines) << "a second run must give the same lines";
    }
}

TEST(ReportTest, TheDrawingIsBroughtUpToDateAfterTheReflectorLine)
{
    for (const char *item : {"05", "12C DAB1 (Nationalt)"}) {
        Design d;
        d.channel(item).elements(4).folded();
        const ReportText report = d.report();
        // drawingAfter counts the lines written before the drawing is updated, so the reflector's
        // line has index drawingAfter - 1. Without this check a count of 0 would wrap round to a
        // huge index.
        ASSERT_GT(report.drawingAfter, 0u);
        ASSERT_LT(report.drawingAfter, report.lines.size());
        EXPECT_EQ(report.lines[report.drawingAfter - 1].rfind("Reflektor længde = ", 0), 0u)
            << item;
        EXPECT_EQ(report.lines[report.drawingAfter],
                  "Dipol længde = " +
                      RoundedNumberText(MakeDesign(d.state, d.choices).geometry.unfoldedLength, 2) +
                      "cm (ej foldet)")
            << "the report's rod is the design's geometry";
    }
}

TEST(ReportTest, AbsurdFrequenciesStopTheRunAtTheOverflowingLine)
{
    struct Case
    {
        const char *typed;
        size_t linesBefore; // lines appended before the one that overflows
    };
    // 10^16 MHz overflows the centre line, 10^-13 MHz the wavelength line.
    for (const Case &c : {Case{"10000000000000000", 1}, Case{"0,0000000000001", 2}}) {
        Design d;
        d.frequency(c.typed).elements(4);
        const ReportText report = d.report();
        EXPECT_FALSE(report.whole) << c.typed;
        // With 1 only the band line is there; with 2 the centre line too. The line that overflows
        // is not added.
        EXPECT_EQ(report.lines.size(), c.linesBefore) << c.typed;
        EXPECT_EQ(report.drawingAfter, ReportText::kNoDrawing)
            << c.typed << ": stopped before the reflector's line, the drawing stays as it was";
    }
}

// The report words the design's numbers.
TEST(ReportTest, ShowsTheDesignsNumbers)
{
    for (Design d : {Design().frequency("100").elements(3),
                     Design().frequency("600").elements(7, 1).folded()}) {
        // Made from the same state and choices as the report, so the test needs no fixed figures
        // and follows a change in the design's formulas.
        const AntennaDesign numbers = MakeDesign(d.state, d.choices);
        std::string report;
        for (const std::string &line : ReportOf(numbers).lines)
            report += line + "\n";
        for (const std::string &shown :
             {"Reflektor længde = " + NumberText(numbers.reflectorCm) + "cm",
              "Director1 længde = " + NumberText(numbers.directorCm) + "cm",
              "Samlet materiale forbrug: " + NumberText(numbers.materialCm) + "cm",
              "antennen bliver " + NumberText(numbers.boomLengthCm) + "cm lang"})
            EXPECT_NE(report.find(shown), std::string::npos) << shown << "\n" << report;
    }
}

// Where a figure is beyond the rounding the design says so, exactly where the
// report stops or the construction window's drawing cannot round what it shows.
TEST(ReportTest, RoundsWholeWhereTheRunGoesThrough)
{
    struct Case
    {
        const char *name;
        const char *mhz;
        bool folded;
        double rod, fold;
    };
    for (const Case &c :
         {Case{"ordinary", "500", false, kDefaultRodDiameter, kDefaultFoldDiameter},
          Case{"centre too large", "10000000000000000", false, kDefaultRodDiameter,
               kDefaultFoldDiameter},
          Case{"wavelength too large", "0,0000000000001", false, kDefaultRodDiameter,
               kDefaultFoldDiameter},
          Case{"rod too thick to print", "500", true, 1e17, kDefaultFoldDiameter},
          Case{"rod too thick, split", "500", false, 1e17, kDefaultFoldDiameter},
          // The rod to bend comes out near nothing, but the bend marks lie far
          // beyond the rounding: only the construction window's drawing stops.
          Case{"bend marks too far to draw", "500", false, 1e17, 1.027e17}}) {
        Design d;
        d.frequency(c.mhz).elements(4);
        if (c.folded)
            d.folded();
        // Set after folded() and straight into the state, with no entry step in between, so that
        // diameters like 1e17 get in.
        d.state.rodDiameter = c.rod;
        d.state.foldDiameter = c.fold;
        const AntennaDesign design = MakeDesign(d.state, d.choices);
        // Starts from whether the report ran through; a figure that the drawing cannot round can
        // only turn it to false. RoundsWhole must match the two together.
        bool ran = ReportOf(design).whole;
        // The rounded values are thrown away; what counts is whether RoundingOverflow comes up on
        // the way, from the figures drawn or from the balun lengths.
        try {
            // What the construction window's drawing shows.
            for (const double shown : {design.geometry.markOffset, design.geometry.unfoldedLength,
                                       d.state.endGap, design.geometry.halfDipoleLength})
                (void)RoundedHundredths(shown);
            (void)ComputeBalunLengths(d.state.wavelength);
        } catch (const RoundingOverflow &) {
            ran = false;
        }
        EXPECT_EQ(RoundsWhole(design), ran) << c.name;
    }
}
