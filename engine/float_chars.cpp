/*
 * Turns doubles into text and back through printf and strtod, shaped to match what <charconv>
 * gives, and offers string-returning wrappers over whichever route the build uses. The printf
 * route builds its whole text first and only then copies it into the caller's buffer. The strtod
 * route filters the input beforehand, because strtod accepts more than from_chars does.
 */
#include "engine/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace korvatin {

namespace {

// All or nothing: a text that does not fit leaves the buffer untouched and returns last with
// value_too_large, as to_chars reports it. No terminating zero is written, so callers must use the
// returned pointer as the end.
std::to_chars_result Copy(char *first, char *last, const std::string &text)
{
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// printf writes the locale's decimal separator; <charconv> always a point.
// The text is as long as printf makes it: a fixed figure of 10^300 with many
// decimals does not fit a small buffer, and a cut one would be a wrong number.
std::string Printed(const char *format, int precision, double value)
{
    // The first call only measures; its count leaves out the terminating zero, hence the extra
    // byte below, which is dropped again after printing.
    const int n = std::snprintf(nullptr, 0, format, precision, value);
    if (n <= 0)
        return {};
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    // The formats used here ask for no digit grouping, so a comma can only be the decimal
    // separator.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// A NaN fails every comparison, so its sign has to come from the sign bit.
std::string NonFinite(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}

} // namespace

std::to_chars_result ToCharsByPrintf(char *first, char *last, double value)
{
    if (!std::isfinite(value))
        return Copy(first, last, NonFinite(value));
    // Negative zero also equals 0; only the sign bit tells the two apart.
    if (value == 0)
        return Copy(first, last, std::signbit(value) ? "-0" : "0");

    // The fewest significant digits that read back to the value, correctly
    // rounded, so the nearest of the shortest texts; 17 always do.
    std::string scientific;
    for (int digits = 1; digits <= 17; ++digits) {
        // %e counts the decimals after the first digit, hence digits - 1. 0.1 is done in the first
        // pass as 1e-01, while a third needs 16 digits.
        scientific = Printed("%.*e", digits - 1, value);
        if (std::strtod(scientific.c_str(), nullptr) == value)
            break;
    }
    const bool negative = scientific[0] == '-';
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // From here the value is the digits with a point after the first, times ten to the exponent:
    // 227.36 is "22736" with exponent 2 and count 5.
    const int count = static_cast<int>(digits.size());

    std::string fixed;
    // The three cases are a whole number, a point inside the digits and a value below 1. 1500 is
    // "15" with exponent 3, so two zeros follow; 227.36 splits after three digits; 0.05 has
    // exponent -2, so one zero goes before the 5.
    if (exponent >= count - 1)
        fixed = digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
    else if (exponent >= 0)
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    else
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;

    const std::string exponentDigits = std::to_string(std::abs(exponent));
    std::string shortScientific = digits.substr(0, 1);
    if (count > 1) {
        shortScientific += '.';
        shortScientific.append(digits, 1);
    }
    shortScientific += exponent < 0 ? "e-" : "e+";
    // The exponent takes at least two digits, as in 1e+05.
    if (exponentDigits.size() < 2)
        shortScientific += '0';
    shortScientific += exponentDigits;

    // A tie goes to the fixed form: 10000 and 1e+04 are both five long, so 10000 is written, but
    // 100000 becomes 1e+05. The sign would lengthen both alike, so it is added afterwards.
    const std::string &shorter = fixed.size() <= shortScientific.size() ? fixed : shortScientific;
    return Copy(first, last, (negative ? "-" : "") + shorter);
}

std::to_chars_result ToCharsByPrintf(char *first, char *last, double value,
                                     std::chars_format format, int precision)
{
    if (!std::isfinite(value))
        return Copy(first, last, NonFinite(value));
    const char *conversion = format == std::chars_format::fixed        ? "%.*f"
                             : format == std::chars_format::scientific ? "%.*e"
                                                                       : "%.*g";
    return Copy(first, last, Printed(conversion, precision, value));
}

std::string FloatText(double value, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value, format, precision);
    // 10^70 with 2 decimals needs more than 64 characters, so it fails here and comes out as
    // 1.00e+70 below.
    if (result.ec == std::errc())
        return {buffer, result.ptr};
    // Sixteen decimals after the first digit are all a double holds, and
    // "-d.dddddddddddddddde+308" fits the buffer.
    const auto scientific = FloatToChars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, std::min(precision, 16));
    return {buffer, scientific.ptr};
}

std::string FloatText(double value)
{
    char buffer[32]; // "-2.2250738585072014e-308" at most
    return {buffer, FloatToChars(buffer, buffer + sizeof buffer, value).ptr};
}

std::from_chars_result FromCharsByStrtod(const char *first, const char *last, double &value)
{
    // from_chars takes no leading space, no plus sign and no hexadecimal
    // prefix; strtod would.
    std::string text(first, last);
    // Index of the first character after an optional minus. An empty text or a lone minus ends
    // there and is refused.
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= sign || std::isspace(static_cast<unsigned char>(text[sign])) ||
        text[sign] == '+')
        return {first, std::errc::invalid_argument};
    // "0x1F" is cut to "0", so the result is zero with the returned pointer at the x. The | 0x20
    // makes a capital X match too.
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x')
        text.resize(sign + 1);

    // strtod sets errno on failure but never clears it, so an old ERANGE would be taken for this
    // call's.
    errno = 0;
    char *end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char *ptr = first + (end - text.c_str());
    // ERANGE may also come with a tiny subnormal result, which is still a usable number; only zero
    // or infinity counts as out of range. On every error return value keeps what it held.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {ptr, std::errc::result_out_of_range};
    value = read;
    return {ptr, std::errc()};
}

} // namespace korvatin
