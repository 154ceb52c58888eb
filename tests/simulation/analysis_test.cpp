/*
 * Tests the analysis of antenna sweeps on made-up results: Sweep() fills the frequencies planned
 * for a model with chosen gains and impedances, so the expected figures can be worked out by hand.
 * Analyse() turns model and sweep into figures and grades, which are checked directly or through
 * the Danish sentences of VerdictLines(); SweepTable() is checked as text. Dab() is the base
 * antenna, and the DabWith() overloads change its element count and band width. A sweep must be
 * analysed with the model it was built from, because the band edges decide which of its points
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <tuple>

#include "presentation/simulation_text.h"
#include "analysis/analysis.h"
#include "nec/nec_deck.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

// An antenna impedance, the feed impedance it is measured against and the standing wave ratio
// expected, INFINITY where everything or more is reflected.
struct SwrCase
{
    Impedance z;
    double z0, swr;
};

class SwrTest : public ::testing::TestWithParam<SwrCase>
{
};

TEST_P(SwrTest, FollowsTheReflectionAgainstTheFeed)
{
    const double swr = Swr(GetParam().z, GetParam().z0);
    // The difference of two infinities is NaN, which fits no tolerance, so infinity is tested for
    // by itself.
    if (std::isinf(GetParam().swr))
        EXPECT_TRUE(std::isinf(swr)) << swr;
    else
        EXPECT_NEAR(swr, GetParam().swr, 1e-9);
}

// For 50 + j50 against 50 the reflection is 50 / 111.8 = 0.447, and (1 + 0.447) / (1 - 0.447) =
// 2.618, which is (3 + √5) / 2. The sign of the reactance changes nothing. A pure reactance
// reflects everything, and a negative resistance reflects more than it gets; both count as
// infinite.
INSTANTIATE_TEST_SUITE_P(Impedances, SwrTest,
                         ::testing::Values(SwrCase{{75, 0}, 75, 1}, SwrCase{{150, 0}, 75, 2},
                                           SwrCase{{25, 0}, 75, 3}, SwrCase{{300, 0}, 75, 4},
                                           SwrCase{{50, 50}, 50, (3 + std::sqrt(5.0)) / 2},
                                           SwrCase{{50, -50}, 50, (3 + std::sqrt(5.0)) / 2},
                                           SwrCase{{0, 30}, 75, INFINITY},
                                           SwrCase{{-5, 0}, 75, INFINITY}));

// A band III antenna of 227,36 MHz, band 221,68 - 233,04 MHz, with the sweep
// its plan asks for: 1 % steps from -12 % to +12 %.
YagiModel Dab()
{
    YagiModel m;
    m.elementCount = 5;
    m.dipole = DipoleKind::Split;
    m.spacingCm = 26.39;
    m.reflectorCm = 64.13;
    m.dipoleCm = 60.97;
    m.directorCm = 59.25;
    m.rodDiameterCm = 0.8;
    m.foldDiameterCm = 2.16;
    m.endGapCm = 0.6;
    // The band edges lie 2.5 % either side of the centre, so of points in 1 % steps those from -2
    // % to +2 % fall inside: 222.81 to 231.91 MHz.
    m.centreMHz = 227.36;
    m.bandLowMHz = 221.68;
    m.bandHighMHz = 233.04;
    m.tableGainDb = 11;
    return m;
}

// nec2c's frequencies: five significant digits.
double Printed(double mhz)
{
    std::ostringstream text;
    // Scientific notation puts one digit before the point, so a precision of 4 gives five digits:
    // 227.3651 becomes 2.2737e+02 and reads back as 227.37.
    text.precision(4);
    text << std::scientific << mhz;
    return std::stod(text.str());
}

// A sweep whose forward gain peaks at peakMHz, `peakDbi` there; F/B,
// F/R (when given; else the back is the strongest rear lobe) and impedance
// are given inside the band and kept harmless outside it.
NecOutput Sweep(const YagiModel &m, double peakMHz, double bandFb, Impedance bandZ,
                double peakDbi = 11, double bandFr = NAN)
{
    // The points come from the model's own plan, so a changed centre or band moves them too.
    const SweepPlan plan = PlanSweep(m);
    NecOutput out;
    for (const double f : plan.pointsMHz) {
        // Decided on the planned frequency, before rounding, so that rounding cannot move a point
        // across a band edge here.
        const bool inBand = f >= m.bandLowMHz && f <= m.bandHighMHz;
        FrequencyResult point;
        point.mhz = Printed(f);
        // A parabola that loses 1 dB at 10 MHz from the peak and 4 dB at 20 MHz. The unrounded
        // frequency is used, so a peak set on a planned point gives exactly peakDbi there.
        point.forwardDbi = peakDbi - std::pow((f - peakMHz) / 10, 2);
        // A negative bandFb makes the back lobe stronger than the front one, as in the cases with
        // -2 dB.
        point.backDbi = point.forwardDbi - (inBand ? bandFb : 25);
        // Without bandFr the rear level is left at its default, at every point of the sweep.
        if (!std::isnan(bandFr))
            point.rearDbi = point.forwardDbi - (inBand ? bandFr : 20);
        // 75 Ω is a perfect match for the split dipole, so a point outside the band cannot raise
        // the SWR by mistake.
        point.z = inBand ? bandZ : Impedance{75, 0};
        out.sweep.push_back(point);
    }
    return out;
}

// The 5-element antenna above with another element count, its spacing
// 0,20 wavelengths (0,25 for 3 elements, the only one they offer).
YagiModel DabWith(int elements)
{
    // Only count and spacing change; the rod lengths stay those of the 5-element antenna. That
    // does no harm here, because the sweep is made up and does not follow from the lengths.
    YagiModel m = Dab();
    m.elementCount = elements;
    m.spacingCm = Printed((elements == 3 ? 0.25 : 0.2) * kLightCmMHz / m.centreMHz);
    return m;
}

// One design and made-up sweep with the verdict it must get. The lengths and the reach of the
// correction are given apart from the sweep, so the same figures can be judged before and after
// the correction.
struct VerdictCase
{
    const char *name;
    int elements;
    Lengths lengths;
    double peakMHz, bandFb;
    // Held constant over the band and measured against 75 Ω: 60 - j10 gives an SWR of 1.31, 150 +
    // j40 gives 2.18 and 20 - j30 gives 4.39, which the verdict prints as 4,4.
    Impedance bandZ;
    // Expected wherever the overall grade is Poor, whatever the cause: a poor SWR with the peak in
    // mid-band sets it as well.
    bool detuned;
    std::vector<std::string> phrases; // found in the verdict, in this order
    std::vector<std::string> absent;  // found nowhere in it
    // what the correction of the same design found
    TuningReach reach = TuningReach::NotTried;
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase>
{
};

TEST_P(VerdictTest, NamesWhatIsWrongTheCauseAndTheRemediesInOrder)
{
    const VerdictCase &c = GetParam();
    const YagiModel m = DabWith(c.elements);
    const SimulationFigures f =
        Analyse(m, Sweep(m, c.peakMHz, c.bandFb, c.bandZ), c.lengths, c.reach);
    EXPECT_EQ(f.detuned, c.detuned);
    // As the simulation window tells it, its remedies naming its controls.
    std::string all;
    // The newline after each sentence keeps a phrase from matching across the border between two
    // of them.
    for (const std::string &sentence : korvatin::present::VerdictLines(f))
        all += sentence + "\n";
    // The search for each phrase starts behind the previous match, which is what enforces the
    // order. A missing phrase leaves the position alone, so those after it are still looked for
    // and one gap does not fail them all.
    std::size_t at = 0;
    for (const std::string &phrase : c.phrases) {
        const std::size_t found = all.find(phrase, at);
        EXPECT_NE(found, std::string::npos) << phrase << " after " << at << " in:\n" << all;
        if (found != std::string::npos)
            at = found + phrase.size();
    }
    // Searched from the start of the text, as an unwanted phrase is wrong wherever it stands.
    for (const std::string &phrase : c.absent)
        EXPECT_EQ(all.find(phrase), std::string::npos) << phrase << " in:\n" << all;
}

// Fragments of the Danish verdict shared by the cases below. They are compared byte for byte, so a
// change of wording in the presentation code must be repeated here.
const std::string kCorrect = "Tryk på \"Tilpas længderne til rørdiameteren\"";
const std::string kMore = "Flere elementer";
const std::string kSpacing = "En anden afstand";
const std::string kBlamed = "Det er ikke afstemningen, men selve designet";
const std::string kUntried = "viser først tilpasningen af længderne til rørene; den er ikke kørt";
// What the program does not offer: a matching section, or a spacing for 3 elements.
const std::vector<std::string> kNeverOffered = {"tilpasningsled", "Et tilpasningsled"};

INSTANTIATE_TEST_SUITE_P(
    Sweeps, VerdictTest,
    ::testing::Values(
        VerdictCase{"InTune",
                    5,
                    Lengths::Printed,
                    227.36,
                    15,
                    {60, -10},
                    false,
                    {"Forstærkningen er god", "front/bag-forholdet er godt", "SWR er godt"},
                    {kCorrect, kMore, kSpacing, "Årsagen"}},
        VerdictCase{"PeakOnePercentLowIsFine",
                    5,
                    Lengths::Printed,
                    225.09,
                    15,
                    {60, -10},
                    false,
                    {},
                    {"centerfrekvensen", kCorrect}},
        // A peak outside the band is no fault while the band's figures hold:
        // the gain there is acceptable, and nothing is blamed on the tuning.
        VerdictCase{"PeakBelowTheBandWithAcceptableGain",
                    5,
                    Lengths::Printed,
                    218.27,
                    15,
                    {60, -10},
                    false,
                    {"Forstærkningen er acceptabel", "selve designet", kCorrect},
                    {"for tykke", "Tyndere", "centerfrekvensen"}},
        VerdictCase{"PeakAboveTheBandWithAcceptableGain",
                    5,
                    Lengths::Printed,
                    238.73,
                    15,
                    {60, -10},
                    false,
                    {"Forstærkningen er acceptabel"},
                    {"for korte", "Tykkere", "centerfrekvensen"}},
        VerdictCase{"PeakFarBelowTheBand",
                    5,
                    Lengths::Printed,
                    204.624,
                    15,
                    {60, -10},
                    true,
                    {"Forstærkningen er dårlig",
                     "ligger ved 204,62 MHz, 10,0 % under centerfrekvensen og uden for båndet",
                     "for tykke", kCorrect,
                     "Tyndere rør hjælper også (rørdiameteren i simuleringsvinduet)"},
                    {kMore, kSpacing}},
        VerdictCase{"PeakFarBelowTheBandAfterTheCorrection",
                    5,
                    Lengths::Corrected,
                    204.624,
                    15,
                    {60, -10},
                    true,
                    {"for tykke", "Tyndere rør hjælper"},
                    {kCorrect}},
        VerdictCase{"PeakFarAboveTheBand",
                    5,
                    Lengths::Printed,
                    250.096,
                    15,
                    {60, -10},
                    true,
                    {"10,0 % over centerfrekvensen", "for korte", kCorrect, "Tykkere rør"},
                    {"Tyndere"}},
        // A poor SWR alone is the feed's, however far the peak lies.
        VerdictCase{"PoorSwrWithThePeakAboveTheBand",
                    5,
                    Lengths::Printed,
                    238.73,
                    15,
                    {20, -30},
                    true,
                    {"SWR er dårligt", "fødeimpedans passer dårligt", kCorrect},
                    {"for korte", "Tykkere"}},
        VerdictCase{"PoorFrontToBack",
                    5,
                    Lengths::Printed,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {"front/bag-forholdet er dårligt (mindst -2,0 dB;", kBlamed, kCorrect, kMore,
                     "(0,15, 0,25 eller 0,30 bølgelængder)"},
                    {"Tyndere", "Tykkere", kUntried},
                    TuningReach::Misses},
        // The design is blamed only where the correction found no lengths
        // that hold the goals: before it has run the verdict says so, and
        // where it holds them, the tuning is at fault.
        VerdictCase{"PoorFrontToBackBeforeTheCorrection",
                    5,
                    Lengths::Printed,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {"front/bag-forholdet er dårligt", "Om det er afstemningen eller selve designet",
                     kUntried, kCorrect},
                    {kBlamed, kMore, kSpacing}},
        VerdictCase{"PoorFrontToBackThatTheCorrectionHolds",
                    5,
                    Lengths::Printed,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {"Det er ikke selve designet: med samme antal elementer, samme afstand og rør "
                     "på 0,8 cm holder de tilpassede længder front/bag-forholdet på mindst 10 dB "
                     "og SWR på højst 2,5 i hele båndet.",
                     kCorrect},
                    {kBlamed, kMore, kSpacing, kUntried},
                    TuningReach::Holds},
        VerdictCase{"PoorFrontToBackWithTheGainKept",
                    5,
                    Lengths::Corrected,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {"tilpasset efter forstærkning og SWR, ikke efter front/bag-forholdet"},
                    {kBlamed, kMore, kSpacing, kUntried, kCorrect},
                    TuningReach::GainKept},
        VerdictCase{"PoorFrontToBackWithSevenElements",
                    7,
                    Lengths::Printed,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {kBlamed, kCorrect, "(0,25 eller 0,30 bølgelængder)"},
                    {kMore, "0,15"},
                    TuningReach::Misses},
        VerdictCase{"PoorFrontToBackWithThreeElementsAfterTheCorrection",
                    3,
                    Lengths::Corrected,
                    227.36,
                    -2,
                    {60, -10},
                    true,
                    {kBlamed, kMore},
                    {kCorrect, kSpacing},
                    TuningReach::Misses},
        VerdictCase{"PoorSwr",
                    5,
                    Lengths::Printed,
                    227.36,
                    15,
                    {20, -30},
                    true,
                    {"SWR er dårligt (højst 4,4 mod 75 Ω, så 2,2 dB går tabt",
                     "fødeimpedans passer dårligt til balunen: 20 - j30 Ω ved ", kCorrect,
                     kSpacing},
                    kNeverOffered},
        VerdictCase{"AcceptableSwrIsNamedButNotPoor",
                    5,
                    Lengths::Printed,
                    227.36,
                    15,
                    {150, 40},
                    false,
                    {"SWR er acceptabelt", "150 + j40 Ω", kCorrect},
                    kNeverOffered},
        VerdictCase{"ThickRodsCollapse",
                    5,
                    Lengths::Printed,
                    220.54,
                    -3,
                    {12, 40},
                    true,
                    {"under centerfrekvensen", "for tykke", kCorrect, "Tyndere rør hjælper"},
                    {"selve designet"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A set of figures placed just beside the thresholds instead of at fixed values, so that one row
// serves every element count and band width. In each pair of distances one is NaN, and the other
// says which threshold is meant.
struct GradeCase
{
    const char *name;
    // The rows put the borders at 1 and 3 dB under the reach: 0.9 is good, 1.1 and 2.9 are
    // acceptable, 3.1 is poor.
    double gainBelowReachDb; // the band's lowest gain under what the count reaches
    // The band's lowest F/B and highest SWR from the good threshold, or, where
    // that is NaN, from the acceptable one.
    double fbFromGood, fbFromAcceptable;
    double frFromGood, frFromAcceptable; // the band's lowest F/R, likewise
    double swrFromGood, swrFromAcceptable;
    // Gain comes first in the braces and front-to-rear third, as the rows that spoil a single
    // figure show.
    FigureGrades grades;
    Grade overall;
};

// The antenna of `elements` elements over a band `widthPct` of its centre wide.
YagiModel DabWith(int elements, double widthPct)
{
    // Half the width goes to either side: 1.3 % gives about 225.88 to 228.84 MHz and 12 % about
    // 213.72 to 241.00 MHz. Centre and spacing stay put, so two models of one count differ in
    // nothing but their band.
    YagiModel m = DabWith(elements);
    m.bandLowMHz = m.centreMHz * (1 - widthPct / 200);
    m.bandHighMHz = m.centreMHz * (1 + widthPct / 200);
    return m;
}

class GradeTest : public ::testing::TestWithParam<std::tuple<int, double, GradeCase>>
{
};

// Every figure at either side of its thresholds, for every element count,
// over a UHF channel's width and a band I channel's.
TEST_P(GradeTest, GradesEachFigureAgainstTheThresholdsOfItsCountAndBand)
{
    const auto &[elements, widthPct, c] = GetParam();
    const YagiModel m = DabWith(elements, widthPct);
    const VerdictThresholds t = ThresholdsFor(m);
    // The distances in the cases mean what their names say only if the thresholds lie in this
    // order; otherwise a value just short of good could already be poor.
    ASSERT_GT(t.goodFbDb, t.acceptableFbDb);
    ASSERT_GT(t.goodFrDb, t.acceptableFrDb);
    ASSERT_LE(t.goodFrDb, t.goodFbDb) << "the rear half holds the back: F/R is never above F/B";
    ASSERT_LT(t.goodSwr, t.acceptableSwr);
    // NaN as the distance from good selects the acceptable threshold; the SWR and the
    // front-to-rear ratio are chosen the same way.
    const double fb = std::isnan(c.fbFromGood) ? t.acceptableFbDb + c.fbFromAcceptable
                                               : t.goodFbDb + c.fbFromGood;
    const double swr = std::isnan(c.swrFromGood) ? t.acceptableSwr + c.swrFromAcceptable
                                                 : t.goodSwr + c.swrFromGood;
    // The gain peaks at the centre; the whole sweep is lifted until its lowest
    // point in the band lies where the case wants it.
    const double fr = std::isnan(c.frFromGood) ? t.acceptableFrDb + c.frFromAcceptable
                                               : t.goodFrDb + c.frFromGood;
    // A resistance of 75 times s against a 75 Ω feed has an SWR of exactly s when s is at least 1,
    // so the wanted SWR can be written straight into the impedance. The peak of 0 dBi is
    // provisional.
    NecOutput out = Sweep(m, m.centreMHz, fb, {75 * swr, 0}, 0, fr);
    // The first analysis serves to measure the lowest gain in the band as built. The lift is the
    // wanted level less that one: with -0.5 dBi measured and 8 wanted, every point goes up by 8.5
    // dB.
    const double lift = t.reachGainDbi - c.gainBelowReachDb - Analyse(m, out).bandMinGainDbi;
    // All three levels must rise by the same amount, or the front-to-back and front-to-rear ratios
    // set above would shift with the gain.
    for (FrequencyResult &point : out.sweep) {
        point.forwardDbi += lift;
        point.backDbi += lift;
        point.rearDbi += lift;
    }
    const SimulationFigures f = Analyse(m, out);
    EXPECT_EQ(f.grades.gain, c.grades.gain);
    EXPECT_EQ(f.grades.frontToBack, c.grades.frontToBack);
    EXPECT_EQ(f.grades.frontToRear, c.grades.frontToRear);
    EXPECT_EQ(f.grades.swr, c.grades.swr);
    EXPECT_EQ(f.overall, c.overall);
    // The detuned flag follows the overall grade alone; Acceptable does not set it.
    EXPECT_EQ(f.detuned, c.overall == Grade::Poor);
}

constexpr Grade G = Grade::Good, A = Grade::Acceptable, P = Grade::Poor;

// Range(3, 8) leaves out 8, so the counts are 3 to 7. With two widths and seven cases that makes
// 70 tests.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GradeTest,
    ::testing::Combine(
        ::testing::Range(3, 8), ::testing::Values(1.3, 12.0),
        ::testing::Values(
            GradeCase{"AllGood", 0.9, 0.1, NAN, 0.1, NAN, -0.05, NAN, {G, G, G, G}, G},
            GradeCase{"AllAcceptable", 1.1, -0.1, NAN, -0.1, NAN, 0.05, NAN, {A, A, A, A}, A},
            GradeCase{"AcceptableAtItsEdge", 2.9, NAN, 0.1, NAN, 0.1, NAN, -0.05, {A, A, A, A}, A},
            GradeCase{"AllPoor", 3.1, NAN, -0.1, NAN, -0.1, NAN, 0.05, {P, P, P, P}, P},
            // The verdict is its worst figure's grade, whichever figure that is.
            GradeCase{"OnlyTheRearLobePoor", 0.9, 0.1, NAN, NAN, -0.1, -0.05, NAN, {G, G, P, G}, P},
            GradeCase{
                "OnlyTheRearLobeAcceptable", 0.9, 0.1, NAN, -0.1, NAN, -0.05, NAN, {G, G, A, G}, A},
            GradeCase{"GoodButTheGain", 1.1, 0.1, NAN, 0.1, NAN, -0.05, NAN, {A, G, G, G}, A})),
    [](const auto &info) {
        const double width = std::get<1>(info.param);
        return std::string(std::get<2>(info.param).name) + "With" +
               std::to_string(std::get<0>(info.param)) + "ElementsOver" +
               (width < 5 ? "AUhfChannel" : "ABandOneChannel");
    });

TEST(VerdictThresholdsTest, AskLessOfFewerElementsAndOfAWiderBand)
{
    // The gain within reach must fall strictly with each widening of the band, and the acceptable
    // SWR must be strictly higher for the widest than for the narrowest. The front-to-back
    // thresholds may stay equal, hence the weaker comparison.
    for (int n = 3; n <= 7; ++n) {
        const VerdictThresholds narrow = ThresholdsFor(DabWith(n, 1.3));
        const VerdictThresholds middle = ThresholdsFor(DabWith(n, 8));
        const VerdictThresholds wide = ThresholdsFor(DabWith(n, 12));
        EXPECT_GT(narrow.reachGainDbi, middle.reachGainDbi) << n;
        EXPECT_GT(middle.reachGainDbi, wide.reachGainDbi) << n;
        EXPECT_GE(narrow.goodFbDb, wide.goodFbDb) << n;
        EXPECT_GE(narrow.acceptableFbDb, wide.acceptableFbDb) << n;
        EXPECT_LT(narrow.acceptableSwr, wide.acceptableSwr) << n;
        // 3 elements are not held to a front-to-back ratio they cannot reach over band I.
        if (n == 3) {
            EXPECT_LT(wide.goodFbDb, 10) << n;
        }
        // The comparison with one element less starts at 4, since 3 is the smallest count used
        // here.
        if (n > 3) {
            EXPECT_GT(narrow.reachGainDbi, ThresholdsFor(DabWith(n - 1, 1.3)).reachGainDbi) << n;
            EXPECT_GE(narrow.goodFbDb, ThresholdsFor(DabWith(n - 1, 1.3)).goodFbDb) << n;
        }
    }
}

// The table's lengths are simulated before the correction runs and judged
// again once it has: the verdict then is the one the figures would have had
// with the correction's answer from the start, the worst SWR's impedance and
// the gain peak included.
TEST(AnalyseTest, JudgesAgainAsIfTheCorrectionsAnswerHadBeenKnown)
{
    const YagiModel m = DabWith(5);
    // Front-to-back ratio and SWR are both poor, so the verdict has a cause to name and an
    // impedance to quote, and a detail lost in the second judgement would show in its sentences.
    const NecOutput sweep = Sweep(m, 227.36, -2, {20, -30});
    for (const TuningReach reach : {TuningReach::NotTried, TuningReach::Holds,
                                    TuningReach::Misses, TuningReach::GainKept}) {
        for (const Lengths lengths : {Lengths::Printed, Lengths::Corrected}) {
            // Analysed without a reach, as before the correction has run; the next call then
            // judges the same figures again in place, without the sweep.
            SimulationFigures again = Analyse(m, sweep, lengths);
            JudgeWithReach(again, m, reach);
            const SimulationFigures known = Analyse(m, sweep, lengths, reach);
            EXPECT_EQ(korvatin::present::VerdictLines(again),
                      korvatin::present::VerdictLines(known))
                << static_cast<int>(reach) << " " << static_cast<int>(lengths);
            // The design may be blamed only when the correction ran and missed the goals. The
            // other three answers must leave it unblamed, even with figures this poor.
            EXPECT_EQ(again.findings.designBlamed, reach == TuningReach::Misses);
        }
    }
}

TEST(AnalyseTest, TakesTheBandFiguresFromTheBandOnly)
{
    const YagiModel m = Dab();
    NecOutput out = Sweep(m, 227.36, 20, {75, 0});
    // Outside the band anything goes; the last point inside it counts.
    FrequencyResult *lastInBand = nullptr;
    // Each point outside the band is made worse than any inside it, with front-to-back -5 dB and
    // front-to-rear -8 dB, so a single one wrongly counted would spoil the minima. The pointer
    // stays valid because nothing is added to the sweep afterwards.
    for (FrequencyResult &p : out.sweep) {
        if (p.mhz < m.bandLowMHz || p.mhz > m.bandHighMHz) {
            p.z = {5, 200};
            p.backDbi = p.forwardDbi + 5;
            p.rearDbi = p.forwardDbi + 8;
        } else {
            lastInBand = &p;
        }
    }
    ASSERT_TRUE(lastInBand);
    // The centre must remain untouched, as its own figures are checked separately below.
    ASSERT_NE(lastInBand->mhz, 227.36);
    lastInBand->z = {150, 0};
    // Below everything the parabola gives inside the band, where the lowest is about 10.79 dBi, so
    // this point sets the minimum. The sweep's ends lie lower still, near 3.56 dBi, and must not
    // count.
    lastInBand->forwardDbi = 9.25;
    lastInBand->backDbi = 9.25 - 12.5;
    lastInBand->rearDbi = 9.25 - 7.5; // a rear lobe off the boom's axis, stronger than the back
    const SimulationFigures f = Analyse(m, out);
    EXPECT_DOUBLE_EQ(f.bandMinFrDb, 7.5);
    // The sweep was built without bandFr, so at the centre front-to-rear must equal front-to-back.
    EXPECT_DOUBLE_EQ(f.centreFrDb, FrontToBack(f.centre)) << "no rear lobe but the back there";
    EXPECT_DOUBLE_EQ(f.bandMaxSwr, 2);
    EXPECT_DOUBLE_EQ(f.bandMinFbDb, 12.5);
    EXPECT_DOUBLE_EQ(f.bandMinGainDbi, 9.25);
    EXPECT_EQ(f.centre.mhz, 227.36);
    EXPECT_DOUBLE_EQ(f.centre.forwardDbi, 11);
    // 2.15 dBi is the gain of a half-wave dipole in free space, the reference for dBd.
    EXPECT_DOUBLE_EQ(f.centreDbd, 11 - 2.15);
    EXPECT_DOUBLE_EQ(f.centreSwr, 1);
    EXPECT_EQ(f.bestGainMHz, 227.36);
}

TEST(AnalyseTest, MeasuresTheFoldedDipoleAgainstThreeHundredOhms)
{
    YagiModel m = Dab();
    m.dipole = DipoleKind::Folded;
    const SimulationFigures f = Analyse(m, Sweep(m, 227.36, 20, {150, 0}));
    EXPECT_DOUBLE_EQ(f.centreSwr, 2);
}

TEST(AnalyseTest, GivesTheFrequencyOfBestGainAsTheSweepAskedForIt)
{
    YagiModel m = Dab();
    m.centreMHz = 227.3651; // typed with four decimals; nec2c prints 227.37
    // The sweep holds the rounded 227.37, yet both figures must give the 227.3651 that was
    // planned, so the rounded value must not reach the result.
    const SimulationFigures f = Analyse(m, Sweep(m, 227.3651, 20, {75, 0}));
    EXPECT_EQ(f.centre.mhz, 227.3651);
    EXPECT_EQ(f.bestGainMHz, 227.3651);
}

TEST(SweepTableTest, WritesOneTabSeparatedRowPerPointWithDecimalPoints)
{
    YagiModel m = Dab();
    m.centreMHz = 1227.36; // beyond a thousand: no separators
    m.bandLowMHz = 1223.86;
    m.bandHighMHz = 1230.86;
    // A front-to-rear ratio of 12.5 dB, unlike the front-to-back ratio of 20, so the two columns
    // cannot be mistaken for each other.
    NecOutput out = Sweep(m, 1227.36, 20, {60, -10}, 11, 12.5);
    const std::string table = SweepTable(m, out);

    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\tFR_dB");
    std::size_t rows = 0;
    bool centre = false;
    while (std::getline(lines, line)) {
        ++rows;
        // Seven tabs separate the eight columns of the heading.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << line;
        EXPECT_EQ(line.find(','), std::string::npos) << line;
        const std::string mhz = line.substr(0, line.find('\t'));
        // The length from the point to the end counts the point itself, so 4 means three decimals.
        EXPECT_EQ(mhz.size() - mhz.find('.'), 4u) << "three decimals: " << line;
        if (line.rfind("1227.360\t", 0) == 0) {
            centre = true;
            // nec2c's five digits would make this 1227.4, so 1227.360 shows that the planned
            // frequency is written. The rest follows from the sweep: 11 - 2.15 = 8.85 dBd, and 60
            // - j10 against 75 Ω gives 1.31.
            EXPECT_EQ(line, "1227.360\t11.00\t8.85\t20.00\t60.00\t-10.00\t1.31\t12.50");
        }
    }
    EXPECT_EQ(rows, out.sweep.size());
    EXPECT_TRUE(centre) << table;
    EXPECT_EQ(table.back(), '\n');
}

TEST(SweepTableTest, WritesNoNegativeZeroAndInfiniteSwrAsInf)
{
    YagiModel m = Dab();
    NecOutput out;
    // The values of -0.001 round to zero at two decimals and must lose their sign. The negative
    // resistance makes the SWR infinite, and -0.001 - 5 gives -5.00 in both ratio columns, as no
    // rear lobe is set apart from the back.
    out.sweep.push_back({227.36, {-0.001, -0.001}, -0.001, 5});
    const std::string table = SweepTable(m, out);
    // The line breaks at both ends of the pattern tie it to one complete row.
    EXPECT_NE(table.find("\n227.360\t0.00\t-2.15\t-5.00\t0.00\t0.00\tinf\t-5.00\n"),
              std::string::npos)
        << table;
}

} // namespace
} // namespace korvatin::sim
