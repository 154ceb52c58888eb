/*
 * Computes the figures of an antenna design as numbers in an AntennaDesign, reading the
 * DesignState without changing it. MakeDesign works from unrounded lengths and stores the rounded
 * figures beside them. The rounding helpers turn a RoundingOverflow into NaN, so one figure that
 * is too large does not stop the others. RoundsWhole looks for those NaNs afterwards, and should
 * be asked before the figures are relied on.
 */
#include "engine/design.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/design_state.h"
#include "engine/element_table.h"
#include "engine/number_text.h"

namespace korvatin {

namespace {

// NaN is unequal even to itself, so test for it with std::isnan, as RoundsWhole does, and never
// with ==.
constexpr double kTooLarge = std::numeric_limits<double>::quiet_NaN();

// The value as the report rounds it to whole hundredths, or NaN.
double Hundredths(long double value)
{
    try {
        return static_cast<double>(RoundedHundredths(value));
    } catch (const RoundingOverflow &) {
        return kTooLarge;
    }
}

// Three decimals, as the report gives the centre frequency; two would turn 220.352 MHz into
// 220.35.
double Thousandths(long double value)
{
    try {
        return static_cast<double>(RoundHalfEven(value * 1000.0L) / 1000.0L);
    } catch (const RoundingOverflow &) {
        return kTooLarge;
    }
}

// The band stated for a DAB block or a typed frequency: bandwidthPct percent
// centred on the design frequency, each edge in whole hundredths of a MHz.
double StatedEdge(double centreFreq, long double percent)
{
    try {
        // Percent times MHz is already hundredths of a MHz: 97.5 percent of 220.352 is 21484.32,
        // rounded to 21484 and divided to 214.84.
        return static_cast<double>(RoundHalfEven(percent * centreFreq) / 100.0L);
    } catch (const RoundingOverflow &) {
        return kTooLarge;
    }
}

// The aluminium to buy: every element as the builder cuts it, each length
// rounded by itself and the sum left as it comes.
double Material(const AntennaDesign &d, long double reflector, long double dipole,
                long double director)
{
    // Reads elementCount, dipole, endGapCm and the geometry from d, so MakeDesign must have set
    // them. Five elements with reflector 80, driven element 75 and directors of 70 give 70 * 3 +
    // 155 = 365 cm.
    try {
        const long double r = RoundedHundredths(reflector);
        const long double t = RoundedHundredths(director);
        const long double driven = d.dipole == DipoleKind::Folded
                                       ? RoundedHundredths(d.geometry.unfoldedLength)
                                       : RoundedHundredths(dipole - d.endGapCm);
        return static_cast<double>(t * (d.elementCount - 2) + (r + driven));
    } catch (const RoundingOverflow &) {
        return kTooLarge;
    }
}

BalunLengths Balun(double wavelength)
{
    try {
        return ComputeBalunLengths(wavelength);
    } catch (const RoundingOverflow &) {
        // One overflow marks all three lengths, since the exception leaves no partial result.
        return {kTooLarge, kTooLarge, kTooLarge};
    }
}

} // namespace

AntennaDesign MakeDesign(const DesignState &inputs, const DesignChoices &choices)
{
    AntennaDesign d;
    d.choices = choices;
    d.elementCount = choices.elementIndex + 3;
    d.dipole = choices.dipole;
    d.mode = choices.mode;
    // Left unset for a typed frequency, though d.choices still holds whatever text came in.
    if (choices.mode == EntryMode::Channel)
        d.channelText = choices.channelText;

    d.centreMHz = inputs.centreFreq;
    d.wavelengthCm = inputs.wavelength;
    d.bandLowMHz = inputs.bandLow;
    d.bandHighMHz = inputs.bandHigh;
    d.pictureMHz = inputs.pictureCarrier;
    d.soundMHz = inputs.soundCarrier;
    const long double halfWidth = inputs.bandwidthPct / 2.0L;
    d.statedLowMHz = StatedEdge(inputs.centreFreq, 100.0L - halfWidth);
    d.statedHighMHz = StatedEdge(inputs.centreFreq, halfWidth + 100.0L);

    // Without a row the factors and the gain keep the values AntennaDesign starts with.
    if (const ElementRow *row = ElementRowFor(choices.elementIndex, choices.spacing)) {
        d.spacingFactor = row->spacingFactor;
        d.reflectorFactor = row->reflectorFactor;
        d.dipoleFactor = row->dipoleFactor;
        d.directorFactor = row->directorFactor;
        d.gainDb = row->gainDb;
    }

    d.rodDiameterCm = inputs.rodDiameter;
    d.foldDiameterCm = inputs.foldDiameter;
    d.endGapCm = inputs.endGap;

    // Widened to long double before the multiplications, as in CalculateAntenna, so that both
    // round the same products.
    const long double wavelength = inputs.wavelength;
    d.centreShownMHz = Thousandths(inputs.centreFreq);
    d.wavelengthShownCm = Hundredths(wavelength);
    d.gainShownDb = Hundredths(d.gainDb);

    // The boom is rounded as a whole, not as n - 1 rounded spacings.
    const long double spacing = d.spacingFactor * wavelength;
    d.spacingCm = Hundredths(spacing);
    // With five elements 30.004 cm apart, the boom is 120.016, shown as 120.02; four rounded
    // spacings would give 120.00.
    d.boomLengthCm = Hundredths(spacing * (d.elementCount - 1));
    const long double reflector = d.reflectorFactor * wavelength;
    const long double dipole = d.dipoleFactor * wavelength;
    const long double director = d.directorFactor * wavelength;
    d.reflectorCm = Hundredths(reflector);
    d.dipoleCm = Hundredths(dipole);
    d.directorCm = Hundredths(director);

    // Takes the unrounded dipole, not dipoleCm, so that no rounding error is carried on. It must
    // run before unfoldedCm and Material, which read its unfoldedLength.
    d.geometry = DipoleGeometryFor(dipole, d.rodDiameterCm, d.foldDiameterCm, d.endGapCm);
    d.unfoldedCm = Hundredths(d.geometry.unfoldedLength);
    d.materialCm = Material(d, reflector, dipole, director);
    d.rodShownCm = Hundredths(d.rodDiameterCm);
    d.foldShownCm = Hundredths(d.foldDiameterCm);
    d.endGapShownCm = Hundredths(d.endGapCm);
    d.balun = Balun(inputs.wavelength);
    return d;
}

bool RoundsWhole(const AntennaDesign &d)
{
    // The geometry keeps its lengths unrounded, so two of them are rounded here only to see
    // whether they fit.
    std::vector<double> shown = {
        d.centreShownMHz, d.wavelengthShownCm, d.gainShownDb, d.spacingCm, d.boomLengthCm,
        d.reflectorCm, d.dipoleCm, d.directorCm, d.unfoldedCm, d.materialCm, d.endGapShownCm,
        // The construction window's drawing.
        Hundredths(d.geometry.markOffset), Hundredths(d.geometry.halfDipoleLength),
        d.balun.balun11PieceLength, d.balun.balun11LoopLength, d.balun.balun41LoopLength};
    // The stated edges count only when no channel band replaces them, and the rod and fold
    // diameters below only for a folded dipole. An overflow in a figure left out does not fail the
    // design.
    if (!d.statesChannelBand()) {
        shown.push_back(d.statedLowMHz);
        shown.push_back(d.statedHighMHz);
    }
    if (d.dipole == DipoleKind::Folded) {
        shown.push_back(d.rodShownCm);
        shown.push_back(d.foldShownCm);
    }
    for (const double figure : shown)
        if (std::isnan(figure))
            return false;
    return true;
}

} // namespace korvatin
