#pragma once

// Messages of the command line quote what the person typed. Whatever bytes an
// argument holds, a message stays one readable line on the terminal.

#include <string>
#include <string_view>

namespace korvatin::cli {

// The message with line breaks, tabs and other control characters, the
// Unicode line and paragraph separators, the direction marks and every byte
// that is not part of well-formed UTF-8 written as escapes, as QuotedInput
// writes them: "\n", "\t", "\r", "\x1B", "\u0085", "\u202E". Printable UTF-8
// (æ, ø, å) is left as it is, and so is a backslash: what the person gave
// reaches a message through QuotedInput, which has already written its
// backslashes as "\\" and its strange bytes as escapes, and these must read
// as that quote wrote them.
std::string OneLine(std::string_view text);

} // namespace korvatin::cli
