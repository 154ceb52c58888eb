#pragma once

// The antenna to cut: the simulated (electrical) lengths of a model, with the
// boom correction added to the parasitic elements, the dipole's rod or pieces
// worked out as the construction window does for that length, and the balun's
// cable shortened by its velocity factor. Lengths in cm, rounded to hundredths
// as the report rounds them.
//
//     YagiModel (corrected or printed) + BuildInputs
//         -> MakeCutList -> CutList -> CutListTable (command line)
//                                   -> the build sheet, the simulation window

#include <optional>
#include <string>
#include <vector>

#include "engine/calculation.h"
#include "building/build_inputs.h"

namespace korvatin::sim {

struct YagiModel;

struct CutPiece
{
    std::string part;      // "reflector", "dipole", "director1".., "balun_piece", "balun_loop"
    std::string name;      // Danish: "Reflektor", "Dipol", "Direktor 1", ..
    double positionCm = 0; // along the boom from the reflector; 0 for the balun
    double lengthCm = 0;   // electrical length; for the balun the free-space length
    double cutCm = 0;      // what to cut: element + boom correction, the dipole's rod or
                           // one of its pieces, the cable for its velocity factor
    double boomCorrectionCm = 0; // added to lengthCm for a reflector or director
};

// The folded dipole bent from one straight rod round the template, for the
// dipole's tip-to-tip length.
struct FoldedDipoleCut
{
    double tipToTipCm = 0;    // the dipole's length, outside of bend to outside of bend
    double straightRodCm = 0; // the straight rod to cut
    double markOffsetCm = 0;  // from the rod's centre to each of the two bend marks
    // The two bend marks measured from one end of the rod, each the nearest
    // hundredth to where it belongs (worked out before anything is rounded).
    double firstMarkCm = 0, secondMarkCm = 0;
    double straightSideCm = 0; // the unbroken side between the bends
    double bendLengthCm = 0;   // rod taken up by one bend
    double foldWidthCm = 0;    // outside width across a bend
    double rodDiameterCm = 0, foldDiameterCm = 0, endGapCm = 0;
};

// The split dipole: two pieces in line, the feed gap between them.
struct SplitDipoleCut
{
    double tipToTipCm = 0;
    double pieceCm = 0; // each of the two pieces
    double endGapCm = 0;
    double rodDiameterCm = 0;
};

struct CutList
{
    std::vector<CutPiece> elements; // reflector, dipole, director1..N, in boom order
    std::vector<CutPiece> balun;    // balun_piece (split dipole only), balun_loop
    DipoleKind dipole = DipoleKind::Split;
    std::optional<FoldedDipoleCut> folded; // set for a folded dipole
    std::optional<SplitDipoleCut> split;   // set for a split dipole
    double spacingCm = 0;                  // between neighbours, as printed
    double boomLengthCm = 0; // reflector to last director, as the report gives the antenna's length
    double overhangCm = 0;   // boom beyond the reflector and beyond the last director
    double centreMHz = 0;    // the frequency the boom correction is worked out for
    double dipoleMoveCm = 0; // the dipole's place moved from the even spacing (YagiModel)
    double rodDiameterCm = 0; // of every element
    BuildInputs inputs;
};

// The cut list of the antenna. The antenna is expected to be one that
// ModelError accepts, and the inputs ones that BuildInputsError accepts.
// Throws RoundingOverflow for lengths beyond the report's rounding.
CutList MakeCutList(const YagiModel &antenna, const BuildInputs &inputs);

// The cut list as the command line prints it: tab-separated, decimal point,
// two decimals, a header line "part\tposition_cm\tlength_cm\tcut_cm", the
// elements and then the balun's pieces, each line ended by a newline.
std::string CutListTable(const CutList &list);

} // namespace korvatin::sim
