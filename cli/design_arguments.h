#pragma once

// The design options turned into what the window's controls would hold:
// the design state after the channel list or the frequency edit, the
// construction inputs as the construction window applies them, and the
// choices of steps 2 and 3. Whatever the window refuses is refused here, with
// the window's own words where they fit. Plain C++, no Qt.

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "engine/calculation.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "engine/element_table.h"
#include "building/build_inputs.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::cli {

struct Arguments;

struct Design
{
    DesignState state;
    DesignChoices choices;
    sim::BuildInputs build; // the boom and the balun's cable, for the actions that cut
    std::optional<sim::ReceivedBand> span; // --span: judged over it instead of the design's own band
    std::optional<Polarisation> polarisation; // --polarisation; else the design's own default
};

struct DesignResult
{
    std::optional<Design> design;
    std::string error; // a Danish sentence naming the option; empty when all went well
};

// A refusal names the option as the command line's words do, or by the
// page's field.
DesignResult DesignFromArguments(const Arguments &arguments, Naming naming = Naming::Option);

// The geometry step of "Beregn antennen" in the program: the construction
// window brings its drawing up to date, which rounds every dimension it
// shows; a dimension too large to round stops the run there.
void ConstructionDrawingStep(DesignState &state);

// The report of "Beregn antennen" for the design, line by line. Throws
// RoundingOverflow where the window would report the overflow; the design
// state afterwards holds the run's results, as the window's does.
std::vector<std::string> CalculateReport(Design &design);

// The design's numbers, as the report shows them (MakeDesign).
AntennaDesign DesignNumbers(const Design &design);

// The antenna the simulation sees for the design, judged over the span when
// --span gave one; or the Danish reason there is none: the overflow message
// for a design whose report would stop at a number too large to round.
// Every action that simulates starts here.
sim::ModelResult SimulationModel(const Design &design);

} // namespace korvatin::cli
