#pragma once

// Start-up probes: a probe process shows its window and prints, in
// microseconds, the time from its launch to the moment its window is first
// exposed and painted. The launcher passes its CLOCK_MONOTONIC reading taken
// just before the process is started in KORVATIN_LAUNCH_NS, so the time
// includes loading the program and its libraries.

class QApplication;
class QWidget;

namespace korvatin {

// Shows the window, runs the event loop until the window has been exposed
// and painted once, prints the time since launch and returns the exit code.
int RunStartupProbe(QApplication &app, QWidget &window);

} // namespace korvatin
