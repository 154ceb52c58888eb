/*
 * Writes figures as fixed-point text with a chosen decimal point; TrimmedText() takes
 * FixedText()'s result and strips what adds nothing after the point.
 */
#include "simulation/figure_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/float_chars.h"

namespace korvatin::sim {

std::string FixedText(double value, int decimals, char point)
{
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto result =
        FloatToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00" for a value that rounds to zero
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

std::string TrimmedText(double value, int decimals, char point)
{
    std::string text = FixedText(value, decimals, point);
    // Only zeros after a point may go: 2.50 becomes 2.5 and 3.00 becomes 3, but 100 with no
    // decimals stays 100.
    if (text.find(point) != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == point)
            text.pop_back();
    }
    return text;
}

} // namespace korvatin::sim
