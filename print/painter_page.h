#pragma once

#include <QString>

#include <functional>

#include "print/image_page.h"

class QPainter;
class QPrinter;

namespace korvatin {

struct PrintoutInput;

// The page of a QPainter that is active on a printer, a PDF writer or an
// image: device units are the device's own pixels, and the printable area
// is the device's paint area.
class PainterPage : public ImagePage
{
public:
    explicit PainterPage(QPainter &painter);

    int width() const override;
    int height() const override;
    int dpiY() const override;
    int textWidth(std::string_view text, int emHeight, bool bold) const override;
    void drawText(int x, int y, std::string_view text, int emHeight, bool bold) override;
    void drawPicture(const SurfacePicture &picture, const PageRect &target) override;
    void drawPath(const PagePath &path, int penWidth, bool dashed) override;
    void shadeRect(const PageRect &rect) override;

private:
    QPainter &m_painter;
    QString m_family;
};

// The printer's default face where the program's own is not installed.
QString PrintFontFamily();

// Opens the printer for one portrait page, titled title in the print queue,
// and lets layout draw on it. Returns false when the printer cannot be
// opened.
bool PrintOnePage(QPrinter &printer, const QString &title,
                  const std::function<void(PainterPage &)> &layout);

// Prints the printout on one portrait page of the printer, titled "Korvatin"
// in the print queue. Returns false when the printer cannot be opened.
bool PrintToPrinter(QPrinter &printer, const PrintoutInput &input);

} // namespace korvatin
