#include "engine/figure_text.h"

#include <algorithm>
#include <cmath>

#include "engine/float_chars.h"

namespace korvatin::sim {

std::string FixedText(double value, int decimals, char point)
{
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    std::string text = FloatText(value, std::chars_format::fixed, decimals);
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00" for a value that rounds to zero
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

std::string TrimmedText(double value, int decimals, char point)
{
    std::string text = FixedText(value, decimals, point);
    // The zeros to trim end the digits, before an exponent if there is one.
    const std::size_t exponent = std::min(text.find('e'), text.size());
    std::string digits = text.substr(0, exponent);
    if (digits.find(point) != std::string::npos) {
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == point)
            digits.pop_back();
    }
    return digits + text.substr(exponent);
}

} // namespace korvatin::sim
