#pragma once

// The words on the page's drawings: the antenna seen from above, and its
// dipole and balun as they are cut and bent. The figures come written, as
// the construction window or the cut list writes them; here they get their
// names and sentences.

#include <string>
#include <vector>

namespace korvatin::present {

// The dipole's figures in cm, with the decimal comma.
struct DipoleFigures
{
    bool folded = false;
    std::string rod;          // folded: the straight rod; split: each piece
    std::string markOffset;   // folded: from the rod's centre to each bend mark
    std::string endGap;       // between the dipole's ends
    std::string foldDiameter; // folded: the template's diameter
    std::string balunPiece;   // split: the 1:1 balun's piece of cable
    std::string balunLoop;    // the balun's loop of cable
};

struct DipoleDrawingText
{
    std::string caption; // the drawing read aloud
    std::string marks;   // folded: under the centre and the bend marks
    std::string feed;    // split: under the ends where the cable is joined
    std::string gap;     // beside the gap between the ends
    std::string balun;   // beside the balun's cable
    std::vector<std::string> lines; // how to make it, from the report's lengths
};

DipoleDrawingText DipoleDrawingTextOf(const DipoleFigures &figures);

struct TopViewText
{
    std::string caption;            // the drawing read aloud
    std::vector<std::string> names; // under each element, reflector first
    std::string lengths;            // the three lengths in a row under the drawing
};

TopViewText TopViewTextOf(int elementCount, const std::string &designLine,
                          const std::string &reflector, const std::string &dipole,
                          const std::string &director);

} // namespace korvatin::present
