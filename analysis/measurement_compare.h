#pragma once

// A VNA's measurement laid beside the simulated antenna, as the receiver sees
// it, and the length change that brings the antenna onto its band.
//
// Where the analyser was decides what is compared. At the end of the down-lead
// (the usual place) it sees the dipole through the balun on the 75 ohm cable:
// the feed impedance Z appears there as Z/4 through the folded dipole's 4:1
// balun, as Z through the split dipole's 1:1 balun, and both the measurement
// and the simulation are judged against 75 ohm. At the dipole's terminals
// both are judged against the dipole's own reference (FeedImpedanceOhm). A
// cable between balun and analyser turns the reflection round the Smith
// chart but leaves its size, and so the SWR, as it is; the fit below uses
// the size alone for that reason.
//
// The trim: scaling every element by k moves a Yagi's response to about f/k.
// The fit finds the factor s for which the measured reflection at f best
// matches the simulated one at f/s (least squares of |Γ| over the judged band
// widened by kFitMarginFraction of the centre on each side, s searched from
// kLowestTrimScale to kHighestTrimScale in steps of kTrimScaleStep). Elements
// scaled by s bring the measured response onto the simulated one: s below 1
// means the elements are too long.

#include <complex>
#include <string>
#include <vector>

#include "engine/calculation.h"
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

inline constexpr double kFitMarginFraction = 0.05;
inline constexpr double kLowestTrimScale = 0.94, kHighestTrimScale = 1.06;
inline constexpr double kTrimScaleStep = 0.0001;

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

struct Comparison
{
    MeasuredAt at = MeasuredAt::Cable;
    double referenceOhm = kCableOhm;
    double bandLowMHz = 0, bandHighMHz = 0; // the judged band
    // The file's frequencies inside the sweep, the simulation interpolated there.
    std::vector<ComparedPoint> points;
    // The simulated sweep at the same plane, against the same reference.
    std::vector<ComparedPoint> simulated; // measured and measuredSwr left 0
    double scale = 1;                     // the fitted s
    double trimPercent = 0; // (s - 1) * 100: negative, shorten every element by that much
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
                              const Measurement &measurement, MeasuredAt at);

// The scale s that best lays the measured reflection sizes onto the
// simulated curve at f/s; the simulated curve is a function of frequency
// defined on [lowMHz, highMHz]. Exposed for tests with synthetic curves.
struct FitPoint
{
    double mhz = 0;
    double reflection = 0; // |Γ|
};
double FitScale(const std::vector<FitPoint> &measured, const std::vector<FitPoint> &simulated,
                double bandLowMHz, double bandHighMHz);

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
