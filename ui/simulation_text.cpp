/*
 * Turns simulation results into Qt strings and plot curves for the window and its printout. The
 * wording comes from presentation functions, whose answers are converted through Q() and Qs(); a
 * list of runs goes through Shown() first. PlotRunOf() instead reads its curves from the run's
 * model and output, and the comment card of a saved deck is worded and placed here.
 */
#include "ui/simulation_text.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "engine/channel_plan.h"
#include "inputs/design_inputs.h"
#include "presentation/cut_list_text.h"
#include "presentation/simulation_text.h"

namespace korvatin {

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

QStringList Qs(const std::vector<std::string> &lines)
{
    QStringList list;
    for (const std::string &line : lines)
        list << Q(line);
    return list;
}

std::vector<present::ShownRun> Shown(const QList<SimulationRun> &runs)
{
    // The raw output and the legend's shorter name stay behind; finer goes along, empty or not, so
    // that the text can give an uncertainty once there is one.
    std::vector<present::ShownRun> shown;
    for (const SimulationRun &run : runs)
        shown.push_back({run.name.toStdString(), run.model, run.figures, run.finer});
    return shown;
}

} // namespace

QString ImpedanceText(sim::Impedance z)
{
    return Q(present::ImpedanceText(z));
}

QString FeedText(DipoleKind dipole)
{
    return Q(present::FeedText(dipole));
}

QList<FigureSection> FigureSections(const QList<SimulationRun> &runs)
{
    QList<FigureSection> sections;
    for (const present::FigureSection &section : present::FigureSections(Shown(runs))) {
        FigureSection shown{Q(section.heading), {}};
        for (const present::FigureRow &row : section.rows)
            shown.rows << FigureRow{Q(row.label), Qs(row.values)};
        sections << shown;
    }
    return sections;
}

QString PrintedLengthsName()
{
    return Q(present::PrintedLengthsName());
}

QString PrintedLengthsCurveName()
{
    return Q(present::PrintedLengthsCurveName());
}

QString CorrectedLengthsCurveName()
{
    return Q(present::CorrectedLengthsCurveName());
}

QString CorrectedLengthsName(double rodCm)
{
    return Q(present::CorrectedLengthsName(rodCm));
}

QStringList CorrectionLines(const sim::CorrectionResult &result)
{
    return Qs(present::CorrectionLines(result));
}

QStringList VerdictLines(const SimulationRun &run)
{
    return Qs(present::VerdictLines(run.figures));
}

QStringList VerdictLines(const QList<SimulationRun> &runs)
{
    return Qs(present::VerdictLines(Shown(runs)));
}

PlotRun PlotRunOf(const SimulationRun &run)
{
    PlotRun plot;
    plot.name = run.curveName.isEmpty() ? run.name : run.curveName;
    const sim::SweepCurves curves = sim::CurvesOf(run.model, run.output);
    // The curves are read side by side by one index, so gain, ratio and SWR must each hold a value
    // for every entry of mhz.
    for (std::size_t i = 0; i < curves.mhz.size(); ++i) {
        plot.gainDbi.append({curves.mhz[i], curves.gainDbi[i]});
        plot.frontToBackDb.append({curves.mhz[i], curves.frontToBackDb[i]});
        plot.swr.append({curves.mhz[i], curves.swr[i]});
    }
    for (const sim::PatternPoint &point : run.output.pattern)
        plot.pattern.append({point.phiDeg, point.dbi});
    // The vertical plane's points carry their angle in phiDeg too.
    for (const sim::PatternPoint &point : run.output.elevation)
        plot.elevation.append({point.phiDeg, point.dbi});
    return plot;
}

BuildEntry ReadBuildEntry(const QString &name, const QString &text)
{
    const TypedNumber typed = ReadTypedNumber(name.toStdString(), text.toStdString());
    return {typed.value, QString::fromStdString(typed.error)};
}

QString DesignLineWithRod(const sim::YagiModel &shown, double designRodCm)
{
    return Q(present::DesignLineWithRod(shown, designRodCm));
}

QString OwnSpanEnd(const sim::YagiModel &design)
{
    const QString own = QString::fromStdString(design.channel);
    const std::vector<std::string> ends = SpanEnds();
    // Searched for, not taken as it is: a design whose channel text is no span end gives an empty
    // string, and the window then shows no span to choose.
    return std::find(ends.begin(), ends.end(), design.channel) != ends.end() ? own : QString();
}

QStringList CutListColumns()
{
    return Qs(present::CutListColumns());
}

QList<CutRow> CutRows(const sim::CutList &list)
{
    QList<CutRow> rows;
    for (const present::CutRow &row : present::CutRows(list))
        rows << CutRow{Q(row.name), Q(row.position), Q(row.length), Q(row.boomCorrection),
                       Q(row.cut)};
    return rows;
}

QStringList CutListNotes(const sim::CutList &list)
{
    return Qs(present::CutListNotes(list));
}

QString CutListHeading(bool corrected, double rodCm)
{
    return Q(present::CutListHeading(corrected, rodCm));
}

QString DeckLengthsComment(bool corrected, double rodCm)
{
    // The deck's comments are in English, as the rest of its cards.
    return corrected ? QStringLiteral("Lengths corrected by Korvatin for %1 cm rods, "
                                      "not the report's")
                           .arg(Q(MachineSignificantText(rodCm, 6)))
                     : QStringLiteral("Lengths as printed in the report");
}

QString DeckWithComment(const QString &deck, const QString &comment)
{
    // The card brings its own line end, so it can stand before another card without running into
    // it.
    const QString card = QStringLiteral("CM ") + comment + QLatin1Char('\n');
    // Before the card that ends the comments.
    qsizetype end =
        deck.startsWith(QStringLiteral("CE")) ? 0 : deck.indexOf(QStringLiteral("\nCE"));
    // With no CE card to stand before, the comment goes in front of the whole deck.
    if (end < 0)
        return card + deck;
    // The search matched the line end before CE. With the lines "CM a" and "CE" it is found at 4,
    // so end becomes 5 and the card goes between the two; a deck that opens with CE gives 0 and
    // needs no step.
    if (end > 0)
        ++end; // past the line's end
    return deck.left(end) + card + deck.mid(end);
}

} // namespace korvatin
