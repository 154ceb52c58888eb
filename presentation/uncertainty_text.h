#pragma once

// The model's own uncertainty in the person's words. The same antenna is
// simulated a second time with every wire's segments doubled; how far a
// figure moves is how well the model knows it. A figure is then written to
// the place its uncertainty allows, with the uncertainty after "±", and
// where a figure of the band moves far, the verdict says so in one sentence.

#include <optional>
#include <string>

#include "analysis/analysis.h"

namespace korvatin::present {

// A figure and its uncertainty as the person reads them: "3,0 ± 0,2". The
// uncertainty is rounded up to its first significant digit, but never to
// more decimals than the figure has (decimals) nor to fewer than none, and
// it is never less than one unit of its last decimal (the figure is known no
// finer than it is written). The figure is rounded to the same decimal. A
// figure or an uncertainty that is not finite gives the figure alone with
// its own decimals.
struct Uncertain
{
    std::string value;       // "3,0"
    std::string uncertainty; // "0,2"; empty when there is none to give
    int decimals = 0;        // the decimals both are written to
};
Uncertain UncertainFigure(double value, double uncertainty, int decimals);
// "3,0 ± 0,2", or the figure alone.
std::string UncertainText(double value, double uncertainty, int decimals);

// Above these the finer model moves a figure of the band further than a
// converged model of a Yagi does (gain within 0,05 dB, the ratios within
// about 1 dB, the SWR of a thick folded dipole 0,1-0,2), far enough to carry
// the figure across a grade's line: a third of the 1 dB that parts a good
// gain from an acceptable one, 2 dB of a ratio, and 0,2 of SWR.
inline constexpr double kLargeGainUncertaintyDb = 0.3;
inline constexpr double kLargeRatioUncertaintyDb = 2;
inline constexpr double kLargeSwrUncertainty = 0.2;

// The verdict's sentence naming each figure of the band whose uncertainty
// is large, with how far it moved; nothing when none is.
std::optional<std::string> UncertaintySentence(const sim::SimulationFigures &figures,
                                               const sim::SimulationFigures &finer);

} // namespace korvatin::present
