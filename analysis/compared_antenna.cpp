/*
 * Holds the antenna that measurements are set against, and carries it as text between programs. A
 * simulation or a successful correction replaces the whole antenna held; clearing drops it. The
 * writer puts one line of state and lengths before one line per sweep point, and the reader takes
 * the same layout back strictly, giving no antenna at the first line that does not fit. Word order
 * and count must therefore change in both together.
 */
#include "analysis/compared_antenna.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "analysis/correction.h"
#include "engine/float_chars.h"
#include "engine/number_text.h"

namespace korvatin::sim {

namespace {

// The words of a line, split at single spaces.
std::vector<std::string_view> Fields(std::string_view line)
{
    // The views point into the caller's text and hold only as long as it does. Two spaces in a row
    // give an empty word between them, which Finite refuses.
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t space = line.find(' ');
        fields.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            return fields;
        line.remove_prefix(space + 1);
    }
}

std::optional<double> Finite(std::string_view word)
{
    double value = 0;
    const auto result = FloatFromChars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word: "14.5x" stops before the x and is refused, as are
    // infinities and NaN.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

constexpr std::string_view kLengthsWord = "lengths";

} // namespace

void CompareBench::simulated(const YagiModel &model, const NecOutput &output)
{
    m_antenna = ComparedAntenna{model, output, false};
}

void CompareBench::corrected(const CorrectionResult &result)
{
    if (result.ok)
        m_antenna = ComparedAntenna{result.model, result.output, true};
}

void CompareBench::clear()
{
    m_antenna.reset();
}

std::string ComparedAntennaText(const ComparedAntenna &antenna)
{
    const YagiModel &m = antenna.model;
    std::string text = std::string(kLengthsWord) + ' ' + (antenna.corrected ? "corrected" : "report");
    // ReadComparedAntenna fills its lengths in this same order.
    for (const double cm : {m.reflectorCm, m.dipoleCm, m.directorCm, m.dipoleMoveCm})
        text += ' ' + MachineShortestText(cm);
    text += '\n';
    for (const FrequencyResult &point : antenna.output.sweep)
        text += MachineShortestText(point.mhz) + ' ' + MachineShortestText(point.z.r) + ' ' +
                MachineShortestText(point.z.x) + '\n';
    return text;
}

std::optional<ComparedAntenna> ReadComparedAntenna(const YagiModel &design, std::string_view text)
{
    // What the text does not carry stays as in the design, so the caller must pass the design the
    // text was made from.
    ComparedAntenna antenna{design, {}, false};
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A last line without its '\n' is refused, so that "14.52" cut off to "14.5" is not taken
        // for a whole number.
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::vector<std::string_view> fields = Fields(text.substr(0, end));
        text.remove_prefix(end + 1);
        if (first) {
            first = false;
            if (fields.size() != 6 || fields[0] != kLengthsWord ||
                (fields[1] != "corrected" && fields[1] != "report"))
                return std::nullopt;
            antenna.corrected = fields[1] == "corrected";
            double *lengths[] = {&antenna.model.reflectorCm, &antenna.model.dipoleCm,
                                 &antenna.model.directorCm, &antenna.model.dipoleMoveCm};
            for (std::size_t i = 0; i < 4; ++i) {
                const std::optional<double> cm = Finite(fields[i + 2]);
                if (!cm)
                    return std::nullopt;
                *lengths[i] = *cm;
            }
            continue;
        }
        if (fields.size() != 3)
            return std::nullopt;
        const std::optional<double> mhz = Finite(fields[0]), r = Finite(fields[1]),
                                    x = Finite(fields[2]);
        if (!mhz || !r || !x)
            return std::nullopt;
        // Only frequency and impedance are filled in; gains and ratios cannot be read from this
        // sweep.
        FrequencyResult point;
        point.mhz = *mhz;
        point.z = {*r, *x};
        antenna.output.sweep.push_back(point);
    }
    // Empty text never reaches the lengths line; a lengths line alone gives an antenna with an
    // empty sweep.
    if (first)
        return std::nullopt;
    return antenna;
}

} // namespace korvatin::sim
