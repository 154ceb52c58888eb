#include "presentation/measurement_text.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "engine/quoted_input.h"
#include "nec/yagi_model.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

namespace {

// A trim smaller than this is within what the fit and the model can tell.
constexpr double kNoTrimPercent = 0.3;

std::string Plane(const sim::Comparison &comparison)
{
    return comparison.at == sim::MeasuredAt::Cable
               ? "ved kablets ende gennem balunen, mod " + DecimalText(comparison.referenceOhm, 0) + " Ω"
               : "ved dipolens klemmer, mod " + DecimalText(comparison.referenceOhm, 0) + " Ω";
}

} // namespace

std::string MeasuredAtLabel()
{
    return "VNA'en målte";
}

std::string MeasuredAtName(sim::MeasuredAt at)
{
    return at == sim::MeasuredAt::Cable ? "ved kablets ende (gennem balunen)"
                                        : "ved dipolens klemmer";
}

std::string ReferenceText(const sim::Comparison &comparison)
{
    return DecimalText(comparison.referenceOhm, 0) + " Ω";
}

std::string ComparedSimulatedName(const sim::Comparison &comparison)
{
    return "Simuleret SWR " + Plane(comparison);
}

std::string ComparedMeasuredName(const std::string &fileName)
{
    return "Målt SWR (" + fileName + ")";
}

std::string UnreadableMeasurement(const std::string &fileName, const std::string &reason)
{
    return "Målingen i " + QuotedInput(fileName) + " kan ikke læses. " + reason;
}

std::string UnopenedFileReason(bool exists)
{
    return exists ? "Filen kan ikke åbnes." : "Filen findes ikke.";
}

std::string MeasurementTooSlowReason(int seconds)
{
    return "Filen var ikke læst efter " + std::to_string(seconds) + " sekunder, så læsningen blev afbrudt.";
}

std::string NotAFileReason()
{
    return "Det er ikke en almindelig fil, men et rør, en enhed eller lignende, som "
           "Korvatin ikke venter på. Gem målingen i en fil, og angiv den.";
}

std::string TouchstoneReason(const sim::TouchstoneRead &read)
{
    if (read.referenceOutside)
        return "Linje " + std::to_string(read.referenceOutside->line) +
               ": referencemodstanden " + QuotedInput(read.referenceOutside->written) +
               " ohm ligger uden for " + TrimmedText(sim::kLowestReferenceOhm, 0) + " til " +
               TrimmedText(sim::kHighestReferenceOhm, 0) +
               " ohm, som en VNA måler mod (oftest 50 ohm). Se efter, om tallet efter R i "
               "indstillingslinjen (#) er rigtigt.";
    if (read.linesWithoutPoints) {
        const int lines = *read.linesWithoutPoints;
        if (lines == 1)
            return "Filen indeholder ingen målepunkter: dens ene linje har ikke en frekvens og to "
                   "tal.";
        return "Filen indeholder ingen målepunkter: ingen af dens " + std::to_string(lines) +
               " linjer har en frekvens og to tal.";
    }
    return read.error;
}

std::string UnreadableMeasurement(const sim::MeasurementFile &file)
{
    if (file.notAFile)
        return UnreadableMeasurement(file.fileName, NotAFileReason());
    return UnreadableMeasurement(file.fileName,
                                 file.opened ? TouchstoneReason(file.refusal)
                                             : UnopenedFileReason(file.exists));
}

std::string ComparisonRefusalText(const sim::ComparisonRefusal &refusal)
{
    switch (refusal.kind) {
    case sim::CompareRefusal::None:
        break;
    case sim::CompareRefusal::NoPoints:
        return "Filen indeholder ingen målepunkter.";
    case sim::CompareRefusal::NotCovered:
        return "Målingen går fra " + TrimmedText(refusal.firstMHz, 3) + " til " +
               TrimmedText(refusal.lastMHz, 3) + " MHz, men antennen bedømmes over " +
               refusal.bandText + ", " + TrimmedText(refusal.bandLowMHz, 3) + " til " +
               TrimmedText(refusal.bandHighMHz, 3) +
               " MHz. Mål hele båndet med VNA'en, og sammenlign igen.";
    case sim::CompareRefusal::NoSwr:
        return refusal.swrError;
    case sim::CompareRefusal::TooFewSimulated:
        return "Simuleringen har for få frekvenser at sammenligne med.";
    }
    return {};
}

std::string SmithChartTitle(double referenceOhm)
{
    return "Smith-kort mod " + DecimalText(referenceOhm, 0) + " Ω";
}

std::string SmithChartTitle(const sim::Comparison &comparison)
{
    return "Smith-kort " + Plane(comparison);
}

std::string SmithSimulatedName()
{
    return "Simuleret fødeimpedans";
}

std::string SmithMeasuredName()
{
    return "Måling";
}

std::string SmithBandName(double lowMHz, double highMHz)
{
    return "Båndet " + DecimalText(lowMHz, 3) + " - " + DecimalText(highMHz, 3) + " MHz";
}

std::vector<std::string> TrimAdvice(const sim::Comparison &comparison,
                                    const std::vector<sim::ElementTrim> &trims)
{
    std::vector<std::string> advice;
    const double percent = comparison.trimPercent;
    const std::string amount = DecimalText(std::fabs(percent), 1) + " %";
    advice.push_back("Målingen og simuleringen er sammenlignet " + Plane(comparison) + ".");
    if (std::fabs(percent) < kNoTrimPercent) {
        advice.push_back("Målingen ligger, hvor simuleringen venter den (" +
                         DecimalText(percent, 1) +
                         " % i frekvens): elementerne har den rette længde.");
        return advice;
    }
    const bool tooLong = percent < 0;
    advice.push_back("Målingen ligger " + amount + (tooLong ? " lavere" : " højere") +
                     " i frekvens end simuleringen: elementerne er " + amount +
                     (tooLong ? " for lange." : " for korte."));
    std::string each;
    for (std::size_t i = 0; i < trims.size(); ++i) {
        if (i > 0)
            each += i + 1 == trims.size() ? " og " : ", ";
        std::string name = trims[i].name;
        if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z')
            name.front() = char(name.front() - 'A' + 'a');
        each += name + " " + DecimalText(std::fabs(trims[i].mm), 1) + " mm";
    }
    if (tooLong)
        advice.push_back("Afkort hvert element med " + amount + (each.empty() ? "" : ": ") + each +
                         ". Skær lidt ad gangen fra begge ender, og mål igen.");
    else
        advice.push_back("Et element kan ikke gøres længere: skær nye elementer " + amount +
                         " længere" + (each.empty() ? "" : " (" + each + " mere)") +
                         ", eller behold dem, hvis SWR og forstærkning i båndet er gode nok.");
    return advice;
}

} // namespace korvatin::present
