#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvatin {

// Feeds one input to the entry check and reading, the channel selection, the
// construction inputs and the calculation. Returns what went wrong, or an
// empty text when every expectation held. Only RoundingOverflow may end the
// calculation early; any other exception escapes to the caller.
//
// The input is split at newlines into the frequency text, the channel text and
// the rod, template and gap texts; the first byte chooses the element count,
// the spacing, the dipole kind and the entry mode.
std::string CheckEntryInput(const std::uint8_t *data, std::size_t size);

} // namespace korvatin
