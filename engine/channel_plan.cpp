/*
 * Turns a selected channel or a typed frequency into the frequency fields of a DesignState, and
 * matches texts against the channel list. Both ways in end in SetFrequency, which keeps centre
 * frequency and wavelength together. A television channel also fills the band edges and carriers,
 * while a DAB block or typed frequency resets them to -1. An entry that is refused leaves the
 * state as it was.
 */
#include "engine/channel_plan.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/design_state.h"
#include "engine/float_chars.h"

namespace korvatin {

// Broadcast channels: VHF band I, VHF band III, UHF. UHF channels lie 8 MHz
// apart, but the band stored for every channel is 7 MHz wide.
const std::array<ChannelBand, 3> ChannelPlan = {{
    {2, 4, 47, 7},
    {5, 12, 174, 7},
    {21, 69, 470, 8},
}};

// Centre frequencies of DAB blocks 12C, 11C and 13B.
const std::array<DabBlock, 3> DabBlocks = {{
    {"Nationalt", 227.36},
    {"Øerne", 220.352},
    {"Jylland", 232.496},
}};

// The texts carry meaning: two characters mark a television channel, and a longer item must
// contain a keyword from DabBlocks to be selectable. The array size must match the list, since
// missing items would become null pointers that the loops below turn into string views.
const std::array<const char *, 63> ChannelListItems = {
    "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "11C DAB2 (Øerne)", "12",
    "12C DAB1 (Nationalt)", "13B DAB2 (Jylland)",
    "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33", "34", "35",
    "36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48", "49", "50",
    "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61", "62", "63", "64", "65",
    "66", "67", "68", "69",
};

bool IsDabItem(std::string_view item)
{
    return item.size() > 2;
}

std::string_view DabBlockOf(std::string_view item)
{
    // Without a space, find gives npos and the whole text comes back.
    return item.substr(0, item.find(' '));
}

std::optional<std::string_view> ChannelListItem(std::string_view text)
{
    // Only exact matches count: "12" finds the television channel, "12C" the DAB item, and "5"
    // nothing. The view returned points into the list, not into the caller's text.
    for (const char *item : ChannelListItems)
        if (text == item || (IsDabItem(item) && text == DabBlockOf(item)))
            return std::string_view(item);
    return std::nullopt;
}

static std::string TwoDigits(int channel)
{
    std::string text = channel < 10 ? "0" : "";
    text += std::to_string(channel);
    return text;
}

// "a, b og c"
static std::string Listed(const std::vector<std::string> &items)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last of several items gets " og " before it; a single item stands alone.
        if (i > 0)
            list += i + 1 == items.size() ? " og " : ", ";
        list += items[i];
    }
    return list;
}

std::string ChannelsOffered()
{
    std::vector<std::string> ranges;
    for (const ChannelBand &band : ChannelPlan)
        ranges.push_back(TwoDigits(band.first) + " til " + TwoDigits(band.last));
    std::vector<std::string> blocks;
    for (const char *item : ChannelListItems)
        if (IsDabItem(item))
            blocks.emplace_back(DabBlockOf(item));
    // Added last, so that the outer list puts its " og " before the DAB blocks, which have an " og
    // " of their own.
    ranges.push_back("DAB-blokkene " + Listed(blocks));
    return "kanallisten har " + Listed(ranges) + ".";
}

static void SetFrequency(DesignState &state, double centreFreq)
{
    state.centreFreq = centreFreq;
    // Centimetres from MHz: 200 MHz gives 150 cm. The frequency must be above zero, which
    // ApplyFrequencyText checks before it calls.
    state.wavelength = 30000.0 / centreFreq;
}

static void ClearChannelBand(DesignState &state)
{
    // CalculateAntenna tests bandLow > 0 to tell a television channel from the rest, so old edges
    // must not survive here.
    state.bandHigh = -1;
    state.bandLow = -1;
    state.pictureCarrier = -1;
    state.soundCarrier = -1;
}

bool LookupChannel(DesignState &state, int channel)
{
    for (const ChannelBand &band : ChannelPlan) {
        if (channel < band.first || channel > band.last)
            continue;
        // Channel 43 starts at 470 + 8 * 22 = 646 MHz and ends at 653, with centre 649.5, picture
        // 647.25 and sound 652.75.
        state.bandLow = band.firstLow + band.step * (channel - band.first);
        state.bandHigh = state.bandLow + kChannelWidth;
        SetFrequency(state, (state.bandLow + state.bandHigh) / 2);
        state.pictureCarrier = state.bandLow + 1.25;
        state.soundCarrier = state.bandHigh - 0.25;
        return true;
    }
    return false;
}

bool IsDecimalEntry(std::string_view text)
{
    int commas = 0;
    for (const char c : text) {
        if (c == ',')
            ++commas;
        else if (c < '0' || c > '9')
            return false;
    }
    // A lone comma passes too, and ReadDecimalEntry makes it zero.
    return commas <= 1;
}

std::optional<double> ReadDecimalEntry(std::string_view text)
{
    if (text.empty() || !IsDecimalEntry(text))
        return std::nullopt;
    const auto comma = text.find(',');
    const std::string_view integerPart = text.substr(0, comma);
    const std::string_view fractionPart =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);

    // Rebuilds the number with a point and no empty part: "174,5" becomes "174.5", ",5" becomes
    // "0.5" and "174," becomes "174.0".
    std::string plain(integerPart.empty() ? "0" : integerPart);
    plain += '.';
    plain += fractionPart.empty() ? "0" : fractionPart;

    double value = 0;
    const auto result = FloatFromChars(plain.data(), plain.data() + plain.size(), value);
    // The same error covers both ends of the range, so the integer part decides: only zeros, or
    // nothing, before the comma means the value was tiny.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold is as good as zero; too large cannot be used.
        if (integerPart.find_first_not_of('0') == std::string_view::npos)
            return 0.0;
        return std::nullopt;
    }
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

bool ApplyChannelSelection(DesignState &state, std::optional<std::string_view> selectedText)
{
    if (!selectedText)
        return false;
    const std::string_view text = *selectedText;
    // A television channel is always its two-digit number; a DAB item is longer.
    if (text.size() == 2) {
        int channel = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), channel);
        return result.ec == std::errc() && LookupChannel(state, channel);
    }
    // Matches the keyword, not the block name, so a bare "12C" finds nothing until ChannelListItem
    // has made it the full item. The loop runs on after a match, so a text with two keywords would
    // take the later row.
    bool found = false;
    for (const DabBlock &block : DabBlocks) {
        if (text.find(block.keyword) != std::string_view::npos) {
            ClearChannelBand(state);
            SetFrequency(state, block.centreFreq);
            found = true;
        }
    }
    return found;
}

FrequencyEntry ApplyFrequencyText(DesignState &state, std::string_view text)
{
    // Must come before the character check, which lets the empty text through. After both checks,
    // a missing value can only mean a number too large.
    if (text.empty())
        return FrequencyEntry::Empty;
    if (!IsDecimalEntry(text))
        return FrequencyEntry::Rejected;
    const std::optional<double> value = ReadDecimalEntry(text);
    if (!value)
        return FrequencyEntry::Unreadable;
    // Keeps zero out of the division in SetFrequency.
    if (!(*value > 0))
        return FrequencyEntry::NotPositive;
    ClearChannelBand(state);
    SetFrequency(state, *value);
    return FrequencyEntry::Accepted;
}

} // namespace korvatin
