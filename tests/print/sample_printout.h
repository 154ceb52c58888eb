#pragma once

#include <QStringList>

#include "print/printout.h"

namespace korvatin::test {

// A printout as the main window would hand it over: the report of a real
// calculation for a channel (or DAB block), wrapped to the report
// memo's width the way the memo shows it, and the program's pictures.
PrintoutInput SamplePrintout(const char *channel, int elementCount, bool almdipol);

// Breaks report lines at spaces to a width in pixels of a font, as a
// word-wrapped text box displays them.
QStringList WrapLines(const QStringList &lines, const QString &family, int pixelSize, int width);

// Pictures of the sizes the printout expects; the real ones when the
// program's pictures are part of the build.
PrintoutPictures SamplePictures();

} // namespace korvatin::test
