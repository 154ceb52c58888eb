#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvatin {

struct DesignState;

// A television band: channels first..last, the lower band edge of channel n
// is firstLow + step * (n - first) MHz, and every channel is 7 MHz wide.
struct ChannelBand
{
    int first;
    int last;
    double firstLow;
    double step;
};

inline constexpr double kChannelWidth = 7;
extern const std::array<ChannelBand, 3> ChannelPlan;

struct DabBlock
{
    const char *keyword;     // the word that identifies the list item
    double centreFreq;       // MHz
};

// In the order in which a list item's text is searched for them.
extern const std::array<DabBlock, 3> DabBlocks;

// A DAB block's width in MHz, the same for every block.
inline constexpr double kDabBlockWidth = 1.536;

// The 63 items of the channel list, in the order the list shows them.
extern const std::array<const char *, 63> ChannelListItems;

// The list's DAB items are the ones longer than a channel number.
bool IsDabItem(std::string_view item);

// A DAB item's block, the first word of its text ("12C" of "12C DAB1 (Nationalt)").
std::string_view DabBlockOf(std::string_view item);

// The list item a person names with a text: the item itself ("05", "43",
// "12C DAB1 (Nationalt)"), or a DAB item by its block ("12C"). Nothing for a
// text the list does not hold.
std::optional<std::string_view> ChannelListItem(std::string_view text);

// What the list holds, for a refusal: "kanallisten har 02 til 04, 05 til 12,
// 21 til 69 og DAB-blokkene 11C, 12C og 13B."
std::string ChannelsOffered();

// Sets band edges, carriers, centre frequency and wavelength for channel n
// (2 to 12 or 21 to 69). Returns false, and changes nothing, for a number
// that the plan does not hold.
bool LookupChannel(DesignState &state, int channel);

// True when the text holds only the digits 0-9 and at most one comma.
// The empty text passes; whether it is a usable number is the caller's say.
bool IsDecimalEntry(std::string_view text);

// Reads a text that passed IsDecimalEntry, the comma being the decimal
// separator; a missing integer or fraction part counts as zero. Returns
// nothing for the empty text and for a digit string too large for a double.
std::optional<double> ReadDecimalEntry(std::string_view text);

// What a selection in the channel list did. The window enables "Beregn
// antennen" when it is true; in every case it withdraws a shown result.
// selectedText is empty when no item is selected.
bool ApplyChannelSelection(DesignState &state, std::optional<std::string_view> selectedText);

enum class FrequencyEntry {
    Empty,       // no text: no message, calculation disabled
    Rejected,    // a character other than 0-9 and one comma: the message box
    Unreadable,  // passes the check but is too large to hold: the too-large message
    NotPositive, // zero: no message, calculation disabled
    Accepted,    // the frequency fields are set, calculation enabled
};

// The logic of a change of the frequency edit. Only Accepted changes the state.
FrequencyEntry ApplyFrequencyText(DesignState &state, std::string_view text);

inline bool ShowsEntryError(FrequencyEntry e)
{
    return e == FrequencyEntry::Rejected || e == FrequencyEntry::Unreadable;
}

} // namespace korvatin
