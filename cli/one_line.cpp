#include "cli/one_line.h"

#include "engine/quoted_input.h"

namespace korvatin::cli {

std::string OneLine(std::string_view text)
{
    // A backslash is never part of a longer UTF-8 sequence, so the text
    // between two of them is escaped alone.
    std::string line;
    line.reserve(text.size());
    while (true) {
        const std::size_t backslash = text.find('\\');
        line += EscapedText(text.substr(0, backslash));
        if (backslash == std::string_view::npos)
            return line;
        line += '\\';
        text.remove_prefix(backslash + 1);
    }
}

} // namespace korvatin::cli
