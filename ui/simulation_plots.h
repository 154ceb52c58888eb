#pragma once

// The plots of the simulation window and of its printout, drawn with Qt
// Charts from plain curves. Every chart takes a list of runs, one per
// simulated design, so that a second design (other lengths for the same
// antenna) is one more entry in the list and one more set of lines.

#include <QList>
#include <QPointF>
#include <QString>

#include "nec/nec_deck.h"

class QChart;
class QFont;
class QImage;
class QSize;

namespace korvatin {

// One simulated design as the plots draw it.
struct PlotRun
{
    QString name;                 // shown in the legend; empty when only one design is drawn
    QList<QPointF> gainDbi;       // (MHz, forward gain in dBi)
    QList<QPointF> frontToBackDb; // (MHz, front-to-back ratio in dB)
    QList<QPointF> swr;           // (MHz, SWR against the feed)
    QList<QPointF> pattern;       // (degrees, dBi) in the horizontal plane; 0 = forward
    QList<QPointF> elevation;     // (degrees, dBi) in the vertical plane along the boom
};

// What every frequency plot marks: the band the antenna is meant for and its centre.
struct PlotBand
{
    double lowMHz = 0;
    double highMHz = 0;
    double centreMHz = 0;
};

// Forward gain and front-to-back ratio against frequency, the band shaded.
QChart *GainChart(const QList<PlotRun> &runs, const PlotBand &band, const QFont &font);
// SWR against frequency, the band shaded; feedText names the feed ("300 Ω").
QChart *SwrChart(const QList<PlotRun> &runs, const PlotBand &band, const QString &feedText,
                 const QFont &font);
// Adds a measured SWR curve (a VNA's, against the same feed) to a chart made
// by SwrChart, named in the legend; the SWR axis grows to show it, the
// frequency axis stays on the simulated sweep.
void AddMeasuredSwr(QChart *swrChart, const QList<QPointF> &swr, const QString &name);
// The radiation pattern in one plane as a polar plot, forward at the top,
// under its title (present::PatternTitleAt).
QChart *PatternChart(const QList<PlotRun> &runs, sim::PatternPlane plane, const QString &title,
                     const QFont &font);

// For a frequency plot on screen, which can be low: Qt Charts writes "..."
// for a value axis's number once its line stands nearer the next than a line
// of text is high. The lines stand as far apart as the plot's height asks,
// on round values, and follow it as the plot is resized; a number that would
// still crowd its neighbour is left out rather than cut.
void SpaceValueLines(QChart *chart);

// The chart laid out at size (in the font's pixels) and drawn scale times
// as large on white, e.g. for paper. The chart is the caller's again afterwards.
QImage RenderChart(QChart *chart, const QSize &size, qreal scale);

} // namespace korvatin
