// The calculation run as "Beregn antennen" performs it: element factors,
// report lines and the dipole geometry, for every element count and both
// dipole kinds, from channel 05.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "presentation/report_text.h"

namespace {

void BM_DesignAndReport(benchmark::State &run)
{
    using namespace korvatin;
    const int elementIndex = static_cast<int>(run.range(0)) - 3;
    const bool folded = run.range(1) != 0;

    DesignState state;
    state.rodDiameter = kDefaultRodDiameter;
    state.foldDiameter = kDefaultFoldDiameter;
    state.endGap = kDefaultEndGap;
    state.bandwidthPct = folded ? kFoldedDipoleBandwidthPct : kSplitDipoleBandwidthPct;
    ApplyChannelSelection(state, std::string_view("05"));

    DesignChoices choices;
    choices.elementIndex = elementIndex;
    choices.spacing.b025 = true; // offered for every element count
    choices.channelText = "05";
    choices.dipole = folded ? DipoleKind::Folded : DipoleKind::Split;

    std::vector<std::string> report;
    for (auto _ : run) {
        report = present::ReportOf(MakeDesign(state, choices)).lines;
        benchmark::DoNotOptimize(report.data());
    }
    run.SetLabel(std::to_string(elementIndex + 3) + (folded ? " elementer, foldet dipol"
                                                             : " elementer, almindelig dipol"));
}

} // namespace

BENCHMARK(BM_DesignAndReport)
    ->ArgNames({"elements", "folded"})
    ->ArgsProduct({{3, 4, 5, 6, 7}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
