// nec_survey runs the fifteen designs of the element table through nec2c at
// one band III frequency and one UHF frequency, with thin rods and with the
// default 0,8 cm rods, and prints the README's tables: the simulated gain at
// the centre and at the peak beside the table's figure, and what doubling the
// segments does to the centre gain.
//   nec_survey [nec2c program]

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "simulation/nec_runner.h"
#include "simulation/simulation.h"

using namespace korvatin;

namespace {

struct Frequency
{
    const char *title;
    EntryMode mode;
    const char *text; // channel list item or typed frequency
};

DesignChoices Choices(const ElementRow &row, const Frequency &f)
{
    DesignChoices c;
    c.elementIndex = row.elementCount - 3;
    c.spacing.b015 = row.spacing == Spacing::b015;
    c.spacing.b020 = row.spacing == Spacing::b020;
    c.spacing.b025 = row.spacing == Spacing::b025 || row.spacing == Spacing::any;
    c.spacing.b030 = row.spacing == Spacing::b030;
    c.mode = f.mode;
    if (f.mode == EntryMode::Channel)
        c.channelText = f.text;
    c.dipole = DipoleKind::Split;
    return c;
}

std::optional<sim::YagiModel> Model(const ElementRow &row, const Frequency &f, double rodCm)
{
    DesignState s;
    s.foldDiameter = kDefaultFoldDiameter;
    s.rodDiameter = rodCm;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct = kSplitDipoleBandwidthPct;
    if (f.mode == EntryMode::Channel)
        ApplyChannelSelection(s, f.text);
    else
        ApplyFrequencyText(s, f.text);
    const DesignChoices c = Choices(row, f);
    CalculateAntenna(s, c, [&s] { ComputeDipoleGeometry(s); }, [](const std::string &) {});
    sim::ModelResult result = sim::ModelFromDesign(s, c);
    if (!result.model)
        std::fprintf(stderr, "%s\n", result.error.c_str());
    return result.model;
}

std::string Dec(double value, int decimals = 2)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    for (char &c : text)
        if (c == '.')
            c = ',';
    return text;
}

// The centre gain with every wire cut into twice (plus one) as many segments.
std::optional<double> DoubledCentreGain(sim::NecRunner &runner, const sim::YagiModel &model)
{
    sim::DeckOptions options;
    options.patternStepDeg = 0;
    options.segmentScale = 2;
    const sim::SweepPlan centreOnly{model.centreMHz, 0, 1};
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    sim::Nec2cRunner runner;
    if (argc > 1)
        runner.setProgram(QString::fromLocal8Bit(argv[1]));

    const Frequency frequencies[] = {
        {"kanal 12C DAB1, 227,36 MHz", EntryMode::Channel, "12C DAB1 (Nationalt)"},
        {"600 MHz", EntryMode::Frequency, "600"},
    };
    const double rods[] = {0.1, 0.8};

    for (const Frequency &f : frequencies) {
        std::printf("\n%s\n\n", f.title);
        std::printf("| Elementer | Afstand | Tabel \"ca.\" | ");
        for (double rod : rods)
            std::printf("%s cm: centrum dBi | top dBi ved MHz | F/B dB | SWR | dobbelt seg. |",
                        Dec(rod).c_str());
        std::printf("\n|---|---|---|");
        for (std::size_t i = 0; i < std::size(rods); ++i)
            std::printf("---|---|---|---|---|");
        std::printf("\n");
        for (const ElementRow &row : ElementTable) {
            std::printf("| %d | %s | %s |", row.elementCount, Dec(row.spacingFactor).c_str(),
                        Dec(row.gainDb, 1).c_str());
            for (double rod : rods) {
                const auto model = Model(row, f, rod);
                if (!model) {
                    std::printf(" - | - | - | - | - |");
                    continue;
                }
                const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, *model);
                if (!outcome.ok) {
                    std::fprintf(stderr, "%s\n", qPrintable(outcome.error));
                    std::printf(" - | - | - | - | - |");
                    continue;
                }
                const sim::SimulationFigures &fig = outcome.figures;
                double peak = fig.centre.forwardDbi;
                for (const auto &point : outcome.output.sweep)
                    peak = std::max(peak, point.forwardDbi);
                const auto doubled = DoubledCentreGain(runner, *model);
                std::printf(" %s | %s ved %s | %s | %s | %s |", Dec(fig.centre.forwardDbi).c_str(),
                            Dec(peak).c_str(), Dec(fig.bestGainMHz, 1).c_str(),
                            Dec(fig.centre.forwardDbi - fig.centre.backDbi, 1).c_str(),
                            Dec(fig.centreSwr, 1).c_str(),
                            doubled ? Dec(*doubled - fig.centre.forwardDbi).c_str() : "-");
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
