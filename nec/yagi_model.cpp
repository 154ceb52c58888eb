/*
 * Turns a calculated antenna design into the model a simulation runs on, and decides whether such
 * a model can be simulated at all. ModelFromDesign copies the design's figures, adds the judged
 * band and a Danish description, and hands the filled model to ModelRefusal before letting it out.
 * ScaledModel makes a copy with changed element lengths but does not check it, so its result has
 * to go through ModelRefusal separately. An unusable length travels between the two as NaN, which
 * the length check there turns into a refusal.
 */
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
// the report's rounding at all; ModelRefusal then refuses it.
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
    // NaN already fails the comparison, but infinity would pass it, so both tests are needed.
    return std::isfinite(value) && value > 0;
}

std::string DesignLine(const YagiModel &m, const AntennaDesign &design)
{
    std::string line = std::to_string(m.elementCount) + " elementer, afstand " +
                       NumberText(design.spacingFactor) + " bølgelængde, ";
    line += m.dipole == DipoleKind::Folded ? "foldet dipol, " : "almindelig dipol, ";
    // A design without a channel text is described by its centre frequency instead.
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
    // DesignLine reads the element count and dipole kind from the model, so those must be filled
    // in first.
    m.designLine = DesignLine(m, design);
    m.polarisation = DefaultPolarisation(design.mode, design.channelText);

    // The check comes last because it needs the whole model, band included; on refusal the model
    // is dropped and only the reason is returned.
    if (SimulationFailure failure = ModelRefusal(m))
        return {std::nullopt, std::move(failure)};
    return {std::move(m), {}};
}

ModelResult ModelFromDesign(const DesignState &inputs, const DesignChoices &choices)
{
    return ModelFromDesign(MakeDesign(inputs, choices));
}

// The first check that fails decides the answer, and later checks lean on earlier ones: the centre
// is known to be positive before it divides, and the lengths are finite before they are compared.
SimulationFailure ModelRefusal(const YagiModel &m)
{
    const auto refused = [](FailureKind kind, double cm = 0, double otherCm = 0) {
        SimulationFailure failure = Failure(kind);
        failure.cm = cm;
        failure.otherCm = otherCm;
        return failure;
    };
    if (m.elementCount < 3 || m.elementCount > 7)
        return refused(FailureKind::ElementCount);
    if (!Positive(m.centreMHz))
        return refused(FailureKind::Frequency);
    // The finite test on the upper edge catches NaN, which would slip through the comparison with
    // the centre. A band edge equal to the centre is accepted.
    if (!Positive(m.bandLowMHz) || !std::isfinite(m.bandHighMHz) || m.bandLowMHz > m.centreMHz ||
        m.bandHighMHz < m.centreMHz)
        return refused(FailureKind::BandAroundCentre);
    if (!ServesBand({m.bandLowMHz, m.bandHighMHz, m.bandText, {}}, m.centreMHz)) {
        SimulationFailure failure = Failure(FailureKind::BandNotServed);
        failure.bandText = m.bandText;
        failure.bandLowMHz = m.bandLowMHz;
        failure.bandHighMHz = m.bandHighMHz;
        failure.mhz = m.centreMHz;
        return failure;
    }
    struct Named
    {
        ModelLength name;
        double value;
    };
    // Checked in this order, so with several bad lengths only the first is named. A length that
    // ScaledModel could not round arrives here as NaN.
    for (const Named &length :
         {Named{ModelLength::Spacing, m.spacingCm}, Named{ModelLength::Reflector, m.reflectorCm},
          Named{ModelLength::Dipole, m.dipoleCm}, Named{ModelLength::Directors, m.directorCm},
          Named{ModelLength::RodDiameter, m.rodDiameterCm}}) {
        if (!Positive(length.value)) {
            SimulationFailure failure = refused(FailureKind::UnusableLength, length.value);
            failure.length = length.name;
            return failure;
        }
    }
    // No rod is thinner than a hair; the segment plan counts rods in radii.
    if (m.rodDiameterCm < kThinnestRodCm)
        return refused(FailureKind::RodTooThin, m.rodDiameterCm);
    // Unlike the lengths above, a gap of exactly 0 is accepted.
    if (!std::isfinite(m.endGapCm) || m.endGapCm < 0)
        return refused(FailureKind::EndGapUnusable);

    // Rods closer than one rod's width of air between them are no longer thin
    // wires side by side, and NEC-2 cannot tell them apart.
    if (m.rodDiameterCm * 2 > m.spacingCm)
        return refused(FailureKind::RodsTooThickForSpacing, m.rodDiameterCm, m.spacingCm);

    // A dipole moved along the boom keeps the same room to its neighbours.
    if (!std::isfinite(m.dipoleMoveCm) ||
        m.spacingCm - std::fabs(m.dipoleMoveCm) < 2 * m.rodDiameterCm)
        return refused(FailureKind::DipoleTooClose);

    if (m.dipole == DipoleKind::Split) {
        if (m.endGapCm >= m.dipoleCm)
            return refused(FailureKind::SplitGapTooWide, m.endGapCm, m.dipoleCm);
    } else {
        if (!Positive(m.foldDiameterCm))
            return refused(FailureKind::NoFoldDiameter);
        // The fold takes its width from the dipole's tip-to-tip length, and the rest is the
        // straight piece that must hold the gap. With a 1 cm rod, a 6 cm fold and a 40 cm dipole,
        // the width is 8 cm and the gap must stay below 32 cm.
        const double foldWidth = 2 * m.rodDiameterCm + m.foldDiameterCm;
        if (foldWidth >= m.dipoleCm)
            return refused(FailureKind::FoldTooWide, foldWidth, m.dipoleCm);
        if (m.endGapCm >= m.dipoleCm - foldWidth)
            return refused(FailureKind::FoldGapTooWide, m.endGapCm, m.dipoleCm - foldWidth);
    }

    // At 300 MHz a wavelength is about 100 cm, so no element may be longer than about 200 cm.
    const double wavelengthCm = kLightCmMHz / m.centreMHz;
    const double longest = std::max({m.reflectorCm, m.dipoleCm, m.directorCm});
    if (!(longest <= 2 * wavelengthCm))
        return refused(FailureKind::ElementsTooLong);
    if (!PlanSegments(m))
        return refused(FailureKind::RodsTooThickForFrequency, m.rodDiameterCm);
    return {};
}

YagiModel ScaledModel(const YagiModel &model, const LengthFactors &factors)
{
    YagiModel scaled = model;
    // The factor is applied before rounding: 41.37 cm times 0.98 is 40.5426, which becomes 40.54.
    // Everything else, including a moved dipole's offset and the design line, is carried over
    // unchanged.
    scaled.reflectorCm = Printed(static_cast<long double>(model.reflectorCm) * factors.reflector);
    scaled.dipoleCm = Printed(static_cast<long double>(model.dipoleCm) * factors.dipole);
    scaled.directorCm = Printed(static_cast<long double>(model.directorCm) * factors.directors);
    return scaled;
}

} // namespace korvatin::sim
