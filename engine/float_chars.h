#pragma once

// Floating-point numbers to text and back, locale-free, through <charconv>.
// The WebAssembly build's C++ library has no floating-point to_chars and
// from_chars; there the same texts come from the C library instead (the
// *ByPrintf / *ByStrtod pair, compiled everywhere so that the native tests
// can hold it to <charconv>'s texts).

#include <charconv>
#include <string>

namespace korvatin {

// The shortest text that reads back to the same double, fixed or scientific,
// whichever is shorter, as std::to_chars(first, last, value) writes it.
std::to_chars_result ToCharsByPrintf(char *first, char *last, double value);
// As std::to_chars(first, last, value, format, precision).
std::to_chars_result ToCharsByPrintf(char *first, char *last, double value,
                                     std::chars_format format, int precision);
// As std::from_chars(first, last, value) in the general format.
std::from_chars_result FromCharsByStrtod(const char *first, const char *last, double &value);

inline std::to_chars_result FloatToChars(char *first, char *last, double value)
{
#ifdef __EMSCRIPTEN__
    return ToCharsByPrintf(first, last, value);
#else
    return std::to_chars(first, last, value);
#endif
}

inline std::to_chars_result FloatToChars(char *first, char *last, double value,
                                         std::chars_format format, int precision)
{
#ifdef __EMSCRIPTEN__
    return ToCharsByPrintf(first, last, value, format, precision);
#else
    return std::to_chars(first, last, value, format, precision);
#endif
}

inline std::from_chars_result FloatFromChars(const char *first, const char *last, double &value)
{
#ifdef __EMSCRIPTEN__
    return FromCharsByStrtod(first, last, value);
#else
    return std::from_chars(first, last, value);
#endif
}

// The whole text of value in the format, never a cut or stale buffer. A
// figure whose fixed text would outrun a line (from about 10^60 up) is
// written with an exponent instead, "1.0000e+60", so that every caller gets
// a number a reader can take back.
std::string FloatText(double value, std::chars_format format, int precision);
// The shortest text that reads back to the same double.
std::string FloatText(double value);

} // namespace korvatin
