#include "print/simulation_printout.h"

#include <QPainter>
#include <QPrinter>
#include <QRect>

#include <algorithm>

#include "print/painter_page.h"
#include "print/print_page.h"
#include "print/print_primitives.h"

namespace korvatin {

namespace {

constexpr int kTitleSize = 18;
constexpr int kSubtitleSize = 8;
constexpr int kTextSize = 10;

// The text column runs from 2 to 19 nominal cm, as on the main page. The
// first value column starts at 9.5 cm; further designs get 4 cm each.
constexpr double kMarginCm = 2;
constexpr double kColumnWidthCm = 17;
constexpr double kValueColumnCm = 9.5;
constexpr double kNextValueColumnCm = 4;
constexpr double kBottomCm = 28.7;
constexpr double kPlotGapCm = 0.4;

class Layout
{
public:
    Layout(PrintPage &page, const SimulationPrintout &printout)
        : m_page(page), m_printout(printout), m_margin(X(kMarginCm)), m_y(Y(1))
    {
    }

    void print()
    {
        const int centre = Round(m_page.width() / 2.0L);
        m_y = PrintTextLine(m_page, centre, m_y, QStringLiteral("Korvatin"), kTitleSize,
                            FontStyle::Bold, AlignCenter);
        m_y = PrintTextLine(m_page, centre, m_y,
                            QStringLiteral("Simulering af antennen med NEC-2 (nec2c)"),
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
            line(QStringLiteral("Vurdering:"), FontStyle::Bold);
            // Beside a correction, each antenna's verdict follows its column's name.
            for (const QString &sentence : m_printout.verdict)
                wrapped(sentence, m_printout.columnNames.contains(sentence.chopped(1)) &&
                                          sentence.endsWith(QLatin1Char(':'))
                                      ? FontStyle::Bold
                                      : FontStyle::Plain);
        }
        if (!m_printout.correction.isEmpty()) {
            blank();
            line(QStringLiteral("Tilpasset til rørdiameteren:"), FontStyle::Bold);
            for (const QString &sentence : m_printout.correction)
                wrapped(sentence, FontStyle::Plain);
        }
        plots();
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    int Y(double cm) const { return CmToPageY(m_page, cm); }

    void line(const QString &text, FontStyle style)
    {
        m_y = PrintTextLine(m_page, m_margin, m_y, text, kTextSize, style, AlignLeft);
    }

    void blank() { line(QStringLiteral(" "), FontStyle::Plain); }

    // A figure's name at the margin and its values in their columns.
    void row(const FigureRow &figure, FontStyle style)
    {
        int next = m_y;
        if (!figure.label.isEmpty())
            next = PrintTextLine(m_page, m_margin, m_y, figure.label, kTextSize, style, AlignLeft);
        for (int i = 0; i < figure.values.size(); ++i) {
            const int x = X(kValueColumnCm + i * kNextValueColumnCm);
            next = PrintTextLine(m_page, x, m_y, figure.values[i], kTextSize, style, AlignLeft);
        }
        m_y = next;
    }

    // A text broken at blanks into lines no wider than the text column.
    void wrapped(const QString &text, FontStyle style)
    {
        const int em = EmHeight(m_page, kTextSize);
        const bool bold = style == FontStyle::Bold;
        const int room = X(kColumnWidthCm);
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

    // Height of an image drawn width units wide, in the image's proportions.
    static int HeightAt(const QImage &image, int width)
    {
        if (image.isNull())
            return 0;
        return MulDiv(image.height(), width, image.width());
    }

    // The gain plot across the column, the SWR and pattern plots side by
    // side below it, all shrunk alike when the text has left less room.
    void plots()
    {
        const QImage &gain = m_printout.gainPlot;
        const QImage &swr = m_printout.swrPlot;
        const QImage &pattern = m_printout.patternPlot;
        const int gap = Y(kPlotGapCm);
        const int top = m_y + gap;
        const int room = Y(kBottomCm) - top;
        const int fullWidth = X(kColumnWidthCm);
        const int halfWidth = (fullWidth - X(kPlotGapCm)) / 2;
        const int lowerHeight = std::max(HeightAt(swr, halfWidth), HeightAt(pattern, halfWidth));
        const int needed = HeightAt(gain, fullWidth) + gap + lowerHeight;
        if (needed <= 0 || room <= 0)
            return;
        const long double scale = std::min(1.0L, static_cast<long double>(room) / needed);
        auto scaled = [scale](int units) { return Round(units * scale); };

        const int centre = m_margin + fullWidth / 2;
        int y = top;
        if (!gain.isNull()) {
            const int width = scaled(fullWidth);
            const int height = HeightAt(gain, width);
            StretchDrawGraphic(m_page, QRect(centre - width / 2, y, width, height), gain);
            y += height + scaled(gap);
        }
        const int width = scaled(halfWidth);
        const int between = scaled(X(kPlotGapCm));
        const int left = centre - width - between / 2;
        if (!swr.isNull())
            StretchDrawGraphic(m_page, QRect(left, y, width, HeightAt(swr, width)), swr);
        if (!pattern.isNull())
            StretchDrawGraphic(m_page,
                               QRect(left + width + between, y, width, HeightAt(pattern, width)),
                               pattern);
        m_y = y + std::max(HeightAt(swr, width), HeightAt(pattern, width));
    }

    PrintPage &m_page;
    const SimulationPrintout &m_printout;
    const int m_margin;
    int m_y; // top of the next line of text
};

} // namespace

void PrintSimulationPage(PrintPage &page, const SimulationPrintout &printout)
{
    Layout(page, printout).print();
}

bool PrintSimulationToPrinter(QPrinter &printer, const SimulationPrintout &printout)
{
    printer.setDocName(QStringLiteral("Korvatin simulering"));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PainterPage page(painter);
    PrintSimulationPage(page, printout);
    return painter.end();
}

} // namespace korvatin
