#pragma once

// The design's inputs for every face: what the person may choose (the
// channels and DAB blocks, the element counts, the spacings each count
// offers, the dipole kinds, the boom mountings, the balun's cables, the ends
// of a span), each with its Danish name in one wording, the command line's
// word and the window's list text; the one reading of a typed number; and the
// Danish refusals. The windows fill their lists from here, the command line
// parses its words with it, and the page's controls are exported from it.
// Plain C++, no Qt; it sits on the engine and below the simulation.
//
//     engine (channel plan, element table) -> design inputs
//         -> simulation (build inputs) -> windows, command line, page

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/element_table.h"

namespace korvatin {

// --- The channel list ------------------------------------------------------

struct ChannelChoice
{
    std::string_view text; // the list's text, "05", "12C DAB1 (Nationalt)"
    std::string_view word; // what the command line and a span take: "05", "12C"
};

// The 63 items of the channel list, in its order.
std::vector<ChannelChoice> ChannelChoices();

// The words a span may start or end with, each once, in the list's order.
std::vector<std::string> SpanEnds();

// --- Element counts and spacings -------------------------------------------

inline constexpr int kFewestElements = 3;
inline constexpr int kMostElements = 7;

// The window's caption of an element count: "5 Elementer".
std::string ElementCountText(int elementCount);

struct SpacingChoice
{
    Spacing spacing;
    double wavelengths;    // 0.20
    std::string_view word; // the command line's "0,20"
    std::string_view text; // the window's "0,20 x bølgelængden"
    bool SpacingChoices::*button;
};

inline constexpr std::array<SpacingChoice, 4> kSpacingChoices = {{
    {Spacing::b015, 0.15, "0,15", "0,15 x bølgelængden", &SpacingChoices::b015},
    {Spacing::b020, 0.20, "0,20", "0,20 x bølgelængden", &SpacingChoices::b020},
    {Spacing::b025, 0.25, "0,25", "0,25 x bølgelængden", &SpacingChoices::b025},
    {Spacing::b030, 0.30, "0,30", "0,30 x bølgelængden", &SpacingChoices::b030},
}};

// Whether the spacing can be chosen with this many elements: the spacings the
// element table holds a design for; the single design of three elements is
// chosen with 0,25.
bool SpacingOffered(int elementCount, Spacing spacing);

// The spacing that is chosen once the count changes, given the one chosen
// before (nothing when none is): the only one the count offers, else the one
// before if offered, else the nearest offered above it.
std::optional<Spacing> SpacingAfterCountChange(int elementCount, std::optional<Spacing> before);

// --- Dipoles ---------------------------------------------------------------

struct DipoleChoice
{
    DipoleKind kind;
    std::string_view word; // the command line's "split", "folded"
    std::string_view text; // the window's "Almindelig dipol"
    std::string_view name; // in a sentence: "almindelig dipol"
    double bandwidthPct;   // the band stated for a DAB block or a typed frequency
};

extern const std::array<DipoleChoice, 2> kDipoleChoices;

const DipoleChoice &DipoleChoiceOf(DipoleKind kind);

// --- How the elements sit on the boom, and the balun's cable ---------------

enum class BoomMounting {
    Above,     // insulated above the boom by at least a boom diameter, or a non-metal boom
    Through,   // through a metal boom, with metal contact
    Insulated, // through a metal boom, insulated from it
};

struct MountingChoice
{
    BoomMounting mounting;
    std::string_view word; // the command line's "above"
    std::string_view text; // the window's list text and, from its second letter, the name
};

// In the order the window offers them.
extern const std::array<MountingChoice, 3> kMountingChoices;

const MountingChoice &MountingChoiceOf(BoomMounting mounting);

// The mounting in a sentence: the window's text with a small first letter.
std::string MountingName(BoomMounting mounting);

// --- How the antenna is mounted: the polarisation it receives -------------

// Horizontal: the elements lie level, for a horizontally polarised
// transmitter (most TV); vertical: the elements stand upright, as DAB in
// band III is mostly sent.
enum class Polarisation { Horizontal, Vertical };

struct PolarisationChoice
{
    Polarisation polarisation;
    std::string_view word; // the command line's "horizontal"
    std::string_view text; // the window's list text, "Vandret (elementerne vandrette)"
    std::string_view name; // in a sentence: "elementerne vandrette"
};

// In the order the window offers them, under this label.
extern const std::array<PolarisationChoice, 2> kPolarisationChoices;
inline constexpr std::string_view kPolarisationLabel = "Polarisation";

const PolarisationChoice &PolarisationChoiceOf(Polarisation polarisation);

// The polarisation a design is mounted for when the person says nothing:
// vertical for a DAB block, horizontal for a TV channel and a typed frequency.
Polarisation DefaultPolarisation(EntryMode mode, std::string_view channelText);

// The default in words for the help: "vertical for DAB-blokke, ellers horizontal".
std::string PolarisationDefaultText();

struct CableChoice
{
    std::string_view name; // "skumisoleret TV-kabel"
    double velocityFactor;
    double lossDbPer100mAt100MHz; // a typical 75 ohm cable of the kind
};

// Foamed polyethylene TV and satellite cable (about 6,5 dB per 100 m at
// 100 MHz, 16 at 600 MHz), and the older solid polyethylene types of the
// RG-59 class (about 11 dB per 100 m at 100 MHz).
inline constexpr CableChoice kFoamCable{"skumisoleret TV-kabel", 0.82, 6.5};
inline constexpr CableChoice kSolidPeCable{"massivt PE", 0.66, 11};

// The message of a rejected frequency entry.
inline constexpr const char *kFrequencyEntryError =
    "Det indtastede er ikke korrekt. Et tal må kun indeholde cifferne 0 - 9 og ét komma";

// The message of an entry of digits too many to be held as a number.
inline constexpr const char *kFrequencyTooLargeError =
    "Det indtastede tal er for stort. Angiv frekvensen i MHz med færre cifre.";

// What the person is told about an entry, or nullptr when nothing.
inline const char *FrequencyEntryMessage(FrequencyEntry e)
{
    switch (e) {
    case FrequencyEntry::Rejected:
        return kFrequencyEntryError;
    case FrequencyEntry::Unreadable:
        return kFrequencyTooLargeError;
    default:
        return nullptr;
    }
}

// The velocity factors a real cable can have. A cable's is 1 / sqrt(epsilon_r)
// of its insulation: solid polyethylene (2,3) gives 0,66, PTFE (2,1) 0,69,
// the PVC of cheap twin lead and patch cables (3 to 3,5) down to about 0,55,
// and no cable insulation reaches epsilon_r 4, which would give 0,50.
// Foam and air bring it up towards 1, as open-wire line (0,95-0,99), and no
// line is faster than free space.
inline constexpr double kSlowestVelocityFactor = 0.5;
inline constexpr double kFastestVelocityFactor = 1;

// Whether a real cable can have this velocity factor, and the Danish rule
// that refuses one that cannot, to follow the name of the factor:
// "skal ligge mellem 0,5 og 1, ...". The build inputs' check applies it, and
// the command line, which reads the factor before there is an antenna, too.
bool VelocityFactorUsable(double factor);
std::string VelocityFactorRule();

// What the builder adds to the simulated antenna when cutting it: the boom
// the elements are mounted on, how they are mounted, and the cable the balun
// is made of (building/ works out what they change).
struct BuildInputs
{
    double boomDiameterCm = 0;
    BoomMounting mounting = BoomMounting::Above;
    double velocityFactor = kFoamCable.velocityFactor;
};

// "skumisoleret TV-kabel 0,82, massivt PE 0,66"
std::string CablesText();

// "skumisoleret TV-kabel har omkring 0,82, massivt PE 0,66", for a refusal.
std::string CableExamples();

// --- The builder's measures' one name each -----------------------------------

// What every label, refusal and sentence calls the measures the builder
// types: the rod the elements are cut from, the boom they sit on, and the
// factor of the balun's cable.
inline constexpr char kRodName[] = "Aluminiumsstangens diameter";
inline constexpr char kBoomName[] = "Bommens diameter";
inline constexpr char kCableFactorName[] = "Balunkablets forkortningsfaktor";

// --- Typed numbers and the refusals ----------------------------------------

struct TypedNumber
{
    std::optional<double> value;
    std::string error; // Danish, naming the input, when there is no value
};

// A number typed by the person: the spaces around it are trimmed, the rest
// must be digits and at most one comma, the decimal comma. name is what the
// refusal calls the input, kBoomName.
TypedNumber ReadTypedNumber(std::string_view name, std::string_view text);

// The refusals of a word that is none of the choices.
std::string ElementCountRefusal();
std::string SpacingRefusal();
std::string SpacingsOfferedRefusal(int elementCount);
std::string DipoleRefusal();
std::string MountingRefusal();
std::string PolarisationRefusal();
std::string VelocityFactorRefusal();

// "a, b og c", or with another last joint, "a, b eller c"
std::string Listed(const std::vector<std::string> &items, std::string_view last = " og ");

} // namespace korvatin
