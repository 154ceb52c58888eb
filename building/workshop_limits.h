#pragma once

// What the workshop allows of the antenna as cut: the folded dipole's rod
// bent round its template, and the holes the elements pass through the
// boom. Advice, never a refusal: the antenna is the same on paper, but a
// rod bent too tightly kinks or cracks, and a boom drilled too wide bends
// or breaks at its holes. docs/build-sheet.md gives the rules and why.
//
//     CutList -> TightBendOf, WideHolesOf -> present::WorkshopWarnings

#include <optional>

namespace korvatin::sim {

struct CutList;

// The clearance drilled beyond the rod: the rod slides through without
// forcing (a burr or a drill that wanders takes a tenth or two) and sits
// without play once clamped. 0,2-0,5 mm is the workshop's range; the upper
// end forgives a hand drill.
inline constexpr double kHoleClearanceCm = 0.05;

// The least inside radius of a 180° bend in aluminium rod or tube, in rod
// diameters: the template's radius is the bend's inside radius, and the
// outside of the bend is stretched by d / (2r + d), a third at one
// diameter. Tighter than that, rod cracks and tube kinks flat, whatever
// the temper; hard tempers want up to twice as much.
inline constexpr double kLeastBendRadiusPerRod = 1.0;

// The widest hole through a tube boom, as a share of its diameter. A hole
// through both walls takes the walls where sideways bending (the wind)
// strains them most: at half the diameter the boom keeps about 40 % of its
// stiffness against it at the hole, at 0,625 only about a quarter.
inline constexpr double kWidestHolePerBoom = 0.5;

// The hole each element needs: its rod and the clearance.
double HoleDiameterCm(double rodDiameterCm);

// A folded dipole's rod too thick for its template.
struct TightBend
{
    double rodDiameterCm = 0;
    double templateDiameterCm = 0;
    double leastTemplateCm = 0; // the smallest template the rod bends round
};

// The bend of the list's folded dipole when its template is too small for
// its rod; nothing for a split dipole or a bend the rod takes.
std::optional<TightBend> TightBendOf(const CutList &list);

// Holes that leave too little of the boom.
struct WideHoles
{
    double holeCm = 0; // the rod's hole; a bush's is wider still
    double boomDiameterCm = 0;
    double widestHoleCm = 0; // the widest hole the boom takes
    double leastBoomCm = 0;  // the thinnest boom that takes this hole
};

// The holes of the list's reflector and directors when they pass through
// the boom (metal contact or in insulating bushes) and take more of it than
// it can spare; nothing above the boom, without a boom diameter, or for
// holes the boom takes.
std::optional<WideHoles> WideHolesOf(const CutList &list);

} // namespace korvatin::sim
