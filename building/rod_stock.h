#pragma once

// The rod to buy for a cut list: the cuts packed into the lengths the trade
// sells as a builder buys them, the least rod in all, and of that the fewest
// rods, each cut costing the saw's kerf.
//
//     CutList -> RodCuts -> PackRodStock -> RodStockPlan -> the build sheet's material list

#include <string>
#include <vector>

namespace korvatin::sim {

struct CutList;

// Aluminium rod and tube are sold in these lengths, shortest first.
inline constexpr double kSoldRodLengthsCm[] = {100, 200, 300};
// What one saw cut takes, in cm: a hacksaw's blade with its set.
inline constexpr double kSawKerfCm = 0.2;

// One piece to saw off the stock.
struct RodCut
{
    std::string name; // as the cut list names it: "Reflektor", "Dipol", ..
    double cm = 0;
};

// One bought length and what is sawn from it.
struct StockBar
{
    double lengthCm = 0;
    std::vector<RodCut> cuts; // in the order they are sawn off, longest first
    double leftOverCm = 0;    // after every cut and its kerf
};

struct RodStockPlan
{
    std::vector<StockBar> bars; // longest first
    std::vector<RodCut> tooLong; // longer than any length sold: to be joined or bought by the metre
};

// The rod cuts of the antenna: every parasitic element, and the dipole's
// straight rod or its two pieces.
std::vector<RodCut> RodCuts(const CutList &list);

// The cuts packed as a builder buys: of every way to saw them from the
// lengths sold, the one with the least rod in all (what is left over is paid
// for and thrown away), of those the fewest rods, and of those the one whose
// longest offcut is longest (one piece worth keeping rather than scraps).
// Every cut costs kerfCm beside its own length, but one that ends exactly at
// the bar's end needs none after it. The search tries every way, which an
// antenna's handful of cuts allows.
RodStockPlan PackRodStock(std::vector<RodCut> cuts, double kerfCm = kSawKerfCm);

} // namespace korvatin::sim
