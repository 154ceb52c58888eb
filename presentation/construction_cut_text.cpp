/*
 * Turns a cut list into a written construction: the main measures as text, and sentences that use
 * them. The kind of dipole decides which sentences are made, and the balun pieces are looked up
 * first because both kinds may need them. The dipole sentences reuse the strings already stored in
 * the result, so figures and sentences show the same rounding.
 */
#include "presentation/construction_cut_text.h"

#include "building/cut_list.h"
#include "engine/number_text.h"
#include "presentation/construction_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

namespace {

// Returns the first piece with this part key, or null when there is none. The pointer leads into
// the list, so it is valid just as long as the list is alive and unchanged.
const sim::CutPiece *Balun(const sim::CutList &list, const std::string &part)
{
    for (const sim::CutPiece &piece : list.balun)
        if (piece.part == part)
            return &piece;
    return nullptr;
}

// "skåret til 20,45 cm (24,94 cm i fri luft, forkortningsfaktor 0,82)"
std::string Cable(const sim::CutPiece &piece, double velocityFactor)
{
    return DecimalText(piece.cutCm, 2) + " cm (" + DecimalText(piece.lengthCm, 2) + " cm i fri luft, forkortningsfaktor " +
           NumberText(velocityFactor) + ")";
}

} // namespace

CutConstruction CutConstructionOf(const sim::CutList &list)
{
    CutConstruction c;
    const double factor = list.inputs.velocityFactor;
    const sim::CutPiece *loop = Balun(list, "balun_loop");
    const sim::CutPiece *piece = Balun(list, "balun_piece");
    if (loop)
        c.balunLoop = DecimalText(loop->cutCm, 2);
    if (piece)
        c.balunPiece = DecimalText(piece->cutCm, 2);
    if (list.folded) {
        const sim::FoldedDipoleCut &f = *list.folded;
        c.rod = DecimalText(f.straightRodCm, 2);
        c.markOffset = DecimalText(f.markOffsetCm, 2);
        c.endGap = NumberText(f.endGapCm);
        c.foldDiameter = NumberText(f.foldDiameterCm);
        c.lines.push_back("Dipolen fremstilles af en aluminiumsstang med længden " + c.rod +
                          " cm. Marker centrum af stangen. Mål " + c.markOffset +
                          " cm ud fra centrum af stangen til hver side og lav en markering.");
        c.lines.push_back("Bøj dipolen om en skabelon med diameteren " + c.foldDiameter +
                          " cm. Afstanden mellem enderne skal være ca. " + c.endGap + " cm.");
        // Without a loop in the list the dipole is still described and the balun sentence is left
        // out.
        if (loop)
            c.lines.push_back("Balunen (4:1) er en sløjfe af antennekabel, skåret til " +
                              Cable(*loop, factor) + ".");
    } else if (list.split) {
        const sim::SplitDipoleCut &s = *list.split;
        c.rod = DecimalText(s.pieceCm, 2);
        c.endGap = NumberText(s.endGapCm);
        // The first two sentences are read by index below, so SplitDipoleSentences must return at
        // least two.
        const std::vector<std::string> dipole = SplitDipoleSentences(c.rod, c.endGap, kSpacedCm);
        c.lines.push_back(dipole[0] + " " + dipole[1]);
        // The 1:1 balun needs both cables; with one missing, no half description is written.
        if (loop && piece)
            c.lines.push_back("Balunen (1:1): et stykke kabel skåret til " + Cable(*piece, factor) +
                              " og en sløjfe skåret til " + Cable(*loop, factor) + ".");
    }
    return c;
}

} // namespace korvatin::present
