/*
 * Gives tests one complete expected report, line by line, to hold against the program's own
 * output.
 */
#pragma once

#include <string>
#include <vector>

namespace korvatin::test {

// The report of the typical road: "12C DAB1 (Nationalt)", 5 elements at
// 0,20 wavelengths, folded dipole, start-up construction inputs.
inline std::vector<std::string> ExpectedDabReport()
{
    // The figures hang together: 131,95 / 5 = 26,39, four gaps make 105,56, and 64,13 + 122,85 + 3
    // × 59,25 = 364,73, which counts the dipole unfolded. The sentence on spacing is two joined
    // literals but a single entry, giving 20 lines in all.
    return {
        "Kanal nummer: 12C DAB1 (Nationalt)",
        "Frekvensbånd: 218,27 - 236,45 MHz",
        "Center frekvens: 227,36MHz",
        "Bølgelængde: 131,95cm",
        "Forstærkning (Gain): ca. 11db",
        "",
        "Afstanden mellem alle elementerne er 26,39cm. Hvilket betyder, at antennen bliver "
        "105,56cm lang. Elementerne fordeler sig således:",
        "Reflektor længde = 64,13cm",
        "Dipol længde = 122,85cm (ej foldet)",
        "Dipol længde = 60,96cm (foldet)",
        "Director1 længde = 59,25cm",
        "Director2 længde = 59,25cm",
        "Director3 længde = 59,25cm",
        "",
        "Samlet materiale forbrug: 364,73cm",
        "Under forudsætning af:",
        "  Materiale diameter = 0,8cm",
        "  Foldnings diameter = 2,16cm",
        "  Dipol ende afstand = 0,6cm (flodet)",
        "Elementerne bør laves i 0,5cm - 1cm aluminiumsstænger.",
    };
}

} // namespace korvatin::test
