#include "engine/quoted_input.h"

#include <cstdint>
#include <cstdio>
#include <deque>

namespace korvatin {

namespace {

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

// Characters that move the terminal or the text rather than show: the C1
// controls move the terminal as the C0 ones do, the separators break the
// line wherever Unicode is honoured, and the direction marks, embeddings,
// overrides and isolates reorder what follows them, so that a file name
// could read as another.
bool HiddenCodePoint(std::uint32_t codePoint)
{
    return codePoint <= 0x9F || codePoint == 0x2028 || codePoint == 0x2029 ||
           codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// One character of the input as it is shown: how many bytes of the input it
// takes, and how many characters it is shown as.
struct Shown
{
    std::size_t bytes = 1;
    std::size_t width = 1;
};

// The first character of text as shown, appended to out when out is given.
Shown ShowFirst(std::string_view text, std::string *out)
{
    const auto first = static_cast<unsigned char>(text.front());
    const auto append = [out](std::string_view shown) {
        if (out)
            out->append(shown);
    };
    const auto byteEscape = [&append](unsigned char byte) {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        append(escape);
        return Shown{1, 4};
    };
    if (first < 0x80) {
        switch (first) {
        case '\n':
            append("\\n");
            return {1, 2};
        case '\r':
            append("\\r");
            return {1, 2};
        case '\t':
            append("\\t");
            return {1, 2};
        case '\\':
            append("\\\\");
            return {1, 2};
        default:
            if (first < 0x20 || first == 0x7F)
                return byteEscape(first);
            append(text.substr(0, 1));
            return {1, 1};
        }
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = Utf8Sequence(text, codePoint);
    if (length == 0)
        return byteEscape(first);
    if (HiddenCodePoint(codePoint)) {
        // Every hidden code point is below U+10000: four digits, six characters.
        char escape[12];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(codePoint));
        append(escape);
        return {length, 6};
    }
    append(text.substr(0, length));
    return {length, 1};
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty())
        text.remove_prefix(ShowFirst(text, &shown).bytes);
    return shown;
}

std::string QuotedInput(std::string_view text)
{
    constexpr std::size_t kept = kLongestQuote - 1; // one character for the ellipsis
    constexpr std::size_t tailWidth = kept / 3;
    constexpr std::size_t headWidth = kept - tailWidth;

    // One pass that only measures, however long the input: where the
    // beginning ends, where the end begins, and the width of the whole.
    std::size_t width = 0;
    std::size_t headEnd = 0;
    std::deque<Shown> tail; // the last characters, within tailWidth
    std::size_t tailShown = 0;
    std::size_t tailStart = text.size();
    for (std::size_t at = 0; at < text.size();) {
        const Shown shown = ShowFirst(text.substr(at), nullptr);
        width += shown.width;
        if (width <= headWidth)
            headEnd = at + shown.bytes;
        tail.push_back(shown);
        tailShown += shown.width;
        while (tailShown > tailWidth) {
            tailShown -= tail.front().width;
            tail.pop_front();
        }
        at += shown.bytes;
    }
    std::string quoted = "\"";
    if (width <= kLongestQuote) {
        quoted += EscapedText(text);
    } else {
        for (const Shown &shown : tail)
            tailStart -= shown.bytes;
        quoted += EscapedText(text.substr(0, headEnd));
        quoted += "\u2026";
        quoted += EscapedText(text.substr(tailStart));
    }
    quoted += '"';
    return quoted;
}

} // namespace korvatin
