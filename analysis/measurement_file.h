#pragma once

#include <optional>
#include <string>

#include "analysis/touchstone.h"

namespace korvatin::sim {

// A VNA's one-port Touchstone file, as the window and the command line open
// it: read no further than the reader accepts, so that a file of any size
// costs no more than that. Only a regular file is read: a named pipe with no
// writer, a terminal or a device such as /dev/zero would keep the program
// waiting or reading without end, so it is refused before a byte is read.
struct MeasurementFile
{
    std::optional<Measurement> measurement;
    // The file's name without its folder, as messages name it: the bytes
    // the system has, which need not be UTF-8 (QuotedInput shows them).
    std::string fileName;
    // When there is no measurement: whether the file could be opened at all
    // (and, if not, whether it exists, and whether it is something other
    // than a file or a folder), or the reader's refusal.
    bool opened = false;
    bool exists = false;
    bool notAFile = false;
    TouchstoneRead refusal;
};
// path: the file name as the system spells it, bytes as they are, handed to
// the system unchanged; points outside range are passed over (ReadTouchstone).
MeasurementFile ReadMeasurementFile(const std::string &path, ReadRange range = {});

} // namespace korvatin::sim
