#pragma once

// The sweep as a one-port Touchstone file (.s1p), and a measured one read
// back, so that the builder can lay a VNA's measurement beside the simulation.
//
// How the data flows: WriteTouchstone turns the model and nec2c's sweep into
// a Touchstone 1.1 file whose reference is the feed the SWR is taken at (the
// balun's side: 75 ohm for the split dipole, 300 ohm for the folded one).
// ReadTouchstone takes the text of any one-port Touchstone 1.1 file, whatever
// its unit, format and reference, and returns the reflection coefficient at
// each frequency against the file's own reference, or why not, with the line
// it stumbled on. MeasuredSwr then carries each point over to the
// antenna's reference (through the impedance the VNA saw) and gives the SWR
// the builder compares with the simulated one.

#include <cmath>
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

// Touchstone 1.1 for the sweep: the comments, each on a line of its own
// after "! " (a line break within one is made a space), the option line
// "# MHz S RI R 75" (split dipole) or "... R 300" (folded), then one line per
// frequency: MHz, Re(S11), Im(S11), with the decimal point and digits enough
// to give the impedance back.
std::string WriteTouchstone(const std::vector<std::string> &comments, const YagiModel &model,
                            const NecOutput &output);

struct MeasuredPoint
{
    double mhz = 0;
    std::complex<double> reflection; // S11 against the file's reference, as written
    int line = 0;                    // where it stands in the file, for messages
};

// Analysers calibrated at home report |S11| a little above 1 where the
// antenna reflects nearly all, out of its band above all: the noise of the
// calibration standards. Up to this the point is read as written and held at
// 1 where the SWR and the fit take it; above it no calibration excuses it.
inline constexpr double kHighestReadReflection = 1.05;

struct Measurement
{
    double referenceOhm = 50;
    std::vector<MeasuredPoint> points; // in rising frequency
    // The points whose |S11| lies above 1, within kHighestReadReflection,
    // and the largest of them.
    int aboveOne = 0;
    double largestAboveOne = 0;
};

// The frequencies a measurement is read over: points far outside them (a
// hobby analyser's sweep up to several GHz) are passed over rather than
// judged, for a point where no one compares says nothing of the antenna.
struct ReadRange
{
    double lowMHz = 0, highMHz = HUGE_VAL;
};
// An octave beyond the model's sweep on either side.
ReadRange ReadRangeOf(const YagiModel &model);

// Why a file gives no measurement. Each refusal names its line where it has
// one, and carries what the person is told (present::TouchstoneReason).
enum class TouchstoneRefusal {
    None,
    TooLarge,           // bytes: the file's size
    SecondOptionLine,   // line
    OptionLineLate,     // line: after the points
    ReferenceNotNumber, // line: no positive number after R
    ReferenceOutside,   // line, word: outside kLowestReferenceOhm to kHighestReferenceOhm
    ReferenceTwice,     // line
    TwoPortParameter,   // line, word: G or H
    UnknownOption,      // line, word
    OptionTwice,        // line, group
    TouchstoneTwo,      // line, word: a keyword in brackets
    NotANumber,         // line, word
    NumberCount,        // line, count: numbers on the line
    NegativeFrequency,  // line, word
    BeyondAnyAnalyser,  // line, word: above 1000 GHz
    NotRising,          // line, word, previous
    NegativeMagnitude,  // line, word
    NoReflection,       // line, word, second: no finite reflection of the two
    ReflectsMore,       // line, mhz, magnitude: |S11| above kHighestReadReflection
    NoPoints,           // count: the file's lines, none of them a point
    NoneInRange,        // range: every point at 0 Hz or far outside it
};

// The words of the option line that may stand once each.
enum class OptionGroup { Unit, Parameter, Format };

struct TouchstoneRead
{
    std::optional<Measurement> measurement;
    // When there is no measurement, why, with what the refusal names.
    TouchstoneRefusal refusal = TouchstoneRefusal::None;
    int line = 0;
    std::string word;     // the word of the line, as it stands there
    std::string previous; // NotRising: the frequency of the line before, as it stands
    std::string second;   // NoReflection: the second number of the pair
    int count = 0;
    OptionGroup group = OptionGroup::Unit;
    double mhz = 0, magnitude = 0;
    std::uint64_t bytes = 0;
    ReadRange range;
};

// Reads a one-port Touchstone 1.1 file: units Hz, kHz, MHz and GHz (GHz when
// left out), formats RI, MA and DB (MA when left out), S, Z or Y parameters
// (S when left out), a reference of 1 to 1000 ohm (50 ohm when left out), keywords
// in any case, "!" comments on lines of their own or after the numbers,
// blank lines, LF, CRLF and CR line ends. The frequencies must rise, from 0 Hz
// up to 1000 GHz; a magnitude (MA) is not negative, and no point reflects
// more than kHighestReadReflection of what it receives. A point at 0 Hz, where
// no antenna is measured, and every point outside range are passed over.
TouchstoneRead ReadTouchstone(std::string_view text, ReadRange range = {});
// The same for the beginning of a file of fileBytes bytes: a file larger than
// kMaxTouchstoneBytes is refused by its own size, however little of it was read.
TouchstoneRead ReadTouchstone(std::string_view text, std::uint64_t fileBytes, ReadRange range = {});

// The reflection as the SWR and the fit take it: a size above 1, the
// calibration's noise, held at 1, the angle kept.
std::complex<double> HeldAtOne(std::complex<double> gamma);
// The reflection gamma against fromOhm as it is against toOhm: through the
// impedance behind it, written so that a total reflection (|gamma| = 1, an
// impedance without resistance, or none at all) stays one.
std::complex<double> Rereferenced(std::complex<double> gamma, double fromOhm, double toOhm);

// The reflection coefficient of the impedance z against a real reference.
std::complex<double> ReflectionOf(std::complex<double> z, double referenceOhm);
// The impedance that reflects gamma against a real reference; gamma must not be 1.
std::complex<double> ImpedanceOf(std::complex<double> gamma, double referenceOhm);

struct SwrPoint
{
    double mhz = 0;
    double swr = 0;
};

// The SWR of a reflection of that size; infinite for a total reflection,
// which a reflection held at 1 and carried to another reference may miss
// by the last bits of its digits.
double SwrOfReflection(double magnitude);

// The SWR of each measured point against the antenna's reference: the
// reflection, held at 1, turned into the impedance at the file's reference
// and back into a reflection at antennaOhm. A point reflecting all has an
// infinite SWR.
std::vector<SwrPoint> MeasuredSwr(const Measurement &measurement, double antennaOhm);

} // namespace korvatin::sim
