#include "print/simulation_printout.h"

#include <QRect>

#include <algorithm>

#include "presentation/simulation_text.h"
#include "print/image_page.h"
#include "print/painter_page.h"
#include "print/print_primitives.h"

namespace korvatin {

namespace {

constexpr int kTitleSize = 18;
constexpr int kSubtitleSize = 8;
// The text's size: the first of these that leaves the plots their room.
constexpr int kTextSizes[] = {10, 9, kSmallestPrintedPoints};

// The text column runs from 2 to 19 nominal cm, as on the main page. The
// first value column starts at 9.5 cm; further designs get 4 cm each, or
// more where a value of the column before is wider (a figure with its
// uncertainty), with a gap after it.
constexpr double kMarginCm = 2;
constexpr double kColumnWidthCm = 17;
constexpr double kValueColumnCm = 9.5;
constexpr double kNextValueColumnCm = 4;
constexpr double kValueGapCm = 0.4;
constexpr double kBottomCm = 28.7;
constexpr double kPlotGapCm = 0.4;
// The heights the plots get: the gain plot across the column, the SWR and
// pattern plots side by side below it. Below the least, a plot's axes and
// legend crowd its curves out; from the comfortable height on, a legend of
// two designs has room beside the gain plot; above the most, a plot only
// grows emptier.
enum PlotHeight { Least, Comfortable, Most };
constexpr double kGainPlotCm[] = {4.5, 5.5, 6.5};
constexpr double kLowerPlotCm[] = {5.5, 6.5, 8.3};

// A page that measures as the real one does and draws nothing: the layout
// runs on it first to learn how far its text reaches at a size.
class MeasuringPage : public ImagePage
{
public:
    explicit MeasuringPage(const PageSurface &page) : m_page(page) {}
    int width() const override { return m_page.width(); }
    int height() const override { return m_page.height(); }
    int dpiY() const override { return m_page.dpiY(); }
    int textWidth(std::string_view text, int emHeight, bool bold) const override
    {
        return m_page.textWidth(text, emHeight, bold);
    }
    void drawText(int, int, std::string_view, int, bool) override {}
    void drawPicture(const SurfacePicture &, const PageRect &) override {}
    void drawPath(const PagePath &, int, bool) override {}
    void shadeRect(const PageRect &) override {}

private:
    const PageSurface &m_page;
};

class Layout
{
public:
    Layout(ImagePage &page, const SimulationPrintout &printout, int textSize)
        : m_page(page), m_printout(printout), m_textSize(textSize), m_margin(X(kMarginCm)),
          m_y(Y(1))
    {
    }

    // Whether every row of figures ends inside the text column.
    bool fitsAcross() const { return m_right <= X(kMarginCm + kColumnWidthCm); }

    // Lays the text out and returns how far down it reaches.
    int text()
    {
        const int centre = Round(m_page.width() / 2.0L);
        m_y = PrintTextLine(m_page, centre, m_y, QStringLiteral("Korvatin"), kTitleSize,
                            FontStyle::Bold, AlignCenter);
        m_y = PrintTextLine(m_page, centre, m_y,
                            QString::fromStdString(present::PrintedSimulationHeading()),
                            kSubtitleSize, FontStyle::Plain, AlignCenter);
        blank();
        wrapped(m_printout.designLine, FontStyle::Bold);
        if (!m_printout.note.isEmpty())
            wrapped(m_printout.note, FontStyle::Bold);
        if (!m_printout.columnNames.isEmpty())
            row({QString(), m_printout.columnNames}, FontStyle::Bold);
        for (const FigureSection &section : m_printout.sections) {
            blank();
            line(section.heading, FontStyle::Bold);
            for (const FigureRow &figure : section.rows)
                row(figure, FontStyle::Plain);
        }
        if (!m_printout.verdict.isEmpty()) {
            blank();
            line(QString::fromStdString(present::VerdictHeading()), FontStyle::Bold);
            // Beside a correction, each antenna's verdict follows its column's name.
            for (const QString &sentence : m_printout.verdict)
                wrapped(sentence, m_printout.columnNames.contains(sentence.chopped(1)) &&
                                          sentence.endsWith(QLatin1Char(':'))
                                      ? FontStyle::Bold
                                      : FontStyle::Plain);
        }
        if (!m_printout.correction.isEmpty()) {
            blank();
            line(QString::fromStdString(present::CorrectionHeading()), FontStyle::Bold);
            for (const QString &sentence : m_printout.correction)
                wrapped(sentence, FontStyle::Plain);
        }
        return m_y;
    }

    // The room all plots need at a height, their gaps included.
    int plotsRoom(PlotHeight height) const
    {
        int room = 0;
        if (m_printout.gainPlot)
            room += Y(kPlotGapCm) + Y(kGainPlotCm[height]);
        if (m_printout.swrPlot || m_printout.patternPlot || m_printout.elevationPlot)
            room += Y(kPlotGapCm) + Y(kLowerPlotCm[height]);
        return room;
    }

    // The gain plot across the column, the SWR and pattern plots side by
    // side below it, each drawn for the room it gets: between its least
    // and its most height as the text leaves room, and below its least only
    // when the text fills the page even at its smallest size.
    void plots()
    {
        const bool gain = bool(m_printout.gainPlot);
        const bool lower = m_printout.swrPlot || m_printout.patternPlot || m_printout.elevationPlot;
        const int gap = Y(kPlotGapCm);
        const int room = Y(kBottomCm) - m_y - (gain ? gap : 0) - (lower ? gap : 0);
        auto total = [&](PlotHeight at) {
            return (gain ? Y(kGainPlotCm[at]) : 0) + (lower ? Y(kLowerPlotCm[at]) : 0);
        };
        const int least = total(Least), comfortable = total(Comfortable), most = total(Most);
        if (least <= 0 || room <= 0)
            return;
        // Each plot takes the same share of the way between two of its
        // heights, so each is comfortable once the room for all is.
        auto height = [&](const double(&range)[3]) {
            if (room < least)
                return MulDiv(Y(range[Least]), room, least);
            if (room >= most)
                return Y(range[Most]);
            const bool upper = room >= comfortable;
            const int from = upper ? comfortable : least, to = upper ? most : comfortable;
            const int low = Y(range[upper ? Comfortable : Least]);
            const int high = Y(range[upper ? Most : Comfortable]);
            return low + MulDiv(high - low, room - from, to - from);
        };
        const int fullWidth = X(kColumnWidthCm);
        int y = m_y;
        if (gain) {
            y += gap;
            const int h = height(kGainPlotCm);
            draw(m_printout.gainPlot, QRect(m_margin, y, fullWidth, h));
            y += h;
        }
        if (lower) {
            y += gap;
            const int h = height(kLowerPlotCm);
            // In a row of one width each: the SWR, the horizontal pattern,
            // the vertical plane's when there is one, and the Smith chart of
            // a compared measurement; the last ends at the column's edge.
            const int count = 2 + (m_printout.elevationPlot ? 1 : 0) + (m_printout.smith ? 1 : 0);
            const int width = (fullWidth - (count - 1) * X(kPlotGapCm)) / count;
            int placed = 0;
            const auto next = [&] {
                const int x = ++placed == count ? m_margin + fullWidth - width
                                                : m_margin + (placed - 1) * (width + X(kPlotGapCm));
                return QRect(x, y, width, h);
            };
            draw(m_printout.swrPlot, next());
            draw(m_printout.patternPlot, next());
            if (m_printout.elevationPlot)
                draw(m_printout.elevationPlot, next());
            if (m_printout.smith) {
                const QRect at = next();
                DrawSmithChart(m_page, {at.x(), at.y(), at.width(), at.height()},
                               *m_printout.smith, EmHeight(m_page, kSmallestPrintedPoints));
            }
            y += h;
        }
        m_y = y;
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    int Y(double cm) const { return CmToPageY(m_page, cm); }

    void line(const QString &text, FontStyle style)
    {
        m_y = PrintTextLine(m_page, m_margin, m_y, text, m_textSize, style, AlignLeft);
    }

    void blank() { line(QStringLiteral(" "), FontStyle::Plain); }

    // A figure's name at the margin and its values in their columns.
    void row(const FigureRow &figure, FontStyle style)
    {
        int next = m_y;
        if (!figure.label.isEmpty())
            next = PrintTextLine(m_page, m_margin, m_y, figure.label, m_textSize, style, AlignLeft);
        for (int i = 0; i < figure.values.size(); ++i) {
            const int x = valueColumn(i);
            next = PrintTextLine(m_page, x, m_y, figure.values[i], m_textSize, style, AlignLeft);
            m_right = std::max(m_right, x + m_page.textWidth(figure.values[i].toStdString(),
                                                             EmHeight(m_page, m_textSize),
                                                             style == FontStyle::Bold));
        }
        m_y = next;
    }

    // Where the value column of the i-th design starts.
    int valueColumn(int i) const
    {
        const int em = EmHeight(m_page, m_textSize);
        int x = X(kValueColumnCm);
        for (int before = 0; before < i; ++before) {
            int widest = 0;
            const auto measure = [&](const QStringList &values, bool bold) {
                if (before < values.size())
                    widest = std::max(widest,
                                      m_page.textWidth(values[before].toStdString(), em, bold));
            };
            measure(m_printout.columnNames, true);
            for (const FigureSection &section : m_printout.sections)
                for (const FigureRow &figure : section.rows)
                    measure(figure.values, false);
            x += std::max(X(kNextValueColumnCm), widest + X(kValueGapCm));
        }
        return x;
    }

    // A text broken at blanks into lines no wider than the text column.
    void wrapped(const QString &text, FontStyle style)
    {
        const int em = EmHeight(m_page, m_textSize);
        const bool bold = style == FontStyle::Bold;
        const int room = X(kColumnWidthCm);
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && m_page.textWidth(longer.toStdString(), em, bold) > room) {
                line(current, style);
                current = word;
            } else {
                current = longer;
            }
        }
        if (!current.isEmpty())
            line(current, style);
    }

    // The plot drawn for the target's size in points and put there as a
    // picture of the page.
    void draw(const std::function<QImage(const QSizeF &)> &plot, const QRect &target)
    {
        if (!plot || target.isEmpty())
            return;
        const qreal pointsPerUnit = 72.0 / m_page.dpiY();
        const QImage image = plot(QSizeF(target.size()) * pointsPerUnit);
        if (!image.isNull())
            m_page.drawPicture(m_page.holdPicture(image),
                               {target.x(), target.y(), target.width(), target.height()});
    }

    ImagePage &m_page;
    const SimulationPrintout &m_printout;
    const int m_textSize;
    const int m_margin;
    int m_y; // top of the next line of text
    int m_right = 0; // the right end of the widest row of figures
};

} // namespace

void PrintSimulationPage(ImagePage &page, const SimulationPrintout &printout)
{
    // The largest text that leaves the plots a comfortable room, or else
    // the largest that leaves them their least, and sets every row of
    // figures inside the text column.
    const int bottom = CmToPageY(page, kBottomCm);
    int size = 0;
    for (const PlotHeight height : {Comfortable, Least}) {
        for (const int candidate : kTextSizes) {
            MeasuringPage measuring(page);
            Layout trial(measuring, printout, candidate);
            // Two columns of figures with their uncertainty may be too wide
            // for the larger sizes.
            if (trial.text() + trial.plotsRoom(height) <= bottom && trial.fitsAcross()) {
                size = candidate;
                break;
            }
        }
        if (size > 0)
            break;
    }
    if (size == 0)
        size = kSmallestPrintedPoints;
    Layout layout(page, printout, size);
    layout.text();
    layout.plots();
}

bool PrintSimulationToPrinter(QPrinter &printer, const SimulationPrintout &printout)
{
    return PrintOnePage(printer, QStringLiteral("Korvatin simulering"),
                        [&printout](PainterPage &page) { PrintSimulationPage(page, printout); });
}

} // namespace korvatin
