#include "print/build_sheet_drawings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "print/build_sheet.h"
#include "print/page_surface.h"
#include "print/surface_primitives.h"

namespace korvatin {

namespace {

constexpr int kHeadingSize = 10;
constexpr int kSmallSize = 8;
// A quarter circle as a cubic: the control points' distance per radius.
constexpr double kKappa = 0.5523;

int ThinPen(const PageSurface &page)
{
    return std::max(1, Round(page.dpiY() / 170.0L));
}
int ThickPen(const PageSurface &page)
{
    return std::max(2, Round(page.dpiY() / 64.0L));
}
int LineHeight(const PageSurface &page, int pointSize)
{
    return Round(EmHeight(page, pointSize) * 1.2L);
}
// Device units per real centimetre on paper.
double UnitsPerCm(const PageSurface &page)
{
    return page.dpiY() / 2.54;
}

// Half a circle round (cx, cy) of radius r from the angle `from` (0 right,
// pi/2 down: y grows downwards), turning by +pi or -pi, as two quarters.
void HalfCircle(PagePath &path, double cx, double cy, double r, double from, double turn)
{
    double a = from;
    for (int quarter = 0; quarter < 2; ++quarter) {
        const double b = a + turn / 2;
        const double k = kKappa * r * (turn > 0 ? 1 : -1);
        const double x0 = cx + r * std::cos(a), y0 = cy + r * std::sin(a);
        const double x3 = cx + r * std::cos(b), y3 = cy + r * std::sin(b);
        path.cubicTo(x0 - k * std::sin(a), y0 + k * std::cos(a), x3 + k * std::sin(b),
                     y3 - k * std::cos(b), x3, y3);
        a = b;
    }
}

// Words broken at blanks into lines no wider than room, each line drawn
// from (x, y) down; returns the top of the next line.
int Wrapped(PageSurface &page, int x, int y, int room, std::string_view text, int pointSize,
            FontStyle style, PrintAlign align)
{
    const int em = EmHeight(page, pointSize);
    for (const std::string &line : WrappedLines(page, text, room, em, style == FontStyle::Bold))
        y = PrintTextLine(page, x, y, line, pointSize, style, align);
    return y;
}

// A folded dipole seen from the side it is bent in, schematic: the whole
// side along y, centred on cx; the ends bent up round a bend of radius r.
// rest is how far each end reaches back from its bend; bent says which
// ends are bent (left, right).
PagePath FoldedRod(double cx, double y, double half, double mark, double rest, double r,
                   bool bentLeft, bool bentRight)
{
    PagePath rod;
    if (bentLeft) {
        rod.moveTo(cx - mark + rest, y - 2 * r);
        rod.lineTo(cx - mark, y - 2 * r);
        HalfCircle(rod, cx - mark, y - r, r, -M_PI / 2, -M_PI);
    } else {
        rod.moveTo(cx - half, y);
    }
    if (bentRight) {
        rod.lineTo(cx + mark, y);
        HalfCircle(rod, cx + mark, y - r, r, M_PI / 2, -M_PI);
        rod.lineTo(cx + mark - rest, y - 2 * r);
    } else {
        rod.lineTo(cx + half, y);
    }
    return rod;
}

// One stretch of the dipole drawn at 1:1: the part from fromCm to toCm
// along it, in cm from its middle (right positive), drawn with its middle
// at middleX on the page, so that a point t cm from the middle lies at
// middleX + t cm.
struct TemplatePiece
{
    double fromCm = 0, toCm = 0;
    double middleX = 0;
};

// How the folded dipole is laid out on the template page: the stretches
// drawn, left to right. The rod continues beyond every end of a stretch
// but the dipole's own tips, and is broken off there.
struct TemplateLayout
{
    present::TemplateView view = present::TemplateView::Whole;
    std::vector<TemplatePiece> pieces;
};

// Rod drawn left of the middle when the dipole does not fit, so that the
// middle, its mark and the ends' gap lie on the rod; and the stretch drawn
// right of the middle before the rod is broken off.
constexpr double kLeftOfMiddleCm = 1.5;
constexpr double kRightOfMiddleCm = 3.0;
// The gap between the two sides of a break, on paper.
constexpr double kBreakGapCm = 0.6;

// The folded dipole of tipCm, its bend marks markCm either side of its
// middle, between the page's x from and to, u device units to the cm: all
// of it, centred, where it fits; else its right half from a little left of
// the middle, where that fits, broken off before the left bend; else the
// middle and the right end, with the rod between them left out.
TemplateLayout FoldedTemplateLayout(double tipCm, double markCm, double from, double to, double u)
{
    TemplateLayout layout;
    const double half = tipCm / 2;
    if (tipCm * u <= to - from) {
        layout.view = present::TemplateView::Whole;
        layout.pieces = {{-half, half, (from + to) / 2}};
        return layout;
    }
    const double endMiddle = to - half * u; // where the middle is for the tip to end at `to`
    if (endMiddle - from >= kLeftOfMiddleCm * u) {
        layout.view = present::TemplateView::RightHalf;
        // Broken off on straight rod, short of the left bend.
        const double start = std::max((from - endMiddle) / u, -markCm + kBreakGapCm);
        layout.pieces = {{start, half, endMiddle}};
        return layout;
    }
    layout.view = present::TemplateView::MiddleAndEnd;
    const double middle = from + kLeftOfMiddleCm * u;
    const double resume = middle + (kRightOfMiddleCm + kBreakGapCm) * u;
    layout.pieces = {{-kLeftOfMiddleCm, kRightOfMiddleCm, middle},
                     {(resume - endMiddle) / u, half, endMiddle}};
    return layout;
}

// The folded dipole laid out on the template page from top: both sides of
// the rod as their edges, the bends round the template's disc (dashed), the
// middle's mark, the bend marks and the tips, a jagged break wherever the
// rod goes on beyond what is drawn. Returns the top of what comes next.
int DrawFoldedTemplate(PageSurface &page, const BuildSheet &sheet, const TemplateLayout &layout,
                       int top)
{
    const sim::FoldedDipoleCut &f = *sheet.folded;
    const double u = UnitsPerCm(page);
    const int small = LineHeight(page, kSmallSize);
    const int thin = ThinPen(page);
    const double d = f.rodDiameterCm * u, bendR = (f.foldDiameterCm * u + d) / 2;
    const double baseY = top + small + 2 * bendR + d + 0.3 * u; // the whole side's centre line
    const double topY = baseY - 2 * bendR;
    const double midY = (baseY + topY) / 2;
    // Along the rod in cm from its middle: the bend marks, the ends' gap.
    const double mark = f.straightSideCm / 2, gap = f.endGapCm / 2, tip = f.tipToTipCm / 2;
    const double aboveY = topY - d - small - 0.1 * u; // a label's top over the rod
    const int labelY = Round(baseY + d + 0.5 * u);    // under the rod

    PagePath rod, helpers, breaks;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const TemplatePiece &piece = layout.pieces[i];
        const auto x = [&](double cm) { return piece.middleX + cm * u; };
        const auto inside = [&](double cm) {
            return cm >= piece.fromCm - 1e-9 && cm <= piece.toCm + 1e-9;
        };
        // A side's two edges, d apart, over what of [a, b] the stretch holds.
        const auto edges = [&](double a, double b, double centreY) {
            a = std::max(a, piece.fromCm);
            b = std::min(b, piece.toCm);
            if (b <= a)
                return;
            for (const double e : {-d / 2, d / 2}) {
                rod.moveTo(x(a), centreY + e);
                rod.lineTo(x(b), centreY + e);
            }
        };
        edges(-mark, mark, baseY);
        edges(-mark, -gap, topY);
        edges(gap, mark, topY);
        for (const int side : {-1, 1}) {
            if (!inside(side * tip))
                continue;
            const double bendX = x(side * mark);
            for (const double e : {-d / 2, d / 2}) {
                rod.moveTo(bendX, baseY + e);
                HalfCircle(rod, bendX, midY, bendR + e, M_PI / 2, side > 0 ? -M_PI : M_PI);
            }
            // The template's disc, the bend mark across the rod, the tip.
            const double disc = f.foldDiameterCm * u;
            PagePath outline;
            outline.addRoundedRect(bendX - disc / 2, midY - disc / 2, disc, disc, disc / 2);
            page.drawPath(outline, thin, true);
            helpers.moveTo(bendX, baseY - d - 0.2 * u);
            helpers.lineTo(bendX, baseY + d + 0.4 * u);
            helpers.moveTo(x(side * tip), topY - d);
            helpers.lineTo(x(side * tip), baseY + d + 0.4 * u);
        }
        if (inside(0)) {
            // The middle's mark, across the whole side, where the rod's
            // middle is laid before it is bent.
            helpers.moveTo(x(0), baseY - d - 0.2 * u);
            helpers.lineTo(x(0), baseY + d + 0.4 * u);
        }
        // Broken off: a jagged line across both sides where the rod goes on.
        for (const double end : {piece.fromCm, piece.toCm}) {
            if (std::abs(end) >= tip - 1e-9)
                continue;
            const double at = x(end);
            for (const double centreY : {baseY, topY}) {
                breaks.moveTo(at, centreY - d);
                breaks.lineTo(at + 0.15 * u, centreY - d / 3);
                breaks.lineTo(at - 0.15 * u, centreY + d / 3);
                breaks.lineTo(at, centreY + d);
            }
        }
    }
    page.drawPath(rod, thin, false);
    page.drawPath(helpers, thin, false);
    if (!breaks.empty())
        page.drawPath(breaks, thin, false);

    // The labels: under the rod the middle, the bend mark and the tip; over
    // it the ends' gap, the template and what a break leaves out.
    const TemplatePiece &first = layout.pieces.front(), &last = layout.pieces.back();
    const double middleX = first.middleX, bendX = last.middleX + mark * u;
    PrintTextLine(page, Round(middleX), labelY, sheet.centreLabel, kSmallSize, FontStyle::Plain,
                  AlignCenter);
    PrintTextLine(page, Round(bendX), labelY, sheet.markLabel, kSmallSize, FontStyle::Plain,
                  AlignRight);
    int bottom = PrintTextLine(page, Round(last.middleX + tip * u), labelY + small, sheet.tipLabel,
                               kSmallSize, FontStyle::Plain, AlignRight);
    PrintTextLine(page, Round(middleX), Round(aboveY), sheet.gapLabel, kSmallSize,
                  FontStyle::Plain, AlignCenter);
    PrintTextLine(page, Round(bendX), Round(aboveY), sheet.templateLabel, kSmallSize,
                  FontStyle::Plain, AlignCenter);
    if (first.fromCm > -tip + 1e-9)
        bottom = std::max(bottom, PrintTextLine(page, Round(first.middleX + first.fromCm * u),
                                                labelY + small, sheet.continuesLabel, kSmallSize,
                                                FontStyle::Plain, AlignLeft));
    for (std::size_t i = 1; i < layout.pieces.size(); ++i) {
        const TemplatePiece &before = layout.pieces[i - 1], &after = layout.pieces[i];
        const double between =
            (before.middleX + before.toCm * u + after.middleX + after.fromCm * u) / 2;
        PrintTextLine(page, Round(between), Round(aboveY),
                      present::SheetTemplateLeftOut(CmAsMmText(after.fromCm - before.toCm)),
                      kSmallSize, FontStyle::Plain, AlignCenter);
    }
    return bottom;
}

} // namespace

int DrawBendSteps(PageSurface &page, const BuildSheet &sheet, int left, int right, int top)
{
    if (!sheet.folded || sheet.bendSteps.empty())
        return top;
    const sim::FoldedDipoleCut &folded = *sheet.folded;
    const int steps = int(sheet.bendSteps.size());
    const double panel = double(right - left) / steps;
    const double unit = UnitsPerCm(page);
    const double r = 0.18 * unit;
    // One scale for every step, the straight rod filling most of a panel.
    const double s = 0.8 * panel / folded.straightRodCm;
    const double half = folded.straightRodCm * s / 2;
    const double mark = folded.markOffsetCm * s;
    const double rest = std::max(0.0, half - mark - folded.bendLengthCm * s);
    const double y = top + 2.6 * r + LineHeight(page, kSmallSize);
    const int tick = Round(0.12 * unit);
    int bottom = top;
    for (int i = 0; i < steps; ++i) {
        const double cx = left + panel * (i + 0.5);
        PagePath rod = FoldedRod(cx, y, half, mark, rest, r, i >= 2, i >= 1);
        page.drawPath(rod, ThickPen(page), false);
        PagePath marks;
        if (i == 0) {
            for (const double x : {cx - mark, cx, cx + mark}) {
                marks.moveTo(x, y - tick);
                marks.lineTo(x, y + tick);
            }
        } else if (i == steps - 1) {
            // The tip-to-tip length, from the outside of one bend to the other.
            const double outer = mark + r;
            const double below = y + 1.5 * tick;
            marks.moveTo(cx - outer, below);
            marks.lineTo(cx + outer, below);
            for (const double x : {cx - outer, cx + outer}) {
                marks.moveTo(x, below - tick);
                marks.lineTo(x, below + tick);
            }
        }
        if (!marks.empty())
            page.drawPath(marks, ThinPen(page), false);
        const int captionTop = Round(y + 3 * tick);
        bottom = std::max(bottom, Wrapped(page, Round(cx), captionTop, Round(panel * 0.95),
                                          sheet.bendSteps[std::size_t(i)], kSmallSize,
                                          FontStyle::Plain, AlignCenter));
    }
    return bottom;
}

int DrawBalunWiring(PageSurface &page, const BuildSheet &sheet, int left, int right, int top)
{
    const present::SheetTexts::WiringLabels &labels = sheet.wiringLabels;
    const double u = UnitsPerCm(page);
    const int small = LineHeight(page, kSmallSize);
    // The drawing stands left of centre, its labels in a column to its right,
    // joined by thin leaders.
    const double ox = left + std::min(4.0 * u, (right - left) * 0.22);
    const double oy = top + small + 0.2 * u;
    const auto X = [&](double cm) { return ox + cm * u; };
    const auto Y = [&](double cm) { return oy + cm * u; };
    const double labelX = std::min(double(right) - 6.5 * u, X(8.2));

    PagePath dipole, cables, wires, shields;
    const double pin = 0.08 * u;
    const double a = X(2.5), b = X(5.0), ty = Y(0);
    // The dipole's two ends meeting the feed point.
    dipole.moveTo(X(0.2), ty);
    dipole.lineTo(a - pin, ty);
    dipole.moveTo(b + pin, ty);
    dipole.lineTo(X(7.3), ty);
    for (const double x : {a, b})
        dipole.addRoundedRect(x - pin, ty - pin, 2 * pin, 2 * pin, pin);
    PrintTextLine(page, Round(X(1.0)), Round(ty - small - pin), labels.leftEnd, kSmallSize,
                  FontStyle::Plain, AlignCenter);
    PrintTextLine(page, Round(X(6.5)), Round(ty - small - pin), labels.rightEnd, kSmallSize,
                  FontStyle::Plain, AlignCenter);

    struct Leader
    {
        std::string_view text;
        double x, y;
    };
    std::vector<Leader> leaders;
    double downX = 0, downTop = 0;
    if (!labels.secondCable.empty()) {
        // 1:1: two cables from the junction, the short one to the left end,
        // the long one, coiled, to the right end.
        const double jx = X(2.0), jy = Y(2.2);
        const double pa = X(2.2), pb = X(5.3), py = Y(1.0);
        cables.moveTo(jx, jy);
        cables.lineTo(pa, py);
        cables.moveTo(jx, jy);
        cables.cubicTo(X(4.5), Y(3.6), X(7.4), Y(2.6), pb, py);
        wires.moveTo(pa, py);
        wires.lineTo(a, ty + pin);
        wires.moveTo(pb, py);
        wires.lineTo(b, ty + pin);
        shields.moveTo(pa, py);
        shields.lineTo(pb, py);
        cables.addRoundedRect(jx - 1.5 * pin, jy - 1.5 * pin, 3 * pin, 3 * pin, 1.5 * pin);
        leaders = {{labels.firstCable, X(2.1), Y(1.6)},
                   {labels.shields, X(4.2), py},
                   {labels.secondCable, X(5.6), Y(2.75)},
                   {labels.junction, jx + 1.5 * pin, jy}};
        downX = jx;
        downTop = jy;
    } else {
        // 4:1: the down-lead's and the loop's inner conductors on the left
        // end, the loop's other inner conductor on the right end.
        const double p0 = X(1.6), p1 = X(3.0), p2 = X(4.6), py = Y(1.0);
        cables.moveTo(p1, py);
        cables.lineTo(p1, Y(2.0));
        cables.cubicTo(p1, Y(3.1), p2, Y(3.1), p2, Y(2.0));
        cables.lineTo(p2, py);
        wires.moveTo(p0, py);
        wires.lineTo(a, ty + pin);
        wires.moveTo(p1, py);
        wires.lineTo(a, ty + pin);
        wires.moveTo(p2, py);
        wires.lineTo(b, ty + pin);
        shields.moveTo(p0, py);
        shields.lineTo(p2, py);
        leaders = {{labels.shields, X(3.8), py}, {labels.firstCable, X(4.4), Y(2.6)}};
        downX = p0;
        downTop = py;
    }
    // The down-lead, an arrow at its foot: on to the receiver.
    const double foot = Y(3.3);
    cables.moveTo(downX, downTop);
    cables.lineTo(downX, foot);
    PagePath arrow;
    arrow.moveTo(downX - 0.15 * u, foot - 0.25 * u);
    arrow.lineTo(downX, foot);
    arrow.lineTo(downX + 0.15 * u, foot - 0.25 * u);
    PrintTextLine(page, Round(downX - 0.25 * u), Round(foot - small), labels.downLead, kSmallSize,
                  FontStyle::Plain, AlignRight);

    page.drawPath(dipole, ThickPen(page), false);
    page.drawPath(cables, ThickPen(page), false);
    page.drawPath(wires, ThinPen(page), false);
    page.drawPath(shields, ThinPen(page), true);
    page.drawPath(arrow, ThinPen(page), false);

    // Top to bottom as their anchors, so that no two leaders cross.
    std::stable_sort(leaders.begin(), leaders.end(),
                     [](const Leader &a, const Leader &b) { return a.y < b.y; });
    PagePath lines;
    double labelY = Y(0.7);
    for (const Leader &leader : leaders) {
        PrintTextLine(page, Round(labelX), Round(labelY), leader.text, kSmallSize, FontStyle::Plain,
                      AlignLeft);
        lines.moveTo(labelX - 0.1 * u, labelY + small / 2.0);
        lines.lineTo(leader.x, leader.y);
        labelY += 1.3 * small;
    }
    page.drawPath(lines, ThinPen(page), false);
    return Round(foot + 0.5 * small);
}

int DrawTemplate(PageSurface &page, const BuildSheet &sheet, int left, int right, int y)
{
    const double u = UnitsPerCm(page);
    const int small = LineHeight(page, kSmallSize);
    const int thin = ThinPen(page);

    // The ruler first, right under the words: the builder checks it before
    // trusting anything else on the page.
    y += CmToPageY(page, 0.4);
    y = PrintTextLine(page, left, y, sheet.rulerLabel, kHeadingSize, FontStyle::Bold, AlignLeft);
    const double rulerY = y + 0.7 * u;
    PagePath ruler;
    ruler.moveTo(left, rulerY);
    ruler.lineTo(left + 10 * u, rulerY);
    for (int mm = 0; mm <= 100; ++mm) {
        const double x = left + mm * u / 10;
        const double length = mm % 10 == 0 ? 0.5 : mm % 5 == 0 ? 0.35 : 0.2;
        ruler.moveTo(x, rulerY);
        ruler.lineTo(x, rulerY - length * u);
    }
    page.drawPath(ruler, thin, false);
    for (int cm = 0; cm <= 10; ++cm)
        PrintTextLine(page, Round(left + cm * u), Round(rulerY + 0.1 * u), std::to_string(cm),
                      kSmallSize, FontStyle::Plain, AlignCenter);
    y = Round(rulerY + 0.1 * u + 2 * small);

    // The dipole at 1:1: all of it, centred, where it fits; else its middle
    // and its right end, broken off where the page ends.
    const double room = right - left - 2.0 * u;
    const bool folded = bool(sheet.folded);
    const double tip = folded        ? sheet.folded->tipToTipCm
                       : sheet.split ? sheet.split->tipToTipCm
                                     : 0;
    if (tip <= 0)
        return y;
    const bool whole = tip * u <= room;
    int bottom = y;
    if (folded) {
        const TemplateLayout view = FoldedTemplateLayout(tip, sheet.folded->straightSideCm / 2, left + u, right - u, u);
        y = PrintTextLine(page, left, y, present::SheetTemplateScale(view.view), kHeadingSize,
                          FontStyle::Bold, AlignLeft);
        bottom = DrawFoldedTemplate(page, sheet, view, y);
    } else {
        y = PrintTextLine(page, left, y,
                          present::SheetTemplateScale(whole ? present::TemplateView::Whole
                                                            : present::TemplateView::FeedPoint),
                          kHeadingSize, FontStyle::Bold, AlignLeft);
        // A split dipole too long for the page is drawn round its feed point.
        const double cx = (left + right) / 2.0;
        PagePath rod;
        const sim::SplitDipoleCut &s = *sheet.split;
        const double d = s.rodDiameterCm * u, gap = s.endGapCm * u / 2;
        const double baseY = y + small + d + 0.3 * u;
        const double tipX = cx + s.tipToTipCm * u / 2;
        for (const int side : {-1, 1}) {
            const double inner = cx + side * gap;
            const double outer = cx + side * std::min(s.tipToTipCm * u, room) / 2;
            if (whole) {
                rod.addRect(std::min(inner, outer), baseY - d / 2, std::abs(outer - inner), d);
                continue;
            }
            // Broken off at the page's edge: open there, a jagged line across.
            rod.moveTo(outer, baseY - d / 2);
            rod.lineTo(inner, baseY - d / 2);
            rod.lineTo(inner, baseY + d / 2);
            rod.lineTo(outer, baseY + d / 2);
            rod.moveTo(outer, baseY - d);
            rod.lineTo(outer + 0.15 * u, baseY - d / 3);
            rod.lineTo(outer - 0.15 * u, baseY + d / 3);
            rod.lineTo(outer, baseY + d);
        }
        page.drawPath(rod, thin, false);
        const int labelY = Round(baseY + d + 0.2 * u);
        if (whole)
            PrintTextLine(page, Round(tipX), labelY, sheet.tipLabel, kSmallSize, FontStyle::Plain,
                          AlignRight);
        bottom = PrintTextLine(page, Round(cx), labelY, sheet.gapLabel, kSmallSize,
                               FontStyle::Plain, AlignCenter);
    }
    return bottom;
}

} // namespace korvatin
