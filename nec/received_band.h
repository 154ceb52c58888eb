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

#include "inputs/received_span.h"

namespace korvatin {
struct AntennaDesign;
struct DesignState;
struct DesignChoices;
} // namespace korvatin

namespace korvatin::sim {

struct YagiModel;

// What the person receives is a design input (inputs/received_span.h).
using korvatin::ChannelBandOf;
using korvatin::kHighestServedFactor;
using korvatin::kLowestServedFactor;
using korvatin::ParseSpan;
using korvatin::ReceivedBand;
using korvatin::ReceivedBandError;
using korvatin::ServesBand;
using korvatin::SpanParse;

// The band a design receives when the person names nothing else: a TV
// channel's whole channel (7 MHz wide in VHF, 8 MHz in UHF, from its lower
// edge), a DAB block's 1,536 MHz around its centre, and for a typed frequency
// the band the report states.
ReceivedBand DefaultReceivedBand(const AntennaDesign &design);

// The same for the design's inputs as the window holds them (MakeDesign).
ReceivedBand DefaultReceivedBand(const DesignState &inputs, const DesignChoices &choices);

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
