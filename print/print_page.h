#pragma once

class QImage;
class QPainterPath;
class QRect;
class QString;

namespace korvatin {

// The page the printout is drawn on: the printable area of one printer page,
// in whole device units, origin at its top-left corner, y growing downwards.
// The printer implements it with a QPainter (painter_page.h); the tests
// replace it with a recorder.
class PrintPage
{
public:
    virtual ~PrintPage() = default;

    // Printable width and height in device units, asked afresh at every use.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Vertical resolution in dots per inch: font sizes in points become
    // device units through it.
    virtual int dpiY() const = 0;

    // Width of a text in device units, in the page's sans-serif face with a
    // character height (without internal leading) of emHeight device units.
    virtual int textWidth(const QString &text, int emHeight, bool bold) const = 0;
    // Draws a text with the top-left corner of its cell at (x, y), on an
    // opaque white cell that blanks whatever lies beneath it.
    virtual void drawText(int x, int y, const QString &text, int emHeight, bool bold) = 0;
    // Draws the whole image stretched into target.
    virtual void drawPicture(const QImage &image, const QRect &target) = 0;
    // Strokes the path, in device units, with a black pen penWidth units
    // wide, dashed when asked: the lines of a drawing or a plot, kept as
    // lines so that they stay sharp at any resolution.
    virtual void drawPath(const QPainterPath &path, int penWidth, bool dashed) = 0;
    // Fills the rectangle with a light grey that text and lines stand out on.
    virtual void shadeRect(const QRect &rect) = 0;
};

} // namespace korvatin
