#pragma once

#include <string>
#include <vector>

#include "simulation/nec_output.h"

namespace korvatin::sim {

struct YagiModel;

inline constexpr double kDipoleGainDbi = 2.15; // a half-wave dipole in free space: 0 dBd

double Swr(Impedance z, double z0Ohm);

struct SweepPlan;
// The frequency the deck asked for, where the one nec2c printed (five
// significant digits) is that point of the model's sweep.
double PlannedMHz(const YagiModel &model, const SweepPlan &plan, double printed);

struct SimulationFigures
{
    FrequencyResult centre; // the sweep point at the centre frequency
    double centreDbd = 0;   // dBi - 2.15
    double centreSwr = 0;   // against FeedImpedanceOhm(model.dipole)
    double bandMinGainDbi = 0, bandMinFbDb = 0, bandMaxSwr = 0; // over [bandLowMHz, bandHighMHz]
    double bestGainMHz = 0; // frequency of best forward gain in the sweep
    bool detuned = false;
    std::vector<std::string> verdict; // plain Danish sentences (empty = no complaint)
};

SimulationFigures Analyse(const YagiModel &model, const NecOutput &output);

// The command line's table: header "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR",
// one row per sweep point, decimal point, no thousands separators, each line
// ending in '\n'.
std::string SweepTable(const YagiModel &model, const NecOutput &output);

} // namespace korvatin::sim
