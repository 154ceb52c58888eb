/*
 * Answers a read with no output and a Danish sentence.
 */
#include "simulation/nec_output.h"

namespace korvatin::sim {

ReadResult ReadNecOutput(std::string_view)
{
    return {std::nullopt, "Simuleringen er endnu ikke klar."};
}

} // namespace korvatin::sim
