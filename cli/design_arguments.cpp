/*
 * Fills one Design from the option words by running a chain of steps, each of which writes its
 * part and returns an empty string, or returns a Danish refusal that ends the chain. The order
 * matters: the span step compares the span with the centre frequency in the state, so the
 * frequency step has to come before it. The finished Design then feeds the report, which changes
 * its state, and the simulation model, which only reads it. A value's text is read here and not in
 * the parser, which hands over plain strings.
 */
#include "cli/design_arguments.h"

#include <array>
#include <string_view>

#include "cli/options.h"
#include "engine/engine.h"
#include "engine/quoted_input.h"
#include "inputs/design_inputs.h"

namespace korvatin::cli {

namespace {

// The naming decides how the sentence opens, by option word or by page field; the value is quoted
// through QuotedInput so that strange bytes in it arrive as escapes.
std::string Refusal(std::string_view option, std::string_view value, std::string_view why,
                    Naming naming)
{
    return NameOf(option, naming) + " " + QuotedInput(value) + ": " + std::string(why);
}

std::string FrequencyRefusal(const std::string &text, FrequencyEntry entry, Naming naming)
{
    // The cases are listed without a default, so a compiler can warn when an entry kind is added.
    // Accepted shares the general message, but the caller asks for a refusal only after ruling it
    // out.
    switch (entry) {
    case FrequencyEntry::Empty:
        return Refusal("--frequency", text, "angiv en frekvens i MHz, fx \"226,5\".", naming);
    case FrequencyEntry::NotPositive:
        return Refusal("--frequency", text, "frekvensen skal være større end 0 MHz.", naming);
    case FrequencyEntry::Rejected:
    case FrequencyEntry::Unreadable:
    case FrequencyEntry::Accepted:
        break;
    }
    return Refusal("--frequency", text, std::string(kFrequencyEntryError) + ".", naming);
}

// Step 1: the channel list or the frequency edit writes the frequency.
std::string ApplyFrequencyInput(const Arguments &given, Design &design, Naming naming)
{
    // Together the two checks leave exactly one of the options set. That is why the frequency can
    // be dereferenced further down without a test of its own.
    if (given.channel && given.frequency)
        return NameOf("--channel", naming) + " og " + NameOf("--frequency", naming) +
               " kan ikke bruges sammen; angiv præcis én af dem.";
    if (!given.channel && !given.frequency)
        return "angiv præcis én af " + NameOf("--channel", naming) + " og " +
               NameOf("--frequency", naming) + ".";
    if (given.channel) {
        const std::optional<std::string_view> item = ChannelListItem(*given.channel);
        // The selection is applied only to text that was found in the list, since the test for a
        // missing item comes first. Both failures give the same refusal, and on success the list's
        // own item is stored, not the typed word.
        if (!item || !ApplyChannelSelection(design.state, *item))
            return Refusal("--channel", *given.channel, "ukendt kanal; " + ChannelsOffered(), naming);
        design.choices.mode = EntryMode::Channel;
        design.choices.channelText = std::string(*item);
        return {};
    }
    const FrequencyEntry entry = ApplyFrequencyText(design.state, *given.frequency);
    if (entry != FrequencyEntry::Accepted)
        return FrequencyRefusal(*given.frequency, entry, naming);
    design.choices.mode = EntryMode::Frequency;
    return {};
}

// Step 2: the element count and the spacing the window lets go with it.
std::string ApplyElementsAndSpacing(const Arguments &given, Design &design, Naming naming)
{
    if (!given.elements)
        return NameOf("--elements", naming) + " mangler: angiv antallet af elementer, 3 til 7.";
    int count = 0;
    // The count is matched as text against each allowed number, so "5" is taken while "05", "+5"
    // and "5 " are refused, and no long row of digits can overflow. Zero stands for no match.
    for (int n = kFewestElements; n <= kMostElements; ++n)
        if (*given.elements == std::to_string(n))
            count = n;
    if (count == 0)
        return Refusal("--elements", *given.elements, ElementCountRefusal(), naming);
    // The index counts from the fewest elements: with the range 3 to 7 that the message above
    // names, 5 elements give index 2.
    design.choices.elementIndex = count - kFewestElements;

    // The dereference relies on the spacing row having a default in the option table. A row whose
    // default is removed would make ValueOrDefault return nothing here; the same holds for the
    // other steps that read a value this way.
    const std::string spacing = *ValueOrDefault(given, &Arguments::spacing);
    const SpacingChoice *chosen = nullptr;
    for (const SpacingChoice &s : kSpacingChoices)
        if (spacing == s.word)
            chosen = &s;
    if (!chosen)
        return Refusal("--spacing", spacing, SpacingRefusal(), naming);
    // A known spacing word can still be refused, because which spacings are offered depends on the
    // element count. The count must therefore be settled first.
    if (!SpacingOffered(count, chosen->spacing))
        return Refusal("--spacing", spacing, SpacingsOfferedRefusal(count), naming);
    // The table row holds a pointer to the member of the spacing choices that stands for its
    // button, so one statement serves every row. Only the chosen button is set here.
    design.choices.spacing.*chosen->button = true;
    return {};
}

// Step 3: the dipole buttons also set the band stated for a DAB block or a
// typed frequency.
std::string ApplyDipole(const Arguments &given, Design &design, Naming naming)
{
    const std::string dipole = *ValueOrDefault(given, &Arguments::dipole);
    for (const DipoleChoice &choice : kDipoleChoices) {
        if (dipole == choice.word) {
            design.choices.dipole = choice.kind;
            // This also happens when the dipole comes from its default, so the bandwidth set at
            // the start of DesignFromArguments is replaced whenever this step succeeds.
            design.state.bandwidthPct = choice.bandwidthPct;
            return {};
        }
    }
    return Refusal("--dipole", dipole, DipoleRefusal(), naming);
}

// The construction window: its edits' entry check, then the reading that
// "Opdater Konstruktionstegning" applies.
std::string ApplyConstructionInputs(const Arguments &given, Design &design, Naming naming)
{
    using Slot = std::optional<std::string> Arguments::*;
    // The rows run parallel to kConstructionInputs: the index below picks the message and the
    // state field from that table. Reordering one table without the other would store a value in
    // the wrong dimension.
    const std::array<std::pair<std::string_view, Slot>, 3> edits{{
        {"--rod", &Arguments::rod},
        {"--template", &Arguments::templateDiameter},
        {"--gap", &Arguments::gap},
    }};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const auto &[option, slot] = edits[i];
        const std::string text = *ValueOrDefault(given, slot);
        if (!IsDecimalEntry(text))
            return Refusal(option, text, std::string(kFrequencyEntryError) + ".", naming);
        // Passing the entry check does not promise a number, so the reading is tested too. The
        // message is told whether the text was empty, as "--rod=" makes it.
        const std::optional<double> value = ReadDecimalEntry(text);
        if (!value)
            return Refusal(option, text,
                           UnreadableInputMessage(kConstructionInputs[i], text.empty()), naming);
        design.state.*kConstructionInputs[i].field = *value;
    }
    return {};
}

// A number typed with the decimal comma, read as every face reads one;
// nothing, and the refusal, when it is not one.
std::optional<double> ReadNumber(std::string_view option, const std::string &text,
                                 std::string_view name, Naming naming, std::string &error)
{
    // The error is written only when there is no value, so a caller tests the result and returns
    // the string.
    TypedNumber typed = ReadTypedNumber(name, text);
    if (!typed.value)
        error = Refusal(option, text, typed.error, naming);
    return typed.value;
}

// The boom and the balun's cable. Whether the boom suits the antenna's
// frequency is for the action to judge, once it has the antenna.
std::string ApplyBuildInputs(const Arguments &given, Design &design, Naming naming)
{
    std::string error;
    const std::optional<double> boom =
        ReadNumber("--boom", *ValueOrDefault(given, &Arguments::boom), "Bommens diameter", naming,
                   error);
    if (!boom)
        return error;
    design.build.boomDiameterCm = *boom;

    const std::string mounting = *ValueOrDefault(given, &Arguments::mounting);
    const MountingChoice *chosen = nullptr;
    for (const MountingChoice &choice : kMountingChoices)
        if (mounting == choice.word)
            chosen = &choice;
    if (!chosen)
        return Refusal("--mounting", mounting, MountingRefusal(), naming);
    design.build.mounting = chosen->mounting;

    const std::string factorText = *ValueOrDefault(given, &Arguments::velocityFactor);
    const std::optional<double> factor =
        ReadNumber("--velocity-factor", factorText, "Forkortningsfaktoren", naming, error);
    if (!factor)
        return error;
    // A factor that reads well as a number may still lie outside what can be used, so it is judged
    // before it is stored.
    if (!VelocityFactorUsable(*factor))
        return Refusal("--velocity-factor", factorText, VelocityFactorRefusal(), naming);
    design.build.velocityFactor = *factor;
    return {};
}

// What the person receives, when it is not the design's own channel: a span
// that holds the design's centre frequency.
std::string ApplySpan(const Arguments &given, Design &design, Naming naming)
{
    if (!given.span)
        return {};
    sim::SpanParse parsed = sim::ParseSpan(*given.span);
    if (!parsed.band)
        return Refusal("--span", *given.span, parsed.error, naming);
    // The span must suit the frequency already chosen, not merely be well formed. An omitted span
    // leaves the field empty, and SimulationModel then keeps the design's own band.
    if (std::string error = sim::ReceivedBandError(*parsed.band, design.state.centreFreq);
        !error.empty())
        return Refusal("--span", *given.span, error, naming);
    design.span = std::move(parsed.band);
    return {};
}

// How the antenna is mounted, when the person says it; otherwise the model
// keeps the default of its channel.
std::string ApplyPolarisation(const Arguments &given, Design &design, Naming naming)
{
    if (!given.polarisation)
        return {};
    for (const PolarisationChoice &choice : kPolarisationChoices) {
        if (*given.polarisation == choice.word) {
            design.polarisation = choice.polarisation;
            return {};
        }
    }
    return Refusal("--polarisation", *given.polarisation, PolarisationRefusal(), naming);
}

} // namespace

DesignResult DesignFromArguments(const Arguments &given, Naming naming)
{
    Design design;
    // The start of the program.
    design.state.rodDiameter = kDefaultRodDiameter;
    design.state.foldDiameter = kDefaultFoldDiameter;
    design.state.endGap = kDefaultEndGap;
    design.state.bandwidthPct = kSplitDipoleBandwidthPct;

    // All steps share one signature, which lets the list be a plain row of function pointers. On a
    // refusal the half-filled design is dropped and only the sentence is returned, so a caller
    // never sees a partial design.
    for (const auto step :
         {ApplyFrequencyInput, ApplyElementsAndSpacing, ApplyDipole, ApplyConstructionInputs,
          ApplyBuildInputs, ApplySpan, ApplyPolarisation}) {
        std::string error = step(given, design, naming);
        if (!error.empty())
            return {std::nullopt, std::move(error)};
    }
    return {std::move(design), {}};
}

void ConstructionDrawingStep(DesignState &state)
{
    ComputeDipoleGeometry(state);
    // The rounded values are thrown away: the calls are made because rounding throws on a number
    // that is too large. They follow the geometry step so that they test the dimensions of this
    // run.
    for (const double shown :
         {state.markOffset, state.unfoldedLength, state.endGap, state.halfDipoleLength})
        (void)RoundedHundredths(shown);
    (void)ComputeBalunLengths(state.wavelength);
}

std::vector<std::string> CalculateReport(Design &design)
{
    std::vector<std::string> lines;
    // Both callbacks capture by reference and are meant for use during this call. If rounding
    // throws, the lines collected so far are lost with the local vector, while the state keeps
    // what the run had written.
    CalculateAntenna(
        design.state, design.choices, [&design] { ConstructionDrawingStep(design.state); },
        [&lines](const std::string &line) { lines.push_back(line); });
    return lines;
}

AntennaDesign DesignNumbers(const Design &design)
{
    return MakeDesign(design.state, design.choices);
}

sim::ModelResult SimulationModel(const Design &design)
{
    const AntennaDesign numbers = DesignNumbers(design);
    // Overflow is tested up front and returned as a message, so a caller gets the reason in the
    // result where CalculateReport would throw.
    if (!RoundsWhole(numbers))
        return {std::nullopt, kOverflowMessage};
    sim::ModelResult result = sim::ModelFromDesign(numbers);
    // The polarisation is set before the span is applied, because the model is moved into the
    // spanned one below and must carry it along.
    if (result.model && design.polarisation)
        result.model->polarisation = *design.polarisation;
    if (!result.model || !design.span)
        return result;
    sim::YagiModel spanned = sim::WithReceivedBand(std::move(*result.model), *design.span);
    // Changing the band makes a new model, so it is checked again; an error replaces the model
    // instead of travelling beside it.
    if (std::string error = sim::ModelError(spanned); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(spanned), {}};
}

} // namespace korvatin::cli
