/*
 * Puts the worst-mix band figures into one Danish sentence, front-to-back ratio to one decimal and
 * SWR to two, without judging them.
 */
#include "presentation/tolerance_text.h"

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

std::string MixedCutLine(const sim::BandFigures &mixed)
{
    return "Med elementerne skåret 1 mm hver sin vej, som det skader mest, falder "
           "front/bag-forholdet til " +
           DecimalText(mixed.minFbDb, 1) + " dB, og SWR når " + DecimalText(mixed.maxSwr, 2) + ".";
}

} // namespace korvatin::present
