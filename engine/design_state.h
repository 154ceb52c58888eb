#pragma once

namespace korvatin {

// What a person gives for a design besides the window's choices
// (calculation.h), as the controls write it: the frequency as the channel
// list or the frequency edit turns it into numbers, the band stated around a
// DAB block or a typed frequency, and the three construction inputs. Lengths
// are centimetres, frequencies MHz. A plain value: MakeDesign (design.h)
// makes the design from it and never changes it. The record starts all zero;
// the main window writes the construction defaults when it first becomes
// active.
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

    // Width of the band stated for a DAB block or a typed frequency, in
    // percent of the centre frequency: 5 for the split dipole, 8 for the folded.
    double bandwidthPct = 0;

    // Construction inputs, applied in the construction window.
    double foldDiameter = 0;
    double rodDiameter = 0;
    double endGap = 0;
};

// The construction defaults that the main window applies once at start.
inline constexpr double kDefaultFoldDiameter = 2.16;
inline constexpr double kDefaultRodDiameter = 0.8;
inline constexpr double kDefaultEndGap = 0.6;
inline constexpr double kSplitDipoleBandwidthPct = 5;
inline constexpr double kFoldedDipoleBandwidthPct = 8;

} // namespace korvatin
