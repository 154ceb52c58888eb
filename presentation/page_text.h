#pragma once

// The page's own frame in words: its headings, hints, buttons and captions,
// each under the key of the place on the page that shows it. The page asks
// for them once the compiled module has loaded and writes them where the
// key stands; wherever the simulation window says the same thing, the
// wording is the window's.

#include <string>
#include <vector>

namespace korvatin::present {

struct PageText
{
    std::string key;  // the page's data-text (or data-label, for a name read aloud)
    std::string text; // Danish
};

std::vector<PageText> PageTexts();

// The mark on the polar plots of the direction the antenna receives from.
std::string ForwardMark();

// Refusals of a design given in the page's address: a parameter that is no
// field of the page (quoted as QuotedInput quotes it), and a field given
// twice (by its label).
std::string UnknownAddressFieldText(const std::string &quotedParameter);
std::string RepeatedAddressFieldText(const std::string &label);

} // namespace korvatin::present
