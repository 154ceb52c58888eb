// The antenna simulation of a 7-element design (the sweep and the polar
// pattern in one nec2c run), three ways:
//   BM_Nec2cAlone      nec2c started on the deck, nothing else
//   BM_SimulateBlocking the program's whole chain: model, deck, private folder,
//                      nec2c, reading its output, the figures and the verdict
//   BM_ReadAndAnalyse  what the window does with a finished run's output
//   BM_AgainstNec2c    the first two taken in turns, so that a busy machine
//                      slows both alike; its counter "ratio" is the whole
//                      chain's time over nec2c's

// and BM_EventLoopStall, the longest the event loop waits while a run goes on
// in the background and its result is read, as the window does it: a 1 ms
// timer notes the longest time between two of its ticks (max_gap_ms, which on
// a busy machine includes the time the scheduler gives to other processes)
// and the most processor time the thread spent between two ticks
// (max_busy_ms, the work that held the loop up).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "engine/engine.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"
#include "presentation/refusal_text.h"

namespace {

using namespace korvatin;

// 7 elements, 0,25 wavelengths, split dipole, 0,8 cm rods, for the DAB block
// 12C or for UHF channel 37.
sim::YagiModel SevenElements(bool uhf)
{
    DesignState s;
    s.rodDiameter = kDefaultRodDiameter;
    s.foldDiameter = kDefaultFoldDiameter;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct = kSplitDipoleBandwidthPct;
    const char *channel = uhf ? "37" : "12C DAB1 (Nationalt)";
    ApplyChannelSelection(s, std::string_view(channel));
    DesignChoices c;
    c.elementIndex = 4;
    c.spacing.b025 = true;
    c.channelText = channel;
    return *sim::ModelFromDesign(s, c).model;
}

void Describe(benchmark::State &run, const sim::YagiModel &model)
{
    run.counters["frequencies"] = static_cast<double>(sim::PlanSweep(model).pointsMHz.size());
    run.SetLabel(model.designLine);
}

// nec2c on a deck already written, started the way the runner starts it.
class Nec2cAlone
{
public:
    explicit Nec2cAlone(const sim::YagiModel &model)
    {
        QFile deck(m_folder.filePath("deck.nec"));
        deck.open(QIODevice::WriteOnly);
        deck.write(QByteArray::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model))));
    }
    bool Run()
    {
        QProcess nec;
        nec.start("nec2c", {"-i", m_folder.filePath("deck.nec"), "-o", m_folder.filePath("out")});
        return nec.waitForFinished(60000) && nec.exitCode() == 0;
    }

private:
    QTemporaryDir m_folder;
};

void BM_Nec2cAlone(benchmark::State &run)
{
    const sim::YagiModel model = SevenElements(run.range(0) != 0);
    Nec2cAlone nec(model);
    for (auto _ : run)
        if (!nec.Run())
            run.SkipWithError("nec2c did not run");
    Describe(run, model);
}

void BM_AgainstNec2c(benchmark::State &run)
{
    const sim::YagiModel model = SevenElements(run.range(0) != 0);
    Nec2cAlone nec(model);
    sim::Nec2cRunner runner;
    qint64 aloneNs = 0, wholeNs = 0;
    QElapsedTimer clock;
    for (auto _ : run) {
        clock.start();
        if (!nec.Run())
            run.SkipWithError("nec2c did not run");
        aloneNs += clock.nsecsElapsed();
        clock.start();
        if (!sim::SimulateBlocking(runner, model).ok)
            run.SkipWithError("the simulation failed");
        wholeNs += clock.nsecsElapsed();
    }
    const double n = run.iterations();
    run.counters["nec2c_ms"] = aloneNs / n / 1e6;
    run.counters["whole_ms"] = wholeNs / n / 1e6;
    run.counters["ratio"] = double(wholeNs) / double(aloneNs);
    Describe(run, model);
}

void BM_SimulateBlocking(benchmark::State &run)
{
    const sim::YagiModel model = SevenElements(run.range(0) != 0);
    sim::Nec2cRunner runner;
    for (auto _ : run) {
        const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, model);
        if (!outcome.ok)
            run.SkipWithError(present::FailureText(outcome.failure).c_str());
        benchmark::DoNotOptimize(outcome.figures.centre.forwardDbi);
    }
    Describe(run, model);
}

void BM_ReadAndAnalyse(benchmark::State &run)
{
    const sim::YagiModel model = SevenElements(run.range(0) != 0);
    sim::Nec2cRunner runner;
    const sim::RunOutcome done = sim::RunDeckBlocking(
        runner, QString::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model))));
    const QByteArray text = done.output.toLatin1();
    for (auto _ : run) {
        const sim::ReadResult read = sim::ReadNecOutput({text.constData(), std::size_t(text.size())});
        const sim::SimulationFigures figures = sim::Analyse(model, *read.output);
        benchmark::DoNotOptimize(figures.bandMaxSwr);
    }
    run.counters["output_kB"] = text.size() / 1024.0;
    Describe(run, model);
}

qint64 ThreadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void BM_EventLoopStall(benchmark::State &run)
{
    const sim::YagiModel model = SevenElements(run.range(0) != 0);
    const QString deck = QString::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model)));
    double worstGapMs = 0, worstBusyMs = 0;
    for (auto _ : run) {
        sim::Nec2cRunner runner;
        QEventLoop loop;
        QElapsedTimer sinceTick;
        qint64 longestNs = 0, busiestNs = 0, cpuAtTick = ThreadCpuNs();
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            longestNs = std::max(longestNs, sinceTick.nsecsElapsed());
            const qint64 cpu = ThreadCpuNs();
            busiestNs = std::max(busiestNs, cpu - cpuAtTick);
            cpuAtTick = cpu;
            sinceTick.restart();
        });
        QObject::connect(&runner, &sim::NecRunner::finished, &loop, [&](const QString &output) {
            // What the window's handler does with the result.
            const QByteArray text = output.toLatin1();
            const auto read = sim::ReadNecOutput({text.constData(), std::size_t(text.size())});
            benchmark::DoNotOptimize(sim::Analyse(model, *read.output).bestGainMHz);
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
        });
        QObject::connect(&runner, &sim::NecRunner::failed, &loop, &QEventLoop::quit);
        sinceTick.start();
        cpuAtTick = ThreadCpuNs();
        ticker.start();
        runner.start(deck);
        loop.exec();
        worstGapMs = std::max(worstGapMs, longestNs / 1e6);
        worstBusyMs = std::max(worstBusyMs, busiestNs / 1e6);
    }
    run.counters["max_gap_ms"] = worstGapMs;
    run.counters["max_busy_ms"] = worstBusyMs;
    Describe(run, model);
}

BENCHMARK(BM_Nec2cAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulateBlocking)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgainstNec2c)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ReadAndAnalyse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventLoopStall)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    ::benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
