#include "print/build_sheet_printer.h"

#include <QString>

#include "print/painter_page.h"

namespace korvatin {

void PrintBuildSheetPage(PageSurface &page, const BuildSheet &sheet)
{
    LayBuildSheet(page, sheet);
}

bool PrintBuildSheetToPrinter(QPrinter &printer, const BuildSheet &sheet)
{
    return PrintOnePage(printer, QStringLiteral("Korvatin byggeark"),
                        [&sheet](PainterPage &page) { PrintBuildSheetPage(page, sheet); });
}

} // namespace korvatin
