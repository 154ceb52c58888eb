/*
 * Supplies the page's fixed Danish wording as a table of keys and texts, and words two refusals of
 * a design address. PageTexts takes no input and builds the whole table afresh on a call, so the
 * page can fetch it once and place the texts by key. Some entries take their text from constants
 * and functions shared with the simulation window, so a change there reaches the page as well.
 */
#include "presentation/page_text.h"

#include "presentation/face_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

std::vector<PageText> PageTexts()
{
    // A key has to match the page's own marking exactly and stay unique in the table. The design
    // is not known here, so headings that depend on the dipole are given in both forms, folded and
    // plain, for the page to choose from.
    return {
        {"frequency-legend", "1. Frekvens"},
        {"mode-channel", "Kanal"},
        {"mode-frequency", "Frekvens"},
        {"elements-legend", "2. Elementer og afstand"},
        {"construction-legend", "Konstruktion"},
        {"span-hint", "Simuleringen og tilpasningen bedømmer antennen over dens egen kanal, "
                      "eller over et spænd af kanaler eller DAB-blokke."},
        {"span-from", "Fra kanal"},
        {"span-to", "Til kanal"},
        {"own-channel", "antennens egen kanal"},
        {"report-heading", "Rapport"},
        {"simulate", kSimulateButton},
        {"correct", kCorrectButton},
        {"download-deck", "Hent NEC-deck"},
        {"download-pdf", "Hent udskriften som PDF"},
        {"share", "Kopiér link til designet"},
        {"antenna-heading", "Antennen set ovenfra"},
        {"construction-folded", "Konstruktion af foldet dipol og 4:1 balun"},
        {"construction-plain", "Konstruktion af almindelig dipol og 1:1 balun"},
        {"simulation-heading", SimulationHeading()},
        {"cancel", kCancelButton},
        {"gain-caption", GainPlotTitle()},
        {"swr-caption", "SWR mod fødeimpedansen"},
        {"sweep-table", "Frekvensgennemløb som tabel"},
        {"download-s1p", "Hent S-parametre (.s1p)"},
        {"measurement-file", "Indlæs måling (.s1p)"},
        {"correction-heading", "Længder tilpasset rørdiameteren"},
        {"cut-list-heading", "Skæreliste"},
        {"sheet-heading", "Byggeark"},
        {"sheet-preview", "Byggearket som det udskrives"},
        {"download-sheet", "Hent byggeark (PDF)"},
        {"sheet-title", "Korvatin byggeark"},
        // The start of a sentence the page ends with the reason.
        {"print-failed", "Udskriften kunne ikke laves: "},
        {"nec-failed", "nec2c kunne ikke regne antennen: "},
        {"guide-link", "Vejledning til byggeren"},
        {"offline", "Korvatin regner i browseren; intet sendes nogen steder hen. Siden virker "
                    "også uden net, når den først er hentet."},
    };
}

std::string ForwardMark()
{
    return "▲ fremad (direktorerne)";
}

std::string UnknownAddressFieldText(const std::string &quotedParameter)
{
    // The parameter arrives already quoted; no quotation marks are added here.
    return "Adressen nævner " + quotedParameter + ", som ikke er et felt på siden.";
}

std::string RepeatedAddressFieldText(const std::string &label)
{
    return "Adressen giver " + label + " mere end én gang.";
}

} // namespace korvatin::present
