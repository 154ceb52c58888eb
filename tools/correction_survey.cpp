// correction_survey runs the correction search on the fifteen designs of the
// element table at 600 MHz typed, UHF channel 37, DAB block 12C and the span
// of blocks 11C-13B, each judged over what it receives, cut from 0,8 cm rods, and
// prints docs/surveys.md's tables: the figures over the band with thin rods, with
// the printed lengths in 0,8 cm rods, and with the corrected lengths, the
// worst of them with every element cut 1 mm shorter or longer or with the
// mixes the search checked, the worst of random draws of each element's own
// error within ±1 mm and how many draws miss each goal, the factors found,
// and the runs and seconds the search took. Numbers are
// written as docs/surveys.md writes them, with the decimal point.
//   correction_survey [nec2c program] [title of one band]

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "tools/survey_design.h"
#include "analysis/simulation.h"

using namespace korvatin;

namespace {

constexpr double kThinRodCm = 0.1;
constexpr double kBuilderRodCm = 0.8;

// What the correction should bring the thick rods to, against thin rods.
constexpr double kGainAimDb = 1;
constexpr double kFbAimDb = 3;

// The random draws of each element's own cut error, uniform within ±1 mm,
// the same on every run of the survey; and the goals they are held to.
constexpr int kDraws = 40;
constexpr std::uint32_t kDrawSeed = 20261216;
constexpr double kHeldFbDb = 9.5;
constexpr double kHeldSwr = 2.6;

struct DrawnCuts
{
    sim::BandFigures worst;
    int fbMissed = 0, swrMissed = 0, failed = 0;
};

// The corrected antenna over its judged band, once for each draw.
DrawnCuts Draw(sim::NecRunner &runner, const sim::YagiModel &model)
{
    DrawnCuts drawn;
    constexpr double inf = std::numeric_limits<double>::infinity();
    drawn.worst = {inf, inf, -inf};
    const sim::SweepPlan band = sim::JudgedPoints(model, sim::PlanSweep(model));
    for (const std::vector<double> &errorsMm :
         sim::DrawCutErrorsMm(model.elementCount, kDraws, kDrawSeed)) {
        sim::DeckOptions options;
        options.patternStepDeg = 0;
        for (const double mm : errorsMm)
            options.cutErrorsCm.push_back(mm / 10);
        const std::string deck = sim::WriteDeck(model, band, options);
        const sim::RunOutcome run = sim::RunDeckBlocking(runner, QString::fromStdString(deck));
        const sim::ReadResult read =
            run.ok ? sim::ReadNecOutput(run.output.toStdString()) : sim::ReadResult{};
        if (deck.empty() || !read.output || read.output->sweep.empty()) {
            ++drawn.failed;
            continue;
        }
        const sim::BandFigures f = sim::BandFiguresOf(sim::Analyse(model, *read.output));
        drawn.worst = sim::WorstOf(drawn.worst, f);
        drawn.fbMissed += !(f.minFbDb >= kHeldFbDb);
        drawn.swrMissed += !(f.maxSwr <= kHeldSwr);
    }
    return drawn;
}

struct Frequency
{
    const char *title;
    EntryMode mode;
    const char *text; // channel list item or typed frequency
    const char *span = nullptr; // several channels or blocks received, as --span takes them
};

std::optional<sim::YagiModel> Model(const ElementRow &row, const Frequency &f, double rodCm)
{
    std::optional<sim::YagiModel> model = survey::Model(row, f.mode, f.text, rodCm);
    if (model && f.span) {
        const sim::SpanParse span = sim::ParseSpan(f.span);
        if (!span.band) {
            std::fprintf(stderr, "%s\n", span.error.c_str());
            return std::nullopt;
        }
        model = sim::WithReceivedBand(std::move(*model), *span.band);
    }
    return model;
}

std::string Signed(double value, int decimals)
{
    std::string text = MachineFixedText(value, decimals);
    if (value >= 0)
        text.insert(text.begin(), '+');
    return text;
}

std::string Figures(const sim::SimulationFigures &f)
{
    return MachineFixedText(f.bandMinGainDbi, 2) + " / " + MachineFixedText(f.bandMinFbDb, 1) + " / " + MachineFixedText(f.bandMaxSwr, 2);
}

struct Timing
{
    std::string design;
    int runs = 0;
    double seconds = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sim::Nec2cRunner runner;
    if (argc > 1 && argv[1][0])
        runner.setProgram(QString::fromLocal8Bit(argv[1]));

    const Frequency frequencies[] = {
        {"600 MHz", EntryMode::Frequency, "600"},
        {"UHF channel 37", EntryMode::Channel, "37"},
        {"DAB block 12C, 227.36 MHz", EntryMode::Channel, "12C DAB1 (Nationalt)"},
        {"DAB 12C received over 11C-13B", EntryMode::Channel, "12C DAB1 (Nationalt)", "11C-13B"},
    };
    const std::string only = argc > 2 ? argv[2] : "";

    std::vector<Timing> timings;
    for (const Frequency &f : frequencies) {
        if (!only.empty() && only != f.title)
            continue;
        const auto first = Model(ElementTable.front(), f, kBuilderRodCm);
        if (!first)
            return 1;
        std::printf("\n%s, band %s-%s MHz. Each cell: lowest gain (dBi) / lowest F/B (dB) / "
                    "highest SWR over the band.\n\n",
                    f.title, MachineFixedText(first->bandLowMHz, 2).c_str(), MachineFixedText(first->bandHighMHz, 2).c_str());
        std::printf("| elements | spacing | 0.1 cm rods | 0.8 cm, printed | peak MHz | "
                    "0.8 cm, corrected | peak MHz | cut ±1 mm | goal missed | "
                    "%d draws: worst | draws missing F/B / SWR | "
                    "factors refl. / dipole / dir. | runs | seconds | "
                    "against 0.1 cm: gain / F/B |\n",
                    kDraws);
        std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
        int met = 0, count = 0;
        for (const ElementRow &row : ElementTable) {
            const auto thinModel = Model(row, f, kThinRodCm);
            const auto model = Model(row, f, kBuilderRodCm);
            if (!thinModel || !model)
                continue;
            const sim::SimulationOutcome thin = sim::SimulateBlocking(runner, *thinModel);
            QElapsedTimer clock;
            clock.start();
            const sim::CorrectionResult corrected = sim::CorrectBlocking(runner, *model);
            const double seconds = clock.nsecsElapsed() / 1e9;
            if (!thin.ok || !corrected.ok) {
                std::fprintf(stderr, "%s %s\n", present::FailureText(thin.failure).c_str(),
                             present::FailureText(corrected.failure).c_str());
                continue;
            }
            const double gainBehind =
                corrected.figures.bandMinGainDbi - thin.figures.bandMinGainDbi;
            const double fbBehind = corrected.figures.bandMinFbDb - thin.figures.bandMinFbDb;
            const bool aimMet = gainBehind >= -kGainAimDb && fbBehind >= -kFbAimDb;
            met += aimMet;
            ++count;
            // The goals as the search holds them: with the cut 1 mm off either
            // way, and with the mixes it checked.
            const sim::BandFigures held = sim::HeldAtCut(corrected);
            const DrawnCuts drawn = Draw(runner, corrected.model);
            if (drawn.failed > 0)
                std::fprintf(stderr, "%d draws gave no figures\n", drawn.failed);
            std::string missed;
            if (held.minFbDb < sim::kCorrectionFbGoalDb)
                missed = "F/B";
            if (held.maxSwr > sim::kCorrectionSwrGoal)
                missed += missed.empty() ? "SWR" : ", SWR";
            std::printf(
                "| %d | %s | %s | %s | %s | %s | %s | %s / %s | %s | %s / %s | %d / %d | "
                "%s / %s / %s | %d | %s | %s / %s%s |\n",
                row.elementCount, MachineFixedText(row.spacingFactor, 2).c_str(), Figures(thin.figures).c_str(),
                Figures(corrected.printedFigures).c_str(),
                MachineFixedText(corrected.printedFigures.bestGainMHz, 1).c_str(),
                Figures(corrected.figures).c_str(), MachineFixedText(corrected.figures.bestGainMHz, 1).c_str(),
                MachineFixedText(held.minFbDb, 1).c_str(), MachineFixedText(held.maxSwr, 2).c_str(),
                missed.empty() ? "-" : missed.c_str(), MachineFixedText(drawn.worst.minFbDb, 1).c_str(),
                MachineFixedText(drawn.worst.maxSwr, 2).c_str(), drawn.fbMissed, drawn.swrMissed,
                MachineFixedText(corrected.factors.reflector, 4).c_str(),
                MachineFixedText(corrected.factors.dipole, 4).c_str(),
                MachineFixedText(corrected.factors.directors, 4).c_str(), corrected.runs,
                MachineFixedText(seconds, 1).c_str(), Signed(gainBehind, 2).c_str(), Signed(fbBehind, 1).c_str(),
                aimMet ? "" : " (missed)");
            std::fflush(stdout);
            if (row.elementCount == 7)
                timings.push_back(
                    {std::string(f.title) + ", 7 elements, spacing " + MachineFixedText(row.spacingFactor, 2),
                     corrected.runs, seconds});
        }
        std::printf("\nWithin 1 dB of gain and 3 dB of F/B of the thin rods: %d of %d.\n", met,
                    count);
    }

    std::printf("\n| design | runs | seconds |\n|---|---|---|\n");
    for (const Timing &t : timings)
        std::printf("| %s | %d | %s |\n", t.design.c_str(), t.runs, MachineFixedText(t.seconds, 1).c_str());
    return 0;
}
