#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/refusal_text.h"
#include "nec/yagi_model.h"
#include "presentation/report_text.h"

namespace korvatin::sim::testing {

// A design as the main window would have calculated it: a channel list item
// or a typed frequency, an element count and spacing, a dipole kind and the
// construction inputs, then a calculation run with the report kept.
struct Design
{
    int elements = 3;
    Spacing spacing = Spacing::b025;
    // A channel list item, or a typed frequency with " MHz" after it ("433,925 MHz").
    std::string frequency = "12C DAB1 (Nationalt)";
    DipoleKind dipole = DipoleKind::Split;
    double rodCm = kDefaultRodDiameter;
};

struct Calculated
{
    DesignState state;
    DesignChoices choices;
    std::vector<std::string> report;
};

inline Calculated Calculate(const Design &d)
{
    Calculated c;
    DesignState &s = c.state;
    s.foldDiameter = kDefaultFoldDiameter;
    s.rodDiameter = d.rodCm;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct =
        d.dipole == DipoleKind::Folded ? kFoldedDipoleBandwidthPct : kSplitDipoleBandwidthPct;
    const auto unit = d.frequency.find(" MHz");
    const bool typed = unit != std::string::npos;
    c.choices.mode = typed ? EntryMode::Frequency : EntryMode::Channel;
    if (typed) {
        ApplyFrequencyText(s, d.frequency.substr(0, unit));
    } else {
        ApplyChannelSelection(s, d.frequency);
        c.choices.channelText = d.frequency;
    }
    c.choices.elementIndex = d.elements - 3;
    c.choices.spacing.b015 = d.spacing == Spacing::b015;
    c.choices.spacing.b020 = d.spacing == Spacing::b020;
    c.choices.spacing.b025 = d.spacing == Spacing::b025;
    c.choices.spacing.b030 = d.spacing == Spacing::b030;
    c.choices.dipole = d.dipole;
    c.report = present::ReportOf(MakeDesign(s, c.choices)).lines;
    return c;
}

// The antenna the simulation makes of the design; a design the model refuses
// fails the test that asked for it.
inline YagiModel ModelOf(const Design &design)
{
    const Calculated calculated = Calculate(design);
    const ModelResult result = ModelFromDesign(calculated.state, calculated.choices);
    if (!result.model)
        ADD_FAILURE() << present::FailureText(result.failure);
    return result.model.value_or(YagiModel{});
}

} // namespace korvatin::sim::testing
