/*
 * Puts a sim::CutList into Danish for the builder. CutTableOf is the way in for the whole table:
 * it gathers the heading, the column names, the rows and the notes, and CutListNotes in turn ends
 * with what WorkshopWarnings finds. Refused boom or cable inputs take a separate path through
 * BuildInputsError and BuildInputsText, where an empty string means there is nothing to refuse.
 * The figures arrive calculated in cm; here they are only worded, the warnings giving diameters in
 * mm.
 */
#include "presentation/cut_list_text.h"

#include <optional>

#include "engine/number_text.h"
#include "inputs/design_inputs.h"
#include "presentation/simulation_text.h"
#include "building/cut_list.h"
#include "building/workshop_limits.h"

namespace korvatin::present {

std::string BuildInputsText(const sim::BuildInputsRefusal &refusal)
{
    // There is no default, so a compiler can warn when a new kind of refusal lacks its sentence. A
    // kind without a case would fall through to the empty text, which callers read as no refusal.
    switch (refusal.kind) {
    case sim::BuildRefusal::None:
        break;
    case sim::BuildRefusal::BoomUnusable:
        return "Bommens diameter (" + NumberText(refusal.boomCm) +
               " cm) er ikke et brugbart mål; angiv 0 cm eller mere.";
    case sim::BuildRefusal::VelocityFactorUnusable:
        return "Kablets forkortningsfaktor (" + NumberText(refusal.velocityFactor) + ") " +
               VelocityFactorRule();
    case sim::BuildRefusal::BoomTooThick:
        // The 0,055 is written into the sentence while widestCm comes with the refusal, so the two
        // must follow the same limit. At 300 MHz the wavelength is about 100 cm, which puts the
        // limit near 5,5 cm.
        return "Bommen (" + RoundedOrPlainText(refusal.boomCm, 2) + " cm) er for tyk ved " +
               RoundedOrPlainText(refusal.mhz, 3) +
               " MHz: bomkorrektionen gælder kun, når bommens diameter er under 0,055 "
               "af bølgelængden, her under " +
               RoundedOrPlainText(refusal.widestCm, 2) +
               " cm. Brug en tyndere bom, eller montér elementerne isoleret over bommen.";
    }
    return {};
}

std::string BuildInputsError(const BuildInputs &inputs, const sim::YagiModel &antenna)
{
    return BuildInputsText(sim::CheckBuildInputs(inputs, antenna));
}

std::string MovedDipoleMark(double moveCm)
{
    // The mark brings its own leading space because CutRows appends it straight to the position.
    // It tests for exactly 0, as MovedDipoleSentence does, so the mark and the note appear
    // together.
    return moveCm == 0 ? std::string() : " (flyttet)";
}

std::string MovedDipoleSentence(double moveCm)
{
    if (moveCm == 0)
        return {};
    // The sign only chooses the direction and the distance is written without it: a move of -1.5
    // is told as 1,50 cm towards the reflector, +1.5 as the same distance towards the first
    // director.
    return "Dipolen er flyttet " + DecimalText(moveCm < 0 ? -moveCm : moveCm, 2) + " cm" +
           (moveCm > 0 ? " mod første direktor" : " mod reflektoren") +
           " fra sin plads i den jævne afstand, så fødeimpedansen passer; bor dens hul der, "
           "hvor listen siger.";
}

std::vector<std::string> CutListColumns()
{
    // The order must match the fields of CutRow, which CutRows fills by position.
    return {"Del", "Placering", "Længde", "Bomtillæg", "Skæres"};
}

std::vector<CutRow> CutRows(const sim::CutList &list)
{
    std::vector<CutRow> rows;
    for (const sim::CutPiece &piece : list.elements) {
        // Every element but the dipole shows its boom correction, even when that is zero. The
        // dipole's cell stays empty, and its position carries the mark if it was moved.
        const bool parasitic = piece.part != "dipole";
        rows.push_back({piece.name,
                        DecimalText(piece.positionCm, 2) +
                            (parasitic ? std::string() : MovedDipoleMark(list.dipoleMoveCm)),
                        DecimalText(piece.lengthCm, 2),
                        parasitic ? DecimalText(piece.boomCorrectionCm, 2) : std::string(),
                        DecimalText(piece.cutCm, 2)});
    }
    // The balun's pieces come after the elements, with position and boom correction left empty.
    for (const sim::CutPiece &piece : list.balun)
        rows.push_back(
            {piece.name, {}, DecimalText(piece.lengthCm, 2), {}, DecimalText(piece.cutCm, 2)});
    return rows;
}

std::vector<std::string> CutListNotes(const sim::CutList &list)
{
    std::vector<std::string> notes;
    if (list.folded)
        notes.push_back("Dipolen bukkes af et lige rør på " + DecimalText(list.folded->straightRodCm, 2) + " cm" +
                        ", med bukkemærker " + DecimalText(list.folded->markOffsetCm, 2) + " cm" +
                        " fra rørets midte; den er " + DecimalText(list.folded->tipToTipCm, 2) + " cm" +
                        " fra spids til spids.");
    if (list.split)
        notes.push_back("Dipolen er to stykker på hver " + DecimalText(list.split->pieceCm, 2) + " cm" + " med " +
                        DecimalText(list.split->endGapCm, 2) + " cm" + " mellem dem; den er " +
                        DecimalText(list.split->tipToTipCm, 2) + " cm" + " fra spids til spids.");
    if (const std::string moved = MovedDipoleSentence(list.dipoleMoveCm); !moved.empty())
        notes.push_back(moved);
    notes.push_back("Bommen: " + DecimalText(list.boomLengthCm, 2) + " cm" +
                    " fra reflektoren til sidste direktor, "
                    "elementerne " +
                    MountingName(list.inputs.mounting) +
                    ". Balunkablet er skåret til forkortningsfaktor " +
                    DecimalText(list.inputs.velocityFactor, 2) + ".");
    // The loop owns the returned list while it runs, so its strings can be moved rather than
    // copied.
    for (std::string &warning : WorkshopWarnings(list))
        notes.push_back(std::move(warning));
    return notes;
}

std::vector<std::string> WorkshopWarnings(const sim::CutList &list)
{
    std::vector<std::string> warnings;
    // The sentence's rule is an inside bend radius of at least one rod diameter. The radius is
    // half the template, so a 10 mm rod calls for a 20 mm template.
    if (const std::optional<sim::TightBend> bend = sim::TightBendOf(list))
        warnings.push_back(
            "Røret på Ø " + CmAsMmText(bend->rodDiameterCm) +
            " mm kan ikke bukkes 180° om skabelonen på Ø " + CmAsMmText(bend->templateDiameterCm) +
            " mm: med en indvendig bukkeradius under én rørdiameter revner massivt aluminium, og "
            "et rør trykkes fladt eller knækker. Brug en skabelon på mindst Ø " +
            CmAsMmText(bend->leastTemplateCm) +
            " mm (skabelonens diameter); bukkemålene regnes om efter den.");
    if (const std::optional<sim::WideHoles> holes = sim::WideHolesOf(list)) {
        const std::string hole = CmAsMmText(holes->holeCm);
        // Insulated elements sit in bushings, whose holes are given as a minimum; any other
        // mounting that gets a warning is worded as plain holes. The rule in the sentence is a
        // hole of at most half the boom, so an 8 mm hole needs a 16 mm boom.
        warnings.push_back(
            (list.inputs.mounting == BoomMounting::Insulated
                 ? "Bøsningernes huller i bommen, mindst Ø " + hole + " mm,"
                 : "Hullerne på Ø " + hole + " mm") +
            " tager for meget af bommen på Ø " + CmAsMmText(holes->boomDiameterCm) +
            " mm: et hul over halvdelen af bommens diameter svækker den så meget, at den kan "
            "bøje eller knække ved hullerne. Brug en bom på mindst Ø " +
            CmAsMmText(holes->leastBoomCm) +
            " mm, tyndere rør, eller montér elementerne over bommen.");
    }
    return warnings;
}

std::string CutListHeading(bool corrected, double rodCm)
{
    // rodCm is used only for corrected lengths; the report's heading ignores it.
    return corrected ? "Skæreliste i cm – længderne tilpasset til " + CmText(rodCm) + " rør:"
                     : "Skæreliste i cm – rapportens længder:";
}

CutTable CutTableOf(const sim::CutList &list, bool corrected, double rodCm)
{
    return {CutListHeading(corrected, rodCm), CutListColumns(), CutRows(list), CutListNotes(list)};
}

} // namespace korvatin::present
