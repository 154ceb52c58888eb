#pragma once

// What a hobby VNA with a 50 ohm port shows of an antenna's feed impedance,
// worked out here from the transmission-line equations, independently of the
// program's comparison: at the dipole's terminals, or at the end of a length
// of lossless 75 ohm cable behind an ideal balun (4:1 for a folded dipole,
// 1:1 for a split one), or as a builder has it on the mast: through the coax
// balun cut as the design prescribes and a lossy down-lead. Written as the
// analysers export it: Hz, CRLF line ends, "# Hz S RI R 50".

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"

namespace korvatin::sim::testing {

struct FeedPoint
{
    double mhz = 0;
    std::complex<double> z; // the dipole's feed impedance
};

// The cable's electrical length, in metres; at 200 MHz about 2,7 wavelengths,
// enough to turn the reflection round the chart several times over the band.
inline constexpr double kCableMetres = 4.1;

inline std::complex<double> VnaReflection(const FeedPoint &point, bool folded, bool atCable)
{
    using Complex = std::complex<double>;
    Complex z = point.z;
    if (atCable) {
        if (folded)
            z /= 4.0;
        const double z0 = 75;
        const double beta = 2 * std::numbers::pi * point.mhz * 1e6 / 299792458.0;
        const Complex t(0, std::tan(beta * kCableMetres));
        z = z0 * (z + z0 * t) / (z0 + z * t);
    }
    return (z - 50.0) / (z + 50.0);
}

// A 75 ohm coax cable: its physical length, velocity factor and loss.
struct Coax
{
    double metres = 0;
    double velocityFactor = 0.82;
    double dbPer100mAt100MHz = 6.5; // foam TV cable; growing as the root of the frequency
};

inline constexpr double kCoaxOhm = 75;

// The propagation constant times the length, at mhz.
inline std::complex<double> GammaLength(const Coax &cable, double mhz)
{
    const double alpha = cable.dbPer100mAt100MHz / 100 * std::sqrt(mhz / 100) / (20 / std::log(10.0));
    const double beta = 2 * std::numbers::pi * mhz * 1e6 / (299792458.0 * cable.velocityFactor);
    return {alpha * cable.metres, beta * cable.metres};
}

// A line as a two-port of admittances: {Y11 = Y22, Y12 = Y21}.
inline std::pair<std::complex<double>, std::complex<double>> LineAdmittances(const Coax &cable,
                                                                              double mhz)
{
    const std::complex<double> gl = GammaLength(cable, mhz);
    return {1.0 / (std::tanh(gl) * kCoaxOhm), -1.0 / (std::sinh(gl) * kCoaxOhm)};
}

// Solves a x = b, three unknowns, by elimination with the largest pivot.
inline std::array<std::complex<double>, 3> Solve3(std::array<std::array<std::complex<double>, 3>, 3> a,
                                                  std::array<std::complex<double>, 3> b)
{
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c]))
                pivot = r;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (int r = c + 1; r < 3; ++r) {
            const std::complex<double> f = a[r][c] / a[c][c];
            for (int k = c; k < 3; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::array<std::complex<double>, 3> x;
    for (int r = 2; r >= 0; --r) {
        std::complex<double> sum = b[r];
        for (int k = r + 1; k < 3; ++k)
            sum -= a[r][k] * x[k];
        x[r] = sum / a[r][r];
    }
    return x;
}

// The feed impedance z through the design's coax balun, by the nodes'
// currents: the folded dipole's half-wave loop from the feed end to the
// other end; the split dipole's quarter-wave piece and three-quarter-wave
// loop from the junction to each end. Pieces cut from `cable` (its loss and
// velocity factor) to the free-space lengths in cm the design gives.
inline std::complex<double> ThroughCoaxBalun(std::complex<double> z, double mhz, bool folded,
                                             const BalunLengths &balun, Coax cable)
{
    using C = std::complex<double>;
    const C load = 1.0 / z;
    if (folded) {
        cable.metres = balun.balun41LoopLength / 100 * cable.velocityFactor;
        const auto [self, mutual] = LineAdmittances(cable, mhz);
        // Nodes: the feed end (current 1 in), the loop's far end; and a third
        // unknown held at zero to use the same solver.
        const auto v = Solve3({{{self + load, mutual - load, 0},
                                {mutual - load, self + load, 0},
                                {0, 0, 1}}},
                              {1, 0, 0});
        return v[0];
    }
    Coax quarter = cable, three = cable;
    quarter.metres = balun.balun11PieceLength / 100 * cable.velocityFactor;
    three.metres = balun.balun11LoopLength / 100 * cable.velocityFactor;
    const auto [qs, qm] = LineAdmittances(quarter, mhz);
    const auto [ts, tm] = LineAdmittances(three, mhz);
    // Nodes: the junction (current 1 in), the dipole's two ends.
    const auto v = Solve3({{{qs + ts, qm, tm}, {qm, qs + load, -load}, {tm, -load, ts + load}}},
                          {1, 0, 0});
    return v[0];
}

// The impedance at the far end of a lossy 75 ohm line loaded by z.
inline std::complex<double> AlongCoax(std::complex<double> z, double mhz, const Coax &cable)
{
    const std::complex<double> t = std::tanh(GammaLength(cable, mhz));
    return kCoaxOhm * (z + kCoaxOhm * t) / (kCoaxOhm + z * t);
}

// The analyser's file of the impedances it sees at each frequency.
inline std::string VnaFileOf(const std::vector<FeedPoint> &seen)
{
    std::string text = "! exported\r\n# Hz S RI R 50\r\n";
    char line[128];
    for (const FeedPoint &point : seen) {
        const std::complex<double> s11 = (point.z - 50.0) / (point.z + 50.0);
        std::snprintf(line, sizeof line, "%.0f %.9e %.9e\r\n", point.mhz * 1e6, s11.real(),
                      s11.imag());
        text += line;
    }
    return text;
}

// On the mast: the feed through the design's balun and the down-lead.
inline std::string MastVnaFile(const std::vector<FeedPoint> &points, bool folded,
                               const BalunLengths &balun, const Coax &lead)
{
    std::vector<FeedPoint> seen;
    for (const FeedPoint &point : points)
        seen.push_back({point.mhz, AlongCoax(ThroughCoaxBalun(point.z, point.mhz, folded, balun,
                                                              Coax{0, lead.velocityFactor,
                                                                   lead.dbPer100mAt100MHz}),
                                             point.mhz, lead)});
    return VnaFileOf(seen);
}

inline std::string HobbyVnaFile(const std::vector<FeedPoint> &points, bool folded, bool atCable)
{
    std::string text = "! exported\r\n# Hz S RI R 50\r\n";
    char line[128];
    for (const FeedPoint &point : points) {
        const std::complex<double> s11 = VnaReflection(point, folded, atCable);
        std::snprintf(line, sizeof line, "%.0f %.9e %.9e\r\n", point.mhz * 1e6, s11.real(),
                      s11.imag());
        text += line;
    }
    return text;
}

} // namespace korvatin::sim::testing
