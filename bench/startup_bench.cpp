// Start-up against a bare window: the probes are started in turn, the same
// number of times and the same way, and each reports its time from launch to
// the first exposed and painted window. The ratio of the medians is the
// start-up cost of the program over what any Qt Widgets program pays; a
// second ratio takes as reference the same window with a line of text, which
// also pays for starting the font system.
//
// The probes run under QT_QPA_PLATFORM=offscreen unless the environment
// names a platform already (for example xcb under xvfb-run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Starts a probe and returns its reported start-up time in microseconds, or
// a negative number when it failed.
double StartProbe(const char *path)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::string(*e).rfind("KORVATIN_LAUNCH_NS=", 0) != 0)
            env.emplace_back(*e);
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    const long long launch = MonotonicNs();
    env.push_back("KORVATIN_LAUNCH_NS=" + std::to_string(launch));
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(path), nullptr};

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string reply;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
        return -1;
    return std::atof(reply.c_str());
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_StartupAgainstBareWindow(benchmark::State &run)
{
    const char *const probes[] = {KORVATIN_STARTUP_PROGRAM, KORVATIN_STARTUP_BARE,
                                  KORVATIN_STARTUP_BARE_TEXT};
    constexpr int kProbes = 3;
    std::vector<double> times[kProbes];
    int first = 0;
    for (auto _ : run) {
        // Rotate which goes first, so none always finds the caches warm.
        for (int i = 0; i < kProbes; ++i) {
            const int probe = (first + i) % kProbes;
            const double us = StartProbe(probes[probe]);
            if (us < 0) {
                run.SkipWithError("a start-up probe failed");
                return;
            }
            times[probe].push_back(us);
        }
        first = (first + 1) % kProbes;
        run.SetIterationTime(times[0].back() / 1e6);
    }
    const double program = Median(times[0]);
    const double bare = Median(times[1]);
    const double bareText = Median(times[2]);
    run.counters["program_ms"] = program / 1000;
    run.counters["bare_ms"] = bare / 1000;
    run.counters["ratio"] = program / bare;
    run.counters["bare_text_ms"] = bareText / 1000;
    run.counters["ratio_text"] = program / bareText;
}

} // namespace

BENCHMARK(BM_StartupAgainstBareWindow)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
