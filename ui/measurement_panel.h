#pragma once

// The measurement beside the simulation in the simulation window: where the
// VNA was (a choice), both SWR curves as the receiver sees them there, the
// advice on the trim, and the Smith chart of the
// simulated feed impedance and the measurement against the compared
// reference. Hidden until a measurement is loaded.

#include <QString>
#include <QWidget>

#include <optional>

#include "print/smith_chart.h"
#include "analysis/compared_antenna.h"
#include "analysis/measurement_compare.h"
#include "nec/nec_output.h"
#include "analysis/touchstone.h"
#include "nec/yagi_model.h"

class QChartView;
class QComboBox;
class QLabel;

namespace korvatin {

// The Smith chart, painted through the page surface the printout uses.
class SmithView : public QWidget
{
public:
    explicit SmithView(QWidget *parent = nullptr);
    void setChart(SmithChartData data);
    const SmithChartData &chart() const { return m_data; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SmithChartData m_data;
};

class MeasurementPanel : public QWidget
{
    Q_OBJECT

public:
    explicit MeasurementPanel(QWidget *parent = nullptr);

    // The simulated antenna the measurement is laid beside.
    void setAntenna(const sim::ComparedAntenna &antenna);
    // A measurement read from the named file; the panel shows itself.
    void setMeasurement(const sim::Measurement &measurement, const QString &fileName);
    void clear();

    // The comparison as the panel shows it; none before a measurement, or
    // when the measurement cannot be compared (the advice then says why).
    const std::optional<sim::Comparison> &comparison() const { return m_comparison; }
    const QString &fileName() const { return m_fileName; }

    QComboBox *hvorMaalt = nullptr;
    QLabel *raad = nullptr;
    QChartView *sammenlignetSwr = nullptr; // simulated and measured SWR where the VNA was
    SmithView *smith = nullptr;

private:
    void compare();

    std::optional<sim::ComparedAntenna> m_antenna;
    std::optional<sim::Measurement> m_measurement;
    QString m_fileName;
    std::optional<sim::Comparison> m_comparison;
};

} // namespace korvatin
