/*
 * Checks the steps from a design to the frequencies it is to be simulated at: the band it receives
 * by default, a span given in place of that band, the refusal of spans the antenna cannot serve,
 * and the sweep planned over the band that results. The table cases turn a Design into a YagiModel
 * with ModelOf and, where a span is given, put it through ParseSpan and WithReceivedBand before
 * the model is checked or planned. Printed imitates the rounding in nec2c's output, so that
 * planned points can be matched with printed ones without a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;
using testing::ModelOf;

// nec2c's frequencies: five significant digits.
double Printed(double mhz)
{
    char text[32];
    // One digit before the point and four after: a block edge at 228.128 becomes 2.2813E+02 and is
    // read back as 228.13, slightly above the edge it came from.
    std::snprintf(text, sizeof text, "%.4E", mhz);
    return std::strtod(text, nullptr);
}

struct DefaultCase
{
    const char *name;
    Design design;
    // Compared with the band only when text is not empty; the typed frequencies leave both at 0.
    double lowMHz, highMHz;
    const char *text;
    // The bare name, as "12C" from the label "12C DAB1 (Nationalt)"; empty for a typed frequency,
    // which belongs to no channel.
    const char *channel;
};

class DefaultBandTest : public ::testing::TestWithParam<DefaultCase>
{
};

TEST_P(DefaultBandTest, IsTheChannelAsSentTheBlockOrTheReportsBand)
{
    const DefaultCase &c = GetParam();
    const auto calculated = Calculate(c.design);
    const ReceivedBand band = DefaultReceivedBand(calculated.state, calculated.choices);
    // The find compares whole report lines, so the band's text must be worded and rounded just as
    // the report has it.
    if (c.text[0] == '\0') {
        // A typed frequency keeps the band the report states.
        EXPECT_NE(std::find(calculated.report.begin(), calculated.report.end(),
                            "Frekvensbånd: " + band.text),
                  calculated.report.end())
            << band.text;
    } else {
        EXPECT_EQ(band.text, c.text);
        EXPECT_DOUBLE_EQ(band.lowMHz, c.lowMHz);
        EXPECT_DOUBLE_EQ(band.highMHz, c.highMHz);
    }

    // The model must carry the same band as the direct call, for typed frequencies too; hence
    // exact equality here, where the table's edges above allow for rounding in their arithmetic.
    const YagiModel m = ModelOf(c.design);
    EXPECT_EQ(m.bandLowMHz, band.lowMHz);
    EXPECT_EQ(m.bandHighMHz, band.highMHz);
    EXPECT_EQ(m.bandText, band.text);
    EXPECT_EQ(band.channel, c.channel);
    EXPECT_EQ(m.channel, c.channel);
}

// The VHF channels here are 7 MHz wide and the UHF ones 8; a DAB block reaches 0.768 MHz to each
// side of its centre, so 12C runs from 226.592 to 228.128 MHz.
INSTANTIATE_TEST_SUITE_P(
    Designs, DefaultBandTest,
    ::testing::Values(
        DefaultCase{"BandOne", {3, Spacing::b025, "02"}, 47, 54, "kanal 02", "02"},
        DefaultCase{"BandThreeLast", {3, Spacing::b025, "12"}, 223, 230, "kanal 12", "12"},
        DefaultCase{"UhfFirst", {3, Spacing::b025, "21"}, 470, 478, "kanal 21", "21"},
        DefaultCase{"Uhf37Folded",
                    {3, Spacing::b025, "37", DipoleKind::Folded},
                    598,
                    606,
                    "kanal 37",
                    "37"},
        DefaultCase{"UhfLast", {3, Spacing::b025, "69"}, 854, 862, "kanal 69", "69"},
        DefaultCase{"Dab12cFolded",
                    {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                    227.36 - 0.768,
                    227.36 + 0.768,
                    "DAB-blok 12C",
                    "12C"},
        DefaultCase{"Dab13b",
                    {3, Spacing::b025, "13B DAB2 (Jylland)"},
                    232.496 - 0.768,
                    232.496 + 0.768,
                    "DAB-blok 13B",
                    "13B"},
        DefaultCase{"TypedSplit", {3, Spacing::b025, "600 MHz"}, 0, 0, "", ""},
        DefaultCase{
            "TypedFoldedOdd", {3, Spacing::b025, "433,925 MHz", DipoleKind::Folded}, 0, 0, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct SpanCase
{
    const char *text;
    double lowMHz, highMHz;
    // The expected text of the band, not a test name: this suite has no name generator, so gtest
    // numbers its cases by position and a new row in the middle renumbers those after it.
    const char *name;
};

class SpanTest : public ::testing::TestWithParam<SpanCase>
{
};

TEST_P(SpanTest, RunsFromTheLowerEdgeToTheHigherEdge)
{
    const SpanCase &c = GetParam();
    const SpanParse parsed = ParseSpan(c.text);
    // Fatal, because the band is dereferenced below.
    ASSERT_TRUE(parsed.band) << parsed.error;
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_DOUBLE_EQ(parsed.band->lowMHz, c.lowMHz);
    EXPECT_DOUBLE_EQ(parsed.band->highMHz, c.highMHz);
    EXPECT_EQ(parsed.band->text, c.name);
}

// Frequency decides the order, not typing: in "12-11C" the block's lower edge, 219.584 MHz, is
// below channel 12's 223, so the band runs from 219.584 to 230 and its text names the block first.
// A span with both ends alike shrinks to the one channel and its plain name.
INSTANTIATE_TEST_SUITE_P(
    Spans, SpanTest,
    ::testing::Values(SpanCase{"22-45", 478, 670, "kanal 22 til 45"},
                      SpanCase{"45-22", 478, 670, "kanal 22 til 45"},
                      SpanCase{" 05 - 12 ", 174, 230, "kanal 05 til 12"},
                      SpanCase{"37", 598, 606, "kanal 37"}, SpanCase{"37-37", 598, 606, "kanal 37"},
                      SpanCase{"11C-13B", 220.352 - 0.768, 232.496 + 0.768, "DAB-blok 11C til 13B"},
                      SpanCase{"12C DAB1 (Nationalt)-11C", 220.352 - 0.768, 227.36 + 0.768,
                               "DAB-blok 11C til 12C"},
                      SpanCase{"12-11C", 220.352 - 0.768, 230, "DAB-blok 11C til kanal 12"},
                      SpanCase{"11-12C", 216, 227.36 + 0.768, "kanal 11 til DAB-blok 12C"}));

struct RefusedSpan
{
    const char *text;
    const char *named; // what the refusal must quote or say
};

class RefusedSpanTest : public ::testing::TestWithParam<RefusedSpan>
{
};

TEST_P(RefusedSpanTest, SaysWhatIsWrongInDanish)
{
    const SpanParse parsed = ParseSpan(GetParam().text);
    EXPECT_FALSE(parsed.band);
    EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
}

// "22-70" and "22-13D" begin with a good channel, so the quoted name shows that the second end is
// looked up as well.
INSTANTIATE_TEST_SUITE_P(Spans, RefusedSpanTest,
                         ::testing::Values(RefusedSpan{"", "angiv et spænd"},
                                           RefusedSpan{"  ", "angiv et spænd"},
                                           RefusedSpan{"22-", "FRA-TIL"},
                                           RefusedSpan{"-45", "FRA-TIL"},
                                           RefusedSpan{"22-30-45", "FRA-TIL"},
                                           RefusedSpan{"22-70", "\"70\" er ikke en kanal"},
                                           RefusedSpan{"1-12", "kanallisten har 02 til 04"},
                                           RefusedSpan{"22-13D", "\"13D\" er ikke en kanal"},
                                           RefusedSpan{"600-700", "\"600\""}));

TEST(ReceivedBandTest, AJudgedBandMustHoldTheCentre)
{
    // Dereferenced unchecked here and in the tests below, so each span written there must be one
    // that ParseSpan accepts.
    const ReceivedBand span = *ParseSpan("22-45").band;
    EXPECT_EQ(ReceivedBandError(span, 601.5), "");
    EXPECT_EQ(ReceivedBandError(*ParseSpan("37-45").band, 598), "") << "the centre at an edge";
    const std::string refused = ReceivedBandError(span, 227.36);
    EXPECT_NE(refused.find("kanal 22 til 45"), std::string::npos) << refused;
    // The centre is written with a decimal comma, as Danish text has it.
    EXPECT_NE(refused.find("227,36 MHz"), std::string::npos) << refused;

    const YagiModel m = WithReceivedBand(ModelOf({3, Spacing::b025, "37"}), span);
    EXPECT_EQ(m.bandLowMHz, 478);
    EXPECT_EQ(m.bandHighMHz, 670);
    EXPECT_EQ(m.bandText, "kanal 22 til 45");
    EXPECT_EQ(m.channel, "37") << "judged over the span, the design's own channel stays";
    EXPECT_EQ(present::FailureText(ModelRefusal(m)), "");
}

// A span the design's elements cannot serve is refused before anything is
// simulated, by the span's check and by the model's, with the limits named;
// a wide span within them is a model that can be written as a deck.
struct ServedCase
{
    const char *name;
    Design design;
    const char *span;
    // True: both checks must be silent and a sweep must come out. False: both must refuse.
    bool served;
};

class ServedSpanTest : public ::testing::TestWithParam<ServedCase>
{
};

TEST_P(ServedSpanTest, RefusesASpanWiderThanTheDesignServes)
{
    const ServedCase &c = GetParam();
    const YagiModel design = ModelOf(c.design);
    const ReceivedBand span = *ParseSpan(c.span).band;
    // The span is put on the model before it is judged, so WithReceivedBand has to take an
    // unserved span too and leave the refusal to ModelRefusal.
    const YagiModel m = WithReceivedBand(design, span);
    const std::string refused = ReceivedBandError(span, design.centreMHz);
    if (c.served) {
        EXPECT_EQ(refused, "");
        EXPECT_EQ(present::FailureText(ModelRefusal(m)), "");
        EXPECT_FALSE(PlanSweep(m).pointsMHz.empty());
        return;
    }
    EXPECT_NE(refused.find("bredere, end antennen kan tjene"), std::string::npos) << refused;
    EXPECT_NE(refused.find("30 %"), std::string::npos) << refused;
    // The model's message must contain the span check's whole text, which keeps the two from
    // giving different reasons.
    EXPECT_NE(present::FailureText(ModelRefusal(m)).find(refused), std::string::npos) << present::FailureText(ModelRefusal(m));
}

// Around channel 37, whose middle is 602 MHz, 21-48 ends at 694, about 15 % above, and is served;
// 21-69 ends at 862, about 43 % above, and is not.
INSTANTIATE_TEST_SUITE_P(
    Spans, ServedSpanTest,
    ::testing::Values(
        ServedCase{"UhfAroundChannel37", {7, Spacing::b025, "37"}, "22-45", true},
        ServedCase{"UhfChannels21To48", {7, Spacing::b025, "37"}, "21-48", true},
        ServedCase{"DabBlocks", {5, Spacing::b020, "12C DAB1 (Nationalt)"}, "11C-13B", true},
        ServedCase{"VhfAndUhf",
                   {5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                   "02-69",
                   false},
        ServedCase{"BlockToUhf", {5, Spacing::b020, "12C DAB1 (Nationalt)"}, "12C-50", false},
        ServedCase{"BandIToBandIII", {7, Spacing::b025, "02"}, "02-12", false},
        ServedCase{"WholeUhfBand", {7, Spacing::b025, "37"}, "21-69", false}),
    [](const auto &info) { return std::string(info.param.name); });

struct SweepCase
{
    const char *name;
    Design design;
    const char *span; // empty: the design's own band
};

class PlanSweepTest : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P(PlanSweepTest, HoldsTheCentreAndTheBandEdgesAndFivePointsBetween)
{
    YagiModel m = ModelOf(GetParam().design);
    if (GetParam().span[0] != '\0')
        m = WithReceivedBand(m, *ParseSpan(GetParam().span).band);
    const std::vector<double> &f = PlanSweep(m).pointsMHz;
    ASSERT_FALSE(f.empty());

    // Looked up by exact value: the centre and the edges must be in the plan unrounded, not merely
    // near a point.
    for (const double point : {m.centreMHz, m.bandLowMHz, m.bandHighMHz})
        EXPECT_NE(std::find(f.begin(), f.end(), point), f.end()) << point << " is a point";
    // A DAB block is only 1.536 MHz wide, less than the 2.3 MHz step allowed at 227 MHz, so an
    // even 1 % grid would fail here; the plan has to be finer inside a narrow band.
    EXPECT_GE(std::count_if(f.begin(), f.end(),
                            [&](double p) { return p > m.bandLowMHz && p < m.bandHighMHz; }),
              5);
    // The sweep reaches at least 11 % to each side of the centre, and further where the band does:
    // with span 22-45 on channel 37 it must go down to 478 MHz, well past 0.89 times the centre.
    EXPECT_LE(f.front(), std::min(m.centreMHz * 0.89, m.bandLowMHz));
    EXPECT_GE(f.back(), std::max(m.centreMHz * 1.11, m.bandHighMHz));
    EXPECT_GT(f.front(), 0);

    for (std::size_t i = 1; i < f.size(); ++i) {
        // Strict, so a frequency that is wanted for two reasons, say as an edge and as a grid
        // point, may still appear only once.
        EXPECT_LT(f[i - 1], f[i]) << "ascending, each once";
        EXPECT_LE(f[i] - f[i - 1], m.centreMHz * 0.0102) << "about 1 % at the coarsest";
    }
    // Every point is read back from nec2c's five digits as itself.
    const SweepPlan plan{f};
    // This also demands that neighbouring points stay apart after rounding; two that print alike
    // could not both be found again.
    for (const double point : f)
        EXPECT_EQ(PlannedMHz(plan, Printed(point)), point);

    // The band's points are exactly those the analysis judges.
    const std::vector<double> judged = JudgedPoints(m, plan).pointsMHz;
    ASSERT_FALSE(judged.empty());
    EXPECT_EQ(judged.front(), m.bandLowMHz);
    EXPECT_EQ(judged.back(), m.bandHighMHz);
    // Asked with the printed value: block 12C's lower edge 226.592 prints as 226.59, just outside
    // the band, yet must count as judged, while points beyond the edges must not.
    for (const double point : f)
        EXPECT_EQ(InJudgedBand(m, Printed(point)),
                  std::find(judged.begin(), judged.end(), point) != judged.end())
            << point;
}

// The spans cover a band reaching beyond the 11 % sweep, one of several DAB blocks, and one with
// the design's own channel at its lower end.
INSTANTIATE_TEST_SUITE_P(
    Designs, PlanSweepTest,
    ::testing::Values(
        SweepCase{"Channel02", {3, Spacing::b025, "02"}, ""},
        SweepCase{"Dab12cSplit", {3, Spacing::b025, "12C DAB1 (Nationalt)"}, ""},
        SweepCase{"Dab11cFolded", {3, Spacing::b025, "11C DAB2 (Øerne)", DipoleKind::Folded}, ""},
        SweepCase{"Channel37", {3, Spacing::b025, "37"}, ""},
        SweepCase{"Channel69", {3, Spacing::b025, "69"}, ""},
        SweepCase{"Typed600", {3, Spacing::b025, "600 MHz"}, ""},
        SweepCase{"TypedOddFrequency", {3, Spacing::b025, "433,925 MHz"}, ""},
        SweepCase{"SpanWiderThanTheSweep", {3, Spacing::b025, "37"}, "22-45"},
        SweepCase{"SpanOfBlocks", {3, Spacing::b025, "12C DAB1 (Nationalt)"}, "11C-13B"},
        SweepCase{"SpanEndingAtTheCentreChannel", {3, Spacing::b025, "05"}, "05-07"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
