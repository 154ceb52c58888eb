#include "analysis/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/float_chars.h"
#include "analysis/analysis.h"
#include "engine/number_text.h"
#include "nec/nec_deck.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

using Complex = std::complex<double>;

// Above this no analyser measures an antenna; a file that says so has the
// wrong unit in its option line, or is no measurement.
constexpr double kHighestMeasuredMHz = 1e6;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (true) {
        text = Trim(text);
        if (text.empty())
            return words;
        std::size_t end = 0;
        while (end < text.size() && !IsSpace(text[end]))
            ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

// A whole word as a finite number with the decimal point, as the files
// write them ("1.5e+08", "-0.25", "+3"), whatever the locale.
std::optional<double> Number(std::string_view word)
{
    if (word.size() > 1 && word.front() == '+' && word[1] != '-')
        word.remove_prefix(1);
    double value = 0;
    const auto result = FloatFromChars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

enum class Parameter { S, Z, Y };
enum class Format { RI, MA, DB };

// What the option line says, with Touchstone's defaults for what it leaves out.
struct Options
{
    double unitHz = 1e9;
    Parameter parameter = Parameter::S;
    Format format = Format::MA;
    double referenceOhm = 50;
};

// Reads the words after '#' into options; a refusal in read when a word is
// not one of Touchstone's, stands twice, or gives a reference outside what an
// analyser measures against. False when refused.
bool ReadOptions(std::string_view text, int line, Options &options, TouchstoneRead &read)
{
    struct Keyword
    {
        std::string_view word;
        OptionGroup group;
        double unitHz;
        Parameter parameter;
        Format format;
    };
    constexpr auto kUnit = OptionGroup::Unit, kParameter = OptionGroup::Parameter,
                   kFormat = OptionGroup::Format;
    // clang-format off
    static constexpr Keyword kKeywords[] = {
        {"hz",  kUnit, 1,   {}, {}}, {"khz", kUnit, 1e3, {}, {}}, {"mhz", kUnit, 1e6, {}, {}}, {"ghz", kUnit, 1e9, {}, {}},
        {"s",  kParameter, 0, Parameter::S, {}}, {"z",  kParameter, 0, Parameter::Z, {}}, {"y",  kParameter, 0, Parameter::Y, {}},
        {"ri", kFormat, 0, {}, Format::RI},      {"ma", kFormat, 0, {}, Format::MA},      {"db", kFormat, 0, {}, Format::DB},
    };
    // clang-format on
    const auto refuse = [&](TouchstoneRefusal why, std::string_view word = {}) {
        read.refusal = why;
        read.line = line;
        read.word = std::string(word);
        return false;
    };
    bool seen[3] = {}, referenceSeen = false;
    const std::vector<std::string_view> words = Words(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = Lower(words[i]);
        if (word == "r") {
            const std::optional<double> ohm =
                i + 1 < words.size() ? Number(words[i + 1]) : std::nullopt;
            if (!ohm || *ohm <= 0)
                return refuse(TouchstoneRefusal::ReferenceNotNumber);
            if (*ohm < kLowestReferenceOhm || *ohm > kHighestReferenceOhm)
                return refuse(TouchstoneRefusal::ReferenceOutside, words[i + 1]);
            if (referenceSeen)
                return refuse(TouchstoneRefusal::ReferenceTwice);
            referenceSeen = true;
            options.referenceOhm = *ohm;
            ++i;
            continue;
        }
        if (word == "g" || word == "h")
            return refuse(TouchstoneRefusal::TwoPortParameter, words[i]);
        const Keyword *keyword = nullptr;
        for (const Keyword &k : kKeywords)
            if (k.word == word)
                keyword = &k;
        if (!keyword)
            return refuse(TouchstoneRefusal::UnknownOption, words[i]);
        if (seen[int(keyword->group)]) {
            read.group = keyword->group;
            return refuse(TouchstoneRefusal::OptionTwice);
        }
        seen[int(keyword->group)] = true;
        if (keyword->group == kUnit)
            options.unitHz = keyword->unitHz;
        else if (keyword->group == kParameter)
            options.parameter = keyword->parameter;
        else
            options.format = keyword->format;
    }
    return true;
}

Complex Polar(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

// The reflection of the two numbers of a data line, as the options read them.
Complex Reflection(const Options &options, double a, double b)
{
    Complex value;
    switch (options.format) {
    case Format::RI:
        value = {a, b};
        break;
    case Format::MA:
        value = Polar(a, b);
        break;
    case Format::DB:
        value = Polar(std::pow(10.0, a / 20), b);
        break;
    }
    // Z and Y parameters of one port are normalised to the reference.
    switch (options.parameter) {
    case Parameter::S:
        return value;
    case Parameter::Z:
        return (value - 1.0) / (value + 1.0);
    case Parameter::Y:
        return (1.0 - value) / (1.0 + value);
    }
    return value;
}

} // namespace

std::complex<double> ReflectionOf(std::complex<double> z, double referenceOhm)
{
    return (z - referenceOhm) / (z + referenceOhm);
}

std::complex<double> ImpedanceOf(std::complex<double> gamma, double referenceOhm)
{
    return referenceOhm * (1.0 + gamma) / (1.0 - gamma);
}

std::string WriteTouchstone(const std::vector<std::string> &comments, const YagiModel &model,
                            const NecOutput &output)
{
    const double referenceOhm = FeedImpedanceOhm(model.dipole);
    std::string text;
    for (std::string comment : comments) {
        std::replace(comment.begin(), comment.end(), '\n', ' ');
        text += "! " + comment + "\n";
    }
    text += "# MHz S RI R " + MachineTrimmedText(referenceOhm, 3) + "\n";
    const SweepPlan plan = PlanSweep(model);
    for (const FrequencyResult &point : output.sweep) {
        const Complex gamma = ReflectionOf({point.z.r, point.z.x}, referenceOhm);
        // The frequencies the deck asked for, as the sweep table gives them;
        // ten decimals give the impedance back far finer than nec2c prints it.
        text += MachineTrimmedText(PlannedMHz(plan, point.mhz), 6) + ' ' + MachineFixedText(gamma.real(), 10) +
                ' ' + MachineFixedText(gamma.imag(), 10) + '\n';
    }
    return text;
}

ReadRange ReadRangeOf(const YagiModel &model)
{
    const SweepPlan plan = PlanSweep(model);
    if (plan.pointsMHz.empty())
        return {};
    return {plan.pointsMHz.front() / 2, plan.pointsMHz.back() * 2};
}

TouchstoneRead ReadTouchstone(std::string_view text, ReadRange range)
{
    return ReadTouchstone(text, text.size(), range);
}

TouchstoneRead ReadTouchstone(std::string_view text, std::uint64_t fileBytes, ReadRange range)
{
    TouchstoneRead read;
    if (text.size() > kMaxTouchstoneBytes || fileBytes > kMaxTouchstoneBytes) {
        read.refusal = TouchstoneRefusal::TooLarge;
        read.bytes = std::max<std::uint64_t>(fileBytes, text.size());
        return read;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    Options options;
    bool optionLine = false;
    Measurement measurement;
    // A point read, kept or passed over: the option line stands before them
    // all, and the frequencies rise through them all.
    bool pointSeen = false;
    double lastMHz = 0;
    std::string_view lastFrequency;
    int number = 0;
    const auto refuse = [&](TouchstoneRefusal why, std::string_view word = {}) {
        read.refusal = why;
        read.line = number;
        read.word = std::string(word);
        return read;
    };
    while (!text.empty()) {
        ++number;
        // A line ends at LF, CRLF or a CR alone, as old Macintosh programs
        // and some analysers' exports end them.
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
            text[next] == '\n')
            ++next;
        text.remove_prefix(next);
        line = Trim(line.substr(0, line.find('!')));
        if (line.empty())
            continue;

        if (line.front() == '#') {
            if (optionLine)
                return refuse(TouchstoneRefusal::SecondOptionLine);
            if (pointSeen)
                return refuse(TouchstoneRefusal::OptionLineLate);
            optionLine = true;
            if (!ReadOptions(line.substr(1), number, options, read))
                return read;
            continue;
        }
        if (line.front() == '[')
            return refuse(TouchstoneRefusal::TouchstoneTwo, Words(line).front());

        const std::vector<std::string_view> words = Words(line);
        for (const std::string_view word : words)
            if (!Number(word))
                return refuse(TouchstoneRefusal::NotANumber, word);
        if (words.size() != 3) {
            read.count = int(words.size());
            return refuse(TouchstoneRefusal::NumberCount);
        }
        const double frequency = *Number(words[0]);
        if (frequency < 0)
            return refuse(TouchstoneRefusal::NegativeFrequency, words[0]);
        const double mhz = frequency * options.unitHz / 1e6;
        if (!(mhz <= kHighestMeasuredMHz))
            return refuse(TouchstoneRefusal::BeyondAnyAnalyser, words[0]);
        if (pointSeen && !(mhz > lastMHz)) {
            read.previous = std::string(lastFrequency);
            return refuse(TouchstoneRefusal::NotRising, words[0]);
        }
        pointSeen = true;
        lastMHz = mhz;
        lastFrequency = words[0];
        const double first = *Number(words[1]);
        if (options.format == Format::MA && first < 0)
            return refuse(TouchstoneRefusal::NegativeMagnitude, words[1]);
        // An analyser's sweep may begin at 0 Hz, and run far past the band;
        // neither says anything of the antenna.
        if (frequency == 0 || mhz < range.lowMHz || mhz > range.highMHz)
            continue;
        const Complex gamma = Reflection(options, first, *Number(words[2]));
        if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) {
            read.second = std::string(words[2]);
            return refuse(TouchstoneRefusal::NoReflection, words[1]);
        }
        if (const double reflected = std::abs(gamma); reflected > 1) {
            if (!(reflected <= kHighestReadReflection)) {
                read.mhz = mhz;
                read.magnitude = reflected;
                return refuse(TouchstoneRefusal::ReflectsMore);
            }
            ++measurement.aboveOne;
            measurement.largestAboveOne = std::max(measurement.largestAboveOne, reflected);
        }
        measurement.points.push_back({mhz, gamma, number});
    }
    if (measurement.points.empty()) {
        if (pointSeen) {
            read.range = range;
            return refuse(TouchstoneRefusal::NoneInRange);
        }
        read.count = number;
        return refuse(TouchstoneRefusal::NoPoints);
    }
    measurement.referenceOhm = options.referenceOhm;
    read.measurement = std::move(measurement);
    return read;
}

std::complex<double> HeldAtOne(std::complex<double> gamma)
{
    const double size = std::abs(gamma);
    return size > 1 ? gamma / size : gamma;
}

std::complex<double> Rereferenced(std::complex<double> gamma, double fromOhm, double toOhm)
{
    if (fromOhm == toOhm)
        return gamma;
    // (Z - to) / (Z + to) with Z = from (1 + gamma) / (1 - gamma), the
    // fraction cleared of (1 - gamma).
    const double sum = fromOhm + toOhm, difference = fromOhm - toOhm;
    return (difference + sum * gamma) / (sum + difference * gamma);
}

double SwrOfReflection(double magnitude)
{
    // Within a few rounding steps of 1 the reflection is total.
    return magnitude < 1 - 1e-12 ? (1 + magnitude) / (1 - magnitude) : HUGE_VAL;
}

std::vector<SwrPoint> MeasuredSwr(const Measurement &measurement, double antennaOhm)
{
    std::vector<SwrPoint> points;
    points.reserve(measurement.points.size());
    for (const MeasuredPoint &point : measurement.points) {
        // A reflection at the file's reference is an impedance, and that
        // impedance reflects differently against the antenna's feed.
        const double magnitude = std::abs(
            Rereferenced(HeldAtOne(point.reflection), measurement.referenceOhm, antennaOhm));
        points.push_back({point.mhz, SwrOfReflection(magnitude)});
    }
    return points;
}

} // namespace korvatin::sim
