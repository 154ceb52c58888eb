/*
 * Turns a deck request that gives only a pattern step into one with DeckOptions, the other options
 * keeping their defaults.
 */
#include "simulation/nec_deck.h"

#include "simulation/yagi_model.h"

namespace korvatin::sim {

SweepPlan PlanSweep(const YagiModel &)
{
    return {};
}

std::string WriteDeck(const YagiModel &model, const SweepPlan &plan, double patternStepDeg)
{
    DeckOptions options;
    options.patternStepDeg = patternStepDeg;
    return WriteDeck(model, plan, options);
}

std::string WriteDeck(const YagiModel &, const SweepPlan &, const DeckOptions &)
{
    return {};
}

} // namespace korvatin::sim
