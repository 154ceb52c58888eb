#include "presentation/measurement_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

std::string Megabytes(std::uint64_t bytes)
{
    return TrimmedText(double(bytes) / (1024.0 * 1024.0), 1) + " MB";
}

// A reflection above limit with the decimals it takes to show it above:
// four, or more where it lies closer.
std::string AboveText(double magnitude, double limit)
{
    int decimals = 4;
    while (decimals < 15 && !(std::round(magnitude * std::pow(10.0, decimals)) >
                              std::round(limit * std::pow(10.0, decimals))))
        ++decimals;
    return TrimmedText(magnitude, decimals);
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
    using sim::TouchstoneRefusal;
    const std::string line = "Linje " + std::to_string(read.line) + ": ";
    const std::string word = QuotedInput(read.word);
    switch (read.refusal) {
    case TouchstoneRefusal::None:
        break;
    case TouchstoneRefusal::TooLarge:
        return "Filen fylder " + Megabytes(read.bytes) +
               "; en måling af én port er langt mindre, og Korvatin læser højst " +
               Megabytes(sim::kMaxTouchstoneBytes) + ".";
    case TouchstoneRefusal::SecondOptionLine:
        return line + "en indstillingslinje mere (#); en Touchstone-fil har kun én.";
    case TouchstoneRefusal::OptionLineLate:
        return line + "indstillingslinjen (#) står efter målepunkterne; den skal stå før dem.";
    case TouchstoneRefusal::ReferenceNotNumber:
        return line + "efter R skal referencemodstanden stå som et positivt tal i ohm, f.eks. "
                      "\"R 50\".";
    case TouchstoneRefusal::ReferenceOutside:
        return line + "referencemodstanden " + word + " ohm ligger uden for " +
               TrimmedText(sim::kLowestReferenceOhm, 0) + " til " +
               TrimmedText(sim::kHighestReferenceOhm, 0) +
               " ohm, som en VNA måler mod (oftest 50 ohm). Se efter, om tallet efter R i "
               "indstillingslinjen (#) er rigtigt.";
    case TouchstoneRefusal::ReferenceTwice:
        return line + "referencemodstanden (R) står to gange i indstillingslinjen.";
    case TouchstoneRefusal::TwoPortParameter:
        return line + word +
               "-parametre findes kun for to porte; Korvatin læser målinger af én port (.s1p).";
    case TouchstoneRefusal::UnknownOption:
        return line + "ukendt ord " + word +
               " i indstillingslinjen; den kan rumme enheden (Hz, kHz, MHz, GHz), "
               "parameteren (S), formatet (RI, MA, DB) og R med referencemodstanden.";
    case TouchstoneRefusal::OptionTwice: {
        static constexpr const char *kGroupNames[] = {"frekvensenheden", "parameteren", "formatet"};
        return line + kGroupNames[int(read.group)] + " står to gange i indstillingslinjen.";
    }
    case TouchstoneRefusal::TouchstoneTwo:
        return line + word +
               " hører til Touchstone 2.0; Korvatin læser Touchstone 1.1. Gem målingen som "
               "Touchstone 1.1 (.s1p).";
    case TouchstoneRefusal::NotANumber:
        return line + word + " er ikke et tal" +
               (read.word.find(',') != std::string::npos
                    ? "; tal i en Touchstone-fil skrives med decimalpunktum."
                    : ".");
    case TouchstoneRefusal::NumberCount:
        return line + "der står " + std::to_string(read.count) +
               " tal; en måling af én port har tre på hver linje: frekvensen og to tal for "
               "refleksionen." +
               (read.count == 9 ? " Filen ligner en måling af to porte (.s2p)." : "");
    case TouchstoneRefusal::NegativeFrequency:
        return line + "frekvensen " + word + " er negativ.";
    case TouchstoneRefusal::BeyondAnyAnalyser:
        return line + "frekvensen " + word +
               " ligger over 1000 GHz, langt over hvad en VNA måler en antenne ved. Se efter, om "
               "enheden i indstillingslinjen (#) passer til tallene.";
    case TouchstoneRefusal::NotRising:
        return line + "frekvensen " + word + " er ikke større end linjen før (" +
               QuotedInput(read.previous) + "); frekvenserne skal stige.";
    case TouchstoneRefusal::NegativeMagnitude:
        return line + "størrelsen " + word +
               " er negativ; i formatet MA er det første tal efter frekvensen en størrelse, og "
               "den er 0 eller mere.";
    case TouchstoneRefusal::NoReflection:
        return line + "refleksionen kan ikke beregnes af " + word + " og " +
               QuotedInput(read.second) + ".";
    case TouchstoneRefusal::ReflectsMore:
        return line + "ved " + TrimmedText(read.mhz, 3) + " MHz er |S11| " +
               AboveText(read.magnitude, sim::kHighestReadReflection) +
               ", mere end 1: antennen skulle sende mere tilbage, end den fik, og det kan en "
               "passiv antenne ikke. Kalibrér VNA'en, og mål igen.";
    case TouchstoneRefusal::NoPoints:
        if (read.count == 1)
            return "Filen indeholder ingen målepunkter: dens ene linje har ikke en frekvens og to "
                   "tal.";
        return "Filen indeholder ingen målepunkter: ingen af dens " + std::to_string(read.count) +
               " linjer har en frekvens og to tal.";
    case TouchstoneRefusal::NoneInRange:
        if (read.range.highMHz == HUGE_VAL)
            return "Filen indeholder kun målepunkter ved 0 Hz, hvor en antenne ikke måles.";
        return "Filen indeholder ingen målepunkter mellem " + TrimmedText(read.range.lowMHz, 3) +
               " og " + TrimmedText(read.range.highMHz, 3) +
               " MHz, omkring antennens frekvenser; punkter ved 0 Hz og langt derfra bruges ikke.";
    }
    return {};
}

std::vector<std::string> MeasurementNotes(const sim::Measurement &measurement)
{
    if (measurement.aboveOne == 0)
        return {};
    const std::string where = measurement.aboveOne == 1
                                  ? "i ét målepunkt"
                                  : "i " + std::to_string(measurement.aboveOne) + " målepunkter";
    return {"Målingen har |S11| lidt over 1 " + where + " (højst " +
            AboveText(measurement.largestAboveOne, 1) +
            "): det er støj fra VNA'ens kalibrering, og de punkter regnes som 1, alt sendt "
            "tilbage."};
}

std::vector<std::string> TouchstoneComments(const sim::YagiModel &model)
{
    const std::string ohm = MachineTrimmedText(sim::FeedImpedanceOhm(model.dipole), 3);
    return {"Korvatin: " + model.designLine, "Simuleret af NEC-2 (nec2c) i frit rum, uden bom.",
            "S11 ved balunens side, mod " + ohm + " ohm, hvor SWR tages.", "MHz, Re(S11), Im(S11)"};
}

std::string SimulatedTouchstone(const sim::YagiModel &model, const sim::NecOutput &output)
{
    return sim::WriteTouchstone(TouchstoneComments(model), model, output);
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

std::string ComparedLengthsText(const sim::ComparedAntenna &antenna)
{
    if (!antenna.corrected)
        return "Målingen er sammenlignet med rapportens længder.";
    const sim::YagiModel &m = antenna.model;
    std::string text = "Målingen er sammenlignet med længderne tilpasset rørene: reflektor " +
                       RoundedNumberText(m.reflectorCm, 2) + " cm, dipol " +
                       RoundedNumberText(m.dipoleCm, 2) + " cm, direktorer " +
                       RoundedNumberText(m.directorCm, 2) + " cm";
    if (m.dipoleMoveCm != 0)
        text += ", dipolen flyttet " + DecimalText(std::fabs(m.dipoleMoveCm), 2) + " cm" +
                (m.dipoleMoveCm > 0 ? " mod første direktor" : " mod reflektoren");
    return text + ".";
}

std::vector<std::string> ComparisonAdvice(const sim::ComparedAntenna &antenna,
                                          const sim::Measurement &measurement,
                                          const sim::Comparison &comparison,
                                          const std::vector<sim::ElementTrim> &trims)
{
    std::vector<std::string> advice{ComparedLengthsText(antenna)};
    for (std::string &note : MeasurementNotes(measurement))
        advice.push_back(std::move(note));
    for (std::string &sentence : TrimAdvice(comparison, trims))
        advice.push_back(std::move(sentence));
    return advice;
}

} // namespace korvatin::present
