#include "print/build_sheet.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

#include "engine/design_state.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
#include "print/painter_page.h"
#include "print/print_page.h"
#include "print/print_primitives.h"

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
constexpr double kDrawingHeightCm = 4.8;
constexpr double kPlotHeightCm = 7.5;   // at most; less when the text has taken the room
constexpr double kPlotAxisRoomCm = 1.2; // left of the plot, for the SWR figures

struct Column
{
    double cm;
    PrintAlign align;
    bool bold = false;
};

// Number, name, electrical length, boom correction, cut, from the
// reflector, from the end of the boom.
const QList<Column> kCutColumns = {{1.5, AlignLeft},   {2.3, AlignLeft},         {8.2, AlignRight},
                                   {10.8, AlignRight}, {13.0, AlignRight, true}, {16.1, AlignRight},
                                   {19.5, AlignRight}};
// Piece, length in free space, velocity factor, cut.
const QList<Column> kBalunColumns = {
    {1.5, AlignLeft}, {12.6, AlignRight}, {15.6, AlignRight}, {19.5, AlignRight, true}};
// Figure, 1 mm shorter, as cut, 1 mm longer.
const QList<Column> kFigureColumns = {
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

QString Decimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // No "-0,00" for a value that rounds to nothing.
    if (text.toDouble() == 0)
        text = QString::number(0.0, 'f', decimals);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

class Layout
{
public:
    Layout(PrintPage &page, const BuildSheet &sheet) : m_page(page), m_sheet(sheet), m_y(Y(kTopCm))
    {
    }

    void print()
    {
        const int centre = X(10.5);
        m_y = PrintTextLine(m_page, centre, m_y, QStringLiteral("Korvatin – byggeark"), kTitleSize,
                            FontStyle::Bold, AlignCenter);
        m_y = PrintTextLine(m_page, centre, m_y,
                            QStringLiteral("Længderne på arket er ") + m_sheet.lengthsLabel,
                            kLabelSize, FontStyle::Bold, AlignCenter);
        gap();
        wrapped(m_sheet.designLine, FontStyle::Bold);
        for (const QString &line : m_sheet.inputs)
            wrapped(line, FontStyle::Plain);

        heading(QStringLiteral("Skæreliste og boreplan (mål i cm)"));
        table(m_sheet.cutList, kCutColumns);
        for (const QString &line : m_sheet.drillingNotes)
            wrapped(line, FontStyle::Plain);

        drawing();

        heading(m_sheet.dipoleHeading);
        for (const QString &line : m_sheet.dipole)
            wrapped(line, FontStyle::Plain);

        heading(QStringLiteral("Balun (mål i cm)"));
        table(m_sheet.balun, kBalunColumns);

        heading(m_sheet.figuresHeading);
        table(m_sheet.figures, kFigureColumns);
        for (const QString &line : m_sheet.figureNotes)
            wrapped(line, FontStyle::Plain);

        plot();
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    int Y(double cm) const { return CmToPageY(m_page, cm); }
    int lineHeight(int pointSize) const { return Round(EmHeight(m_page, pointSize) * 1.2L); }
    // A thin line, about 0,15 mm, and a thick one, about 0,4 mm.
    int thinPen() const { return std::max(1, Round(m_page.dpiY() / 170.0L)); }
    int thickPen() const { return std::max(2, Round(m_page.dpiY() / 64.0L)); }

    void gap() { m_y += Y(kSectionGapCm); }

    void heading(const QString &text)
    {
        gap();
        m_y =
            PrintTextLine(m_page, X(kLeftCm), m_y, text, kHeadingSize, FontStyle::Bold, AlignLeft);
    }

    void line(const QString &text, FontStyle style)
    {
        m_y = PrintTextLine(m_page, X(kLeftCm), m_y, text, kTextSize, style, AlignLeft);
    }

    // A text broken at blanks into lines no wider than the sheet's column.
    void wrapped(const QString &text, FontStyle style)
    {
        const int em = EmHeight(m_page, kTextSize);
        const bool bold = style == FontStyle::Bold;
        const int room = X(kRightCm) - X(kLeftCm);
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && m_page.textWidth(longer, em, bold) > room) {
                line(current, style);
                current = word;
            } else {
                current = longer;
            }
        }
        if (!current.isEmpty())
            line(current, style);
    }

    void row(const QStringList &cells, const QList<Column> &columns, bool header)
    {
        int next = m_y;
        for (int i = 0; i < cells.size() && i < columns.size(); ++i) {
            if (cells[i].isEmpty())
                continue;
            const FontStyle style = header || columns[i].bold ? FontStyle::Bold : FontStyle::Plain;
            next = PrintTextLine(m_page, X(columns[i].cm), m_y, cells[i], kTextSize, style,
                                 columns[i].align);
        }
        m_y = std::max(next, m_y + lineHeight(kTextSize));
    }

    void table(const SheetTable &table, const QList<Column> &columns)
    {
        for (const QStringList &cells : table.header)
            row(cells, columns, true);
        for (const QStringList &cells : table.rows)
            row(cells, columns, false);
    }

    void text(int x, int y, const QString &text, PrintAlign align)
    {
        PrintTextLine(m_page, x, y, text, kSmallSize, FontStyle::Plain, align);
    }

    // The boom seen from above, to scale, the elements numbered as in the
    // cut list, the boom's length on a dimension line below it.
    void drawing()
    {
        if (m_sheet.elements.isEmpty() || m_sheet.boomLengthCm <= 0)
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
        const double scale =
            DrawingScale(std::max(m_sheet.boomLengthCm * unitsPerCm / (right - left),
                                  longest * unitsPerCm / (bottom - top)));
        const double s = unitsPerCm / scale; // device units per cm of antenna

        heading(QStringLiteral("Bommen set ovenfra, målestok 1:%1; numrene som i skærelisten")
                    .arg(Decimal(scale, scale < 10 && scale != std::floor(scale) ? 1 : 0)));
        const double centreX = (left + right) / 2.0;
        const double boomStart = centreX - m_sheet.boomLengthCm * s / 2;
        const double boomEnd = centreX + m_sheet.boomLengthCm * s / 2;
        const double centreY = (top + bottom) / 2.0;
        const double boomHalf = std::max(m_sheet.boomDiameterCm * s, 2.0 * thinPen()) / 2;

        QPainterPath boom;
        boom.addRect(QRectF(boomStart, centreY - boomHalf, boomEnd - boomStart, 2 * boomHalf));
        m_page.drawPath(boom, thinPen(), false);

        const int numberRow = m_y;
        for (const SheetElement &element : m_sheet.elements) {
            const double x = boomStart + (m_sheet.overhangCm + element.positionCm) * s;
            const double half = element.lengthCm * s / 2;
            QPainterPath rod;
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
                rod.addRoundedRect(QRectF(x - width / 2, centreY - half, width, 2 * half),
                                   width / 2, width / 2);
                break;
            }
            }
            m_page.drawPath(rod, thickPen(), false);
            text(Round(x), numberRow, QString::number(element.number), AlignCenter);
        }

        // The dimension line, its text breaking it in the middle.
        const double dimensionY = bottom + small / 2.0;
        const double tick = small / 3.0;
        QPainterPath dimension;
        dimension.moveTo(boomStart, dimensionY);
        dimension.lineTo(boomEnd, dimensionY);
        for (const double x : {boomStart, boomEnd}) {
            dimension.moveTo(x, dimensionY - tick);
            dimension.lineTo(x, dimensionY + tick);
        }
        m_page.drawPath(dimension, thinPen(), false);
        text(Round(centreX), Round(dimensionY - small / 2.0),
             (m_sheet.overhangCm > 0 ? QStringLiteral(" bom %1 cm ") : QStringLiteral(" %1 cm "))
                 .arg(Decimal(m_sheet.boomLengthCm, 2)),
             AlignCenter);
        m_y = Round(dimensionY + small);
    }

    // The plot's point in device units.
    struct Frame
    {
        QRectF area;
        double lowMHz, highMHz, lowValue, highValue;
        QPointF at(double mhz, double value) const
        {
            return {area.left() + (mhz - lowMHz) / (highMHz - lowMHz) * area.width(),
                    area.bottom() - (value - lowValue) / (highValue - lowValue) * area.height()};
        }
    };

    // The curve cut where it leaves the frame's range of values.
    static QPainterPath Curve(const Frame &frame, const QList<QPointF> &points)
    {
        QPainterPath path;
        bool drawing = false;
        auto inside = [&frame](double value) {
            return value >= frame.lowValue && value <= frame.highValue;
        };
        auto crossing = [&frame](QPointF a, QPointF b) {
            const double edge = b.y() > frame.highValue || a.y() > frame.highValue ? frame.highValue
                                                                                   : frame.lowValue;
            const double t = (edge - a.y()) / (b.y() - a.y());
            return frame.at(a.x() + t * (b.x() - a.x()), edge);
        };
        for (int i = 0; i < points.size(); ++i) {
            const QPointF p = points[i];
            if (inside(p.y())) {
                if (!drawing) {
                    path.moveTo(i > 0 ? crossing(points[i - 1], p) : frame.at(p.x(), p.y()));
                    drawing = true;
                }
                path.lineTo(frame.at(p.x(), p.y()));
            } else if (drawing) {
                path.lineTo(crossing(points[i - 1], p));
                drawing = false;
            }
        }
        return path;
    }

    void plot()
    {
        const SheetPlot &plot = m_sheet.plot;
        if (plot.points.size() < 2)
            return;
        heading(plot.title);
        const int small = lineHeight(kSmallSize);
        const int bottom = std::min(Y(kBottomCm), m_y + Y(kPlotHeightCm));
        const QRectF area(X(kLeftCm + kPlotAxisRoomCm), m_y + small / 2.0,
                          X(kRightCm) - X(kLeftCm + kPlotAxisRoomCm) - X(0.3),
                          bottom - 2.5 * small - (m_y + small / 2.0));
        if (area.height() <= small)
            return;

        double highest = 1;
        for (const QPointF &p : plot.points)
            highest = std::max(highest, p.y());
        Frame frame{area, plot.points.front().x(), plot.points.back().x(), 1,
                    std::clamp(std::ceil(highest * 2) / 2, 2.0, 5.0)};

        const double bandLeft = frame.at(std::max(plot.bandLowMHz, frame.lowMHz), 1).x();
        const double bandRight = frame.at(std::min(plot.bandHighMHz, frame.highMHz), 1).x();
        if (bandRight > bandLeft)
            m_page.shadeRect(
                QRectF(bandLeft, area.top(), bandRight - bandLeft, area.height()).toAlignedRect());

        QPainterPath box;
        box.addRect(area);
        const double tick = small / 4.0;
        const double valueStep = frame.highValue - frame.lowValue > 2.5 ? 1 : 0.5;
        for (double v = frame.lowValue; v <= frame.highValue + 1e-9; v += valueStep) {
            const QPointF at = frame.at(frame.lowMHz, v);
            box.moveTo(at);
            box.lineTo(at.x() - tick, at.y());
            text(Round(at.x() - tick * 2), Round(at.y() - small / 2.0), Decimal(v, 1), AlignRight);
        }
        const double mhzStep = RoundStep(frame.highMHz - frame.lowMHz, 8);
        const int mhzDecimals = mhzStep >= 1 ? 0 : mhzStep >= 0.1 ? 1 : 2;
        for (double f = std::ceil(frame.lowMHz / mhzStep) * mhzStep; f <= frame.highMHz + 1e-9;
             f += mhzStep) {
            const QPointF at = frame.at(f, frame.lowValue);
            box.moveTo(at);
            box.lineTo(at.x(), at.y() + tick);
            text(Round(at.x()), Round(at.y() + tick * 1.5), Decimal(f, mhzDecimals), AlignCenter);
        }
        text(Round(area.right()), Round(area.bottom() + tick * 1.5 + small), QStringLiteral("MHz"),
             AlignRight);
        m_page.drawPath(box, thinPen(), false);

        if (plot.goal > frame.lowValue && plot.goal < frame.highValue) {
            QPainterPath goal;
            goal.moveTo(frame.at(frame.lowMHz, plot.goal));
            goal.lineTo(frame.at(frame.highMHz, plot.goal));
            m_page.drawPath(goal, thinPen(), true);
        }
        m_page.drawPath(Curve(frame, plot.points), thickPen(), false);
        m_y = Round(area.bottom() + tick * 1.5 + 2 * small);
    }

    PrintPage &m_page;
    const BuildSheet &m_sheet;
    int m_y; // top of the next line of text
};

// Lengths as they are cut: hundredths of a cm, always two decimals.
QString Cm(double value)
{
    return Decimal(value, 2);
}

// An input as the person gave it.
QString Given(double value)
{
    return QString::fromStdString(NumberText(value));
}

QString Figure(const std::optional<sim::BandFigures> &figures, double sim::BandFigures::*value,
               int decimals)
{
    if (!figures || !std::isfinite((*figures).*value))
        return QStringLiteral("–");
    return Decimal((*figures).*value, decimals);
}

QStringList InputLines(const sim::YagiModel &antenna, const sim::CutList &list)
{
    QStringList lines;
    QString rods = QStringLiteral("Rør: aluminium Ø %1 cm").arg(Given(antenna.rodDiameterCm));
    if (list.folded)
        rods += QStringLiteral("; dipolen bukkes om en skabelon på Ø %1 cm, enderne %2 cm fra "
                               "hinanden")
                    .arg(Given(list.folded->foldDiameterCm), Given(list.folded->endGapCm));
    else if (list.split)
        rods += QStringLiteral("; dipolens to stykker %1 cm fra hinanden")
                    .arg(Given(list.split->endGapCm));
    lines << rods + QLatin1Char('.');
    const QString mounting = QString::fromStdString(sim::MountingText(list.inputs.mounting));
    if (list.inputs.boomDiameterCm > 0)
        lines << QStringLiteral("Bom: Ø %1 cm; elementerne monteret %2.")
                     .arg(Given(list.inputs.boomDiameterCm), mounting);
    else
        lines << QStringLiteral("Bom: ingen diameter angivet; elementerne monteret %1.")
                     .arg(mounting);
    lines << QStringLiteral("Kabel til balunen: hastighedsfaktor %1 (skumisoleret TV-kabel %2, "
                            "massivt PE %3).")
                 .arg(Given(list.inputs.velocityFactor), Given(sim::kFoamVelocityFactor),
                      Given(sim::kSolidPeVelocityFactor));
    return lines;
}

QStringList DrillingNotes(const sim::CutList &list)
{
    QStringList notes;
    const QString last = QString::fromStdString(list.elements.back().name);
    if (list.overhangCm > 0)
        notes << QStringLiteral("Bommen er %1 cm lang: %2 cm fra reflektoren til %3 og %4 cm "
                                "udhæng i hver ende. Mål boringerne fra bommens ende bag "
                                "reflektoren.")
                     .arg(Cm(list.boomLengthCm + 2 * list.overhangCm), Cm(list.boomLengthCm),
                          last.toLower(), Cm(list.overhangCm));
    else
        notes << QStringLiteral("Fra reflektoren til %1 er der %2 cm, delt ligeligt mellem "
                                "elementerne; læg selv udhæng til i begge ender af bommen, og mål "
                                "boringerne fra reflektorens hul.")
                     .arg(last.toLower(), Cm(list.boomLengthCm));
    const double correction = list.elements.front().boomCorrectionCm;
    if (correction > 0)
        notes << QStringLiteral("Bomkorrektionen på %1 cm for en bom på Ø %2 cm (%3) ved %4 MHz er "
                                "lagt til reflektoren og direktorerne; dipolen sidder isoleret og "
                                "skæres uden.")
                     .arg(Cm(correction), Given(list.inputs.boomDiameterCm),
                          QString::fromStdString(sim::MountingText(list.inputs.mounting)),
                          Decimal(list.centreMHz, 2));
    else
        notes << QStringLiteral(
            "Ingen bomkorrektion: elementerne sidder elektrisk frit af bommen.");
    return notes;
}

} // namespace

BuildSheet BuildSheetOf(const BuildSheetSource &source)
{
    const sim::YagiModel &antenna = source.antenna;
    const sim::CutList &list = source.cutList;
    BuildSheet sheet;
    sheet.lengthsLabel =
        QString::fromUtf8(source.corrected ? kCorrectedLengthsLabel : kPrintedLengthsLabel);
    sheet.designLine = QString::fromStdString(antenna.designLine);
    sheet.inputs = InputLines(antenna, list);

    sheet.cutList.header = {{QStringLiteral("Nr."), QStringLiteral("Element"),
                             QStringLiteral("Elektrisk"), QStringLiteral("Bom-"),
                             QStringLiteral("Skær til"), QStringLiteral("Afstand fra"),
                             list.overhangCm > 0 ? QStringLiteral("Boring fra") : QString()},
                            {QString(), QString(), QStringLiteral("længde"),
                             QStringLiteral("korrektion"), QString(), QStringLiteral("reflektoren"),
                             list.overhangCm > 0 ? QStringLiteral("bommens ende") : QString()}};
    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        const sim::CutPiece &piece = list.elements[i];
        const bool dipole = piece.part == "dipole";
        QString cut = Cm(piece.cutCm);
        if (dipole && list.split)
            cut = QStringLiteral("2 × ") + cut;
        sheet.cutList.rows << QStringList{
            QString::number(i + 1),
            QString::fromStdString(piece.name),
            Cm(piece.lengthCm),
            dipole ? QStringLiteral("–") : Cm(piece.boomCorrectionCm),
            cut,
            Cm(piece.positionCm),
            list.overhangCm > 0 ? Cm(list.overhangCm + piece.positionCm) : QString()};

        SheetElement element;
        element.number = int(i) + 1;
        element.positionCm = piece.positionCm;
        element.lengthCm = dipole ? antenna.dipoleCm : piece.cutCm;
        if (dipole && list.folded) {
            element.shape = SheetElement::Shape::FoldedDipole;
            element.widthCm = list.folded->foldWidthCm;
        } else if (dipole) {
            element.shape = SheetElement::Shape::SplitDipole;
            element.widthCm = list.split ? list.split->endGapCm : 0;
        }
        sheet.elements << element;
    }
    sheet.drillingNotes = DrillingNotes(list);
    sheet.boomLengthCm = list.boomLengthCm + 2 * list.overhangCm;
    sheet.boomDiameterCm = list.inputs.boomDiameterCm;
    sheet.overhangCm = list.overhangCm;

    if (list.folded) {
        const sim::FoldedDipoleCut &folded = *list.folded;
        // The marks from the rod's end, worked out before anything is
        // rounded, so that each is the nearest hundredth to where it belongs.
        DesignState geometry;
        geometry.dipoleFactor = 1;
        geometry.wavelength = folded.tipToTipCm;
        geometry.rodDiameter = folded.rodDiameterCm;
        geometry.foldDiameter = folded.foldDiameterCm;
        geometry.endGap = folded.endGapCm;
        ComputeDipoleGeometry(geometry);
        const long double middle = geometry.unfoldedLength / 2.0L;
        const double firstMark = double(RoundedHundredths(middle - geometry.markOffset));
        const double secondMark = double(RoundedHundredths(middle + geometry.markOffset));
        sheet.dipoleHeading = QStringLiteral("Foldet dipol (mål i cm)");
        sheet.dipole << QStringLiteral("Skær en lige stang på %1 cm. Sæt bukkemærkerne %2 cm til "
                                       "hver side af stangens midte, det vil sige %3 og %4 cm fra "
                                       "den ene ende.")
                            .arg(Cm(folded.straightRodCm), Cm(folded.markOffsetCm), Cm(firstMark),
                                 Cm(secondMark))
                     << QStringLiteral("Buk stangen 180° om skabelonen (Ø %1 cm) fra hvert mærke "
                                       "og ud mod enden; hver bukning tager %2 cm af stangen. Den "
                                       "hele side bliver %3 cm, dipolen %4 cm fra yderkant til "
                                       "yderkant og %5 cm bred, og enderne mødes midt på den "
                                       "anden side med %6 cm mellemrum.")
                            .arg(Given(folded.foldDiameterCm), Cm(folded.bendLengthCm),
                                 Cm(folded.straightSideCm), Cm(folded.tipToTipCm),
                                 Cm(folded.foldWidthCm), Given(folded.endGapCm));
    } else if (list.split) {
        const sim::SplitDipoleCut &split = *list.split;
        sheet.dipoleHeading = QStringLiteral("Delt dipol (mål i cm)");
        sheet.dipole << QStringLiteral("Skær to stykker på %1 cm. Monteret i linje med %2 cm "
                                       "mellemrum ved fødepunktet er dipolen %3 cm fra spids til "
                                       "spids.")
                            .arg(Cm(split.pieceCm), Given(split.endGapCm), Cm(split.tipToTipCm));
    }

    sheet.balun.header = {{QStringLiteral("Kabelstykke"), QStringLiteral("I fri luft"),
                           QStringLiteral("Hastighedsfaktor"), QStringLiteral("Skær til")}};
    for (const sim::CutPiece &piece : list.balun)
        sheet.balun.rows << QStringList{QString::fromStdString(piece.name), Cm(piece.lengthCm),
                                        QStringLiteral("× ") + Given(list.inputs.velocityFactor),
                                        Cm(piece.cutCm)};

    const QString feed =
        antenna.dipole == DipoleKind::Folded ? QStringLiteral("300 Ω") : QStringLiteral("75 Ω");
    sheet.figuresHeading =
        QStringLiteral("Simuleret med nec2c i det bedømte bånd %1 - %2 MHz")
            .arg(Decimal(antenna.bandLowMHz, 2), Decimal(antenna.bandHighMHz, 2));
    sheet.figures.header = {{QString(), QStringLiteral("1 mm kortere"),
                             QStringLiteral("som listen"), QStringLiteral("1 mm længere")}};
    const std::optional<sim::BandFigures> asCut = sim::BandFiguresOf(source.figures);
    sheet.figures.rows << QStringList{QStringLiteral("Laveste forstærkning (dBi)"),
                                      Figure(source.shorter, &sim::BandFigures::minGainDbi, 1),
                                      Figure(asCut, &sim::BandFigures::minGainDbi, 1),
                                      Figure(source.longer, &sim::BandFigures::minGainDbi, 1)}
                       << QStringList{QStringLiteral("Laveste front/bag-forhold (dB)"),
                                      Figure(source.shorter, &sim::BandFigures::minFbDb, 1),
                                      Figure(asCut, &sim::BandFigures::minFbDb, 1),
                                      Figure(source.longer, &sim::BandFigures::minFbDb, 1)}
                       << QStringList{QStringLiteral("Højeste SWR mod ") + feed,
                                      Figure(source.shorter, &sim::BandFigures::maxSwr, 2),
                                      Figure(asCut, &sim::BandFigures::maxSwr, 2),
                                      Figure(source.longer, &sim::BandFigures::maxSwr, 2)};
    if (!source.shorter || !source.longer)
        sheet.figureNotes << QStringLiteral("Alle elementer 1 mm kortere eller længere er ikke "
                                            "simuleret for dette ark (–).");

    sheet.plot.title = QStringLiteral("SWR mod %1 over frekvensgennemløbet; båndet er gråt, "
                                      "stiplet linje ved SWR %2")
                           .arg(feed, Decimal(sim::kCorrectionSwrGoal, 1));
    const double z0 = sim::FeedImpedanceOhm(antenna.dipole);
    for (const sim::FrequencyResult &point : source.output.sweep)
        sheet.plot.points << QPointF(point.mhz, sim::Swr(point.z, z0));
    sheet.plot.bandLowMHz = antenna.bandLowMHz;
    sheet.plot.bandHighMHz = antenna.bandHighMHz;
    sheet.plot.goal = sim::kCorrectionSwrGoal;
    return sheet;
}

BuildSheetSource SourceOfCorrection(const sim::CorrectionResult &result,
                                    const sim::BuildInputs &inputs)
{
    BuildSheetSource source;
    source.antenna = result.model;
    source.corrected = true;
    source.cutList = sim::MakeCutList(result.model, inputs);
    source.output = result.output;
    source.figures = result.figures;
    source.shorter = result.shorter;
    source.longer = result.longer;
    return source;
}

BuildSheetSource SourceOfPrinted(const sim::YagiModel &antenna, const sim::NecOutput &output,
                                 const sim::BuildInputs &inputs)
{
    BuildSheetSource source;
    source.antenna = antenna;
    source.cutList = sim::MakeCutList(antenna, inputs);
    source.output = output;
    source.figures = sim::Analyse(antenna, output);
    return source;
}

void PrintBuildSheetPage(PrintPage &page, const BuildSheet &sheet)
{
    Layout(page, sheet).print();
}

bool PrintBuildSheetToPrinter(QPrinter &printer, const BuildSheet &sheet)
{
    printer.setDocName(QStringLiteral("Korvatin byggeark"));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PainterPage page(painter);
    PrintBuildSheetPage(page, sheet);
    return painter.end();
}

} // namespace korvatin
