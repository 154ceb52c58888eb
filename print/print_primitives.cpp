/*
 * Converts Qt texts, images and outlines to and from the plain types of the page surface, leaving
 * placement and drawing to the plain primitives and the page.
 */
#include "print/print_primitives.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include "print/image_page.h"

namespace korvatin {

int PrintTextLine(PageSurface &page, int x, int y, const QString &text, int pointSize,
                  FontStyle style, PrintAlign align)
{
    // The UTF-8 std::string selects the plain overload; passing the QString on would call this
    // function again.
    return PrintTextLine(page, x, y, text.toStdString(), pointSize, style, align);
}

int PrintPicture(ImagePage &page, const QImage &picture, int x, int y, int percent,
                 PrintAlign align)
{
    return PrintPicture(page, page.holdPicture(picture), x, y, percent, align);
}

void StretchDrawGraphic(ImagePage &page, const QRect &destination, const QImage &bitmap)
{
    // Width and height come from the QRect directly, since its right() is x + width - 1.
    page.drawPicture(page.holdPicture(bitmap), {destination.x(), destination.y(),
                                                destination.width(), destination.height()});
}

QPainterPath PainterPath(const PagePath &path)
{
    QPainterPath painterPath;
    for (const PagePath::Step &step : path.steps()) {
        switch (step.kind) {
        case PagePath::Kind::Move:
            painterPath.moveTo(step.x, step.y);
            break;
        case PagePath::Kind::Line:
            painterPath.lineTo(step.x, step.y);
            break;
        case PagePath::Kind::Cubic:
            painterPath.cubicTo(step.x1, step.y1, step.x2, step.y2, step.x, step.y);
            break;
        case PagePath::Kind::Close:
            // The step's zero coordinates go unused; Qt then continues from (0, 0), so a further
            // outline needs its own Move.
            painterPath.closeSubpath();
            break;
        }
    }
    return painterPath;
}

} // namespace korvatin
