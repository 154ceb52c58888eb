#include "simulation/analysis.h"

#include <cmath>

#include "simulation/yagi_model.h"

namespace korvatin::sim {

double Swr(Impedance z, double z0Ohm)
{
    const double dr = z.r - z0Ohm, sr = z.r + z0Ohm;
    const double gamma = std::sqrt((dr * dr + z.x * z.x) / (sr * sr + z.x * z.x));
    return (1 + gamma) / (1 - gamma);
}

SimulationFigures Analyse(const YagiModel &, const NecOutput &)
{
    return {};
}

std::string SweepTable(const YagiModel &, const NecOutput &)
{
    return "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\n";
}

} // namespace korvatin::sim
