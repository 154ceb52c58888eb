#include "tools/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace korvatin::artwork {

namespace {

const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);

// A canvas of the picture's natural size times scale; painters on it work in
// natural pixels once Scale has been applied.
QImage Canvas(int width, int height, const QColor &background, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

// Left alone at scale 1, so the natural-size pictures are drawn exactly as
// they always were.
void Scale(QPainter &painter, int scale)
{
    if (scale != 1)
        painter.scale(scale, scale);
}

// A painter set up for the line drawings: antialiased, thin black ink.
void Prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(Qt::NoBrush);
}

// Three passes of a box blur soften the shadows of the antenna drawings. Plain
// integer arithmetic, so the result is the same on every machine.
void BoxBlur(QImage &image, int radius)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<int> sums(static_cast<std::size_t>(std::max(width, height)) * 4);
    auto blurLine = [&](auto pixelAt, int length) {
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<QRgb> line(static_cast<std::size_t>(length));
            for (int i = 0; i < length; ++i)
                line[static_cast<std::size_t>(i)] = *pixelAt(i);
            for (int i = 0; i < length; ++i) {
                int a = 0, r = 0, g = 0, b = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int j = std::clamp(i + k, 0, length - 1);
                    const QRgb p = line[static_cast<std::size_t>(j)];
                    a += qAlpha(p);
                    r += qRed(p);
                    g += qGreen(p);
                    b += qBlue(p);
                }
                const int n = 2 * radius + 1;
                *pixelAt(i) = qRgba(r / n, g / n, b / n, a / n);
            }
        }
    };
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        blurLine([row](int x) { return row + x; }, width);
    }
    for (int x = 0; x < width; ++x)
        blurLine([&image, x](int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)) + x; },
                 height);
}

void ArrowHead(QPainter &painter, QPointF tip, QPointF from, double length = 7.0,
               double halfWidth = 3.5)
{
    const QPointF d = tip - from;
    const double n = std::hypot(d.x(), d.y());
    const QPointF u = d / n;
    const QPointF v(-u.y(), u.x());
    const QPointF base = tip - u * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + v * halfWidth);
    head.lineTo(base - v * halfWidth);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

void Arrow(QPainter &painter, QPointF from, QPointF tip, double length = 7.0)
{
    const QPointF d = tip - from;
    const double n = std::hypot(d.x(), d.y());
    painter.drawLine(from, tip - d / n * (length - 1.0));
    ArrowHead(painter, tip, from, length);
}

void DoubleArrow(QPainter &painter, QPointF a, QPointF b)
{
    const QPointF d = (b - a) / std::hypot((b - a).x(), (b - a).y());
    painter.drawLine(a + d * 6.0, b - d * 6.0);
    ArrowHead(painter, a, b);
    ArrowHead(painter, b, a);
}

// --- Antenna drawings ------------------------------------------------------

// A gold tube seen from above: a dark rim, the body and a highlight along
// the upper side, all with round caps so the ends are rounded.
void GoldTube(QPainter &painter, const QPainterPath &centre, Qt::PenCapStyle cap)
{
    auto stroke = [&](const QColor &colour, double width, QPointF shift) {
        painter.save();
        painter.translate(shift);
        painter.strokePath(centre, QPen(colour, width, Qt::SolidLine, cap, Qt::RoundJoin));
        painter.restore();
    };
    stroke(QColor(139, 101, 8), 7.0, {0, 0});
    stroke(QColor(214, 168, 40), 5.0, {0, -0.4});
    stroke(QColor(246, 214, 112), 2.2, {0, -1.2});
    stroke(QColor(255, 246, 206), 0.8, {0, -1.6});
}

void TubeShadow(QPainter &painter, const QPainterPath &centre, Qt::PenCapStyle cap)
{
    painter.strokePath(centre.translated(2.5, 3.0),
                       QPen(QColor(0, 0, 0, 110), 7.0, Qt::SolidLine, cap, Qt::RoundJoin));
}

// A straight rod occupying rows top .. top + 7 and columns left .. right.
QPainterPath RodCentre(double left, double right, double top)
{
    QPainterPath path;
    path.moveTo(left + 3.5, top + 3.5);
    path.lineTo(right - 3.5, top + 3.5);
    return path;
}

} // namespace

QImage AntennaDrawing(bool foldedDipole, int scale)
{
    // Rows and extents are fixed: the main window sets its element labels
    // just above these rods, and cuts the picture off between two elements.
    struct Tube
    {
        QPainterPath centre;
        Qt::PenCapStyle cap;
    };
    std::vector<Tube> tubes;
    const double top = foldedDipole ? 36 : 32;
    tubes.push_back({RodCentre(18, 291, top), Qt::RoundCap});
    if (foldedDipole) {
        // Flat loop, outside y 108 .. 133 and x 29 .. 273; the lower rod is
        // open between x 141 and 160, where the cable is fastened.
        const double upper = 111.5, lower = 129.5, radius = 9.0;
        const double leftBend = 32.5 + radius, rightBend = 269.5 - radius;
        QPainterPath loop;
        loop.moveTo(141 - 3.5, lower);
        loop.lineTo(leftBend, lower);
        loop.arcTo(QRectF(leftBend - radius, upper, 2 * radius, 2 * radius), 270, -180);
        loop.lineTo(rightBend, upper);
        loop.arcTo(QRectF(rightBend - radius, upper, 2 * radius, 2 * radius), 90, -180);
        loop.lineTo(160 + 3.5, lower);
        tubes.push_back({loop, Qt::RoundCap});
    } else {
        tubes.push_back({RodCentre(32, 145, 112), Qt::RoundCap});
        tubes.push_back({RodCentre(163, 276, 112), Qt::RoundCap});
    }
    for (int director = 0; director < 5; ++director)
        tubes.push_back({RodCentre(48, 261, top + 160 + 80 * director), Qt::RoundCap});

    QImage shadow = Canvas(315, 565, Qt::transparent, scale);
    {
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::Antialiasing);
        Scale(painter, scale);
        for (const Tube &tube : tubes)
            TubeShadow(painter, tube.centre, tube.cap);
    }
    BoxBlur(shadow, scale); // one natural pixel

    QImage image = Canvas(315, 565, kPaper, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, shadow); // pixel for pixel, before the scale
    Scale(painter, scale);
    for (const Tube &tube : tubes)
        GoldTube(painter, tube.centre, tube.cap);
    return image;
}

QImage CalculatorPicture(int scale)
{
    // Sits on the calculate button, so the background is the button's face;
    // the window masks that exact colour away, at every scale.
    QImage image = Canvas(126, 123, QColor(240, 240, 240), scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF body(10, 8, 106, 106);
    QImage shadow = Canvas(126, 123, Qt::transparent, scale);
    {
        QPainter shade(&shadow);
        shade.setRenderHint(QPainter::Antialiasing);
        Scale(shade, scale);
        shade.setPen(Qt::NoPen);
        shade.setBrush(QColor(0, 0, 0, 90));
        shade.drawRoundedRect(body.translated(3, 4), 16, 16);
    }
    BoxBlur(shadow, 2 * scale);
    painter.drawImage(0, 0, shadow); // pixel for pixel, before the scale
    Scale(painter, scale);

    QLinearGradient bodyShade(body.topLeft(), body.bottomRight());
    bodyShade.setColorAt(0, QColor(212, 214, 218));
    bodyShade.setColorAt(1, QColor(150, 153, 160));
    painter.setPen(QPen(QColor(90, 92, 98), 1.5));
    painter.setBrush(bodyShade);
    painter.drawRoundedRect(body, 16, 16);

    const double keyRadius = 20.5;
    const QPointF keys[4] = {{38, 36}, {88, 36}, {38, 86}, {88, 86}};
    for (int k = 0; k < 4; ++k) {
        const QPointF c = keys[k];
        QRadialGradient keyShade(c + QPointF(-7, -8), keyRadius * 1.6);
        keyShade.setColorAt(0, QColor(98, 102, 112));
        keyShade.setColorAt(1, QColor(30, 32, 38));
        painter.setPen(QPen(QColor(15, 15, 18), 1.2));
        painter.setBrush(keyShade);
        painter.drawEllipse(c, keyRadius, keyRadius);

        painter.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap));
        const double s = 8.5;
        switch (k) {
        case 0: // plus
            painter.drawLine(c + QPointF(-s, 0), c + QPointF(s, 0));
            painter.drawLine(c + QPointF(0, -s), c + QPointF(0, s));
            break;
        case 1: // minus
            painter.drawLine(c + QPointF(-s, 0), c + QPointF(s, 0));
            break;
        case 2: // times
            painter.drawLine(c + QPointF(-s * 0.75, -s * 0.75), c + QPointF(s * 0.75, s * 0.75));
            painter.drawLine(c + QPointF(-s * 0.75, s * 0.75), c + QPointF(s * 0.75, -s * 0.75));
            break;
        default: // divide
            painter.drawLine(c + QPointF(-s, 0), c + QPointF(s, 0));
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(c + QPointF(0, -6.5), 2.4, 2.4);
            painter.drawEllipse(c + QPointF(0, 6.5), 2.4, 2.4);
            break;
        }
    }
    return image;
}

// --- Element pictures of the printout ---------------------------------------

namespace {

// A light-grey rod with a darker rim, stroked along the centre line.
void GreyRod(QPainter &painter, const QPainterPath &centre, double width)
{
    painter.strokePath(centre, QPen(QColor(140, 140, 140), width, Qt::SolidLine, Qt::FlatCap,
                                    Qt::RoundJoin));
    painter.strokePath(centre, QPen(QColor(205, 205, 205), width - 2.0, Qt::SolidLine,
                                    Qt::FlatCap, Qt::RoundJoin));
}

QPainterPath Line(QPointF a, QPointF b)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    return path;
}

} // namespace

QImage StraightRod(int width, int scale)
{
    // Five pixels of rod inside a one-pixel white border.
    QImage image = Canvas(width, 7, kPaper, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Scale(painter, scale);
    GreyRod(painter, Line({1, 3.5}, {width - 1.0, 3.5}), 5.0);
    return image;
}

QImage SplitDipoleRod(int scale)
{
    // Four pixels of rod, split at the middle by a gap of six pixels.
    QImage image = Canvas(275, 6, kPaper, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Scale(painter, scale);
    GreyRod(painter, Line({1, 3}, {134, 3}), 4.0);
    GreyRod(painter, Line({140, 3}, {274, 3}), 4.0);
    return image;
}

QImage FoldedDipoleRod(int scale)
{
    // Two runs joined by half-round ends; the lower run is open for six
    // pixels at the middle.
    QImage image = Canvas(275, 30, kPaper, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Scale(painter, scale);
    const double upper = 3.5, lower = 26.5, radius = (lower - upper) / 2;
    const double leftBend = 1.0 + 2.5 + radius, rightBend = 274.0 - 2.5 - radius;
    QPainterPath loop;
    loop.moveTo(134.5, lower);
    loop.lineTo(leftBend, lower);
    loop.arcTo(QRectF(leftBend - radius, upper, 2 * radius, 2 * radius), 270, -180);
    loop.lineTo(rightBend, upper);
    loop.arcTo(QRectF(rightBend - radius, upper, 2 * radius, 2 * radius), 90, -180);
    loop.lineTo(140.5, lower);
    GreyRod(painter, loop, 5.0);
    return image;
}

// --- Construction window ----------------------------------------------------

namespace {

void OutlinedBar(QPainter &painter, const QRectF &bar)
{
    painter.save();
    painter.setBrush(kPaper);
    painter.drawRect(bar);
    painter.restore();
}

} // namespace

QImage MarkedRod(int scale)
{
    // The window puts "Markering", "Centrum", "Markering" over the arrows at
    // a quarter, half and three quarters of the width, and the two mark
    // distances under the double arrows.
    QImage image = Canvas(391, 84, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const double rodTop = 30.5, rodBottom = 36.5;
    OutlinedBar(painter, QRectF(QPointF(4.5, rodTop), QPointF(386.5, rodBottom)));
    const double marks[3] = {98.5, 195.5, 293.5};
    for (double x : marks) {
        Arrow(painter, {x, 7}, {x, rodTop - 1.5});
        painter.setPen(QPen(kInk, 2.0));
        painter.drawLine(QPointF(x, rodTop - 4), QPointF(x, rodBottom + 4));
        painter.setPen(QPen(kInk, 1.0));
        painter.drawLine(QPointF(x, rodBottom + 5), QPointF(x, 58));
    }
    DoubleArrow(painter, {marks[0] + 0.5, 53.5}, {marks[1] - 0.5, 53.5});
    DoubleArrow(painter, {marks[1] + 0.5, 53.5}, {marks[2] - 0.5, 53.5});
    return image;
}

QImage BendOverTemplate(int scale)
{
    // The template's ring is centred where the window writes "Skabelon";
    // the mark arrow stands under the label "Markering" above the picture,
    // and the label for the bending direction sits by the lower end of the
    // curved arrow at the left.
    QImage image = Canvas(253, 173, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const QPointF centre(150, 95);
    const double outer = 44, inner = 27, rod = 8;

    // Hatched ring.
    QPainterPath ring;
    ring.addEllipse(centre, outer, outer);
    ring.addEllipse(centre, inner, inner);
    ring.setFillRule(Qt::OddEvenFill);
    painter.save();
    painter.setClipPath(ring);
    for (double d = -2 * outer; d <= 2 * outer; d += 5.0)
        painter.drawLine(centre + QPointF(d - outer, outer), centre + QPointF(d + outer, -outer));
    painter.restore();
    painter.drawEllipse(centre, outer, outer);
    painter.drawEllipse(centre, inner, inner);

    // The rod in its bent position, dashed: round the left of the ring and
    // back to the right underneath it.
    const double bentOuter = outer + rod;
    QPainterPath bent;
    bent.moveTo(centre.x(), centre.y() - bentOuter);
    bent.arcTo(QRectF(centre.x() - bentOuter, centre.y() - bentOuter, 2 * bentOuter,
                      2 * bentOuter),
               90, 180);
    bent.lineTo(centre.x() + 52, centre.y() + bentOuter);
    bent.lineTo(centre.x() + 52, centre.y() + outer);
    bent.lineTo(centre.x(), centre.y() + outer);
    bent.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), 270, -180);
    painter.save();
    painter.setPen(QPen(kInk, 1.2, Qt::DashLine));
    painter.drawPath(bent);
    painter.restore();

    // The straight rod across the top, touching the ring, out of the right edge.
    const double rodBottom = centre.y() - outer;
    OutlinedBar(painter, QRectF(QPointF(6.5, rodBottom - rod), QPointF(260, rodBottom)));
    painter.setPen(QPen(kInk, 2.0));
    painter.drawLine(QPointF(centre.x(), rodBottom - rod - 3), QPointF(centre.x(), rodBottom + 3));
    painter.setPen(QPen(kInk, 1.0));
    Arrow(painter, {centre.x(), 4}, {centre.x(), rodBottom - rod - 3.5});

    // Thick curved arrow: bend downwards round the template.
    const double sweep = 82;
    const QRectF arc(centre.x() - sweep, centre.y() - sweep, 2 * sweep, 2 * sweep);
    const double startAngle = 148, endAngle = 226;
    QPainterPath direction;
    direction.arcMoveTo(arc, startAngle);
    direction.arcTo(arc, startAngle, endAngle - startAngle - 9);
    painter.strokePath(direction, QPen(kInk, 5.0, Qt::SolidLine, Qt::FlatCap));
    auto onArc = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return centre + QPointF(std::cos(a) * sweep, -std::sin(a) * sweep);
    };
    ArrowHead(painter, onArc(endAngle), onArc(endAngle - 12), 15.0, 8.0);
    return image;
}

QImage FoldedDipoleSketch(int scale)
{
    // The finished folded dipole; the gap arrows under the lower side leave
    // room on their right for the window's "ca. ... cm." text.
    QImage image = Canvas(180, 47, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const double left = 4.5, right = 175.5, top = 6.5, bottom = 33.5, thickness = 4.0;
    const double gapLeft = 86.5, gapRight = 93.5;

    auto stadium = [&](double inset) {
        const double r = (bottom - top) / 2 - inset;
        const double l = left + inset, rt = right - inset, t = top + inset, b = bottom - inset;
        QPainterPath path;
        path.moveTo(gapLeft, b);
        path.lineTo(l + r, b);
        path.arcTo(QRectF(l, t, 2 * r, 2 * r), 270, -180);
        path.lineTo(rt - r, t);
        path.arcTo(QRectF(rt - 2 * r, t, 2 * r, 2 * r), 90, -180);
        path.lineTo(gapRight, b);
        return path;
    };
    QPainterPath outline = stadium(0);
    outline.lineTo(gapRight, bottom - thickness);
    outline.connectPath(stadium(thickness).toReversed());
    outline.closeSubpath();
    painter.setBrush(kPaper);
    painter.drawPath(outline);
    painter.setBrush(Qt::NoBrush);

    Arrow(painter, {gapLeft - 14, 40.5}, {gapLeft + 0.5, 40.5}, 6.0);
    Arrow(painter, {gapRight + 14, 40.5}, {gapRight - 0.5, 40.5}, 6.0);
    return image;
}

QImage SplitDipoleSketch(int scale)
{
    // The length labels stand over the two double arrows, the gap text right
    // of the gap arrows, and "Tilslutningspunkter" under the picture where
    // the two arrows point up at the lead ends.
    QImage image = Canvas(398, 76, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const double barTop = 15.5, barBottom = 20.5, leadBottom = 52.5;
    const double leftLead = 190.5, rightLead = 207.5, leadWidth = 5.0;

    QPainterPath leftPiece;
    leftPiece.moveTo(8.5, barTop);
    leftPiece.lineTo(leftLead + leadWidth, barTop);
    leftPiece.lineTo(leftLead + leadWidth, leadBottom);
    leftPiece.lineTo(leftLead, leadBottom);
    leftPiece.lineTo(leftLead, barBottom);
    leftPiece.lineTo(8.5, barBottom);
    leftPiece.closeSubpath();
    QPainterPath rightPiece;
    rightPiece.moveTo(389.5, barTop);
    rightPiece.lineTo(rightLead - leadWidth, barTop);
    rightPiece.lineTo(rightLead - leadWidth, leadBottom);
    rightPiece.lineTo(rightLead, leadBottom);
    rightPiece.lineTo(rightLead, barBottom);
    rightPiece.lineTo(389.5, barBottom);
    rightPiece.closeSubpath();
    painter.setBrush(kPaper);
    painter.drawPath(leftPiece);
    painter.drawPath(rightPiece);
    painter.setBrush(Qt::NoBrush);

    DoubleArrow(painter, {8.5, 8.5}, {leftLead + leadWidth, 8.5});
    DoubleArrow(painter, {rightLead - leadWidth, 8.5}, {389.5, 8.5});
    painter.drawLine(QPointF(8.5, 5), QPointF(8.5, barTop - 2));
    painter.drawLine(QPointF(389.5, 5), QPointF(389.5, barTop - 2));

    Arrow(painter, {leftLead - 26, 38.5}, {leftLead - 2, 38.5}, 6.0);
    Arrow(painter, {rightLead + 28, 38.5}, {rightLead + 2, 38.5}, 6.0);

    Arrow(painter, {168, 74}, {leftLead + 1, leadBottom + 3});
    Arrow(painter, {230, 74}, {rightLead - 1, leadBottom + 3});
    return image;
}

// --- Baluns -----------------------------------------------------------------

namespace {

const double kCable = 12.0;
const QColor kCableGrey(178, 178, 178);
const QColor kConductor(214, 24, 24);

// Cables are grey bands with a black outline; their cut ends are white ovals
// where the centre conductor (red) and the screen (thick black) come out.
void CableBand(QPainter &painter, const QPainterPath &centre)
{
    painter.strokePath(centre, QPen(kInk, kCable + 2.0, Qt::SolidLine, Qt::FlatCap,
                                    Qt::RoundJoin));
    painter.strokePath(centre, QPen(kCableGrey, kCable, Qt::SolidLine, Qt::FlatCap,
                                    Qt::RoundJoin));
}

void CutEnd(QPainter &painter, QPointF end)
{
    painter.save();
    painter.setPen(QPen(kInk, 1.0));
    painter.setBrush(kPaper);
    painter.drawEllipse(end, 3.5, kCable / 2 + 0.5);
    painter.restore();
}

void Screen(QPainter &painter, const QPainterPath &path)
{
    painter.strokePath(path, QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A conductor drawn with a white edge, so that where it passes over a screen
// the two clearly do not touch; joints are marked with dots.
void Conductor(QPainter &painter, const QPainterPath &path, bool overScreen = false)
{
    if (overScreen)
        painter.strokePath(path, QPen(kPaper, 6.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(kConductor, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Joint(QPainter &painter, QPointF at, const QColor &colour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(at, 3.5, 3.5);
    painter.restore();
}

void Terminal(QPainter &painter, QPointF at, const QColor &colour)
{
    painter.save();
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(kPaper);
    painter.drawEllipse(at, 4.0, 4.0);
    painter.restore();
}

QPainterPath Polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

} // namespace

QImage Balun11(int scale)
{
    // Places follow the window's labels: "Vilkårlig længde" over the short
    // receiver cable, the piece length over the straight top cable, the
    // receiver text under the left terminals, "Her monteres dipolen" under
    // the right terminals and the loop length inside the loop.
    QImage image = Canvas(525, 245, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const double upper = 37, lower = 59;
    const double receiverLeft = 40, receiverRight = 104, splitLeft = 160, right = 478;

    QPainterPath loop;
    loop.moveTo(splitLeft, lower);
    loop.lineTo(200, lower);
    loop.cubicTo(236, lower, 168, 92, 168, 140);
    loop.cubicTo(168, 190, 232, 215, 312, 215);
    loop.cubicTo(392, 215, 458, 190, 458, 140);
    loop.cubicTo(458, 92, 390, lower, 426, lower);
    loop.lineTo(right, lower);

    CableBand(painter, Polyline({{receiverLeft, upper}, {receiverRight, upper}}));
    CableBand(painter, Polyline({{splitLeft, upper}, {right, upper}}));
    CableBand(painter, loop);
    for (QPointF end : {QPointF(receiverLeft, upper), QPointF(receiverRight, upper),
                        QPointF(splitLeft, upper), QPointF(splitLeft, lower),
                        QPointF(right, upper), QPointF(right, lower)})
        CutEnd(painter, end);

    // Receiver end.
    Screen(painter, Polyline({{receiverLeft - 1, upper + 5}, {17, 43}}));
    Conductor(painter, Polyline({{receiverLeft, upper}, {17, 29}}));
    Terminal(painter, {12, 29}, kConductor);
    Terminal(painter, {12, 43}, kInk);

    // Where the cable splits: every screen to one joint, the conductors to
    // the red dot.
    const QPointF screenJoint(142, 48);
    Screen(painter, Polyline({{receiverRight + 1, upper + 5}, screenJoint}));
    Screen(painter, Polyline({{splitLeft - 1, upper + 5}, screenJoint}));
    Screen(painter, Polyline({{splitLeft - 1, lower - 5}, screenJoint}));
    Joint(painter, screenJoint, kInk);
    Conductor(painter, Polyline({{receiverRight, upper}, {splitLeft, upper}}));
    Conductor(painter, Polyline({{119, upper}, {119, lower}, {splitLeft, lower}}), true);
    Joint(painter, {119, upper}, kConductor);

    // Dipole end: the two screens bridged, each conductor to its terminal.
    painter.fillRect(QRectF(right - 12, upper + 6, 6, lower - upper - 12), kInk);
    Conductor(painter, Polyline({{right, upper}, {504, upper}}));
    Conductor(painter, Polyline({{right, lower}, {504, 56}}));
    Terminal(painter, {508, upper}, kConductor);
    Terminal(painter, {508, 56}, kConductor);
    return image;
}

QImage Balun41(int scale)
{
    // The window writes the title across the top, the receiver text left of
    // the left terminals, "Her monteres dipolen" under the right terminals
    // and the loop length inside the loop; the printout sets the loop's
    // caption left of its lower left curve.
    QImage image = Canvas(525, 245, kPaper, scale);
    QPainter painter(&image);
    Prepare(painter);
    Scale(painter, scale);
    const double receiver = 40, loopUpper = 62, loopLower = 84;
    const double left = 54, right = 472;

    QPainterPath loop;
    loop.moveTo(right, loopUpper);
    loop.lineTo(250, loopUpper);
    loop.cubicTo(150, loopUpper, 92, 100, 92, 150);
    loop.cubicTo(92, 185, 130, 200, 200, 200);
    loop.lineTo(370, 200);
    loop.cubicTo(415, 200, 440, 180, 440, 145);
    loop.cubicTo(440, 105, 440, loopLower, right, loopLower);

    CableBand(painter, Polyline({{left, receiver}, {right, receiver}}));
    CableBand(painter, loop);
    for (QPointF end : {QPointF(left, receiver), QPointF(right, receiver),
                        QPointF(right, loopUpper), QPointF(right, loopLower)})
        CutEnd(painter, end);

    // Receiver end.
    Screen(painter, Polyline({{left - 1, receiver + 5}, {39, 49}}));
    Conductor(painter, Polyline({{left, receiver}, {39, 33}}));
    Terminal(painter, {34, 33}, kConductor);
    Terminal(painter, {34, 49}, kInk);

    // Dipole end: all three screens bridged, the receiver conductor and the
    // loop's upper end to the upper terminal, the loop's lower end to the
    // lower one.
    painter.fillRect(QRectF(right - 12, receiver + 6, 6, loopUpper - receiver - 12), kInk);
    painter.fillRect(QRectF(right - 12, loopUpper + 6, 6, loopLower - loopUpper - 12), kInk);
    const QPointF join(492, 51);
    Conductor(painter, Polyline({{right, receiver}, join}));
    Conductor(painter, Polyline({{right, loopUpper}, join}));
    Conductor(painter, Polyline({join, {504, 51}}));
    Joint(painter, join, kConductor);
    Conductor(painter, Polyline({{right, loopLower}, {479, 74}, {504, 72}}));
    Terminal(painter, {508, 51}, kConductor);
    Terminal(painter, {508, 72}, kConductor);
    return image;
}

// --- Program icon -----------------------------------------------------------

QImage ProgramIcon(int size)
{
    QImage image = Canvas(size, size, Qt::transparent, 1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(74, 136, 214));
    tile.setColorAt(1, QColor(26, 72, 150));
    painter.setPen(QPen(QColor(18, 50, 110), 1.5));
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    // A Yagi from above: the boom along the tile, reflector at the back,
    // dipole, then shorter directors towards the front.
    const QColor gold(240, 190, 50);
    const QColor rim(120, 84, 6);
    auto rod = [&](QPointF a, QPointF b, double width) {
        painter.setPen(QPen(rim, width + 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
        painter.setPen(QPen(gold, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
    };
    rod({12, 32}, {54, 32}, 3.0);
    const double elements[5][2] = {{14, 21}, {24, 18}, {34, 14}, {43, 13}, {52, 12}};
    for (const auto &element : elements)
        rod({element[0], 32 - element[1]}, {element[0], 32 + element[1]}, 3.4);
    return image;
}

} // namespace korvatin::artwork
