#include "engine/quoted_input.h"

namespace korvatin {

namespace {

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

// The byte offset where the character with this index begins, counting
// from the front; the size when there are fewer characters.
std::size_t OffsetOfCharacter(std::string_view text, std::size_t index)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i]))
            continue;
        if (seen == index)
            return i;
        ++seen;
    }
    return text.size();
}

// The byte offset where the last `count` characters begin.
std::size_t OffsetOfLast(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = text.size(); i > 0; --i) {
        if (StartsCharacter(text[i - 1]) && ++seen == count)
            return i - 1;
    }
    return 0;
}

} // namespace

std::string QuotedInput(std::string_view text)
{
    std::string quoted = "\"";
    if (OffsetOfCharacter(text, kLongestQuote) == text.size()) {
        quoted += text;
    } else {
        constexpr std::size_t kept = kLongestQuote - 1; // one character for the ellipsis
        const std::size_t head = OffsetOfCharacter(text, kept - kept / 3);
        const std::size_t tail = OffsetOfLast(text, kept / 3);
        quoted += text.substr(0, head);
        quoted += "\u2026";
        quoted += text.substr(tail);
    }
    quoted += '"';
    return quoted;
}

} // namespace korvatin
