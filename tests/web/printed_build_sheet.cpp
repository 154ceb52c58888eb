// Writes the build sheet the simulation window prints before a correction:
// the report's lengths, their simulation with nec2c and its finer twin, and
// the build options, on the desktop's PDF printer. The page's test holds the browser's
// sheet of a simulated design to it.
//   printed_build_sheet FILE --channel=12C --elements=5 ... [--boom=2 ...]
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

#include "inputs/design_arguments.h"
#include "nec/design_model.h"
#include "presentation/cut_list_text.h"
#include "presentation/refusal_text.h"
#include "cli/options.h"
#include "print/build_sheet_printer.h"
#include "resources/fonts.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"

using namespace korvatin;

namespace {

int Fail(const std::string &message)
{
    std::fprintf(stderr, "printed_build_sheet: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        return Fail("brug: printed_build_sheet FIL DESIGN");
    const std::vector<std::string> words(argv + 2, argv + argc);
    const cli::ParsedArguments parsed = cli::ParseArguments(words);
    if (!parsed.error.empty())
        return Fail(parsed.error);
    DesignInputsRead read = ReadDesignArguments(parsed.arguments);
    if (!read.inputs)
        return Fail(read.error);
    const DesignInputs &design = *read.inputs;
    const sim::ModelResult model = sim::SimulationModel(design);
    if (!model.model)
        return Fail(present::FailureText(model.failure));
    if (const std::string error = present::BuildInputsError(design.build, *model.model); !error.empty())
        return Fail(error);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    RegisterFonts();
    sim::Nec2cRunner runner;
    const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, *model.model);
    if (!outcome.ok)
        return Fail(present::FailureText(outcome.failure));
    // With the uncertainty, as the window shows it once its finer run has ended.
    BuildSheetSource source = SourceOfPrinted(*model.model, outcome.output, design.build);
    const sim::SimulationOutcome finer = sim::SimulateBlocking(runner, *model.model, 2);
    if (finer.ok)
        source.finer = finer.figures;
    const BuildSheet sheet = BuildSheetOf(source);

    // The command line's PDF printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(1200);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    return PrintBuildSheetToPrinter(printer, sheet) ? 0 : Fail("PDF'en kunne ikke skrives.");
}
