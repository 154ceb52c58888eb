#pragma once

// The design as numbers: one function, MakeDesign, turns the design's inputs
// (the frequency and construction inputs of the design state, the window's
// choices) into every figure the program shows or builds from, its geometry
// included. The design is a value made once and only read: the report
// (presentation/report_text.h) words its lines from these numbers; the
// windows, the printed page, the simulation's model, the cut list, the
// received band, the build sheet, the command line and the page read them
// too, and none of them works a length out again. A changed input makes a
// new design.
//
//     DesignState (inputs) + DesignChoices -> MakeDesign -> AntennaDesign
//         -> the report's lines, the model, the construction's dimensions

#include <string>

#include "engine/calculation.h"
#include "engine/geometry.h"

namespace korvatin {

struct DesignState;

struct AntennaDesign
{
    DesignChoices choices; // the choices it was made with
    int elementCount = 0; // reflector, dipole and elementCount - 2 directors
    DipoleKind dipole = DipoleKind::Split;
    EntryMode mode = EntryMode::Channel;
    std::string channelText; // the channel list item; empty for a typed frequency

    // The frequency, MHz, and the wavelength, cm, unrounded.
    double centreMHz = 0;
    double wavelengthCm = 0;
    // A TV channel's band and carriers; -1 for a DAB block or a typed frequency.
    double bandLowMHz = -1, bandHighMHz = -1, pictureMHz = -1, soundMHz = -1;
    // The band stated for a DAB block or a typed frequency, each edge in
    // whole hundredths of a MHz.
    double statedLowMHz = 0, statedHighMHz = 0;

    // The element table's row for the count and spacing.
    double spacingFactor = 0, reflectorFactor = 0, dipoleFactor = 0, directorFactor = 0;
    double gainDb = 0; // the table's "ca." figure

    // The construction inputs.
    double rodDiameterCm = 0, foldDiameterCm = 0, endGapCm = 0;

    // As the report rounds them: hundredths of a cm (the centre thousandths
    // of a MHz). A figure too large to round to a 64-bit count is NaN; the
    // report stops at the line that shows it.
    double centreShownMHz = 0, wavelengthShownCm = 0, gainShownDb = 0;
    double spacingCm = 0;
    double boomLengthCm = 0; // the antenna's length, spacing × (elements − 1) rounded as a whole
    double reflectorCm = 0, dipoleCm = 0, directorCm = 0;
    double unfoldedCm = 0; // the folded dipole's straight rod
    double materialCm = 0; // every element as cut, each rounded by itself, summed as it comes
    double rodShownCm = 0, foldShownCm = 0, endGapShownCm = 0;

    // The dipole's workshop dimensions, unrounded, and the baluns' cable
    // lengths (rounded hundredths; NaN too large to round).
    DipoleGeometry geometry;
    BalunLengths balun;

    // Whether the report states the channel's own band and carriers.
    bool statesChannelBand() const { return mode == EntryMode::Channel && bandLowMHz > 0; }
};

// The design of the inputs. The element table's row is ElementRowFor's; with
// none (no count or spacing chosen) the factors are zero. Never throws: a
// figure beyond the rounding is NaN.
AntennaDesign MakeDesign(const DesignState &inputs, const DesignChoices &choices);

// Whether every figure the report and the construction window show can be
// rounded; false where the report's run would stop with a RoundingOverflow.
bool RoundsWhole(const AntennaDesign &design);

} // namespace korvatin
