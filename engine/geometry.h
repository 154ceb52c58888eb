#pragma once

namespace korvatin {

struct DesignState;

// Cable lengths of the two coax baluns, in cm, already rounded to hundredths.
// They are plain fractions of the free-space wavelength.
struct BalunLengths
{
    double balun11PieceLength = 0; // 1:1 balun, straight piece: a quarter wave
    double balun11LoopLength = 0;  // 1:1 balun, loop: three quarters of a wave
    double balun41LoopLength = 0;  // 4:1 balun, loop: half a wave
};

// Works out the workshop dimensions of both dipole kinds from dipoleFactor,
// wavelength, rodDiameter, foldDiameter and endGap, and writes the six
// geometry fields. Validates nothing: a gap wider than the dipole simply
// gives negative lengths.
void ComputeDipoleGeometry(DesignState &state);

// Throws RoundingOverflow for a wavelength beyond the 64-bit range of hundredths.
BalunLengths ComputeBalunLengths(double wavelength);

} // namespace korvatin
