// nec_survey runs the fifteen designs of the element table through nec2c at
// one band III frequency and one UHF frequency, with thin rods and with the
// default 0,8 cm rods, and prints docs/surveys.md's tables (Markdown): the
// simulated gain at the centre and at its peak beside the table's figure, and
// what doubling the segments does to the centre gain.
//   nec_survey [nec2c program]

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "tools/survey_design.h"
#include "analysis/simulation.h"

using namespace korvatin;

namespace {

struct Frequency
{
    const char *title;
    const char *shortTitle;
    EntryMode mode;
    const char *text; // channel list item or typed frequency
};

// The order here fixes the order of the first report's tables and of the doubling table's column
// groups. The band in a title is plain text, so it has to be edited by hand if the design's band
// changes.
const Frequency kFrequencies[] = {
    {"DAB block 12C, 227.36 MHz (band 221.68-233.04 MHz)", "227.36 MHz", EntryMode::Channel,
     "12C DAB1 (Nationalt)"},
    {"600 MHz typed (band 585-615 MHz)", "600 MHz", EntryMode::Frequency, "600"},
};
// Diameters in cm; headings multiply by ten, so 0.1 and 0.8 read as 1 mm and 8 mm. Headings, rule
// lines and rows all loop over this array, so another rod adds its columns everywhere.
const double kRods[] = {0.1, 0.8};

// Returns nothing when the design is refused; survey::Model has by then written the reason to
// stderr, so callers only fill the cell.
std::optional<sim::YagiModel> Model(const ElementRow &row, const Frequency &f, double rodCm,
                                    DipoleKind dipole = DipoleKind::Split)
{
    return survey::Model(row, f.mode, f.text, rodCm, dipole);
}

// Runs the model at its centre frequency alone, with the segments scaled. A failed run and
// unreadable output both come back as nullopt.
std::optional<double> CentreGain(sim::NecRunner &runner, const sim::YagiModel &model, int scale)
{
    sim::DeckOptions options;
    options.patternStepDeg = 0;
    options.segmentScale = scale;
    // With a single frequency in the plan, the first sweep entry read below is the centre.
    const sim::SweepPlan centreOnly{{model.centreMHz}};
    const sim::RunOutcome run = sim::RunDeckBlocking(
        runner, QString::fromStdString(sim::WriteDeck(model, centreOnly, options)));
    if (!run.ok)
        return std::nullopt;
    const QByteArray text = run.output.toLatin1();
    const sim::ReadResult read = sim::ReadNecOutput({text.constData(), std::size_t(text.size())});
    if (!read.output)
        return std::nullopt;
    return read.output->sweep.front().forwardDbi;
}

// The change of the centre gain, in dB, when every wire gets 2n+1 segments for n.
std::string Doubling(sim::NecRunner &runner, const std::optional<sim::YagiModel> &model)
{
    if (!model)
        return "-";
    const auto base = CentreGain(runner, *model, 1);
    const auto fine = CentreGain(runner, *model, 2);
    if (!base || !fine)
        return "-";
    // Planned without the scale, so the number in brackets is the count of the base run, not of
    // the doubled one.
    const auto seg = sim::PlanSegments(*model);
    // Negative changes bring their own minus sign; only the plus is added here. A rise of 0.05 dB
    // from 21 segments with the extended kernel gives "+0.05 (21, EK)".
    return (*fine - *base >= 0 ? "+" : "") + MachineFixedText(*fine - *base, 2) + " (" +
           std::to_string(seg->elementSegments) + (seg->extendedKernel ? ", EK)" : ")");
}

std::string SpacingText(const ElementRow &row)
{
    return MachineFixedText(row.spacingFactor, 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sim::Nec2cRunner runner;
    if (argc > 1)
        runner.setProgram(QString::fromLocal8Bit(argv[1]));

    for (const Frequency &f : kFrequencies) {
        std::printf("\n%s, split dipole\n\n", f.title);
        std::printf("| elements | spacing (λ) | table \"ca.\" dB |");
        for (double rod : kRods) {
            const std::string mm = MachineFixedText(rod * 10, 0) + " mm";
            std::printf(" %s: centre dBi | %s: peak dBi at MHz | %s: F/B dB | %s: SWR |",
                        mm.c_str(), mm.c_str(), mm.c_str(), mm.c_str());
        }
        // Markdown needs as many rule cells as heading cells: three fixed ones plus four for each
        // rod, eleven with two rods.
        std::printf("\n|---|---|---|");
        for (std::size_t i = 0; i < std::size(kRods); ++i)
            std::printf("---|---|---|---|");
        std::printf("\n");
        for (const ElementRow &row : ElementTable) {
            std::printf("| %d | %s | %s |", row.elementCount, SpacingText(row).c_str(),
                        MachineFixedText(row.gainDb, 1).c_str());
            for (double rod : kRods) {
                const auto model = Model(row, f, rod);
                const sim::SimulationOutcome outcome =
                    model ? sim::SimulateBlocking(runner, *model) : sim::SimulationOutcome{};
                if (!outcome.ok) {
                    std::fprintf(stderr, "%s\n", present::FailureText(outcome.failure).c_str());
                    // Four dashes fill this rod's four columns, so the next rod's figures stay
                    // under their own headings. The reason goes to stderr, clear of the table on
                    // stdout.
                    std::printf(" - | - | - | - |");
                    continue;
                }
                const sim::SimulationFigures &fig = outcome.figures;
                // Starting from the centre gain keeps the peak from ever printing below the centre
                // cell, even if each sweep point is lower.
                double peak = fig.centre.forwardDbi;
                for (const auto &point : outcome.output.sweep)
                    peak = std::max(peak, point.forwardDbi);
                std::printf(" %s | %s at %s | %s | %s%s |", MachineFixedText(fig.centre.forwardDbi, 2).c_str(),
                            MachineFixedText(peak, 2).c_str(), MachineFixedText(fig.bestGainMHz, 1).c_str(),
                            MachineFixedText(fig.centre.forwardDbi - fig.centre.backDbi, 1).c_str(),
                            MachineFixedText(fig.centreSwr, 1).c_str(), fig.detuned ? " ×" : "");
            }
            std::printf("\n");
            // Each row takes several simulations, so flushing shows finished rows even when stdout
            // goes to a file.
            std::fflush(stdout);
        }
    }

    std::printf("\nChange of the centre gain in dB when the segments double (segments per "
                "element; EK: extended kernel)\n\n| elements | spacing (λ) |");
    // Frequency outside, rod inside: the row loops below must nest the same way, or figures land
    // under the wrong heading.
    for (const Frequency &f : kFrequencies)
        for (double rod : kRods)
            std::printf(" %s, %s mm |", f.shortTitle, MachineFixedText(rod * 10, 0).c_str());
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < std::size(kFrequencies) * std::size(kRods); ++i)
        std::printf("---|");
    std::printf("\n");
    for (const ElementRow &row : ElementTable) {
        std::printf("| %d | %s |", row.elementCount, SpacingText(row).c_str());
        for (const Frequency &f : kFrequencies)
            for (double rod : kRods)
                std::printf(" %s |", Doubling(runner, Model(row, f, rod)).c_str());
        std::printf("\n");
        std::fflush(stdout);
    }
    // The label's 3 is written out, so this relies on the table's first row having three elements.
    // The folded model also takes the folded dipole's bandwidth, not just its shape.
    const ElementRow &start = ElementTable.front();
    std::printf("| 3, folded | %s |", SpacingText(start).c_str());
    for (const Frequency &f : kFrequencies)
        for (double rod : kRods)
            std::printf(" %s |",
                        Doubling(runner, Model(start, f, rod, DipoleKind::Folded)).c_str());
    std::printf("\n");
    return 0;
}
