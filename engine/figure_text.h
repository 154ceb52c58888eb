#pragma once

#include <string>

namespace korvatin::sim {

// A figure with a fixed number of decimals, locale-free, with `point` as the
// decimal separator: a decimal point for files other programs read, the
// comma for sentences a person reads. A value that rounds to zero has no
// minus sign; infinity is "inf" or "-inf". A figure too long to write out
// (from about 10^60 up) takes an exponent: "1,0000e+60".
std::string FixedText(double value, int decimals, char point = '.');

// The same with the trailing zeros of the decimals left off, and the
// separator too when nothing follows it: 227.36, 600, 0,8.
std::string TrimmedText(double value, int decimals, char point = '.');

} // namespace korvatin::sim
