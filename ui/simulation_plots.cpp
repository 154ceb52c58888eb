#include "ui/simulation_plots.h"

#include <QAreaSeries>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineF>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPolarChart>
#include <QSize>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"
#include "ui/simulation_text.h"

namespace korvatin {

namespace {

// Colours by curve, the first for the first design, the second for
// another design of the same antenna (which is dashed as well).
const QColor kGainColours[] = {QColor(0, 70, 160), QColor(140, 40, 160)};
const QColor kFrontToBackColours[] = {QColor(0, 130, 60), QColor(170, 120, 0)};
const QColor kSwrColours[] = {QColor(170, 30, 30), QColor(220, 110, 0)};
const QColor kBandColour(255, 220, 90, 90);
const QColor kCentreColour(110, 110, 110);
const QColor kMeasuredColour(0, 120, 140);

// SWR beyond this is no use to a receiver; the plot stops there.
constexpr double kSwrCeiling = 10;

struct Range
{
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();

    void include(double value)
    {
        if (!std::isfinite(value))
            return;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    bool empty() const { return low > high; }
};

// The range widened to whole steps, never narrower than one step.
Range Rounded(Range range, double step)
{
    if (range.empty())
        return {0, step};
    range.low = std::floor(range.low / step) * step;
    range.high = std::ceil(range.high / step) * step;
    if (range.high - range.low < step)
        range.high = range.low + step;
    return range;
}

// The finest step of 1, 2 or 5 times a power of ten that cuts span into
// at most parts pieces.
double NiceStep(double span, int parts)
{
    const double raw = span / parts;
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (span / (factor * power) <= parts)
            return factor * power;
    return 10 * power;
}

QString Suffixed(const QString &text, const PlotRun &run)
{
    return run.name.isEmpty() ? text : text + QStringLiteral(" – ") + run.name;
}

QPen LinePen(const QColor (&colours)[2], int runIndex)
{
    QPen pen(colours[std::min(runIndex, 1)], 2);
    pen.setStyle(runIndex == 0 ? Qt::SolidLine : Qt::DashLine);
    return pen;
}

QChart *NewChart(QChart *chart, const QString &title, const QFont &font)
{
    chart->setTitle(title);
    QFont titleFont = font;
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->setFont(font);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // A line in the legend for a line, dashed or not; a square for the band.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // Every number on the axes with the decimal comma, without grouping.
    QLocale danish(QLocale::Danish, QLocale::Denmark);
    danish.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(danish);
    chart->setLocalizeNumbers(true);
    return chart;
}

QValueAxis *NewAxis(const QString &title, const QFont &font, Range range, const char *format)
{
    auto *axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(font);
    axis->setLabelsFont(font);
    axis->setRange(range.low, range.high);
    axis->setLabelFormat(QString::fromUtf8(format));
    return axis;
}

// The frequency axis over the sweep, ticks on round frequencies.
QValueAxis *FrequencyAxis(const QList<PlotRun> &runs, const PlotBand &band, const QFont &font)
{
    Range range;
    for (const PlotRun &run : runs)
        for (const QList<QPointF> *curve : {&run.gainDbi, &run.swr})
            for (const QPointF &point : *curve)
                range.include(point.x());
    range.include(band.lowMHz);
    range.include(band.highMHz);
    if (range.empty() || range.high <= range.low)
        range = {band.centreMHz * 0.9, band.centreMHz * 1.1};
    const double step = NiceStep(range.high - range.low, 8);
    QValueAxis *axis = NewAxis(QString::fromStdString(present::FrequencyAxisTitle()), font, range,
                               step < 1 ? "%.1f" : "%.0f");
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(std::ceil(range.low / step) * step);
    axis->setTickInterval(step);
    return axis;
}

QLineSeries *Line(const QList<QPointF> &points, const QString &name, const QPen &pen)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    series->append(points);
    return series;
}

void Attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *x, QAbstractAxis *y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// The band as a shaded strip over the whole height, and the centre as a
// line; named in the legend when named is true.
void MarkBand(QChart *chart, const PlotBand &band, const Range &y, QAbstractAxis *xAxis,
              QAbstractAxis *yAxis, bool named)
{
    if (band.highMHz > band.lowMHz) {
        auto *area = new QAreaSeries;
        auto *upper = new QLineSeries(area);
        auto *lower = new QLineSeries(area);
        upper->append({{band.lowMHz, y.high}, {band.highMHz, y.high}});
        lower->append({{band.lowMHz, y.low}, {band.highMHz, y.low}});
        area->setUpperSeries(upper);
        area->setLowerSeries(lower);
        area->setName(QString::fromStdString(present::BandCurveName()));
        area->setBrush(kBandColour);
        area->setPen(Qt::NoPen);
        Attach(chart, area, xAxis, yAxis);
        chart->legend()->markers(area).value(0)->setVisible(named);
    }
    QPen centrePen(kCentreColour, 1, Qt::DashLine);
    QLineSeries *centre = Line({{band.centreMHz, y.low}, {band.centreMHz, y.high}},
                               QString::fromStdString(present::CentreCurveName()), centrePen);
    Attach(chart, centre, xAxis, yAxis);
    chart->legend()->markers(centre).value(0)->setVisible(named);
}

// The candidates for the direction of the ring labels, in degrees from
// forward: straight back first, then ever nearer the sides. Labels stacked
// up and down stand clear of each other; forward is where the main lobe is.
QList<double> RingLabelDirections()
{
    QList<double> directions{180};
    for (int turn = 5; turn <= 140; turn += 5)
        directions << 180 - turn << 180 + turn;
    return directions;
}

bool Crosses(const QRectF &box, const QLineF &segment)
{
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF &edge : edges)
        if (segment.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The radial axis of a polar chart writes its labels up the forward
// direction, right over the main lobe. The pattern writes them itself
// instead: along the direction where the most of them stand clear of every
// curve and of each other, each ring's value only where it is clear.
void LabelRings(QPolarChart *chart, QValueAxis *radial, const QList<double> &rings,
                const QFont &font)
{
    radial->setLabelsVisible(false);
    QList<QGraphicsSimpleTextItem *> labels;
    for (const double ring : rings) {
        auto *label =
            new QGraphicsSimpleTextItem(QString::fromStdString(DecimalText(ring, 0)) + QStringLiteral(" dBi"), chart);
        label->setFont(font);
        label->setBrush(QColor(80, 80, 80));
        label->setZValue(10);
        label->setData(0, ring);
        label->hide();
        labels << label;
    }
    auto place = [chart, labels] {
        const QList<QAbstractSeries *> series = chart->series();
        if (series.isEmpty())
            return;
        QList<QLineF> curves;
        for (QAbstractSeries *each : series) {
            const auto *line = qobject_cast<QLineSeries *>(each);
            if (!line)
                continue;
            for (qsizetype i = 1; i < line->count(); ++i)
                curves << QLineF(chart->mapToPosition(line->at(i - 1), each),
                                 chart->mapToPosition(line->at(i), each));
        }
        QList<QRectF> best;
        // Each label centred on its ring, or beside the direction to the right or left.
        for (const double direction : RingLabelDirections())
            for (const double side : {0.0, 0.5, -0.5}) {
                QList<QRectF> boxes;
                for (QGraphicsSimpleTextItem *label : labels) {
                    const QPointF at = chart->mapToPosition({direction, label->data(0).toDouble()},
                                                            series.first());
                    QRectF box = label->boundingRect().adjusted(-1, 0, 1, 0);
                    box.moveCenter(at + QPointF(side * (box.width() + 4), 0));
                    // Within the circle's square, clear of the angles written round it.
                    const bool clear =
                        chart->plotArea().contains(box) &&
                        std::none_of(curves.begin(), curves.end(),
                                     [&](const QLineF &curve) { return Crosses(box, curve); }) &&
                        std::none_of(boxes.begin(), boxes.end(),
                                     [&](const QRectF &other) { return other.intersects(box); });
                    boxes << (clear ? box : QRectF());
                }
                const auto shown = [](const QList<QRectF> &list) {
                    return std::count_if(list.begin(), list.end(),
                                         [](const QRectF &box) { return !box.isNull(); });
                };
                if (best.isEmpty() || shown(boxes) > shown(best))
                    best = boxes;
            }
        for (qsizetype i = 0; i < labels.size(); ++i) {
            labels[i]->setVisible(!best[i].isNull());
            labels[i]->setPos(best[i].topLeft() + QPointF(1, 0));
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
}

} // namespace

QChart *GainChart(const QList<PlotRun> &runs, const PlotBand &band, const QFont &font)
{
    QChart *chart = NewChart(new QChart, QString::fromStdString(present::GainPlotTitle()), font);
    Range values;
    for (const PlotRun &run : runs)
        for (const QList<QPointF> *curve : {&run.gainDbi, &run.frontToBackDb})
            for (const QPointF &point : *curve)
                values.include(point.y());
    // Lines 5 dB apart, or 10 dB over a wide range, where lines 5 dB apart
    // stand too close for their numbers in a low plot.
    const double step = Rounded(values, 5).high - Rounded(values, 5).low > 30 ? 10 : 5;
    const Range y = Rounded(values, step);
    QValueAxis *xAxis = FrequencyAxis(runs, band, font);
    QValueAxis *yAxis = NewAxis(QStringLiteral("dBi / dB"), font, y, "%.0f");
    yAxis->setTickCount(int(std::lround((y.high - y.low) / step)) + 1);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    MarkBand(chart, band, y, xAxis, yAxis, true);
    // Six names do not fit in a row under the plot; beside it they stand one
    // under the other.
    if (runs.size() > 1)
        chart->legend()->setAlignment(Qt::AlignRight);
    for (int i = 0; i < runs.size(); ++i) {
        Attach(chart,
               Line(runs[i].gainDbi,
                    Suffixed(QString::fromStdString(present::ForwardGainCurveName()), runs[i]),
                    LinePen(kGainColours, i)),
               xAxis, yAxis);
        Attach(chart,
               Line(runs[i].frontToBackDb,
                    Suffixed(QString::fromStdString(present::FrontToBackCurveName()), runs[i]),
                    LinePen(kFrontToBackColours, i)),
               xAxis, yAxis);
    }
    return chart;
}

QChart *SwrChart(const QList<PlotRun> &runs, const PlotBand &band, const QString &feedText,
                 const QFont &font)
{
    QChart *chart = NewChart(
        new QChart, QString::fromStdString(present::SwrAgainst(feedText.toStdString())), font);
    double highest = 1;
    for (const PlotRun &run : runs)
        for (const QPointF &point : run.swr)
            if (std::isfinite(point.y()))
                highest = std::max(highest, point.y());
    const double top = std::clamp(std::ceil(highest), 3.0, kSwrCeiling);
    const Range y{1, top};
    QValueAxis *xAxis = FrequencyAxis(runs, band, font);
    QValueAxis *yAxis = NewAxis(QStringLiteral("SWR"), font, y, top <= 4 ? "%.1f" : "%.0f");
    yAxis->setTickCount(top <= 4 ? int(2 * (top - 1)) + 1 : int(top));
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    // The gain plot beside it names the band and the centre already.
    MarkBand(chart, band, y, xAxis, yAxis, false);
    for (int i = 0; i < runs.size(); ++i)
        Attach(chart, Line(runs[i].swr, Suffixed(QStringLiteral("SWR"), runs[i]),
                           LinePen(kSwrColours, i)),
               xAxis, yAxis);
    return chart;
}

void AddMeasuredSwr(QChart *swrChart, const QList<QPointF> &swr, const QString &name)
{
    const QList<QAbstractAxis *> xAxes = swrChart->axes(Qt::Horizontal);
    const QList<QAbstractAxis *> yAxes = swrChart->axes(Qt::Vertical);
    auto *xAxis = qobject_cast<QValueAxis *>(xAxes.value(0));
    auto *yAxis = qobject_cast<QValueAxis *>(yAxes.value(0));
    if (!xAxis || !yAxis)
        return;
    // Far above the ceiling a point only draws a line off the chart; held just
    // above it, the curve leaves the plot where the measurement does.
    QList<QPointF> points;
    points.reserve(swr.size());
    double highest = 1;
    for (const QPointF &point : swr) {
        const double value = std::min(point.y(), 2 * kSwrCeiling);
        points.append({point.x(), value});
        if (point.x() >= xAxis->min() && point.x() <= xAxis->max())
            highest = std::max(highest, value);
    }
    const double top = std::clamp(std::ceil(highest), yAxis->max(), kSwrCeiling);
    if (top > yAxis->max()) {
        yAxis->setMax(top);
        yAxis->setLabelFormat(QStringLiteral("%.0f"));
        yAxis->setTickCount(int(top));
        // The shaded band and the centre line reach the new top.
        for (QAbstractSeries *series : swrChart->series()) {
            if (auto *area = qobject_cast<QAreaSeries *>(series)) {
                QLineSeries *upper = area->upperSeries();
                for (int i = 0; i < upper->count(); ++i)
                    upper->replace(i, upper->at(i).x(), top);
            } else if (auto *line = qobject_cast<QLineSeries *>(series);
                       line && line->name() == QString::fromStdString(present::CentreCurveName())) {
                line->replace(1, line->at(1).x(), top);
            }
        }
    }
    QPen pen(kMeasuredColour, 2);
    Attach(swrChart, Line(points, name, pen), xAxis, yAxis);
}

QChart *PatternChart(const QList<PlotRun> &runs, sim::PatternPlane plane, const QString &title,
                     const QFont &font)
{
    const auto cut = [plane](const PlotRun &run) -> const QList<QPointF> & {
        return plane == sim::PatternPlane::Horizontal ? run.pattern : run.elevation;
    };
    auto *polar = new QPolarChart;
    QChart *chart = NewChart(polar, title, font);
    Range values;
    for (const PlotRun &run : runs)
        for (const QPointF &point : cut(run))
            if (point.y() > -999)
                values.include(point.y());
    // 30 dB below the strongest direction is as deep as a receiving antenna's
    // pattern is worth reading; whatever lies deeper sits on the centre.
    const double top = values.empty() ? 10 : std::ceil(values.high / 5) * 5;
    const Range radial{top - 30, top};

    QValueAxis *angular = NewAxis(QString(), font, {0, 360}, "%.0f°");
    angular->setTickCount(13);
    QValueAxis *radialAxis = NewAxis(QString(), font, radial, "%.0f dBi");
    radialAxis->setTickCount(7);
    polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
    polar->addAxis(radialAxis, QPolarChart::PolarOrientationRadial);
    // The centre is no ring, and the outermost one would crowd the angles
    // written round it; the five between get their values.
    QList<double> rings;
    for (int ring = 1; ring <= 5; ++ring)
        rings << radial.low + 5 * ring;
    LabelRings(polar, radialAxis, rings, font);
    for (int i = 0; i < runs.size(); ++i) {
        QList<QPointF> points;
        points.reserve(cut(runs[i]).size());
        for (const QPointF &point : cut(runs[i]))
            points.append({point.x(), std::clamp(point.y(), radial.low, radial.high)});
        // Beside another design, the design's name alone: the title and the
        // axis say what the curves are, and the narrow plot has room for no more.
        const QString name =
            runs.size() > 1 && !runs[i].name.isEmpty()
                ? runs[i].name
                : Suffixed(QString::fromStdString(present::PatternCurveName()), runs[i]);
        Attach(polar, Line(points, name, LinePen(kGainColours, i)), angular, radialAxis);
    }
    return chart;
}

void SpaceValueLines(QChart *chart)
{
    if (chart->chartType() != QChart::ChartTypeCartesian)
        return;
    for (QAbstractAxis *each : chart->axes(Qt::Vertical)) {
        auto *axis = qobject_cast<QValueAxis *>(each);
        if (!axis)
            continue;
        // The plot's own lines are the finest it is ever given.
        const double finest =
            axis->tickType() == QValueAxis::TicksDynamic
                ? axis->tickInterval()
                : (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
        if (!(finest > 0))
            continue;
        axis->setTruncateLabels(false);
        const auto space = [chart, axis, finest] {
            const double room = chart->plotArea().height();
            if (!(room > 0))
                return;
            // A number's height, with Qt's padding above and below it.
            const double line = QFontMetricsF(axis->labelsFont()).height() + 10;
            const int most = std::max(2, int(room / line));
            const auto lines = [axis](double step) {
                return std::floor(axis->max() / step + 1e-9) -
                       std::ceil(axis->min() / step - 1e-9) + 1;
            };
            // The finest step, then 2, 5 and 10 times a power of ten.
            double step = finest;
            for (int coarser = 0; coarser < 12 && lines(step) > most; ++coarser) {
                const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
                step = step / power < 1.5 ? 2 * power : step / power < 3.5 ? 5 * power : 10 * power;
            }
            if (axis->tickType() == QValueAxis::TicksDynamic && axis->tickInterval() == step)
                return;
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickAnchor(0);
            axis->setTickInterval(step);
            axis->setLabelFormat(step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
        };
        QObject::connect(chart, &QChart::plotAreaChanged, axis, space);
        QObject::connect(axis, &QValueAxis::rangeChanged, axis, space);
        space();
    }
}

QImage RenderChart(QChart *chart, const QSize &size, qreal scale)
{
    QGraphicsScene scene;
    scene.addItem(chart);
    // The axes measure their labels in the first pass and make room for
    // them in the second; one pass leaves the numbers cut to "...".
    for (int pass = 0; pass < 2; ++pass) {
        chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
        chart->layout()->invalidate();
        chart->layout()->activate();
    }
    QImage image(QSize(qRound(size.width() * scale), qRound(size.height() * scale)),
                 QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(image.rect()), QRectF(QPointF(0, 0), QSizeF(size)));
    }
    scene.removeItem(chart);
    return image;
}

} // namespace korvatin
