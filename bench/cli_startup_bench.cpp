// The command line's start: `korvatin --report` for one design against a bare
// program that links the same Qt libraries and prints one line. The two are
// started in turn, the same number of times and the same way, standard output
// going to /dev/null, and each is timed from the moment it is started to the
// moment it has ended. The ratio of the medians is what the report costs over
// loading the libraries; it should stay at or below 1.5. The processor time
// of each (user and system) is counted too: on a busy machine it varies far
// less than the wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

struct Timing
{
    double wallUs = -1; // negative when the program failed
    double cpuUs = 0;
};

double Microseconds(const timeval &t)
{
    return t.tv_sec * 1e6 + t.tv_usec;
}

// Runs the program to its end and times it.
Timing TimeRun(char *const argv[])
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long end = MonotonicNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {(end - start) / 1000.0, Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_ReportAgainstBareProgram(benchmark::State &run)
{
    char program[] = KORVATIN_PROGRAM;
    char report[] = "--report";
    char channel[] = "--channel";
    char dab[] = "12C";
    char elements[] = "--elements";
    char five[] = "5";
    char spacing[] = "--spacing";
    char point20[] = "0,20";
    char dipole[] = "--dipole";
    char folded[] = "folded";
    char *const korvatin[] = {program, report,  channel, dab,    elements, five,
                              spacing, point20, dipole,  folded, nullptr};
    char bareProgram[] = KORVATIN_BARE_LINE;
    char *const bare[] = {bareProgram, nullptr};

    std::vector<double> times[2];
    std::vector<double> cpu[2];
    bool korvatinFirst = true;
    for (auto _ : run) {
        // Alternate which goes first, so neither always finds the caches warm.
        for (int i = 0; i < 2; ++i) {
            const int which = korvatinFirst ? i : 1 - i;
            const Timing timing = TimeRun(which == 0 ? korvatin : bare);
            if (timing.wallUs < 0) {
                run.SkipWithError("a program failed");
                return;
            }
            times[which].push_back(timing.wallUs);
            cpu[which].push_back(timing.cpuUs);
        }
        korvatinFirst = !korvatinFirst;
        run.SetIterationTime(times[0].back() / 1e6);
    }
    const double korvatinMs = Median(times[0]) / 1000;
    const double bareMs = Median(times[1]) / 1000;
    run.counters["report_ms"] = korvatinMs;
    run.counters["bare_ms"] = bareMs;
    run.counters["ratio"] = korvatinMs / bareMs;
    const double korvatinCpuMs = Median(cpu[0]) / 1000;
    const double bareCpuMs = Median(cpu[1]) / 1000;
    run.counters["report_cpu_ms"] = korvatinCpuMs;
    run.counters["bare_cpu_ms"] = bareCpuMs;
    run.counters["cpu_ratio"] = korvatinCpuMs / bareCpuMs;
}

} // namespace

BENCHMARK(BM_ReportAgainstBareProgram)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
