/*
 * Turns a boom and its mounting into extra element length, and decides whether a builder's inputs
 * can be used for an antenna. Both paths rest on the same ratio of boom diameter to wavelength.
 * The correction does not enforce the fits' limit, so the check has to come first.
 */
#include "building/build_inputs.h"

#include <algorithm>
#include <cmath>

#include "nec/nec_deck.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

// Boom diameter / wavelength.
double BoomRatio(double boomDiameterCm, double mhz)
{
    return boomDiameterCm / (kLightCmMHz / mhz);
}

} // namespace

double BoomCorrectionCm(double boomDiameterCm, double mhz, BoomMounting mounting)
{
    // The negated comparisons also catch NaN, which would pass a plain <= 0 test.
    if (mounting == BoomMounting::Above || !(boomDiameterCm > 0) || !(mhz > 0) ||
        !std::isfinite(boomDiameterCm) || !std::isfinite(mhz))
        return 0;
    const double b = BoomRatio(boomDiameterCm, mhz);
    // With b = 0.02 and a 2 cm boom, Through gives 0.4123 of the diameter, 0.82 cm; the other fit
    // gives 0.206, 0.41 cm.
    const double fraction = mounting == BoomMounting::Through
                                ? 733 * b * (0.055 - b) - 504 * b * (0.03 - b)
                                : 12.5975 * b - 114.5 * b * b;
    return fraction * boomDiameterCm;
}

BuildInputsRefusal CheckBuildInputs(const BuildInputs &inputs, const YagiModel &antenna)
{
    BuildInputsRefusal refusal;
    refusal.boomCm = inputs.boomDiameterCm;
    refusal.velocityFactor = inputs.velocityFactor;
    if (!std::isfinite(inputs.boomDiameterCm) || inputs.boomDiameterCm < 0) {
        refusal.kind = BuildRefusal::BoomUnusable;
        return refusal;
    }
    if (!VelocityFactorUsable(inputs.velocityFactor)) {
        refusal.kind = BuildRefusal::VelocityFactorUnusable;
        return refusal;
    }
    if (inputs.mounting == BoomMounting::Above || inputs.boomDiameterCm == 0)
        return {};
    // The element cut for the centre must also hold at the top of the band,
    // where the wavelength is shortest and the boom the largest part of it.
    const double highest = std::max(antenna.centreMHz, antenna.bandHighMHz);
    // Written negated so that a NaN ratio is refused, as is one exactly at the limit.
    if (!(BoomRatio(inputs.boomDiameterCm, highest) < kBoomFitLimit)) {
        refusal.kind = BuildRefusal::BoomTooThick;
        refusal.mhz = highest;
        // Rounded down so the width named stays within the limit: 2.748 becomes 2.74, not 2.75.
        refusal.widestCm = std::floor(kBoomFitLimit * kLightCmMHz / highest * 100) / 100;
        return refusal;
    }
    return {};
}

} // namespace korvatin::sim
