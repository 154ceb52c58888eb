#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nec/nec_output.h"

namespace korvatin::sim {

struct YagiModel;

inline constexpr double kDipoleGainDbi = 2.15; // a half-wave dipole in free space: 0 dBd

double Swr(Impedance z, double z0Ohm);

// How the verdict grades each figure over the band.
enum class Grade { Good, Acceptable, Poor };

struct FigureGrades
{
    Grade gain = Grade::Good;        // the lowest forward gain against what the count reaches
    Grade frontToBack = Grade::Good; // the lowest front-to-back ratio
    Grade frontToRear = Grade::Good; // the lowest front-to-rear ratio
    Grade swr = Grade::Good;         // the highest SWR against the balun
};

// The verdict as a whole: the worst of the figures' grades.
Grade WorstGrade(const FigureGrades &grades);

// The grade's name in machine output: "good", "acceptable", "poor".
const char *GradeName(Grade grade);

// What the verdict holds a design to: the gain its element count reaches
// with thin rods over a band as wide, and the front-to-back ratio and SWR
// that are good or acceptable there. A band I channel, 12 % of its
// frequency, asks much more of a Yagi than a UHF channel of 1,3 %; see
// docs/verdict.md for the figures the table rests on.
struct VerdictThresholds
{
    double reachGainDbi = 0;
    double goodFbDb = 0, acceptableFbDb = 0;
    double goodFrDb = 0, acceptableFrDb = 0;
    double goodSwr = 0, acceptableSwr = 0;
};
// For the model's element count and the width of its band against its centre.
VerdictThresholds ThresholdsFor(const YagiModel &model);
// Gain within this of what the count reaches is good, within the second acceptable.
inline constexpr double kGoodGainShortfallDb = 1, kAcceptableGainShortfallDb = 3;

// Whether the lengths simulated are the report's, or lengths already
// corrected for the rods, which the verdict does not send to the correction.
enum class Lengths { Printed, Corrected };

// What the correction found for the same element count, spacing and rods,
// which alone tells whether a weak pattern is the design's or its tuning's:
// not run (NotTried), lengths that hold the front-to-back ratio and the SWR
// (Holds), none that do (Misses), or lengths that keep the gain and hold the
// SWR only, the ratio given up by the person's choice (GainKept).
enum class TuningReach { NotTried, Holds, Misses, GainKept };

// The remedies that send the person to a control of the face that shows the
// verdict: the correction of the lengths for the rods, and thinner or thicker
// rods. Each face names its own control, so the analysis only says which
// apply; the sentences are the presentation's (present::RemedyLines).
enum class RodRemedy { None, Thinner, Thicker };
struct ControlRemedies
{
    bool correctLengths = false;
    RodRemedy rods = RodRemedy::None;
    double rodCm = 0;     // the rods simulated
    int elementCount = 0; // what the correction can do "så vidt 5 elementer kan"
};

// Where the gain peaks when the pattern is poor in the band and the peak lies
// well outside it: below the band thick rods act too long (Low), above it the
// elements are too short (High).
enum class Tuning { InTune, Low, High };

// What the verdict finds, with the figures its sentences name: each figure's
// grade against the limits, what is wrong and its cause, and the remedies
// that need no control of a face. The sentences are the presentation's
// (present::VerdictLines).
struct VerdictFindings
{
    bool judged = false;      // there was a sweep to judge
    VerdictThresholds limits; // ThresholdsFor(model)
    int elementCount = 0;
    double feedOhm = 0;        // what the SWR is against: FeedImpedanceOhm(model.dipole)
    double mismatchLossDb = 0; // lost at the band's highest SWR
    double rodCm = 0;
    Tuning tuning = Tuning::InTune;
    double bestGainDbi = 0; // the sweep's best gain, at bestGainMHz
    double peakShift = 0;   // (bestGainMHz - centre) / centre
    bool gainShort = false, ratioShort = false, swrHigh = false; // a figure not good
    Impedance worstSwrZ;    // the feed impedance where the band's SWR is highest
    double worstSwrMHz = 0;
    Lengths lengths = Lengths::Printed;        // the lengths simulated
    TuningReach reach = TuningReach::NotTried; // what the correction says of the design
    bool designBlamed = false;         // the pattern is weak and no tuning holds the goals
    bool moreElements = false;         // more elements would help
    std::vector<double> otherSpacings; // the count's other spacings, in wavelengths
};

struct SimulationFigures
{
    FrequencyResult centre; // the sweep point at the centre frequency
    double centreDbd = 0;   // dBi - 2.15
    double centreSwr = 0;   // against FeedImpedanceOhm(model.dipole)
    double centreFrDb = 0;  // front-to-rear ratio at the centre: the strongest rear lobe
    double bandMinGainDbi = 0, bandMinFbDb = 0, bandMaxSwr = 0; // over [bandLowMHz, bandHighMHz]
    double bandMinFrDb = 0;
    double bestGainMHz = 0; // frequency of best forward gain in the sweep
    FigureGrades grades;
    Grade overall = Grade::Good;      // WorstGrade(grades)
    bool detuned = false;             // a figure poor in the band
    VerdictFindings findings;         // what the verdict says
    ControlRemedies remedies;         // and the remedies that need a control of a face
};

SimulationFigures Analyse(const YagiModel &model, const NecOutput &output,
                          Lengths lengths = Lengths::Printed,
                          TuningReach reach = TuningReach::NotTried);
// The same figures judged again once the correction of the same design has
// told what tuning can reach.
void JudgeWithReach(SimulationFigures &figures, const YagiModel &model, TuningReach reach);

// The sweep as curves, one value per sweep point: the forward gain in dBi,
// the front-to-back ratio in dB and the SWR against the dipole's feed. The
// window's plots and the page's draw these; nothing recomputes them.
struct SweepCurves
{
    std::vector<double> mhz, gainDbi, frontToBackDb, swr;
};
SweepCurves CurvesOf(const YagiModel &model, const NecOutput &output);

// The command line's table: header "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\tFR_dB",
// one row per sweep point, decimal point, no thousands separators, each line
// ending in '\n'.
std::string SweepTable(const YagiModel &model, const NecOutput &output);

// The command line's verdict: header "figure\tgrade\tvalue\tuncertainty",
// rows gain_dbi, front_back_db, front_rear_db and swr, each with its grade
// ("good", "acceptable", "poor"), the worst value over the band and, where
// a finer segmentation of the same antenna was simulated, how far its value
// lies from this one ("-" without it); then the verdict's sentences as given,
// each on a line beginning "# ". Decimal points, each line ending in '\n'.
std::string VerdictTable(const SimulationFigures &figures, const SimulationFigures *finer,
                         const std::vector<std::string> &sentences);

} // namespace korvatin::sim
