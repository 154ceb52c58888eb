#include "building/workshop_limits.h"

#include <cmath>

#include "building/cut_list.h"

namespace korvatin::sim {

namespace {

// Hundredths of a cm may differ in the last binary place.
constexpr double kSlackCm = 1e-9;

// A least size as the builder measures it: up to the next hundredth of a cm,
// so that the size told is never short of it.
double UpToHundredths(double cm)
{
    return std::ceil(cm * 100 - 1e-6) / 100;
}

} // namespace

double HoleDiameterCm(double rodDiameterCm)
{
    return rodDiameterCm + kHoleClearanceCm;
}

std::optional<TightBend> TightBendOf(const CutList &list)
{
    if (!list.folded)
        return std::nullopt;
    const FoldedDipoleCut &folded = *list.folded;
    const double leastRadius = kLeastBendRadiusPerRod * folded.rodDiameterCm;
    if (folded.foldDiameterCm / 2 >= leastRadius - kSlackCm)
        return std::nullopt;
    return TightBend{folded.rodDiameterCm, folded.foldDiameterCm, UpToHundredths(2 * leastRadius)};
}

std::optional<WideHoles> WideHolesOf(const CutList &list)
{
    const double boom = list.inputs.boomDiameterCm;
    if (list.inputs.mounting == BoomMounting::Above || !(boom > 0))
        return std::nullopt;
    const double hole = HoleDiameterCm(list.rodDiameterCm);
    const double widest = kWidestHolePerBoom * boom;
    if (hole <= widest + kSlackCm)
        return std::nullopt;
    return WideHoles{hole, boom, widest, UpToHundredths(hole / kWidestHolePerBoom)};
}

} // namespace korvatin::sim
