#pragma once

// The sweep as a one-port Touchstone file (.s1p), and a measured one read
// back, so that the builder can lay a VNA's measurement beside the simulation.
//
// How the data flows: WriteTouchstone turns the model and nec2c's sweep into
// a Touchstone 1.1 file whose reference is the feed the SWR is taken at (the
// balun's side: 75 ohm for the split dipole, 300 ohm for the folded one).
// ReadTouchstone takes the text of any one-port Touchstone 1.1 file, whatever
// its unit, format and reference, and returns the reflection coefficient at
// each frequency against the file's own reference, or a Danish sentence with
// the line it stumbled on. MeasuredSwr then carries each point over to the
// antenna's reference (through the impedance the VNA saw) and gives the SWR
// the builder compares with the simulated one.

#include <complex>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nec/nec_output.h"

namespace korvatin::sim {

struct YagiModel;

// A file larger than this is no one-port measurement: a VNA of a million
// points would still write less.
inline constexpr std::size_t kMaxTouchstoneBytes = 32u * 1024 * 1024;

// The references an analyser measures against: 50 and 75 ohm, a balun's
// 300, and what a program might renormalise to. Outside them the file is
// no measurement, and the SWR worked out through it would be nonsense
// (infinite at 1e30 ohm, a division by nothing at 4.9e-324).
inline constexpr double kLowestReferenceOhm = 1;
inline constexpr double kHighestReferenceOhm = 1000;

// Touchstone 1.1 for the sweep: comment lines naming the design and
// NEC-2, the option line "# MHz S RI R 75" (split dipole) or "... R 300"
// (folded), then one line per frequency: MHz, Re(S11), Im(S11), with the
// decimal point and digits enough to give the impedance back.
std::string WriteTouchstone(const YagiModel &model, const NecOutput &output);

struct MeasuredPoint
{
    double mhz = 0;
    std::complex<double> reflection; // S11 against the file's reference
    int line = 0;                    // where it stands in the file, for messages
};

struct Measurement
{
    double referenceOhm = 50;
    std::vector<MeasuredPoint> points; // in rising frequency
};

struct TouchstoneRead
{
    std::optional<Measurement> measurement;
    // When there is no measurement: a Danish sentence naming the line, or
    // nothing where the refusal is one of those below, which the person is
    // told in words made from them (present::TouchstoneReason).
    std::string error;
    // The reference on the option line lies outside kLowestReferenceOhm to
    // kHighestReferenceOhm: the line and the word as it stands there.
    struct Reference
    {
        int line = 0;
        std::string written;
    };
    std::optional<Reference> referenceOutside;
    // No line holds a point: how many lines the file has.
    std::optional<int> linesWithoutPoints;
};

// Reads a one-port Touchstone 1.1 file: units Hz, kHz, MHz and GHz (GHz when
// left out), formats RI, MA and DB (MA when left out), S, Z or Y parameters
// (S when left out), a reference of 1 to 1000 ohm (50 ohm when left out), keywords
// in any case, "!" comments on lines of their own or after the numbers,
// blank lines, LF, CRLF and CR line ends. The frequencies must rise, above 0 Hz and up
// to 1000 GHz; a magnitude (MA) is not negative, and no point reflects more
// than it receives (|S11| > 1), which a passive antenna cannot.
TouchstoneRead ReadTouchstone(std::string_view text);
// The same for the beginning of a file of fileBytes bytes: a file larger than
// kMaxTouchstoneBytes is refused by its own size, however little of it was read.
TouchstoneRead ReadTouchstone(std::string_view text, std::uint64_t fileBytes);

// The reflection coefficient of the impedance z against a real reference.
std::complex<double> ReflectionOf(std::complex<double> z, double referenceOhm);
// The impedance that reflects gamma against a real reference; gamma must not be 1.
std::complex<double> ImpedanceOf(std::complex<double> gamma, double referenceOhm);

struct SwrPoint
{
    double mhz = 0;
    double swr = 0;
};

struct SwrRead
{
    std::vector<SwrPoint> points;
    std::string error; // Danish sentence naming the line, when a point has no SWR
};

// The SWR of each measured point against the antenna's reference: the
// reflection turned into the impedance at the file's reference and back
// into a reflection at antennaOhm. A point reflecting all (|Γ| >= 1) has no
// SWR: a passive antenna never does, so the measurement is refused.
SwrRead MeasuredSwr(const Measurement &measurement, double antennaOhm);

} // namespace korvatin::sim
