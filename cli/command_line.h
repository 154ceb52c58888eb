#pragma once

// Korvatin without a window: the report, the printed page, the NEC-2 deck
// and the simulation of one design named on the command line.
//
// How the data flows: the words of the command line are read against the
// option table (options.h) into Arguments. The design options become the
// design inputs that the window's controls would hold
// (inputs/design_arguments.h), refused where the window refuses them. The
// calculation run of the engine then writes the report, exactly as for
// "Beregn antennen". --report writes its lines to standard output, with no Qt
// application at all; --pdf starts an offscreen Qt application with the
// program's fonts, lays the report out as the memo does (print/memo_lines.h)
// and prints the page through the printout of print/. --nec and --simulate
// hand the run's design to the simulation (simulation/): the deck is written
// as it is, or run through nec2c, and the sweep comes back as a table, or as
// a Touchstone file with --s1p (analysis/touchstone.h). Files
// are written whole or not at all (print/whole_file.h). Every message is
// Danish and goes to standard error.

namespace korvatin::cli {

// The exit statuses of the command line.
enum ExitStatus : int {
    kExitDone = 0,
    kExitFailed = 1,       // the calculation met a number too large, or a file could not be written
    kExitBadArguments = 2, // the command line was refused; nothing was written
};

// Runs the command line given to the program (argv[0] is the program) and
// returns the exit status.
int RunCommandLine(int argc, char *argv[]);

} // namespace korvatin::cli
