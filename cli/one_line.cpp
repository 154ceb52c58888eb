#include "cli/one_line.h"

#include <cstdint>
#include <cstdio>

namespace korvatin::cli {

namespace {

std::string ByteEscape(unsigned char byte)
{
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    return escape;
}

std::string CodePointEscape(std::uint32_t codePoint)
{
    char escape[7];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
    return escape;
}

// The length of the well-formed UTF-8 sequence at the start of text and its
// code point, or 0 when the first byte does not begin one: no overlong forms,
// no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t &codePoint)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string OneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    while (!text.empty()) {
        const auto first = static_cast<unsigned char>(text.front());
        if (first < 0x80) {
            switch (first) {
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            case '\t':
                line += "\\t";
                break;
            case '\\':
                line += "\\\\";
                break;
            default:
                if (first < 0x20 || first == 0x7F)
                    line += ByteEscape(first);
                else
                    line += static_cast<char>(first);
            }
            text.remove_prefix(1);
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8Sequence(text, codePoint);
        if (length == 0) {
            line += ByteEscape(first);
            text.remove_prefix(1);
            continue;
        }
        // The C1 controls move the terminal as the C0 ones do; the separators
        // break the line wherever Unicode is honoured.
        if (codePoint <= 0x9F || codePoint == 0x2028 || codePoint == 0x2029)
            line += CodePointEscape(codePoint);
        else
            line.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return line;
}

} // namespace korvatin::cli
