/*
 * Keeps the one option table and everything that reads it: the parser, the lookup of defaults, and
 * the usage and help texts. Each row ties a name to a member of Arguments through a pointer, so
 * the parser can store a value, and ValueOrDefault find its row, without code for the single
 * option. Parsing checks form only: known names, no repeats, and a value where one is due. Which
 * options go together is recorded in the rows and used here for the texts, not while parsing.
 */
#include "cli/options.h"

#include <algorithm>
#include <vector>

#include "engine/number_text.h"
#include "engine/quoted_input.h"

namespace korvatin::cli {

namespace {

constexpr std::string_view kValueSeparator = "=";

// Names must match exactly; a shortened name is not found. The returned pointer stays valid for
// the rest of the program, since it points into the constant static table.
const OptionRow *FindOption(std::string_view name)
{
    for (const OptionRow &row : Options())
        if (row.name == name)
            return &row;
    return nullptr;
}

// The command line's own rows, then the design's.
std::vector<OptionRow> WithDesignOptions(std::vector<OptionRow> rows)
{
    // The values are given by position and must follow the field order of OptionRow. Appending
    // them keeps the design rows after the command line's own in every text that walks the table.
    for (const DesignOption &row : DesignOptions())
        rows.push_back({row.name, row.valueName, row.kind, row.slot, row.help, row.defaultValue,
                        row.with, row.label});
    return rows;
}

// A single dash does not count, so a word such as "-5" can still be the value of the option before
// it. A bare "--" does count.
bool LooksLikeOption(std::string_view word)
{
    return word.starts_with("--");
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        // A failed search gives npos, which is cut down to the text's length so that the last word
        // ends there. For "--simulate --verdict" the first end is 10 and 11 characters go; the
        // next end is 9, and the second limit keeps the removal at 9 instead of 10. An end of 0
        // means a leading or doubled space and adds no word. The words are views into the given
        // text, which must outlive them.
        const std::size_t end = std::min(text.find(' '), text.size());
        if (end > 0)
            words.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return words;
}

} // namespace

bool GoesWith(const OptionRow &row, std::string_view action)
{
    // Whole words are compared instead of searching the text, so a name that is merely part of
    // another action's name does not match. A row with no actions goes with none.
    const std::vector<std::string_view> actions = Words(row.with);
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

std::string WithText(const OptionRow &row)
{
    std::string text;
    const std::vector<std::string_view> actions = Words(row.with);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // The last of several names is joined with "eller" and the earlier ones with commas:
        // "--simulate --verdict --compare" becomes "--simulate, --verdict eller --compare". One
        // name stands alone, and no names give an empty text.
        if (i > 0)
            text += i + 1 == actions.size() ? " eller " : ", ";
        text += actions[i];
    }
    return text;
}

std::string ActionList()
{
    std::string list;
    for (const OptionRow &row : Options()) {
        // The kinds are excluded by name, so a row of a newly added kind would appear in the list
        // until it is excluded too.
        if (row.kind == OptionKind::Design || row.kind == OptionKind::Modifier ||
            row.kind == OptionKind::Build)
            continue;
        list += list.empty() ? "" : ", ";
        list += row.name;
    }
    return list;
}

std::string MissingValue(const OptionRow &row)
{
    // The row's help text becomes the end of the sentence and the full stop is added here, so help
    // texts in the table are written without one.
    return std::string(row.name) + " mangler sin værdi; brug " + std::string(row.name) + " " +
           std::string(row.valueName) + ": " + row.help + ".";
}

const std::vector<OptionRow> &Options()
{
    using A = Arguments;
    // Built once, on the first call, and constant afterwards, so pointers to its rows may be kept.
    // An empty value name makes the option a flag, and an empty default means there is none. The
    // last text, where present, lists the actions the row goes with, separated by spaces and
    // spelled exactly as their names, since GoesWith compares them as words.
    static const std::vector<OptionRow> options = WithDesignOptions({
        {"--report", "", OptionKind::Action, &A::report,
         "skriver rapporten, linje for linje som i vinduet, på standard-output", ""},
        {"--pdf", "FIL", OptionKind::Action, &A::pdf,
         "skriver den udskrevne side som PDF (A4, 1200 dpi) i FIL", ""},
        {"--nec", "FIL", OptionKind::Action, &A::nec,
         "skriver antennens NEC-2-deck, som simuleringen bruger, i FIL", ""},
        {"--simulate", "", OptionKind::Action, &A::simulate,
         "simulerer antennen med nec2c og skriver frekvensgennemløbet som tabel med "
         "tabulatorer og decimalpunktum på standard-output",
         ""},
        {"--s1p", "FIL", OptionKind::Action, &A::s1p,
         "simulerer antennen med nec2c og skriver frekvensgennemløbet som Touchstone-fil "
         "(S11 mod 75 Ω for almindelig dipol, 300 Ω for foldet dipol) i FIL",
         ""},
        {"--compare", "FIL", OptionKind::Action, &A::compare,
         "simulerer antennen med nec2c, lægger VNA-målingen i FIL (Touchstone, .s1p) ved siden "
         "af som SWR, modtageren ser, og skriver tabellen med tabulatorer og decimalpunktum, "
         "derefter hvor meget elementerne skal afkortes og rådet på linjer, der begynder med #, "
         "på standard-output",
         ""},
        {"--verdict", "", OptionKind::Action, &A::verdict,
         "simulerer antennen med nec2c og skriver dommen over båndet: hvert tal med karakter, "
         "det værste i båndet og modellens usikkerhed (forskellen til en finere opdeling i "
         "segmenter) som tabel med tabulatorer og decimalpunktum, derefter dommens sætninger "
         "på linjer, der begynder med #, på standard-output",
         ""},
        {"--correct", "", OptionKind::Modifier, &A::correct,
         "finder med nec2c længder tilpasset rørdiameteren, skriver dem før tabellen og "
         "simulerer antennen med dem; med --verdict dommen over antennen med de tilpassede "
         "længder",
         "", "--simulate --verdict --compare"},
        {"--measured-at", "STED", OptionKind::Modifier, &A::measuredAt,
         "hvor VNA'en målte: cable (ved kablets ende gennem balunen, mod 75 Ω) | dipole (ved "
         "dipolens klemmer, mod 75 Ω for almindelig dipol, 300 Ω for foldet dipol)",
         "cable", "--compare"},
        {"--goal", "fb|gain", OptionKind::Modifier, &A::goal,
         "hvad tilpasningen af længderne holder antennen til: fb (front/bag-forhold mindst "
         "10 dB og SWR højst 2,5) | gain (SWR højst 2,5 og den største forstærkning; "
         "front/bag-forholdet er intet mål)",
         "fb", "--simulate --verdict --compare --cutlist --build-sheet"},
        {"--cable", "SLAGS", OptionKind::Modifier, &A::cable,
         "kablet fra balunen til VNA'en: foam (skumisoleret TV-kabel) | solid (massivt PE)",
         "foam", "--compare"},
        {"--cable-length", "M", OptionKind::Modifier, &A::cableLength,
         "kablets længde i meter fra balunen til VNA'en, hvor den kendes; ellers finder "
         "sammenligningen selv kablets tab",
         "", "--compare"},
        {"--cutlist", "", OptionKind::Action, &A::cutlist,
         "finder med nec2c længder tilpasset rørdiameteren og skriver listen over, hvad der "
         "skal skæres, med bomkorrektion og kablets forkortningsfaktor, som tabel med "
         "tabulatorer og decimalpunktum på standard-output",
         ""},
        {"--build-sheet", "FIL", OptionKind::Action, &A::buildSheet,
         "finder med nec2c længder tilpasset rørdiameteren og skriver byggearket med "
         "skæreliste, boreplan, balun og simulerede tal som PDF (A4) i FIL",
         ""},
        {"--help", "", OptionKind::Standalone, &A::help, "viser denne hjælp", ""},
        {"--version", "", OptionKind::Standalone, &A::version, "viser programmets version", ""},
    });
    return options;
}

ParsedArguments ParseArguments(std::span<const std::string> arguments)
{
    ParsedArguments parsed;
    Arguments &given = parsed.arguments;
    // The first fault ends the parsing with its message. The arguments then hold only what came
    // before it, so a caller must look at the error first.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &word = arguments[i];
        if (!LooksLikeOption(word)) {
            parsed.error = "uventet argument " + QuotedInput(word) +
                           "; alle argumenter hører til et tilvalg, der begynder med --.";
            return parsed;
        }
        // Only the first "=" divides the word, so "--pdf=a=b.pdf" gives the value "a=b.pdf".
        // Without one the search returns npos, and the name is the whole word.
        const std::size_t separator = word.find(kValueSeparator);
        const std::string_view name = std::string_view(word).substr(0, separator);
        const OptionRow *row = FindOption(name);
        if (!row) {
            parsed.error = "ukendt tilvalg " + QuotedInput(name) + "; tilladt er " + ActionList() +
                           " og designets tilvalg (se --help).";
            return parsed;
        }
        // A filled slot means the option was seen before. This works for flags as well, because
        // they store an empty string instead of leaving the slot unset.
        if (given.*row->slot) {
            parsed.error = std::string(row->name) + " er angivet mere end én gang.";
            return parsed;
        }
        const bool takesValue = !row->valueName.empty();
        if (!takesValue) {
            if (separator != std::string::npos) {
                parsed.error = std::string(row->name) + " tager ingen værdi.";
                return parsed;
            }
            given.*row->slot = std::string();
            continue;
        }
        if (separator != std::string::npos) {
            // Whatever follows the sign is taken as it is, even nothing or a text that begins with
            // "--". This is the one way to give a value of that form.
            given.*row->slot = word.substr(separator + kValueSeparator.size());
            continue;
        }
        // A following word that begins with "--" is read as the next option, so "--pdf --report"
        // is refused for a missing value instead of writing to a file of that name. The bound is
        // tested first because the option may be the last word.
        if (i + 1 >= arguments.size() || LooksLikeOption(arguments[i + 1])) {
            parsed.error = MissingValue(*row);
            return parsed;
        }
        // The index moves on here so that the loop does not read the value as an argument of its
        // own.
        given.*row->slot = arguments[++i];
    }
    return parsed;
}

std::optional<std::string> ValueOrDefault(const Arguments &arguments,
                                          std::optional<std::string> Arguments::*slot)
{
    // An option given with an empty value counts as given: "--rod=" returns the empty text, not
    // the default.
    if (arguments.*slot)
        return arguments.*slot;
    // The row is found by comparing member pointers. An omitted --measured-at thus gives "cable",
    // while --cable-length has no default and gives nothing, which its reader must allow for.
    for (const OptionRow &row : Options())
        if (row.slot == slot && !row.defaultValue.empty())
            return row.defaultValue;
    return std::nullopt;
}

std::string UsageText()
{
    std::string usage = "Brug: korvatin                  (vinduerne)\n";
    for (const OptionRow &row : Options()) {
        if (row.kind != OptionKind::Action && row.kind != OptionKind::Standalone)
            continue;
        std::string line = "       korvatin " + std::string(row.name);
        if (!row.valueName.empty())
            line += " " + std::string(row.valueName);
        // Each line collects the modifiers and build options whose rows name this action, so the
        // line for --compare includes "[--measured-at STED]" and the one for --report does not.
        for (const OptionRow &modifier : Options()) {
            if (modifier.kind != OptionKind::Modifier && modifier.kind != OptionKind::Build)
                continue;
            if (!GoesWith(modifier, row.name))
                continue;
            line += " [" + std::string(modifier.name);
            if (!modifier.valueName.empty())
                line += " " + std::string(modifier.valueName);
            line += "]";
        }
        if (row.kind == OptionKind::Action)
            line += " DESIGN";
        usage += line + "\n";
    }
    std::string design = "DESIGN:";
    for (const OptionRow &row : Options()) {
        if (row.kind != OptionKind::Design)
            continue;
        const std::string option = std::string(row.name) + " " + std::string(row.valueName);
        // Brackets mark what may be left out, judged by whether the row has a default. An option
        // without one stands bare even if it is not always needed, which is why the closing line
        // explains the choice between channel and frequency.
        design += row.defaultValue.empty() ? " " + option : " [" + option + "]";
    }
    return usage + design + "\n        (præcis én af --channel og --frequency)\n";
}

std::string HelpText()
{
    std::string help = "Korvatin beregner Yagi-antenner til TV og DAB. Uden argumenter starter "
                       "vinduerne.\n\n" +
                       UsageText();
    const auto section = [&help](OptionKind kind) {
        // Rows keep their table order within a section. A kind that gets no call to this helper
        // below would be parsed and yet be missing from the help.
        for (const OptionRow &row : Options()) {
            if (row.kind != kind)
                continue;
            std::string left = "  " + std::string(row.name);
            if (!row.valueName.empty())
                left += " " + std::string(row.valueName);
            // The help column starts at 22 characters, but a longer left side still gets one
            // space: "  --report" is filled from 10 to 22. The width is counted in bytes, so names
            // in plain ASCII line up.
            left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
            if (!row.with.empty())
                left += "med " + WithText(row) + ": ";
            help += left + row.help;
            if (!row.defaultValue.empty())
                help += " (" + row.defaultValue + " når udeladt)";
            help += "\n";
        }
    };
    help += "\nHvad der skal laves (præcis én):\n";
    section(OptionKind::Action);
    section(OptionKind::Standalone);
    help += "\nTilføjelser:\n";
    section(OptionKind::Modifier);
    help += "\nDESIGN (angiv præcis én af --channel og --frequency):\n";
    section(OptionKind::Design);
    help += "\nAntennen som den bygges (bommen og balunens kabel):\n";
    section(OptionKind::Build);
    help += "\nTal skrives med komma, som i vinduerne. Afslutningsstatus: 0 udført, "
            "1 beregningen eller skrivningen mislykkedes, 2 forkerte argumenter, 128 + N "
            "afbrudt af signal N.\n";
    return help;
}

} // namespace korvatin::cli
