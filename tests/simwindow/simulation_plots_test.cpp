/*
 * Turns a stored nec2c output into plot runs and checks the charts made from them for overlapping
 * labels and for the shape of the legend markers. Runs reads the output and shifts its numbers a
 * little for each further run, LaidOut gives a chart a size in a scene, and DrawnLines returns the
 * area its curves cover. The label test then works wholly in the chart's own coordinates. If the
 * stored output cannot be read the list of runs is empty, which both tests catch by its size
 * before a chart is made.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QValueAxis>

#include <memory>

#include "resources/fonts.h"
#include "nec/nec_output.h"
#include "ui/simulation_plots.h"

using namespace korvatin;

namespace {

// The sweep and pattern nec2c gave for the band III road (dab5.nec), as a
// plot draws them; a second run is the same antenna a little more forward.
QList<PlotRun> Runs(int count)
{
    QFile file(QStringLiteral(KORVATIN_NEC_FIXTURES "/dab5.out"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const sim::ReadResult read = sim::ReadNecOutput(file.readAll().toStdString());
    if (!read.output)
        return {};
    QList<PlotRun> runs;
    for (int i = 0; i < count; ++i) {
        PlotRun run;
        run.name = count > 1 ? QStringLiteral("udgave %1").arg(i + 1) : QString();
        for (const sim::FrequencyResult &point : read.output->sweep) {
            // The run with i = 1 gains 1 dB forward and 2 dB in front-to-back ratio, and its SWR
            // is 1.8 in place of 1.5, so the curves of two runs never lie on each other.
            run.gainDbi.append({point.mhz, point.forwardDbi + i});
            run.frontToBackDb.append({point.mhz, point.forwardDbi - point.backDbi + 2 * i});
            run.swr.append({point.mhz, 1.5 + i * 0.3});
        }
        // The value at 0 degrees is the same for each run, while the other directions fall by 1.5
        // dB per run, which gives the second curve a narrower shape.
        for (const sim::PatternPoint &point : read.output->pattern)
            run.pattern.append({point.phiDeg, point.dbi + (point.phiDeg == 0 ? 0 : -1.5 * i)});
        runs << run;
    }
    return runs;
}

// A chart laid out at a size in a scene, as a view or the printout holds it.
struct LaidOut
{
    QGraphicsScene scene;
    QChart *chart;
    LaidOut(QChart *made, const QSizeF &size) : chart(made)
    {
        // The scene owns the chart from here and deletes it with itself, so the test must not
        // delete it.
        scene.addItem(chart);
        // Activating the layout places everything at once, without waiting for the event loop.
        // Invalidating it first makes the second pass compute again although the size is the same.
        for (int pass = 0; pass < 2; ++pass) {
            chart->setGeometry(QRectF(QPointF(0, 0), size));
            chart->layout()->invalidate();
            chart->layout()->activate();
        }
    }
};

// Where every line of the chart is drawn, two units wide, in the chart's coordinates.
QPainterPath DrawnLines(QChart *chart)
{
    QPainterPath lines;
    for (QAbstractSeries *series : chart->series()) {
        const auto *line = qobject_cast<QLineSeries *>(series);
        if (!line || line->count() == 0)
            continue;
        QPainterPath path(chart->mapToPosition(line->at(0), series));
        for (qsizetype i = 1; i < line->count(); ++i)
            path.lineTo(chart->mapToPosition(line->at(i), series));
        // The stroke turns the curve into a thin filled outline. The bare path would count the
        // area it encloses as part of it, and a label inside the main lobe would seem to touch the
        // curve.
        QPainterPathStroker stroke;
        stroke.setWidth(2);
        lines.addPath(stroke.createStroke(path));
    }
    return lines;
}

struct PatternCase
{
    const char *name;
    int runs;
    QSizeF size;
    int fontPixels;
};

class PatternLabels : public ::testing::TestWithParam<PatternCase>
{
};

} // namespace

TEST_P(PatternLabels, RingValuesStandClearOfEveryCurve)
{
    const PatternCase &c = GetParam();
    const QList<PlotRun> runs = Runs(c.runs);
    ASSERT_EQ(runs.size(), c.runs);
    LaidOut plot(PatternChart(runs, sim::PatternPlane::Horizontal, QStringLiteral("Vandret plan"),
                              ProgramFont(kSansFamily, c.fontPixels)),
                 c.size);
    for (QAbstractAxis *axis : plot.chart->axes()) {
        auto *radial = qobject_cast<QValueAxis *>(axis);
        // The angular axis reaches 360 degrees, so a smaller maximum picks out the axis with the
        // dBi values.
        if (radial && radial->max() < 360) {
            EXPECT_FALSE(radial->labelsVisible()) << "the axis would write up the main lobe";
        }
    }

    const QPainterPath lines = DrawnLines(plot.chart);
    ASSERT_FALSE(lines.isEmpty());
    QList<QRectF> shown;
    for (QGraphicsItem *item : plot.chart->childItems()) {
        auto *label = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        if (!label || !label->isVisible() || !label->text().endsWith(QStringLiteral(" dBi")))
            continue;
        // The label's parent is the chart, so this box is in the same coordinates as the curves
        // and the plot area.
        const QRectF box = label->mapRectToParent(label->boundingRect());
        EXPECT_FALSE(lines.intersects(box)) << label->text().toStdString();
        for (const QRectF &other : shown)
            EXPECT_FALSE(other.intersects(box)) << label->text().toStdString();
        EXPECT_TRUE(plot.chart->plotArea().contains(box))
            << label->text().toStdString();
        shown << box;
    }
    EXPECT_GE(shown.size(), 2) << "two named rings give the scale";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PatternLabels,
                         ::testing::Values(PatternCase{"window", 1, {420, 330}, 11},
                                           PatternCase{"window_two_designs", 2, {420, 330}, 11},
                                           PatternCase{"small", 1, {260, 220}, 11},
                                           PatternCase{"paper_two_designs", 2, {235, 235}, 8}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlotLegends, EveryLineIsShownAsALine)
{
    const QList<PlotRun> runs = Runs(2);
    ASSERT_EQ(runs.size(), 2);
    const QFont font = ProgramFont(kSansFamily, 11);
    const PlotBand band{218, 236, 227.36};
    std::unique_ptr<QChart> charts[] = {
        std::unique_ptr<QChart>(GainChart(runs, band, font)),
        std::unique_ptr<QChart>(SwrChart(runs, band, "300 Ω", font)),
        std::unique_ptr<QChart>(
            PatternChart(runs, sim::PatternPlane::Horizontal, QStringLiteral("Vandret plan"), font)),
        std::unique_ptr<QChart>(
            PatternChart(runs, sim::PatternPlane::Vertical, QStringLiteral("Lodret plan"), font))};
    for (const std::unique_ptr<QChart> &chart : charts) {
        for (QLegendMarker *marker : chart->legend()->markers()) {
            if (!marker->isVisible() || !qobject_cast<QLineSeries *>(marker->series()))
                continue;
            // A marker left at the default shape is drawn with the legend's own shape, so that is
            // the one to compare.
            const QLegend::MarkerShape shape = marker->shape() == QLegend::MarkerShapeDefault
                                                   ? chart->legend()->markerShape()
                                                   : marker->shape();
            EXPECT_EQ(shape, QLegend::MarkerShapeFromSeries)
                << chart->title().toStdString() << ": " << marker->label().toStdString();
        }
    }
}
