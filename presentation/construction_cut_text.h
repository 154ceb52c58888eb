#pragma once

// The dipole and the balun as they are cut once the lengths are corrected:
// the page's construction drawing labels its rod, marks and cable with these
// figures, and its texts are these sentences. The balun's cable is given as
// it is cut, shortened by its velocity factor, beside its length in free air.

#include <string>
#include <vector>

namespace korvatin::sim {
struct CutList;
}

namespace korvatin::present {

struct CutConstruction
{
    // Lengths in cm with the decimal comma, as the drawing labels them.
    std::string rod;          // the folded dipole's straight rod, or each split piece
    std::string markOffset;   // folded: from the rod's centre to each bend mark
    std::string endGap;       // between the dipole's ends
    std::string foldDiameter; // folded: the template's diameter
    std::string balunPiece;   // split: the 1:1 balun's piece of cable, as cut
    std::string balunLoop;    // the balun's loop of cable, as cut
    std::vector<std::string> lines;
};

CutConstruction CutConstructionOf(const sim::CutList &list);

} // namespace korvatin::present
