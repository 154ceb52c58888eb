/*
 * Sets a measured antenna sweep beside the simulated one and shows the outcome as advice text, an
 * SWR chart and a Smith chart. The antenna and the measurement may arrive in either order: each
 * setter stores its part and calls compare(), which goes on only when both are present. Choosing
 * another measuring place runs the same comparison again. The panel starts hidden, appears with a
 * measurement and hides again on clear().
 */
#include "ui/measurement_panel.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "engine/number_text.h"
#include "presentation/measurement_text.h"
#include "print/painter_page.h"
#include "building/cut_list.h"
#include "ui/simulation_plots.h"
#include "ui/widget_kit.h"

namespace korvatin {

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

SmithView::SmithView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("smithKort"));
    setMinimumSize(220, 260);
    // A child widget does not paint its own background by default, so without this the white set
    // below would not show.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void SmithView::setChart(SmithChartData data)
{
    m_data = std::move(data);
    update();
}

void SmithView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PainterPage page(painter);
    // Three quarters of the font's ascent in whole numbers, but at least 8: an ascent of 16 gives
    // 12, while 10 gives 7 and is raised to 8.
    const int em = std::max(8, fontMetrics().ascent() * 3 / 4);
    DrawSmithChart(page, {4, 4, width() - 8, height() - 8}, m_data, em);
}

MeasurementPanel::MeasurementPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasurementPanel"));
    auto *label = new QLabel(Text(present::MeasuredAtLabel()), this);
    hvorMaalt = new QComboBox(this);
    hvorMaalt->setObjectName(QStringLiteral("hvorMaalt"));
    // The enum value travels as item data, so compare() reads the choice back whatever the order
    // or wording of the items.
    hvorMaalt->addItem(Text(present::MeasuredAtName(sim::MeasuredAt::Cable)),
                       int(sim::MeasuredAt::Cable));
    hvorMaalt->addItem(Text(present::MeasuredAtName(sim::MeasuredAt::Dipole)),
                       int(sim::MeasuredAt::Dipole));
    raad = new QLabel(this);
    raad->setObjectName(QStringLiteral("maalingRaad"));
    raad->setWordWrap(true);
    raad->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sammenlignetSwr = new QChartView(this);
    sammenlignetSwr->setObjectName(QStringLiteral("sammenlignetSwr"));
    sammenlignetSwr->setRenderHint(QPainter::Antialiasing);
    sammenlignetSwr->setMinimumSize(240, 200);
    smith = new SmithView(this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label, 0, 0);
    grid->addWidget(hvorMaalt, 0, 1);
    grid->addWidget(raad, 1, 0, 1, 2);
    grid->addWidget(sammenlignetSwr, 0, 2, 3, 1);
    grid->addWidget(smith, 0, 3, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    // Connected after the items are in, so the index change caused by the first addItem does not
    // reach compare().
    connect(hvorMaalt, &QComboBox::currentIndexChanged, this, [this] { compare(); });
    hide();
}

void MeasurementPanel::setAntenna(const sim::ComparedAntenna &antenna)
{
    m_antenna = antenna;
    compare();
}

void MeasurementPanel::setMeasurement(const sim::Measurement &measurement, const QString &fileName)
{
    m_measurement = measurement;
    m_fileName = fileName;
    compare();
    show();
}

void MeasurementPanel::clear()
{
    // The antenna is kept, so the next measurement can be compared with it at once.
    m_measurement.reset();
    m_comparison.reset();
    m_fileName.clear();
    hide();
}

void MeasurementPanel::compare()
{
    // Dropped first, so that neither early return leaves a comparison belonging to earlier inputs.
    m_comparison.reset();
    if (!m_antenna || !m_measurement)
        return;
    const sim::YagiModel &model = m_antenna->model;
    const auto at = sim::MeasuredAt(hvorMaalt->currentData().toInt());
    sim::Comparison comparison =
        sim::CompareMeasurement(model, m_antenna->output, *m_measurement, at);
    if (comparison.refusal) {
        raad->setText(Text(present::ComparisonRefusalText(comparison.refusal)));
        smith->setChart({});
        // setChart hands the previous chart back to the caller, so it must be deleted here, once
        // the view has let go of it.
        QChart *old = sammenlignetSwr->chart();
        sammenlignetSwr->setChart(new QChart);
        delete old;
        return;
    }
    std::vector<sim::ElementTrim> trims;
    try {
        trims = sim::ElementTrims(sim::MakeCutList(model, {}), comparison.trimPercent);
    } catch (const RoundingOverflow &) {
        // A length too large to round costs only the trims: the advice is then built from an empty
        // list and both charts are still drawn.
        trims.clear();
    }
    QStringList advice;
    for (const std::string &sentence :
         present::ComparisonAdvice(*m_antenna, *m_measurement, comparison, trims))
        advice << Text(sentence);
    raad->setText(advice.join(QLatin1Char(' ')));
    smith->setChart(SmithChartOf(comparison));

    PlotRun simulated;
    simulated.name = Text(present::ComparedSimulatedName(comparison));
    for (const sim::ComparedPoint &point : comparison.simulated)
        simulated.swr.append({point.mhz, point.simulatedSwr});
    QList<QPointF> measured;
    for (const sim::ComparedPoint &point : comparison.points)
        measured.append({point.mhz, point.measuredSwr});
    QChart *chart =
        SwrChart({simulated}, {model.bandLowMHz, model.bandHighMHz, model.centreMHz},
                 Text(present::ReferenceText(comparison)), font());
    AddMeasuredSwr(chart, measured, Text(present::ComparedMeasuredName(m_fileName.toStdString())));
    QChart *old = sammenlignetSwr->chart();
    sammenlignetSwr->setChart(chart);
    delete old;
    // Moved last, because the chart texts and curves above still read from it.
    m_comparison = std::move(comparison);
}

} // namespace korvatin
