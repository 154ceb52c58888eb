/*
 * Builds the Danish sentences for options that do not fit together and for output or calculations
 * that failed. Each function returns one finished string and neither prints nor keeps state, so
 * writing it out is left to the caller. The words passed in are inserted unchanged, while option
 * names such as --goal and --cable are written into some sentences and must be changed here if the
 * option is renamed.
 */
#include "presentation/command_line_text.h"

#include "engine/number_text.h"

namespace korvatin::present {

namespace {

// A string_view cannot simply be joined to a literal with + in the standards before C++26, so it
// is copied first. The finished text owns its characters and does not depend on the caller's
// views.
std::string S(std::string_view text)
{
    return std::string(text);
}

} // namespace

std::string NotWrittenText(std::string_view what)
{
    return S(what) + " kunne ikke skrives på standard-output.";
}

std::string NoActionText(std::string_view actions)
{
    return "angiv hvad der skal laves, én af " + S(actions) + ".";
}

std::string ActionsTogetherText(std::string_view first, std::string_view second,
                                std::string_view actions)
{
    return S(first) + " og " + S(second) + " kan ikke bruges sammen; angiv én af " + S(actions) +
           ".";
}

std::string StandsAloneText(std::string_view action, std::string_view designOption)
{
    return S(action) + " står alene; " + S(designOption) + " hører til et design.";
}

std::string GoesOnlyWithText(std::string_view modifier, std::string_view with,
                             std::string_view action)
{
    return S(modifier) + " hører kun sammen med " + S(with) + ", ikke med " + S(action) + ".";
}

std::string MeasuredAtText(std::string_view cable, std::string_view dipole, std::string_view given)
{
    return "--measured-at tager " + S(cable) + " eller " + S(dipole) + ", ikke " + S(given) + ".";
}

std::string GoalText(std::string_view frontToBack, std::string_view gain, std::string_view given)
{
    return "--goal tager " + S(frontToBack) + " eller " + S(gain) + ", ikke " + S(given) + ".";
}

std::string GoalWithoutCorrectText(std::string_view action)
{
    return "--goal styrer tilpasningen af længderne; med " + S(action) +
           " gives det kun sammen med --correct.";
}

std::string CableKindText(std::string_view foam, std::string_view solid, std::string_view given)
{
    return "--cable tager " + S(foam) + " (skumisoleret TV-kabel) eller " + S(solid) +
           " (massivt PE), ikke " + S(given) + ".";
}

std::string CableLengthText(std::string_view given, std::string_view why)
{
    // No full stop is added, so why must bring its own, as the sentence from CableLengthRange
    // does.
    return "--cable-length " + S(given) + ": " + S(why);
}

std::string CableLengthRange(double longestMetres)
{
    // The limit is written with no decimals, so a whole number of metres is needed for the
    // sentence to state it exactly.
    return std::string(kCableLengthName) + " skal være over 0 og højst " +
           TrimmedText(longestMetres, 0) + " m.";
}

std::string UncertaintyFailedText(std::string_view why)
{
    return "Usikkerheden kunne ikke beregnes: " + S(why);
}

std::string NotHereText(std::string_view action)
{
    return S(action) + " kan ikke bruges her.";
}

} // namespace korvatin::present
