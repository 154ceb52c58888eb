#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inputs/design_inputs.h"
#include "nec/received_band.h"
#include "nec/simulation_failure.h"

namespace korvatin::sim {

struct YagiModel;

// How finely the wires are cut into segments, and which kernel NEC-2 uses.
struct Segmentation
{
    int elementSegments = 0; // every straight element; odd
    int sideSegments = 0;    // both straight sides of a folded dipole; odd, at least elementSegments
    int bendSegments = 0;    // the straight pieces of each half-circle bend of a folded dipole
    bool extendedKernel = false;
};

// The segmentation of the model's wires, scale 2 doubling it; nothing when
// the rods are too thick for the elements to be cut into segments that
// NEC-2 can still treat as thin wires.
std::optional<Segmentation> PlanSegments(const YagiModel &model, int scale = 1);

// The speed of light in cm per microsecond, so that cm / (this / MHz) is wavelengths.
inline constexpr double kLightCmMHz = 29979.2458;

// Each sweep point's pattern: phi 0 to 270 in 5 degree steps (a rear lobe
// is tens of degrees wide, so its top is missed by a few tenths of a dB at most).
inline constexpr double kSweepPhiStepDeg = 5;
inline constexpr int kSweepPhiPoints = 55;

// Below this centre frequency (band I) every element is cut into segments
// of an eightieth of a wavelength instead of a fortieth, as far as the rods
// allow.
inline constexpr double kFinerSegmentsBelowMHz = 88;
// The two planes of the pattern through the boom: the horizontal plane as
// the antenna is mounted, and the vertical plane along the boom.
enum class PatternPlane { Horizontal, Vertical };

// The plane the elements lie in (the E-plane), where the sweep's
// front-to-back and front-to-rear ratios are taken: the horizontal plane
// when the elements are level, the vertical plane when they stand upright.
PatternPlane ElementPlane(Polarisation polarisation);

struct DeckOptions
{
    double patternStepDeg = 2.0; // the polar patterns at the centre; <= 0: no pattern
    int segmentScale = 1;        // 2 doubles every wire's segments (convergence checks)
    // Each element cut this much longer (shorter when negative), in cm, as
    // a builder's saw leaves it: the reflector, the dipole (tip to tip), then
    // the directors from the dipole forwards. Missing ones are cut exactly.
    std::vector<double> cutErrorsCm;
};

// One deck for one nec2c run: geometry (elements level or upright as the
// model's polarisation asks), EK where the rods are thick, the feed,
// the plan's points with front and rear pattern points in the plane of the
// elements (one FR card for each run of evenly spaced points), then the
// horizontal and the vertical polar pattern at the centre frequency in
// patternStepDeg steps. Deterministic: the
// same model and plan give the same text byte for byte.
// An empty text is no deck (the segments or the plan failed): it is never
// written to a file nor handed to nec2c, and DeckRefusal tells why.
std::string WriteDeck(const YagiModel &model, const SweepPlan &plan, double patternStepDeg = 2.0);
std::string WriteDeck(const YagiModel &model, const SweepPlan &plan, const DeckOptions &options);

// Why no deck can be written for the model over the plan; no failure when
// WriteDeck writes one.
SimulationFailure DeckRefusal(const YagiModel &model, const SweepPlan &plan, int segmentScale = 1);

} // namespace korvatin::sim
