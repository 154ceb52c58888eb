#pragma once

// What the person receives, and the frequencies the simulation asks for.
//
// A channel, a DAB block, a typed frequency or a span of channels becomes the
// judged band: the frequencies over which the verdict and the correction hold
// the antenna to its goals. The band sits in the model (YagiModel's
// bandLowMHz / bandHighMHz), and the sweep plan is made from the model here,
// once: the deck writer asks nec2c for exactly its points, and the analysis
// and the correction read the band's points back from the same plan.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvatin {
struct AntennaDesign;
struct DesignState;
struct DesignChoices;
} // namespace korvatin

namespace korvatin::sim {

struct YagiModel;

struct ReceivedBand
{
    double lowMHz = 0, highMHz = 0;
    std::string text; // Danish: "kanal 37", "DAB-blok 12C", "kanal 22 til 45", "588 - 612 MHz"
    // The one channel or DAB block received, as the channel list names it
    // ("37", "12C"); empty for a typed frequency and a span of several.
    std::string channel;
};

// The band a design receives when the person names nothing else: a TV
// channel's whole channel (7 MHz wide in VHF, 8 MHz in UHF, from its lower
// edge), a DAB block's 1,536 MHz around its centre, and for a typed frequency
// the band the report states.
ReceivedBand DefaultReceivedBand(const AntennaDesign &design);

// The same for the design's inputs as the window holds them (MakeDesign).
ReceivedBand DefaultReceivedBand(const DesignState &inputs, const DesignChoices &choices);

struct SpanParse
{
    std::optional<ReceivedBand> band;
    std::string error; // Danish, when there is no band
};

// A span of channels or blocks, "FRA-TIL" with each end named as the channel
// list names it ("22-45", "11C-13B", "11C-37"), or a single one ("37"). The
// ends may come in either order: the span runs from the lower to the higher.
SpanParse ParseSpan(std::string_view text);

// How far from its centre frequency a Yagi cut for that one frequency still
// works as one: 30 % below it the reflector (about half a wavelength at the
// centre) is some 0,35 wavelengths long and reflects next to nothing, and
// 30 % above it the directors (0,4-0,45 wavelengths at the centre) are more
// than half a wavelength long and direct nothing.
inline constexpr double kLowestServedFactor = 0.7, kHighestServedFactor = 1.3;

// Why the antenna cannot be judged over the band: empty when the band holds
// the antenna's centre frequency and lies within what the antenna can serve
// (kLowestServedFactor to kHighestServedFactor of the centre); otherwise a
// Danish sentence that states the limit and why.
std::string ReceivedBandError(const ReceivedBand &band, double centreMHz);

// The model judged over the band instead of its own.
YagiModel WithReceivedBand(YagiModel model, const ReceivedBand &band);

// The frequencies of one simulation, in MHz, ascending and each once.
struct SweepPlan
{
    std::vector<double> pointsMHz;
};

// About ±12 % around the centre (further where the band reaches further) in
// steps of 1 % of the centre, and across the judged band a finer step: both
// band edges and the centre are points, and at least five points lie between
// the edges.
SweepPlan PlanSweep(const YagiModel &model);

// The plan's points in the model's judged band, edges included.
SweepPlan JudgedPoints(const YagiModel &model, const SweepPlan &plan);

// The point of the plan that nec2c printed as printedMHz (it prints five
// significant digits), or printedMHz itself when it is no point of the plan.
double PlannedMHz(const SweepPlan &plan, double printedMHz);

// Whether nec2c's printed frequency lies in the judged band.
bool InJudgedBand(const YagiModel &model, double printedMHz);

} // namespace korvatin::sim
