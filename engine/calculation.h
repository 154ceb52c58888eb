#pragma once

#include <string>

#include "engine/element_table.h"

namespace korvatin {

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

} // namespace korvatin
