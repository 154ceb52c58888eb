#pragma once

// Messages of the command line quote what the person typed. Whatever bytes an
// argument holds, a message stays one readable line on the terminal.

#include <string>
#include <string_view>

namespace korvatin::cli {

// The text with line breaks, tabs and other control characters, the Unicode
// line and paragraph separators, backslashes and every byte that is not part
// of well-formed UTF-8 written as escapes: "\n", "\t", "\r", "\\", "\x1B",
// "\u0085". Printable UTF-8 (æ, ø, å) is left as it is.
std::string OneLine(std::string_view text);

} // namespace korvatin::cli
