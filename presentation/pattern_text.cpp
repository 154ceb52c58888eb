/*
 * Names the plane of a polar pattern and adds mounting and frequency in steps: PatternTitleAt
 * builds on PatternCaption, which builds on PatternPlaneName.
 */
#include "presentation/pattern_text.h"

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

std::string PatternPlaneName(sim::PatternPlane plane)
{
    // Any plane but Horizontal is named as the vertical one.
    return plane == sim::PatternPlane::Horizontal ? "Vandret plan" : "Lodret plan";
}

std::string PatternCaption(sim::PatternPlane plane, Polarisation polarisation)
{
    return PatternPlaneName(plane) + " (" +
           std::string(PolarisationChoiceOf(polarisation).name) + ")";
}

std::string PatternTitleAt(sim::PatternPlane plane, Polarisation polarisation, double mhz)
{
    return PatternCaption(plane, polarisation) + " ved " + DecimalText(mhz, 2) + " MHz";
}

} // namespace korvatin::present
