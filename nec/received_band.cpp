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
#include "engine/quoted_input.h"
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

std::string Mhz(double value)
{
    try {
        return RoundedNumberText(value, 3) + " MHz";
    } catch (const RoundingOverflow &) {
        return NumberText(value) + " MHz";
    }
}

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

std::string TwoDigits(int channel)
{
    return (channel < 10 ? "0" : "") + std::to_string(channel);
}

// The band of the channel list item a design was set from, given its lower
// channel edge (not above 0 for a DAB block) and centre, and its name
// ("kanal 37", "DAB-blok 12C"), in the order: TV channel, DAB block.
std::optional<ReceivedBand> ChannelBandOf(double bandLow, double centreFreq, std::string_view item)
{
    if (bandLow > 0) {
        // A channel's neighbour starts one channel width higher, so the step
        // of the channel plan is the width of the channel as it is sent.
        for (const ChannelBand &band : ChannelPlan) {
            const double n = std::round((bandLow - band.firstLow) / band.step) + band.first;
            if (n < band.first || n > band.last ||
                std::fabs(band.firstLow + band.step * (n - band.first) - bandLow) > 1e-9)
                continue;
            const std::string channel = TwoDigits(static_cast<int>(n));
            return ReceivedBand{bandLow, bandLow + band.step, "kanal " + channel, channel};
        }
        return std::nullopt;
    }
    if (!(centreFreq > 0))
        return std::nullopt;
    const double half = kDabBlockWidth / 2;
    std::string name = "DAB-blok";
    std::string block;
    if (IsDabItem(item)) {
        block = DabBlockOf(item);
        name += " " + block;
    }
    return ReceivedBand{centreFreq - half, centreFreq + half, std::move(name),
                        std::move(block)};
}

bool IsTvName(const std::string &name)
{
    return name.starts_with("kanal ");
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char kSpanExample[] = "fx \"22-45\" eller \"11C-13B\"";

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

SpanParse ParseSpan(std::string_view text)
{
    const std::string_view span = Trimmed(text);
    if (span.empty())
        return {std::nullopt,
                std::string("angiv et spænd af kanaler eller DAB-blokke, ") + kSpanExample + "."};
    const auto dash = span.find('-');
    std::string_view ends[2] = {span, span};
    if (dash != std::string_view::npos) {
        ends[0] = Trimmed(span.substr(0, dash));
        ends[1] = Trimmed(span.substr(dash + 1));
        if (ends[1].find('-') != std::string_view::npos || ends[0].empty() || ends[1].empty())
            return {std::nullopt,
                    std::string("skriv spændet som FRA-TIL med to kanaler, ") + kSpanExample + "."};
    }

    ReceivedBand bands[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string_view> item = ChannelListItem(ends[i]);
        DesignState state;
        std::optional<ReceivedBand> band;
        if (item && ApplyChannelSelection(state, *item))
            band = ChannelBandOf(state.bandLow, state.centreFreq, *item);
        if (!band)
            return {std::nullopt,
                    QuotedInput(ends[i]) + " er ikke en kanal; " + ChannelsOffered()};
        bands[i] = std::move(*band);
    }
    if (bands[1].lowMHz < bands[0].lowMHz)
        std::swap(bands[0], bands[1]);

    // A span of one channel is that channel.
    ReceivedBand band{bands[0].lowMHz, std::max(bands[0].highMHz, bands[1].highMHz), bands[0].text,
                      bands[1].text == bands[0].text ? bands[0].channel : std::string()};
    if (bands[1].text != bands[0].text) {
        const bool sameKind = IsTvName(bands[0].text) == IsTvName(bands[1].text);
        const std::string &upper = bands[1].text;
        band.text += " til " + (sameKind ? upper.substr(upper.rfind(' ') + 1) : upper);
    }
    return {std::move(band), {}};
}

std::string ReceivedBandError(const ReceivedBand &band, double centreMHz)
{
    const std::string span =
        "spændet " + band.text + " (" + Mhz(band.lowMHz) + " til " + Mhz(band.highMHz) + ")";
    if (!(band.lowMHz <= centreMHz && centreMHz <= band.highMHz))
        return span + " omfatter ikke antennens centerfrekvens, " + Mhz(centreMHz) +
               "; vælg et spænd med antennens kanal.";
    if (!(band.lowMHz >= centreMHz * kLowestServedFactor &&
          band.highMHz <= centreMHz * kHighestServedFactor))
        return span + " er bredere, end antennen kan tjene: elementerne er skåret til " +
               Mhz(centreMHz) + ", og spændet skal ligge mellem " +
               Mhz(centreMHz * kLowestServedFactor) + " og " +
               Mhz(centreMHz * kHighestServedFactor) +
               " (30 % under og over). Længere nede er reflektoren for kort til at reflektere, "
               "længere oppe er direktorerne længere end en halv bølgelængde og leder ikke.";
    return {};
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
