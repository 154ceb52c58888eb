#pragma once

// The build sheet's words: everything the builder reads on the sheet, in
// Danish with the decimal comma, made from the antenna as it will be cut
// (its cut list and what nec2c made of it). The sheet's layout
// (print/build_sheet.h) sets these texts on the page and draws the boom and
// the plot from its own numbers; it writes no sentence of its own.

#include <optional>
#include <string>
#include <vector>

#include "simulation/analysis.h"
#include "simulation/correction.h"
#include "simulation/cut_list.h"
#include "simulation/yagi_model.h"

namespace korvatin::present {

// The label of the lengths on the sheet.
inline constexpr char kCorrectedLengthsLabel[] = "korrigerede længder";
inline constexpr char kPrintedLengthsLabel[] = "tabellens længder (ikke korrigeret)";

// A table of the sheet: its heading lines and its rows, cell by cell, in
// UTF-8; an empty cell is left blank.
struct SheetTable
{
    std::vector<std::vector<std::string>> header;
    std::vector<std::vector<std::string>> rows;
};

struct SheetTexts
{
    std::string title;
    std::string lengthsLabel; // kCorrectedLengthsLabel or kPrintedLengthsLabel
    std::string lengthsLine;  // the line under the title naming them
    std::string designLine;
    std::vector<std::string> inputs; // the rods, the boom and its mounting, the cable
    std::string cutListHeading;
    SheetTable cutList; // number, name, electrical length, boom correction, cut, drilling
    std::vector<std::string> drillingNotes;
    std::string dipoleHeading;
    std::vector<std::string> dipole;
    std::string balunHeading;
    SheetTable balun;
    std::string figuresHeading;
    SheetTable figures; // the band's figures, with the lengths 1 mm shorter and longer
    std::vector<std::string> figureNotes;
    std::string plotTitle;
};

// The sheet's texts for the antenna as it will be cut: corrected, when its
// lengths come from the correction search; figures are its simulation, and
// shorter and longer the band's figures with every element 1 mm shorter and
// longer, nothing when they were not simulated; finer, when given, the same
// antenna with every wire's segments doubled, whose distance is written as
// ± beside the figures as cut. Lengths in cm with two decimals, as they are
// cut.
SheetTexts SheetTextsOf(const sim::YagiModel &antenna, bool corrected, const sim::CutList &list,
                        const sim::SimulationFigures &figures,
                        const std::optional<sim::BandFigures> &shorter,
                        const std::optional<sim::BandFigures> &longer,
                        const sim::SimulationFigures *finer = nullptr);

// The heading over the drawing of the boom at a scale of 1:scale.
std::string SheetDrawingHeading(double scale);
// The boom's length on the drawing's dimension line, lengthCm as printed.
std::string SheetBoomDimension(const std::string &lengthCm, bool overhang);

// A number of the sheet with a fixed count of decimals and the decimal
// comma; a value exactly halfway goes away from zero (10,25 is 10,3), and
// one that rounds to nothing has no minus sign.
std::string SheetDecimal(double value, int decimals);

} // namespace korvatin::present
