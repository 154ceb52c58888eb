/*
 * Turns the words given for one antenna design into a filled-in DesignInputs, or into one Danish
 * sentence saying why not. A single table of options supplies the help, the defaults and the field
 * labels; the reading steps look up defaults and names in it, so an omitted option takes the same
 * path as a typed one. ReadDesignArguments runs the steps in a fixed order over one shared
 * DesignInputs, and each step either writes its part or returns a refusal, which ends the reading.
 * The order matters because a received span is checked against the centre frequency in the state.
 * DesignNumbers then hands the finished state and choices to the calculation.
 */
#include "inputs/design_arguments.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "inputs/construction_inputs.h"
#include "engine/number_text.h"
#include "engine/quoted_input.h"

namespace korvatin {

namespace {

// The words of a choice for the help, "a | b | c".
std::string Alternatives(const std::vector<std::string> &words)
{
    // The separator is put before a word whenever text already holds something, so the first word
    // gets none: "a", then "a | b", then "a | b | c". An empty list gives an empty text.
    std::string text;
    for (const std::string &word : words)
        text += (text.empty() ? "" : " | ") + word;
    return text;
}

// Built from the same table that ApplyElementsAndSpacing matches against, so the help and the
// accepted words cannot drift apart. It lists every spacing, whatever the element count;
// SpacingOffered narrows them later.
std::string SpacingWords()
{
    std::vector<std::string> words;
    for (const SpacingChoice &choice : kSpacingChoices)
        words.emplace_back(choice.word);
    return Alternatives(words);
}

std::string DipoleWords()
{
    std::vector<std::string> words;
    for (const DipoleChoice &choice : kDipoleChoices)
        words.push_back(std::string(choice.word) + " (" + std::string(choice.name) + ")");
    return Alternatives(words);
}

std::string MountingWords()
{
    std::vector<std::string> words;
    for (const MountingChoice &choice : kMountingChoices)
        words.push_back(std::string(choice.word) + " (" + MountingName(choice.mounting) + ")");
    return Alternatives(words);
}

std::string PolarisationWords()
{
    std::vector<std::string> words;
    for (const PolarisationChoice &choice : kPolarisationChoices)
        words.push_back(std::string(choice.word) + " (" + std::string(choice.name) + ")");
    return Alternatives(words);
}

// Builds name, quoted value and reason, such as Antal elementer "9": followed by the reason when
// naming is Label. The value goes through QuotedInput, so control characters or a very long word
// cannot break up the message; why is inserted as it stands. The result always holds at least the
// quotes and the colon, which matters because an empty string means success to
// ReadDesignArguments.
std::string Refusal(std::string_view option, std::string_view value, std::string_view why,
                    Naming naming)
{
    return NameOf(option, naming) + " " + QuotedInput(value) + ": " + std::string(why);
}

std::string FrequencyRefusal(const std::string &text, FrequencyEntry entry, Naming naming)
{
    switch (entry) {
    case FrequencyEntry::Empty:
        return Refusal("--frequency", text, "angiv en frekvens i MHz, fx \"226,5\".", naming);
    case FrequencyEntry::NotPositive:
        return Refusal("--frequency", text, "frekvensen skal være større end 0 MHz.", naming);
    // These share the general sentence after the switch. Accepted is listed only to complete the
    // cases: ApplyFrequencyInput does not call this function for an accepted entry.
    case FrequencyEntry::Rejected:
    case FrequencyEntry::Unreadable:
    case FrequencyEntry::Accepted:
        break;
    }
    return Refusal("--frequency", text, std::string(kFrequencyEntryError) + ".", naming);
}

// Step 1: the channel list or the frequency edit writes the frequency.
std::string ApplyFrequencyInput(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    // Presence is what counts here, not content: a frequency given as an empty text is still
    // given, and goes on to be judged by ApplyFrequencyText.
    if (given.channel && given.frequency)
        return NameOf("--channel", naming) + " og " + NameOf("--frequency", naming) +
               " kan ikke bruges sammen; angiv præcis én af dem.";
    if (!given.channel && !given.frequency)
        return "angiv præcis én af " + NameOf("--channel", naming) + " og " +
               NameOf("--frequency", naming) + ".";
    if (given.channel) {
        const std::optional<std::string_view> item = ChannelListItem(*given.channel);
        if (!item || !ApplyChannelSelection(design.state, *item))
            return Refusal("--channel", *given.channel, "ukendt kanal; " + ChannelsOffered(), naming);
        design.choices.mode = EntryMode::Channel;
        // Stores the list's own item rather than the typed text, as an owned string because item
        // is only a view.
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
std::string ApplyElementsAndSpacing(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    if (!given.elements)
        return NameOf("--elements", naming) + " mangler: angiv antallet af elementer, 3 til 7.";
    // Zero stands for no match. The typed text is compared with the plain decimal form of each
    // permitted count, so "05", "+5" and "5 " are all refused without any number parsing that
    // could overflow or stop halfway.
    int count = 0;
    for (int n = kFewestElements; n <= kMostElements; ++n)
        if (*given.elements == std::to_string(n))
            count = n;
    if (count == 0)
        return Refusal("--elements", *given.elements, ElementCountRefusal(), naming);
    // The index counts from the smallest antenna: with 3 as the fewest, 5 elements give index 2.
    design.choices.elementIndex = count - kFewestElements;

    const std::string spacing = *ValueOrDefault(given, &DesignArguments::spacing);
    const SpacingChoice *chosen = nullptr;
    // The loop variable must stay a reference: chosen keeps its address after the loop, so it has
    // to point into the table and not at a copy.
    for (const SpacingChoice &s : kSpacingChoices)
        if (spacing == s.word)
            chosen = &s;
    if (!chosen)
        return Refusal("--spacing", spacing, SpacingRefusal(), naming);
    // A known spacing may still not go with this element count, which is why the count is settled
    // first.
    if (!SpacingOffered(count, chosen->spacing))
        return Refusal("--spacing", spacing, SpacingsOfferedRefusal(count), naming);
    // button is a pointer to a member of the spacing choices, so this sets just the one flag. No
    // other flag is cleared, so the step relies on a freshly made DesignInputs.
    design.choices.spacing.*chosen->button = true;
    return {};
}

// Step 3: the dipole buttons also set the band stated for a DAB block or a
// typed frequency.
std::string ApplyDipole(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    const std::string dipole = *ValueOrDefault(given, &DesignArguments::dipole);
    for (const DipoleChoice &choice : kDipoleChoices) {
        if (dipole == choice.word) {
            design.choices.dipole = choice.kind;
            design.state.bandwidthPct = choice.bandwidthPct;
            return {};
        }
    }
    return Refusal("--dipole", dipole, DipoleRefusal(), naming);
}

// The construction window: its edits' entry check, then the reading that
// "Opdater Konstruktionstegning" applies.
std::string ApplyConstructionInputs(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    using Slot = std::optional<std::string> DesignArguments::*;
    // The order must match kConstructionInputs, since the loop uses one index for both: rod with
    // rodDiameter, template with foldDiameter, gap with endGap. Swapping rows in only one of them
    // would store a length in the wrong field.
    const std::array<std::pair<std::string_view, Slot>, 3> edits{{
        {"--rod", &DesignArguments::rod},
        {"--template", &DesignArguments::templateDiameter},
        {"--gap", &DesignArguments::gap},
    }};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const auto &[option, slot] = edits[i];
        const std::string text = *ValueOrDefault(given, slot);
        if (!IsDecimalEntry(text))
            return Refusal(option, text, std::string(kFrequencyEntryError) + ".", naming);
        // Passing the entry check does not promise a number: an empty text or one with too many
        // digits ends here, and text.empty() picks the sentence for it.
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
    // error is written only on failure, so callers must test the returned value and not error.
    TypedNumber typed = ReadTypedNumber(name, text);
    if (!typed.value)
        error = Refusal(option, text, typed.error, naming);
    return typed.value;
}

// The boom and the balun's cable. Whether the boom suits the antenna's
// frequency is for the action to judge, once it has the antenna.
std::string ApplyBuildInputs(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    std::string error;
    const std::optional<double> boom =
        ReadNumber("--boom", *ValueOrDefault(given, &DesignArguments::boom), kBoomName, naming,
                   error);
    if (!boom)
        return error;
    design.build.boomDiameterCm = *boom;

    const std::string mounting = *ValueOrDefault(given, &DesignArguments::mounting);
    const MountingChoice *chosen = nullptr;
    for (const MountingChoice &choice : kMountingChoices)
        if (mounting == choice.word)
            chosen = &choice;
    if (!chosen)
        return Refusal("--mounting", mounting, MountingRefusal(), naming);
    design.build.mounting = chosen->mounting;

    // The text is kept beside the number because the range check further down quotes it as it was
    // typed.
    const std::string factorText = *ValueOrDefault(given, &DesignArguments::velocityFactor);
    const std::optional<double> factor =
        ReadNumber("--velocity-factor", factorText, kCableFactorName, naming, error);
    if (!factor)
        return error;
    if (!VelocityFactorUsable(*factor))
        return Refusal("--velocity-factor", factorText, VelocityFactorRefusal(), naming);
    design.build.velocityFactor = *factor;
    return {};
}

// What the person receives, when it is not the design's own channel: a span
// that holds the design's centre frequency.
std::string ApplySpan(const DesignArguments &given, DesignInputs &design, Naming naming)
{
    if (!given.span)
        return {};
    SpanParse parsed = ParseSpan(*given.span);
    if (!parsed.band)
        return Refusal("--span", *given.span, parsed.error, naming);
    // Needs the centre frequency already in the state, so this step must come after
    // ApplyFrequencyInput. design.span is set only once the band has passed.
    if (std::string error = ReceivedBandError(*parsed.band, design.state.centreFreq);
        !error.empty())
        return Refusal("--span", *given.span, error, naming);
    design.span = std::move(parsed.band);
    return {};
}

// How the antenna is mounted, when the person says it; otherwise the model
// keeps the default of its channel.
std::string ApplyPolarisation(const DesignArguments &given, DesignInputs &design, Naming naming)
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

const std::vector<DesignOption> &DesignOptions()
{
    using D = DesignArguments;
    // The fields' labels the rows point into, made before the rows.
    static const std::string rodLabel = std::string(kRodName) + " (cm)";
    // Static because a row's label is a string_view: a temporary string would be gone once the
    // table was built, leaving the label dangling. help and defaultValue own their text and need
    // no such care.
    static const std::string boomLabel = std::string(kBoomName) + " (cm, 0 uden bomkorrektion)";
    // Built once, on the first call. Nothing called while the rows are made may use
    // FindDesignOption, NameOf or ValueOrDefault, as they would re-enter this unfinished
    // initialisation. Defaults are written as a person would type them, decimal comma included,
    // because they pass through the same checks as typed text; a default word that is missing from
    // its choice table would make leaving the option out a refusal. The dipole's default is
    // whichever choice stands first in kDipoleChoices.
    static const std::vector<DesignOption> options = {
        {"--span", "FRA-TIL", OptionKind::Modifier, &D::span,
         "bedømmer antennen over et spænd af kanaler eller DAB-blokke, skrevet som til "
         "--channel (\"22-45\", \"11C-13B\"), i stedet for dens egen kanal",
         "", "--simulate --nec --cutlist --s1p --build-sheet --verdict --compare",
         "Båndet der modtages"},
        {"--polarisation", "P", OptionKind::Modifier, &D::polarisation,
         "hvordan antennen monteres, og dermed hvilket af diagrammets planer der er det "
         "vandrette: " +
             PolarisationWords() + "; " + PolarisationDefaultText() + " når udeladt",
         "", "--simulate --nec --cutlist --s1p --build-sheet --verdict", kPolarisationLabel},
        {"--channel", "TEKST", OptionKind::Design, &D::channel,
         "et punkt i kanallisten: \"05\", \"43\", eller en DAB-blok (\"12C\")", "", {},
         "Kanal"},
        {"--frequency", "TEKST", OptionKind::Design, &D::frequency,
         "en frekvens i MHz, med komma som i vinduet (\"226,5\")", "", {},
         "Frekvens i MHz"},
        {"--elements", "N", OptionKind::Design, &D::elements,
         "antal elementer, 3 til 7 (skal angives)", "", {},
         "Antal elementer"},
        {"--spacing", "S", OptionKind::Design, &D::spacing,
         "afstand mellem elementerne i bølgelængder: " + SpacingWords(), "0,25", {},
         "Afstand (bølgelængder)"},
        {"--dipole", "KIND", OptionKind::Design, &D::dipole, DipoleWords(),
         std::string(kDipoleChoices.front().word), {}, "Dipol"},
        {"--rod", "CM", OptionKind::Design, &D::rod, "aluminiumsstangens diameter i cm",
         NumberText(kDefaultRodDiameter), {},
         rodLabel},
        {"--template", "CM", OptionKind::Design, &D::templateDiameter,
         "diameteren af skabelonen, som dipolen foldes over, i cm",
         NumberText(kDefaultFoldDiameter), {},
         "Skabelonens diameter (cm)"},
        {"--gap", "CM", OptionKind::Design, &D::gap, "afstanden mellem dipolens ender i cm",
         NumberText(kDefaultEndGap), {},
         "Afstanden mellem dipolens ender (cm)"},
        {"--boom", "CM", OptionKind::Build, &D::boom, "bommens diameter i cm", "0",
         "--cutlist --build-sheet --compare",
         boomLabel},
        {"--mounting", "M", OptionKind::Build, &D::mounting,
         "hvordan reflektor og direktorer sidder på bommen: " + MountingWords(),
         std::string(MountingChoiceOf(BuildInputs{}.mounting).word),
         "--cutlist --build-sheet --compare", "Reflektor og direktorer sidder på bommen"},
        {"--velocity-factor", "VF", OptionKind::Build, &D::velocityFactor,
         "balunkablets forkortningsfaktor: " + CablesText(),
         NumberText(kFoamCable.velocityFactor), "--cutlist --build-sheet --compare",
         kCableFactorName},
    };
    return options;
}

// Matches the whole name, dashes included. The pointer leads into the static table, so it stays
// valid after the call.
const DesignOption *FindDesignOption(std::string_view name)
{
    for (const DesignOption &row : DesignOptions())
        if (row.name == name)
            return &row;
    return nullptr;
}

std::string NameOf(std::string_view option, Naming naming)
{
    const DesignOption *row = FindDesignOption(option);
    // An option without a row or without a label falls back to its typed name, so a refusal always
    // names something.
    if (naming == Naming::Label && row && !row->label.empty())
        return std::string(row->label);
    return std::string(option);
}

std::optional<std::string> ValueOrDefault(const DesignArguments &arguments,
                                          std::optional<std::string> DesignArguments::*slot)
{
    // A given but empty text counts as given and does not bring in the default.
    if (arguments.*slot)
        return arguments.*slot;
    // The row is found by comparing member pointers, so each slot should have one row. Callers
    // here dereference the result unchecked, which holds only for slots whose row has a default;
    // channel, frequency, elements, span and polarisation have none and are tested directly.
    for (const DesignOption &row : DesignOptions())
        if (row.slot == slot && !row.defaultValue.empty())
            return row.defaultValue;
    return std::nullopt;
}

DesignInputsRead ReadDesignArguments(const DesignArguments &given, Naming naming)
{
    // Starts fresh on each call and is discarded on a refusal, so the steps may leave it half
    // written. The lengths and the bandwidth set below are in place when the frequency step
    // receives the state; ApplyConstructionInputs and ApplyDipole overwrite them later.
    DesignInputs design;
    // The start of the program.
    design.state.rodDiameter = kDefaultRodDiameter;
    design.state.foldDiameter = kDefaultFoldDiameter;
    design.state.endGap = kDefaultEndGap;
    design.state.bandwidthPct = kSplitDipoleBandwidthPct;

    // The first refusal wins, so with several bad options the person hears of the earliest in this
    // order. A new step needs the same signature and must return an empty string only on success.
    for (const auto step :
         {ApplyFrequencyInput, ApplyElementsAndSpacing, ApplyDipole, ApplyConstructionInputs,
          ApplyBuildInputs, ApplySpan, ApplyPolarisation}) {
        std::string error = step(given, design, naming);
        if (!error.empty())
            return {std::nullopt, std::move(error)};
    }
    return {std::move(design), {}};
}

// Only the state and the choices enter the calculation; the build inputs, the span and the
// polarisation do not change these numbers.
AntennaDesign DesignNumbers(const DesignInputs &design)
{
    return MakeDesign(design.state, design.choices);
}

} // namespace korvatin
