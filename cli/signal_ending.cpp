#include "cli/signal_ending.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace korvatin::cli {

namespace {

// Every signal that ends a program when nothing catches it and that the
// program may catch, whoever sends it: the person (INT, QUIT), the system or
// a service manager (TERM, HUP, PWR), the limits of a batch system (XCPU,
// ALRM, VTALRM, PROF), another program (USR1, USR2, POLL, the real-time
// ones). A fault of the program itself (SEGV, BUS, FPE, ILL, ABRT, TRAP, SYS)
// is left to end it as it does, for the sanitizers and a core file to show.
constexpr std::array kNamedEndingSignals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM,
                                            SIGUSR1, SIGUSR2,   SIGALRM, SIGVTALRM,
                                            SIGPROF, SIGXCPU,   SIGPOLL, SIGPWR,
                                            SIGSTKFLT};

template <typename Each>
void ForEachEndingSignal(Each each)
{
    for (const int signal : kNamedEndingSignals)
        each(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        each(signal);
}

// Deeper than anything the program makes: the private folder, the folder of a
// run in it, its files.
constexpr int kDeepestFolder = 6;

// The private folder, for the handler; empty when there is none.
char folderPath[PATH_MAX] = {};
volatile std::sig_atomic_t folderSet = 0;

// The previous TMPDIR, given back afterwards.
std::optional<std::string> previousTemp;

// Removes the folder name in the folder at and everything in it, with system
// calls only (safe inside a signal handler). Links are removed, never followed.
void RemoveTree(int at, const char *name, int depth)
{
    if (depth > kDeepestFolder)
        return;
    const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        // Entries are removed as they are read; a new pass from the start
        // picks up any that the removal moved past.
        for (int pass = 0; pass < 4; ++pass) {
            bool removed = false;
            ::lseek(folder, 0, SEEK_SET);
            alignas(alignof(dirent64)) char entries[4096];
            ssize_t size = 0;
            while ((size = ::getdents64(folder, entries, sizeof entries)) > 0) {
                for (ssize_t offset = 0; offset < size;) {
                    const auto *entry = reinterpret_cast<const dirent64 *>(entries + offset);
                    offset += entry->d_reclen;
                    const char *entryName = entry->d_name;
                    if (std::strcmp(entryName, ".") == 0 || std::strcmp(entryName, "..") == 0)
                        continue;
                    if (::unlinkat(folder, entryName, 0) != 0)
                        RemoveTree(folder, entryName, depth + 1);
                    removed = true;
                }
            }
            if (!removed)
                break;
        }
        ::close(folder);
    }
    ::unlinkat(at, name, AT_REMOVEDIR);
}

extern "C" void EndOnSignal(int signal)
{
    if (folderSet)
        RemoveTree(AT_FDCWD, folderPath, 0);
    ::_exit(ExitStatusForSignal(signal));
}

sigset_t EndingSignals()
{
    sigset_t set;
    sigemptyset(&set);
    ForEachEndingSignal([&set](int signal) { sigaddset(&set, signal); });
    return set;
}

// Holds the ending signals back while the handler's folder changes.
class SignalsHeld
{
public:
    SignalsHeld()
    {
        const sigset_t ending = EndingSignals();
        pthread_sigmask(SIG_BLOCK, &ending, &m_before);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t m_before;
};

// Where temporary files go when TMPDIR does not say, as for Qt.
std::string TempFolder()
{
    const char *temp = std::getenv("TMPDIR");
    return temp && *temp ? std::string(temp) : std::string("/tmp");
}

} // namespace

SignalEnding::SignalEnding()
{
    std::signal(SIGPIPE, SIG_IGN);
    // A file larger than the limit the shell set (ulimit -f) is then a
    // write that fails with EFBIG, told and cleaned up as a full disk is,
    // rather than an end without a word that leaves half a file behind.
    std::signal(SIGXFSZ, SIG_IGN);

    const SignalsHeld held;
    struct sigaction action = {};
    action.sa_handler = EndOnSignal;
    action.sa_mask = EndingSignals();
    ForEachEndingSignal([&action](int signal) { sigaction(signal, &action, nullptr); });

    // Without a private folder (a temporary folder that cannot be written)
    // the run's own attempts fail and are told; the signals still end it.
    std::string folder = TempFolder() + "/korvatin-XXXXXX";
    if (folder.size() >= sizeof folderPath || !::mkdtemp(folder.data()))
        return;
    std::memcpy(folderPath, folder.c_str(), folder.size() + 1);
    folderSet = 1;
    if (const char *temp = std::getenv("TMPDIR"))
        previousTemp = temp;
    ::setenv("TMPDIR", folderPath, 1);
}

SignalEnding::~SignalEnding()
{
    const SignalsHeld held;
    if (!folderSet)
        return;
    RemoveTree(AT_FDCWD, folderPath, 0);
    folderSet = 0;
    if (previousTemp)
        ::setenv("TMPDIR", previousTemp->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    previousTemp.reset();
}

} // namespace korvatin::cli
