#pragma once

#include <QStringList>

#include "print/printout.h"

namespace korvatin::test {

// A printout as the main window would hand it over: the report of a real
// calculation for a channel (or DAB block), laid out as the report memo
// shows it, and the program's pictures.
PrintoutInput SamplePrintout(const char *channel, int elementCount, bool almdipol);

// Pictures of the sizes the printout expects; the real ones when the
// program's pictures are part of the build.
PrintoutPictures SamplePictures();

} // namespace korvatin::test
