#pragma once

// The simulation's results in the Danish words the simulation window shows
// and its printout prints: the figures under their headings, the verdict,
// and the curves of the plots. Every function takes a list of runs, one per
// simulated design, so that another design of the same antenna is one more
// column of figures and one more set of curves.

#include <QList>
#include <QString>
#include <QStringList>

#include "print/simulation_printout.h"
#include "simulation/analysis.h"
#include "simulation/correction.h"
#include "simulation/nec_output.h"
#include "simulation/yagi_model.h"
#include "ui/simulation_plots.h"

namespace korvatin {

// One simulated design with what nec2c made of it.
struct SimulationRun
{
    QString name; // the column's and the curves' name; empty when it is the only one
    QString curveName; // a shorter name for the curves' legend; name when empty
    sim::YagiModel model;
    sim::NecOutput output;
    sim::SimulationFigures figures;
};

// A number with a fixed count of decimals and the decimal comma.
QString DecimalText(double value, int decimals);
// "73,2 + j12,5 Ω"
QString ImpedanceText(sim::Impedance z);
// The feed the printout builds: "300 Ω (4:1 balun)".
QString FeedText(DipoleKind dipole);

// The figures at the centre frequency, over the band, and where the gain
// peaks, one value per run. All runs are of one antenna (one band). With
// more than one run, the lengths each was cut to come first.
QList<FigureSection> FigureSections(const QList<SimulationRun> &runs);

// The names over the columns once the lengths are corrected for the rods:
// the report's lengths, and the lengths found for rods of rodCm.
QString PrintedLengthsName();
QString CorrectedLengthsName(double rodCm);
// The same two, short enough for a plot's legend.
QString PrintedLengthsCurveName();
QString CorrectedLengthsCurveName();

// What the correction found, in sentences: what the corrected lengths hold
// for and that the report stays as it is, the factors, each goal held or
// missed with every element cut 1 mm off, and the figures cut 1 mm off.
QStringList CorrectionLines(const sim::CorrectionResult &result);

// The verdict on a run in plain sentences; a calm sentence when the
// analysis has no complaint.
QStringList VerdictLines(const SimulationRun &run);

// The run's curves: the sweep's gain, front-to-back ratio and SWR against
// the feed, and the horizontal pattern.
PlotRun PlotRunOf(const SimulationRun &run);

} // namespace korvatin
