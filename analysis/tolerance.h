#pragma once

// The antenna as the saw leaves it: every element off by an error of its own.
//
// Cutting every element 1 mm longer, or every one 1 mm shorter, moves the
// whole antenna in frequency. A builder's errors do not agree like that: the
// reflector may come out long while the last director comes out short, and
// such a mix can cost more front-to-back ratio or more SWR than either
// one-way cut. The correction therefore finds how each element's cut moves
// the band's figures, builds from that the mix of ±1 mm that harms each goal
// most, and checks that mix with a run of its own; the survey draws random
// mixes to see what the search may have missed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvatin::sim {

struct YagiModel;
struct NecOutput;

// The judged band's figures point by point, in the sweep's order.
struct BandPoints
{
    std::vector<double> fbDb;
    std::vector<double> swr;
};

BandPoints BandPointsOf(const YagiModel &model, const NecOutput &output);

// Each element's own cut error in mm, longer when positive: the reflector,
// the dipole, then the directors from the dipole forwards.
using CutErrorsMm = std::vector<int>;

// How each element cut 1 mm longer moves the figures at each point of the
// band: [element][point].
struct CutSensitivity
{
    std::vector<std::vector<double>> fbDb;
    std::vector<std::vector<double>> swr;
};

// From the lengths as found and the same lengths with element i alone cut
// 1 mm longer (eachLonger[i]).
CutSensitivity SensitivityOf(const BandPoints &asFound, const std::vector<BandPoints> &eachLonger);

// The mixes of ±1 mm, one an element, that the sensitivities say harm each
// goal most: at the point where the figure would fall furthest, every
// element cut the way that lowers the front-to-back ratio (raises the SWR).
struct WorstCuts
{
    CutErrorsMm forFb;
    CutErrorsMm forSwr;
};

WorstCuts WorstCombinations(const BandPoints &asFound, const CutSensitivity &sensitivity);

// Random errors for a survey: `draws` sets of one error an element, each
// uniform within ±limitMm, the same for the same seed on every machine.
std::vector<std::vector<double>> DrawCutErrorsMm(int elements, int draws, std::uint32_t seed,
                                                 double limitMm = 1);

} // namespace korvatin::sim
