#pragma once

// Why a simulation gives no figures, in the words the person reads.
//
// How the data flows: the model's checks, the deck writer, the received band,
// the nec2c runner, its output's reader and the correction's runs hand up a
// sim::SimulationFailure (a kind and its figures); this file alone turns it
// into Danish sentences, for the windows, the command line and the page alike.

#include <string>

#include "nec/simulation_failure.h"

namespace korvatin::present {

// What the person is told when a RoundingOverflow has stopped a run.
inline constexpr char kOverflowMessage[] =
    "Et af tallene er for stort eller for lille til at antennen kan beregnes. "
    "Ret frekvensen eller konstruktionsmålene og prøv igen.";

// The whole sentence for any failure: "Antennen kan ikke simuleres: ..." for
// a model that cannot be simulated, nec2c's failures and the correction's as
// they stand. Empty for no failure.
std::string FailureText(const sim::SimulationFailure &failure);

// Why a received band cannot be judged, as a clause that opens in lower case
// ("spændet kanal 22 til 45 (...) omfatter ikke ..."); empty for any other
// failure.
std::string BandClause(const sim::SimulationFailure &failure);

} // namespace korvatin::present
