#pragma once

#include <optional>
#include <string>

#include "engine/calculation.h"
#include "engine/geometry.h"
#include "inputs/design_inputs.h"
#include "nec/simulation_failure.h"

namespace korvatin {
struct AntennaDesign;
struct DesignState;
} // namespace korvatin

namespace korvatin::sim {

using korvatin::Polarisation;

// The antenna exactly as the builder cuts it, lengths in cm.
struct YagiModel
{
    int elementCount = 0; // 3..7: reflector, driven dipole, elementCount-2 directors
    DipoleKind dipole = DipoleKind::Split;
    double spacingCm = 0;    // printed spacing between neighbours (rounded hundredths)
    double boomLengthCm = 0; // the report's antenna length, reflector to last director,
                             // rounded as a whole; 0 in a model made by hand
    double reflectorCm = 0;  // printed lengths (rounded hundredths)
    double dipoleCm = 0;     // split: "Dipol længde"; folded: the "(foldet)" length, tip to tip
    double directorCm = 0;
    // The dipole moved along the boom from its printed place, towards the
    // first director when positive, towards the reflector when negative; 0
    // unless the correction moved it to match the feed (dipole_match.h).
    double dipoleMoveCm = 0;
    double rodDiameterCm = 0, foldDiameterCm = 0, endGapCm = 0;
    double centreMHz = 0;
    double bandLowMHz = 0, bandHighMHz = 0; // the judged band: what the person receives
    std::string bandText;                   // its Danish name, "kanal 37" (received_band.h)
    std::string channel;    // the design's own channel or DAB block, "37", "12C"; empty when typed
    // The band the report's line states: a channel's as the report's table
    // makes it, else the one stated; not positive when the report states none.
    double reportLowMHz = 0, reportHighMHz = 0;
    double tableGainDb = 0; // the table's "ca." figure
    BalunLengths balun;     // the baluns' cable in free space, as the design gives them
    std::string designLine; // Danish one-line description of the design
    // How it is mounted: elements level or upright. The antenna in free space
    // is the same either way; what changes is which of its planes is the
    // horizontal one.
    Polarisation polarisation = Polarisation::Horizontal;
};

// The thinnest rod the simulation takes, in cm: a tenth of a millimetre.
inline constexpr double kThinnestRodCm = 0.01;

// The impedance the printout's balun presents: 75 ohm for the split dipole
// with the 1:1 balun, 300 ohm for the folded dipole with the 4:1 balun.
double FeedImpedanceOhm(DipoleKind kind);

struct ModelResult
{
    std::optional<YagiModel> model;
    SimulationFailure failure; // why there is no model
};

// The antenna of a design, with the lengths as the report rounds them, judged
// over DefaultReceivedBand. Refuses (a failure, no model) what cannot be
// modelled: a gap wider than the dipole, a rod thicker than the spacing allows
// or thinner than kThinnestRodCm, zero / negative / non-finite / overflowing
// lengths or frequency.
ModelResult ModelFromDesign(const AntennaDesign &design);

// The same for the design's inputs as the window holds them (MakeDesign);
// no report need have run.
ModelResult ModelFromDesign(const DesignState &inputs, const DesignChoices &choices);

// The same checks on a model put together by hand or by ScaledModel: no
// failure when the model can be written as a deck.
SimulationFailure ModelRefusal(const YagiModel &model);

struct LengthFactors
{
    double reflector = 1, dipole = 1, directors = 1;
};

// The same antenna with each length multiplied by its factor and rounded to
// hundredths of a cm, as a builder would cut it. The spacing is kept.
YagiModel ScaledModel(const YagiModel &model, const LengthFactors &factors);

} // namespace korvatin::sim
