#include "analysis/analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/element_table.h"
#include "engine/number_text.h"
#include "inputs/design_inputs.h"
#include "nec/nec_deck.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

// The verdict speaks of the tuning when a figure is poor and the gain peak
// lies outside the band, more than 2 % from the centre. A maximum-gain Yagi
// peaks above its band by design, and one that holds its figures in the band
// is well tuned wherever its peak lies.
constexpr double kPeakShiftLimit = 0.02;

double MismatchLossDb(double swr)
{
    if (!std::isfinite(swr))
        return std::numeric_limits<double>::infinity();
    const double gamma = (swr - 1) / (swr + 1);
    return -10 * std::log10(1 - gamma * gamma);
}

// The sweep point where the worst SWR of the band, and the best gain, were found.
struct Extremes
{
    FrequencyResult worstSwr;
    double bestGainDbi = 0;
};

// The spacings, in wavelengths, the window offers for the count.
std::vector<double> OfferedSpacings(int elements)
{
    std::vector<double> spacings;
    for (const SpacingChoice &choice : kSpacingChoices)
        if (SpacingOffered(elements, choice.spacing))
            spacings.push_back(choice.wavelengths);
    return spacings;
}

Grade GradeAbove(double value, double good, double acceptable)
{
    return value >= good ? Grade::Good : value >= acceptable ? Grade::Acceptable : Grade::Poor;
}

void WriteVerdict(const YagiModel &model, Lengths lengths, TuningReach reach, SimulationFigures &f,
                  const Extremes &at)
{
    const VerdictThresholds limits = ThresholdsFor(model);
    f.grades.gain = GradeAbove(f.bandMinGainDbi, limits.reachGainDbi - kGoodGainShortfallDb,
                               limits.reachGainDbi - kAcceptableGainShortfallDb);
    f.grades.frontToBack = GradeAbove(f.bandMinFbDb, limits.goodFbDb, limits.acceptableFbDb);
    f.grades.frontToRear = GradeAbove(f.bandMinFrDb, limits.goodFrDb, limits.acceptableFrDb);
    f.grades.swr = GradeAbove(-f.bandMaxSwr, -limits.goodSwr, -limits.acceptableSwr);
    f.overall = WorstGrade(f.grades);
    f.detuned = f.overall == Grade::Poor;

    // The tuning is to blame only for what the pattern shows poor in the band,
    // with the peak well outside it: below it thick rods act too long, above
    // it the elements are too short.
    const bool patternPoor = f.grades.gain == Grade::Poor || f.grades.frontToBack == Grade::Poor ||
                             f.grades.frontToRear == Grade::Poor;
    const double shift = (f.bestGainMHz - model.centreMHz) / model.centreMHz;
    const bool low = patternPoor && shift < -kPeakShiftLimit && f.bestGainMHz < model.bandLowMHz;
    const bool high = patternPoor && shift > kPeakShiftLimit && f.bestGainMHz > model.bandHighMHz;

    VerdictFindings &v = f.findings;
    v.judged = true;
    v.limits = limits;
    v.elementCount = model.elementCount;
    v.feedOhm = FeedImpedanceOhm(model.dipole);
    v.mismatchLossDb = MismatchLossDb(f.bandMaxSwr);
    v.rodCm = model.rodDiameterCm;
    v.tuning = low ? Tuning::Low : high ? Tuning::High : Tuning::InTune;
    v.bestGainDbi = at.bestGainDbi;
    v.peakShift = shift;
    v.ratioShort = f.grades.frontToBack != Grade::Good || f.grades.frontToRear != Grade::Good;
    v.swrHigh = f.grades.swr != Grade::Good;
    v.gainShort = f.grades.gain != Grade::Good;
    v.worstSwrZ = at.worstSwr.z;
    v.worstSwrMHz = at.worstSwr.mhz;
    v.reach = reach;
    v.lengths = lengths;
    // The design is to blame for a weak pattern only where no lengths for
    // the same count, spacing and rods hold the goals.
    v.designBlamed = !low && !high && (v.ratioShort || v.gainShort) && reach == TuningReach::Misses;
    if (f.overall == Grade::Good)
        return;

    // The remedies, the one the correction reaches first; the face names the
    // controls of the first two.
    f.remedies.rodCm = model.rodDiameterCm;
    f.remedies.elementCount = model.elementCount;
    f.remedies.correctLengths = lengths == Lengths::Printed;
    f.remedies.rods = low ? RodRemedy::Thinner : high ? RodRemedy::Thicker : RodRemedy::None;
    if (!low && !high && (v.designBlamed || !(v.ratioShort || v.gainShort))) {
        v.moreElements = v.designBlamed && model.elementCount < 7;
        const double wavelengthCm = kLightCmMHz / model.centreMHz;
        for (const double spacing : OfferedSpacings(model.elementCount))
            if (std::fabs(spacing * wavelengthCm - model.spacingCm) > 0.02 * wavelengthCm)
                v.otherSpacings.push_back(spacing);
    }
}

} // namespace

Grade WorstGrade(const FigureGrades &grades)
{
    return std::max({grades.gain, grades.frontToBack, grades.frontToRear, grades.swr});
}

const char *GradeName(Grade grade)
{
    switch (grade) {
    case Grade::Good:
        return "good";
    case Grade::Acceptable:
        return "acceptable";
    case Grade::Poor:
        break;
    }
    return "poor";
}

double Swr(Impedance z, double z0Ohm)
{
    const double dr = z.r - z0Ohm, sr = z.r + z0Ohm;
    const double gamma = std::sqrt((dr * dr + z.x * z.x) / (sr * sr + z.x * z.x));
    if (!(gamma < 1))
        return std::numeric_limits<double>::infinity();
    return (1 + gamma) / (1 - gamma);
}

VerdictThresholds ThresholdsFor(const YagiModel &model)
{
    // From tools/verdict_survey (see docs/verdict.md). Over a band of 4 % or less
    // (a band III channel, a DAB block, a UHF channel): the gain the count's
    // best design of the element table holds with thin rods over band III
    // channel 7; 10 dB front-to-back ratio, which the correction reaches
    // there, as good (6 dB for 3 elements, which reach about that), and what
    // the count's weakest design holds as acceptable; SWR 2 and 3 (0,5 and
    // 1,25 dB lost). Over a band of 12 % (a band I channel): what the count's
    // designs reach over channel 3 once their lengths are corrected, rods of
    // 0,8 cm being thin at 58 MHz: the best design's gain, 10 dB (4 dB for 3
    // elements) and the weakest design's ratio (never more than over a
    // narrow band), SWR 3 and 5 (1,25 and 2,55 dB lost). Between the two widths the thresholds move
    // in proportion.
    struct Row
    {
        int elements;
        VerdictThresholds narrow, wide;
    };
    // Columns: gain reached; F/B good, acceptable; F/R good, acceptable; SWR
    // good, acceptable. Over the band the worst front-to-rear ratio of the
    // table's thin-rod designs is their worst front-to-back ratio wherever
    // that is under 15 dB (the back is then the strongest lobe behind), so
    // F/R is held to the same figures: a lobe anywhere behind as strong as
    // the back may be lets in as much from there.
    static constexpr Row kTable[] = {
        {3, {8.1, 6, 4, 6, 4, 2, 3}, {7.2, 4, 2, 4, 2, 3, 5}},
        {4, {9.4, 10, 4, 10, 4, 2, 3}, {8.3, 10, 4, 10, 4, 3, 5}},
        {5, {10.1, 10, 6, 10, 6, 2, 3}, {9.1, 10, 5, 10, 5, 3, 5}},
        {6, {10.5, 10, 6, 10, 6, 2, 3}, {9.5, 10, 6, 10, 6, 3, 5}},
        {7, {11.0, 10, 7, 10, 7, 2, 3}, {9.8, 10, 5, 10, 5, 3, 5}},
    };
    constexpr double kNarrow = 0.04, kWide = 0.12;
    const int elements = std::clamp(model.elementCount, 3, 7);
    const Row &row = kTable[elements - 3];
    const double width = (model.bandHighMHz - model.bandLowMHz) / model.centreMHz;
    const double w =
        std::isfinite(width) ? std::clamp((width - kNarrow) / (kWide - kNarrow), 0.0, 1.0) : 0.0;
    const auto mix = [w](double narrow, double wide) { return narrow + w * (wide - narrow); };
    return {mix(row.narrow.reachGainDbi, row.wide.reachGainDbi),
            mix(row.narrow.goodFbDb, row.wide.goodFbDb),
            mix(row.narrow.acceptableFbDb, row.wide.acceptableFbDb),
            mix(row.narrow.goodFrDb, row.wide.goodFrDb),
            mix(row.narrow.acceptableFrDb, row.wide.acceptableFrDb),
            mix(row.narrow.goodSwr, row.wide.goodSwr),
            mix(row.narrow.acceptableSwr, row.wide.acceptableSwr)};
}

SimulationFigures Analyse(const YagiModel &model, const NecOutput &output, Lengths lengths,
                          TuningReach reach)
{
    SimulationFigures f;
    if (output.sweep.empty())
        return f;
    const SweepPlan plan = PlanSweep(model);
    const double z0 = FeedImpedanceOhm(model.dipole);

    const auto byCentre = [&](const FrequencyResult &a, const FrequencyResult &b) {
        return std::fabs(a.mhz - model.centreMHz) < std::fabs(b.mhz - model.centreMHz);
    };
    f.centre = *std::min_element(output.sweep.begin(), output.sweep.end(), byCentre);
    f.centre.mhz = PlannedMHz(plan, f.centre.mhz);
    f.centreDbd = f.centre.forwardDbi - kDipoleGainDbi;
    f.centreSwr = Swr(f.centre.z, z0);
    f.centreFrDb = FrontToRear(f.centre);

    const auto best = std::max_element(output.sweep.begin(), output.sweep.end(),
                                       [](const FrequencyResult &a, const FrequencyResult &b) {
                                           return a.forwardDbi < b.forwardDbi;
                                       });
    f.bestGainMHz = PlannedMHz(plan, best->mhz);

    f.bandMinGainDbi = f.centre.forwardDbi;
    f.bandMinFbDb = FrontToBack(f.centre);
    f.bandMaxSwr = f.centreSwr;
    f.bandMinFrDb = f.centreFrDb;
    Extremes at{f.centre, best->forwardDbi};
    for (const FrequencyResult &point : output.sweep) {
        if (!InJudgedBand(model, point.mhz))
            continue;
        f.bandMinGainDbi = std::min(f.bandMinGainDbi, point.forwardDbi);
        f.bandMinFbDb = std::min(f.bandMinFbDb, FrontToBack(point));
        f.bandMinFrDb = std::min(f.bandMinFrDb, FrontToRear(point));
        if (const double swr = Swr(point.z, z0); swr > f.bandMaxSwr) {
            f.bandMaxSwr = swr;
            at.worstSwr = point;
            at.worstSwr.mhz = PlannedMHz(plan, point.mhz);
        }
    }
    WriteVerdict(model, lengths, reach, f, at);
    return f;
}

void JudgeWithReach(SimulationFigures &figures, const YagiModel &model, TuningReach reach)
{
    if (!figures.findings.judged)
        return;
    const Lengths lengths = figures.findings.lengths;
    Extremes at;
    at.worstSwr.z = figures.findings.worstSwrZ;
    at.worstSwr.mhz = figures.findings.worstSwrMHz;
    at.bestGainDbi = figures.findings.bestGainDbi;
    figures.findings = {};
    figures.remedies = {};
    WriteVerdict(model, lengths, reach, figures, at);
}

SweepCurves CurvesOf(const YagiModel &model, const NecOutput &output)
{
    const double feed = FeedImpedanceOhm(model.dipole);
    SweepCurves curves;
    for (const FrequencyResult &point : output.sweep) {
        curves.mhz.push_back(point.mhz);
        curves.gainDbi.push_back(point.forwardDbi);
        curves.frontToBackDb.push_back(point.forwardDbi - point.backDbi);
        curves.swr.push_back(Swr(point.z, feed));
    }
    return curves;
}

std::string SweepTable(const YagiModel &model, const NecOutput &output)
{
    const SweepPlan plan = PlanSweep(model);
    const double z0 = FeedImpedanceOhm(model.dipole);
    std::string table = "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\tFR_dB\n";
    for (const FrequencyResult &point : output.sweep) {
        table += MachineFixedText(PlannedMHz(plan, point.mhz), 3) + '\t' +
                 MachineFixedText(point.forwardDbi, 2) + '\t' +
                 MachineFixedText(point.forwardDbi - kDipoleGainDbi, 2) + '\t' +
                 MachineFixedText(FrontToBack(point), 2) + '\t' + MachineFixedText(point.z.r, 2) +
                 '\t' + MachineFixedText(point.z.x, 2) + '\t' + MachineFixedText(Swr(point.z, z0), 2) +
                 '\t' + MachineFixedText(FrontToRear(point), 2) + '\n';
    }
    return table;
}

std::string VerdictTable(const SimulationFigures &f, const SimulationFigures *finer,
                         const std::vector<std::string> &sentences)
{
    struct Row
    {
        const char *figure;
        Grade grade;
        double SimulationFigures::*value;
        int decimals;
    };
    const Row rows[] = {
        {"gain_dbi", f.grades.gain, &SimulationFigures::bandMinGainDbi, 2},
        {"front_back_db", f.grades.frontToBack, &SimulationFigures::bandMinFbDb, 2},
        {"front_rear_db", f.grades.frontToRear, &SimulationFigures::bandMinFrDb, 2},
        {"swr", f.grades.swr, &SimulationFigures::bandMaxSwr, 2},
    };
    std::string table = "figure\tgrade\tvalue\tuncertainty\n";
    for (const Row &row : rows) {
        const double value = f.*row.value;
        table += std::string(row.figure) + '\t' + GradeName(row.grade) + '\t' +
                 MachineFixedText(value, row.decimals) + '\t' +
                 (finer ? MachineFixedText(std::fabs((*finer).*row.value - value), row.decimals)
                        : std::string("-")) +
                 '\n';
    }
    for (const std::string &sentence : sentences)
        table += "# " + sentence + '\n';
    return table;
}

} // namespace korvatin::sim
