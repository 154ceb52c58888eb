/*
 * Puts the results of reading a VNA measurement and comparing it with the simulation into Danish
 * sentences. A file that fails goes through UnreadableMeasurement, which picks its reason from the
 * flags of the read or from TouchstoneReason. A comparison that succeeds goes through
 * ComparisonAdvice, which strings together the lengths compared, the notes on noise and the advice
 * of TrimAdvice. TrimAdvice stops early when the comparison carries a doubt or the change is too
 * small to make, so instructions for cutting come last. The fitting is done elsewhere; the
 * functions here choose words, round figures and keep no state.
 */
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
// Less than this from an end, in mm, is not cut: a hacksaw and a file take
// off about a millimetre at the least.
constexpr double kLeastCutMm = 1;

// Stands within a sentence or a title, after words such as "Simuleret SWR", and so has neither a
// capital nor a full stop. The reference is rounded to whole ohms.
std::string Plane(const sim::Comparison &comparison)
{
    return comparison.at == sim::MeasuredAt::Cable
               ? "ved kablets ende gennem balunen, mod " + DecimalText(comparison.referenceOhm, 0) + " Ω"
               : "ved dipolens klemmer, mod " + DecimalText(comparison.referenceOhm, 0) + " Ω";
}

std::string Megabytes(std::uint64_t bytes)
{
    // Counts 1024 * 1024 bytes to the megabyte, so 5242880 bytes read as 5 MB. The file's size and
    // the limit both pass through here and are therefore told in the same unit.
    return TrimmedText(double(bytes) / (1024.0 * 1024.0), 1) + " MB";
}

// A reflection above limit with the decimals it takes to show it above:
// four, or more where it lies closer.
std::string AboveText(double magnitude, double limit)
{
    int decimals = 4;
    // Both numbers are rounded alike and compared as they would be read. With a magnitude of
    // 1.00003 and a limit of 1, four decimals give 10000 against 10000, five give 100003 against
    // 100000, and the loop stops at five. The bound of 15 ends it also when the magnitude is not
    // above the limit, and is about as far as a double carries decimals near 1.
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
    // Built before the switch, though some refusals concern the whole file and use neither the
    // line nor the word.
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
        // The group is used directly as an index, so the names must stand in the order of the
        // enum's values, and a read refused for this reason must carry a group from 0 to 2. A new
        // group needs its name here too.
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
    // Nine is what a line for two ports holds: the frequency and two numbers for each of the four
    // S-parameters, 1 + 4 * 2.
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
        // The limit of the reader, not 1, is given to AboveText, so that the magnitude shown does
        // not round down to the very limit it was refused for exceeding.
        return line + "ved " + TrimmedText(read.mhz, 3) + " MHz er |S11| " +
               AboveText(read.magnitude, sim::kHighestReadReflection) +
               ", mere end 1: antennen skulle sende mere tilbage, end den fik, og det kan en "
               "passiv antenne ikke. Kalibrér VNA'en, og mål igen.";
    case TouchstoneRefusal::NoPoints:
        // Here count is the number of lines in the file, while under NumberCount it is the numbers
        // on one line. One line gets its own sentence because the Danish wording changes with the
        // plural.
        if (read.count == 1)
            return "Filen indeholder ingen målepunkter: dens ene linje har ikke en frekvens og to "
                   "tal.";
        return "Filen indeholder ingen målepunkter: ingen af dens " + std::to_string(read.count) +
               " linjer har en frekvens og to tal.";
    case TouchstoneRefusal::NoneInRange:
        // An infinite upper end means that no frequency is too high, so there is no range to print
        // and the sentence speaks of 0 Hz alone.
        if (read.range.highMHz == HUGE_VAL)
            return "Filen indeholder kun målepunkter ved 0 Hz, hvor en antenne ikke måles.";
        return "Filen indeholder ingen målepunkter mellem " + TrimmedText(read.range.lowMHz, 3) +
               " og " + TrimmedText(read.range.highMHz, 3) +
               " MHz, omkring antennens frekvenser; punkter ved 0 Hz og langt derfra bruges ikke.";
    }
    // Reached for None, which has no sentence: a read that was not refused gives an empty string.
    return {};
}

std::vector<std::string> MeasurementNotes(const sim::Measurement &measurement)
{
    // No point above 1 gives an empty list, so a caller can append the notes without asking first.
    if (measurement.aboveOne == 0)
        return {};
    const std::string where = measurement.aboveOne == 1
                                  ? "i ét målepunkt"
                                  : "i " + std::to_string(measurement.aboveOne) + " målepunkter";
    // The limit is 1 here, since these points were accepted and merely lie a little over it. A
    // largest value of 1.00003 is shown with five decimals, as four would read as 1 and contradict
    // the sentence.
    return {"Målingen har |S11| lidt over 1 " + where + " (højst " +
            AboveText(measurement.largestAboveOne, 1) +
            "): det er støj fra VNA'ens kalibrering, og de punkter regnes som 1, alt sendt "
            "tilbage."};
}

std::vector<std::string> TouchstoneComments(const sim::YagiModel &model)
{
    // This number goes into a file and not into a sentence on the screen, hence the machine's form
    // of it. It is the feed impedance of the model's own dipole, the same reference the comment
    // line says the SWR is taken against.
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
    // The order of the questions matters: something that is not an ordinary file is named as such
    // first, whatever the other flags say. After that, a file that was opened must have failed in
    // its contents, and one that was not opened is told apart by whether it exists.
    if (file.notAFile)
        return UnreadableMeasurement(file.fileName, NotAFileReason());
    return UnreadableMeasurement(file.fileName,
                                 file.opened ? TouchstoneReason(file.refusal)
                                             : UnopenedFileReason(file.exists));
}

std::string ComparisonRefusalText(const sim::ComparisonRefusal &refusal)
{
    // None and a kind without a case both end in the empty string below, so the caller must ask
    // whether there was a refusal before showing the text.
    switch (refusal.kind) {
    case sim::CompareRefusal::None:
        break;
    case sim::CompareRefusal::NoPoints:
        return "Filen indeholder ingen målepunkter.";
    case sim::CompareRefusal::NotCovered:
        // Gives the span measured and the span needed side by side. A file from 500 to 600 MHz
        // against a band from 470 to 694 MHz thus shows that both ends are wanting.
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
    // Names the reference alone, for a chart without a comparison; the overload below also tells
    // where the measurement was taken.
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

namespace {

// "reflektor", "direktor 1": the cut list's name as it stands within a sentence.
std::string InSentence(std::string name)
{
    // Changes the letters A to Z and nothing else. A name that begins with Æ, Ø or Å keeps its
    // capital, because in UTF-8 such a letter is more than one char and cannot be shifted this
    // way.
    if (!name.empty() && name.front() >= 'A' && name.front() <= 'Z')
        name.front() = char(name.front() - 'A' + 'a');
    return name;
}

std::string Mm(double mm)
{
    // Drops the sign, so the words around the number must say whether the element is to be shorter
    // or longer.
    return DecimalText(std::fabs(mm), 1) + " mm";
}

std::string Joined(const std::vector<std::string> &items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " og " : ", ";
        text += items[i];
    }
    return text;
}

// What the down-lead was found or declared to be, at the cable.
std::string LeadSentence(const sim::Comparison &comparison, double centreMHz)
{
    const sim::LeadFit &fit = comparison.leadFit;
    const std::string kind(comparison.lead.kind.name);
    std::string text = "Kablet fra balunen til VNA'en mister omkring " + DecimalText(fit.lossDb, 1) +
                       " dB hver vej ved " + TrimmedText(centreMHz, 1) + " MHz";
    // A declared loss is worded by the length the person gave, which is read here without a check:
    // lossDeclared must not be set unless lead.metres holds a value. The length in fit.metres is
    // another one, found from how the cable turns the measurement, and may be absent.
    if (fit.lossDeclared)
        text += ", som " + TrimmedText(*comparison.lead.metres, 1) + " m " + kind + " gør";
    else
        text += " efter målingen";
    if (fit.metres)
        text += ", og dets drejning af målingen svarer til " + DecimalText(*fit.metres, 1) + " m " + kind;
    return text + ".";
}

std::string DoubtSentence(const sim::Comparison &comparison, double centreMHz)
{
    const sim::LeadFit &fit = comparison.leadFit;
    // Opens the sentence of every doubt, so that the person first learns that no cutting is
    // advised and then why.
    const std::string none = "Der gives intet råd om at afkorte elementerne: ";
    switch (comparison.doubt) {
    case sim::TrimDoubt::None:
        break;
    case sim::TrimDoubt::NotThisAntenna:
        return none + "målingen ligner ikke denne antenne. Selv den bedste forskydning i frekvens "
                      "efterlader større forskelle, end antennens egen kurve har. Se efter, at VNA'en "
                      "er kalibreret, at kablet sidder på antennen (ikke en modstand eller et åbent "
                      "eller kortsluttet kabel), at alle elementer sidder på bommen, og at det er "
                      "denne antenne, der er valgt; mål så igen.";
    case sim::TrimDoubt::OtherPlace:
        return none + "målingen ligner en måling " +
               MeasuredAtName(comparison.at == sim::MeasuredAt::Cable ? sim::MeasuredAt::Dipole
                                                                      : sim::MeasuredAt::Cable) +
               ", ikke " + MeasuredAtName(comparison.at) +
               ". Vælg det sted, hvor VNA'en var, og sammenlign igen.";
    case sim::TrimDoubt::LeadContradicts: {
        const std::string kind(comparison.lead.kind.name);
        std::string shown = "omkring " + DecimalText(fit.lossDb, 1) + " dB";
        if (fit.metres)
            shown += " og en længde som " + DecimalText(*fit.metres, 1) + " m " + kind;
        // The loss the declared cable ought to have one way at the middle of the band, to be set
        // against the fitted one. At 0.1 dB per metre, 20 m would give 2.0 dB. Without a declared
        // length it comes to 0.
        const double declared =
            comparison.lead.metres.value_or(0) *
            sim::CableLossDbPerMetre(comparison.lead.kind, centreMHz);
        return none + "det angivne kabel, " + TrimmedText(comparison.lead.metres.value_or(0), 1) +
               " m " + kind + " (omkring " + DecimalText(declared, 1) +
               " dB hver vej), passer ikke med målingen, som viser " + shown +
               ". Se efter kablets længde og slags, eller udelad længden, så målingen selv finder "
               "tabet, og sammenlign igen.";
    }
    case sim::TrimDoubt::Flat:
        return none + "målingens SWR skifter næsten ikke med frekvensen, så der er ingen resonans at "
                      "placere. Sådan måler en modstand, et åbent eller kortsluttet kabel, eller en "
                      "antenne bag et langt kabel med stort tab. Mål ved dipolens klemmer, eller "
                      "over et bredere frekvensområde, og sammenlign igen.";
    case sim::TrimDoubt::AtSearchLimit:
        return none + "den bedste forskydning ligger ved grænsen for søgningen, " +
               DecimalText((1 - sim::kLowestTrimScale) * 100, 0) +
               " % i frekvens, så målingen ligger længere fra simuleringen, end en afkortning kan "
               "rette. Se efter, at kanalen og antennen her er dem, der er bygget, og at "
               "elementerne er skåret efter listen; mål så igen.";
    case sim::TrimDoubt::LittleOutsideBand: {
        // The margin is a fraction of the middle frequency, not of the band's width, and is added
        // outside both ends. Were the fraction 0.02, a band from 470 to 694 MHz with its middle at
        // 582 would get a margin of 11.64, and the advice would be to measure from 458.4 to 705.6
        // MHz.
        const double margin = sim::kLeastOutsideFraction * centreMHz;
        return none + "målingen rækker ikke langt nok ud over båndet til at placere resonansen. "
                      "Mål mindst fra " +
               TrimmedText(comparison.bandLowMHz - margin, 1) + " til " +
               TrimmedText(comparison.bandHighMHz + margin, 1) + " MHz (" +
               DecimalText(sim::kLeastOutsideFraction * 100, 0) +
               " % af midten på hver side af båndet), og sammenlign igen.";
    }
    }
    return {};
}

// How one element is changed: its total, and what that is at each end.
std::string ElementChange(const sim::ElementTrim &trim, bool longer)
{
    const std::string total = Mm(trim.mm) + (longer ? " mere" : "") + " i alt";
    // The limit is for one end, while trim.mm is the change of the whole element. A total of 1.8
    // mm is 0.9 mm at each end and is left alone; a total of 6 mm is given as 3 mm at each end.
    if (std::fabs(trim.mm) / 2 < kLeastCutMm)
        return InSentence(trim.name) + " " + total + " (under " + DecimalText(kLeastCutMm, 0) +
               " mm i hver ende: lad den være)";
    return InSentence(trim.name) + " " + total + ", " + Mm(trim.mm / 2) + " i hver ende";
}

} // namespace

// The direction of the change is taken from comparison.trimPercent, and the trims give sizes
// without their sign. Both must therefore come from the same comparison, or the lengths would be
// stated with the wrong direction.
std::vector<std::string> TrimAdvice(const sim::Comparison &comparison,
                                    const std::vector<sim::ElementTrim> &trims)
{
    std::vector<std::string> advice;
    const double centreMHz = (comparison.bandLowMHz + comparison.bandHighMHz) / 2;
    advice.push_back("Målingen og simuleringen er sammenlignet " + Plane(comparison) + ".");
    // The cable's loss is told when nothing is in doubt, when the declared cable disagrees and
    // when the search reached its limit. Under the four doubts named here it is left out, since
    // the figure would come from a fit that the next sentence rejects.
    if (comparison.at == sim::MeasuredAt::Cable && comparison.doubt != sim::TrimDoubt::Flat &&
        comparison.doubt != sim::TrimDoubt::NotThisAntenna &&
        comparison.doubt != sim::TrimDoubt::OtherPlace &&
        comparison.doubt != sim::TrimDoubt::LittleOutsideBand)
        advice.push_back(LeadSentence(comparison, centreMHz));
    if (comparison.doubt != sim::TrimDoubt::None) {
        advice.push_back(DoubtSentence(comparison, centreMHz));
        return advice;
    }
    const double percent = comparison.trimPercent;
    const std::string amount = DecimalText(std::fabs(percent), 1) + " %";
    // Tested before the direction is worded: at -0.2 % the elements are called right, and the
    // small figure keeps its sign in the text. Calling them too long would send the person to cut
    // off less than the method can tell.
    if (std::fabs(percent) < kNoTrimPercent) {
        advice.push_back("Målingen ligger, hvor simuleringen venter den (" +
                         DecimalText(percent, 1) +
                         " % i frekvens): elementerne har den rette længde.");
        return advice;
    }
    // A longer element resonates lower, so a measurement below the simulation, a negative
    // percentage, means that the elements are too long.
    const bool tooLong = percent < 0;
    advice.push_back("Målingen ligger " + amount + (tooLong ? " lavere" : " højere") +
                     " i frekvens end simuleringen: elementerne er " + amount +
                     (tooLong ? " for lange." : " for korte."));
    const bool anyCut = std::any_of(trims.begin(), trims.end(), [](const sim::ElementTrim &t) {
        return std::fabs(t.mm) / 2 >= kLeastCutMm;
    });
    // Stops when no element would change by a whole millimetre at each end; with a largest total
    // of 1.9 mm that is 0.95 mm. An empty list does not stop here: nothing is known of the sizes
    // then, and the percentage alone is advised below.
    if (!trims.empty() && !anyCut) {
        advice.push_back("Det er under " + DecimalText(kLeastCutMm, 0) +
                         " mm i hver ende af hvert element, mindre end der kan skæres præcist: lad "
                         "elementerne være.");
        return advice;
    }
    const bool folded = comparison.dipole == DipoleKind::Folded;
    std::vector<std::string> each;
    const sim::ElementTrim *dipole = nullptr;
    for (const sim::ElementTrim &trim : trims) {
        // A folded dipole is kept out of the common list, as it is not shortened by cutting its
        // ends, and gets its own sentence at the end. The pointer refers into trims, which the
        // caller keeps alive throughout the call.
        if (folded && trim.part == "dipole") {
            dipole = &trim;
            continue;
        }
        // A dipole that reaches this point is split in the middle and has four ends. The cut
        // belongs at the two outer ones: for 6 mm in all, 3 mm from each half, as cutting at the
        // middle would widen the gap. When it is to be longer or the cut is too small, the common
        // wording will do.
        if (trim.part == "dipole" && tooLong && std::fabs(trim.mm) / 2 >= kLeastCutMm)
            each.push_back(InSentence(trim.name) + " " + Mm(trim.mm) + " i alt, " + Mm(trim.mm / 2) +
                           " fra hver halvdels ydre ende, så mellemrummet i midten bliver, som det er");
        else
            each.push_back(ElementChange(trim, !tooLong));
    }
    // Metal can be cut off but not put back, so the two directions get different advice: small
    // cuts with a new measurement, or new elements. With no items in the list, the colon or the
    // brackets are left out as well.
    if (tooLong)
        advice.push_back("Afkort hvert element med " + amount + (each.empty() ? "" : ": ") +
                         Joined(each) +
                         ". Skær lidt ad gangen, lige meget fra begge ender, og mål igen.");
    else
        advice.push_back("Et element kan ikke gøres længere: skær nye elementer " + amount +
                         " længere" + (each.empty() ? "" : " (" + Joined(each) + ")") +
                         ", eller behold dem, hvis SWR og forstærkning i båndet er gode nok.");
    if (dipole) {
        // Rounded first, so that the rod's change is twice the side's as read.
        const double mm = std::round(std::fabs(dipole->mm) * 10) / 10;
        // With a raw change of 6.04 mm, mm becomes 6.0 and the rod's change 12.0, where the
        // unrounded value would have shown 12.1.
        if (mm / 2 < kLeastCutMm)
            advice.push_back("Den foldede dipol skal " + Mm(mm) + (tooLong ? " kortere" : " længere") +
                             ", under " + DecimalText(kLeastCutMm, 0) +
                             " mm i hver side: lad den være.");
        else
            advice.push_back(
                "Den foldede dipol kan ikke " + std::string(tooLong ? "afkortes" : "forlænges") +
                " i enderne ved mellemrummet: dens længde sidder i bukkene, og begge lange sider "
                "skal " + (tooLong ? "afkortes" : "forlænges") + " med " + Mm(mm) +
                ". Bøj en ny af en stang " + Mm(2 * mm) + (tooLong ? " kortere" : " længere") +
                " (" + Mm(mm) + " i hver ende), med mærkerne for bukkene " + Mm(mm / 2) +
                (tooLong ? " nærmere" : " længere fra") +
                " midten på hver side, så mellemrummet bliver, som det er.");
    }
    return advice;
}

std::string ComparedLengthsText(const sim::ComparedAntenna &antenna)
{
    // Without a correction the report's own lengths were simulated, and they need no repeating.
    if (!antenna.corrected)
        return "Målingen er sammenlignet med rapportens længder.";
    const sim::YagiModel &m = antenna.model;
    std::string text = "Målingen er sammenlignet med længderne tilpasset rørene: reflektor " +
                       RoundedNumberText(m.reflectorCm, 2) + " cm, dipol " +
                       RoundedNumberText(m.dipoleCm, 2) + " cm, direktorer " +
                       RoundedNumberText(m.directorCm, 2) + " cm";
    // The sign holds the direction: above zero is towards the first director, below towards the
    // reflector. A move of exactly 0 is not mentioned.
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
    // The lengths come first because the advice on cutting is relative to them; then the noise in
    // the measurement, and the advice last.
    std::vector<std::string> advice{ComparedLengthsText(antenna)};
    // The list returned is a temporary that lives until the loop ends, so its strings can be moved
    // out rather than copied.
    for (std::string &note : MeasurementNotes(measurement))
        advice.push_back(std::move(note));
    for (std::string &sentence : TrimAdvice(comparison, trims))
        advice.push_back(std::move(sentence));
    return advice;
}

} // namespace korvatin::present
