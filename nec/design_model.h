#pragma once

#include "inputs/design_arguments.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

// The antenna the simulation sees for the design inputs, judged over their
// span when they name one and mounted as they say; or why there is none:
// Overflow for a design whose report would stop at a number too large to
// round. Every face that simulates a design read from
// its arguments starts here.
ModelResult SimulationModel(const DesignInputs &inputs);

} // namespace korvatin::sim
