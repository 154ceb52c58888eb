#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvatin {

// The most characters of a piece of input a message quotes, counted as the
// person sees them: an escape such as "\x80" is four.
inline constexpr std::size_t kLongestQuote = 80;

// A piece of what the person typed, chose or loaded, in quotation marks for a
// message: "0,5". Whatever bytes the input holds, the quote is one line of
// readable text: line breaks, tabs and other control characters, the Unicode
// line and paragraph separators, the marks that turn the direction of the
// text (U+202E and its kin, which would make the rest of the message read
// backwards), backslashes and every byte that is not part of well-formed
// UTF-8 are written as escapes: "\n", "\t", "\\", "\x1B", "\u202E", "\xE5".
// Printable UTF-8 (æ, ø, å) is left as it is. However long the input (a word
// of megabytes in a file, a pasted argument), the quote shows at once: beyond
// kLongestQuote characters, escapes counted as written, the middle gives way
// to "…", keeping the beginning and the end, where a word or a file name is
// recognised. A cut never splits a character or an escape.
std::string QuotedInput(std::string_view text);

// The text with every byte that would not show as itself escaped as
// QuotedInput escapes it, whole, without quotation marks.
std::string EscapedText(std::string_view text);

} // namespace korvatin
