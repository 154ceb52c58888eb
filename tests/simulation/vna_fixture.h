#pragma once

// What a hobby VNA with a 50 ohm port shows of an antenna's feed impedance,
// worked out here from the transmission-line equations, independently of the
// program's comparison: at the dipole's terminals, or at the end of a length
// of lossless 75 ohm cable behind an ideal balun (4:1 for a folded dipole,
// 1:1 for a split one). Written as the analysers export it: Hz, CRLF line
// ends, "# Hz S RI R 50".

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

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
