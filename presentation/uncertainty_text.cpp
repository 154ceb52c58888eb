#include "presentation/uncertainty_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

namespace {

// Up to the whole units of `decimals` places, with a little slack, so that
// an uncertainty of exactly 0,2 stays 0,2.
double CeilAt(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::ceil(value * scale - 1e-6) / scale;
}

} // namespace

Uncertain UncertainFigure(double value, double uncertainty, int decimals)
{
    if (!std::isfinite(value) || !std::isfinite(uncertainty) || uncertainty < 0)
        return {DecimalText(value, decimals), {}, decimals};
    int place = decimals;
    if (uncertainty > 0)
        place = std::clamp(int(-std::floor(std::log10(uncertainty))), 0, decimals);
    double shown = std::max(CeilAt(uncertainty, place), std::pow(10.0, -place));
    // 0,095 goes up to 0,10, which is 0,1: one digit, one place less.
    if (place > 0 && shown >= std::pow(10.0, 1 - place) - 1e-9) {
        --place;
        shown = std::max(CeilAt(uncertainty, place), std::pow(10.0, -place));
    }
    return {DecimalText(value, place), DecimalText(shown, place), place};
}

std::string UncertainText(double value, double uncertainty, int decimals)
{
    const Uncertain u = UncertainFigure(value, uncertainty, decimals);
    return u.uncertainty.empty() ? u.value : u.value + " ± " + u.uncertainty;
}

std::optional<std::string> UncertaintySentence(const sim::SimulationFigures &figures,
                                               const sim::SimulationFigures &finer)
{
    struct Figure
    {
        const char *name;
        double sim::SimulationFigures::*value;
        double large;
        int decimals;
        const char *unit;
    };
    const Figure shown[] = {
        {"den laveste forstærkning", &sim::SimulationFigures::bandMinGainDbi,
         kLargeGainUncertaintyDb, 2, " dB"},
        {"det laveste front/bag-forhold", &sim::SimulationFigures::bandMinFbDb,
         kLargeRatioUncertaintyDb, 1, " dB"},
        {"det laveste forhold til lap bagud", &sim::SimulationFigures::bandMinFrDb,
         kLargeRatioUncertaintyDb, 1, " dB"},
        {"den højeste SWR", &sim::SimulationFigures::bandMaxSwr, kLargeSwrUncertainty, 2, ""},
    };
    std::vector<std::string> large;
    for (const Figure &figure : shown) {
        const double moved = std::fabs(finer.*figure.value - figures.*figure.value);
        // A figure that is not finite in either model moves without bound,
        // and NaN is never less than the limit.
        // At the limit is large: a figure written to a tenth moves 0,3 as
        // 0,29999... in binary.
        if (moved < figure.large - 1e-9)
            continue;
        const std::string by =
            UncertainFigure(figures.*figure.value, moved, figure.decimals).uncertainty;
        large.push_back(std::string(figure.name) +
                        (by.empty() ? std::string() : " (± " + by + figure.unit + ")"));
    }
    if (large.empty())
        return std::nullopt;
    std::string list = large.front();
    for (std::size_t i = 1; i < large.size(); ++i)
        list += (i + 1 == large.size() ? " og " : ", ") + large[i];
    return "Modellen kender ikke antennen sikkert: med dobbelt så mange segmenter på hver tråd "
           "flytter " + list + " sig så meget, at karaktererne skal læses med forbehold.";
}

} // namespace korvatin::present
