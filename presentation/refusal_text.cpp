/*
 * Turns a sim::SimulationFailure into the Danish sentence the person reads. FailureText asks
 * ModelClause first, which words the failures that lie in the antenna and takes the band's refusal
 * from BandClause; an empty clause sends the failure on to FailureText's own switch for nec2c and
 * the correction. The failure's fields are shared between kinds: said, number, cm and otherCm mean
 * different things from case to case, so the code that fills them and the case that reads them
 * must agree.
 */
#include "presentation/refusal_text.h"

#include "engine/number_text.h"
#include "engine/quoted_input.h"
#include "inputs/received_span.h"
#include "nec/yagi_model.h"

namespace korvatin::present {

namespace {

using sim::FailureKind;

std::string Cm(double value)
{
    return RoundedOrPlainText(value, 2) + " cm";
}

// The switch has no default, so a compiler that warns of unhandled enum values can point out a new
// ModelLength. RodDiameter leaves by the break and takes the last return, which also serves a
// value outside the enum.
const char *LengthName(sim::ModelLength length)
{
    switch (length) {
    case sim::ModelLength::Spacing:
        return "Afstanden mellem elementerne";
    case sim::ModelLength::Reflector:
        return "Reflektoren";
    case sim::ModelLength::Dipole:
        return "Dipolen";
    case sim::ModelLength::Directors:
        return "Direktorerne";
    case sim::ModelLength::RodDiameter:
        break;
    }
    return "Materialets diameter";
}

// What the person can do about a full disk: the folder named, so that they
// know where room is wanting.
std::string FullDiskAdvice(const std::string &folder)
{
    // Opens in lower case because both callers put it after a colon. The folder is quoted here, so
    // callers pass it as it stands.
    return "der er ikke plads på disken, hvor den midlertidige mappe " + QuotedInput(folder) +
           " ligger. Frigør plads der, og prøv igen.";
}

// Why the antenna cannot be simulated, after "Antennen kan ikke simuleres: ";
// empty for a failure that is not the antenna's.
std::string ModelClause(const sim::SimulationFailure &f)
{
    switch (f.kind) {
    case FailureKind::ElementCount:
        return "den skal have 3 til 7 elementer.";
    case FailureKind::Frequency:
        return "frekvensen er ikke et brugbart tal.";
    case FailureKind::BandAroundCentre:
        return "frekvensbåndet ligger ikke om centerfrekvensen.";
    case FailureKind::BandNotServed:
        return BandClause(f);
    case FailureKind::UnusableLength:
        return std::string(LengthName(f.length)) + " (" + NumberText(f.cm) +
               " cm) er ikke et brugbart mål. Vælg en anden frekvens eller andre mål.";
    case FailureKind::RodTooThin:
        // NumberText shows the diameter without Cm's two places: a rod just under the limit could
        // otherwise read as the limit itself.
        return "rørene (" + NumberText(f.cm) +
               " cm) er for tynde til at regne med; materialets diameter skal være mindst " +
               NumberText(sim::kThinnestRodCm) + " cm.";
    case FailureKind::EndGapUnusable:
        return "dipolens ende afstand er ikke et brugbart tal.";
    // cm is the rod's diameter and otherCm the spacing. Rods of 3 cm, for instance, need a spacing
    // of at least 6 cm.
    case FailureKind::RodsTooThickForSpacing:
        return "rørene (" + Cm(f.cm) + ") er for tykke til afstanden mellem elementerne (" +
               Cm(f.otherCm) + "). Afstanden skal være mindst to rørdiametre.";
    case FailureKind::DipoleTooClose:
        return "dipolen er flyttet for tæt på et naboelement; der skal være mindst to "
               "rørdiametre mellem dem.";
    // Here and for the fold's width otherCm is the whole dipole; for the gap between a folded
    // dipole's ends it is the straight piece.
    case FailureKind::SplitGapTooWide:
        return "afstanden mellem dipolens to stykker (" + Cm(f.cm) +
               ") er større end hele dipolen (" + Cm(f.otherCm) + ").";
    case FailureKind::NoFoldDiameter:
        return "foldningens diameter skal være større end 0 cm.";
    case FailureKind::FoldTooWide:
        return "foldningen (" + Cm(f.cm) + " bred) fylder mere end hele dipolen (" +
               Cm(f.otherCm) + ").";
    case FailureKind::FoldGapTooWide:
        return "afstanden mellem dipolens ender (" + Cm(f.cm) +
               ") er større end dipolens lige stykke (" + Cm(f.otherCm) + ").";
    case FailureKind::ElementsTooLong:
        return "elementerne er mere end to bølgelængder lange.";
    case FailureKind::RodsTooThickForFrequency:
        return "rørene (" + Cm(f.cm) +
               ") er for tykke til denne frekvens; elementerne er for korte i forhold til "
               "rørenes tykkelse til at kunne regnes som tynde tråde.";
    case FailureKind::NoSegments:
        return "elementerne kan ikke deles i segmenter, som NEC-2 kan regne med som tynde "
               "tråde.";
    case FailureKind::NoFrequencies:
        return "der er ingen frekvenser at simulere antennen ved.";
    default:
        return {};
    }
}

} // namespace

std::string FailureText(const sim::SimulationFailure &f)
{
    // A kind given a clause by ModelClause stops here, so a case for it in the switch below would
    // not be reached. A new kind needs a case in one of the two switches; without one the person
    // gets an empty text, which also stands for no failure.
    if (const std::string clause = ModelClause(f); !clause.empty())
        return "Antennen kan ikke simuleres: " + clause;
    switch (f.kind) {
    case FailureKind::Overflow:
        return kOverflowMessage;
    case FailureKind::TempFileUnwritable:
        return "Simuleringen kunne ikke begynde: der kunne ikke skrives en midlertidig fil til "
               "nec2c.";
    case FailureKind::StartDiskFull:
        return "Simuleringen kunne ikke begynde: " + FullDiskAdvice(f.said);
    // said is the program's name here, a folder in the disk cases, and nec2c's last message for
    // ExitCode and GaveUp.
    case FailureKind::ProgramMissing:
        return "Simuleringen kunne ikke begynde: programmet \"" + f.said +
               "\" blev ikke fundet eller kunne ikke startes. Installer pakken nec2c (sudo apt "
               "install nec2c).";
    case FailureKind::Crashed:
        return "nec2c gik ned under beregningen, og simuleringen blev opgivet.";
    case FailureKind::OutputDiskFull:
        return "nec2c kunne ikke skrive sine resultater færdig: " + FullDiskAdvice(f.said);
    case FailureKind::ResultLinked:
        return "nec2c's resultatfil kunne ikke læses (den må ikke være en henvisning til en "
               "anden fil).";
    case FailureKind::ResultNotRegular:
        return "nec2c's resultatfil var ikke en almindelig fil.";
    case FailureKind::ResultUnreadable:
        return "nec2c's resultatfil kunne ikke læses.";
    case FailureKind::ResultTooLarge:
        return "nec2c's resultatfil var større end " + std::to_string(f.number) +
               " MB, hvad ingen af Korvatins antenner giver.";
    // The braces keep text local to this case, since C++ does not let the later labels jump past
    // its initialisation. Code 2 with nothing said gives "nec2c stoppede med fejlkode 2."; a
    // message is put in quotes after the code, and the full stop still comes last.
    case FailureKind::ExitCode: {
        std::string text = "nec2c stoppede med fejlkode " + std::to_string(f.number);
        if (!f.said.empty())
            text += ". Dens sidste besked var: \"" + f.said + "\"";
        return text + ".";
    }
    case FailureKind::TimeLimit:
        return "nec2c var ikke færdig efter " + NumberText(f.seconds) +
               " sekunder, så simuleringen blev afbrudt.";
    case FailureKind::NoResults:
        return "nec2c skrev ingen resultater.";
    case FailureKind::GaveUp:
        return "nec2c kunne ikke regne på antennen. Dens sidste besked var: \"" + f.said + "\".";
    case FailureKind::Incomplete:
        return "Resultatet fra nec2c ved " + SignificantText(f.mhz, 6) +
               " MHz er ufuldstændigt eller ikke brugbart.";
    case FailureKind::NoSweep:
        return "Resultatet fra nec2c rummer ingen frekvensgennemgang.";
    case FailureKind::CorrectionTimeLimit:
        return "Tilpasningen af længderne var ikke færdig efter " + NumberText(f.seconds) +
               " sekunder (" + std::to_string(f.number) + " kørsler med nec2c), så den blev "
               "afbrudt.";
    case FailureKind::CorrectedNoSweep:
        return "Resultatet fra nec2c for de tilpassede længder rummer ingen frekvensgennemgang.";
    default:
        return {};
    }
}

std::string BandClause(const sim::SimulationFailure &f)
{
    // The guard is needed because the fields below are read as a refused band's; another kind may
    // use mhz for something else, as Incomplete does.
    if (f.kind != FailureKind::BandNotServed)
        return {};
    return ReceivedBandError({f.bandLowMHz, f.bandHighMHz, f.bandText, {}}, f.mhz);
}

} // namespace korvatin::present
