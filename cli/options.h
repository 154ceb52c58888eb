#pragma once

// The options of the command line, one row each: what the person may type,
// what --help says about it, and where its value goes. One more option is one
// more row (and one more slot in Arguments). Plain C++, no Qt.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inputs/design_arguments.h"

namespace korvatin::cli {

// The options as given, one slot each; an option that takes no value holds
// the empty text once given, an option left out holds nothing. The design's
// own options are read by the design inputs (inputs/design_arguments.h).
struct Arguments : DesignArguments
{
    // What to do.
    std::optional<std::string> report;
    std::optional<std::string> pdf;
    std::optional<std::string> nec;
    std::optional<std::string> simulate;
    std::optional<std::string> cutlist;
    std::optional<std::string> s1p;
    std::optional<std::string> compare;
    std::optional<std::string> buildSheet;
    std::optional<std::string> verdict;
    std::optional<std::string> help;
    std::optional<std::string> version;
    // How to do it.
    std::optional<std::string> correct;
    std::optional<std::string> measuredAt;
    std::optional<std::string> goal;
    std::optional<std::string> cable;
    std::optional<std::string> cableLength;
};

using korvatin::Naming;
using korvatin::OptionKind;

struct OptionRow
{
    std::string_view name;      // "--channel"
    std::string_view valueName; // "TEKST" in the help; empty when the option takes no value
    OptionKind kind;
    std::optional<std::string> Arguments::*slot;
    std::string help;         // Danish, one line
    std::string defaultValue; // empty when there is none
    std::string_view with = {}; // a modifier or a build input: the actions it goes with,
                                // separated by spaces ("--cutlist")
    std::string_view label = {}; // the page's field for a design or build input, as its
                                 // label reads; empty for what the page does itself
};

// Whether a modifier or a build input goes with the action of that name.
bool GoesWith(const OptionRow &row, std::string_view action);

// The actions a modifier or a build input goes with, "--a eller --b".
std::string WithText(const OptionRow &row);

// Every option, in the order --help lists them: what the command line does,
// then the design's options.
const std::vector<OptionRow> &Options();

// The value of an option as given, or its default when it was left out.
std::optional<std::string> ValueOrDefault(const Arguments &arguments,
                                          std::optional<std::string> Arguments::*slot);
using korvatin::ValueOrDefault;

struct ParsedArguments
{
    Arguments arguments;
    std::string error; // a Danish sentence naming the option; empty when all went well
};

// Reads the arguments after the program name. "--name value" and
// "--name=value" both give a value; a value cannot begin with "--".
// Refuses an unknown option, a missing value, a value given to an option that
// takes none, an option given twice and a word that belongs to no option.
ParsedArguments ParseArguments(std::span<const std::string> arguments);

// The options that say what to do, "--report, --pdf, ...", without the
// modifiers.
std::string ActionList();

// The refusal of an option given without its value.
std::string MissingValue(const OptionRow &row);

// The short usage shown after a refusal, and the whole help.
std::string UsageText();
std::string HelpText();

} // namespace korvatin::cli
