// One full page of the printout written to a PDF at 600 dpi, as udskriv
// prints it once the person has chosen a printer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

#include "engine/engine.h"
#include "presentation/report_text.h"
#include "print/painter_page.h"
#include "print/printout.h"
#include "ui/main_window.h"
#include "resources/fonts.h"
#include "resources/pictures.h"

namespace {

// Builds the printout's input without a window. The dipole kind, the folded bandwidth and the
// element count 5 are set separately here, so a change to one must be carried to the others.
korvatin::PrintoutInput FoldedDabDesign()
{
    using namespace korvatin;
    PrintoutInput input;
    DesignState s;
    s.rodDiameter = kDefaultRodDiameter;
    s.foldDiameter = kDefaultFoldDiameter;
    s.endGap = kDefaultEndGap;
    s.bandwidthPct = kFoldedDipoleBandwidthPct;
    ApplyChannelSelection(s, std::string_view("12C DAB1 (Nationalt)"));
    DesignChoices choices;
    choices.elementIndex = 2;
    choices.spacing.b020 = true;
    // The same channel text went into the state above; the two must name the same channel.
    choices.channelText = "12C DAB1 (Nationalt)";
    choices.dipole = DipoleKind::Folded;
    input.design = MakeDesign(s, choices);
    for (const std::string &line : present::ReportOf(input.design).lines)
        input.lines << QString::fromStdString(line);
    input.elementCount = 5;
    input.almdipol = false;
    input.pictures = korvatin::ProgramPrintoutPictures();
    return input;
}

// Fonts and the design are prepared before the loop, so only setting up the printer and writing
// the page are timed.
void BM_PrintPageToPdf600dpi(benchmark::State &run)
{
    // The application object lives in bench_main.cpp, for the whole run.
    korvatin::RegisterFonts();

    const korvatin::PrintoutInput input = FoldedDabDesign();
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("side.pdf"));
    for (auto _ : run) {
        // Each pass makes a new printer on the same path, so the file left after the loop is the
        // last pass's alone.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // Set explicitly because HighResolution by itself gives a PDF 1200 dpi.
        printer.setResolution(600);
        if (!korvatin::PrintToPrinter(printer, input))
            run.SkipWithError("the PDF printer could not be opened");
    }
    // Must be read while dir is in scope, since its destructor removes the folder.
    run.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
}

} // namespace

BENCHMARK(BM_PrintPageToPdf600dpi)->Unit(benchmark::kMillisecond)->MinTime(2.0);
