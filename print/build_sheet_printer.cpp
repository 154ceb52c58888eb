#include "print/build_sheet_printer.h"

#include <QString>

#include "print/painter_page.h"
#include "print/print_primitives.h"

namespace korvatin {

void PrintBuildSheetPage(PrintPage &page, const BuildSheet &sheet)
{
    PrintPageSurface surface(page);
    LayBuildSheet(surface, sheet);
}

bool PrintBuildSheetToPrinter(QPrinter &printer, const BuildSheet &sheet)
{
    return PrintOnePage(printer, QStringLiteral("Korvatin byggeark"),
                        [&sheet](PrintPage &page) { PrintBuildSheetPage(page, sheet); });
}

} // namespace korvatin
