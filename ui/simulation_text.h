#pragma once

// The simulation's results as the simulation window shows them and its
// printout prints them: the presentation's Danish lines (presentation/) as
// Qt strings, and the curves of the plots. Every function takes a list of
// runs, one per simulated design, so that another design of the same antenna
// is one more column of figures and one more set of curves.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "print/simulation_printout.h"
#include "analysis/analysis.h"
#include "building/build_inputs.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "nec/nec_output.h"
#include "nec/yagi_model.h"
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
    // The same antenna with every wire's segments doubled, once simulated:
    // the distance of its figures is the model's uncertainty.
    std::optional<sim::SimulationFigures> finer = std::nullopt;
};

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
// The verdict on each run; with more than one (the lengths corrected for the
// rods beside the report's), each run's sentences after its name.
QStringList VerdictLines(const QList<SimulationRun> &runs);

// The run's curves: the sweep's gain, front-to-back ratio and SWR against
// the feed, and the horizontal pattern.
PlotRun PlotRunOf(const SimulationRun &run);

// A number of the build as the person types it, read as every face reads
// one (ReadTypedNumber): its value, or a Danish sentence naming the input
// (name, e.g. "Bommens diameter") and what is wrong with the text.
struct BuildEntry
{
    std::optional<double> value;
    QString error;
};
BuildEntry ReadBuildEntry(const QString &name, const QString &text);

// The design line with the rod the simulation uses, when the person has
// changed it from the main window's designRodCm.
QString DesignLineWithRod(const sim::YagiModel &shown, double designRodCm);

// The design's own channel or block among the ends a span may run between
// (SpanEnds, inputs/design_inputs.h), from the band it is judged over; empty
// for a typed frequency, which has no span to choose.
QString OwnSpanEnd(const sim::YagiModel &design);

// The cut list's table as the window shows it: the names over its columns,
// and its lines, every length in cm with two decimals; empty where a figure
// does not belong (no position for the balun, no boom correction for the
// dipole).
QStringList CutListColumns();
struct CutRow
{
    QString name, position, length, boomCorrection, cut;
};
QList<CutRow> CutRows(const sim::CutList &list);
// What the rows do not say: how the dipole is made from its cut, and the boom.
QStringList CutListNotes(const sim::CutList &list);

// Which lengths an antenna has: the report's, or those corrected for its rods.
QString CutListHeading(bool corrected, double rodCm);
// The comment card the saved deck carries, naming the lengths it holds.
QString DeckLengthsComment(bool corrected, double rodCm);
// The deck with that card among its comments.
QString DeckWithComment(const QString &deck, const QString &comment);

} // namespace korvatin
