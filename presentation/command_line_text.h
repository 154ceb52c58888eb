#pragma once

// The command line's refusals and failures: what it says on standard error
// when the options do not make one thing to do, or when its output could not
// be written. The options come by name; their help stays in the option table.

#include <string>
#include <string_view>

namespace korvatin::present {

// "Tabellen kunne ikke skrives på standard-output."
std::string NotWrittenText(std::string_view what);
// No action given; actions lists them all.
std::string NoActionText(std::string_view actions);
// Two actions given.
std::string ActionsTogetherText(std::string_view first, std::string_view second,
                                std::string_view actions);
// An action that takes no design, given with a design's option.
std::string StandsAloneText(std::string_view action, std::string_view designOption);
// A modifier given with an action it does not go with.
std::string GoesOnlyWithText(std::string_view modifier, std::string_view with,
                             std::string_view action);
// A --measured-at that names neither place; given is quoted as typed.
std::string MeasuredAtText(std::string_view cable, std::string_view dipole, std::string_view given);
// --goal given a word it does not take, or without the correction it steers.
std::string GoalText(std::string_view frontToBack, std::string_view gain, std::string_view given);
std::string GoalWithoutCorrectText(std::string_view action);
// A --cable that names neither kind; given is quoted as typed.
std::string CableKindText(std::string_view foam, std::string_view solid, std::string_view given);
// The name a --cable-length is read by; its refusal, given quoted as typed
// and why it is refused; why for a length no down-lead has.
inline constexpr char kCableLengthName[] = "Kablets længde til VNA'en";
std::string CableLengthText(std::string_view given, std::string_view why);
std::string CableLengthRange(double longestMetres);
// The verdict's uncertainty could not be worked out; why follows.
std::string UncertaintyFailedText(std::string_view why);
// An action that this program cannot run as given.
std::string NotHereText(std::string_view action);

} // namespace korvatin::present
