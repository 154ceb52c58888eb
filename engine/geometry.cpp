#include "engine/geometry.h"

#include <numbers>

#include "engine/number_text.h"

namespace korvatin {

DipoleGeometry DipoleGeometryFor(long double dipoleLength, double rodDiameter, double foldDiameter,
                                 double endGap)
{
    DipoleGeometry g;
    // The rod follows the template along a half circle; the bend is measured
    // at 0.9 of the rod's radius out from the template, where the metal
    // neither stretches nor gives way.
    g.bendLength = static_cast<double>((foldDiameter / 2.0L + (rodDiameter / 2.0L) * 0.9L) *
                                       std::numbers::pi_v<long double>);
    g.foldWidth = static_cast<double>(rodDiameter * 2.0L + foldDiameter);
    g.straightLength = static_cast<double>(dipoleLength - g.foldWidth);
    // The unbroken side, two bends, and the two returning ends, which
    // together are one straight side less the feed gap.
    g.unfoldedLength =
        static_cast<double>(2.0L * g.straightLength + 2.0L * g.bendLength - endGap);
    g.markOffset = static_cast<double>(g.straightLength / 2.0L);
    g.halfDipoleLength = static_cast<double>((dipoleLength - endGap) / 2.0L);
    return g;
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
