/*
 * Words the Danish build sheet for one antenna, from its model, its cut list and its simulated
 * band figures. SheetTextsOf creates one SheetTexts and fills it section by section; some helpers
 * return their lines, others write straight into the sheet passed to them. The optionals folded
 * and split in the cut list choose the wording for the dipole, and the helpers that look at both
 * test folded first. Lengths arrive in centimetres and are mostly printed in millimetres through
 * CmAsMmText, while the input lines keep diameters and gaps in centimetres. The short functions at
 * the end word headings and labels for the drawings from what the caller passes in.
 */
#include "presentation/build_sheet_text.h"

#include <cctype>
#include <cmath>

#include "engine/number_text.h"
#include "inputs/design_inputs.h"
#include "presentation/face_text.h"
#include "presentation/cut_list_text.h"
#include "presentation/simulation_text.h"
#include "presentation/uncertainty_text.h"
#include "building/build_inputs.h"

namespace korvatin::present {

namespace {

// The pointer to member picks the figure, so one function serves each row of the figures table. A
// band that was not simulated and a figure that is infinite or not a number both come out as a
// dash.
std::string Figure(const std::optional<sim::BandFigures> &figures, double sim::BandFigures::*value,
                   int decimals)
{
    if (!figures || !std::isfinite((*figures).*value))
        return "–";
    return HalfAwayText((*figures).*value, decimals);
}

// A figure as cut, with the finer model's distance as ± where it is known,
// the figure rounded to the uncertainty's place.
std::string AsCut(const sim::BandFigures &figures, const std::optional<sim::BandFigures> &finer,
                  double sim::BandFigures::*value, int decimals)
{
    const double own = figures.*value;
    // Tested before the finer model is looked at: an infinite or undefined figure has no
    // meaningful distance to another one.
    if (!std::isfinite(own))
        return "–";
    if (finer) {
        // The uncertainty is the distance between the two simulations, without its sign: 12.30 as
        // cut and 12.42 in the finer model give 0.12. The sign is dropped because it is written as
        // ±.
        const Uncertain u = UncertainFigure(own, std::fabs((*finer).*value - own), decimals);
        // The figure takes the decimals that came back with the uncertainty, so both end at the
        // same place. An empty uncertainty falls through to the plain figure with the row's own
        // decimals.
        if (!u.uncertainty.empty())
            return HalfAwayText(own, u.decimals) + " ± " + u.uncertainty;
    }
    return HalfAwayText(own, decimals);
}

// An element's name inside a sentence; the names are plain ASCII words.
std::string Lower(std::string text)
{
    // The cast matters: std::tolower is undefined for a negative value other than EOF, and a plain
    // char may be negative for bytes outside ASCII.
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string RodText(const sim::YagiModel &antenna)
{
    return NumberText(antenna.rodDiameterCm) + " cm";
}

// Returns three lines in a fixed order: the rods, the boom and the cable. A missing boom diameter
// changes the wording of its line but does not remove it.
std::vector<std::string> InputLines(const sim::YagiModel &antenna, const sim::CutList &list)
{
    std::vector<std::string> lines;
    std::string rods = "Rør: aluminium Ø " + RodText(antenna);
    // The dipole adds its own clause to the rod line; with neither kind in the list the line gives
    // just the rod. The full stop is therefore added after this choice.
    if (list.folded)
        rods += "; dipolen bukkes om en skabelon på Ø " + NumberText(list.folded->foldDiameterCm) +
                " cm, enderne " + NumberText(list.folded->endGapCm) + " cm fra hinanden";
    else if (list.split)
        rods += "; dipolens to stykker " + NumberText(list.split->endGapCm) + " cm fra hinanden";
    lines.push_back(rods + '.');
    const std::string mounting = MountingName(list.inputs.mounting);
    // A diameter of 0 means that none was given. The mounting is told either way, since it also
    // decides where the holes go.
    if (list.inputs.boomDiameterCm > 0)
        lines.push_back("Bom: Ø " + NumberText(list.inputs.boomDiameterCm) +
                        " cm; elementerne monteret " + mounting + '.');
    else
        lines.push_back("Bom: ingen diameter angivet; elementerne monteret " + mounting + '.');
    lines.push_back("Kabel til balunen: forkortningsfaktor " + NumberText(list.inputs.velocityFactor) +
                    " (" + CablesText() + ").");
    return lines;
}

// Where the holes of the reflector and the directors go, for the mounting.
std::string HolePlace(BoomMounting mounting)
{
    // Above leaves the switch for the return below it, so the function returns a text on every
    // path. Without a default, a compiler can warn when a new mounting is not handled here.
    switch (mounting) {
    case BoomMounting::Through:
        return "gennem bommen";
    case BoomMounting::Insulated:
        return "i isolatorbøsningerne (bommens huller efter bøsningernes ydre mål)";
    case BoomMounting::Above:
        break;
    }
    return "i holderne over bommen";
}

std::vector<std::string> DrillingNotes(const sim::YagiModel &antenna, const sim::CutList &list)
{
    std::vector<std::string> notes;
    // The list must hold at least one element: back() here and front() further down are undefined
    // on an empty vector. The last element names the far end of the measured boom length.
    const std::string last = Lower(list.elements.back().name);
    // boomLengthCm runs from the reflector to the last element, so the overhang is added twice:
    // 100 cm with 3 cm at each end makes a boom of 1060 mm. Without an overhang the true end of
    // the boom is unknown, and the holes are measured from the reflector's hole instead.
    if (list.overhangCm > 0)
        notes.push_back("Bommen er " + CmAsMmText(list.boomLengthCm + 2 * list.overhangCm) +
                        " mm lang: " + CmAsMmText(list.boomLengthCm) + " mm fra reflektoren til " + last +
                        " og " + CmAsMmText(list.overhangCm) +
                        " mm udhæng i hver ende. Mål boringerne fra bommens ende bag "
                        "reflektoren.");
    else
        notes.push_back("Fra reflektoren til " + last + " er der " + CmAsMmText(list.boomLengthCm) +
                        (list.dipoleMoveCm == 0 ? " mm, delt ligeligt mellem elementerne" : " mm") +
                        "; læg selv udhæng til i begge "
                        "ender af bommen, og mål boringerne fra reflektorens hul.");
    // An empty sentence adds no note, so the list gets no blank line.
    if (const std::string moved = MovedDipoleSentence(list.dipoleMoveCm); !moved.empty())
        notes.push_back(moved);
    // The sentence explains the hole as the rod plus the clearance, but the hole itself comes from
    // HoleDiameterCm. The two must keep agreeing, or the printed sum will not add up.
    notes.push_back("Hullerne bores Ø " + CmAsMmText(sim::HoleDiameterCm(antenna.rodDiameterCm)) + " mm " +
                    HolePlace(list.inputs.mounting) + ": røret på " + CmAsMmText(antenna.rodDiameterCm) +
                    " mm plus " + CmAsMmText(kHoleClearanceCm) +
                    " mm, så det går let igennem uden at slingre. Dipolens holder bores "
                    "det samme.");
    // The first element's correction speaks for the reflector and the directors together. The
    // sentence holds as long as they share one correction; the cut list prints each piece's own.
    const double correction = list.elements.front().boomCorrectionCm;
    if (correction > 0)
        notes.push_back("Bomkorrektionen på " + CmAsMmText(correction) + " mm for en bom på Ø " +
                        NumberText(list.inputs.boomDiameterCm) + " cm (" +
                        MountingName(list.inputs.mounting) + ") ved " +
                        HalfAwayText(list.centreMHz, 2) +
                        " MHz er lagt til reflektoren og direktorerne; dipolen sidder isoleret og "
                        "skæres uden.");
    else
        notes.push_back("Ingen bomkorrektion: elementerne sidder elektrisk frit af bommen.");
    return notes;
}

// Fills the dipole's heading and its cutting instructions. The bending captions are set just for a
// folded dipole, and with neither kind in the list all these fields stay empty.
void DipoleLines(const sim::CutList &list, SheetTexts &sheet)
{
    if (list.folded) {
        const sim::FoldedDipoleCut &folded = *list.folded;
        sheet.dipoleHeading = "Foldet dipol (mål i mm)";
        // The marks are given both from the middle and from one end, so the builder can check one
        // measure against the other. Both come from the cut list; nothing is worked out here.
        sheet.dipole.push_back(
            "Skær en lige stang på " + CmAsMmText(folded.straightRodCm) + " mm. Sæt bukkemærkerne " +
            CmAsMmText(folded.markOffsetCm) + " mm til hver side af stangens midte, det vil sige " +
            CmAsMmText(folded.firstMarkCm) + " og " + CmAsMmText(folded.secondMarkCm) + " mm fra den ene ende.");
        sheet.dipole.push_back("Buk stangen 180° om skabelonen (Ø " + CmAsMmText(folded.foldDiameterCm) +
                               " mm) fra hvert mærke og ud mod enden; hver bukning tager " +
                               CmAsMmText(folded.bendLengthCm) + " mm af stangen. Den hele side bliver " +
                               CmAsMmText(folded.straightSideCm) + " mm, dipolen " + CmAsMmText(folded.tipToTipCm) +
                               " mm fra yderkant til yderkant og " + CmAsMmText(folded.foldWidthCm) +
                               " mm bred, og enderne mødes midt på den anden side med " +
                               CmAsMmText(folded.endGapCm) + " mm mellemrum.");
        // The step numbers are part of the captions, so adding or moving a step means renumbering
        // them by hand.
        sheet.bendSteps = {
            "1. Mærk midten og " + CmAsMmText(folded.markOffsetCm) + " mm til hver side",
            "2. Buk den ene ende 180° om skabelonen fra mærket",
            "3. Buk den anden ende; enderne mødes med " + CmAsMmText(folded.endGapCm) + " mm mellemrum",
            "4. Kontrollér: " + CmAsMmText(folded.tipToTipCm) + " mm yderkant til yderkant",
        };
    } else if (list.split) {
        const sim::SplitDipoleCut &split = *list.split;
        sheet.dipoleHeading = "Delt dipol (mål i mm)";
        sheet.dipole.push_back("Skær to stykker på " + CmAsMmText(split.pieceCm) +
                               " mm. Monteret i linje med " + CmAsMmText(split.endGapCm) +
                               " mm mellemrum ved fødepunktet er dipolen " + CmAsMmText(split.tipToTipCm) +
                               " mm fra spids til spids.");
    }
}

// The balun's wiring, for the kind the dipole takes.
void WiringLines(const sim::CutList &list, SheetTexts &sheet)
{
    SheetTexts::WiringLabels &labels = sheet.wiringLabels;
    labels.leftEnd = "dipolens venstre ende";
    labels.rightEnd = "dipolens højre ende";
    labels.downLead = "nedføring til modtageren";
    sheet.wiringHeading = "Balunens ledninger (tegningen er ikke i målestok)";
    // Finds a balun piece by its part key and gives its cut length in mm, or a dash when the list
    // has no such piece. The dash is made a std::string because a lambda's return statements must
    // all deduce the same type.
    const auto cut = [&](const char *part) {
        for (const sim::CutPiece &piece : list.balun)
            if (piece.part == part)
                return CmAsMmText(piece.cutCm);
        return std::string("–");
    };
    // A folded dipole takes one loop, so junction and secondCable stay empty. The other branch
    // describes two cables and sets both; it is taken whenever folded is not set, without asking
    // for split.
    if (list.folded) {
        const std::string loop = cut("balun_loop");
        labels.firstCable = "sløjfe " + loop + " mm (λ/2)";
        labels.shields = "alle tre skærme loddes sammen, ikke til dipolen";
        sheet.wiring = {
            "4:1-balun af én kabelsløjfe på " + loop +
                " mm: sløjfens ene inderleder til dipolens venstre ende, den anden til højre ende.",
            "Nedføringens inderleder går også til dipolens venstre ende. Nedføringens og "
            "sløjfens to skærme loddes sammen og rører ikke dipolen.",
        };
    } else {
        const std::string piece = cut("balun_piece"), loop = cut("balun_loop");
        labels.firstCable = "stykke " + piece + " mm (λ/4)";
        labels.secondCable = "sløjfe " + loop + " mm (3λ/4)";
        labels.junction = "samling: inderledere sammen, skærme sammen";
        labels.shields = "skærmene sammen, ikke til dipolen";
        sheet.wiring = {
            "1:1-balun af to kabler: stykket på " + piece +
                " mm fra samlingen til dipolens venstre ende, sløjfen på " + loop +
                " mm til højre ende; hvert kabels inderleder til sin ende.",
            "Ved dipolen loddes de to skærme sammen og rører ikke dipolen. I samlingen går "
            "nedføringens inderleder til begge kablers inderledere og skærmen til begge skærme.",
        };
    }
}

// Words joined as a list is read: "a", "a og b", "a, b og c".
std::string Listed(const std::vector<std::string> &words)
{
    std::string text;
    // The first position is tested before the last one, because a single word is both and must get
    // no "og". With three words the separators are nothing, ", " and " og ".
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " og " : ", ") + words[i];
    return text;
}

// Which lengths of rod to buy, and why those.
std::string BoughtRodsLine(const sim::RodStockPlan &plan)
{
    // The stock lengths are turned into metres once and used twice: listed as what is sold, and
    // for the limit named when pieces are too long.
    std::vector<std::string> sold;
    for (const double cm : sim::kSoldRodLengthsCm)
        sold.push_back(NumberText(cm / 100));
    std::string line;
    if (!plan.bars.empty()) {
        // The bars come longest first: count each length as it comes.
        std::vector<std::string> bought;
        double total = 0;
        for (std::size_t i = 0; i < plan.bars.size();) {
            // Walks to the end of a run of equal bars: 600, 600 and 200 cm give 2 × 6 m and 1 × 2
            // m, with a total of 14 m. The lengths are compared exactly, so equal bars must carry
            // the identical value, and they must stand next to each other.
            std::size_t same = i;
            while (same < plan.bars.size() && plan.bars[same].lengthCm == plan.bars[i].lengthCm)
                ++same;
            bought.push_back(std::to_string(same - i) + " × " +
                             NumberText(plan.bars[i].lengthCm / 100) + " m");
            total += plan.bars[i].lengthCm * double(same - i);
            // The loop has no step of its own; this jump past the run is what moves it on. The run
            // holds at least the bar it started from.
            i = same;
        }
        // The total is left out for a single bar, where it would repeat the length just given.
        line = "Køb " + Listed(bought) +
               (plan.bars.size() > 1 ? " (" + NumberText(total / 100) + " m i alt)" : "") +
               ": af de længder, der sælges (" + Listed(sold) +
               " m), er det mindst muligt rør til alle stykkerne, med så få stænger som muligt. ";
    }
    // The last stock length is named as the limit, so kSoldRodLengthsCm must end with its longest
    // length and must not be empty.
    if (!plan.tooLong.empty())
        line += "Stykker over " + sold.back() + " m købes efter mål eller samles. ";
    return line + "Hvert savsnit er regnet med " + CmAsMmText(sim::kSawKerfCm) + " mm.";
}

// Fills the material table in the order rods, boom, cable, each row with the four cells of the
// header, and then the two notes.
void MaterialLines(const sim::YagiModel &antenna, const sim::CutList &list, SheetTexts &sheet)
{
    sheet.materialHeading = "Materialer";
    sheet.material.header = {{"Materiale", "Køb", "Til overs", "Skæres i stykker (mm)"}};
    // The same plan feeds the table rows and the buying advice in BoughtRodsLine, so the two name
    // the same bars.
    const sim::RodStockPlan plan = sim::PackRodStock(sim::RodCuts(list));
    const std::string rod = "Rør Ø " + RodText(antenna);
    for (std::size_t i = 0; i < plan.bars.size(); ++i) {
        const sim::StockBar &bar = plan.bars[i];
        std::string cuts;
        // Joins the bar's pieces with plus signs; the test for an empty string keeps a sign from
        // standing before the first.
        for (const sim::RodCut &cut : bar.cuts)
            cuts += (cuts.empty() ? "" : " + ") + CmAsMmText(cut.cm);
        sheet.material.rows.push_back({i == 0 ? rod : "", NumberText(bar.lengthCm / 100) + " m",
                                       CmAsMmText(bar.leftOverCm) + " mm", cuts});
    }
    // Pieces too long for any stock bar are bought to measure, one row each, with nothing left
    // over to tell. The rod is named here just when no stock bar has a row above that names it.
    for (const sim::RodCut &cut : plan.tooLong)
        sheet.material.rows.push_back({plan.bars.empty() ? rod : "", "efter mål", "–", CmAsMmText(cut.cm)});
    // With an overhang this is the finished boom. Without one it is the bare distance from the
    // reflector to the last element, which is why the row then says "mindst".
    const double boom = list.boomLengthCm + 2 * list.overhangCm;
    sheet.material.rows.push_back(
        {list.inputs.boomDiameterCm > 0 ? "Bom Ø " + NumberText(list.inputs.boomDiameterCm) + " cm"
                                        : "Bom",
         list.overhangCm > 0 ? CmAsMmText(boom) + " mm" : "mindst " + CmAsMmText(boom) + " mm", "", ""});
    // Adds the cut lengths, not the lengths in free air, since the cut cable is what has to be
    // bought.
    double cable = 0;
    for (const sim::CutPiece &piece : list.balun)
        cable += piece.cutCm;
    sheet.material.rows.push_back(
        {"75 Ω kabel, faktor " + NumberText(list.inputs.velocityFactor), CmAsMmText(cable) + " mm", "", ""});
    sheet.materialNotes.push_back(BoughtRodsLine(plan));
    sheet.materialNotes.push_back("Kablet er balunens; nedføringen til modtageren kommer oven i.");
}

// The first four labels are set for any dipole. The mark and the bending template are labelled for
// a folded dipole alone, so those two fields stay empty for a split one.
void TemplateLines(const sim::CutList &list, SheetTexts &sheet)
{
    sheet.rulerLabel = "10 cm: mål efter, før du bruger skabelonen";
    sheet.centreLabel = "midte";
    sheet.tipLabel = "yderkant";
    sheet.continuesLabel = "stangen fortsætter";
    if (list.folded) {
        const sim::FoldedDipoleCut &folded = *list.folded;
        sheet.templateTitle = "Skabelon 1:1 – foldet dipol";
        sheet.templateLabel = "skabelon Ø " + CmAsMmText(folded.foldDiameterCm) + " mm";
        sheet.markLabel = "bukkemærke, " + CmAsMmText(folded.markOffsetCm) + " mm fra midten";
        sheet.gapLabel = CmAsMmText(folded.endGapCm) + " mm";
        sheet.templateLines = {
            "Udskriv arket i 100 % (uden tilpasning til siden), og mål linealen: den skal være "
            "præcis 10 cm.",
            "Læg stangen på tegningen med midten på midtermærket; bukkemærket sidder " +
                CmAsMmText(folded.markOffsetCm) +
                " mm fra midten. Buk fra mærket om skabelonen, og "
                "læg den bukkede ende på tegningen for at kontrollere bredden (" +
                CmAsMmText(folded.foldWidthCm) + " mm).",
        };
    } else if (list.split) {
        const sim::SplitDipoleCut &split = *list.split;
        sheet.templateTitle = "Skabelon 1:1 – delt dipol";
        sheet.gapLabel = CmAsMmText(split.endGapCm) + " mm";
        sheet.templateLines = {
            "Udskriv arket i 100 % (uden tilpasning til siden), og mål linealen: den skal være "
            "præcis 10 cm.",
            "Læg de to stykker på tegningen med " + CmAsMmText(split.endGapCm) +
                " mm mellemrum ved fødepunktet; hvert stykke er " + CmAsMmText(split.pieceCm) + " mm.",
        };
    }
}

} // namespace

std::string SheetDesignLine(const sim::YagiModel &antenna)
{
    // The design line names the rod the design was worked out for; the sheet
    // is cut from the rod that was simulated.
    const std::string rod = ", rør ";
    const std::string &line = antenna.designLine;
    // The last match is used, so the same words earlier in the line are kept. Everything from the
    // match on is replaced: a line ending in ", rør 0,6 cm" ends in ", rør 0,8 cm" for a 0.8 cm
    // rod. A line that names no rod gets the rod added at its end.
    const std::size_t at = line.rfind(rod);
    return (at == std::string::npos ? line : line.substr(0, at)) + rod + RodText(antenna);
}

// The list, the figures and the antenna must describe the same antenna, because the texts draw on
// all three without comparing them.
SheetTexts SheetTextsOf(const sim::YagiModel &antenna, bool corrected, const sim::CutList &list,
                        const sim::SimulationFigures &figures,
                        const std::optional<sim::BandFigures> &shorter,
                        const std::optional<sim::BandFigures> &longer,
                        const std::vector<std::string> &unreached,
                        const sim::SimulationFigures *finer)
{
    const bool overhang = list.overhangCm > 0;
    SheetTexts sheet;
    sheet.title = "Korvatin – byggeark";
    sheet.lengthsLabel = corrected ? kCorrectedLengthsLabel : kPrintedLengthsLabel;
    sheet.lengthsLine = "Længderne på arket er " + sheet.lengthsLabel;
    sheet.designLine = SheetDesignLine(antenna);
    sheet.inputs = InputLines(antenna, list);
    // The heading is set together with the sentences, so with no missed goals both stay empty. The
    // workshop warnings below follow the same rule.
    if (!unreached.empty()) {
        sheet.missedHeading = "Ikke alle mål er nået";
        sheet.missed = unreached;
    }
    sheet.workshop = WorkshopWarnings(list);
    if (!sheet.workshop.empty())
        sheet.workshopHeading = "Før du skærer og borer";

    sheet.cutListHeading = "Skæreliste og boreplan (mål i mm)";
    // Both heading lines and each row have eight cells. Without an overhang the last cell is left
    // blank rather than dropped, so the columns still line up.
    sheet.cutList.header = {
        {"Nr.", "Element", "Elektrisk", "Bom-", "Skær til", "Hul", "Afstand fra",
         overhang ? "Boring fra" : ""},
        {"", "", "længde", "korrektion", "", "Ø", "reflektoren", overhang ? "bommens ende" : ""}};
    // One hole size serves all rows, because it depends on the rod's diameter alone.
    const std::string hole = CmAsMmText(sim::HoleDiameterCm(antenna.rodDiameterCm));
    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        const sim::CutPiece &piece = list.elements[i];
        const bool dipole = piece.part == "dipole";
        std::string cut = CmAsMmText(piece.cutCm);
        // For a split dipole the cut length is that of one piece, and two are needed.
        if (dipole && list.split)
            cut = "2 × " + cut;
        // The last column moves the zero point from the reflector to the boom's end: 3 cm of
        // overhang and a position of 25 cm put the hole at 280 mm. The dipole shows a dash for the
        // correction, as it is cut without one.
        sheet.cutList.rows.push_back(
            {std::to_string(i + 1), piece.name, CmAsMmText(piece.lengthCm),
             dipole ? "–" : CmAsMmText(piece.boomCorrectionCm), cut, hole,
             CmAsMmText(piece.positionCm) + (dipole ? MovedDipoleMark(list.dipoleMoveCm) : ""),
             overhang ? CmAsMmText(list.overhangCm + piece.positionCm) : ""});
    }
    sheet.drillingNotes = DrillingNotes(antenna, list);
    sheet.towardsTransmitter = "mod senderen";
    sheet.frontEnd = "forende";
    sheet.backEnd = "bagende";

    DipoleLines(list, sheet);

    sheet.balunHeading = "Balun (mål i mm)";
    sheet.balun.header = {{"Kabelstykke", "I fri luft", "Forkortningsfaktor", "Skær til"}};
    for (const sim::CutPiece &piece : list.balun)
        sheet.balun.rows.push_back({piece.name, CmAsMmText(piece.lengthCm),
                                    "× " + NumberText(list.inputs.velocityFactor), CmAsMmText(piece.cutCm)});
    WiringLines(list, sheet);
    MaterialLines(antenna, list, sheet);

    // The reference for the SWR, used in its table row and in the plot's title. It follows the
    // antenna's dipole kind while the cutting texts follow the cut list, so the two must agree.
    const std::string feed = antenna.dipole == DipoleKind::Folded ? "300 Ω" : "75 Ω";
    sheet.figuresHeading = "Simuleret med nec2c i det bedømte bånd " +
                           HalfAwayText(antenna.bandLowMHz, 2) + " - " +
                           HalfAwayText(antenna.bandHighMHz, 2) + " MHz";
    sheet.figures.header = {{"", "1 mm kortere", "som listen", "1 mm længere"}};
    const sim::BandFigures asCut = sim::BandFiguresOf(figures);
    // Without a finer simulation the optional stays empty, and AsCut then writes the figures
    // without ±.
    const std::optional<sim::BandFigures> asCutFiner =
        finer ? std::optional(sim::BandFiguresOf(*finer)) : std::nullopt;
    // Builds one row in the column order of the header: shorter, as cut, longer. The same member
    // pointer and decimals go to all three cells, so a row cannot mix two figures.
    const auto figureRow = [&](std::string label, double sim::BandFigures::*value, int decimals) {
        sheet.figures.rows.push_back({std::move(label), Figure(shorter, value, decimals),
                                      AsCut(asCut, asCutFiner, value, decimals),
                                      Figure(longer, value, decimals)});
    };
    figureRow(MinGainName() + " (dBi)", &sim::BandFigures::minGainDbi, 1);
    figureRow(MinFrontToBackName() + " (dB)", &sim::BandFigures::minFbDb, 1);
    figureRow(MinFrontToRearName() + " (dB)", &sim::BandFigures::minFrDb, 1);
    figureRow(MaxSwrName() + " mod " + feed, &sim::BandFigures::maxSwr, 2);
    // The table's lengths that do not suit the rods send the builder to the corrected ones.
    if (!corrected)
        if (const std::optional<std::string> warning = TableLengthsWarning(antenna, figures))
            sheet.figureNotes.push_back(*warning);
    // One missing side is enough for the note, which explains the dashes Figure writes in that
    // column.
    if (!shorter || !longer)
        sheet.figureNotes.push_back(
            "Alle elementer 1 mm kortere eller længere er ikke simuleret for dette ark (–).");

    sheet.plotTitle = SwrAgainst(feed) +
                      " over frekvensgennemløbet; båndet er gråt, stiplet linje ved SWR " +
                      HalfAwayText(sim::kCorrectionSwrGoal, 1);
    TemplateLines(list, sheet);
    return sheet;
}

std::string SheetDrawingHeading(double scale)
{
    // One decimal is kept just for a scale below 10 that is not whole: 7.5 keeps its half and 8 is
    // written as it is, while 12.4 is rounded to 12.
    return "Bommen set ovenfra, målestok 1:" +
           HalfAwayText(scale, scale < 10 && scale != std::floor(scale) ? 1 : 0) +
           "; numrene som i skærelisten";
}

std::string SheetBoomDimension(const std::string &lengthMm, bool overhang)
{
    // Without an overhang the measure is not called the boom, since the builder then adds the ends
    // and the boom comes out longer.
    return overhang ? " bom " + lengthMm + " mm " : " " + lengthMm + " mm ";
}

std::string SheetTemplateScale(TemplateView view)
{
    // Whole shares the final return with any value outside the enum, so the function has a text to
    // give on every path.
    switch (view) {
    case TemplateView::Whole:
        break;
    case TemplateView::RightHalf:
        return "Dipolens højre halvdel i målestok 1:1 (dipolen er længere end arket)";
    case TemplateView::MiddleAndEnd:
        return "Dipolens midte og højre ende i målestok 1:1, afbrudt imellem (dipolen er længere "
               "end arket)";
    case TemplateView::FeedPoint:
        return "Dipolens midte ved fødepunktet i målestok 1:1 (dipolen er længere end arket)";
    }
    return "Dipolen i målestok 1:1";
}

std::string SheetTemplateLeftOut(const std::string &lengthMm)
{
    return lengthMm + " mm ikke tegnet";
}

} // namespace korvatin::present
