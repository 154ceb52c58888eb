/*
 * Draws the build sheet's pages on a Qt printer, one layout after another from kBuildSheetPages,
 * all through a single QPainter that stays open across the page breaks.
 */
#include "print/build_sheet_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QString>

#include "print/painter_page.h"

namespace korvatin {

void PrintBuildSheetPage(PageSurface &page, const BuildSheet &sheet)
{
    LayBuildSheet(page, sheet);
}

bool PrintBuildSheetToPrinter(QPrinter &printer, const BuildSheet &sheet)
{
    printer.setDocName(QStringLiteral("Korvatin byggeark"));
    // The layouts assume a portrait sheet, whatever the print dialog chose.
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool first = true;
    for (const auto lay : kBuildSheetPages) {
        // begin() has already opened the first page, so newPage() runs only between layouts;
        // calling it before the first would leave a blank sheet.
        if (!first && !printer.newPage()) {
            painter.end();
            return false;
        }
        first = false;
        PainterPage page(painter);
        lay(page, sheet);
    }
    return painter.end();
}

} // namespace korvatin
