#include "print/print_primitives.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <climits>
#include <cstdint>

#include "engine/number_text.h"
#include "print/print_page.h"

namespace korvatin {

namespace {

int AlignOffset(int width, PrintAlign align)
{
    switch (align) {
    case AlignRight:
        return -width;
    case AlignCenter:
        return -Round(width / 2.0L);
    case AlignLeft:
        break;
    }
    return 0;
}

} // namespace

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t numerator = std::int64_t{a} * b;
    std::int64_t divisor = c;
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    const bool negative = numerator < 0;
    const std::int64_t magnitude = negative ? -numerator : numerator;
    // Rounding the magnitude up from a half gives halves away from zero.
    std::int64_t quotient = magnitude / divisor;
    if (2 * (magnitude % divisor) >= divisor)
        ++quotient;
    if (negative)
        quotient = -quotient;
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return static_cast<int>(quotient);
}

int Round(long double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

int CmToPageX(const PrintPage &page, double cm)
{
    return Round(page.width() / 21.0L * cm);
}

int CmToPageY(const PrintPage &page, double cm)
{
    return Round(page.height() / 29.7L * cm);
}

int EmHeight(const PrintPage &page, int pointSize)
{
    return MulDiv(pointSize, page.dpiY(), 72);
}

int PrintTextLine(PrintPage &page, int x, int y, const QString &text, int pointSize,
                  FontStyle style, PrintAlign align)
{
    const int em = EmHeight(page, pointSize);
    const bool bold = style == FontStyle::Bold;
    const int offset = align == AlignLeft ? 0 : AlignOffset(page.textWidth(text, em, bold), align);
    page.drawText(x + offset, y, text, em, bold);
    return y + Round(em * 1.2L);
}

int PrintPicture(PrintPage &page, const QImage &picture, int x, int y, int percent,
                 PrintAlign align)
{
    const int pageWidth = page.width();
    // The bitmap's own size only gives the aspect ratio; the printed size
    // comes from the share of the page width.
    const int fullHeight = MulDiv(picture.height(), pageWidth, picture.width());
    const int width = Round(pageWidth * percent / 100.0L);
    const int height = Round(fullHeight * percent / 100.0L);
    if (x == -1)
        x = Round((pageWidth - width) / 2.0L);
    if (y == -1)
        y = Round((page.height() - height) / 2.0L);
    StretchDrawGraphic(page, QRect(x + AlignOffset(width, align), y, width, height), picture);
    return y + Round(height * 1.2L);
}

void StretchDrawGraphic(PrintPage &page, const QRect &destination, const QImage &bitmap)
{
    page.drawPicture(bitmap.convertToFormat(QImage::Format_RGB888), destination);
}

} // namespace korvatin
