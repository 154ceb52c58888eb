#pragma once

#include <array>
#include <string>

#include "engine/design_state.h"

namespace korvatin {

// The three construction inputs by the names the construction window's
// messages give them, and the fields of the design state they are applied to.
struct ConstructionInput
{
    const char *name;
    double DesignState::*field;
};

inline constexpr std::array<ConstructionInput, 3> kConstructionInputs = {{
    {"Aluminiumsstangens diameter", &DesignState::rodDiameter},
    {"Skabelonens diameter", &DesignState::foldDiameter},
    {"Afstanden mellem dipolens ender", &DesignState::endGap},
}};

// What the person is told when an input that passed the entry check cannot
// be read as a number: it is empty, or its digits are too many to hold.
inline std::string UnreadableInputMessage(const ConstructionInput &input, bool empty)
{
    return std::string(input.name) +
           (empty ? " er ikke udfyldt med et tal." : " er ikke et tal, der kan regnes med.");
}

} // namespace korvatin
