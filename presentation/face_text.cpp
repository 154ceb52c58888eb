/*
 * Turns a simulation's figures and grades into the Danish verdict, and words the advice that goes
 * with it. VerdictLines sets the order: the findings and their causes, then remedies that name a
 * face's controls, then changes to the design, and last the uncertainty. The grades, causes and
 * remedies are already decided in the sim structures, so this code only chooses sentences.
 * WindowControls, PageControls and CommandLineControls supply the phrases that differ between
 * faces, which lets RemedyLines and GainTradeLines serve them all. Functions returning an optional
 * or a list leave it empty when there is nothing to say.
 */
#include "presentation/face_text.h"
#include "presentation/uncertainty_text.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

namespace {

// A band's edges as the report writes them: whole MHz without decimals.
std::string Band(double lowMHz, double highMHz)
{
    return TrimmedText(lowMHz, 2) + " - " + TrimmedText(highMHz, 2) + " MHz";
}

// The neuter form is for words such as "forholdet", the other for "forstærkningen", so the flag
// follows the noun in the sentence. Poor leaves the switch and shares the last return with any
// value that has no case.
const char *GradeWord(sim::Grade grade, bool neuter)
{
    switch (grade) {
    case sim::Grade::Good:
        return neuter ? "godt" : "god";
    case sim::Grade::Acceptable:
        return neuter ? "acceptabelt" : "acceptabel";
    case sim::Grade::Poor:
        break;
    }
    return neuter ? "dårligt" : "dårlig";
}

// The verdict's sentences before the remedies that name a face's controls:
// each figure's grade, then what is wrong and its cause.
std::vector<std::string> FindingLines(const sim::SimulationFigures &f)
{
    const sim::VerdictFindings &v = f.findings;
    const sim::VerdictThresholds &limits = v.limits;
    const sim::FigureGrades &grades = f.grades;
    std::vector<std::string> lines;
    const std::string count = std::to_string(v.elementCount) + " elementer";
    // The limits quoted come from the findings rather than being written into the text, so the
    // sentence follows a changed threshold. Gain, the ratios and SWR are each given at their worst
    // in the band: the smallest gain and ratios, the largest SWR.
    lines.push_back(
        "Forstærkningen er " + std::string(GradeWord(grades.gain, false)) + " (mindst " +
        FixedText(f.bandMinGainDbi, 1) + " dBi i båndet; " + count + " når " +
        FixedText(limits.reachGainDbi, 1) + " dBi med tynde rør over et bånd så bredt), " +
        "front/bag-forholdet er " + GradeWord(grades.frontToBack, true) + " (mindst " +
        FixedText(f.bandMinFbDb, 1) + " dB; godt fra " + FixedText(limits.goodFbDb, 1) +
        " dB, acceptabelt fra " + FixedText(limits.acceptableFbDb, 1) + " dB), " +
        "forholdet til den kraftigste lap bagud er " + GradeWord(grades.frontToRear, true) +
        " (mindst " + FixedText(f.bandMinFrDb, 1) + " dB; godt fra " + FixedText(limits.goodFrDb, 1) +
        " dB, acceptabelt fra " + FixedText(limits.acceptableFrDb, 1) + " dB), og SWR er " +
        GradeWord(grades.swr, true) + " (højst " + FixedText(f.bandMaxSwr, 1) + " mod " +
        FixedText(v.feedOhm, 0) + " Ω, så " + FixedText(v.mismatchLossDb, 1) +
        " dB går tabt; godt til " + FixedText(limits.goodSwr, 1) + ", acceptabelt til " +
        FixedText(limits.acceptableSwr, 1) + ").");

    // What is wrong, and why, in words of what the person can change.
    const bool low = v.tuning == sim::Tuning::Low, high = v.tuning == sim::Tuning::High;
    // peakShift is a fraction and is shown as a percentage without its sign: -0.032 becomes 3.2 %.
    // The word for under or over comes from the tuning finding, not from the sign.
    if (low || high)
        lines.push_back("Den største forstærkning, " + FixedText(v.bestGainDbi, 1) +
                        " dBi, ligger ved " + TrimmedText(f.bestGainMHz, 2) + " MHz, " +
                        FixedText(std::fabs(v.peakShift) * 100, 1) + " % " +
                        (low ? "under" : "over") + " centerfrekvensen og uden for båndet.");
    if (low)
        lines.push_back("Årsagen er, at rørene på " + FixedText(v.rodCm, 2) + " cm" +
                        " er for tykke til denne frekvens: tykke rør virker elektrisk "
                        "længere, så antennen er afstemt for lavt, og lige over sin "
                        "største forstærkning falder den sammen.");
    else if (high)
        lines.push_back("Årsagen er, at elementerne er elektrisk for korte til denne "
                        "frekvens, så antennen er afstemt for højt.");
    // With neither flag set this would fall to the gain wording, but it is used only below, where
    // at least one of them is set.
    const std::string weak = v.ratioShort && v.gainShort
                                 ? "den lave forstærkning og det svage forhold forfra og bagfra"
                             : v.ratioShort ? "det svage forhold forfra og bagfra"
                                            : "den lave forstærkning";
    // An antenna tuned too low or too high has already had its cause told above, so the question
    // of tuning or design is raised only when neither holds.
    if (!low && !high && (v.ratioShort || v.gainShort)) {
        // The reach tells what is known about corrected lengths for this design: they miss the
        // goals, have not been tried, hold them, or were chosen for gain and SWR. Only the second
        // leaves the cause open. A reach without a case would add no sentence, leaving the weak
        // figures unexplained.
        switch (v.reach) {
        case sim::TuningReach::Misses:
            lines.push_back("Det er ikke afstemningen, men selve designet, der giver " + weak + ".");
            break;
        case sim::TuningReach::NotTried:
            lines.push_back("Om det er afstemningen eller selve designet, der giver " + weak +
                            ", viser først tilpasningen af længderne til rørene; den er ikke "
                            "kørt.");
            break;
        // The goals are read from the correction's own constants, so the promise in the sentence
        // changes along with them. The front-to-back goal is shown without decimals.
        case sim::TuningReach::Holds:
            lines.push_back("Det er ikke selve designet: med samme antal elementer, samme "
                            "afstand og rør på " +
                            CmText(v.rodCm) + " holder de tilpassede længder front/bag-forholdet "
                            "på mindst " +
                            FixedText(sim::kCorrectionFbGoalDb, 0) + " dB og SWR på højst " +
                            FixedText(sim::kCorrectionSwrGoal, 1) + " i hele båndet.");
            break;
        case sim::TuningReach::GainKept:
            lines.push_back("Længderne er tilpasset efter forstærkning og SWR, ikke efter "
                            "front/bag-forholdet; " +
                            weak + " er valgt med dem.");
            break;
        }
    }
    if (v.swrHigh) {
        const sim::Impedance z = v.worstSwrZ;
        // The sign of the reactance is written before the j and the number after it without one,
        // so 32 ohms with a reactance of -18 reads "32 - j18 Ω" rather than "32 + j-18 Ω".
        lines.push_back("Dipolens fødeimpedans passer dårligt til balunen: " + FixedText(z.r, 0) +
                        (z.x < 0 ? " - j" : " + j") + FixedText(std::fabs(z.x), 0) + " Ω ved " +
                        TrimmedText(v.worstSwrMHz, 2) + " MHz.");
    }
    return lines;
}

// The verdict's sentences after the remedies that name a face's controls:
// what else the design might be given.
std::vector<std::string> DesignRemedyLines(const sim::VerdictFindings &v)
{
    std::vector<std::string> lines;
    if (v.moreElements)
        lines.push_back("Flere elementer giver mere forstærkning og et bedre forhold "
                        "forfra og bagfra.");
    // The check also guards front() below, which needs at least one spacing.
    if (!v.otherSpacings.empty()) {
        std::string list = FixedText(v.otherSpacings.front(), 2);
        // The last spacing is joined with "eller" and the earlier ones with commas: three read as
        // "a, b eller c", two as "a eller b", and one stands alone.
        for (std::size_t i = 1; i < v.otherSpacings.size(); ++i)
            list += (i + 1 == v.otherSpacings.size() ? " eller " : ", ") +
                    FixedText(v.otherSpacings[i], 2);
        lines.push_back("En anden afstand mellem elementerne (" + list +
                        " bølgelængder) giver andre forhold mellem forstærkning, "
                        "front/bag-forhold og fødeimpedans.");
    }
    return lines;
}

} // namespace

namespace {

// The window's and the page's way to the gain-keeping lengths.
std::string KeepGainChoice()
{
    // The quoted choice, label and button are taken from the same function and constants that name
    // them elsewhere, so the instruction follows if one is reworded. It ends without punctuation
    // because GainTradeLines goes on after it.
    return std::string("Vælg \"") + AimChoiceText(sim::CorrectionAim::GainAndSwr) + "\" ved \"" +
           kAimLabel + "\" og tryk på \"" + kCorrectButton + '"';
}

} // namespace

std::string AimChoiceText(sim::CorrectionAim aim)
{
    return aim == sim::CorrectionAim::GainAndSwr ? "Forstærkning og SWR"
                                                 : "Front/bag-forhold og SWR";
}

// The three phrases are used in the middle of sentences: the first is followed by a colon, the
// second stands in brackets and the third is followed by a semicolon. They must therefore carry no
// closing punctuation, on any face.
FaceControls WindowControls()
{
    return {std::string("Tryk på \"") + kCorrectButton + '"', "rørdiameteren i simuleringsvinduet",
            KeepGainChoice()};
}

FaceControls PageControls(const std::string &rodFieldLabel)
{
    // The rod field's label is passed in by the caller, so the advice quotes whatever name it is
    // given.
    return {std::string("Tryk på \"") + kCorrectButton + '"',
            "feltet \"" + rodFieldLabel + "\" under Konstruktion", KeepGainChoice()};
}

FaceControls CommandLineControls()
{
    // The options are written out here and must match what the command line accepts; the goal's
    // value comes from AimWord.
    return {"Kør igen med --correct", "--rod",
            std::string("Kør igen med --correct --goal ") + sim::AimWord(sim::CorrectionAim::GainAndSwr)};
}

std::vector<std::string> GainTradeLines(const sim::CorrectionResult &result,
                                        const FaceControls &controls)
{
    // No trade means there is no loss of gain to tell of, and the empty list lets the caller add
    // the result without checking.
    const std::optional<sim::GainTrade> trade = sim::GainTradeOf(result);
    if (!trade)
        return {};
    return {"At holde front/bag-forholdet koster forstærkning: mindst " +
                FixedText(trade->correctedDbi, 2) + " dBi i båndet med de tilpassede længder mod " +
                FixedText(trade->printedDbi, 2) + " dBi med tabellens, " +
                FixedText(trade->costDb(), 1) + " dB mindre.",
            "Vil du hellere beholde forstærkningen: " + controls.keepGain +
                "; så holdes kun SWR, og front/bag-forholdet bliver, hvad de længder giver."};
}

std::vector<std::string> RemedyLines(const sim::ControlRemedies &remedies,
                                     const FaceControls &controls)
{
    // The two remedies are independent, so the list may hold none, either or both, with the
    // correction of lengths first.
    std::vector<std::string> lines;
    if (remedies.correctLengths)
        lines.push_back(controls.correct + ": den finder længder til rør på " +
                        NumberText(remedies.rodCm) +
                        " cm, der holder front/bag-forholdet og SWR i hele båndet, så vidt " +
                        std::to_string(remedies.elementCount) + " elementer kan.");
    if (remedies.rods != sim::RodRemedy::None)
        lines.push_back(
            std::string(remedies.rods == sim::RodRemedy::Thinner ? "Tyndere" : "Tykkere") +
            " rør hjælper også (" + controls.rod + ").");
    return lines;
}

std::vector<std::string> VerdictLines(const sim::SimulationFigures &figures,
                                      const FaceControls &controls,
                                      const sim::SimulationFigures *finer)
{
    std::vector<std::string> lines;
    // Findings that were not judged stand for an antenna with nothing to report, which gets one
    // reassuring sentence and no remedies.
    if (!figures.findings.judged) {
        lines.push_back("Simuleringen viser ingen tegn på, at antennen er fejlafstemt: "
                        "forstærkning, front/bag-forhold og SWR holder sig pænt i hele båndet.");
    } else {
        lines = FindingLines(figures);
        // An overall grade of good still gets its findings, but no advice on what to change.
        if (figures.overall != sim::Grade::Good) {
            // The order in the braces is the order on the face: what its controls can do first,
            // then changes to the design. Elements of a braced list are const, so each is taken as
            // a copy.
            for (std::vector<std::string> more :
                 {RemedyLines(figures.remedies, controls), DesignRemedyLines(figures.findings)})
                lines.insert(lines.end(), more.begin(), more.end());
        }
    }
    // finer may be null, and then nothing is said about uncertainty. Even with it the sentence is
    // added only if UncertaintySentence returns one, and it comes after all the advice.
    if (finer)
        if (std::optional<std::string> uncertain = UncertaintySentence(figures, *finer))
            lines.push_back(*uncertain);
    return lines;
}

std::string TableLengthsNote(const sim::YagiModel &simulated)
{
    return "Rapportens længder er tabellens; de er simuleret med rør på " +
           CmText(simulated.rodDiameterCm) + ".";
}

std::optional<std::string> TableLengthsWarning(const sim::YagiModel &simulated,
                                               const sim::SimulationFigures &figures)
{
    // Only a poor grade warns against building from the table's lengths; an acceptable one passes
    // without a word.
    if (figures.overall != sim::Grade::Poor)
        return std::nullopt;
    return "Tabellens længder passer ikke til " + CmText(simulated.rodDiameterCm) +
           " rør; byg efter de tilpassede.";
}

std::string TableLengthsTag()
{
    return "tabellens længder";
}

std::vector<std::string> BandLines(double reportLowMHz, double reportHighMHz,
                                   const sim::YagiModel &judged)
{
    std::vector<std::string> lines;
    const std::string judgedBand = Band(judged.bandLowMHz, judged.bandHighMHz);
    // An edge of zero or less means there is no report band to compare with, so only the judged
    // band is told.
    if (reportLowMHz <= 0 || reportHighMHz <= 0) {
        lines.push_back("Det bedømte bånd: " + judgedBand + " (" + judged.bandText +
                        "); simuleringen og tilpasningen holder antennen til det.");
        return lines;
    }
    const std::string reportBand = Band(reportLowMHz, reportHighMHz);
    lines.push_back("Rapportens bånd: " + reportBand + ".");
    lines.push_back("Det bedømte bånd: " + judgedBand + " (" + judged.bandText +
                    "); simuleringen og tilpasningen holder antennen til det.");
    // Both edges must agree to within a billionth of a MHz, so rounding in the arithmetic does not
    // count as a difference. Equal bands need no explanation, and the two lines stand alone.
    if (std::abs(reportLowMHz - judged.bandLowMHz) < 1e-9 &&
        std::abs(reportHighMHz - judged.bandHighMHz) < 1e-9)
        return lines;
    // Without a channel the difference is put down to the chosen span. With one, the table's
    // channel width is worked out from the report's edges: 471.25 to 476.75 MHz gives 5.5 MHz, set
    // against the whole channel's band.
    if (judged.channel.empty())
        lines.push_back("De er forskellige, fordi antennen bedømmes over det valgte spænd, "
                        "ikke kun over sin egen kanal.");
    else
        lines.push_back("De er forskellige, fordi rapportens tabel regner hver kanal " +
                        TrimmedText(reportHighMHz - reportLowMHz, 2) +
                        " MHz bred, mens antennen bedømmes over hele kanalen, " + judgedBand + ".");
    return lines;
}

} // namespace korvatin::present
