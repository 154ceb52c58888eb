#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvatin {

// The most characters of a piece of input a message quotes.
inline constexpr std::size_t kLongestQuote = 80;

// A piece of what the person typed, chose or loaded, in quotation marks for a
// message: "0,5". However long the input (a word of megabytes in a file, a
// pasted argument), the message stays a readable sentence that shows at
// once: beyond kLongestQuote characters the middle gives way to "…", keeping
// the beginning and the end, where a word or a file name is recognised. A
// cut never splits a UTF-8 character.
std::string QuotedInput(std::string_view text);

} // namespace korvatin
