#pragma once

// The rod to buy for a cut list: the cuts packed into the lengths the trade
// sells, first fit, longest cut first, each cut costing the saw's kerf.
//
//     CutList -> RodCuts -> PackRodStock -> RodStockPlan -> the build sheet's material list

#include <string>
#include <vector>

namespace korvatin::sim {

struct CutList;

// Aluminium rod and tube are sold in these lengths.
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
    std::vector<RodCut> cuts; // in the order they are sawn off
    double leftOverCm = 0;    // after every cut and its kerf
};

struct RodStockPlan
{
    std::vector<StockBar> bars;
    std::vector<RodCut> tooLong; // longer than any length sold: to be joined or bought by the metre
};

// The rod cuts of the antenna: every parasitic element, and the dipole's
// straight rod or its two pieces.
std::vector<RodCut> RodCuts(const CutList &list);

// The cuts packed into as few bars as first fit gives: the longest cut goes
// first into the first bar it fits, a new bar is bought only when none
// holds it, the shortest length sold that takes the longest cut. Every cut
// costs kerfCm beside its own length.
RodStockPlan PackRodStock(std::vector<RodCut> cuts, double kerfCm = kSawKerfCm);

} // namespace korvatin::sim
