/*
 * Looks up one Yagi design for a list index and a set of checked spacings. The index becomes an
 * element count, and each checked spacing is searched in turn, a later hit replacing an earlier
 * one. Results point into the constant table, so nobody frees them, and null means that no design
 * fits.
 */
#include "engine/element_table.h"

namespace korvatin {

// Yagi designs by element count and spacing. Lengths are fractions of the
// wavelength; the gain is the design's approximate forward gain in dB.
const std::array<ElementRow, 15> ElementTable = {{
    {3, Spacing::any, 0.25, 0.479, 0.453, 0.451, 9.4},
    {4, Spacing::b015, 0.15, 0.486, 0.459, 0.453, 9.7},
    {4, Spacing::b020, 0.20, 0.503, 0.474, 0.463, 9.3},
    {4, Spacing::b025, 0.25, 0.486, 0.463, 0.456, 10.4},
    {4, Spacing::b030, 0.30, 0.475, 0.453, 0.446, 10.7},
    {5, Spacing::b015, 0.15, 0.505, 0.476, 0.456, 10.0},
    {5, Spacing::b020, 0.20, 0.486, 0.462, 0.449, 11.0},
    {5, Spacing::b025, 0.25, 0.477, 0.451, 0.442, 11.0},
    {5, Spacing::b030, 0.30, 0.482, 0.459, 0.451, 9.3},
    {6, Spacing::b020, 0.20, 0.482, 0.456, 0.437, 11.2},
    {6, Spacing::b025, 0.25, 0.484, 0.459, 0.446, 11.9},
    {6, Spacing::b030, 0.30, 0.472, 0.449, 0.437, 11.6},
    {7, Spacing::b020, 0.20, 0.489, 0.463, 0.444, 11.8},
    {7, Spacing::b025, 0.25, 0.477, 0.454, 0.434, 12.0},
    {7, Spacing::b030, 0.30, 0.475, 0.455, 0.439, 12.7},
}};

// Both fields must match exactly. Spacing::any is a plain key here, not a wildcard, so 4 elements
// with any finds nothing.
static const ElementRow *RowOf(int elementCount, Spacing spacing)
{
    for (const ElementRow &row : ElementTable)
        if (row.elementCount == elementCount && row.spacing == spacing)
            return &row;
    return nullptr;
}

const ElementRow *ElementRowFor(int elementIndex, const SpacingChoices &spacing)
{
    const int elementCount = elementIndex + 3;
    switch (elementIndex) {
    case 0:
        return RowOf(elementCount, Spacing::any);
    case 1:
    case 2:
    case 3:
    case 4: {
        const ElementRow *row = nullptr;
        const auto match = [&](Spacing checked) {
            if (const ElementRow *found = RowOf(elementCount, checked))
                row = found;
        };
        // 6 and 7 elements have no design at 0,15 wavelengths.
        if (spacing.b015 && elementIndex <= 2)
            match(Spacing::b015);
        // With 5 elements and both 0,20 and 0,30 checked, the 11.0 dB row is found first and then
        // replaced by the 9.3 dB row: order decides, not gain.
        if (spacing.b020)
            match(Spacing::b020);
        if (spacing.b025)
            match(Spacing::b025);
        if (spacing.b030)
            match(Spacing::b030);
        return row;
    }
    // An index below 0 or above 4 gives null.
    default:
        return nullptr;
    }
}

} // namespace korvatin
