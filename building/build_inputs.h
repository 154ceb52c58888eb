#pragma once

// What the builder adds to the simulated antenna when cutting it: the boom
// the elements are mounted on, how they are mounted, and the cable the balun
// is made of. None of it enters the NEC-2 model, which keeps the free-space
// electrical lengths; the boom correction and the velocity factor act only on
// the lengths to cut (see cut_list.h).

#include <string>

#include "inputs/design_inputs.h"

namespace korvatin::sim {

struct YagiModel;

// The mountings, the cables and what the builder chose of them are design
// inputs (inputs/design_inputs.h).
using korvatin::BoomMounting;
using korvatin::BuildInputs;
inline constexpr double kFoamVelocityFactor = kFoamCable.velocityFactor;
inline constexpr double kSolidPeVelocityFactor = kSolidPeCable.velocityFactor;


// The curve fits of the boom correction hold for boom diameter / wavelength
// below this.
inline constexpr double kBoomFitLimit = 0.055;

// How much longer an element for mhz must be cut when mounted on a boom of
// this diameter, in cm, added to the element's full length: DL6WU's measured
// curve as G3SEK fitted it, a fraction of the boom diameter that grows with
// boom diameter / wavelength. Nothing for Above, and nothing without a boom.
// Beyond the fits' limit the figure is the fits' own, which no longer means
// much; CheckBuildInputs refuses such a boom.
double BoomCorrectionCm(double boomDiameterCm, double mhz, BoomMounting mounting);

// Why the inputs cannot be built from for an antenna, with the figures the
// refusal names.
enum class BuildRefusal {
    None,
    BoomUnusable,           // negative or not a number (boomCm)
    VelocityFactorUnusable, // outside what a real cable has (velocityFactor)
    BoomTooThick, // beyond the fits at the highest judged frequency (boomCm, mhz, widestCm)
};

struct BuildInputsRefusal
{
    BuildRefusal kind = BuildRefusal::None;
    double boomCm = 0, velocityFactor = 0;
    double mhz = 0;      // the antenna's highest judged frequency
    double widestCm = 0; // the thickest boom the fits hold there, cut to whole hundredths

    explicit operator bool() const { return kind != BuildRefusal::None; }
};

// Whether the inputs can be built from for this antenna: a boom diameter that
// is negative or not a number, a boom too thick for the fits at the antenna's
// highest judged frequency and a velocity factor outside [0,5; 1], which no
// real cable has, are refused (present::BuildInputsError words it).
BuildInputsRefusal CheckBuildInputs(const BuildInputs &inputs, const YagiModel &antenna);

} // namespace korvatin::sim
