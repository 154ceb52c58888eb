#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nec/simulation_failure.h"

namespace korvatin::sim {

struct Impedance
{
    double r = 0;
    double x = 0;
};

struct FrequencyResult
{
    double mhz = 0;
    Impedance z;
    double forwardDbi = 0; // total gain at phi 0 (along the boom, past the directors)
    double backDbi = 0;    // total gain at phi 180
    // The strongest total gain in the rear half, phi 90 to 270; none when the
    // deck asked for phi 0 and 180 alone (then the back is the rear).
    double rearDbi = -std::numeric_limits<double>::infinity();
};

// Forward gain over the back (phi 180), and over the strongest lobe of the
// rear half (phi 90-270): the front-to-back and front-to-rear ratios in dB.
inline double FrontToBack(const FrequencyResult &point)
{
    return point.forwardDbi - point.backDbi;
}
inline double FrontToRear(const FrequencyResult &point)
{
    return point.forwardDbi - std::max(point.backDbi, point.rearDbi);
}

// One direction of a polar pattern: its angle from the front (along the
// boom, past the directors) in the pattern's plane, counter-clockwise seen
// from above in the horizontal plane and upwards in the vertical plane.
struct PatternPoint
{
    double phiDeg = 0;
    double dbi = 0; // total gain; -999.99 = none
};

struct NecOutput
{
    std::vector<FrequencyResult> sweep; // in frequency order
    double patternMHz = 0;
    std::vector<PatternPoint> pattern;   // the horizontal plane as mounted, phi 0..360
    std::vector<PatternPoint> elevation; // the vertical plane along the boom, 0..360 from the
                                         // front up over the zenith; empty in an older deck's
};

struct ReadResult
{
    std::optional<NecOutput> output;
    SimulationFailure failure; // why there is no output: NoResults, GaveUp, Incomplete, NoSweep
};

// Reads nec2c's output file: every frequency block of the sweep (its first
// pattern card: the front and the back, or 0 to 270 with the rear half, in
// the plane of the elements), and the block whose patterns go on past 270
// degrees as the polar patterns, the one turning phi as the horizontal and
// the one turning theta as the vertical.
ReadResult ReadNecOutput(std::string_view necText);

} // namespace korvatin::sim
