#pragma once

// The antenna design engine: plain C++, no Qt, no windows.
//
// How the data flows: the frequency input (channel_plan.h) turns a channel
// list item or a typed frequency into the frequency fields of the design's
// inputs (design_state.h); the construction window writes the three
// construction inputs. MakeDesign (design.h) turns those inputs and the
// window's choices (calculation.h) into the design, a value: the row of the
// element table (element_table.h) for the chosen element count and spacing,
// every length as the report rounds it, the dipole and balun geometry
// (geometry.h). The report is worded from it above the engine
// (presentation/report_text.h), every number through the one number text
// rule (number_text.h). The windows, the printed page, the simulation and
// the other faces read the design; none of them changes it.

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/element_table.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
