/*
 * Puts the simulation's results into the tables and sentences that the person reads.
 * FigureSections turns one or more runs into sections of rows, using Row for the layout and Within
 * for figures that carry an uncertainty. CorrectionLines and CorrectionLinesUnderReport open
 * differently but share AppendOutcome, which gathers the goals, the effect of 1 mm cutting errors,
 * the advice and the gain's trade. VerdictLines adds the runs' names when several are judged. The
 * small name functions supply wording shared by tables and plots, and nothing here keeps state.
 */
#include "presentation/simulation_text.h"

#include <cmath>

#include "analysis/dipole_match.h"
#include "engine/number_text.h"
#include "presentation/face_text.h"
#include "presentation/uncertainty_text.h"
#include "presentation/cut_list_text.h"
#include "presentation/tolerance_text.h"

namespace korvatin::present {

namespace {

// A name inside a sentence; the names begin with a plain ASCII letter.
std::string Lowered(std::string name)
{
    // The test covers A to Z: "Front/bag-forhold" becomes "front/bag-forhold". A name that began
    // with a Danish letter would come back unchanged, since its first UTF-8 byte lies outside the
    // range.
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = char(name[0] - 'A' + 'a');
    return name;
}

// A figure of the run with the model's uncertainty: how far the finer
// model's figure lies from it, once that is known.
std::string Within(const ShownRun &run, double value(const sim::SimulationFigures &),
                   int decimals)
{
    // The same reader is applied to both models' figures; being a function pointer, it can be a
    // lambda without captures. With 9.84 here and 9.79 from the finer model, the uncertainty
    // passed on is 0.05; without a finer model the figure stands alone.
    const double own = value(run.figures);
    return run.finer ? UncertainText(own, std::fabs(value(*run.finer) - own), decimals)
                     : DecimalText(own, decimals);
}

// Both gains are in dBi, so their difference is the ratio in dB: 9.5 forward and -8.2 back give
// 17.7.
double CentreFb(const sim::SimulationFigures &f)
{
    return f.centre.forwardDbi - f.centre.backDbi;
}

// The values of one figure, one per run.
template <typename Value>
FigureRow Row(std::string label, const std::vector<ShownRun> &runs, Value value)
{
    // Values follow the order of runs, so the same position in every row belongs to the same run.
    FigureRow row{std::move(label), {}};
    for (const ShownRun &run : runs)
        row.values.push_back(value(run));
    return row;
}

} // namespace

std::string ImpedanceText(sim::Impedance z)
{
    // The sign is written apart from the size, with the j between them, hence the absolute value:
    // r 71.2 and x -12.3 give "71,2 - j12,3 Ω". A reactance of zero is written with a plus.
    return DecimalText(z.r, 1) + (z.x < 0 ? " - j" : " + j") + DecimalText(std::abs(z.x), 1) + " Ω";
}

std::string FeedText(DipoleKind dipole)
{
    // The balun's ratio ties the two together: 300 Ω through 4:1 is 75 Ω at the cable.
    return dipole == DipoleKind::Folded ? "300 Ω (4:1 balun)" : "75 Ω (1:1 balun)";
}

std::string MinGainName()
{
    return "Laveste forstærkning";
}

std::string MinFrontToBackName()
{
    return "Laveste front/bag-forhold";
}

std::string MaxSwrName()
{
    return "Højeste SWR";
}

std::string MinFrontToRearName()
{
    return "Laveste forhold til lap bagud";
}

std::string SwrAgainst(const std::string &feed)
{
    return "SWR mod " + feed;
}

std::string ForwardGainName()
{
    return "Forstærkning fremad";
}

std::string FrontToBackName()
{
    return "Front/bag-forhold";
}

std::string FrontToRearName()
{
    return "Forhold til lap bagud";
}

std::string VerdictHeading()
{
    return "Vurdering:";
}

std::string CorrectionHeading()
{
    return "Tilpasset til rørdiameteren:";
}

std::string SimulationHeading()
{
    return "Simulering af antennen med NEC-2";
}

std::string PrintedSimulationHeading()
{
    return SimulationHeading() + " (nec2c)";
}

std::string GainPlotTitle()
{
    return "Forstærkning og " + Lowered(FrontToBackName());
}

std::string FrequencyAxisTitle()
{
    return "Frekvens (MHz)";
}

std::string BandCurveName()
{
    return "Båndet";
}

std::string CentreCurveName()
{
    return "Centerfrekvens";
}

std::string ForwardGainCurveName()
{
    return ForwardGainName() + " (dBi)";
}

std::string FrontToBackCurveName()
{
    return FrontToBackName() + " (dB)";
}

std::string PatternCurveName()
{
    return "Forstærkning (dBi)";
}

std::vector<FigureSection> FigureSections(const std::vector<ShownRun> &runs)
{
    // front() on an empty vector is undefined, so no runs gives no sections.
    if (runs.empty())
        return {};
    // The columns share their headings, which take the centre, the band and the dipole's kind from
    // the first run; runs passed together must therefore agree on these.
    const sim::YagiModel &model = runs.front().model;
    // The lengths as the report prints them, hundredths of a cm.
    FigureSection lengths{"Længder:", {}};
    lengths.rows.push_back(
        Row("Reflektor", runs, [](const ShownRun &run) { return CmText(run.model.reflectorCm); }));
    lengths.rows.push_back(Row(model.dipole == DipoleKind::Folded ? "Dipol (foldet)" : "Dipol",
                               runs,
                               [](const ShownRun &run) { return CmText(run.model.dipoleCm); }));
    lengths.rows.push_back(
        Row("Direktorer", runs, [](const ShownRun &run) { return CmText(run.model.directorCm); }));

    FigureSection centre{"Ved centerfrekvensen " + DecimalText(model.centreMHz, 2) + " MHz" + ":", {}};
    centre.rows.push_back(Row(ForwardGainName(), runs, [](const ShownRun &run) {
        const sim::SimulationFigures &f = run.figures;
        // The dBd figure is the dBi figure less a constant: the same place.
        const double moved =
            run.finer ? std::fabs(run.finer->centre.forwardDbi - f.centre.forwardDbi) : -1;
        // fabs cannot give -1, so a negative moved marks a run without a finer model.
        // UncertainFigure settles how many decimals the dBi figure gets, and the dBd figure is
        // printed with the same number, so both sides of the equals sign are equally precise.
        const Uncertain gain = UncertainFigure(f.centre.forwardDbi, moved, 2);
        return gain.value + (gain.uncertainty.empty() ? "" : " ± " + gain.uncertainty) +
               " dBi = " + DecimalText(f.centreDbd, gain.decimals) + " dBd";
    }));
    centre.rows.push_back(Row("Forstærkning ifølge tabellen", runs, [](const ShownRun &run) {
        // As the report writes it.
        return "ca. " + RoundedNumberText(run.model.tableGainDb, 2) + " dB";
    }));
    centre.rows.push_back(Row(FrontToBackName(), runs, [](const ShownRun &run) {
        return Within(run, CentreFb, 1) + " dB";
    }));
    centre.rows.push_back(Row(FrontToRearName(), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.centreFrDb; }, 1) +
               " dB";
    }));
    centre.rows.push_back(Row("Fødeimpedans", runs, [](const ShownRun &run) {
        return ImpedanceText(run.figures.centre.z);
    }));
    centre.rows.push_back(Row(SwrAgainst(FeedText(model.dipole)), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.centreSwr; }, 2);
    }));

    FigureSection band{
        "I båndet " + DecimalText(model.bandLowMHz, 2) + " - " + DecimalText(model.bandHighMHz, 2) + " MHz" + ":", {}};
    band.rows.push_back(Row(MinGainName(), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.bandMinGainDbi; }, 2) +
               " dBi";
    }));
    band.rows.push_back(Row(MinFrontToBackName(), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.bandMinFbDb; }, 1) +
               " dB";
    }));
    band.rows.push_back(Row(MinFrontToRearName(), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.bandMinFrDb; }, 1) +
               " dB";
    }));
    band.rows.push_back(Row(MaxSwrName(), runs, [](const ShownRun &run) {
        return Within(run, [](const sim::SimulationFigures &f) { return f.bandMaxSwr; }, 2);
    }));

    FigureSection tuning{"Afstemning:", {}};
    tuning.rows.push_back(Row("Bedste forstærkning ved", runs, [](const ShownRun &run) {
        const double centreMHz = run.model.centreMHz;
        // Distance from the centre in percent: a centre of 227.36 MHz with the best gain at 229.63
        // gives 2.27 / 227.36 * 100, shown as "+1,0 %". The plus is added by hand above the
        // centre. The division needs a centre other than zero.
        const double offset = (run.figures.bestGainMHz - centreMHz) / centreMHz * 100;
        return DecimalText(run.figures.bestGainMHz, 2) + " MHz" + " (" + (offset > 0 ? "+" : "") +
               DecimalText(offset, 1) + " %)";
    }));
    // The lengths are returned for two or more runs, where they tell the columns apart; a single
    // run gets the other three sections.
    if (runs.size() > 1)
        return {lengths, centre, band, tuning};
    return {centre, band, tuning};
}

std::string PrintedLengthsName()
{
    return "Som i rapporten";
}

std::string PrintedLengthsCurveName()
{
    return "rapporten";
}

std::string CorrectedLengthsCurveName()
{
    return "tilpasset";
}

std::string CorrectedLengthsName(double rodCm)
{
    return "Tilpasset til " + RoundedNumberText(rodCm, 2) + " cm rør";
}

namespace {

std::string FactorsLine(const sim::LengthFactors &factors)
{
    return "Faktorer på rapportens længder: reflektor " + DecimalText(factors.reflector, 4) +
           ", dipol " + DecimalText(factors.dipole, 4) + ", direktorer " +
           DecimalText(factors.directors, 4) + ".";
}

} // namespace

namespace {

// Whether the goals hold, the figures with every element cut 1 mm off, and
// each goal the search could not reach.
void AppendOutcome(std::vector<std::string> &lines, const sim::CorrectionResult &result,
                   const FaceControls &controls)
{
    // The aim decides what is promised: GainAndSwr sets the gain reached beside that of the
    // table's lengths and reports front/bag as no goal, while otherwise both goals are spoken of.
    // The sentence that the goals hold is added when unreached is empty; if not, UnreachedLines
    // further down names what failed.
    const bool gainKept = result.aim == sim::CorrectionAim::GainAndSwr;
    if (gainKept) {
        lines.push_back("Længderne er tilpasset efter forstærkning og SWR: de giver den største "
                        "forstærkning, tilpasningen fandt med SWR holdt, mindst " +
                        DecimalText(result.figures.bandMinGainDbi, 2) +
                        " dBi i båndet (tabellens længder: " +
                        DecimalText(result.printedFigures.bandMinGainDbi, 2) +
                        " dBi); front/bag-forholdet er ikke et mål og er mindst " +
                        DecimalText(result.figures.bandMinFbDb, 1) + " dB.");
        if (result.unreached.empty())
            lines.push_back("SWR holder højst " + DecimalText(sim::kCorrectionSwrGoal, 1) +
                            " i hele båndet, også med elementerne skåret op til 1 mm kortere "
                            "eller længere, alle samme vej eller hver sin.");
    } else if (result.unreached.empty())
        lines.push_back("Begge mål holder i hele båndet, også med elementerne skåret op til 1 mm "
                        "kortere eller længere, alle samme vej eller hver sin: "
                        "front/bag-forhold mindst " +
                        DecimalText(sim::kCorrectionFbGoalDb, 0) + " dB og SWR højst " +
                        DecimalText(sim::kCorrectionSwrGoal, 1) + ".");
    // Written for both aims, whether or not the goals hold. shorter and longer have the elements
    // cut alike; mixed, where the result has it, adds a line of its own.
    lines.push_back("Med hvert element skåret 1 mm kortere falder front/bag-forholdet til " +
                    DecimalText(result.shorter.minFbDb, 1) + " dB, og SWR når " +
                    DecimalText(result.shorter.maxSwr, 2) + "; 1 mm længere " +
                    DecimalText(result.longer.minFbDb, 1) + " dB og " +
                    DecimalText(result.longer.maxSwr, 2) + ".");
    if (result.mixed)
        lines.push_back(MixedCutLine(*result.mixed));
    const std::vector<std::string> unreached = UnreachedLines(result);
    lines.insert(lines.end(), unreached.begin(), unreached.end());
    if (const std::string advice = AdviceText(result); !advice.empty())
        lines.push_back(advice);
    const std::vector<std::string> trade = GainTradeLines(result, controls);
    lines.insert(lines.end(), trade.begin(), trade.end());
}

} // namespace

std::vector<std::string> UnreachedLines(const sim::CorrectionResult &result)
{
    const std::string cut = " i hele båndet med elementerne skåret op til 1 mm kortere eller "
                            "længere, alle samme vej eller hver sin";
    std::vector<std::string> lines;
    for (const sim::Goal goal : result.unreached) {
        // A goal other than FrontToBack is worded as the SWR's, so a third goal would need its own
        // branch. The values come from held, not from figures, because the sentence speaks of
        // elements cut up to 1 mm off. An empty unreached gives no lines.
        if (goal == sim::Goal::FrontToBack)
            lines.push_back(
                "Forholdet mellem forstærkning forfra og bagfra kunne ikke holdes på mindst " +
                FixedText(sim::kCorrectionFbGoalDb, 0) + " dB" + cut +
                "; med de tilpassede længder falder det da til " +
                FixedText(result.held.minFbDb, 1) + " dB.");
        else
            lines.push_back("SWR kunne ikke holdes på højst " +
                            FixedText(sim::kCorrectionSwrGoal, 1) + cut +
                            "; med de tilpassede længder når det da " +
                            FixedText(result.held.maxSwr, 2) + ".");
    }
    return lines;
}

std::string MatchAdviceText(const sim::MatchAdvice &advice)
{
    // lround makes the fraction a whole percentage: 0.29 * 100 is 28.999... in floating point, and
    // the cast alone would show 28.
    std::string text = "Heller ikke med dipolen flyttet op til " +
                       std::to_string(static_cast<int>(std::lround(sim::kMostDipoleMove * 100))) +
                       " % af afstanden mod en nabo kunne målene holdes. Prøv eventuelt ";
    // Both alternatives end in "eller ", so the advice on the rods follows on with or without
    // them. The dipole suggested is the opposite of advice.dipole.
    if (advice.otherDipole)
        text += advice.dipole == DipoleKind::Split
                    ? "en foldet dipol i stedet for den almindelige eller "
                    : "en almindelig (delt) dipol i stedet for den foldede eller ";
    text += "rør med en anden diameter, og tilpas længderne igen for dem.";
    return text;
}

std::string AdviceText(const sim::CorrectionResult &result)
{
    return result.advice ? MatchAdviceText(*result.advice) : std::string();
}

std::vector<std::string> CorrectionLines(const sim::CorrectionResult &result)
{
    const FaceControls controls = WindowControls();
    const std::string rod = RoundedNumberText(result.model.rodDiameterCm, 2);
    std::vector<std::string> lines;
    // The sentence points to a column by its name, so that column's heading must also come from
    // CorrectedLengthsName. The diameter is rounded to two places in both spots and reads the
    // same.
    lines.push_back("Længderne i kolonnen \"" + CorrectedLengthsName(result.model.rodDiameterCm) +
                    "\" er fundet med NEC-2 (nec2c) for rør på " + rod +
                    " cm og gælder kun for dem. Rapporten og udskriften i hovedvinduet er "
                    "uændrede.");
    lines.push_back(FactorsLine(result.factors));
    if (const std::string moved = MovedDipoleSentence(result.model.dipoleMoveCm); !moved.empty())
        lines.push_back(moved);
    AppendOutcome(lines, result, controls);
    return lines;
}

// The three lengths are written into the text here, and the caller gives the controls, where
// CorrectionLines uses the window's. Both end in the same AppendOutcome.
std::vector<std::string> CorrectionLinesUnderReport(const sim::CorrectionResult &result,
                                                    const FaceControls &controls)
{
    const sim::YagiModel &m = result.model;
    std::vector<std::string> lines;
    lines.push_back(FactorsLine(result.factors));
    lines.push_back("Reflektor " + RoundedNumberText(m.reflectorCm, 2) + " cm, dipol " +
                    RoundedNumberText(m.dipoleCm, 2) + " cm, direktorer " +
                    RoundedNumberText(m.directorCm, 2) + " cm. Rapporten ovenfor er uændret.");
    if (const std::string moved = MovedDipoleSentence(m.dipoleMoveCm); !moved.empty())
        lines.push_back(moved);
    AppendOutcome(lines, result, controls);
    return lines;
}

std::string PrintedAntennaCaption(const sim::YagiModel &antenna)
{
    return "Antennen med rapportens længder: " + antenna.designLine + ".";
}

std::string CorrectedAntennaCaption(const sim::YagiModel &antenna)
{
    return "Antennen med længderne tilpasset rørene (" + antenna.designLine +
           "); rapportens længder står øverst på siden.";
}

std::vector<std::string> VerdictLines(const sim::SimulationFigures &figures,
                                      const sim::SimulationFigures *finer)
{
    return VerdictLines(figures, WindowControls(), finer);
}

std::vector<std::string> VerdictLines(const std::vector<ShownRun> &runs)
{
    // A lone run is judged without its name, and no runs at all gives no lines. The pointer into
    // finer is valid as long as runs is, and nullptr stands for a run without a finer model.
    if (runs.size() == 1)
        return VerdictLines(runs.front().figures,
                            runs.front().finer ? &*runs.front().finer : nullptr);
    std::vector<std::string> lines;
    for (const ShownRun &run : runs) {
        lines.push_back(run.name + ':');
        const std::vector<std::string> own =
            VerdictLines(run.figures, run.finer ? &*run.finer : nullptr);
        lines.insert(lines.end(), own.begin(), own.end());
    }
    return lines;
}

std::string ReportBandLine()
{
    return "båndet i rapporten (indtastet frekvens)";
}

std::string SpanRefusal(const std::string &span, const std::string &why)
{
    return "Spændet " + span + ": " + why;
}

std::string ReceivedBandRefusal(const std::string &why)
{
    // The clause opens with a plain ASCII word ("spændet").
    std::string sentence = why;
    // Raises the first letter so that a clause can stand as a sentence: "spændet ..." becomes
    // "Spændet ...". Other openings and an empty string pass unchanged.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = char(sentence[0] - 'a' + 'A');
    return sentence;
}

std::string DesignLineWithRod(const sim::YagiModel &shown, double designRodCm)
{
    const std::string &line = shown.designLine;
    // The comparison is exact, so the line stays untouched when shown carries the very diameter of
    // the design.
    if (shown.rodDiameterCm == designRodCm)
        return line;
    const std::string rod = ", rør ";
    const std::string changed =
        rod + CmText(shown.rodDiameterCm) + " (hovedvinduet: " + CmText(designRodCm) + ')';
    // rfind takes the last rod in the line, and everything from there on is replaced, so the rod
    // has to be the line's last item. A line that names no rod gets the new text added at its end.
    const std::size_t at = line.rfind(rod);
    return at == std::string::npos ? line + changed : line.substr(0, at) + changed;
}

} // namespace korvatin::present
