#pragma once

// What the person receives, when it is not the design's own channel: a span
// of channels or DAB blocks, named as the channel list names them, and
// whether the antenna can be judged over it. An input of the design like the
// channel itself; the simulation judges its model over the band (nec/).

#include <optional>
#include <string>
#include <string_view>

namespace korvatin {

struct ReceivedBand
{
    double lowMHz = 0, highMHz = 0;
    std::string text; // Danish: "kanal 37", "DAB-blok 12C", "kanal 22 til 45", "588 - 612 MHz"
    // The one channel or DAB block received, as the channel list names it
    // ("37", "12C"); empty for a typed frequency and a span of several.
    std::string channel;
};

// The band of the channel list item a design was set from, given its lower
// channel edge (not above 0 for a DAB block) and centre, and its name
// ("kanal 37", "DAB-blok 12C"), in the order: TV channel, DAB block.
std::optional<ReceivedBand> ChannelBandOf(double bandLow, double centreFreq, std::string_view item);

struct SpanParse
{
    std::optional<ReceivedBand> band;
    std::string error; // Danish, when there is no band
};

// A span of channels or blocks, "FRA-TIL" with each end named as the channel
// list names it ("22-45", "11C-13B", "11C-37"), or a single one ("37"). The
// ends may come in either order: the span runs from the lower to the higher.
SpanParse ParseSpan(std::string_view text);

// How far from its centre frequency a Yagi cut for that one frequency still
// works as one: 30 % below it the reflector (about half a wavelength at the
// centre) is some 0,35 wavelengths long and reflects next to nothing, and
// 30 % above it the directors (0,4-0,45 wavelengths at the centre) are more
// than half a wavelength long and direct nothing.
inline constexpr double kLowestServedFactor = 0.7, kHighestServedFactor = 1.3;

// Whether the antenna can be judged over the band: the band holds the
// antenna's centre frequency and lies within what the antenna can serve
// (kLowestServedFactor to kHighestServedFactor of the centre).
bool ServesBand(const ReceivedBand &band, double centreMHz);

// Why the antenna cannot be judged over the band: empty when the band holds
// the antenna's centre frequency and lies within what the antenna can serve
// (kLowestServedFactor to kHighestServedFactor of the centre); otherwise a
// Danish sentence that states the limit and why.
std::string ReceivedBandError(const ReceivedBand &band, double centreMHz);

} // namespace korvatin
