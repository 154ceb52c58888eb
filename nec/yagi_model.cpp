#include "nec/yagi_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/design.h"
#include "engine/number_text.h"
#include "nec/nec_deck.h"
#include "nec/received_band.h"

namespace korvatin::sim {

namespace {

// The lengths as the report prints them, or NaN when a length does not fit
// the report's rounding at all; ModelError then refuses it.
double Printed(long double value)
{
    try {
        return static_cast<double>(RoundedHundredths(value));
    } catch (const RoundingOverflow &) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

bool Positive(double value)
{
    return std::isfinite(value) && value > 0;
}

std::string DesignLine(const YagiModel &m, const AntennaDesign &design)
{
    std::string line = std::to_string(m.elementCount) + " elementer, afstand " +
                       NumberText(design.spacingFactor) + " bølgelængde, ";
    line += m.dipole == DipoleKind::Folded ? "foldet dipol, " : "almindelig dipol, ";
    if (!design.channelText.empty())
        line += "kanal " + design.channelText;
    else
        line += RoundedOrPlainText(design.centreMHz, 3) + " MHz";
    line += ", rør " + RoundedOrPlainText(design.rodDiameterCm, 2) + " cm";
    return line;
}

} // namespace

double FeedImpedanceOhm(DipoleKind kind)
{
    return kind == DipoleKind::Folded ? 300.0 : 75.0;
}

ModelResult ModelFromDesign(const AntennaDesign &design)
{
    YagiModel m;
    m.elementCount = design.elementCount;
    m.dipole = design.dipole;
    m.spacingCm = design.spacingCm;
    m.boomLengthCm = design.boomLengthCm;
    m.reflectorCm = design.reflectorCm;
    m.dipoleCm = design.dipoleCm;
    m.directorCm = design.directorCm;
    m.rodDiameterCm = design.rodDiameterCm;
    m.foldDiameterCm = design.foldDiameterCm;
    m.endGapCm = design.endGapCm;
    m.centreMHz = design.centreMHz;
    const ReceivedBand band = DefaultReceivedBand(design);
    m.bandLowMHz = band.lowMHz;
    m.bandHighMHz = band.highMHz;
    m.bandText = band.text;
    m.channel = band.channel;
    const bool channelBand = design.statesChannelBand();
    m.reportLowMHz = channelBand ? design.bandLowMHz : design.statedLowMHz;
    m.reportHighMHz = channelBand ? design.bandHighMHz : design.statedHighMHz;
    m.tableGainDb = design.gainDb;
    m.balun = design.balun;
    m.designLine = DesignLine(m, design);
    m.polarisation = DefaultPolarisation(design.mode, design.channelText);

    if (std::string error = ModelError(m); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(m), {}};
}

ModelResult ModelFromDesign(const DesignState &inputs, const DesignChoices &choices)
{
    return ModelFromDesign(MakeDesign(inputs, choices));
}

std::string ModelError(const YagiModel &m)
{
    if (m.elementCount < 3 || m.elementCount > 7)
        return "Antennen kan ikke simuleres: den skal have 3 til 7 elementer.";
    if (!Positive(m.centreMHz))
        return "Antennen kan ikke simuleres: frekvensen er ikke et brugbart tal.";
    if (!Positive(m.bandLowMHz) || !std::isfinite(m.bandHighMHz) || m.bandLowMHz > m.centreMHz ||
        m.bandHighMHz < m.centreMHz)
        return "Antennen kan ikke simuleres: frekvensbåndet ligger ikke om centerfrekvensen.";
    if (std::string error =
            ReceivedBandError({m.bandLowMHz, m.bandHighMHz, m.bandText, {}}, m.centreMHz);
        !error.empty())
        return "Antennen kan ikke simuleres: " + error;
    struct Named
    {
        const char *name;
        double value;
    };
    for (const Named &length :
         {Named{"Afstanden mellem elementerne", m.spacingCm}, Named{"Reflektoren", m.reflectorCm},
          Named{"Dipolen", m.dipoleCm}, Named{"Direktorerne", m.directorCm},
          Named{"Materialets diameter", m.rodDiameterCm}}) {
        if (!Positive(length.value))
            return std::string("Antennen kan ikke simuleres: ") + length.name + " (" +
                   NumberText(length.value) +
                   " cm) er ikke et brugbart mål. Vælg en anden frekvens eller andre mål.";
    }
    // No rod is thinner than a hair; the segment plan counts rods in radii.
    if (m.rodDiameterCm < kThinnestRodCm)
        return "Antennen kan ikke simuleres: rørene (" + NumberText(m.rodDiameterCm) +
               " cm) er for tynde til at regne med; materialets diameter skal være mindst " +
               NumberText(kThinnestRodCm) + " cm.";
    if (!std::isfinite(m.endGapCm) || m.endGapCm < 0)
        return "Antennen kan ikke simuleres: dipolens ende afstand er ikke et brugbart tal.";

    // Rods closer than one rod's width of air between them are no longer thin
    // wires side by side, and NEC-2 cannot tell them apart.
    if (m.rodDiameterCm * 2 > m.spacingCm)
        return "Antennen kan ikke simuleres: rørene (" + RoundedOrPlainText(m.rodDiameterCm, 2) + " cm" +
               ") er for tykke til afstanden mellem elementerne (" + RoundedOrPlainText(m.spacingCm, 2) + " cm" +
               "). Afstanden skal være mindst to rørdiametre.";

    // A dipole moved along the boom keeps the same room to its neighbours.
    if (!std::isfinite(m.dipoleMoveCm) ||
        m.spacingCm - std::fabs(m.dipoleMoveCm) < 2 * m.rodDiameterCm)
        return "Antennen kan ikke simuleres: dipolen er flyttet for tæt på et naboelement; der "
               "skal være mindst to rørdiametre mellem dem.";

    if (m.dipole == DipoleKind::Split) {
        if (m.endGapCm >= m.dipoleCm)
            return "Antennen kan ikke simuleres: afstanden mellem dipolens to stykker (" +
                   RoundedOrPlainText(m.endGapCm, 2) + " cm" + ") er større end hele dipolen (" + RoundedOrPlainText(m.dipoleCm, 2) + " cm" + ").";
    } else {
        if (!Positive(m.foldDiameterCm))
            return "Antennen kan ikke simuleres: foldningens diameter skal være større end 0 cm.";
        const double foldWidth = 2 * m.rodDiameterCm + m.foldDiameterCm;
        if (foldWidth >= m.dipoleCm)
            return "Antennen kan ikke simuleres: foldningen (" + RoundedOrPlainText(foldWidth, 2) + " cm" +
                   " bred) fylder mere end hele dipolen (" + RoundedOrPlainText(m.dipoleCm, 2) + " cm" + ").";
        if (m.endGapCm >= m.dipoleCm - foldWidth)
            return "Antennen kan ikke simuleres: afstanden mellem dipolens ender (" +
                   RoundedOrPlainText(m.endGapCm, 2) + " cm" + ") er større end dipolens lige stykke (" +
                   RoundedOrPlainText(m.dipoleCm - foldWidth, 2) + " cm" + ").";
    }

    const double wavelengthCm = kLightCmMHz / m.centreMHz;
    const double longest = std::max({m.reflectorCm, m.dipoleCm, m.directorCm});
    if (!(longest <= 2 * wavelengthCm))
        return "Antennen kan ikke simuleres: elementerne er mere end to bølgelængder lange.";
    if (!PlanSegments(m))
        return "Antennen kan ikke simuleres: rørene (" + RoundedOrPlainText(m.rodDiameterCm, 2) + " cm" +
               ") er for tykke til denne frekvens; elementerne er for korte i forhold til "
               "rørenes tykkelse til at kunne regnes som tynde tråde.";
    return {};
}

YagiModel ScaledModel(const YagiModel &model, const LengthFactors &factors)
{
    YagiModel scaled = model;
    scaled.reflectorCm = Printed(static_cast<long double>(model.reflectorCm) * factors.reflector);
    scaled.dipoleCm = Printed(static_cast<long double>(model.dipoleCm) * factors.dipole);
    scaled.directorCm = Printed(static_cast<long double>(model.directorCm) * factors.directors);
    return scaled;
}

} // namespace korvatin::sim
