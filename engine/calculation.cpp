/*
 * Writes the antenna report in Danish, one line at a time through appendLine, from a DesignState
 * whose centre frequency and wavelength must already be set. CalculateAntenna loads the element
 * factors first, then multiplies them by the wavelength into lengths in centimetres, which stay
 * unrounded until a line or the material sum needs them. Nothing here catches a RoundingOverflow,
 * so one would end the report after the lines already appended.
 */
#include "engine/calculation.h"

#include "engine/design_state.h"
#include "engine/number_text.h"

namespace korvatin {

namespace {

std::string Hundredths(long double value)
{
    return RoundedNumberText(value, 2);
}

// The band stated for a DAB block or a typed frequency: bandwidthPct percent
// centred on the design frequency, each edge in whole hundredths of a MHz.
std::string StatedBandLine(const DesignState &s)
{
    // Percent times MHz is already hundredths of a MHz, so the rounding comes before the division
    // by 100. With 5 percent at 200 MHz, halfWidth is 2.5 and the edges are 19500 / 100 = 195 and
    // 20500 / 100 = 205.
    const long double halfWidth = s.bandwidthPct / 2.0L;
    const long double low = RoundHalfEven((100.0L - halfWidth) * s.centreFreq) / 100.0L;
    const long double high = RoundHalfEven((halfWidth + 100.0L) * s.centreFreq) / 100.0L;
    return "Frekvensbånd: " + NumberText(static_cast<double>(low)) + " - " +
           NumberText(static_cast<double>(high)) + " MHz";
}

} // namespace

void CalculateAntenna(DesignState &s, const DesignChoices &choices,
                      const GeometryStep &geometryStep, const LineSink &appendLine)
{
    LoadElementFactors(s, choices.elementIndex, choices.spacing);
    // Index 0 means three elements: reflector, dipole and Director1. Index 2 gives five, and the
    // loop below then adds Director2 and Director3.
    const int n = choices.elementIndex + 3;
    const long double wavelength = s.wavelength;
    const bool channelEntry = choices.mode == EntryMode::Channel;

    if (channelEntry)
        appendLine("Kanal nummer: " + choices.channelText);
    // A DAB block is a channel entry too, but ClearChannelBand has set its band to -1, so it gets
    // the stated band and no carrier lines.
    if (channelEntry && s.bandLow > 0) {
        appendLine("Frekvensbånd: " + NumberText(s.bandLow) + " - " + NumberText(s.bandHigh) +
                   " MHz");
        appendLine("Billede: " + NumberText(s.pictureCarrier) + " MHz");
        appendLine("Lyd: " + NumberText(s.soundCarrier) + " MHz");
    } else {
        appendLine(StatedBandLine(s));
    }
    appendLine("Center frekvens: " + RoundedNumberText(s.centreFreq, 3) + "MHz");
    appendLine("Bølgelængde: " + Hundredths(s.wavelength) + "cm");
    appendLine("Forstærkning (Gain): ca. " + Hundredths(s.gainDb) + "db");
    appendLine("");

    // The boom is rounded as a whole, not as n - 1 rounded spacings.
    const long double spacing = s.spacingFactor * wavelength;
    appendLine(std::string(kSpacingLinePrefix) + " mellem alle elementerne er " +
               Hundredths(spacing) + "cm. " + "Hvilket betyder, at antennen bliver " +
               Hundredths(spacing * (n - 1)) + "cm lang. " + "Elementerne fordeler sig således:");

    const long double reflector = s.reflectorFactor * wavelength;
    appendLine("Reflektor længde = " + Hundredths(reflector) + "cm");

    // s.unfoldedLength is first read after this call, so the step must stay above the dipole
    // lines.
    geometryStep();

    const long double dipole = s.dipoleFactor * wavelength;
    const bool folded = choices.dipole == DipoleKind::Folded;
    if (folded) {
        appendLine("Dipol længde = " + Hundredths(s.unfoldedLength) + "cm (ej foldet)");
        appendLine("Dipol længde = " + Hundredths(dipole) + "cm (foldet)");
    } else {
        appendLine("Dipol længde = " + Hundredths(dipole) + "cm");
    }

    const long double director = s.directorFactor * wavelength;
    const std::string directorText = Hundredths(director);
    appendLine("Director1 længde = " + directorText + "cm");
    for (int k = 2; k <= n - 2; ++k)
        appendLine("Director" + std::to_string(k) + " længde = " + directorText + "cm");
    appendLine("");

    // The aluminium to buy: every element as the builder cuts it, each length
    // rounded by itself and the sum left as it comes.
    const long double r = RoundedHundredths(reflector);
    const long double t = RoundedHundredths(director);
    // A folded dipole is counted at its unfolded length; a split one loses the gap between its two
    // pieces.
    const long double driven = folded ? RoundedHundredths(s.unfoldedLength)
                                      : RoundedHundredths(dipole - s.endGap);
    // Material in engine/design.cpp groups the sum the same way. Another order of adding can
    // change the last digits, and no further rounding to hundredths hides that here.
    const double total = static_cast<double>(t * (n - 2) + (r + driven));
    appendLine("Samlet materiale forbrug: " + NumberText(total) + "cm");
    if (folded) {
        appendLine("Under forudsætning af:");
        appendLine("  Materiale diameter = " + Hundredths(s.rodDiameter) + "cm");
        appendLine("  Foldnings diameter = " + Hundredths(s.foldDiameter) + "cm");
        appendLine("  Dipol ende afstand = " + Hundredths(s.endGap) + "cm (flodet)");
    } else {
        appendLine("Under forudsætning af at dipolens to stykker anbringes med en afstand på:");
        appendLine(Hundredths(s.endGap) + "cm");
    }
    appendLine("Elementerne bør laves i 0,5cm - 1cm aluminiumsstænger.");
}

} // namespace korvatin
