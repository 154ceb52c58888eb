#pragma once

// The layout of the printed page: one A4 portrait page with the design of
// the last calculation, in plain C++, so that the desktop's printer and the
// browser's PDF lay out the same page from the same code.

#include <array>
#include <string>
#include <vector>

#include "engine/design.h"

namespace korvatin {

class PageSurface;

// The pictures of the page, by the key the surface knows them by.
enum class PagePicture : int {
    Image1,    // the rod bent round the template (folded dipole)
    Image2,    // the marked straight rod (folded dipole)
    Image4,    // the two rods of the ordinary dipole with their gap
    Balun11,   // the 1:1 balun of the ordinary dipole
    Balun41,   // the 4:1 balun of the folded dipole
    Reflektor, // one picture per kind of element
    Ligedipol,
    Foldetdipol,
    Director,
};
inline constexpr int kPagePictureCount = 9;
// The program's name of each picture, by PagePicture.
inline constexpr std::array<const char *, kPagePictureCount> kPagePictureNames = {
    "Image1",    "Image2",    "Image4",      "balun11", "balun41",
    "reflektor", "ligedipol", "foldetdipol", "director"};

struct AntennaPageInput
{
    // The report memo's lines exactly as it displays them, wrapped lines and
    // empty lines included, in UTF-8. A last empty line is not printed.
    std::vector<std::string> lines;
    int elementCount = 3; // 3 to 7
    bool almdipol = true; // the ordinary split dipole; false for the folded one
    AntennaDesign design; // the design of the last calculation
    // Width and height in pixels of each picture, by PagePicture.
    std::array<std::array<int, 2>, kPagePictureCount> pictureSizes{};
};

// Lays the whole printout out on the page, from the heading at the top to the
// element column on the right. Text that does not fit runs off the page.
void LayAntennaPage(PageSurface &page, const AntennaPageInput &input);

} // namespace korvatin
