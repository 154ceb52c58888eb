#pragma once

// The simulation in the words the person reads.
//
// How the data flows: the analysis (analysis/analysis.h) and the
// correction search (analysis/correction.h) decide; this library only says
// what they decided, in Danish with the decimal comma. A simulated design
// comes in as a ShownRun (its model and its figures, with the name of its
// column when there are several); out come the figure sections under their
// headings, the verdict's sentences and the correction's sentences. The cut
// list's table (cut_list_text.h) and the build sheet's texts
// (build_sheet_text.h) are made the same way. The simulation window, its
// printout, the page and the build sheet render these strings as they are:
// each sentence is written here once, in plain C++ without Qt.

#include <optional>
#include <string>
#include <vector>

#include "engine/calculation.h"
#include "analysis/analysis.h"
#include "analysis/correction.h"
#include "presentation/face_text.h"
#include "nec/nec_output.h"
#include "nec/yagi_model.h"

namespace korvatin::present {

// "73,2 + j12,5 Ω"
std::string ImpedanceText(sim::Impedance z);
// The feed the printout builds: "300 Ω (4:1 balun)".
std::string FeedText(DipoleKind dipole);

// The names of the band's figures, as the figures and the build sheet have
// them, and the SWR against a feed ("SWR mod 300 Ω").
std::string MinGainName();
std::string MinFrontToBackName();
std::string MaxSwrName();
std::string MinFrontToRearName();
std::string SwrAgainst(const std::string &feed);

// The names of the figures at the centre, shared by the rows and the curves.
std::string ForwardGainName();
std::string FrontToBackName();
// The front-to-rear ratio: the front over the strongest lobe in the rear half.
std::string FrontToRearName();

// The headings over the verdict and over what the correction found.
std::string VerdictHeading();
std::string CorrectionHeading();
// The simulation's heading in the window, and on paper naming the program
// that ran it.
std::string SimulationHeading();
std::string PrintedSimulationHeading();

// The plots' titles, their frequency axis and the names in their legends.
std::string GainPlotTitle();
std::string FrequencyAxisTitle();
std::string BandCurveName();
std::string CentreCurveName();
std::string ForwardGainCurveName();
std::string FrontToBackCurveName();
std::string PatternCurveName();

// One figure: its name and one value for each simulated design shown.
struct FigureRow
{
    std::string label;
    std::vector<std::string> values;
};

// Figures under a common heading ("Ved centerfrekvensen ...").
struct FigureSection
{
    std::string heading;
    std::vector<FigureRow> rows;
};

// One simulated design as the person reads about it.
struct ShownRun
{
    std::string name; // its column's name; empty when it is the only one
    sim::YagiModel model;
    sim::SimulationFigures figures;
    // The same antenna simulated with every wire's segments doubled: its
    // figures' distance from these is the model's uncertainty, shown as ±
    // on gain, the ratios and SWR. Nothing until that run has ended.
    std::optional<sim::SimulationFigures> finer = std::nullopt;
};

// The figures at the centre frequency, over the band, and where the gain
// peaks, one value per run. All runs are of one antenna (one band). With
// more than one run, the lengths each was cut to come first.
std::vector<FigureSection> FigureSections(const std::vector<ShownRun> &runs);

// The names over the columns once the lengths are corrected for the rods:
// the report's lengths, and the lengths found for rods of rodCm.
std::string PrintedLengthsName();
std::string CorrectedLengthsName(double rodCm);
// The same two, short enough for a plot's legend.
std::string PrintedLengthsCurveName();
std::string CorrectedLengthsCurveName();

// What the correction found, beside the window's second column: what the
// corrected lengths hold for and that the report stays as it is, the
// factors, each goal held or missed with every element cut 1 mm off, and the
// figures cut 1 mm off.
std::vector<std::string> CorrectionLines(const sim::CorrectionResult &result);

// Each goal the correction could not hold with the saw up to 1 mm off, as a
// sentence with what the corrected lengths come to there.
std::vector<std::string> UnreachedLines(const sim::CorrectionResult &result);

// What the builder might try where not even a moved dipole holds the goals
// ("Heller ikke med dipolen flyttet ..."); empty where there is no advice.
std::string AdviceText(const sim::CorrectionResult &result);
std::string MatchAdviceText(const sim::MatchAdvice &advice);
// What the correction found, under the report that stays on the page: the
// factors and the corrected lengths, then as beside the column the goals
// and the figures cut 1 mm off.
// The trade in gain follows, with the choice named as the face names it.
std::vector<std::string> CorrectionLinesUnderReport(const sim::CorrectionResult &result,
                                                    const FaceControls &controls);

// The line over the page's figures, naming the antenna they are of: the
// report's lengths, or those corrected for the rods under the report that
// stays at the top of the page.
std::string PrintedAntennaCaption(const sim::YagiModel &antenna);
std::string CorrectedAntennaCaption(const sim::YagiModel &antenna);

// The verdict on a design in plain sentences; a calm sentence when the
// analysis has no complaint. With the finer model's figures, a sentence
// follows where the model's uncertainty is large.
std::vector<std::string> VerdictLines(const sim::SimulationFigures &figures,
                                      const sim::SimulationFigures *finer = nullptr);
// The verdict on each run; with more than one (the lengths corrected for the
// rods beside the report's), each run's sentences after its name and a colon.
std::vector<std::string> VerdictLines(const std::vector<ShownRun> &runs);

// The band lines: what is received when a typed frequency leaves no span
// to choose, and why a span the person chose cannot be judged, from the
// received band's own clause (sim::ParseSpan, sim::ReceivedBandError).
std::string ReportBandLine();
std::string SpanRefusal(const std::string &span, const std::string &why);
std::string ReceivedBandRefusal(const std::string &why);

// The design line with the rod the simulation uses, when the person has
// changed it from the main window's designRodCm.
std::string DesignLineWithRod(const sim::YagiModel &shown, double designRodCm);

} // namespace korvatin::present
