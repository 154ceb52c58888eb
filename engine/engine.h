#pragma once

// The antenna design engine: plain C++, no Qt, no windows.
//
// How the data flows: the frequency input (channel_plan.h) turns a channel
// list item or a typed frequency into the frequency fields of the one
// DesignState. MakeDesign (design.h) turns those inputs and the window's
// choices into the design as numbers: the row of the element table
// (element_table.h) for the chosen element count and spacing, every length
// as the report rounds it, the dipole and balun geometry (geometry.h). The
// calculation run (calculation.h) writes the report line by line from those
// numbers, every number through the one number text rule (number_text.h).
// The windows read the state and the report, the simulation and the other
// faces the design's numbers; the construction window writes the three
// construction inputs back.

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/construction_inputs.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/element_table.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
