#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/element_table.h"

namespace korvatin {

struct DesignState;

enum class EntryMode { Channel, Frequency };
enum class DipoleKind { Split, Folded };

// The design choices that the main window holds in its controls.
struct DesignChoices
{
    int elementIndex = 0; // element count - 3
    SpacingChoices spacing;
    EntryMode mode = EntryMode::Channel;
    std::string channelText; // the selected channel list item, channel mode only
    DipoleKind dipole = DipoleKind::Split;
};

using GeometryStep = std::function<void()>;
using LineSink = std::function<void(const std::string &)>;

// The calculation run: loads the element factors into the state, makes the
// design's numbers (design.h) from it and appends the report lines one at a
// time to appendLine, performing geometryStep
// (which must bring the geometry fields up to date) after the reflector line.
// A RoundingOverflow stops the run at the line it happens in; the lines
// appended before it stay appended.
void CalculateAntenna(DesignState &state, const DesignChoices &choices,
                      const GeometryStep &geometryStep, const LineSink &appendLine);

// The line of the report before which the printout puts its heading.
inline constexpr std::string_view kSpacingLinePrefix = "Afstanden";

} // namespace korvatin
