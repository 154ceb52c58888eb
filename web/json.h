/*
 * Builds JSON by joining strings, with no document tree in between. Quote and JsonNumber turn
 * single values into JSON, and Object and List join such pieces with commas. Nesting works by
 * handing one finished piece to Object::raw or returning it from List's item function, neither of
 * which checks it.
 */
#pragma once

// A small JSON writer for the page's answers: enough for flat records,
// lists and texts.

#include <cmath>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace korvatin::web {

inline std::string Quote(const std::string &text)
{
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not taken for negative values
    // below 0x20; they pass through unchanged.
    for (const unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A number as JSON has it: the shortest text that reads back to the value,
// null for one that is not finite.
inline std::string JsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    return MachineShortestText(value);
}

class Object
{
public:
    Object &text(const std::string &key, const std::string &value)
    {
        return raw(key, Quote(value));
    }
    Object &number(const std::string &key, double value) { return raw(key, JsonNumber(value)); }
    Object &flag(const std::string &key, bool value) { return raw(key, value ? "true" : "false"); }
    // The key is quoted here, but json goes in as it stands and must already be valid JSON. Keys
    // keep the order of the calls, and a repeated key is written twice.
    Object &raw(const std::string &key, const std::string &json)
    {
        m_text += (m_text.empty() ? "" : ",") + Quote(key) + ":" + json;
        return *this;
    }
    std::string str() const { return "{" + m_text + "}"; }

private:
    std::string m_text;
};

// item must return non-empty JSON, since an empty text so far is what marks the first element. No
// items give "[]".
template <typename Items, typename Item> std::string List(const Items &items, Item item)
{
    std::string text;
    for (const auto &each : items)
        text += (text.empty() ? "" : ",") + item(each);
    return "[" + text + "]";
}

inline std::string Texts(const std::vector<std::string> &texts)
{
    return List(texts, [](const std::string &t) { return Quote(t); });
}

} // namespace korvatin::web
