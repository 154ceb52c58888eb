#pragma once

// How the driven element and its balun are made, in the words of the
// construction window and of the printed page. Both tell the same figures
// from the design (dimensions rounded to hundredths of a centimetre, cable
// lengths as NumberText writes them); a sentence they share is written here
// once and each face lays it out its own way: the window runs the sentences
// together in a label and writes " cm", the printed page gives each its line
// and writes "cm" against the figure.

#include <string>
#include <string_view>
#include <vector>

namespace korvatin::present {

// How a face writes the unit after a figure: spaced in the window and on
// the page, joined to it on the printed page.
inline constexpr std::string_view kSpacedCm = " cm";
inline constexpr std::string_view kJoinedCm = "cm";

// The split dipole: its two pieces and the gap between them.
std::vector<std::string> SplitDipoleSentences(std::string_view piece, std::string_view gap,
                                              std::string_view unit);
// The folded dipole's rod and its marks, in the window's and printed page's
// wording (with its spelling).
std::vector<std::string> FoldedRodSentences(double unfoldedLength, double markOffset,
                                            std::string_view unit);
// A dimension beside the dipole's drawing, with its unit: "23,75 cm".
std::string DrawnLengthText(double cm);

// What a balun is; the window says it is "montere"d or "monteret".
std::string BalunMeaning(std::string_view mounted);
// The balun's heading, "4:1" or "1:1".
std::string BalunHeading(std::string_view ratio);

// --- The construction window --------------------------------------------
inline constexpr char kConstructionWindowTitle[] =
    "Korvatin - Konstruktion af Dipol og Balun (impedance tilpasning)";
inline constexpr char kConstructionEntryError[] =
    "Et af De indtastede tal er ikke korrekt. Et tal må kun indeholde cifferne 0 - 9 og ét komma";
inline constexpr char kConstructionOverflowError[] =
    "Et af tallene er for stort til at kunne beregnes.";
inline constexpr char kConstructionOutOfStep[] =
    "Konstruktionstegning og designparametre stemmer ikke overens";
inline constexpr char kRodPrompt[] =
    "Diameter for den aliminiums stang, som Dipolen skal fremstilles af ";
inline constexpr char kTemplatePrompt[] =
    "Diameter for den skabelon, som dipolen skal foldes over.";
inline constexpr char kFoldedGapPrompt[] =
    "Afstand mellem enderne på den foldede dipol (bør ikke være mere end 0,5 cm - 1 cm).";
inline constexpr char kSplitGapPrompt[] =
    "Afstand mellem enderne på dipolen (bør ikke være mere end 0,5 cm - 1 cm).";
inline constexpr char kWindowBendText[] =
    "Bøj aluminiumsstangens korte ende ned over foldnings skabelonen (som kan bestå af et rør). "
    "Anvend markeringerne som startpunkt for dette buk (180 grader). Vær omhyggelig med at lade "
    "aluminiums- stangen følge skabelonen.";
inline constexpr char kBendCaption[] = "Bøj dipolen ned om skabelonen";
inline constexpr char kGapCheckText[] =
    "Kontroller at afstanden mellem enderne på den foldede dipol er mellem 0,5cm og 1cm.";
inline constexpr char kCableFootnote[] = "*) antennekablet føres helt til modtageren";

// The folded dipole's whole rod and marks, as the window's label holds them.
std::string FoldedRodText(double unfoldedLength, double markOffset);
// The split dipole's pieces and gap, as the window's label holds them.
std::string SplitDipoleText(double halfLength, double gap);
// "11,71 cm." beside each bend mark.
std::string MarkText(double markOffset);
// "ca. 0,6 cm." beside the folded dipole's gap.
std::string AboutGapText(double gap);
// The balun's loop of cable and the 1:1 balun's straight piece.
std::string LoopText(double length);
std::string CablePieceText(double length);

// --- The printed page ---------------------------------------------------
inline constexpr char kAntennaFiguresHeading[] = "Specifikationer:";
inline constexpr char kDimensionsHeading[] = "Dimentioner og materialeforbrug:";
inline constexpr char kDipoleHeading[] = "Konstruktion af Dipol:";
inline constexpr char kBalunHeading[] = "Konstruktion af Balun:";
inline constexpr char kPrintedLoopCaption[] = "Sløjfe af 75 ohm antennekabel";

// "Antenne specifikation for 5-element antenne."
std::string PrintedSubtitle(int elementCount);
// The folded dipole's rod, marks, bend and gap, line by line.
std::vector<std::string> PrintedFoldedDipoleLines(double unfoldedLength, double markOffset,
                                                  double gap);
// What a balun is and how it is mounted, line by line, with the drawing's
// heading between: "4:1" or "1:1".
std::vector<std::string> PrintedBalunLines(std::string_view ratio);
// The 1:1 balun's two cable lengths, line by line.
std::vector<std::string> PrintedBalun11CableLines(double piece, double loop);

} // namespace korvatin::present
