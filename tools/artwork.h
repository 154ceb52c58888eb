#pragma once

// The artwork of every picture of the program, drawn with QPainter. Each
// function returns the finished picture at its natural pixel size times
// scale (1, or 2 for the twins used on scaled screens and in the printout);
// the windows and the printout place their labels by the natural pixels, so
// the features named in the comments of artwork.cpp must stay where they are,
// and a twin draws the same artwork with every length, pen and blur doubled.

#include <QImage>

namespace korvatin::artwork {

QImage AntennaDrawing(bool foldedDipole, int scale = 1); // fig1, fig2: 315 x 565
QImage CalculatorPicture(int scale = 1);                // beregnkn: 126 x 123

// Element pictures of the printout.
QImage StraightRod(int width, int scale = 1); // reflektor 293, director 262: 7 high
QImage SplitDipoleRod(int scale = 1); // ligedipol: 275 x 6
QImage FoldedDipoleRod(int scale = 1); // foldetdipol: 275 x 30

// Construction window.
QImage BendOverTemplate(int scale = 1); // Image1: 253 x 173
QImage MarkedRod(int scale = 1); // Image2: 391 x 84
QImage FoldedDipoleSketch(int scale = 1); // Image3: 180 x 47
QImage SplitDipoleSketch(int scale = 1); // Image4: 398 x 76
QImage Balun11(int scale = 1); // balun11: 525 x 245
QImage Balun41(int scale = 1); // balun41: 525 x 245

QImage ProgramIcon(int size);   // square, transparent corners

} // namespace korvatin::artwork
