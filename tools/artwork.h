#pragma once

// The artwork of every picture of the program, drawn with QPainter. Each
// function returns the finished picture at its natural pixel size; the
// windows and the printout place their labels by those pixels, so the
// features named in the comments of artwork.cpp must stay where they are.

#include <QImage>

namespace korvatin::artwork {

QImage AntennaDrawing(bool foldedDipole); // fig1, fig2: 315 x 565
QImage CalculatorPicture();               // beregnkn: 126 x 123

// Element pictures of the printout.
QImage StraightRod(int width);  // reflektor 293, director 262: 7 high
QImage SplitDipoleRod();        // ligedipol: 275 x 6
QImage FoldedDipoleRod();       // foldetdipol: 275 x 30

// Construction window.
QImage BendOverTemplate();      // Image1: 253 x 173
QImage MarkedRod();             // Image2: 391 x 84
QImage FoldedDipoleSketch();    // Image3: 180 x 47
QImage SplitDipoleSketch();     // Image4: 398 x 76
QImage Balun11();               // balun11: 525 x 245
QImage Balun41();               // balun41: 525 x 245

QImage ProgramIcon(int size);   // square, transparent corners

} // namespace korvatin::artwork
