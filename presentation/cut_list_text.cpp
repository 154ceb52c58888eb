#include "presentation/cut_list_text.h"

#include "inputs/design_inputs.h"
#include "presentation/simulation_text.h"
#include "building/cut_list.h"

namespace korvatin::present {

namespace {

std::string Cm(double value)
{
    return DecimalText(value, 2) + " cm";
}

} // namespace

std::string MovedDipoleMark(double moveCm)
{
    return moveCm == 0 ? std::string() : " (flyttet)";
}

std::string MovedDipoleSentence(double moveCm)
{
    if (moveCm == 0)
        return {};
    return "Dipolen er flyttet " + Cm(moveCm < 0 ? -moveCm : moveCm) +
           (moveCm > 0 ? " mod første direktor" : " mod reflektoren") +
           " fra sin plads i den jævne afstand, så fødeimpedansen passer; bor dens hul der, "
           "hvor listen siger.";
}

std::vector<std::string> CutListColumns()
{
    return {"Del", "Placering", "Længde", "Bomtillæg", "Skæres"};
}

std::vector<CutRow> CutRows(const sim::CutList &list)
{
    std::vector<CutRow> rows;
    for (const sim::CutPiece &piece : list.elements) {
        const bool parasitic = piece.part != "dipole";
        rows.push_back({piece.name,
                        DecimalText(piece.positionCm, 2) +
                            (parasitic ? std::string() : MovedDipoleMark(list.dipoleMoveCm)),
                        DecimalText(piece.lengthCm, 2),
                        parasitic ? DecimalText(piece.boomCorrectionCm, 2) : std::string(),
                        DecimalText(piece.cutCm, 2)});
    }
    for (const sim::CutPiece &piece : list.balun)
        rows.push_back(
            {piece.name, {}, DecimalText(piece.lengthCm, 2), {}, DecimalText(piece.cutCm, 2)});
    return rows;
}

std::vector<std::string> CutListNotes(const sim::CutList &list)
{
    std::vector<std::string> notes;
    if (list.folded)
        notes.push_back("Dipolen bukkes af et lige rør på " + Cm(list.folded->straightRodCm) +
                        ", med bukkemærker " + Cm(list.folded->markOffsetCm) +
                        " fra rørets midte; den er " + Cm(list.folded->tipToTipCm) +
                        " fra spids til spids.");
    if (list.split)
        notes.push_back("Dipolen er to stykker på hver " + Cm(list.split->pieceCm) + " med " +
                        Cm(list.split->endGapCm) + " mellem dem; den er " +
                        Cm(list.split->tipToTipCm) + " fra spids til spids.");
    if (const std::string moved = MovedDipoleSentence(list.dipoleMoveCm); !moved.empty())
        notes.push_back(moved);
    notes.push_back("Bommen: " + Cm(list.boomLengthCm) +
                    " fra reflektoren til sidste direktor, "
                    "elementerne " +
                    MountingName(list.inputs.mounting) +
                    ". Balunkablet er skåret til forkortningsfaktor " +
                    DecimalText(list.inputs.velocityFactor, 2) + ".");
    return notes;
}

std::string CutListHeading(bool corrected, double rodCm)
{
    return corrected ? "Skæreliste i cm – længderne tilpasset til " + CmText(rodCm) + " rør:"
                     : "Skæreliste i cm – rapportens længder:";
}

CutTable CutTableOf(const sim::CutList &list, bool corrected, double rodCm)
{
    return {CutListHeading(corrected, rodCm), CutListColumns(), CutRows(list), CutListNotes(list)};
}

} // namespace korvatin::present
