#include "nec/nec_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/float_chars.h"
#include "engine/number_text.h"

namespace korvatin::sim {

namespace {

using Lines = std::vector<std::string_view>;

// The rear half of the horizontal plane, behind the reflector.
constexpr double kRearStartDeg = 90, kRearEndDeg = 270;

Lines SplitLines(std::string_view text)
{
    Lines lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A number as nec2c prints it ("2.3000E+02", "-999.99"); nothing for text,
// for a partly numeric field, and for nan and inf.
std::optional<double> Number(std::string_view field)
{
    double value = 0;
    const auto result = FloatFromChars(field.data(), field.data() + field.size(), value);
    if (result.ec != std::errc() || result.ptr != field.data() + field.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool Contains(std::string_view line, std::string_view what)
{
    return line.find(what) != std::string_view::npos;
}

// One frequency's stretch of the output: from its FREQUENCY line to the next.
struct Block
{
    std::size_t begin = 0;
    std::size_t end = 0;
};

// "FREQUENCY : 2.3000E+02 MHz"
std::optional<double> ReadFrequency(std::string_view line)
{
    const auto colon = line.find(':');
    if (!Contains(line, "FREQUENCY") || colon == std::string_view::npos)
        return std::nullopt;
    const auto fields = Fields(line.substr(colon + 1));
    if (fields.size() < 2 || fields[1] != "MHz")
        return std::nullopt;
    return Number(fields[0]);
}

std::vector<Block> FrequencyBlocks(const Lines &lines)
{
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!ReadFrequency(lines[i]))
            continue;
        if (!blocks.empty())
            blocks.back().end = i;
        blocks.push_back({i, lines.size()});
    }
    return blocks;
}

std::size_t FindLine(const Lines &lines, Block block, std::string_view title)
{
    for (std::size_t i = block.begin; i < block.end; ++i)
        if (Contains(lines[i], title))
            return i;
    return block.end;
}

// Under ANTENNA INPUT PARAMETERS, after three heading lines: tag, segment,
// voltage, current and impedance as real and imaginary parts, ...
std::optional<Impedance> ReadInputParameters(const Lines &lines, Block block)
{
    const std::size_t title = FindLine(lines, block, "ANTENNA INPUT PARAMETERS");
    if (title + 3 >= block.end)
        return std::nullopt;
    const auto fields = Fields(lines[title + 3]);
    if (fields.size() < 8)
        return std::nullopt;
    const auto r = Number(fields[6]);
    const auto x = Number(fields[7]);
    if (!r || !x)
        return std::nullopt;
    return Impedance{*r, *x};
}

// One pattern card's rows, each direction as its angle from the front in
// the card's plane.
struct Cut
{
    std::vector<PatternPoint> rows;
    bool vertical = false; // theta turns (the vertical plane along the boom), not phi
};

// Under each RADIATION PATTERNS title of the block, after four heading lines,
// one row per direction: theta, phi, two partial gains and the total gain in
// dB, then polarisation. The rows end at the first line that does not start
// with those numbers. Where theta turns and phi stands at 0, the angle from
// the front is the elevation, 90 - theta; elsewhere it is phi.
std::vector<Cut> ReadPatternCuts(const Lines &lines, Block block)
{
    std::vector<Cut> cuts;
    for (std::size_t title = FindLine(lines, block, "RADIATION PATTERNS"); title < block.end;
         title = FindLine(lines, {title + 1, block.end}, "RADIATION PATTERNS")) {
        std::vector<double> thetas;
        Cut cut;
        for (std::size_t i = title + 5; i < block.end; ++i) {
            const auto fields = Fields(lines[i]);
            if (fields.size() < 5)
                break;
            const auto theta = Number(fields[0]);
            const auto phi = Number(fields[1]);
            const auto total = Number(fields[4]);
            if (!theta || !phi || !total)
                break;
            thetas.push_back(*theta);
            cut.rows.push_back({*phi, *total});
        }
        cut.vertical = std::any_of(thetas.begin(), thetas.end(),
                                   [&](double t) { return std::fabs(t - thetas.front()) > 1e-6; });
        if (cut.vertical)
            for (std::size_t i = 0; i < thetas.size(); ++i)
                cut.rows[i].phiDeg = 90 - thetas[i];
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

std::optional<double> GainAt(const std::vector<PatternPoint> &rows, double phi)
{
    for (const PatternPoint &row : rows)
        if (std::fabs(row.phiDeg - phi) < 1e-6)
            return row.dbi;
    return std::nullopt;
}

std::string Squeezed(std::string_view line)
{
    std::string text;
    for (const auto &field : Fields(line)) {
        if (!text.empty())
            text += ' ';
        text.append(field);
    }
    return text;
}

// What nec2c said when it gave up: its last line with ERROR in it (it echoes
// the offending card after that), else its last line that is not blank and
// not the run-time footer.
std::string ComplaintOf(const Lines &lines)
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (Contains(*it, "ERROR"))
            return Squeezed(*it);
    // Not the run-time footer, nor nec2c's banner, a box of '|' and '_'
    // round its name, which every output opens with.
    const auto says = [](std::string_view line) {
        const auto fields = Fields(line);
        return !fields.empty() && fields.front().front() != '|' && !Contains(line, "RUN TIME") &&
               std::any_of(line.begin(), line.end(),
                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    };
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (says(*it))
            return Squeezed(*it);
    return {};
}

} // namespace

ReadResult ReadNecOutput(std::string_view necText)
{
    const Lines lines = SplitLines(necText);
    const std::vector<Block> blocks = FrequencyBlocks(lines);
    if (blocks.empty()) {
        const std::string complaint = ComplaintOf(lines);
        if (complaint.empty())
            return {std::nullopt, Failure(FailureKind::NoResults)};
        SimulationFailure failure = Failure(FailureKind::GaveUp);
        failure.said = complaint;
        return {std::nullopt, std::move(failure)};
    }

    NecOutput output;
    for (const Block &block : blocks) {
        const double mhz = *ReadFrequency(lines[block.begin]);
        const auto z = ReadInputParameters(lines, block);
        const std::vector<Cut> cuts = ReadPatternCuts(lines, block);
        const std::vector<PatternPoint> noRows;
        const std::vector<PatternPoint> &rows = cuts.empty() ? noRows : cuts.front().rows;
        const auto forward = GainAt(rows, 0);
        const auto back = GainAt(rows, 180);
        if (!z || !forward || !back) {
            SimulationFailure failure = Failure(FailureKind::Incomplete);
            failure.mhz = mhz;
            return {std::nullopt, std::move(failure)};
        }
        const auto round = [](const Cut &cut) {
            return std::any_of(cut.rows.begin(), cut.rows.end(), [](const PatternPoint &row) {
                return row.phiDeg > kRearEndDeg + 1e-6;
            });
        };
        if (round(cuts.front())) {
            output.patternMHz = mhz;
            for (const Cut &cut : cuts)
                if (round(cut))
                    (cut.vertical ? output.elevation : output.pattern) = cut.rows;
        } else {
            FrequencyResult point{mhz, *z, *forward, *back};
            for (const PatternPoint &row : rows)
                if (row.phiDeg >= kRearStartDeg - 1e-6)
                    point.rearDbi = std::max(point.rearDbi, row.dbi);
            output.sweep.push_back(point);
        }
    }
    if (output.sweep.empty())
        return {std::nullopt, Failure(FailureKind::NoSweep)};
    std::stable_sort(output.sweep.begin(), output.sweep.end(),
                     [](const FrequencyResult &a, const FrequencyResult &b) { return a.mhz < b.mhz; });
    return {std::move(output), {}};
}

} // namespace korvatin::sim
