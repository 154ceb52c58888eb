/*
 * Builds the Danish sentences on how to make the dipole and balun, from lengths in centimetres.
 * FoldedRodSentences and SplitDipoleSentences return a sentence per element and take the unit as
 * an argument: FoldedRodText and SplitDipoleText run them together with the spaced unit, while
 * PrintedFoldedDipoleLines keeps them as separate lines with the joined one. Dimensions go through
 * RoundedNumberText with two decimals, cable lengths through NumberText. Nothing is stored between
 * calls, so the functions can be called in any order.
 */
#include "presentation/construction_text.h"

#include "engine/number_text.h"

namespace korvatin::present {

namespace {

// The space goes in only once there is text before it, so the result has no leading space and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string> &sentences)
{
    std::string text;
    for (const std::string &sentence : sentences)
        text += (text.empty() ? "" : " ") + sentence;
    return text;
}

// The pieces are views, so callers may pass temporaries such as RoundedNumberText's result: these
// live until the whole call expression ends, by which time the text has been copied out. Don't
// store such a list and join it later.
std::string Cat(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

} // namespace

std::string DrawnLengthText(double cm)
{
    return RoundedNumberText(cm, 2) + " cm";
}

std::vector<std::string> SplitDipoleSentences(std::string_view piece, std::string_view gap,
                                              std::string_view unit)
{
    return {Cat({"Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde på ",
                 piece, unit, "."}),
            Cat({"Afstanden mellem stykkerne er ", gap, unit, "."})};
}

std::vector<std::string> FoldedRodSentences(double unfoldedLength, double markOffset,
                                            std::string_view unit)
{
    return {Cat({"Dipolen fremstilles af en alunimiumsstang med længden ",
                 RoundedNumberText(unfoldedLength, 2), unit, ". Marker centrum at stangen."}),
            Cat({"Mål ", RoundedNumberText(markOffset, 2), unit,
                 " ud fra centrum af stangen og lav en markering."})};
}

// The sentence ends without a full stop; PrintedBalunLines adds its own.
std::string BalunMeaning(std::string_view mounted)
{
    return Cat(
        {"Balun betyder \"BALanced to UNbalanced\". Det er en konstruktion man er nød til at ",
         mounted,
         " mellem enderne på antennens dipol og modtager apperatet for at opnå en optimal "
         "signal-modtagelse"});
}

std::string BalunHeading(std::string_view ratio)
{
    return Cat({"BALUN (impedance tilpasning) ", ratio, " fremstillet af 75 ohm antennekabel"});
}

std::string FoldedRodText(double unfoldedLength, double markOffset)
{
    return Join(FoldedRodSentences(unfoldedLength, markOffset, kSpacedCm));
}

std::string SplitDipoleText(double halfLength, double gap)
{
    return Join(SplitDipoleSentences(RoundedNumberText(halfLength, 2), RoundedNumberText(gap, 2), kSpacedCm));
}

std::string MarkText(double markOffset)
{
    return RoundedNumberText(markOffset, 2) + " cm.";
}

std::string AboutGapText(double gap)
{
    return "ca. " + RoundedNumberText(gap, 2) + " cm.";
}

std::string LoopText(double length)
{
    return "Denne sløjfe skal have længden " + NumberText(length) + " cm.";
}

std::string CablePieceText(double length)
{
    return "Dette stykke kabel skal have længden " + NumberText(length) + " cm.";
}

std::string PrintedSubtitle(int elementCount)
{
    return "Antenne specifikation for " + std::to_string(elementCount) + "-element antenne.";
}

std::vector<std::string> PrintedFoldedDipoleLines(double unfoldedLength, double markOffset,
                                                  double gap)
{
    // The two shared sentences become the first two lines and four more follow. The last sentence
    // runs over three of them, so the line with the gap only makes sense at the end.
    std::vector<std::string> lines = FoldedRodSentences(unfoldedLength, markOffset, kJoinedCm);
    lines.insert(lines.end(),
                 {"Bøj aluminiumsstangens korte ende ned over foldnings skabelonen (som kan bestå "
                  "af et rør) i begge ender.",
                  "Anvend markeringerne som startpunkt for dette buk (180 grader). Vær omhyggelig "
                  "med at lade",
                  "aluminiumsstangen følge skabelonen. Kontroller at afstanden mellem enderne på "
                  "den foldede dipol",
                  Cat({"er ca. ", RoundedNumberText(gap, 2), kJoinedCm, "."})});
    return lines;
}

std::vector<std::string> PrintedBalunLines(std::string_view ratio)
{
    // The window's sentence on two lines, broken after "mellem".
    const std::string meaning = BalunMeaning("montere") + ".";
    // The cut falls on the space before "enderne": the first line ends in "mellem" and the second
    // starts after the space. The search depends on BalunMeaning's wording. If " enderne" were not
    // found, cut would be npos and cut + 1 would wrap to 0, so both lines would hold the whole
    // sentence.
    const std::size_t cut = meaning.find(" enderne");
    return {meaning.substr(0, cut), meaning.substr(cut + 1),
            "Billedet viser en " + BalunHeading(ratio) + ".",
            "Balunens venstre side monteres på modtager apperatet og højre side monteres på "
            "antennens dipol."};
}

std::vector<std::string> PrintedBalun11CableLines(double piece, double loop)
{
    // One sentence broken after "og det lange", so the two lines must stay together and in this
    // order.
    return {Cat({"På midten deles antennekablet ud i to, det korte stykke skal have længden ",
                 NumberText(piece), kJoinedCm, " og det lange"}),
            Cat({"stykke skal have længden ", NumberText(loop), kJoinedCm, "."})};
}

} // namespace korvatin::present
