// The build sheet laid out on a page surface, top to bottom: the texts in
// the sheet's column, the boom drawn to scale and the SWR plot as lines.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "print/build_sheet.h"
#include "print/build_sheet_drawings.h"
#include "print/page_surface.h"
#include "print/surface_primitives.h"

namespace korvatin {

namespace {

// Nothing on the sheet is smaller than 8 points: it is read at arm's length
// in a workshop.
constexpr int kTitleSize = 16;
constexpr int kLabelSize = 11;
constexpr int kHeadingSize = 10;
constexpr int kTextSize = 9;
constexpr int kSmallSize = 8; // the labels of the drawing and the plot

// Nominal centimetres of the A4 sheet.
constexpr double kLeftCm = 1.5;
constexpr double kRightCm = 19.5;
constexpr double kTopCm = 1.0;
constexpr double kBottomCm = 28.7;
constexpr double kSectionGapCm = 0.25;
constexpr double kDrawingHeightCm = 4.0;
constexpr double kPlotHeightCm = 7.5;   // at most; less when the text has taken the room
constexpr double kPlotAxisRoomCm = 1.2; // left of the plot, for the SWR figures

struct Column
{
    double cm;
    PrintAlign align;
    bool bold = false;
};

// Number, name, electrical length, boom correction, cut, hole, from the
// reflector, from the end of the boom.
const std::vector<Column> kCutColumns = {
    {1.5, AlignLeft},         {2.3, AlignLeft},   {7.4, AlignRight},  {9.9, AlignRight},
    {12.1, AlignRight, true}, {13.7, AlignRight}, {16.4, AlignRight}, {19.5, AlignRight}};
// Material, bought, left over, the pieces sawn from it.
const std::vector<Column> kMaterialColumns = {
    {1.5, AlignLeft}, {8.6, AlignRight}, {10.9, AlignRight}, {11.5, AlignLeft}};
// Piece, length in free space, velocity factor, cut.
const std::vector<Column> kBalunColumns = {
    {1.5, AlignLeft}, {12.6, AlignRight}, {15.6, AlignRight}, {19.5, AlignRight, true}};
// Figure, 1 mm shorter, as cut, 1 mm longer.
const std::vector<Column> kFigureColumns = {
    {1.5, AlignLeft}, {12.6, AlignRight}, {15.6, AlignRight, true}, {19.5, AlignRight}};

// The drawing scales of the trade, 1:1, 1:2, 1:2,5, 1:5 and their tenfolds.
double DrawingScale(double atLeast)
{
    for (double decade = 1;; decade *= 10)
        for (const double step : {1.0, 2.0, 2.5, 5.0})
            if (step * decade >= atLeast)
                return step * decade;
}

// A round step that divides span into about parts pieces.
double RoundStep(double span, int parts)
{
    const double raw = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0})
        if (step * decade >= raw)
            return step * decade;
    return 10 * decade;
}

// A point in device units.
struct Point
{
    double x = 0, y = 0;
};

// A rectangle in device units, not rounded.
struct Area
{
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The whole device units that cover the area.
PageRect Covering(double left, double top, double width, double height)
{
    const int x = int(std::floor(left)), y = int(std::floor(top));
    return {x, y, int(std::ceil(left + width)) - x, int(std::ceil(top + height)) - y};
}

// The plot's point in device units.
struct Frame
{
    Area area;
    double lowMHz, highMHz, lowValue, highValue;
    Point at(double mhz, double value) const
    {
        return {area.left + (mhz - lowMHz) / (highMHz - lowMHz) * area.width,
                area.bottom() - (value - lowValue) / (highValue - lowValue) * area.height};
    }
};

// The curve cut where it leaves the frame's range of values.
PagePath Curve(const Frame &frame, const std::vector<SheetPoint> &points)
{
    PagePath path;
    bool drawing = false;
    auto inside = [&frame](double value) {
        return value >= frame.lowValue && value <= frame.highValue;
    };
    auto crossing = [&frame](SheetPoint a, SheetPoint b) {
        const double edge = b.value > frame.highValue || a.value > frame.highValue ? frame.highValue
                                                                                   : frame.lowValue;
        const double t = (edge - a.value) / (b.value - a.value);
        return frame.at(a.mhz + t * (b.mhz - a.mhz), edge);
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SheetPoint p = points[i];
        if (inside(p.value)) {
            if (!drawing) {
                const Point start = i > 0 ? crossing(points[i - 1], p) : frame.at(p.mhz, p.value);
                path.moveTo(start.x, start.y);
                drawing = true;
            }
            const Point at = frame.at(p.mhz, p.value);
            path.lineTo(at.x, at.y);
        } else if (drawing) {
            const Point end = crossing(points[i - 1], p);
            path.lineTo(end.x, end.y);
            drawing = false;
        }
    }
    return path;
}

class Layout
{
public:
    Layout(PageSurface &page, const BuildSheet &sheet)
        : m_page(page), m_sheet(sheet), m_y(Y(kTopCm))
    {
    }

    void print()
    {
        const int centre = X(10.5);
        m_y = PrintTextLine(m_page, centre, m_y, m_sheet.title, kTitleSize, FontStyle::Bold,
                            AlignCenter);
        m_y = PrintTextLine(m_page, centre, m_y, m_sheet.lengthsLine, kLabelSize, FontStyle::Bold,
                            AlignCenter);
        gap();
        wrapped(m_sheet.designLine, FontStyle::Bold);
        for (const std::string &line : m_sheet.inputs)
            wrapped(line, FontStyle::Plain);
        boxed(m_sheet.missedHeading, m_sheet.missed);

        heading(m_sheet.cutListHeading);
        table(m_sheet.cutList, kCutColumns);
        for (const std::string &line : m_sheet.drillingNotes)
            wrapped(line, FontStyle::Plain);

        drawing();

        heading(m_sheet.dipoleHeading);
        for (const std::string &line : m_sheet.dipole)
            wrapped(line, FontStyle::Plain);
        m_y = DrawBendSteps(m_page, m_sheet, X(kLeftCm), X(kRightCm), m_y + Y(0.1));

        heading(m_sheet.balunHeading);
        table(m_sheet.balun, kBalunColumns);
        for (const std::string &line : m_sheet.wiring)
            wrapped(line, FontStyle::Plain);

        heading(m_sheet.figuresHeading);
        table(m_sheet.figures, kFigureColumns);
        for (const std::string &line : m_sheet.figureNotes)
            wrapped(line, FontStyle::Plain);

        plot();
    }

    // The second page: what the workshop will not do as the sheet says,
    // the template at 1:1 with its ruler, and what to buy.
    void printTemplate()
    {
        m_y = PrintTextLine(m_page, X(10.5), m_y, m_sheet.templateTitle, kTitleSize,
                            FontStyle::Bold, AlignCenter);
        boxed(m_sheet.workshopHeading, m_sheet.workshop);
        gap();
        for (const std::string &line : m_sheet.templateLines)
            wrapped(line, FontStyle::Plain);
        gap();
        m_y = DrawTemplate(m_page, m_sheet, X(kLeftCm), X(kRightCm), m_y);

        heading(m_sheet.wiringHeading);
        m_y = DrawBalunWiring(m_page, m_sheet, X(kLeftCm), X(kRightCm), m_y);

        heading(m_sheet.materialHeading);
        table(m_sheet.material, kMaterialColumns);
        for (const std::string &line : m_sheet.materialNotes)
            wrapped(line, FontStyle::Plain);
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    int Y(double cm) const { return CmToPageY(m_page, cm); }
    int lineHeight(int pointSize) const { return Round(EmHeight(m_page, pointSize) * 1.2L); }
    // A thin line, about 0,15 mm, and a thick one, about 0,4 mm.
    int thinPen() const { return std::max(1, Round(m_page.dpiY() / 170.0L)); }
    int thickPen() const { return std::max(2, Round(m_page.dpiY() / 64.0L)); }

    void gap() { m_y += Y(kSectionGapCm); }

    // What the builder must read before cutting (the goals the correction
    // could not hold, what the workshop will not do), in a plain box that
    // stands out from the sheet's lines.
    void boxed(std::string_view heading, const std::vector<std::string> &lines)
    {
        if (lines.empty())
            return;
        gap();
        const int pad = Y(0.15);
        const int top = m_y;
        m_y += pad;
        m_y = PrintTextLine(m_page, X(kLeftCm) + pad, m_y, heading, kTextSize, FontStyle::Bold,
                            AlignLeft);
        for (const std::string &line : lines)
            wrapped(line, FontStyle::Plain, pad);
        m_y += pad;
        PagePath box;
        box.addRect(X(kLeftCm), top, X(kRightCm) - X(kLeftCm), m_y - top);
        m_page.drawPath(box, thinPen(), false);
    }

    void heading(std::string_view text)
    {
        gap();
        m_y =
            PrintTextLine(m_page, X(kLeftCm), m_y, text, kHeadingSize, FontStyle::Bold, AlignLeft);
    }

    void line(std::string_view text, FontStyle style, int indent = 0)
    {
        m_y = PrintTextLine(m_page, X(kLeftCm) + indent, m_y, text, kTextSize, style, AlignLeft);
    }

    // A text broken at blanks into lines no wider than the sheet's column,
    // indented on both sides by indent.
    void wrapped(std::string_view words, FontStyle style, int indent = 0)
    {
        const int room = X(kRightCm) - X(kLeftCm) - 2 * indent;
        for (const std::string &text : WrappedLines(m_page, words, room,
                                                    EmHeight(m_page, kTextSize),
                                                    style == FontStyle::Bold))
            line(text, style, indent);
    }

    void row(const std::vector<std::string> &cells, const std::vector<Column> &columns, bool header)
    {
        int next = m_y;
        for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i) {
            if (cells[i].empty())
                continue;
            const FontStyle style = header || columns[i].bold ? FontStyle::Bold : FontStyle::Plain;
            next = PrintTextLine(m_page, X(columns[i].cm), m_y, cells[i], kTextSize, style,
                                 columns[i].align);
        }
        m_y = std::max(next, m_y + lineHeight(kTextSize));
    }

    void table(const SheetTable &table, const std::vector<Column> &columns)
    {
        for (const std::vector<std::string> &cells : table.header)
            row(cells, columns, true);
        for (const std::vector<std::string> &cells : table.rows)
            row(cells, columns, false);
    }

    void text(int x, int y, std::string_view text, PrintAlign align)
    {
        PrintTextLine(m_page, x, y, text, kSmallSize, FontStyle::Plain, align);
    }

    // The boom seen from above, to scale, the elements numbered as in the
    // cut list, the boom's length on a dimension line below it.
    void drawing()
    {
        if (m_sheet.elements.empty() || m_sheet.boomLengthCm <= 0)
            return;
        const int small = lineHeight(kSmallSize);
        const int left = X(kLeftCm), right = X(kRightCm);
        const int top = m_y + Y(kSectionGapCm) + lineHeight(kHeadingSize) + small;
        const int bottom =
            m_y + Y(kSectionGapCm) + lineHeight(kHeadingSize) + Y(kDrawingHeightCm) - 2 * small;
        double longest = 0;
        for (const SheetElement &element : m_sheet.elements)
            longest = std::max(longest, element.lengthCm);
        // The scale holds on paper: device units per real centimetre.
        const double unitsPerCm = m_page.dpiY() / 2.54;
        // Room beside the boom for its ends' names and the arrow to the
        // transmitter.
        const int behind = X(kLeftCm + 1.6) - left, ahead = right - X(kRightCm - 3.2);
        const double scale = DrawingScale(
            std::max(m_sheet.boomLengthCm * unitsPerCm / (right - left - behind - ahead),
                     longest * unitsPerCm / (bottom - top)));
        const double s = unitsPerCm / scale; // device units per cm of antenna

        heading(present::SheetDrawingHeading(scale));
        const double centreX = (left + behind + right - ahead) / 2.0;
        const double boomStart = centreX - m_sheet.boomLengthCm * s / 2;
        const double boomEnd = centreX + m_sheet.boomLengthCm * s / 2;
        const double centreY = (top + bottom) / 2.0;
        const double boomHalf = std::max(m_sheet.boomDiameterCm * s, 2.0 * thinPen()) / 2;

        PagePath boom;
        boom.addRect(boomStart, centreY - boomHalf, boomEnd - boomStart, 2 * boomHalf);
        m_page.drawPath(boom, thinPen(), false);

        const int numberRow = m_y;
        for (const SheetElement &element : m_sheet.elements) {
            const double x = boomStart + (m_sheet.overhangCm + element.positionCm) * s;
            const double half = element.lengthCm * s / 2;
            PagePath rod;
            switch (element.shape) {
            case SheetElement::Shape::Rod:
                rod.moveTo(x, centreY - half);
                rod.lineTo(x, centreY + half);
                break;
            case SheetElement::Shape::SplitDipole: {
                const double gapHalf = std::max(element.widthCm * s, 3.0 * thickPen()) / 2;
                rod.moveTo(x, centreY - half);
                rod.lineTo(x, centreY - gapHalf);
                rod.moveTo(x, centreY + gapHalf);
                rod.lineTo(x, centreY + half);
                break;
            }
            case SheetElement::Shape::FoldedDipole: {
                const double width = std::max(element.widthCm * s, 3.0 * thickPen());
                rod.addRoundedRect(x - width / 2, centreY - half, width, 2 * half, width / 2);
                break;
            }
            }
            m_page.drawPath(rod, thickPen(), false);
            text(Round(x), numberRow, std::to_string(element.number), AlignCenter);
        }

        // The boom's back and front, and the way it points: the directors
        // towards the transmitter.
        const double gapX = X(0.2);
        text(Round(boomStart - gapX), Round(centreY - small / 2.0), m_sheet.backEnd, AlignRight);
        const double arrowFrom = boomEnd + gapX, arrowTo = boomEnd + X(2.8);
        PagePath arrow;
        arrow.moveTo(arrowFrom, centreY);
        arrow.lineTo(arrowTo, centreY);
        arrow.moveTo(arrowTo - X(0.3), centreY - X(0.15));
        arrow.lineTo(arrowTo, centreY);
        arrow.lineTo(arrowTo - X(0.3), centreY + X(0.15));
        m_page.drawPath(arrow, thinPen(), false);
        text(Round((arrowFrom + arrowTo) / 2), Round(centreY - small - X(0.1)),
             m_sheet.towardsTransmitter, AlignCenter);
        text(Round((arrowFrom + arrowTo) / 2), Round(centreY + X(0.1)), m_sheet.frontEnd,
             AlignCenter);

        // The dimension line, its text breaking it in the middle.
        const double dimensionY = bottom + small / 2.0;
        const double tick = small / 3.0;
        PagePath dimension;
        dimension.moveTo(boomStart, dimensionY);
        dimension.lineTo(boomEnd, dimensionY);
        for (const double x : {boomStart, boomEnd}) {
            dimension.moveTo(x, dimensionY - tick);
            dimension.lineTo(x, dimensionY + tick);
        }
        m_page.drawPath(dimension, thinPen(), false);
        const std::string length = CmAsMmText(m_sheet.boomLengthCm);
        text(Round(centreX), Round(dimensionY - small / 2.0),
             present::SheetBoomDimension(length, m_sheet.overhangCm > 0), AlignCenter);
        m_y = Round(dimensionY + small);
    }

    void plot()
    {
        const SheetPlot &plot = m_sheet.plot;
        if (plot.points.size() < 2)
            return;
        heading(m_sheet.plotTitle);
        const int small = lineHeight(kSmallSize);
        const int bottom = std::min(Y(kBottomCm), m_y + Y(kPlotHeightCm));
        const double areaTop = m_y + small / 2.0;
        const Area area{double(X(kLeftCm + kPlotAxisRoomCm)), areaTop,
                        double(X(kRightCm) - X(kLeftCm + kPlotAxisRoomCm) - X(0.3)),
                        bottom - 2.5 * small - areaTop};
        if (area.height <= small)
            return;

        double highest = 1;
        for (const SheetPoint &p : plot.points)
            highest = std::max(highest, p.value);
        const Frame frame{area, plot.points.front().mhz, plot.points.back().mhz, 1,
                          std::clamp(std::ceil(highest * 2) / 2, 2.0, 5.0)};

        const double bandLeft = frame.at(std::max(plot.bandLowMHz, frame.lowMHz), 1).x;
        const double bandRight = frame.at(std::min(plot.bandHighMHz, frame.highMHz), 1).x;
        if (bandRight > bandLeft)
            m_page.shadeRect(Covering(bandLeft, area.top, bandRight - bandLeft, area.height));

        PagePath box;
        box.addRect(area.left, area.top, area.width, area.height);
        const double tick = small / 4.0;
        const double valueStep = frame.highValue - frame.lowValue > 2.5 ? 1 : 0.5;
        for (double v = frame.lowValue; v <= frame.highValue + 1e-9; v += valueStep) {
            const Point at = frame.at(frame.lowMHz, v);
            box.moveTo(at.x, at.y);
            box.lineTo(at.x - tick, at.y);
            text(Round(at.x - tick * 2), Round(at.y - small / 2.0), HalfAwayText(v, 1), AlignRight);
        }
        const double mhzStep = RoundStep(frame.highMHz - frame.lowMHz, 8);
        const int mhzDecimals = mhzStep >= 1 ? 0 : mhzStep >= 0.1 ? 1 : 2;
        for (double f = std::ceil(frame.lowMHz / mhzStep) * mhzStep; f <= frame.highMHz + 1e-9;
             f += mhzStep) {
            const Point at = frame.at(f, frame.lowValue);
            box.moveTo(at.x, at.y);
            box.lineTo(at.x, at.y + tick);
            text(Round(at.x), Round(at.y + tick * 1.5), HalfAwayText(f, mhzDecimals), AlignCenter);
        }
        text(Round(area.right()), Round(area.bottom() + tick * 1.5 + small), "MHz", AlignRight);
        m_page.drawPath(box, thinPen(), false);

        if (plot.goal > frame.lowValue && plot.goal < frame.highValue) {
            PagePath goal;
            const Point from = frame.at(frame.lowMHz, plot.goal);
            const Point to = frame.at(frame.highMHz, plot.goal);
            goal.moveTo(from.x, from.y);
            goal.lineTo(to.x, to.y);
            m_page.drawPath(goal, thinPen(), true);
        }
        m_page.drawPath(Curve(frame, plot.points), thickPen(), false);
        m_y = Round(area.bottom() + tick * 1.5 + 2 * small);
    }

    PageSurface &m_page;
    const BuildSheet &m_sheet;
    int m_y; // top of the next line of text
};

} // namespace

void LayBuildSheet(PageSurface &page, const BuildSheet &sheet)
{
    Layout(page, sheet).print();
}

void LayBuildSheetTemplate(PageSurface &page, const BuildSheet &sheet)
{
    Layout(page, sheet).printTemplate();
}

} // namespace korvatin
