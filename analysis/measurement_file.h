#pragma once

#include <optional>
#include <string>

#include "analysis/touchstone.h"

namespace korvatin::sim {

// A VNA's one-port Touchstone file, as the window and the command line open
// it: read no further than the reader accepts, so that a file of any size
// costs no more than that.
struct MeasurementFile
{
    std::optional<Measurement> measurement;
    std::string fileName; // the file's name without its folder, as messages name it
    // When there is no measurement: whether the file could be opened at all
    // (and, if not, whether it exists), or the reader's Danish reason.
    bool opened = false;
    bool exists = false;
    std::string reason;
};
// path: the file name as the system spells it, bytes as they are.
MeasurementFile ReadMeasurementFile(const std::string &path);

} // namespace korvatin::sim
