#include "nec/received_band.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/number_text.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

// nec2c prints frequencies with five significant digits, which is finer than
// half a step of any sweep but not always the frequency the deck asked for.
constexpr double kPrintedFrequencyTolerance = 6e-5;

// The sweep: 1 % of the centre outside the band, over about ±12 %; inside
// the band at least six steps from edge to edge, but never finer than nec2c's
// printed frequencies can tell apart.
constexpr double kCoarseStep = 0.01;
constexpr double kReach = 0.12;
constexpr int kBandSteps = 6;
constexpr double kFinestStep = 2e-4;

// The band the report states for a DAB block or a typed frequency.
ReceivedBand StatedBand(const AntennaDesign &d)
{
    ReceivedBand band;
    band.lowMHz = d.statedLowMHz;
    band.highMHz = d.statedHighMHz;
    if (std::isnan(band.lowMHz) || std::isnan(band.highMHz)) {
        band.lowMHz = band.highMHz = std::numeric_limits<double>::quiet_NaN();
        band.text = "frekvensbåndet";
    } else {
        band.text = NumberText(band.lowMHz) + " - " + NumberText(band.highMHz) + " MHz";
    }
    return band;
}

// Plan points other than the centre and the band edges are kept to whole
// hertz, so that the same plan always writes the same deck and table.
double Hertz(double mhz)
{
    return std::round(mhz * 1e6) / 1e6;
}

void Add(std::vector<double> &points, double from, double to, double step)
{
    const int n = static_cast<int>(std::ceil((to - from) / step - 1e-9));
    if (n <= 0) {
        points.push_back(from);
        return;
    }
    for (int j = 0; j <= n; ++j)
        points.push_back(j == 0 ? from : j == n ? to : Hertz(from + (to - from) * j / n));
}

} // namespace

ReceivedBand DefaultReceivedBand(const AntennaDesign &design)
{
    if (design.mode == EntryMode::Channel)
        if (std::optional<ReceivedBand> band =
                ChannelBandOf(design.bandLowMHz, design.centreMHz, design.channelText))
            return std::move(*band);
    return StatedBand(design);
}

ReceivedBand DefaultReceivedBand(const DesignState &inputs, const DesignChoices &choices)
{
    return DefaultReceivedBand(MakeDesign(inputs, choices));
}

YagiModel WithReceivedBand(YagiModel model, const ReceivedBand &band)
{
    model.bandLowMHz = band.lowMHz;
    model.bandHighMHz = band.highMHz;
    model.bandText = band.text;
    return model;
}

SweepPlan PlanSweep(const YagiModel &m)
{
    const double centre = m.centreMHz;
    const double low = std::min(m.bandLowMHz, centre), high = std::max(m.bandHighMHz, centre);
    const double step = centre * kCoarseStep;
    const double reach = std::max({centre * kReach, centre - low, high - centre});
    // A band far wider than the centre is no band the model lets through.
    if (!(step > 0) || !std::isfinite(step) || !(reach <= centre * 2) || !(low > 0))
        return {};
    const double fine = std::max(std::min(step, (high - low) / kBandSteps), centre * kFinestStep);

    std::vector<double> points;
    const int k = static_cast<int>(std::ceil(reach / step - 1e-9));
    for (int i = -k; i <= k; ++i) {
        const double f = i == 0 ? centre : Hertz(centre + i * step);
        // Outside the band, and not so near an edge that nec2c prints the two alike.
        const double apart = centre * kFinestStep;
        if (f > 0 && (f < low - apart || f > high + apart))
            points.push_back(f);
    }
    Add(points, low, centre, fine);
    Add(points, centre, high, fine);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end(),
                             [centre](double a, double b) { return b - a < 1e-9 * centre; }),
                 points.end());
    return {std::move(points)};
}

bool InJudgedBand(const YagiModel &m, double printedMHz)
{
    return printedMHz >= m.bandLowMHz * (1 - kPrintedFrequencyTolerance) &&
           printedMHz <= m.bandHighMHz * (1 + kPrintedFrequencyTolerance);
}

SweepPlan JudgedPoints(const YagiModel &m, const SweepPlan &plan)
{
    SweepPlan band;
    for (const double f : plan.pointsMHz)
        if (InJudgedBand(m, f))
            band.pointsMHz.push_back(f);
    return band;
}

double PlannedMHz(const SweepPlan &plan, double printedMHz)
{
    const std::vector<double> &points = plan.pointsMHz;
    const auto above = std::lower_bound(points.begin(), points.end(), printedMHz);
    double nearest = std::numeric_limits<double>::quiet_NaN();
    if (above != points.end())
        nearest = *above;
    if (above != points.begin() &&
        !(std::fabs(*(above - 1) - printedMHz) >= std::fabs(nearest - printedMHz)))
        nearest = *(above - 1);
    if (!(std::fabs(nearest - printedMHz) <= kPrintedFrequencyTolerance * std::fabs(nearest)))
        return printedMHz;
    return nearest;
}

} // namespace korvatin::sim
