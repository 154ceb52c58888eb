#pragma once

// The build sheet's words: everything the builder reads on the sheet, in
// Danish with the decimal comma, made from the antenna as it will be cut
// (its cut list and what nec2c made of it). The sheet's layout
// (print/build_sheet.h) sets these texts on the page and draws the boom and
// the plot from its own numbers; it writes no sentence of its own.

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/correction.h"
#include "building/cut_list.h"
#include "building/rod_stock.h"
#include "building/workshop_limits.h"
#include "nec/yagi_model.h"

namespace korvatin::present {

// The label of the lengths on the sheet.
inline constexpr char kCorrectedLengthsLabel[] = "korrigerede længder";
inline constexpr char kPrintedLengthsLabel[] = "tabellens længder (ikke korrigeret)";

// The clearance drilled beyond the rod (building/workshop_limits.h).
inline constexpr double kHoleClearanceCm = sim::kHoleClearanceCm;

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
    // The goals the correction could not hold, told in a box; empty when
    // every goal is held.
    std::string missedHeading;
    std::vector<std::string> missed;
    // What the workshop will not do as the sheet says (WorkshopWarnings),
    // told in a box of its own; empty when the antenna can be built as cut.
    std::string workshopHeading;
    std::vector<std::string> workshop;
    std::string cutListHeading;
    SheetTable cutList; // number, name, electrical length, boom correction, cut, hole, drilling
    std::vector<std::string> drillingNotes;
    // The words on the boom's drawing: the way to the transmitter and the
    // boom's two ends.
    std::string towardsTransmitter, frontEnd, backEnd;
    std::string dipoleHeading;
    std::vector<std::string> dipole;
    // A folded dipole's bending, one caption under each drawn step.
    std::vector<std::string> bendSteps;
    std::string balunHeading;
    SheetTable balun;
    // The balun's wiring: what is soldered where, in words, and the labels
    // of its drawing.
    std::vector<std::string> wiring;
    std::string wiringHeading; // over its drawing on the template page
    struct WiringLabels
    {
        std::string leftEnd, rightEnd;       // the dipole's two terminals
        std::string downLead;                // the cable on to the receiver
        std::string shields;                 // where the screens are joined
        std::string junction;                // where the down-lead meets the balun (1:1)
        std::string firstCable, secondCable; // the loop, or the λ/4 piece and the 3λ/4 loop
    } wiringLabels;
    std::string materialHeading;
    SheetTable material; // what, how much, what is sawn from it, left over
    std::vector<std::string> materialNotes;
    std::string figuresHeading;
    SheetTable figures; // the band's figures, with the lengths 1 mm shorter and longer
    std::vector<std::string> figureNotes;
    std::string plotTitle;

    // The second page: the dipole 1:1 and a ruler to check the print's scale.
    std::string templateTitle;
    std::vector<std::string> templateLines;
    std::string rulerLabel;                                                // over the 10 cm ruler
    std::string centreLabel, markLabel, templateLabel, tipLabel, gapLabel; // on the drawing
    std::string continuesLabel; // where a drawing too long for the page is broken off
};

// The sheet's texts for the antenna as it will be cut: corrected, when its
// lengths come from the correction search; figures are its simulation, and
// shorter and longer the band's figures with every element 1 mm shorter and
// longer, nothing when they were not simulated; unreached the correction's
// sentences for the goals it could not hold; finer, when given, the same
// antenna with every wire's segments doubled, whose distance is written as
// ± beside the figures as cut. Lengths in mm with one decimal, as they are
// measured out.
SheetTexts SheetTextsOf(const sim::YagiModel &antenna, bool corrected, const sim::CutList &list,
                        const sim::SimulationFigures &figures,
                        const std::optional<sim::BandFigures> &shorter,
                        const std::optional<sim::BandFigures> &longer,
                        const std::vector<std::string> &unreached = {},
                        const sim::SimulationFigures *finer = nullptr);

// The design line with the rod the antenna is simulated and cut with, which
// may differ from the rod the design was first worked out for.
std::string SheetDesignLine(const sim::YagiModel &antenna);

// The heading over the drawing of the boom at a scale of 1:scale.
std::string SheetDrawingHeading(double scale);
// The boom's length on the drawing's dimension line, lengthMm as printed.
std::string SheetBoomDimension(const std::string &lengthMm, bool overhang);
// What of the dipole the template page draws at 1:1: all of it; a folded
// dipole's right half from just left of its middle; its middle and its
// right end with the rod between them left out; a split dipole round its
// feed point.
enum class TemplateView { Whole, RightHalf, MiddleAndEnd, FeedPoint };
// The heading of the template page's drawing for what it draws.
std::string SheetTemplateScale(TemplateView view);
// The label over a break in the template's rod, lengthMm as printed: how
// much of the rod is not drawn there.
std::string SheetTemplateLeftOut(const std::string &lengthMm);

} // namespace korvatin::present
