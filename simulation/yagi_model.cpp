/*
 * Gives the feed impedance belonging to a dipole kind, and a Danish sentence where a model is
 * asked for or checked.
 */
#include "simulation/yagi_model.h"

#include "engine/design_state.h"

namespace korvatin::sim {

double FeedImpedanceOhm(DipoleKind kind)
{
    // Folded gives 300 ohm; whatever else falls to 75.
    return kind == DipoleKind::Folded ? 300.0 : 75.0;
}

ModelResult ModelFromDesign(const DesignState &, const DesignChoices &)
{
    return {std::nullopt, "Simuleringen er endnu ikke klar."};
}

std::string ModelError(const YagiModel &)
{
    return "Simuleringen er endnu ikke klar.";
}

YagiModel ScaledModel(const YagiModel &model, const LengthFactors &)
{
    return model;
}

} // namespace korvatin::sim
