#include "engine/geometry.h"

#include <numbers>

#include "engine/design_state.h"
#include "engine/number_text.h"

namespace korvatin {

void ComputeDipoleGeometry(DesignState &s)
{
    const long double dipoleLength = static_cast<long double>(s.dipoleFactor) * s.wavelength;

    // The rod follows the template along a half circle; the bend is measured
    // at 0.9 of the rod's radius out from the template, where the metal
    // neither stretches nor gives way.
    s.bendLength = static_cast<double>(
        (s.foldDiameter / 2.0L + (s.rodDiameter / 2.0L) * 0.9L) * std::numbers::pi_v<long double>);
    s.foldWidth = static_cast<double>(s.rodDiameter * 2.0L + s.foldDiameter);
    s.straightLength = static_cast<double>(dipoleLength - s.foldWidth);
    // The unbroken side, two bends, and the two returning ends, which
    // together are one straight side less the feed gap.
    s.unfoldedLength =
        static_cast<double>(2.0L * s.straightLength + 2.0L * s.bendLength - s.endGap);
    s.markOffset = static_cast<double>(s.straightLength / 2.0L);
    s.halfDipoleLength = static_cast<double>((dipoleLength - s.endGap) / 2.0L);
}

BalunLengths ComputeBalunLengths(double wavelength)
{
    const long double w = wavelength;
    BalunLengths lengths;
    lengths.balun11PieceLength = static_cast<double>(RoundHalfEven(w * 100.0L / 4.0L) / 100.0L);
    lengths.balun11LoopLength = static_cast<double>(RoundHalfEven(w * 300.0L / 4.0L) / 100.0L);
    lengths.balun41LoopLength = static_cast<double>(RoundHalfEven(w * 50.0L) / 100.0L);
    return lengths;
}

} // namespace korvatin
