#pragma once

// The build sheet on the desktop's printer: its plain layout
// (build_sheet.h) drawn on a Qt page.

#include "print/build_sheet.h"

class QPrinter;

namespace korvatin {

class PageSurface;

// Lays the sheet's first page out, top to bottom.
void PrintBuildSheetPage(PageSurface &page, const BuildSheet &sheet);

// Prints the sheet and its 1:1 template on two portrait pages of the printer, titled
// "Korvatin byggeark" in the print queue. Returns false when the printer
// cannot be opened.
bool PrintBuildSheetToPrinter(QPrinter &printer, const BuildSheet &sheet);

} // namespace korvatin
