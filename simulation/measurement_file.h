#pragma once

#include <QString>

#include <optional>
#include <string>

#include "simulation/touchstone.h"

namespace korvatin::sim {

// A VNA's one-port Touchstone file, as the window and the command line open
// it: read no further than the reader accepts, so that a file of any size
// costs no more than that.
struct MeasurementFile
{
    std::optional<Measurement> measurement;
    std::string fileName; // the file's name without its folder, as messages name it
    std::string error;    // Danish, naming the file, when there is no measurement
};
MeasurementFile ReadMeasurementFile(const QString &path);

} // namespace korvatin::sim
