#include "nec/design_model.h"

#include "engine/engine.h"
#include "nec/received_band.h"

namespace korvatin::sim {

ModelResult SimulationModel(const DesignInputs &design)
{
    const AntennaDesign numbers = DesignNumbers(design);
    if (!RoundsWhole(numbers))
        return {std::nullopt, kOverflowMessage};
    ModelResult result = ModelFromDesign(numbers);
    if (result.model && design.polarisation)
        result.model->polarisation = *design.polarisation;
    if (!result.model || !design.span)
        return result;
    YagiModel spanned = WithReceivedBand(std::move(*result.model), *design.span);
    if (std::string error = ModelError(spanned); !error.empty())
        return {std::nullopt, std::move(error)};
    return {std::move(spanned), {}};
}

} // namespace korvatin::sim
