#include "building/build_inputs.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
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
    if (mounting == BoomMounting::Above || !(boomDiameterCm > 0) || !(mhz > 0) ||
        !std::isfinite(boomDiameterCm) || !std::isfinite(mhz))
        return 0;
    const double b = BoomRatio(boomDiameterCm, mhz);
    const double fraction = mounting == BoomMounting::Through
                                ? 733 * b * (0.055 - b) - 504 * b * (0.03 - b)
                                : 12.5975 * b - 114.5 * b * b;
    return fraction * boomDiameterCm;
}

std::string BuildInputsError(const BuildInputs &inputs, const YagiModel &antenna)
{
    if (!std::isfinite(inputs.boomDiameterCm) || inputs.boomDiameterCm < 0)
        return "Bommens diameter (" + NumberText(inputs.boomDiameterCm) +
               " cm) er ikke et brugbart mål; angiv 0 cm eller mere.";
    if (!VelocityFactorUsable(inputs.velocityFactor))
        return "Kablets forkortningsfaktor (" + NumberText(inputs.velocityFactor) + ") " +
               VelocityFactorRule();
    if (inputs.mounting == BoomMounting::Above || inputs.boomDiameterCm == 0)
        return {};
    // The element cut for the centre must also hold at the top of the band,
    // where the wavelength is shortest and the boom the largest part of it.
    const double highest = std::max(antenna.centreMHz, antenna.bandHighMHz);
    if (!(BoomRatio(inputs.boomDiameterCm, highest) < kBoomFitLimit)) {
        const double widest = kBoomFitLimit * kLightCmMHz / highest;
        return "Bommen (" + RoundedOrPlainText(inputs.boomDiameterCm, 2) + " cm) er for tyk ved " +
               RoundedOrPlainText(highest, 3) +
               " MHz: bomkorrektionen gælder kun, når bommens diameter er under 0,055 "
               "af bølgelængden, her under " +
               RoundedOrPlainText(std::floor(widest * 100) / 100, 2) +
               " cm. Brug en tyndere bom, eller montér elementerne isoleret over bommen.";
    }
    return {};
}

} // namespace korvatin::sim
