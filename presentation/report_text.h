#pragma once

#include <string>
#include <vector>

#include "engine/design_state.h"
#include "inputs/design_arguments.h"

namespace korvatin::present {

// The geometry step of "Beregn antennen" in the program: the construction
// window brings its drawing up to date, which rounds every dimension it
// shows; a dimension too large to round stops the run there.
void ConstructionDrawingStep(DesignState &state);

// The report of "Beregn antennen" for the design inputs, line by line.
// Throws RoundingOverflow where the window would report the overflow; the
// design state afterwards holds the run's results, as the window's does.
std::vector<std::string> CalculateReport(DesignInputs &inputs);

} // namespace korvatin::present
