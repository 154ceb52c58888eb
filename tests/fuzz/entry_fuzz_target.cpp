/*
 * Turns arbitrary bytes into a control byte and five texts, drives the engine with them and
 * compares each result with rules restated here on their own. One DesignState passes through the
 * steps in order: typed frequency, channel, construction inputs, then the report, so a later step
 * sees what the earlier ones left. A Checker collects the outcome, and CheckEntryInput returns its
 * message with the input added. The fuzzer's entry point at the end turns such a message into an
 * abort.
 */
#include "tests/fuzz/entry_fuzz_target.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "presentation/report_text.h"

namespace korvatin {

namespace {

// The entry rule said the other way round from the engine: nothing outside
// the digits and the comma, and at most one comma.
bool EntryRule(std::string_view text)
{
    // The empty text and a lone comma both pass; callers that need a number must treat the empty
    // text separately.
    return text.find_first_not_of("0123456789,") == std::string_view::npos &&
           std::count(text.begin(), text.end(), ',') <= 1;
}

// What a text that passes the rule should read as: the C library's own
// conversion of the same digits with a point, a missing part counting as zero.
// Infinity stands for a number too large to hold.
double ExpectedReading(std::string_view text)
{
    // strtod needs a terminated string, which a view does not promise, so the digits are copied.
    // "5," becomes "5." and reads as 5; ",5" becomes ".5" and reads as 0.5.
    std::string plain(text);
    const auto comma = plain.find(',');
    if (comma != std::string::npos)
        plain[comma] = '.';
    if (plain.empty() || plain == ".")
        return 0;
    errno = 0;
    return std::strtod(plain.c_str(), nullptr);
}

bool SameState(const DesignState &a, const DesignState &b)
{
    // Compares bytes rather than values, so a NaN left untouched still counts as unchanged, which
    // == would deny.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    // Read as unsigned char so that a high byte prints as two hex digits, not as a sign-extended
    // number. Quote marks and backslashes are escaped too, which keeps the output unambiguous: 5"
    // shows as "5\x22".
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

class Checker
{
public:
    void expect(bool holds, const std::string &what)
    {
        // Keeps the first failure only, since later ones may merely follow from it. An empty
        // message would count as no failure, so what must hold text.
        if (!holds && m_failure.empty())
            m_failure = what;
    }
    const std::string &failure() const { return m_failure; }

private:
    std::string m_failure;
};

// Reading a typed number: the rule, the value and the refusal of the unusable.
std::optional<double> CheckReading(Checker &check, std::string_view text)
{
    const bool accepted = IsDecimalEntry(text);
    check.expect(accepted == EntryRule(text), "IsDecimalEntry disagrees on " + Quoted(text));
    const std::optional<double> value = ReadDecimalEntry(text);
    // The empty text passes the rule but has no value, so it must read as nothing, just like a
    // refused one.
    if (!accepted || text.empty()) {
        check.expect(!value, "ReadDecimalEntry reads a refused text " + Quoted(text));
        return std::nullopt;
    }
    const double expected = ExpectedReading(text);
    // 309 nines, for instance, lie beyond the largest double, about 1.8e308; strtod gives infinity
    // and the engine must give no value.
    if (std::isinf(expected)) {
        check.expect(!value, "ReadDecimalEntry reads a number too large to hold " + Quoted(text));
        return value;
    }
    check.expect(value.has_value(), "ReadDecimalEntry refuses " + Quoted(text));
    if (value) {
        // Below the normal range both readings are as good as zero.
        const bool same = *value == expected || (expected < DBL_MIN && *value < DBL_MIN);
        check.expect(same && *value >= 0, "ReadDecimalEntry reads " + Quoted(text) + " wrongly");
    }
    return value;
}

void CheckFrequencyText(Checker &check, DesignState &state, std::string_view text)
{
    const DesignState before = state;
    const FrequencyEntry entry = ApplyFrequencyText(state, text);
    // Takes the engine's own reading, which CheckReading has already compared with strtod for the
    // same text; what is judged here is the verdict and the state.
    const std::optional<double> reading = EntryRule(text) ? ReadDecimalEntry(text) : std::nullopt;
    const bool readable = reading.has_value();
    const double value = reading.value_or(0);

    // The order matters: the empty text also passes EntryRule and has to be told apart first.
    // "12.5" is Rejected, 309 nines are Unreadable, and "0" or "," is NotPositive.
    FrequencyEntry expected = FrequencyEntry::Accepted;
    if (text.empty())
        expected = FrequencyEntry::Empty;
    else if (!EntryRule(text))
        expected = FrequencyEntry::Rejected;
    else if (!readable)
        expected = FrequencyEntry::Unreadable;
    else if (!(value > 0))
        expected = FrequencyEntry::NotPositive;
    check.expect(entry == expected, "ApplyFrequencyText misjudges " + Quoted(text));

    if (entry != FrequencyEntry::Accepted) {
        check.expect(SameState(state, before), "a refused frequency changed the state " + Quoted(text));
        return;
    }
    // The comparisons are exact, so the engine must divide 30000 by the value in the same way: 100
    // gives 300. The -1 fields show that nothing of a channel is left beside a typed frequency.
    check.expect(readable && state.centreFreq == value && state.wavelength == 30000.0 / value &&
                     state.bandLow == -1 && state.bandHigh == -1 && state.pictureCarrier == -1 &&
                     state.soundCarrier == -1,
                 "an accepted frequency set the wrong fields " + Quoted(text));
}

bool CheckChannelText(Checker &check, DesignState &state, std::string_view text)
{
    const DesignState before = state;
    const bool usable = ApplyChannelSelection(state, text);
    bool listed = false;
    for (const char *item : ChannelListItems)
        listed = listed || text == item;
    // Works one way only: a listed item must be accepted, while an unlisted text may be accepted
    // too and then has its result checked below.
    check.expect(usable || !listed, "a channel list item is refused " + Quoted(text));
    if (!usable) {
        check.expect(SameState(state, before), "a refused channel changed the state " + Quoted(text));
        return false;
    }
    check.expect(state.centreFreq > 0 && state.wavelength == 30000.0 / state.centreFreq,
                 "a channel left no usable frequency " + Quoted(text));
    // The length tells the kinds apart: "05" is a television channel, anything longer a DAB block.
    // A channel's band is 7 MHz wide with the centre in the middle, so one from 174 must end at
    // 181 with its centre at 177.5.
    if (text.size() == 2) {
        check.expect(state.bandLow > 0 && state.bandHigh == state.bandLow + 7 &&
                         state.centreFreq == (state.bandLow + state.bandHigh) / 2,
                     "a television channel has no band " + Quoted(text));
    } else {
        check.expect(state.bandLow == -1 && state.pictureCarrier == -1,
                     "a DAB block kept a channel band " + Quoted(text));
    }
    return true;
}

// The number of report lines: 14 + n for a television channel with the split
// dipole; the folded dipole adds three, a DAB block drops two (band edges
// stated, no carriers) and a typed frequency three (no channel line either).
std::size_t ExpectedLineCount(const DesignState &state, const DesignChoices &choices)
{
    // Five elements (index 2), folded, on a DAB block: 14 + 5 + 3 - 2 = 20 lines.
    std::size_t lines = 14 + static_cast<std::size_t>(choices.elementIndex + 3);
    if (choices.dipole == DipoleKind::Folded)
        lines += 3;
    // The mode is asked first because a typed frequency also leaves bandLow at -1 and would
    // otherwise be counted as a DAB block.
    if (choices.mode == EntryMode::Frequency)
        lines -= 3;
    else if (!(state.bandLow > 0))
        lines -= 2;
    return lines;
}

std::vector<std::string_view> SplitLines(std::string_view input, std::size_t most)
{
    std::vector<std::string_view> parts;
    // Stops one part short, so the last part takes the rest with its newlines; with most at 5, a
    // sixth line stays in the fifth text. The parts are views and live only as long as the input.
    while (parts.size() + 1 < most) {
        const auto newline = input.find('\n');
        if (newline == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, newline));
        input.remove_prefix(newline + 1);
    }
    parts.push_back(input);
    // Missing texts become empty views, so the caller can index all five whatever the input.
    parts.resize(most);
    return parts;
}

} // namespace

std::string CheckEntryInput(const std::uint8_t *data, std::size_t size)
{
    Checker check;
    // An empty input counts as control byte 0 with five empty texts, and data is not read.
    const unsigned char control = size > 0 ? data[0] : 0;
    const std::string_view input =
        size > 0 ? std::string_view(reinterpret_cast<const char *>(data) + 1, size - 1)
                 : std::string_view();
    const std::vector<std::string_view> texts = SplitLines(input, 5);

    DesignState state;
    state.rodDiameter = kDefaultRodDiameter;
    state.foldDiameter = kDefaultFoldDiameter;
    state.endGap = kDefaultEndGap;

    DesignChoices choices;
    // The whole byte takes part in the first two choices, and its top bits are used again below.
    // 0x47 is 71: 71 % 5 = 1 gives four elements, 71 / 5 % 4 = 2 the third spacing, bit 0x40 the
    // folded dipole, and bit 0x80 is clear, so a usable channel decides the mode.
    choices.elementIndex = control % 5;
    const int spacing = (control / 5) % 4;
    choices.spacing = {spacing == 0, spacing == 1, spacing == 2, spacing == 3};
    choices.dipole = (control & 0x40) ? DipoleKind::Folded : DipoleKind::Split;
    state.bandwidthPct = choices.dipole == DipoleKind::Folded ? kFoldedDipoleBandwidthPct
                                                              : kSplitDipoleBandwidthPct;

    for (const std::string_view text : texts)
        CheckReading(check, text);

    // Step 1 as the user might take it: a frequency typed, then a channel chosen.
    CheckFrequencyText(check, state, texts[0]);
    const bool channelUsable = CheckChannelText(check, state, texts[1]);
    // The channel has been applied to the state either way, so with bit 0x80 the report may run in
    // frequency mode on a channel's frequency. If both entries were refused, the calculation meets
    // the state's initial frequency.
    choices.mode = (control & 0x80) || !channelUsable ? EntryMode::Frequency : EntryMode::Channel;
    if (choices.mode == EntryMode::Channel)
        choices.channelText = std::string(texts[1]);

    // The construction inputs, applied only when they read as numbers.
    double DesignState::*const fields[] = {&DesignState::rodDiameter, &DesignState::foldDiameter,
                                           &DesignState::endGap};
    // The order of fields must match the third to fifth texts. A text without a value leaves the
    // default in place, but a readable zero is applied.
    for (int i = 0; i < 3; ++i) {
        if (const std::optional<double> value = ReadDecimalEntry(texts[2 + i]))
            state.*fields[i] = *value;
    }

    // An absurd number: the report stops at the line that meets it.
    const present::ReportText run = present::ReportOf(MakeDesign(state, choices));
    const std::vector<std::string> &report = run.lines;
    const bool finished = run.whole;
    // Only the exceptions matter here, not the lengths: anything but RoundingOverflow escapes and
    // counts as a failure.
    if (finished) {
        try {
            ComputeBalunLengths(state.wavelength);
        } catch (const RoundingOverflow &) {
            // The balun's loop may still lie beyond the rounding.
        }
    }

    std::size_t spacingLines = 0;
    for (const std::string &line : report)
        spacingLines += line.rfind(present::kSpacingLinePrefix, 0) == 0 ? 1 : 0;
    // A stopped report may end before its spacing line, so only a whole one must have exactly one
    // and the full number of lines.
    if (finished) {
        check.expect(spacingLines == 1, "the report has no single spacing line");
        check.expect(report.size() == ExpectedLineCount(state, choices),
                     "the report has " + std::to_string(report.size()) + " lines");
    } else {
        check.expect(spacingLines <= 1, "a stopped report has more than one spacing line");
    }

    if (check.failure().empty())
        return {};
    std::ostringstream out;
    out << check.failure() << " (control byte " << int(control) << ", texts";
    for (const std::string_view text : texts)
        out << ' ' << Quoted(text);
    out << ')';
    return out.str();
}

} // namespace korvatin

// libFuzzer calls this function by its unmangled name, hence the C linkage. The abort is what
// makes it record the input as a failing one; returning normally means the input passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string failure = korvatin::CheckEntryInput(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
