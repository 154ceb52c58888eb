#pragma once

#include <array>

namespace korvatin {

// The checked state of the four spacing buttons, 0,15 / 0,20 / 0,25 / 0,30
// wavelengths, in that order.
struct SpacingChoices
{
    bool b015 = false;
    bool b020 = false;
    bool b025 = false;
    bool b030 = false;
};

enum class Spacing { b015, b020, b025, b030, any };

// One design of the element table: every length is a fraction of the
// wavelength, the gain is approximate.
struct ElementRow
{
    int elementCount;
    Spacing spacing; // Spacing::any for the single 3-element design
    double spacingFactor;
    double reflectorFactor;
    double dipoleFactor;
    double directorFactor;
    double gainDb;
};

extern const std::array<ElementRow, 15> ElementTable;

// The row for the element count (elementIndex + 3) and the checked spacing.
// The spacings are tested in the order 0,15 to 0,30 and the last match wins;
// 6 and 7 elements never look at 0,15. Nothing without a matching row.
const ElementRow *ElementRowFor(int elementIndex, const SpacingChoices &spacing);

} // namespace korvatin
