#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace korvatin {

// Raised when a value scaled for rounding does not fit a signed 64-bit
// integer. Only absurd inputs get there (a frequency of 10^16 MHz, a rod
// diameter typed with twenty digits); the window that started the work
// reports it and carries on.
class RoundingOverflow : public std::range_error
{
public:
    RoundingOverflow();
};

// What the person is told when a RoundingOverflow has stopped a run.
inline constexpr char kOverflowMessage[] =
    "Et af tallene er for stort eller for lille til at antennen kan beregnes. "
    "Ret frekvensen eller konstruktionsmålene og prøv igen.";

// Rounds to the nearest integer, a tie going to the even neighbour.
// Throws RoundingOverflow outside the signed 64-bit range (and for NaN).
std::int64_t RoundHalfEven(long double value);

// A number as the program shows it: at most 15 significant digits, trailing
// zeros dropped, no grouping, always the decimal comma. Magnitudes from
// 0.0001 to below 10^15 are positional, others take an exponent ("1,5E-5").
std::string NumberText(double value);

// A number as an edit holds it for the person to change: the text of
// NumberText, except that a magnitude that would take an exponent is written
// out digit by digit ("0,00001", "100000000000000000000"). A value that is
// not negative, infinite or NaN thus always gives a text of digits and at
// most one comma, which the entry check passes and reads back.
std::string EntryText(double value);

// The value rounded to whole hundredths (decimals 2) or thousandths
// (decimals 3), ties to even, then written with NumberText. Products are
// passed in extended precision so that they are rounded as a whole.
std::string RoundedNumberText(long double value, int decimals);

// The count of hundredths of a value, as RoundedNumberText rounds it,
// back as a number: RoundedHundredths(77.654) == 77.65.
long double RoundedHundredths(long double value);

} // namespace korvatin
