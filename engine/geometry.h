#pragma once

namespace korvatin {

// Cable lengths of the two coax baluns, in cm, already rounded to hundredths.
// They are plain fractions of the free-space wavelength.
struct BalunLengths
{
    double balun11PieceLength = 0; // 1:1 balun, straight piece: a quarter wave
    double balun11LoopLength = 0;  // 1:1 balun, loop: three quarters of a wave
    double balun41LoopLength = 0;  // 4:1 balun, loop: half a wave
};

// The workshop dimensions of a dipole, in cm, unrounded: the folded dipole
// bent from one rod round the template, and the split dipole's two pieces.
struct DipoleGeometry
{
    double straightLength = 0; // the folded dipole's unbroken side between the bends
    double bendLength = 0;     // rod taken up by one bend
    double foldWidth = 0;      // outside width across a bend
    double unfoldedLength = 0; // the straight rod to bend
    double markOffset = 0;     // from the rod's centre to each bend mark
    double halfDipoleLength = 0; // each of the split dipole's two pieces
};

// The dimensions for a dipole of this tip-to-tip length, from the rod's and
// the template's diameters and the gap between the dipole's ends. Validates
// nothing: a gap wider than the dipole simply gives negative lengths.
DipoleGeometry DipoleGeometryFor(long double dipoleLength, double rodDiameter, double foldDiameter,
                                 double endGap);

// Throws RoundingOverflow for a wavelength beyond the 64-bit range of hundredths.
BalunLengths ComputeBalunLengths(double wavelength);

} // namespace korvatin
