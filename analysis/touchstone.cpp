#include "analysis/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/float_chars.h"
#include "engine/quoted_input.h"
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

std::string Line(int number)
{
    return "Linje " + std::to_string(number) + ": ";
}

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

// Reads the words after '#' into options; a Danish sentence when a word is
// not one of Touchstone's or stands twice. A reference outside what an
// analyser measures against is given back in outsideReference, as written.
std::string ReadOptions(std::string_view text, int line, Options &options,
                        std::string &outsideReference)
{
    struct Keyword
    {
        std::string_view word;
        int group; // 0 unit, 1 parameter, 2 format
        double unitHz;
        Parameter parameter;
        Format format;
    };
    // clang-format off
    static constexpr Keyword kKeywords[] = {
        {"hz",  0, 1,   {}, {}}, {"khz", 0, 1e3, {}, {}}, {"mhz", 0, 1e6, {}, {}}, {"ghz", 0, 1e9, {}, {}},
        {"s",  1, 0, Parameter::S, {}}, {"z",  1, 0, Parameter::Z, {}}, {"y",  1, 0, Parameter::Y, {}},
        {"ri", 2, 0, {}, Format::RI},   {"ma", 2, 0, {}, Format::MA},   {"db", 2, 0, {}, Format::DB},
    };
    // clang-format on
    static constexpr const char *kGroupNames[] = {"frekvensenheden", "parameteren", "formatet"};
    bool seen[4] = {};
    const std::vector<std::string_view> words = Words(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = Lower(words[i]);
        if (word == "r") {
            const std::optional<double> ohm =
                i + 1 < words.size() ? Number(words[i + 1]) : std::nullopt;
            if (!ohm || *ohm <= 0)
                return Line(line) + "efter R skal referencemodstanden stå som et positivt tal i "
                                    "ohm, f.eks. \"R 50\".";
            if (*ohm < kLowestReferenceOhm || *ohm > kHighestReferenceOhm) {
                outsideReference = std::string(words[i + 1]);
                return {};
            }
            if (seen[3])
                return Line(line) + "referencemodstanden (R) står to gange i indstillingslinjen.";
            seen[3] = true;
            options.referenceOhm = *ohm;
            ++i;
            continue;
        }
        if (word == "g" || word == "h")
            return Line(line) + QuotedInput(words[i]) +
                   "-parametre findes kun for to porte; Korvatin læser målinger af én port (.s1p).";
        const Keyword *keyword = nullptr;
        for (const Keyword &k : kKeywords)
            if (k.word == word)
                keyword = &k;
        if (!keyword)
            return Line(line) + "ukendt ord " + QuotedInput(words[i]) +
                   " i indstillingslinjen; den kan rumme enheden (Hz, kHz, MHz, GHz), "
                   "parameteren (S), formatet (RI, MA, DB) og R med referencemodstanden.";
        if (seen[keyword->group])
            return Line(line) + kGroupNames[keyword->group] +
                   " står to gange i indstillingslinjen.";
        seen[keyword->group] = true;
        if (keyword->group == 0)
            options.unitHz = keyword->unitHz;
        else if (keyword->group == 1)
            options.parameter = keyword->parameter;
        else
            options.format = keyword->format;
    }
    return {};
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

std::string Megabytes(std::uint64_t bytes)
{
    return TrimmedText(double(bytes) / (1024.0 * 1024.0), 1) + " MB";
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

std::string WriteTouchstone(const YagiModel &model, const NecOutput &output)
{
    const double referenceOhm = FeedImpedanceOhm(model.dipole);
    std::string design = model.designLine;
    std::replace(design.begin(), design.end(), '\n', ' ');
    std::string text;
    text += "! Korvatin: " + design + "\n";
    text += "! Simuleret af NEC-2 (nec2c) i frit rum, uden bom.\n";
    text +=
        "! S11 ved balunens side, mod " + MachineTrimmedText(referenceOhm, 3) + " ohm, hvor SWR tages.\n";
    text += "! MHz, Re(S11), Im(S11)\n";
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

TouchstoneRead ReadTouchstone(std::string_view text)
{
    return ReadTouchstone(text, text.size());
}

TouchstoneRead ReadTouchstone(std::string_view text, std::uint64_t fileBytes)
{
    TouchstoneRead read;
    if (text.size() > kMaxTouchstoneBytes || fileBytes > kMaxTouchstoneBytes) {
        read.error = "Filen fylder " + Megabytes(std::max<std::uint64_t>(fileBytes, text.size())) +
                     "; en måling af én port er langt mindre, og Korvatin læser højst " +
                     Megabytes(kMaxTouchstoneBytes) + ".";
        return read;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    Options options;
    bool optionLine = false;
    Measurement measurement;
    std::string_view lastFrequency;
    int number = 0;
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
            if (optionLine) {
                read.error = Line(number) + "en indstillingslinje mere (#); en Touchstone-fil har "
                                            "kun én.";
                return read;
            }
            if (!measurement.points.empty()) {
                read.error = Line(number) + "indstillingslinjen (#) står efter målepunkterne; den "
                                            "skal stå før dem.";
                return read;
            }
            optionLine = true;
            std::string outside;
            read.error = ReadOptions(line.substr(1), number, options, outside);
            if (!outside.empty()) {
                read.referenceOutside = TouchstoneRead::Reference{number, outside};
                return read;
            }
            if (!read.error.empty())
                return read;
            continue;
        }
        if (line.front() == '[') {
            read.error = Line(number) + QuotedInput(Words(line).front()) +
                         " hører til Touchstone 2.0; Korvatin læser Touchstone 1.1. Gem "
                         "målingen som Touchstone 1.1 (.s1p).";
            return read;
        }

        const std::vector<std::string_view> words = Words(line);
        for (const std::string_view word : words) {
            if (Number(word))
                continue;
            read.error = Line(number) + QuotedInput(word) + " er ikke et tal";
            read.error += word.find(',') != std::string_view::npos
                              ? "; tal i en Touchstone-fil skrives med decimalpunktum."
                              : ".";
            return read;
        }
        if (words.size() != 3) {
            read.error = Line(number) + "der står " + std::to_string(words.size()) +
                         " tal; en måling af én port har tre på hver linje: frekvensen og to "
                         "tal for refleksionen.";
            if (words.size() == 9)
                read.error += " Filen ligner en måling af to porte (.s2p).";
            return read;
        }
        const double frequency = *Number(words[0]);
        if (frequency < 0) {
            read.error = Line(number) + "frekvensen " + QuotedInput(words[0]) + " er negativ.";
            return read;
        }
        if (frequency == 0) {
            read.error = Line(number) + "frekvensen er 0; en antenne måles ved frekvenser over "
                                        "0 Hz.";
            return read;
        }
        const double mhz = frequency * options.unitHz / 1e6;
        if (!(mhz <= kHighestMeasuredMHz)) {
            read.error = Line(number) + "frekvensen " + QuotedInput(words[0]) +
                         " ligger over 1000 GHz, langt over hvad en VNA måler en antenne ved. "
                         "Se efter, om enheden i indstillingslinjen (#) passer til tallene.";
            return read;
        }
        if (!measurement.points.empty() && !(mhz > measurement.points.back().mhz)) {
            read.error = Line(number) + "frekvensen " + QuotedInput(words[0]) +
                         " er ikke større end linjen før (" + QuotedInput(lastFrequency) +
                         "); frekvenserne skal stige.";
            return read;
        }
        const double first = *Number(words[1]);
        if (options.format == Format::MA && first < 0) {
            read.error = Line(number) + "størrelsen " + QuotedInput(words[1]) +
                         " er negativ; i formatet MA er det første tal efter frekvensen en "
                         "størrelse, og den er 0 eller mere.";
            return read;
        }
        const Complex gamma = Reflection(options, first, *Number(words[2]));
        if (!std::isfinite(gamma.real()) || !std::isfinite(gamma.imag())) {
            read.error = Line(number) + "refleksionen kan ikke beregnes af " +
                         QuotedInput(words[1]) + " og " + QuotedInput(words[2]) + ".";
            return read;
        }
        if (const double reflected = std::abs(gamma); reflected > 1) {
            read.error = Line(number) + "ved " + TrimmedText(mhz, 3) + " MHz er |S11| " +
                         TrimmedText(reflected, 4) +
                         ", mere end 1: antennen skulle sende mere tilbage, end den fik, og det "
                         "kan en passiv antenne ikke. Kalibrér VNA'en, og mål igen.";
            return read;
        }
        measurement.points.push_back({mhz, gamma, number});
        lastFrequency = words[0];
    }
    if (measurement.points.empty()) {
        read.linesWithoutPoints = number;
        return read;
    }
    measurement.referenceOhm = options.referenceOhm;
    read.measurement = std::move(measurement);
    return read;
}

SwrRead MeasuredSwr(const Measurement &measurement, double antennaOhm)
{
    SwrRead read;
    read.points.reserve(measurement.points.size());
    for (const MeasuredPoint &point : measurement.points) {
        const double reflected = std::abs(point.reflection);
        if (!(reflected < 1)) {
            read.points.clear();
            read.error = Line(point.line) + "ved " + TrimmedText(point.mhz, 3) +
                         " MHz reflekteres " + TrimmedText(reflected, 4) +
                         " af signalet (|Γ| ≥ 1), mere end en antenne kan give tilbage. "
                         "Kalibrér VNA'en, og mål igen.";
            return read;
        }
        // A reflection at the file's reference is an impedance, and that
        // impedance reflects differently against the antenna's feed.
        const Complex gamma =
            measurement.referenceOhm == antennaOhm
                ? point.reflection
                : ReflectionOf(ImpedanceOf(point.reflection, measurement.referenceOhm), antennaOhm);
        const double magnitude = std::abs(gamma);
        read.points.push_back(
            {point.mhz, magnitude < 1 ? (1 + magnitude) / (1 - magnitude) : HUGE_VAL});
    }
    return read;
}

} // namespace korvatin::sim
