/*
 * Words the stages of a nec2c run for the status lines, from the wait for figures to finished,
 * failed or cancelled. The functions keep no state: the caller picks the stage and passes the
 * seconds or run counts.
 */
#include "presentation/run_status.h"

#include <algorithm>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

std::string FiguresComingText()
{
    return "Tallene kommer her, når nec2c har simuleret antennen.";
}

std::string SimulatingStatus()
{
    return "nec2c simulerer antennen ...";
}

std::string SimulatingStatus(int wholeSeconds)
{
    return SimulatingStatus() + " " + std::to_string(wholeSeconds) + " s";
}

std::string SimulatedStatus(double seconds)
{
    return "Simuleringen er færdig (" + DecimalText(seconds, 1) + " s).";
}

std::string SimulationFailedStatus()
{
    return "Simuleringen mislykkedes.";
}

std::string SimulationCancelledStatus()
{
    return "Simuleringen blev afbrudt.";
}

// runsDone counts finished runs, so one is added for the run under way: 12 done of 72 gives 13.
// The cap keeps 72 done from reading as run 73.
std::string CorrectingStatus(int runsDone, int maxRuns)
{
    return "Tilpasser længderne: kørsel " + std::to_string(std::min(runsDone + 1, maxRuns)) +
           " af højst " + std::to_string(maxRuns);
}

std::string CorrectedStatus(int runs, double seconds)
{
    return "Længderne er tilpasset (" + std::to_string(runs) + " kørsler med nec2c, " +
           DecimalText(seconds, 1) + " s).";
}

std::string CorrectionCancelledStatus()
{
    return "Tilpasningen blev afbrudt.";
}

std::string CorrectionFailedStatus(const std::string &why)
{
    return "Tilpasningen mislykkedes: " + why;
}

} // namespace korvatin::present
