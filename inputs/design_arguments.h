#pragma once

// The one reading of a design's arguments, for the command line, the page
// and the windows alike: the options that describe, build and judge a design
// ("--channel", "--rod", "--span", ...), each with its help, its default and
// the label of the page's field that holds it; and the design inputs read
// from their words, with the window's own refusals where they fit. The
// command line adds what it does with a design (cli/options.h). Plain C++,
// no Qt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation.h"
#include "engine/design.h"
#include "engine/design_state.h"
#include "inputs/design_inputs.h"
#include "inputs/received_span.h"

namespace korvatin {

// The words of a design as given, one slot each; an option left out holds
// nothing.
struct DesignArguments
{
    // How the design is judged.
    std::optional<std::string> span;
    std::optional<std::string> polarisation;
    // The design.
    std::optional<std::string> channel;
    std::optional<std::string> frequency;
    std::optional<std::string> elements;
    std::optional<std::string> spacing;
    std::optional<std::string> dipole;
    std::optional<std::string> rod;
    std::optional<std::string> templateDiameter;
    std::optional<std::string> gap;
    // How it is built.
    std::optional<std::string> boom;
    std::optional<std::string> mounting;
    std::optional<std::string> velocityFactor;
};

enum class OptionKind {
    Action,     // something to do with a design
    Standalone, // something to do without one (--help, --version)
    Modifier,   // how an action is done (--correct with --simulate)
    Design,     // an input of the design
    Build,      // how the antenna is built (the boom, the balun's cable), for the actions that cut
};

struct DesignOption
{
    std::string_view name;      // "--channel"
    std::string_view valueName; // "TEKST" in the help
    OptionKind kind;            // Modifier, Design or Build
    std::optional<std::string> DesignArguments::*slot;
    std::string help;         // Danish, one line
    std::string defaultValue; // empty when there is none
    std::string_view with;    // a modifier or a build input: the command line's actions it goes
                              // with, separated by spaces ("--cutlist")
    std::string_view label;   // the page's field that holds it, as its label reads
};

// Every option of a design, in the order the command line's help lists them
// within their kinds.
const std::vector<DesignOption> &DesignOptions();

// The design option of that name ("--rod"), or nothing.
const DesignOption *FindDesignOption(std::string_view name);

// How a refusal names the option it refuses: by the word typed on the command
// line ("--rod"), or by the label of the page's field that holds it.
enum class Naming { Option, Label };

// The option of that name ("--rod") as a refusal names it.
std::string NameOf(std::string_view option, Naming naming);

// The value of an option as given, or its default when it was left out.
std::optional<std::string> ValueOrDefault(const DesignArguments &arguments,
                                          std::optional<std::string> DesignArguments::*slot);

// What a person gives for one design, as the window's controls would hold
// it: the frequency as the channel list or the frequency edit writes it and
// the construction inputs as the construction window applies them (the
// state's input fields), the choices of steps 2 and 3, the boom and the
// balun's cable, and how the design is judged and mounted.
struct DesignInputs
{
    DesignState state;
    DesignChoices choices;
    BuildInputs build; // the boom and the balun's cable, for the actions that cut
    std::optional<ReceivedBand> span; // judged over it instead of the design's own band
    std::optional<Polarisation> polarisation; // else the design's own default
};

struct DesignInputsRead
{
    std::optional<DesignInputs> inputs;
    std::string error; // a Danish sentence naming the option; empty when all went well
};

// Whatever the window refuses is refused here, with the window's own words
// where they fit; a refusal names the option as the command line's words do,
// or by the page's field.
DesignInputsRead ReadDesignArguments(const DesignArguments &arguments,
                                     Naming naming = Naming::Option);

// The design's numbers, as the report shows them (MakeDesign).
AntennaDesign DesignNumbers(const DesignInputs &inputs);

} // namespace korvatin
