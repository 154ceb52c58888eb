/*
 * Words a design's rounded numbers as the report's lines and stops at the first figure that could
 * not be rounded. Word appends the lines in order; Shown throws on such a figure, and ReportOf
 * catches that and returns the lines written so far, marked as not whole. CalculateReport works
 * from the inputs instead and lets RoundingOverflow reach its caller.
 */
#include "presentation/report_text.h"

#include <cmath>

#include "engine/number_text.h"

namespace korvatin::present {

namespace {

// A figure as the report rounded it. One too large to round stops the
// report at the line that would show it.
std::string Shown(double rounded)
{
    // A line's text is built in full before appendLine adds it, so this throw leaves no half line
    // in the report.
    if (std::isnan(rounded))
        throw RoundingOverflow();
    return NumberText(rounded);
}

void Word(const AntennaDesign &d, ReportText &report)
{
    const auto appendLine = [&report](const std::string &line) { report.lines.push_back(line); };
    if (d.mode == EntryMode::Channel)
        appendLine("Kanal nummer: " + d.channelText);
    if (d.statesChannelBand()) {
        appendLine("Frekvensbånd: " + NumberText(d.bandLowMHz) + " - " +
                   NumberText(d.bandHighMHz) + " MHz");
        appendLine("Billede: " + NumberText(d.pictureMHz) + " MHz");
        appendLine("Lyd: " + NumberText(d.soundMHz) + " MHz");
    } else {
        appendLine("Frekvensbånd: " + Shown(d.statedLowMHz) + " - " + Shown(d.statedHighMHz) +
                   " MHz");
    }
    appendLine("Center frekvens: " + Shown(d.centreShownMHz) + "MHz");
    appendLine("Bølgelængde: " + Shown(d.wavelengthShownCm) + "cm");
    appendLine("Forstærkning (Gain): ca. " + Shown(d.gainShownDb) + "db");
    appendLine("");

    appendLine(std::string(kSpacingLinePrefix) + " mellem alle elementerne er " +
               Shown(d.spacingCm) + "cm. " + "Hvilket betyder, at antennen bliver " +
               Shown(d.boomLengthCm) + "cm lang. " + "Elementerne fordeler sig således:");
    appendLine("Reflektor længde = " + Shown(d.reflectorCm) + "cm");

    // For a design entered by channel, with picture and sound lines, this is 10; for one entered
    // by frequency without them, 7. A throw earlier leaves kNoDrawing in place.
    report.drawingAfter = report.lines.size();

    const bool folded = d.dipole == DipoleKind::Folded;
    if (folded) {
        appendLine("Dipol længde = " + Shown(d.unfoldedCm) + "cm (ej foldet)");
        appendLine("Dipol længde = " + Shown(d.dipoleCm) + "cm (foldet)");
    } else {
        appendLine("Dipol længde = " + Shown(d.dipoleCm) + "cm");
    }

    const std::string directorText = Shown(d.directorCm);
    appendLine("Director1 længde = " + directorText + "cm");
    // Two of the elements are the reflector and the dipole, so five elements give Director1 above
    // and 2 and 3 here; with three elements the loop adds nothing.
    for (int k = 2; k <= d.elementCount - 2; ++k)
        appendLine("Director" + std::to_string(k) + " længde = " + directorText + "cm");
    appendLine("");

    appendLine("Samlet materiale forbrug: " + Shown(d.materialCm) + "cm");
    if (folded) {
        appendLine("Under forudsætning af:");
        appendLine("  Materiale diameter = " + Shown(d.rodShownCm) + "cm");
        appendLine("  Foldnings diameter = " + Shown(d.foldShownCm) + "cm");
        appendLine("  Dipol ende afstand = " + Shown(d.endGapShownCm) + "cm (flodet)");
    } else {
        appendLine("Under forudsætning af at dipolens to stykker anbringes med en afstand på:");
        appendLine(Shown(d.endGapShownCm) + "cm");
    }
    appendLine("Elementerne bør laves i 0,5cm - 1cm aluminiumsstænger.");
}

} // namespace

ReportText ReportOf(const AntennaDesign &design)
{
    ReportText report;
    try {
        Word(design, report);
    } catch (const RoundingOverflow &) {
        report.whole = false;
    }
    return report;
}

// ReportOf keeps an overflow to itself, so RoundsWhole has to be asked first for the caller to get
// an exception rather than a shortened report.
std::vector<std::string> CalculateReport(const DesignInputs &inputs)
{
    const AntennaDesign design = DesignNumbers(inputs);
    // The construction window's drawing rounds what it shows too.
    if (!RoundsWhole(design))
        throw RoundingOverflow();
    return ReportOf(design).lines;
}

} // namespace korvatin::present
