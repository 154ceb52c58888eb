#pragma once

// The report of "Beregn antennen": the memo's lines, worded from the
// design's numbers (engine/design.h), for the window's memo, the printed
// page, the command line's --report and the page.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design.h"
#include "inputs/design_arguments.h"

namespace korvatin::present {

struct ReportText
{
    // The lines up to the one whose figure is too large to round, which stops
    // the report; all of them when none is.
    std::vector<std::string> lines;
    bool whole = true; // false when a figure stopped the report
    // The run brings the construction drawing up to date after this many
    // lines, the reflector's line being the last of them; never (kNoDrawing)
    // when a figure stopped the report before the reflector's line.
    static constexpr std::size_t kNoDrawing = static_cast<std::size_t>(-1);
    std::size_t drawingAfter = kNoDrawing;
};

// The report of the design, line by line.
ReportText ReportOf(const AntennaDesign &design);

// The report of a run of "Beregn antennen" from the design inputs. Throws
// RoundingOverflow where the window's run would stop at the overflow, the
// construction window's drawing included.
std::vector<std::string> CalculateReport(const DesignInputs &inputs);

// The line of the report before which the printout puts its heading.
inline constexpr std::string_view kSpacingLinePrefix = "Afstanden";

} // namespace korvatin::present
