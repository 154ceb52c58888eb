#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct PatternPoint
{
    double phiDeg = 0;
    double dbi = 0; // horizontal plane, total gain; -999.99 = none
};

struct NecOutput
{
    std::vector<FrequencyResult> sweep; // in frequency order
    double patternMHz = 0;
    std::vector<PatternPoint> pattern; // phi 0..360
};

struct ReadResult
{
    std::optional<NecOutput> output;
    std::string error; // Danish sentence when there is no output
};

// Reads nec2c's output file: every frequency block of the sweep (phi 0 and
// 180, or phi 0 to 270 with the rear half), and the block whose pattern goes
// on past 270 degrees as the polar pattern.
ReadResult ReadNecOutput(std::string_view necText);

} // namespace korvatin::sim
