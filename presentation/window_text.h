#pragma once

// The windows' own words: the main window's captions, the simulation
// window's notes on what it saved and read, and the Danish that Qt's own
// print dialog lacks. The captions are plain data: the startup benchmark
// shows the same hint without linking anything of the program.

#include <cstddef>
#include <string>
#include <string_view>

namespace korvatin::present {

// The hint under the result panel, seen until the first calculation.
inline constexpr char kDesignStepsHint[] = "Følg de fire design step og se antennen her";
inline constexpr char kFrequencyPrompt[] = "Angiv frekvens eller kanal-nummer";
inline constexpr char kSpacingPrompt[] = "Vælg afstand mellem elementer";
inline constexpr char kShowConstructionButton[] = "Vis konstruktion af dipol og balun";
inline constexpr char kNewestVersionText[] = "Kig efter nyeste version på";

// --- The simulation window ----------------------------------------------
inline constexpr char kSimulationWindowTitle[] = "Korvatin - simulering af antennen";
// Once the main window's design has changed under an open simulation.
inline constexpr char kOutdatedNote[] =
    "Designet i hovedvinduet er ændret. Dette vindue viser stadig simuleringen af det "
    "tidligere design.";
inline constexpr char kOutdatedTitleMark[] = " (ældre design)";

// "NEC-filen a.nec er gemt med rapportens længder." or, corrected, "... med
// længderne tilpasset til 0,8 cm rør."
std::string DeckSavedText(std::string_view fileName, bool corrected, double rodCm);
// "S-parametrene er gemt i a.s1p.", or with the run's name in brackets.
std::string TouchstoneSavedText(std::string_view runName, std::string_view fileName);
// "Målt SWR fra m.csv: 41 punkter, 470 - 790 MHz." and, when none of its
// frequencies lies in the simulated band, that it does not.
std::string MeasuredSwrText(std::string_view fileName, std::size_t points, double lowMhz,
                            double highMhz, bool outsideTheSweep);

// Texts of Qt's print dialog that its Danish translation leaves in English,
// by the translation context and the English source text.
struct QtMissingText
{
    const char *context;
    const char *source;
    const char *danish;
};
inline constexpr QtMissingText kQtMissingTexts[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", "Dobbeltsidet udskrift"},
    {"QPrintSettingsOutput", "Off", "Fra"},
    {"QPrintSettingsOutput", "Long side binding", "Indbinding på den lange side"},
    {"QPrintSettingsOutput", "Short side binding", "Indbinding på den korte side"},
};

} // namespace korvatin::present
