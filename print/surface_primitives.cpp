/*
 * Builds rectangle outlines and turns nominal sizes into device units for laying out text and
 * pictures. The printing functions return the y for the next item, so a caller stacks items by
 * feeding each result into the next call. Conversions meet in MulDiv and Round, which treat halves
 * differently, so swapping one for the other can move an item by a unit.
 */
#include "print/surface_primitives.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/number_text.h"
#include "print/page_surface.h"

namespace korvatin {

namespace {

// Shift from the given x to the item's left edge. Centring widths 5 and 7 gives -2 and -4, as
// halves go to the even neighbour.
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

// Quarter circles drawn as cubic curves: the control points lie this share
// of the radius from the ends.
constexpr double kQuarterCircle = 0.5522847498307936;

} // namespace

void PagePath::addRect(double x, double y, double width, double height)
{
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    close();
}

void PagePath::addRoundedRect(double x, double y, double width, double height, double radius)
{
    // The cap keeps neighbouring corners from overlapping: 100 by 40 with radius 30 gets r = 20,
    // and the straight left and right edges shrink to nothing.
    const double r = std::min({radius, width / 2, height / 2});
    // Measured from the corner, not from the arc's end: about 8.95 for r = 20.
    const double k = r * (1 - kQuarterCircle);
    const double right = x + width, bottom = y + height;
    moveTo(x + r, y);
    lineTo(right - r, y);
    cubicTo(right - k, y, right, y + k, right, y + r);
    lineTo(right, bottom - r);
    cubicTo(right, bottom - k, right - k, bottom, right - r, bottom);
    lineTo(x + r, bottom);
    cubicTo(x + k, bottom, x, bottom - k, x, bottom - r);
    lineTo(x, y + r);
    cubicTo(x, y + k, x + k, y, x + r, y);
    close();
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t numerator = std::int64_t{a} * b;
    std::int64_t divisor = c;
    // The sign moves to the numerator so that the remainder test works on positive numbers. For -5
    // * 1 / 2 the magnitude 5 gives quotient 2, remainder 1, and the result is -3.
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

int CmToPageX(const PageSurface &page, double cm)
{
    return Round(page.width() / 21.0L * cm);
}

int CmToPageY(const PageSurface &page, double cm)
{
    return Round(page.height() / 29.7L * cm);
}

int EmHeight(const PageSurface &page, int pointSize)
{
    // With 72 points to the inch, 12 points at 600 dpi give 100 units.
    return MulDiv(pointSize, page.dpiY(), 72);
}

int PrintTextLine(PageSurface &page, int x, int y, std::string_view text, int pointSize,
                  FontStyle style, PrintAlign align)
{
    const int em = EmHeight(page, pointSize);
    const bool bold = style == FontStyle::Bold;
    const int offset = align == AlignLeft ? 0 : AlignOffset(page.textWidth(text, em, bold), align);
    page.drawText(x + offset, y, text, em, bold);
    return y + Round(em * 1.2L);
}

int PrintPicture(PageSurface &page, const SurfacePicture &picture, int x, int y, int percent,
                 PrintAlign align)
{
    const int pageWidth = page.width();
    // The bitmap's own size only gives the aspect ratio; the printed size
    // comes from the share of the page width.
    const int fullHeight = MulDiv(picture.height, pageWidth, picture.width);
    const int width = Round(pageWidth * percent / 100.0L);
    const int height = Round(fullHeight * percent / 100.0L);
    // Width 500 on a page 1000 wide gives x = 250, which is already centred for AlignLeft;
    // AlignCenter would then shift it on to 0.
    if (x == -1)
        x = Round((pageWidth - width) / 2.0L);
    if (y == -1)
        y = Round((page.height() - height) / 2.0L);
    page.drawPicture(picture, {x + AlignOffset(width, align), y, width, height});
    return y + Round(height * 1.2L);
}

std::vector<std::string> WrappedLines(const PageSurface &page, std::string_view text, int room,
                                      int em, bool bold)
{
    std::vector<std::string> lines;
    std::string current;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        // Runs of blanks collapse to one, and leading or trailing blanks vanish.
        if (word.empty())
            continue;
        std::string longer =
            current.empty() ? std::string(word) : current + ' ' + std::string(word);
        // A line's first word is accepted unmeasured, so an overlong word never leaves an empty
        // line before it.
        if (!current.empty() && page.textWidth(longer, em, bold) > room) {
            lines.push_back(std::move(current));
            current = word;
        } else {
            current = std::move(longer);
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

} // namespace korvatin
