#pragma once

// The cut list as the builder reads it: a table with a Danish name for each
// piece and every length in cm with two decimals and the decimal comma, the
// notes on what the rows do not say, and the heading naming the lengths cut.
// The command line's tab-separated table (sim::CutListTable) stays machine
// text; this is the one the simulation window and the page show.

#include <string>
#include <vector>

#include "building/build_inputs.h"

namespace korvatin::sim {
struct CutList;
struct YagiModel;
}

namespace korvatin::present {

// One line of the cut list: empty where a figure does not belong (no
// position for the balun, no boom correction for the dipole).
struct CutRow
{
    std::string name, position, length, boomCorrection, cut;
};

struct CutTable
{
    std::string heading;
    std::vector<std::string> columns; // the names over name, position, length, boom correction, cut
    std::vector<CutRow> rows;
    std::vector<std::string> notes;
};

// Why the boom and the cable cannot be built from: "Bommens diameter (-1 cm)
// er ikke et brugbart mål; ...", and the like. Empty for no refusal.
std::string BuildInputsText(const sim::BuildInputsRefusal &refusal);
// The same for the inputs and the antenna they are to build.
std::string BuildInputsError(const BuildInputs &inputs, const sim::YagiModel &antenna);

std::vector<std::string> CutListColumns();
std::vector<CutRow> CutRows(const sim::CutList &list);
// What the rows do not say: how the dipole is made from its cut, and the
// boom; then the workshop's warnings.
std::vector<std::string> CutListNotes(const sim::CutList &list);
// What the workshop will not do as the list says, one sentence each: a
// folded dipole's rod too thick to bend round its template, holes that
// leave too little of the boom. Empty when the antenna can be built as cut.
std::vector<std::string> WorkshopWarnings(const sim::CutList &list);
// Which lengths an antenna has: the report's, or those corrected for its rods.
std::string CutListHeading(bool corrected, double rodCm);

// A dipole the correction moved along the boom to match the feed: the mark
// beside its place, and the sentence saying where and how far; both empty
// for a dipole in its printed place.
std::string MovedDipoleMark(double moveCm);
std::string MovedDipoleSentence(double moveCm);

// All of it, for lengths corrected for rods of rodCm or the report's.
CutTable CutTableOf(const sim::CutList &list, bool corrected, double rodCm);

} // namespace korvatin::present
