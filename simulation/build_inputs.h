#pragma once

// What the builder adds to the simulated antenna when cutting it: the boom
// the elements are mounted on, how they are mounted, and the cable the balun
// is made of. None of it enters the NEC-2 model, which keeps the free-space
// electrical lengths; the boom correction and the velocity factor act only on
// the lengths to cut (see cut_list.h).

#include <string>

namespace korvatin::sim {

struct YagiModel;

enum class BoomMounting {
    Above,     // insulated above the boom by at least a boom diameter, or a non-metal boom
    Through,   // through a metal boom, with metal contact
    Insulated, // through a metal boom, insulated from it
};

// Foamed polyethylene TV and satellite cable, and the older solid polyethylene types.
inline constexpr double kFoamVelocityFactor = 0.82;
inline constexpr double kSolidPeVelocityFactor = 0.66;
// The velocity factors a real cable can have. A cable's is 1 / sqrt(epsilon_r)
// of its insulation: solid polyethylene (2,3) gives 0,66, PTFE (2,1) 0,69,
// the PVC of cheap twin lead and patch cables (3 to 3,5) down to about 0,55,
// and no cable insulation reaches epsilon_r 4, which would give 0,50.
// Foam and air bring it up towards 1, as open-wire line (0,95-0,99), and no
// line is faster than free space.
inline constexpr double kSlowestVelocityFactor = 0.5;
inline constexpr double kFastestVelocityFactor = 1;

// Whether a real cable can have this velocity factor, and the Danish rule
// that refuses one that cannot, to follow the name of the factor:
// "skal ligge mellem 0,5 og 1, ...". BuildInputsError applies it, and the
// command line, which reads the factor before there is an antenna, too.
bool VelocityFactorUsable(double factor);
std::string VelocityFactorRule();

struct BuildInputs
{
    double boomDiameterCm = 0;
    BoomMounting mounting = BoomMounting::Above;
    double velocityFactor = kFoamVelocityFactor;
};

// The curve fits of the boom correction hold for boom diameter / wavelength
// below this.
inline constexpr double kBoomFitLimit = 0.055;

// How much longer an element for mhz must be cut when mounted on a boom of
// this diameter, in cm, added to the element's full length: DL6WU's measured
// curve as G3SEK fitted it, a fraction of the boom diameter that grows with
// boom diameter / wavelength. Nothing for Above, and nothing without a boom.
// Beyond the fits' limit the figure is the fits' own, which no longer means
// much; BuildInputsError refuses such a boom.
double BoomCorrectionCm(double boomDiameterCm, double mhz, BoomMounting mounting);

// A Danish sentence when the inputs cannot be built from for this antenna: a
// boom diameter that is negative or not a number, a boom too thick for the
// fits at the antenna's highest judged frequency, a velocity factor outside
// [0,5; 1], which no real cable has. Empty when they are usable.
std::string BuildInputsError(const BuildInputs &inputs, const YagiModel &antenna);

// The Danish word for the mounting, as the build sheet and the window show it.
std::string MountingText(BoomMounting mounting);

} // namespace korvatin::sim
