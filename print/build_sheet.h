#pragma once

// The build sheet ("Byggeark"): two A4 portrait pages the builder takes to
// the workshop, with everything needed to cut, drill, bend and solder one
// antenna, the second a template of the dipole at 1:1 with a ruler.
//
// How the data flows: the antenna as it will be cut (the corrected lengths,
// or the report's when no correction was run), its cut list for the boom and
// the cable, and what nec2c made of it come together in a BuildSheetSource.
// BuildSheetOf turns that into a BuildSheet: the sheet's texts, written by
// the presentation (presentation/build_sheet_text.h) in the builder's words
// and with the decimal comma, and the few numbers the drawing and the plot
// are drawn from. LayBuildSheet lays it out on a page surface through the
// page primitives of the other printouts, and draws the boom and the plot as
// lines, so that both stay sharp on paper; LayBuildSheetTemplate lays out
// the second page, its drawings (build_sheet_drawings.h) in real
// centimetres. All of it is plain C++: the
// desktop prints it through Qt (build_sheet_printer.h), the browser into its
// own PDF.

#include <optional>
#include <string>
#include <vector>

#include "presentation/build_sheet_text.h"
#include "analysis/analysis.h"
#include "building/build_inputs.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "nec/nec_output.h"
#include "nec/yagi_model.h"

namespace korvatin {

class PageSurface;

using present::SheetTable;

// An element as the drawing shows it, seen from above.
struct SheetElement
{
    enum class Shape { Rod, SplitDipole, FoldedDipole };
    int number = 0;        // as in the cut list
    double positionCm = 0; // along the boom, from the reflector
    double lengthCm = 0;   // tip to tip
    Shape shape = Shape::Rod;
    double widthCm = 0; // a folded dipole's width across the fold, a split one's gap
};

// One point of the plot's curve.
struct SheetPoint
{
    double mhz = 0;
    double value = 0;
};

// The curve of the plot: a figure against frequency over the whole sweep,
// with the judged band marked behind it.
struct SheetPlot
{
    std::vector<SheetPoint> points; // in frequency order
    double bandLowMHz = 0, bandHighMHz = 0;
    double goal = 0; // a dashed line at this value; none when 0
};

// The sheet's texts, in UTF-8, and its drawing data.
struct BuildSheet : present::SheetTexts
{
    SheetPlot plot;
    // The drawing.
    double boomLengthCm = 0;
    double boomDiameterCm = 0;
    double overhangCm = 0; // boom beyond the reflector at its start
    std::vector<SheetElement> elements;
    // The dipole as it is bent or laid out, for the bending steps and the
    // template page; a folded dipole when folded holds it.
    std::optional<sim::FoldedDipoleCut> folded;
    std::optional<sim::SplitDipoleCut> split;
};

// What the sheet is made from: one antenna exactly as it will be cut.
struct BuildSheetSource
{
    sim::YagiModel antenna; // the lengths the cut list starts from
    bool corrected = false; // the lengths come from the correction search
    sim::CutList cutList;   // MakeCutList(antenna, inputs)
    sim::NecOutput output;  // the sweep of antenna
    sim::SimulationFigures figures;
    // The band's figures with every element 1 mm shorter and 1 mm longer;
    // nothing when they were not simulated.
    std::optional<sim::BandFigures> shorter, longer;
    // The same antenna with every wire's segments doubled, once simulated:
    // the model's uncertainty beside the figures as cut.
    std::optional<sim::SimulationFigures> finer;
    // The correction's sentences for the goals it could not hold.
    std::vector<std::string> unreached;
    // The worst mix of ±1 mm, each element its own way, when one was checked.
    std::optional<sim::BandFigures> mixed;
};

// The sheet's texts and drawing data. Lengths in mm with one decimal and
// the decimal comma, as they are measured out.
BuildSheet BuildSheetOf(const BuildSheetSource &source);

// The sheet of the correction's result, or of the printed antenna and its
// plain simulation when no correction was run (result null).
BuildSheetSource SourceOfCorrection(const sim::CorrectionResult &result,
                                    const sim::BuildInputs &inputs);
BuildSheetSource SourceOfPrinted(const sim::YagiModel &antenna, const sim::NecOutput &output,
                                 const sim::BuildInputs &inputs);

// Lays the sheet out on the page, top to bottom.
void LayBuildSheet(PageSurface &page, const BuildSheet &sheet);

// Lays the sheet's second page out: the dipole at 1:1, as much of it as the
// page holds, and a 10 cm ruler to check that the print was not scaled.
// Drawn in real centimetres through the page's resolution, not the
// printable area's nominal ones.
void LayBuildSheetTemplate(PageSurface &page, const BuildSheet &sheet);

// The sheet's pages, in order: each lays one page out.
inline constexpr void (*kBuildSheetPages[])(PageSurface &, const BuildSheet &) = {
    LayBuildSheet, LayBuildSheetTemplate};

} // namespace korvatin
