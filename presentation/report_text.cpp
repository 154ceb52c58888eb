#include "presentation/report_text.h"

#include "engine/engine.h"

namespace korvatin::present {

void ConstructionDrawingStep(DesignState &state)
{
    ComputeDipoleGeometry(state);
    for (const double shown :
         {state.markOffset, state.unfoldedLength, state.endGap, state.halfDipoleLength})
        (void)RoundedHundredths(shown);
    (void)ComputeBalunLengths(state.wavelength);
}

std::vector<std::string> CalculateReport(DesignInputs &design)
{
    std::vector<std::string> lines;
    CalculateAntenna(
        design.state, design.choices, [&design] { ConstructionDrawingStep(design.state); },
        [&lines](const std::string &line) { lines.push_back(line); });
    return lines;
}

} // namespace korvatin::present
