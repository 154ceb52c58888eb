#pragma once

// A VNA's measurement laid beside the simulated antenna, as the receiver sees
// it, and the length change that brings the antenna onto its band.
//
// Where the analyser was decides what is compared. At the end of the down-lead
// (the usual place) it sees the dipole through the balun on the 75 ohm cable:
// the feed impedance Z appears there as Z/4 through the folded dipole's 4:1
// balun, as Z through the split dipole's 1:1 balun, and both the measurement
// and the simulation are judged against 75 ohm. At the dipole's terminals
// both are judged against the dipole's own reference (FeedImpedanceOhm).
//
// The trim: scaling every element by k moves a Yagi's response to about f/k.
// The fit finds the factor s for which the measured reflection at f best
// matches the simulated one at f/s. At the cable the simulated feed impedance
// at f/s goes through the coax balun the design prescribes (its cable pieces
// worked out from line theory at f, not the ideal transformer), and then
// twice through the down-lead: its loss shrinks |Γ| by 10^(-2A/20), A the
// one-way loss in dB growing as the square root of the frequency, and its
// length turns Γ. The fit lays |Γ| (least squares over every measured point
// the simulated sweep reaches at every s searched) with s and A together;
// A is searched up to kMostLeadLossDb, or held to the down-lead the person
// declared. The turn of Γ then gives the cable's electrical length, where
// the phase holds together well enough to tell. Elements scaled by s bring
// the measured response onto the simulated one: s below 1 means the
// elements are too long.
//
// A fit always finds some s; it gives no trim where it cannot tell (see
// TrimDoubt): a measurement that does not look like this antenna, one that
// looks like the other place, a declared down-lead the curve contradicts, a
// curve too flat to place, a best s at the edge of the search, or a file with
// too little outside the band.

#include <complex>
#include <string>
#include <vector>

#include <optional>

#include "engine/calculation.h"
#include "engine/geometry.h"
#include "inputs/design_inputs.h"
#include "nec/nec_output.h"
#include "analysis/touchstone.h"

namespace korvatin::sim {

struct YagiModel;
struct CutList;

enum class MeasuredAt { Cable, Dipole };

// The words of the command line for where the analyser was.
inline constexpr const char *kMeasuredAtCableWord = "cable";
inline constexpr const char *kMeasuredAtDipoleWord = "dipole";

// The down-lead's impedance.
inline constexpr double kCableOhm = 75;

inline constexpr double kLowestTrimScale = 0.95, kHighestTrimScale = 1.05;
inline constexpr double kTrimScaleStep = 0.0001;
// The most one-way loss of the down-lead and the balun the fit believes, in dB
// at the centre: 30 m of foam TV cable at 800 MHz.
inline constexpr double kMostLeadLossDb = 6;
// How far outside the judged band, as a fraction of the centre, the fitted
// points must reach on each side before the resonance can be placed.
inline constexpr double kLeastOutsideFraction = 0.03;

// The down-lead between the balun and the analyser, as far as the person
// knows it: its kind (the same cables the balun is made of) and, when
// measured, its length. Without a length the fit finds the loss itself.
struct DownLead
{
    CableChoice kind = kFoamCable;
    std::optional<double> metres;
};

// The words of the command line for the down-lead's kinds.
inline constexpr const char *kFoamCableWord = "foam";
inline constexpr const char *kSolidCableWord = "solid";

// The longest down-lead the fit takes, in metres.
inline constexpr double kLongestLeadMetres = 100;

// A cable's loss in dB per metre at mhz: its figure at 100 MHz growing as the
// square root of the frequency (the conductors' skin effect; the dielectric's
// share is small below 1 GHz in these cables).
double CableLossDbPerMetre(const CableChoice &cable, double mhz);

// Why the fit gives no trim.
enum class TrimDoubt {
    None,
    NotThisAntenna, // the best fit leaves more misfit than the antenna's curve has contrast
    OtherPlace,     // the curve fits the other place of the analyser, not the one declared
    LeadContradicts, // the declared down-lead's loss or length is not what the curve shows
    Flat,           // the measured size of Γ hardly changes: nothing to place
    AtSearchLimit,  // the best shift sits at the edge of the search
    LittleOutsideBand, // the file holds too little on either side of the band
};

// The reference both curves are judged against at that plane.
double ComparedReferenceOhm(DipoleKind dipole, MeasuredAt at);

// The dipole's feed impedance as it appears at that plane: through the ideal
// balun (4:1 for the folded dipole, 1:1 for the split one) at the cable.
std::complex<double> SeenImpedance(std::complex<double> feedOhm, DipoleKind dipole, MeasuredAt at);

struct ComparedPoint
{
    double mhz = 0;
    double simulatedSwr = 0, measuredSwr = 0;
    std::complex<double> simulated, measured; // reflections against the compared reference
};

// Why a measurement cannot be compared, with what the refusal names.
enum class CompareRefusal {
    None,
    NoPoints,        // the file holds no points
    NotCovered,      // the file does not reach from the band's lower edge to its upper
    TooFewSimulated, // the simulation has fewer than two frequencies
};

struct ComparisonRefusal
{
    CompareRefusal kind = CompareRefusal::None;
    double firstMHz = 0, lastMHz = 0; // the measurement's frequencies
    std::string bandText;             // the judged band, as the model names it
    double bandLowMHz = 0, bandHighMHz = 0;

    explicit operator bool() const { return kind != CompareRefusal::None; }
};

// What the fit found of the down-lead and of its own certainty.
struct LeadFit
{
    double lossDb = 0;       // the down-lead's, one way at the centre (the balun's apart)
    bool lossDeclared = false; // held to the declared down-lead
    // The down-lead's electrical length from the turn of Γ, where the phase
    // tells it; its length in metres for its kind's velocity factor.
    std::optional<double> electricalMetres;
    std::optional<double> metres;
    double residual = 0;     // rms misfit of |Γ| at the best fit
    double contrast = 0;     // rms spread of the fitted curve's |Γ| about its mean
    double measuredSpread = 0; // the same of the measured |Γ|
    double belowMHz = 0, aboveMHz = 0; // the fitted points' reach
};

struct Comparison
{
    MeasuredAt at = MeasuredAt::Cable;
    DipoleKind dipole = DipoleKind::Split;
    double referenceOhm = kCableOhm;
    double bandLowMHz = 0, bandHighMHz = 0; // the judged band
    // The file's frequencies inside the sweep, the simulation interpolated there.
    std::vector<ComparedPoint> points;
    // The simulated sweep at the same plane, against the same reference.
    std::vector<ComparedPoint> simulated; // measured and measuredSwr left 0
    double scale = 1;                     // the fitted s
    double trimPercent = 0; // (s - 1) * 100: negative, shorten every element by that much
    // Why no trim is given, though the curves are compared; None when the
    // trim stands.
    TrimDoubt doubt = TrimDoubt::None;
    DownLead lead;   // as declared
    LeadFit leadFit; // as fitted
    ComparisonRefusal refusal; // when the measurement cannot be compared
};

// Why the measurement cannot be compared with the model's judged band: no
// refusal when its frequencies reach from the band's lower edge to its upper
// one.
ComparisonRefusal CoverageRefusal(const YagiModel &model, const Measurement &measurement);

// The comparison, or why there is none in refusal (a file that does not
// cover the judged band). A point reflecting a little more than all, the
// calibration's noise, is held at all (HeldAtOne).
Comparison CompareMeasurement(const YagiModel &model, const NecOutput &output,
                              const Measurement &measurement, MeasuredAt at,
                              const DownLead &lead = {});

// The feed impedance z at mhz as it appears on the down-lead's side of the
// coax balun the design prescribes (the folded dipole's half-wave loop, the
// split dipole's quarter- and three-quarter-wave pieces, free-space lengths
// as in balun), cut from 75 ohm cable of that kind.
std::complex<double> ThroughBalun(std::complex<double> z, DipoleKind dipole, double mhz,
                                  const BalunLengths &balun, const CableChoice &cable);

struct ElementTrim
{
    std::string part; // as the cut list names it in machine form: "reflector", "director1"
    std::string name; // Danish, as the cut list names it
    double mm = 0;    // negative: shorten by that much
};

// The length change of each element of the cut list for the trim.
std::vector<ElementTrim> ElementTrims(const CutList &list, double trimPercent);

// The command line's comparison: header "MHz\tSWR_simulated\tSWR_measured",
// a row per compared point, then "# trim_percent\tX", "# trim_mm\tPART\tMM"
// for each element, then the Danish advice, each sentence on a "# " line.
// Decimal points.
std::string ComparisonTable(const Comparison &comparison, const std::vector<ElementTrim> &trims,
                            const std::vector<std::string> &advice);

} // namespace korvatin::sim
