/*
 * Builds the Danish notes on saved and read files by joining fixed phrases with the caller's
 * values. The functions share no state, and file names go in exactly as given.
 */
#include "presentation/window_text.h"

#include <cmath>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

std::string DeckSavedText(std::string_view fileName, bool corrected, double rodCm)
{
    // rodCm is read only when corrected is true; otherwise its value has no effect.
    const std::string lengths = corrected
                                    ? "længderne tilpasset til " + DecimalText(rodCm, 2) + " cm rør"
                                    : std::string("rapportens længder");
    return "NEC-filen " + std::string(fileName) + " er gemt med " + lengths + ".";
}

std::string TouchstoneSavedText(std::string_view runName, std::string_view fileName)
{
    // Without a run name the brackets would stand empty, so they are left out.
    if (runName.empty())
        return "S-parametrene er gemt i " + std::string(fileName) + ".";
    return "S-parametrene (" + std::string(runName) + ") er gemt i " + std::string(fileName) + ".";
}

std::string MeasuredSwrText(std::string_view fileName, std::size_t points, double lowMhz,
                            double highMhz, bool outsideTheSweep)
{
    // Whole megahertz without decimals, as the file's ends usually are.
    const auto mhz = [](double value) {
        // Each end is judged alone and exactly: 470 and 790.25 give "470 - 790,25 MHz".
        return DecimalText(value, value == std::round(value) ? 0 : 2);
    };
    std::string text = "Målt SWR fra " + std::string(fileName) + ": " + std::to_string(points) +
                       " punkter, " + mhz(lowMhz) + " - " + mhz(highMhz) + " MHz.";
    // The caller decides this; the frequencies are not compared here.
    if (outsideTheSweep)
        text += " Ingen af dens frekvenser ligger i simuleringens område.";
    return text;
}

} // namespace korvatin::present
