#pragma once

// The element table's designs as the survey tools simulate them: one row of
// the table calculated for a channel or a typed frequency with the default
// construction inputs and the given rods, then modelled as built.

#include <cstdio>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "analysis/simulation.h"
#include "presentation/refusal_text.h"

namespace korvatin::survey {

inline std::optional<sim::YagiModel> Model(const ElementRow &row, EntryMode mode, const char *text,
                                           double rodCm, DipoleKind dipole = DipoleKind::Split)
{
    DesignState s;
    s.foldDiameter = kDefaultFoldDiameter;
    s.rodDiameter = rodCm;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct =
        dipole == DipoleKind::Folded ? kFoldedDipoleBandwidthPct : kSplitDipoleBandwidthPct;
    if (mode == EntryMode::Channel)
        ApplyChannelSelection(s, std::string_view(text));
    else
        ApplyFrequencyText(s, text);
    DesignChoices c;
    c.elementIndex = row.elementCount - 3;
    c.spacing.b015 = row.spacing == Spacing::b015;
    c.spacing.b020 = row.spacing == Spacing::b020;
    c.spacing.b025 = row.spacing == Spacing::b025 || row.spacing == Spacing::any;
    c.spacing.b030 = row.spacing == Spacing::b030;
    c.mode = mode;
    if (mode == EntryMode::Channel)
        c.channelText = text;
    c.dipole = dipole;
    sim::ModelResult result = sim::ModelFromDesign(s, c);
    if (!result.model)
        std::fprintf(stderr, "%s\n", present::FailureText(result.failure).c_str());
    return result.model;
}

} // namespace korvatin::survey
