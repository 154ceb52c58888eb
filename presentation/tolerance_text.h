#pragma once

// The corrected antenna with each element cut its own way, in Danish.

#include <string>

#include "analysis/correction.h"

namespace korvatin::present {

// The band's figures of the worst mix of ±1 mm the correction checked, as a
// sentence under the figures of the one-way cuts.
std::string MixedCutLine(const sim::BandFigures &mixed);

} // namespace korvatin::present
