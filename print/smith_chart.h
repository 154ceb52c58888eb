#pragma once

// The Smith chart of the simulated feed impedance and of a measurement,
// against the reference they are compared at, drawn on any page surface:
// the simulation window, its printout and the browser's PDF alike. Black
// lines only: the grid thin, the simulation solid, the measurement dashed,
// the judged band of each drawn thick.

#include <complex>
#include <string>
#include <vector>

#include "print/page_surface.h"
#include "analysis/measurement_compare.h"

namespace korvatin {

struct SmithCurve
{
    std::vector<std::complex<double>> reflections; // in rising frequency
    std::vector<bool> inBand;                      // one flag per reflection
};

struct SmithChartData
{
    std::string title;
    std::string simulatedName, measuredName, bandName; // the legend's lines
    SmithCurve simulated, measured;                    // measured may be empty
};

// The chart of a comparison: both curves against its reference, with the
// captions written in presentation/.
SmithChartData SmithChartOf(const sim::Comparison &comparison);

// The chart laid into area: the title at the top, the circle as large as the
// room below allows, the legend under it; emHeight is the texts' height.
void DrawSmithChart(PageSurface &page, const PageRect &area, const SmithChartData &data,
                    int emHeight);

} // namespace korvatin
