#pragma once

#include <string>

namespace korvatin::present {

// What a run of nec2c says while it goes and when it ends: the simulation
// window's status line and the page's, in the same words. Seconds are shown
// with the decimal comma.

// "Tallene kommer her, når nec2c har simuleret antennen."
std::string FiguresComingText();
// "nec2c simulerer antennen ...", and with the seconds so far, "... 3 s".
std::string SimulatingStatus();
std::string SimulatingStatus(int wholeSeconds);
// "Simuleringen er færdig (0,4 s)."
std::string SimulatedStatus(double seconds);
// "Simuleringen mislykkedes."
std::string SimulationFailedStatus();
// "Simuleringen blev afbrudt."
std::string SimulationCancelledStatus();
// "Tilpasser længderne: kørsel 13 af højst 72", the run under way counted.
std::string CorrectingStatus(int runsDone, int maxRuns);
// "Længderne er tilpasset (48 kørsler med nec2c, 2,1 s)."
std::string CorrectedStatus(int runs, double seconds);
// "Tilpasningen blev afbrudt."
std::string CorrectionCancelledStatus();
// "Tilpasningen mislykkedes: " and the reason.
std::string CorrectionFailedStatus(const std::string &why);

} // namespace korvatin::present
