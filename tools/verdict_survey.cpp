// verdict_survey runs the element table's designs through nec2c over the
// band a person receives and prints the tables of docs/verdict.md and
// docs/surveys.md (Markdown, decimal point):
//   verdict_survey reach [nec2c]   each design with thin (0,1 cm) rods: the
//                                  lowest gain, lowest F/B, lowest F/R and
//                                  highest SWR over
//                                  the band, what the verdict's thresholds for
//                                  each element count rest on
//   verdict_survey grades [nec2c]  the verdict's grades of each design cut
//                                  from 0,8 cm rods, as printed and after the
//                                  correction, with the figures they rest on
// VERDICT_SURVEY_BAND=<title> limits the survey to one band ("channel 3").
// The bands: TV channel 3 (band I), channel 7 (band III) and channel 37 (UHF)
// as received, 7 and 8 MHz wide, and DAB block 12C, 1,536 MHz wide.

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"
#include "tools/survey_design.h"

using namespace korvatin;

namespace {

struct Band
{
    const char *title;
    const char *channel; // channel list item
    double widthMHz;     // received: from the channel's lower edge, or around a block's centre
    bool block;
};

const Band kBands[] = {
    {"channel 3", "03", 7, false},
    {"channel 7", "07", 7, false},
    {"DAB 12C", "12C DAB1 (Nationalt)", 1.536, true},
    {"channel 37", "37", 8, false},
};

std::optional<sim::YagiModel> Model(const ElementRow &row, const Band &band, double rodCm)
{
    std::optional<sim::YagiModel> m = survey::Model(row, EntryMode::Channel, band.channel, rodCm);
    if (!m)
        return m;
    if (band.block) {
        m->bandLowMHz = m->centreMHz - band.widthMHz / 2;
        m->bandHighMHz = m->centreMHz + band.widthMHz / 2;
    } else {
        m->bandHighMHz = m->bandLowMHz + band.widthMHz;
    }
    return m;
}

std::string Cell(const sim::SimulationFigures &f)
{
    return MachineFixedText(f.bandMinGainDbi, 1) + " / " + MachineFixedText(f.bandMinFbDb, 1) + " / " +
           MachineFixedText(f.bandMinFrDb, 1) + " / " + MachineFixedText(f.bandMaxSwr, 2);
}

const char *Letter(sim::Grade g)
{
    return g == sim::Grade::Good ? "G" : g == sim::Grade::Acceptable ? "A" : "P";
}

std::string Grades(const sim::SimulationFigures &f)
{
    return std::string(Letter(f.grades.gain)) + Letter(f.grades.frontToBack) +
           Letter(f.grades.frontToRear) + Letter(f.grades.swr) + " " + Cell(f);
}

bool Surveyed(const Band &band)
{
    const QByteArray only = qgetenv("VERDICT_SURVEY_BAND");
    return only.isEmpty() || only == band.title;
}

// A table's heading: a column (or columns) per surveyed band after the
// element count and the spacing, and the line under it.
void Heading(const char *bandCells, const char *bandRule)
{
    std::printf("| elements | spacing |");
    for (const Band &b : kBands)
        if (Surveyed(b))
            std::printf(bandCells, b.title);
    std::printf("\n|---|---|");
    for (const Band &b : kBands)
        if (Surveyed(b))
            std::printf("%s", bandRule);
    std::printf("\n");
}

void Reach(sim::NecRunner &runner)
{
    Heading(" %s |", "---|");
    for (const ElementRow &row : ElementTable) {
        std::printf("| %d | %s |", row.elementCount, MachineFixedText(row.spacingFactor, 2).c_str());
        for (const Band &b : kBands) {
            if (!Surveyed(b))
                continue;
            const auto m = Model(row, b, 0.1);
            const sim::SimulationOutcome o =
                m ? sim::SimulateBlocking(runner, *m) : sim::SimulationOutcome{};
            std::printf(" %s |", o.ok ? Cell(o.figures).c_str() : "-");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

void GradesTable(sim::NecRunner &runner)
{
    Heading(" %s printed | corrected |", "---|---|");
    for (const ElementRow &row : ElementTable) {
        std::printf("| %d | %s |", row.elementCount, MachineFixedText(row.spacingFactor, 2).c_str());
        for (const Band &b : kBands) {
            if (!Surveyed(b))
                continue;
            const auto m = Model(row, b, 0.8);
            const sim::CorrectionResult r =
                m ? sim::CorrectBlocking(runner, *m) : sim::CorrectionResult{};
            if (!r.ok) {
                std::printf(" - | - |");
                continue;
            }
            std::printf(" %s | %s |", Grades(r.printedFigures).c_str(), Grades(r.figures).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool grades = argc > 1 && std::strcmp(argv[1], "grades") == 0;
    sim::Nec2cRunner runner;
    if (argc > 2)
        runner.setProgram(QString::fromLocal8Bit(argv[2]));
    if (grades)
        GradesTable(runner);
    else
        Reach(runner);
    return 0;
}
