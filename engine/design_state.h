#pragma once

namespace korvatin {

// Every design input and result of the program, in one record. Lengths are
// centimetres, frequencies MHz. The record starts all zero; the main window
// writes the construction defaults when it first becomes active.
struct DesignState
{
    // Frequency: written by the channel list or the frequency edit. The four
    // band fields are -1 when the frequency is a DAB block or a typed value.
    double bandLow = 0;
    double bandHigh = 0;
    double centreFreq = 0;
    double pictureCarrier = 0;
    double soundCarrier = 0;
    double wavelength = 0;

    // One row of the element table, loaded at the start of every calculation.
    double spacingFactor = 0;
    double reflectorFactor = 0;
    double dipoleFactor = 0;
    double directorFactor = 0;
    double gainDb = 0;

    // Width of the band stated for a DAB block or a typed frequency, in
    // percent of the centre frequency: 5 for the split dipole, 8 for the folded.
    double bandwidthPct = 0;

    // Construction inputs, applied in the construction window.
    double foldDiameter = 0;
    double rodDiameter = 0;
    double endGap = 0;

    // Dipole geometry, recomputed from the inputs above at every calculation.
    double straightLength = 0;
    double bendLength = 0;
    double foldWidth = 0;
    double unfoldedLength = 0;
    double markOffset = 0;
    double halfDipoleLength = 0;
};

// The construction defaults that the main window applies once at start.
inline constexpr double kDefaultFoldDiameter = 2.16;
inline constexpr double kDefaultRodDiameter = 0.8;
inline constexpr double kDefaultEndGap = 0.6;
inline constexpr double kSplitDipoleBandwidthPct = 5;
inline constexpr double kFoldedDipoleBandwidthPct = 8;

} // namespace korvatin
