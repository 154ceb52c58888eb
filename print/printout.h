#pragma once

// The printout: one A4 portrait page with the design of the last calculation.
//
// How the data flows: the main window gathers a PrintoutInput (the lines of
// its report memo as displayed, the element count, the dipole kind,
// the design and the pictures of both windows) and hands it, with the
// printer chosen in the print dialog, to PrintToPrinter (painter_page.h).
// That opens one page and lays the printout out on it with
// PrintAntennaPage, which places every line and picture through the page
// primitives (print_primitives.h); they turn nominal centimetres and points
// into device units and draw on the page surface (page_surface.h), which
// holds the pictures as the QImages they are (image_page.h).

#include <QImage>
#include <QStringList>

#include "engine/design.h"

namespace korvatin {

class ImagePage;

// The pictures that the page shows, as the windows hold them.
struct PrintoutPictures
{
    // Construction window.
    QImage image1;  // the rod bent round the template (folded dipole)
    QImage image2;  // the marked straight rod (folded dipole)
    QImage image4;  // the two rods of the ordinary dipole with their gap
    QImage balun11; // the 1:1 balun of the ordinary dipole
    QImage balun41; // the 4:1 balun of the folded dipole
    // Main window, never shown there: one picture per kind of element.
    QImage reflektor;
    QImage ligedipol;
    QImage foldetdipol;
    QImage director;
};

struct PrintoutInput
{
    // The report memo's lines exactly as it displays them, wrapped
    // lines and empty lines included. A last empty line is not printed.
    QStringList lines;
    int elementCount = 3; // 3 to 7
    bool almdipol = true; // the ordinary split dipole; false for the folded one
    AntennaDesign design; // the design of the last calculation
    PrintoutPictures pictures;
};

// The pictures as the program prints them: the twins of twice the screen
// size, from the program's own resources.
PrintoutPictures ProgramPrintoutPictures();

// Lays the whole printout out on the page, from the heading at the top to the
// element column on the right. Text that does not fit runs off the page.
void PrintAntennaPage(ImagePage &page, const PrintoutInput &input);

} // namespace korvatin
