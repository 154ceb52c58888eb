#include "presentation/build_sheet_text.h"

#include <cctype>
#include <cmath>

#include "engine/number_text.h"
#include "inputs/design_inputs.h"
#include "presentation/cut_list_text.h"
#include "presentation/simulation_text.h"
#include "simulation/build_inputs.h"
#include "simulation/figure_text.h"

namespace korvatin::present {

std::string SheetDecimal(double value, int decimals)
{
    // Scaled in extended precision, a halfway value shows exactly; nudged a
    // step away from zero, it rounds that way.
    if (std::isfinite(value) && decimals >= 0 && decimals <= 4) {
        const long double scaled = static_cast<long double>(value) * std::pow(10.0L, decimals);
        if (scaled - std::floor(scaled) == 0.5L)
            value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return sim::FixedText(value, decimals, ',');
}

namespace {

// Lengths as they are cut: hundredths of a cm, always two decimals.
std::string Cm(double value)
{
    return SheetDecimal(value, 2);
}

// An input as the person gave it.
std::string Given(double value)
{
    return NumberText(value);
}

std::string Figure(const std::optional<sim::BandFigures> &figures, double sim::BandFigures::*value,
                   int decimals)
{
    if (!figures || !std::isfinite((*figures).*value))
        return "–";
    return SheetDecimal((*figures).*value, decimals);
}

// An element's name inside a sentence; the names are plain ASCII words.
std::string Lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> InputLines(const sim::YagiModel &antenna, const sim::CutList &list)
{
    std::vector<std::string> lines;
    std::string rods = "Rør: aluminium Ø " + Given(antenna.rodDiameterCm) + " cm";
    if (list.folded)
        rods += "; dipolen bukkes om en skabelon på Ø " + Given(list.folded->foldDiameterCm) +
                " cm, enderne " + Given(list.folded->endGapCm) + " cm fra hinanden";
    else if (list.split)
        rods += "; dipolens to stykker " + Given(list.split->endGapCm) + " cm fra hinanden";
    lines.push_back(rods + '.');
    const std::string mounting = sim::MountingText(list.inputs.mounting);
    if (list.inputs.boomDiameterCm > 0)
        lines.push_back("Bom: Ø " + Given(list.inputs.boomDiameterCm) +
                        " cm; elementerne monteret " + mounting + '.');
    else
        lines.push_back("Bom: ingen diameter angivet; elementerne monteret " + mounting + '.');
    lines.push_back("Kabel til balunen: hastighedsfaktor " + Given(list.inputs.velocityFactor) +
                    " (" + CablesText() + ").");
    return lines;
}

std::vector<std::string> DrillingNotes(const sim::CutList &list)
{
    std::vector<std::string> notes;
    const std::string last = Lower(list.elements.back().name);
    if (list.overhangCm > 0)
        notes.push_back("Bommen er " + Cm(list.boomLengthCm + 2 * list.overhangCm) +
                        " cm lang: " + Cm(list.boomLengthCm) + " cm fra reflektoren til " + last +
                        " og " + Cm(list.overhangCm) +
                        " cm udhæng i hver ende. Mål boringerne fra bommens ende bag "
                        "reflektoren.");
    else
        notes.push_back("Fra reflektoren til " + last + " er der " + Cm(list.boomLengthCm) +
                        (list.dipoleMoveCm == 0 ? " cm, delt ligeligt mellem elementerne" : " cm") +
                        "; læg selv udhæng til i begge "
                        "ender af bommen, og mål boringerne fra reflektorens hul.");
    if (const std::string moved = MovedDipoleSentence(list.dipoleMoveCm); !moved.empty())
        notes.push_back(moved);
    const double correction = list.elements.front().boomCorrectionCm;
    if (correction > 0)
        notes.push_back("Bomkorrektionen på " + Cm(correction) + " cm for en bom på Ø " +
                        Given(list.inputs.boomDiameterCm) + " cm (" +
                        sim::MountingText(list.inputs.mounting) + ") ved " +
                        SheetDecimal(list.centreMHz, 2) +
                        " MHz er lagt til reflektoren og direktorerne; dipolen sidder isoleret og "
                        "skæres uden.");
    else
        notes.push_back("Ingen bomkorrektion: elementerne sidder elektrisk frit af bommen.");
    return notes;
}

void DipoleLines(const sim::CutList &list, SheetTexts &sheet)
{
    if (list.folded) {
        const sim::FoldedDipoleCut &folded = *list.folded;
        sheet.dipoleHeading = "Foldet dipol (mål i cm)";
        sheet.dipole.push_back(
            "Skær en lige stang på " + Cm(folded.straightRodCm) + " cm. Sæt bukkemærkerne " +
            Cm(folded.markOffsetCm) + " cm til hver side af stangens midte, det vil sige " +
            Cm(folded.firstMarkCm) + " og " + Cm(folded.secondMarkCm) + " cm fra den ene ende.");
        sheet.dipole.push_back("Buk stangen 180° om skabelonen (Ø " + Given(folded.foldDiameterCm) +
                               " cm) fra hvert mærke og ud mod enden; hver bukning tager " +
                               Cm(folded.bendLengthCm) + " cm af stangen. Den hele side bliver " +
                               Cm(folded.straightSideCm) + " cm, dipolen " + Cm(folded.tipToTipCm) +
                               " cm fra yderkant til yderkant og " + Cm(folded.foldWidthCm) +
                               " cm bred, og enderne mødes midt på den anden side med " +
                               Given(folded.endGapCm) + " cm mellemrum.");
    } else if (list.split) {
        const sim::SplitDipoleCut &split = *list.split;
        sheet.dipoleHeading = "Delt dipol (mål i cm)";
        sheet.dipole.push_back("Skær to stykker på " + Cm(split.pieceCm) +
                               " cm. Monteret i linje med " + Given(split.endGapCm) +
                               " cm mellemrum ved fødepunktet er dipolen " + Cm(split.tipToTipCm) +
                               " cm fra spids til spids.");
    }
}

} // namespace

SheetTexts SheetTextsOf(const sim::YagiModel &antenna, bool corrected, const sim::CutList &list,
                        const sim::SimulationFigures &figures,
                        const std::optional<sim::BandFigures> &shorter,
                        const std::optional<sim::BandFigures> &longer)
{
    const bool overhang = list.overhangCm > 0;
    SheetTexts sheet;
    sheet.title = "Korvatin – byggeark";
    sheet.lengthsLabel = corrected ? kCorrectedLengthsLabel : kPrintedLengthsLabel;
    sheet.lengthsLine = "Længderne på arket er " + sheet.lengthsLabel;
    sheet.designLine = antenna.designLine;
    sheet.inputs = InputLines(antenna, list);

    sheet.cutListHeading = "Skæreliste og boreplan (mål i cm)";
    sheet.cutList.header = {
        {"Nr.", "Element", "Elektrisk", "Bom-", "Skær til", "Afstand fra",
         overhang ? "Boring fra" : ""},
        {"", "", "længde", "korrektion", "", "reflektoren", overhang ? "bommens ende" : ""}};
    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        const sim::CutPiece &piece = list.elements[i];
        const bool dipole = piece.part == "dipole";
        std::string cut = Cm(piece.cutCm);
        if (dipole && list.split)
            cut = "2 × " + cut;
        sheet.cutList.rows.push_back(
            {std::to_string(i + 1), piece.name, Cm(piece.lengthCm),
             dipole ? "–" : Cm(piece.boomCorrectionCm), cut,
             Cm(piece.positionCm) + (dipole ? MovedDipoleMark(list.dipoleMoveCm) : ""),
             overhang ? Cm(list.overhangCm + piece.positionCm) : ""});
    }
    sheet.drillingNotes = DrillingNotes(list);

    DipoleLines(list, sheet);

    sheet.balunHeading = "Balun (mål i cm)";
    sheet.balun.header = {{"Kabelstykke", "I fri luft", "Hastighedsfaktor", "Skær til"}};
    for (const sim::CutPiece &piece : list.balun)
        sheet.balun.rows.push_back({piece.name, Cm(piece.lengthCm),
                                    "× " + Given(list.inputs.velocityFactor), Cm(piece.cutCm)});

    const std::string feed = antenna.dipole == DipoleKind::Folded ? "300 Ω" : "75 Ω";
    sheet.figuresHeading = "Simuleret med nec2c i det bedømte bånd " +
                           SheetDecimal(antenna.bandLowMHz, 2) + " - " +
                           SheetDecimal(antenna.bandHighMHz, 2) + " MHz";
    sheet.figures.header = {{"", "1 mm kortere", "som listen", "1 mm længere"}};
    const std::optional<sim::BandFigures> asCut = sim::BandFiguresOf(figures);
    const auto figureRow = [&](std::string label, double sim::BandFigures::*value, int decimals) {
        sheet.figures.rows.push_back({std::move(label), Figure(shorter, value, decimals),
                                      Figure(asCut, value, decimals),
                                      Figure(longer, value, decimals)});
    };
    figureRow(MinGainName() + " (dBi)", &sim::BandFigures::minGainDbi, 1);
    figureRow(MinFrontToBackName() + " (dB)", &sim::BandFigures::minFbDb, 1);
    figureRow(MaxSwrName() + " mod " + feed, &sim::BandFigures::maxSwr, 2);
    if (!shorter || !longer)
        sheet.figureNotes.push_back(
            "Alle elementer 1 mm kortere eller længere er ikke simuleret for dette ark (–).");

    sheet.plotTitle = SwrAgainst(feed) +
                      " over frekvensgennemløbet; båndet er gråt, stiplet linje ved SWR " +
                      SheetDecimal(sim::kCorrectionSwrGoal, 1);
    return sheet;
}

std::string SheetDrawingHeading(double scale)
{
    return "Bommen set ovenfra, målestok 1:" +
           SheetDecimal(scale, scale < 10 && scale != std::floor(scale) ? 1 : 0) +
           "; numrene som i skærelisten";
}

std::string SheetBoomDimension(const std::string &lengthCm, bool overhang)
{
    return overhang ? " bom " + lengthCm + " cm " : " " + lengthCm + " cm ";
}

} // namespace korvatin::present
