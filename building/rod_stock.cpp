#include "building/rod_stock.h"

#include <algorithm>
#include <cmath>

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

namespace {

constexpr double kSlack = 1e-9;

// What a way of cutting costs the builder, in the order it matters: rod in
// all, rods, and the longest offcut (longer is better).
struct Cost
{
    double totalCm = 0;
    std::size_t rods = 0;
    double longestOffcutCm = 0;

    bool operator<(const Cost &other) const
    {
        if (std::abs(totalCm - other.totalCm) > kSlack)
            return totalCm < other.totalCm;
        if (rods != other.rods)
            return rods < other.rods;
        return longestOffcutCm > other.longestOffcutCm + kSlack;
    }
};

Cost CostOf(const std::vector<StockBar> &bars)
{
    Cost cost;
    cost.rods = bars.size();
    for (const StockBar &bar : bars) {
        cost.totalCm += bar.lengthCm;
        cost.longestOffcutCm = std::max(cost.longestOffcutCm, bar.leftOverCm);
    }
    return cost;
}

// Every way to saw cuts[next..] into the bars bought so far or into new
// ones, keeping the cheapest whole plan in best.
class Search
{
public:
    Search(const std::vector<RodCut> &cuts, double kerfCm) : m_cuts(cuts), m_kerf(kerfCm)
    {
        // What is still to be sawn, for a bound on the rod any plan needs.
        m_rest.assign(cuts.size() + 1, 0.0);
        for (std::size_t i = cuts.size(); i-- > 0;)
            m_rest[i] = m_rest[i + 1] + cuts[i].cm;
    }

    std::vector<StockBar> run()
    {
        std::vector<StockBar> bars;
        place(bars, 0);
        return m_best;
    }

private:
    void place(std::vector<StockBar> &bars, std::size_t next)
    {
        double bought = 0, free = 0;
        for (const StockBar &bar : bars) {
            bought += bar.lengthCm;
            free += bar.leftOverCm;
        }
        // No plan from here buys less than what is bought and what the rest
        // does not fit into.
        const double least = bought + std::max(0.0, m_rest[next] - free);
        if (m_found && least > m_bestCost.totalCm + kSlack)
            return;
        if (next == m_cuts.size()) {
            const Cost cost = CostOf(bars);
            if (!m_found || cost < m_bestCost) {
                m_best = bars;
                m_bestCost = cost;
                m_found = true;
            }
            return;
        }
        const RodCut &cut = m_cuts[next];
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // Bars alike so far give alike plans: try the first of them.
            const auto alike = [&](const StockBar &other) {
                return other.lengthCm == bars[i].lengthCm &&
                       std::abs(other.leftOverCm - bars[i].leftOverCm) <= kSlack;
            };
            if (std::any_of(bars.begin(), bars.begin() + std::ptrdiff_t(i), alike))
                continue;
            if (cut.cm > bars[i].leftOverCm + kSlack)
                continue;
            const double before = bars[i].leftOverCm;
            saw(bars[i], cut);
            place(bars, next + 1);
            bars[i].cuts.pop_back();
            bars[i].leftOverCm = before;
        }
        for (const double sold : kSoldRodLengthsCm) {
            if (cut.cm > sold + kSlack)
                continue;
            bars.push_back({sold, {}, sold});
            saw(bars.back(), cut);
            place(bars, next + 1);
            bars.pop_back();
        }
    }

    void saw(StockBar &bar, const RodCut &cut) const
    {
        bar.cuts.push_back(cut);
        bar.leftOverCm = std::max(0.0, bar.leftOverCm - cut.cm - m_kerf);
    }

    const std::vector<RodCut> &m_cuts;
    double m_kerf;
    std::vector<double> m_rest;
    std::vector<StockBar> m_best;
    Cost m_bestCost;
    bool m_found = false;
};

} // namespace

RodStockPlan PackRodStock(std::vector<RodCut> cuts, double kerfCm)
{
    RodStockPlan plan;
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const RodCut &a, const RodCut &b) { return a.cm > b.cm; });
    const double longestSold = *std::max_element(std::begin(kSoldRodLengthsCm),
                                                  std::end(kSoldRodLengthsCm));
    std::vector<RodCut> sawn;
    for (const RodCut &cut : cuts)
        (cut.cm > longestSold + kSlack ? plan.tooLong : sawn).push_back(cut);
    plan.bars = Search(sawn, kerfCm).run();
    std::stable_sort(plan.bars.begin(), plan.bars.end(),
                     [](const StockBar &a, const StockBar &b) { return a.lengthCm > b.lengthCm; });
    return plan;
}

} // namespace korvatin::sim
