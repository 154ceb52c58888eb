#pragma once

// Why a simulation gives no figures, as a kind with the figures that tell it.
//
// How the data flows: the model's checks (yagi_model.h), the deck writer
// (nec_deck.h), the received band (received_band.h), the nec2c runner
// (nec_runner.h), its output's reader (nec_output.h) and the correction's
// runs (analysis/) each say what stopped them here and nothing more; the
// person reads it in the words presentation/refusal_text.h puts it in.

#include <string>

namespace korvatin::sim {

enum class FailureKind {
    None,
    Overflow, // a figure of the design is too large or too small to round
    // The antenna cannot be modelled, or not written as a deck.
    ElementCount,           // not 3 to 7 elements
    Frequency,              // the centre frequency is no usable number
    BandAroundCentre,       // the judged band does not lie around the centre
    BandNotServed,          // the received band leaves out the centre or reaches beyond
                            // what the antenna serves (band*, mhz)
    UnusableLength,         // length is zero, negative or no number (length, cm)
    RodTooThin,             // thinner than kThinnestRodCm (cm)
    EndGapUnusable,         // the dipole's end gap is no usable number
    RodsTooThickForSpacing, // rods thicker than half the spacing (cm: rod, otherCm: spacing)
    DipoleTooClose,         // the dipole moved too near a neighbour
    SplitGapTooWide,        // the gap is as wide as the dipole (cm: gap, otherCm: dipole)
    NoFoldDiameter,         // the fold's diameter is not above 0
    FoldTooWide,            // the fold is as wide as the dipole (cm: fold, otherCm: dipole)
    FoldGapTooWide,         // the gap is as wide as the straight piece (cm: gap, otherCm: piece)
    ElementsTooLong,        // elements longer than two wavelengths
    RodsTooThickForFrequency, // no segments of thin wire for this rod (cm)
    NoSegments,             // no segments of thin wire at the deck's segment scale
    NoFrequencies,          // the sweep plan is empty
    // nec2c could not be run to its end.
    TempFileUnwritable, // the deck could not be written
    StartDiskFull,      // the deck could not be written: the disk is full (folder)
    ProgramMissing,     // the program was not found or would not start (program)
    Crashed,
    OutputDiskFull,     // nec2c's result was cut short by a full disk (folder)
    ResultLinked,       // the result file is a link
    ResultNotRegular,
    ResultUnreadable,
    ResultTooLarge,     // larger than number MB
    ExitCode,           // nec2c ended with number as its exit code (said: its last words)
    TimeLimit,          // not done after seconds
    // nec2c's output cannot be read.
    NoResults,
    GaveUp,      // nec2c said why it gave up (said)
    Incomplete,  // the block at mhz is incomplete
    NoSweep,
    // The correction of the lengths.
    CorrectionTimeLimit, // not done after seconds and number runs
    CorrectedNoSweep,    // the corrected lengths' output holds no sweep
};

// The lengths of the model a refusal can name.
enum class ModelLength { Spacing, Reflector, Dipole, Directors, RodDiameter };

struct SimulationFailure
{
    FailureKind kind = FailureKind::None;
    ModelLength length = ModelLength::Spacing;
    double cm = 0, otherCm = 0;
    double mhz = 0; // the antenna's centre, or the frequency the output fails at
    // The received band, as ReceivedBand holds it.
    std::string bandText;
    double bandLowMHz = 0, bandHighMHz = 0;
    std::string said;   // nec2c's last words, the program's name or the temporary folder, as given
    long long number = 0; // exit code, runs, megabytes
    double seconds = 0;

    explicit operator bool() const { return kind != FailureKind::None; }
};

inline SimulationFailure Failure(FailureKind kind)
{
    SimulationFailure failure;
    failure.kind = kind;
    return failure;
}

} // namespace korvatin::sim
