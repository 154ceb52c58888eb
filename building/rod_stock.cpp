#include "building/rod_stock.h"

#include <algorithm>

#include "building/cut_list.h"

namespace korvatin::sim {

std::vector<RodCut> RodCuts(const CutList &list)
{
    std::vector<RodCut> cuts;
    for (const CutPiece &piece : list.elements) {
        cuts.push_back({piece.name, piece.cutCm});
        if (piece.part == "dipole" && list.split)
            cuts.push_back({piece.name, piece.cutCm});
    }
    return cuts;
}

RodStockPlan PackRodStock(std::vector<RodCut> cuts, double kerfCm)
{
    RodStockPlan plan;
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const RodCut &a, const RodCut &b) { return a.cm > b.cm; });
    // One length for every bar: the shortest that takes the longest cut
    // that any length takes, so the leftovers are of one kind.
    double stock = 0;
    for (const RodCut &cut : cuts) {
        for (const double sold : kSoldRodLengthsCm)
            if (cut.cm <= sold) {
                stock = std::max(stock, sold);
                break;
            }
    }
    for (const RodCut &cut : cuts) {
        if (cut.cm > stock) {
            plan.tooLong.push_back(cut);
            continue;
        }
        // A cut that ends exactly at the bar's end needs no kerf after it.
        const auto fits = [&](const StockBar &bar) { return cut.cm <= bar.leftOverCm + 1e-9; };
        auto bar = std::find_if(plan.bars.begin(), plan.bars.end(), fits);
        if (bar == plan.bars.end()) {
            plan.bars.push_back({stock, {}, stock});
            bar = plan.bars.end() - 1;
        }
        bar->cuts.push_back(cut);
        bar->leftOverCm = std::max(0.0, bar->leftOverCm - cut.cm - kerfCm);
    }
    return plan;
}

} // namespace korvatin::sim
