// The correction of a 7-element design cut from 0,8 cm rods, start to end
// with the real nec2c: every run of the search, the two shifted runs of every
// set of lengths it would take, the elements' effects and the mixes of ±1 mm
// built from them, and the final sweep with the polar pattern.
//   BM_Correct/uhf/runners:0     600 MHz typed, as many runners as cores
//   BM_Correct/band3/runners:0   DAB block 12C
// runners:1 runs the same search one run after the other. The counter "runs"
// is what the search took, "per_run_ms" the wall time over it.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"
#include "presentation/refusal_text.h"

namespace {

using namespace korvatin;

sim::YagiModel SevenElements(bool uhf, Spacing spacing)
{
    DesignState s;
    s.rodDiameter = 0.8;
    s.foldDiameter = kDefaultFoldDiameter;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct = kSplitDipoleBandwidthPct;
    DesignChoices c;
    c.elementIndex = 4;
    c.spacing.b020 = spacing == Spacing::b020;
    c.spacing.b025 = spacing == Spacing::b025;
    c.spacing.b030 = spacing == Spacing::b030;
    if (uhf) {
        ApplyFrequencyText(s, "600");
        c.mode = EntryMode::Frequency;
    } else {
        const char *block = "12C DAB1 (Nationalt)";
        ApplyChannelSelection(s, std::string_view(block));
        c.mode = EntryMode::Channel;
        c.channelText = block;
    }
    return *sim::ModelFromDesign(s, c).model;
}

// range(0): 1 for UHF, 0 for band III; range(1): runners side by side (0:
// one a core); range(2): the spacing in hundredths of a wavelength.
void BM_Correct(benchmark::State &state)
{
    const Spacing spacing = state.range(2) == 20   ? Spacing::b020
                            : state.range(2) == 30 ? Spacing::b030
                                                   : Spacing::b025;
    const sim::YagiModel model = SevenElements(state.range(0) == 1, spacing);
    sim::Nec2cRunner runner;
    sim::CorrectionSettings settings;
    settings.parallelRuns = static_cast<int>(state.range(1));
    int runs = 0;
    for (auto _ : state) {
        const sim::CorrectionResult result = sim::CorrectBlocking(runner, model, {}, settings);
        if (!result.ok) {
            state.SkipWithError(present::FailureText(result.failure).c_str());
            return;
        }
        runs = result.runs;
    }
    state.counters["runs"] = runs;
    state.counters["per_run_ms"] = benchmark::Counter(
        runs * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(model.designLine);
}

} // namespace

BENCHMARK(BM_Correct)
    ->ArgNames({"uhf", "runners", "spacing"})
    ->ArgsProduct({{1, 0}, {0, 1}, {20, 25, 30}})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(2);

int main(int argc, char **argv)
{
    ::benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
