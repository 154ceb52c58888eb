#pragma once

#include <functional>

namespace korvatin {

namespace sim {
class NecRunner;
}

class FileSeam;

// Where the simulation meets the system: the engine process and the save
// dialog. Tests hand the main window a runner that replies with stored
// output and a file seam that names a file without asking.
struct SimulationSeams
{
    std::function<sim::NecRunner *()> makeRunner; // a new runner, each taken over by the window
    FileSeam *files = nullptr;
};

// The real ones: nec2c and the modal save dialog.
SimulationSeams ProgramSimulationSeams();

} // namespace korvatin
