/*
 * Turns a channel list item or a typed span into a named frequency band, and judges whether an
 * antenna cut for one frequency can serve it. ParseSpan sends each end through the channel list, a
 * DesignState and ChannelBandOf, then joins the two bands into one. The band it gives can then be
 * put to ServesBand for a yes or no, or to ReceivedBandError for the reason in Danish.
 */
#include "inputs/received_span.h"

#include <algorithm>
#include <cmath>

#include "engine/channel_plan.h"
#include "engine/design_state.h"
#include "engine/number_text.h"
#include "engine/quoted_input.h"

namespace korvatin {

namespace {

std::string TwoDigits(int channel)
{
    // Appended rather than added, so that the optimiser of a release build
    // sees no overlapping copy where there is none.
    std::string text(channel < 10 ? 1 : 0, '0');
    // The text starts with one zero or none, so 5 gives "05" and 37 gives "37".
    text += std::to_string(channel);
    return text;
}

bool IsTvName(const std::string &name)
{
    // Relies on the name ChannelBandOf writes for a TV channel; the two must change together.
    return name.starts_with("kanal ");
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char kSpanExample[] = "fx \"22-45\" eller \"11C-13B\"";

} // namespace

std::optional<ReceivedBand> ChannelBandOf(double bandLow, double centreFreq, std::string_view item)
{
    if (bandLow > 0) {
        // A channel's neighbour starts one channel width higher, so the step
        // of the channel plan is the width of the channel as it is sent.
        for (const ChannelBand &band : ChannelPlan) {
            // Rounds to the nearest channel, then works back to its edge to see that it fits. In a
            // band starting with channel 21 at 470 MHz in steps of 8, an edge of 598 gives 16 + 21
            // = 37; an edge of 600 rounds to 37 too but misses by 2 MHz, so the next band is
            // tried.
            const double n = std::round((bandLow - band.firstLow) / band.step) + band.first;
            if (n < band.first || n > band.last ||
                std::fabs(band.firstLow + band.step * (n - band.first) - bandLow) > 1e-9)
                continue;
            const std::string channel = TwoDigits(static_cast<int>(n));
            return ReceivedBand{bandLow, bandLow + band.step, "kanal " + channel, channel};
        }
        return std::nullopt;
    }
    // Written as a negation so that NaN is turned away along with zero and negative centres.
    if (!(centreFreq > 0))
        return std::nullopt;
    const double half = kDabBlockWidth / 2;
    std::string name = "DAB-blok";
    std::string block;
    if (IsDabItem(item)) {
        block = DabBlockOf(item);
        name += " " + block;
    }
    return ReceivedBand{centreFreq - half, centreFreq + half, std::move(name),
                        std::move(block)};
}

SpanParse ParseSpan(std::string_view text)
{
    const std::string_view span = Trimmed(text);
    if (span.empty())
        return {std::nullopt,
                std::string("angiv et spænd af kanaler eller DAB-blokke, ") + kSpanExample + "."};
    const auto dash = span.find('-');
    // Without a dash both ends are the whole text, so a single channel takes the same path as a
    // span.
    std::string_view ends[2] = {span, span};
    if (dash != std::string_view::npos) {
        ends[0] = Trimmed(span.substr(0, dash));
        ends[1] = Trimmed(span.substr(dash + 1));
        // Refuses a second dash, as in "22-30-45", and a missing end, as in "22-".
        if (ends[1].find('-') != std::string_view::npos || ends[0].empty() || ends[1].empty())
            return {std::nullopt,
                    std::string("skriv spændet som FRA-TIL med to kanaler, ") + kSpanExample + "."};
    }

    ReceivedBand bands[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string_view> item = ChannelListItem(ends[i]);
        // A fresh state for each end, so nothing set by the first channel carries over to the
        // second.
        DesignState state;
        std::optional<ReceivedBand> band;
        if (item && ApplyChannelSelection(state, *item))
            band = ChannelBandOf(state.bandLow, state.centreFreq, *item);
        if (!band)
            return {std::nullopt,
                    QuotedInput(ends[i]) + " er ikke en kanal; " + ChannelsOffered()};
        bands[i] = std::move(*band);
    }
    // Ordered by lower edge, so "45-22" gives the same band as "22-45".
    if (bands[1].lowMHz < bands[0].lowMHz)
        std::swap(bands[0], bands[1]);

    // A span of one channel is that channel.
    ReceivedBand band{bands[0].lowMHz, std::max(bands[0].highMHz, bands[1].highMHz), bands[0].text,
                      bands[1].text == bands[0].text ? bands[0].channel : std::string()};
    if (bands[1].text != bands[0].text) {
        // Ends of one kind name it once, "kanal 22 til 45", by keeping what follows the upper
        // name's last space. Mixed kinds keep both names in full, "DAB-blok 11C til kanal 37".
        const bool sameKind = IsTvName(bands[0].text) == IsTvName(bands[1].text);
        const std::string &upper = bands[1].text;
        band.text += " til " + (sameKind ? upper.substr(upper.rfind(' ') + 1) : upper);
    }
    return {std::move(band), {}};
}

bool ServesBand(const ReceivedBand &band, double centreMHz)
{
    // For a centre of 600 MHz the band must hold 600 and stay within 420 to 780 MHz.
    return band.lowMHz <= centreMHz && centreMHz <= band.highMHz &&
           band.lowMHz >= centreMHz * kLowestServedFactor &&
           band.highMHz <= centreMHz * kHighestServedFactor;
}

std::string ReceivedBandError(const ReceivedBand &band, double centreMHz)
{
    const std::string span =
        "spændet " + band.text + " (" + RoundedOrPlainText(band.lowMHz, 3) + " MHz" + " til " + RoundedOrPlainText(band.highMHz, 3) + " MHz" + ")";
    // Makes the same tests as ServesBand, split in two so each has its own sentence; a limit
    // changed in one must change in the other. A band that misses the centre gets this reason even
    // if it is also too wide.
    if (!(band.lowMHz <= centreMHz && centreMHz <= band.highMHz))
        return span + " omfatter ikke antennens centerfrekvens, " + RoundedOrPlainText(centreMHz, 3) + " MHz" +
               "; vælg et spænd med antennens kanal.";
    if (!(band.lowMHz >= centreMHz * kLowestServedFactor &&
          band.highMHz <= centreMHz * kHighestServedFactor))
        return span + " er bredere, end antennen kan tjene: elementerne er skåret til " +
               RoundedOrPlainText(centreMHz, 3) + " MHz" + ", og spændet skal ligge mellem " +
               RoundedOrPlainText(centreMHz * kLowestServedFactor, 3) + " MHz" + " og " +
               RoundedOrPlainText(centreMHz * kHighestServedFactor, 3) + " MHz" +
               " (30 % under og over). Længere nede er reflektoren for kort til at reflektere, "
               "længere oppe er direktorerne længere end en halv bølgelængde og leder ikke.";
    return {};
}

} // namespace korvatin
