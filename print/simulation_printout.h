#pragma once

// The simulation printout: one A4 portrait page with the simulated figures
// and plots of one design.
//
// How the data flows: the simulation window gathers a SimulationPrintout
// (its figure texts exactly as it shows them, and its plots as functions
// that draw them into an image, since the plots are charts and nothing here
// draws a chart) and hands it, with the printer chosen in the print dialog,
// to PrintSimulationToPrinter. That opens one page and lays the figures out
// on it with PrintSimulationPage through the page primitives of the main
// printout (print_primitives.h), so both pages share their fonts and units,
// and puts the plots on it as pictures.
// The text comes first; the plots get the room below it and are drawn for
// exactly that room, so their lettering keeps its size on paper.

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "print/smith_chart.h"

class QPrinter;

namespace korvatin {

class ImagePage;

// One figure: its name and one value for each simulated design shown.
struct FigureRow
{
    QString label;
    QStringList values;
};

// Figures under a common heading ("Ved centerfrekvensen ...").
struct FigureSection
{
    QString heading;
    QList<FigureRow> rows;
};

struct SimulationPrintout
{
    QString designLine;
    // A remark under the design, e.g. that the main window has moved on to
    // another design; empty when there is none.
    QString note;
    // The names over the value columns when more than one design is shown;
    // empty for a single design.
    QStringList columnNames;
    QList<FigureSection> sections;
    // The verdict in plain sentences, each wrapped to the text column. With
    // more than one design, each design's sentences follow a line of its
    // column name and a colon, printed in bold.
    QStringList verdict;
    // What the lengths corrected for the rod diameter hold, in sentences
    // under their own heading; empty when the lengths were not corrected.
    QStringList correction;
    // Gain and front-to-back against frequency (printed across the page),
    // SWR against frequency, the horizontal and the vertical pattern (side by
    // side below).
    // Each draws its plot laid out for a room of the given size in points,
    // its lettering in points whatever the room; empty: no plot.
    std::function<QImage(const QSizeF &points)> gainPlot;
    std::function<QImage(const QSizeF &points)> swrPlot;
    std::function<QImage(const QSizeF &points)> patternPlot;
    // The Smith chart of a measurement compared with the simulation, drawn
    // as a third plot beside the SWR and the pattern; none: the two alone.
    std::optional<SmithChartData> smith;
    std::function<QImage(const QSizeF &points)> elevationPlot;
};

// The smallest lettering on the page, in points: the text of the page and
// what the plots are asked to draw with.
inline constexpr int kSmallestPrintedPoints = 8;

// Lays the page out: the heading, the design, the figures, the verdict and
// then the plots in the room left above the bottom margin. A long text is
// set a point or two smaller, never below kSmallestPrintedPoints, so that
// the plots keep a room that their lettering fits.
void PrintSimulationPage(ImagePage &page, const SimulationPrintout &printout);

// Prints the page on one portrait page of the printer. Returns false when
// the printer cannot be opened.
bool PrintSimulationToPrinter(QPrinter &printer, const SimulationPrintout &printout);

} // namespace korvatin
