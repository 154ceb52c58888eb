/*
 * Builds the model to simulate from the design inputs, passing on the first refusal met on the
 * way.
 */
#include "nec/design_model.h"

#include "engine/engine.h"
#include "nec/received_band.h"

namespace korvatin::sim {

ModelResult SimulationModel(const DesignInputs &design)
{
    const AntennaDesign numbers = DesignNumbers(design);
    if (!RoundsWhole(numbers))
        return {std::nullopt, Failure(FailureKind::Overflow)};
    ModelResult result = ModelFromDesign(numbers);
    if (result.model && design.polarisation)
        result.model->polarisation = *design.polarisation;
    if (!result.model || !design.span)
        return result;
    // Moves the model out, so result must not be used after this. The refusal is asked afterwards
    // because it has to judge the new band.
    YagiModel spanned = WithReceivedBand(std::move(*result.model), *design.span);
    if (SimulationFailure failure = ModelRefusal(spanned))
        return {std::nullopt, std::move(failure)};
    return {std::move(spanned), {}};
}

} // namespace korvatin::sim
