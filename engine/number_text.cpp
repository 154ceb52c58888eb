/*
 * Rounds figures and words them as text, with a decimal comma for readers and a point in the
 * Machine forms. One family rounds to a 64-bit count of hundredths or thousandths and writes up to
 * 15 significant digits; the other prints a given number of decimals or digits through FloatText.
 * The second family works with a point throughout and swaps in the comma last. A figure too large
 * for the count raises RoundingOverflow, which passes up to the caller except where the plain text
 * is used instead.
 */
#include "engine/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/float_chars.h"

namespace korvatin {

RoundingOverflow::RoundingOverflow()
    : std::range_error("value too large to round to a 64-bit integer")
{
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int64_t RoundHalfEven(long double value)
{
    // nearbyintl rounds in the current mode, which is round-to-nearest-even
    // unless someone changed it; the program never does.
    const long double rounded = std::nearbyintl(value);
    constexpr long double lowest = -9223372036854775808.0L;
    constexpr long double highest = 9223372036854775807.0L; // exact in a 64-bit significand
    // Written as a negated test so that NaN, which fails both comparisons, throws too. Converting
    // an out-of-range value to an integer would be undefined.
    if (!(rounded >= lowest && rounded <= highest))
        throw RoundingOverflow();
    return static_cast<std::int64_t>(rounded);
}

// The general format; with alwaysPositional, magnitudes outside its
// positional range are written out digit by digit instead of taking an
// exponent.
static std::string FifteenDigitText(double value, bool alwaysPositional)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // 15 significant digits, correctly rounded, independent of the C locale.
    const std::string scientific = FloatText(std::fabs(value), std::chars_format::scientific, 14);
    const auto e = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    // Skips the point at index 1. 227.36 arrives as 2.27360000000000e+02 and leaves the digits
    // 22736, once the zeros are trimmed, with exponent 2.
    digits += scientific.substr(2, e - 2);
    int exponent = 0;
    const auto exponentText = scientific.substr(e + 1);
    // from_chars refuses a plus sign, so it is stepped over; a minus is read as part of the
    // number.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // The exponent is taken after rounding to 15 digits, so 999999999999999.9 already counts as
    // 1E15. At the lower end 0.0001 stays 0,0001 and 0.00001 becomes 1E-5.
    if (!alwaysPositional && (exponent < -4 || exponent >= 15)) {
        text += digits[0];
        if (digits.size() > 1)
            text += ',' + digits.substr(1);
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += "0,";
        // 0.05 has exponent -2, so one zero follows the comma.
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const auto integerDigits = static_cast<size_t>(exponent) + 1;
    // The digits may end before the units place: 600 is held as "6" and gets its two zeros back
    // here.
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
    } else {
        text += digits.substr(0, integerDigits);
        text += ',';
        text += digits.substr(integerDigits);
    }
    return text;
}

std::string NumberText(double value)
{
    return FifteenDigitText(value, false);
}

std::string EntryText(double value)
{
    return FifteenDigitText(value, true);
}

// Only 3 decimals selects thousandths; every other count means hundredths.
static long double ScaleFor(int decimals)
{
    return decimals == 3 ? 1000.0L : 100.0L;
}

// Rounds and divides in extended precision, narrowing to double last. Trailing zeros are not kept:
// 12.5 gives 12,5 and not 12,50.
std::string RoundedNumberText(long double value, int decimals)
{
    const long double scale = ScaleFor(decimals);
    return NumberText(static_cast<double>(RoundHalfEven(value * scale) / scale));
}

long double RoundedHundredths(long double value)
{
    return RoundHalfEven(value * 100.0L) / 100.0L;
}

// For figures that must show something even beyond the rounding range: 10^20 cannot be counted in
// hundredths and comes out as 1E20, a NaN as NAN.
std::string RoundedOrPlainText(long double value, int decimals)
{
    try {
        return RoundedNumberText(value, decimals);
    } catch (const RoundingOverflow &) {
        return NumberText(static_cast<double>(value));
    }
}

std::string CmText(double cm)
{
    return RoundedNumberText(cm, 2) + " cm";
}

static std::string WithSeparator(std::string text, char point)
{
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

static std::string Fixed(double value, int decimals)
{
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    std::string text = FloatText(value, std::chars_format::fixed, decimals);
    // At 2 decimals -0.004 prints as -0.00 and loses its minus; -0.01 contains a 1 and keeps it.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00" for a value that rounds to zero
    return text;
}

static std::string Trimmed(double value, int decimals)
{
    const std::string text = Fixed(value, decimals);
    // The zeros to trim end the digits, before an exponent if there is one.
    const std::size_t exponent = std::min(text.find('e'), text.size());
    std::string digits = text.substr(0, exponent);
    // Without a point the zeros belong to the whole number, and 600 must not shrink to 6. With
    // one, the loop stops at the point at the latest, so digits never runs empty.
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    return digits + text.substr(exponent);
}

std::string FixedText(double value, int decimals)
{
    return WithSeparator(Fixed(value, decimals), ',');
}

// Infinity and NaN become a dash here, where FixedText would spell them out.
std::string DecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return "–";
    return FixedText(value, decimals);
}

std::string TrimmedText(double value, int decimals)
{
    return WithSeparator(Trimmed(value, decimals), ',');
}

std::string HalfAwayText(double value, int decimals)
{
    // Scaled in extended precision, a halfway value shows exactly; nudged a
    // step away from zero, it rounds that way.
    if (std::isfinite(value) && decimals >= 0 && decimals <= 4) {
        const long double scaled = static_cast<long double>(value) * std::pow(10.0L, decimals);
        // 0.125 at 2 decimals scales to exactly 12.5 and is nudged up to give 0,13, where the
        // plain rounding gives 0,12. For -0.125 the floor is -13, the difference is again 0.5, and
        // the nudge goes downwards to -0,13.
        if (scaled - std::floor(scaled) == 0.5L)
            value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    }
    return FixedText(value, decimals);
}

// The text carries no unit: 2.16 cm gives 21,6 and 0.125 cm gives 1,3.
std::string CmAsMmText(double cm)
{
    return HalfAwayText(cm * 10, 1);
}

std::string SignificantText(double value, int digits)
{
    return WithSeparator(MachineSignificantText(value, digits), ',');
}

std::string MachineFixedText(double value, int decimals)
{
    return Fixed(value, decimals);
}

std::string MachineTrimmedText(double value, int decimals)
{
    return Trimmed(value, decimals);
}

// The general format drops trailing zeros and takes an exponent once the whole part outgrows the
// digits: 1234 to 3 digits is 1.23e+03.
std::string MachineSignificantText(double value, int digits)
{
    return FloatText(value, std::chars_format::general, digits);
}

std::string MachineShortestText(double value)
{
    return FloatText(value);
}

} // namespace korvatin
