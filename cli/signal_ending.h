#pragma once

// How the command line ends when the person or the system stops it with
// SIGINT, SIGTERM, SIGHUP or any other signal that ends a program unless it
// is caught (SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU and the rest; not the faults
// of the program itself, such as SIGSEGV).
//
// Every temporary file of a run (nec2c's folders, the draft of a printed
// page) is made under the temporary folder, and while a SignalEnding lives
// that is a private folder of the run: TMPDIR points into it. A signal then
// has one folder to remove, whichever part of the program made files in it,
// and the handler removes it with system calls that are safe inside a signal
// handler before the program ends with status 128 + the signal's number. The
// programs the run starts end with it (nec2c is started to be killed when the
// program ends).
//
// A SIGPIPE is ignored for as long, so that a closed standard output is
// a write that fails, told and ended with status 1 as a full disk is; and so
// is a SIGXFSZ, so that a file beyond the file-size limit is a write that
// fails with EFBIG, told, and leaves no partial file.

namespace korvatin::cli {

class SignalEnding
{
public:
    SignalEnding();
    // Removes the private folder and gives TMPDIR back; a signal after that
    // still ends the program with 128 + its number.
    ~SignalEnding();
    SignalEnding(const SignalEnding &) = delete;
    SignalEnding &operator=(const SignalEnding &) = delete;
};

// The exit status of a program ended by the signal, as a shell gives it.
constexpr int ExitStatusForSignal(int signal)
{
    return 128 + signal;
}

} // namespace korvatin::cli
