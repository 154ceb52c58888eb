#pragma once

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
};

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

// Reads nec2c's output file: every frequency block of the sweep, and the
// block with more than two pattern points as the polar pattern.
ReadResult ReadNecOutput(std::string_view necText);

} // namespace korvatin::sim
