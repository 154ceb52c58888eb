#include "analysis/tolerance.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "analysis/analysis.h"
#include "nec/nec_output.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

// The point where the figure, moved by every element the way that harms it,
// ends worst, and the signs that get it there. `harm` is +1 where a larger
// figure is worse (SWR), -1 where a smaller one is (front-to-back ratio).
CutErrorsMm WorstFor(const std::vector<double> &figure,
                     const std::vector<std::vector<double>> &slopes, int harm)
{
    std::size_t points = figure.size();
    for (const std::vector<double> &slope : slopes)
        points = std::min(points, slope.size());
    double worst = 0;
    std::size_t at = points;
    for (std::size_t p = 0; p < points; ++p) {
        double moved = harm * figure[p];
        for (const std::vector<double> &slope : slopes)
            moved += std::fabs(slope[p]);
        if (std::isnan(moved))
            continue;
        if (at == points || moved > worst) {
            worst = moved;
            at = p;
        }
    }
    if (at == points)
        return {};
    CutErrorsMm cuts;
    for (const std::vector<double> &slope : slopes)
        cuts.push_back(harm * slope[at] >= 0 ? 1 : -1);
    return cuts;
}

} // namespace

BandPoints BandPointsOf(const YagiModel &model, const NecOutput &output)
{
    BandPoints points;
    const double feedOhm = FeedImpedanceOhm(model.dipole);
    for (const FrequencyResult &point : output.sweep) {
        if (!InJudgedBand(model, point.mhz))
            continue;
        points.fbDb.push_back(FrontToBack(point));
        points.swr.push_back(Swr(point.z, feedOhm));
    }
    return points;
}

CutSensitivity SensitivityOf(const BandPoints &asFound, const std::vector<BandPoints> &eachLonger)
{
    const auto difference = [](const std::vector<double> &moved, const std::vector<double> &base) {
        std::vector<double> slope(std::min(moved.size(), base.size()));
        for (std::size_t p = 0; p < slope.size(); ++p)
            slope[p] = moved[p] - base[p];
        return slope;
    };
    CutSensitivity s;
    for (const BandPoints &longer : eachLonger) {
        s.fbDb.push_back(difference(longer.fbDb, asFound.fbDb));
        s.swr.push_back(difference(longer.swr, asFound.swr));
    }
    return s;
}

WorstCuts WorstCombinations(const BandPoints &asFound, const CutSensitivity &sensitivity)
{
    return {WorstFor(asFound.fbDb, sensitivity.fbDb, -1),
            WorstFor(asFound.swr, sensitivity.swr, 1)};
}

std::vector<std::vector<double>> DrawCutErrorsMm(int elements, int draws, std::uint32_t seed,
                                                 double limitMm)
{
    // The engine's raw output is fixed by the standard; the library's
    // distributions are not, so the uniform numbers are made here.
    std::mt19937 engine(seed);
    std::vector<std::vector<double>> sets(static_cast<std::size_t>(std::max(0, draws)));
    for (std::vector<double> &set : sets)
        for (int e = 0; e < elements; ++e)
            set.push_back(limitMm * (2 * (engine() / 4294967296.0) - 1));
    return sets;
}

} // namespace korvatin::sim
