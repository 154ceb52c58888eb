#pragma once

// Every number the program writes as text, for the person and for the files
// other programs read. A person reads the decimal comma; the TSV tables, the
// NEC-2 decks and the Touchstone files take the decimal point (the Machine*
// functions). Nothing here depends on the C locale or on Qt.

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

// Rounds to the nearest integer, a tie going to the even neighbour.
// Throws RoundingOverflow outside the signed 64-bit range (and for NaN).
std::int64_t RoundHalfEven(long double value);

// The count of hundredths of a value, as RoundedNumberText rounds it,
// back as a number: RoundedHundredths(77.654) == 77.65.
long double RoundedHundredths(long double value);

// --- For the person: the decimal comma -----------------------------------

// A number as the program shows it: at most 15 significant digits, trailing
// zeros dropped, no grouping. Magnitudes from 0.0001 to below 10^15 are
// positional, others take an exponent ("1,5E-5"); minus zero is "0".
std::string NumberText(double value);

// A number as an edit holds it for the person to change: the text of
// NumberText, except that a magnitude that would take an exponent is written
// out digit by digit ("0,00001", "100000000000000000000"). A value that is
// not negative, infinite or NaN thus always gives a text of digits and at
// most one comma, which the entry check passes and reads back.
std::string EntryText(double value);

// The value rounded to whole hundredths (decimals 2) or thousandths
// (decimals 3), ties to even, then written with NumberText: the report's
// rounding. Products are passed in extended precision so that they are
// rounded as a whole. Throws RoundingOverflow beyond the 64-bit range.
std::string RoundedNumberText(long double value, int decimals);

// As RoundedNumberText, but a value beyond what the rounding holds is
// written with NumberText instead of throwing: for a message about such a
// value.
std::string RoundedOrPlainText(long double value, int decimals);

// A length as the report rounds it, with its unit: "23,75 cm".
std::string CmText(double cm);

// A figure with a fixed number of decimals, correctly rounded from the
// binary value. A value that rounds to zero has no minus sign; infinity is
// "inf" or "-inf". A figure too long to write out (from about 10^60 up)
// takes an exponent: "1,0000e+60".
std::string FixedText(double value, int decimals);

// The same, with "–" for a figure that is not finite (a run that gave none).
std::string DecimalText(double value, int decimals);

// The same with the trailing zeros of the decimals left off, and the comma
// too when nothing follows it: 227,36, 600, 0,8.
std::string TrimmedText(double value, int decimals);

// A figure with a fixed number of decimals where a value exactly halfway
// (in the extended precision it is scaled in) goes away from zero: 10,25
// with one decimal is 10,3. No minus sign on a value that rounds to zero.
std::string HalfAwayText(double value, int decimals);

// A length given in cm written in millimetres with one decimal, as a builder
// measures it: 23,456 cm is "234,6".
std::string CmAsMmText(double cm);

// At most `digits` significant digits, as printf's %g writes them, with the
// decimal comma: "144,5", "1,23457e+06".
std::string SignificantText(double value, int digits);

// --- For the files other programs read: the decimal point -----------------

// FixedText with the decimal point.
std::string MachineFixedText(double value, int decimals);

// TrimmedText with the decimal point: 227.36, 600, 0.8.
std::string MachineTrimmedText(double value, int decimals);

// SignificantText with the decimal point: a NEC-2 card's "0.0254".
std::string MachineSignificantText(double value, int digits);

// The shortest text that reads back to the same double: "0.1", "1e+300".
std::string MachineShortestText(double value);

} // namespace korvatin
