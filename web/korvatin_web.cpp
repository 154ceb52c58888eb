// The page's way into the program: every call takes the design as the
// command line's words ("--channel=12C", "--elements=5", ...), read by the
// design inputs' option table and rules as the command line reads them, and
// answers in JSON for the page to put on its controls. Nothing here computes the antenna; it
// calls the engine and the simulation as the windows and the command line do.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "engine/float_chars.h"
#include "engine/quoted_input.h"
#include "inputs/design_arguments.h"
#include "inputs/design_inputs.h"
#include "presentation/construction_cut_text.h"
#include "presentation/cut_list_text.h"
#include "presentation/drawing_text.h"
#include "presentation/measurement_text.h"
#include "presentation/page_text.h"
#include "presentation/face_text.h"
#include "presentation/pattern_text.h"
#include "presentation/report_text.h"
#include "presentation/refusal_text.h"
#include "presentation/run_status.h"
#include "presentation/simulation_text.h"
#include "print/antenna_page.h"
#include "print/build_sheet.h"
#include "building/cut_list.h"
#include "nec/design_model.h"
#include "analysis/compared_antenna.h"
#include "analysis/simulation.h"
#include "analysis/touchstone.h"
#include "web/json.h"
#include "web/json_surface.h"

namespace korvatin::web {

namespace {

std::string Refusal(const std::string &error)
{
    return Object().text("error", error).str();
}

// The page's controls a remedy of the verdict sends the person to: its
// correction button and its field of the rods, by the field's label.
present::FaceControls PageControls()
{
    const DesignOption *rods = FindDesignOption("--rod");
    return present::PageControls(rods ? std::string(rods->label) : std::string());
}

// The band the report states: a channel's, or the one stated for a DAB
// block or a typed frequency.
std::vector<std::string> BandLines(const DesignInputs &design, const sim::YagiModel &judged)
{
    const AntennaDesign d = DesignNumbers(design);
    const bool channel = d.bandLowMHz > 0;
    return present::BandLines(channel ? d.bandLowMHz : d.statedLowMHz,
                              channel ? d.bandHighMHz : d.statedHighMHz, judged);
}

// What the page says of the report's lengths once they are simulated with
// the model's rods: that they are the table's, and whether they suit them.
Object &TableLengths(Object &json, const sim::YagiModel &printed,
                     const sim::SimulationFigures &figures)
{
    return json.text("tableNote", present::TableLengthsNote(printed))
        .text("tableWarning", present::TableLengthsWarning(printed, figures).value_or(""))
        .text("tableTag", present::TableLengthsTag());
}

// The design the words name, or the refusal of them. The address holds the
// page's fields, one parameter each; a refusal names the field by its label,
// as the page shows it, never as the command line's option.
struct DesignRead
{
    std::optional<DesignInputs> design;
    std::string error;
};

DesignRead ReadDesign(const emscripten::val &words)
{
    const std::vector<std::string> given = emscripten::vecFromJSArray<std::string>(words);
    DesignArguments arguments;
    for (const std::string &word : given) {
        const std::size_t separator = word.find('=');
        const std::string_view name = std::string_view(word).substr(0, separator);
        const DesignOption *row = FindDesignOption(name);
        const std::string parameter(name.substr(std::min<std::size_t>(2, name.size())));
        if (!row || row->label.empty() || separator == std::string::npos)
            return {std::nullopt, present::UnknownAddressFieldText(QuotedInput(parameter))};
        if (arguments.*row->slot)
            return {std::nullopt, present::RepeatedAddressFieldText(std::string(row->label))};
        arguments.*row->slot = word.substr(separator + 1);
    }
    DesignInputsRead result = ReadDesignArguments(arguments, Naming::Label);
    return {std::move(result.inputs), std::move(result.error)};
}

// The report's run, and the antenna the simulation makes of the design's
// numbers.
struct Calculated
{
    std::optional<DesignInputs> design;
    std::vector<std::string> report;
    std::optional<sim::YagiModel> model;
    std::string error;
};

enum class Report { Run, Skip };

// The design the words name, its report when the call shows it, and its model;
// the model needs no report.
Calculated Calculate(const emscripten::val &words, Report report = Report::Run)
{
    DesignRead read = ReadDesign(words);
    if (!read.design)
        return {std::nullopt, {}, std::nullopt, read.error};
    Calculated calculated;
    calculated.design = std::move(read.design);
    try {
        if (report == Report::Run)
            calculated.report = present::CalculateReport(*calculated.design);
    } catch (const RoundingOverflow &) {
        calculated.error = present::kOverflowMessage;
        return calculated;
    }
    // The model as the command line simulates it: a --span judges it over
    // the band received.
    sim::ModelResult model = sim::SimulationModel(*calculated.design);
    calculated.model = std::move(model.model);
    if (!calculated.model)
        calculated.error = present::FailureText(model.failure);
    return calculated;
}

// The design's model and nec2c's output of its deck, or why there is none.
struct Simulated
{
    Calculated calculated;
    std::optional<sim::NecOutput> output;
    std::string error;
};

Simulated Simulate(const emscripten::val &words, const std::string &necText)
{
    Simulated s{Calculate(words, Report::Skip), std::nullopt, {}};
    if (!s.calculated.model) {
        s.error = s.calculated.error;
        return s;
    }
    sim::ReadResult read = sim::ReadNecOutput(necText);
    if (read.output)
        s.output = std::move(read.output);
    else
        s.error = present::FailureText(read.failure);
    return s;
}

// What a measurement is compared with: the antenna the page shows, as the
// simulation and the correction below tell the bench, and the words of its
// design. The page's reader runs in a worker of its own, so the page hands it
// this basis (MeasurementBasis) rather than choosing an antenna itself.
struct Workbench
{
    std::vector<std::string> words;
    sim::CompareBench bench;
};

Workbench &Shown()
{
    static Workbench workbench;
    return workbench;
}

// A balun's cable length as the construction window writes it.
std::string Cable(double lengthCm)
{
    if (std::isnan(lengthCm))
        throw RoundingOverflow();
    return NumberText(lengthCm);
}

// The words on the dipole's drawing around its figures.
Object &DrawingWords(Object &json, const present::DipoleFigures &figures,
                     const std::vector<std::string> &lines)
{
    const present::DipoleDrawingText t = present::DipoleDrawingTextOf(figures);
    return json.text("caption", t.caption)
        .text("marksLabel", t.marks)
        .text("feedLabel", t.feed)
        .text("gapLabel", t.gap)
        .text("balunLabel", t.balun)
        .raw("lines", Texts(lines.empty() ? t.lines : lines));
}

// The dimensions of the construction window, as it writes them, from the
// design's numbers.
std::string Construction(const AntennaDesign &d)
{
    const DipoleGeometry &g = d.geometry;
    const bool folded = d.dipole == DipoleKind::Folded;
    present::DipoleFigures figures{folded,
                                   RoundedNumberText(folded ? g.unfoldedLength : g.halfDipoleLength, 2),
                                   RoundedNumberText(g.markOffset, 2),
                                   RoundedNumberText(d.endGapCm, 2),
                                   NumberText(d.foldDiameterCm),
                                   Cable(d.balun.balun11PieceLength),
                                   Cable(folded ? d.balun.balun41LoopLength
                                                : d.balun.balun11LoopLength)};
    Object json;
    DrawingWords(json, figures, {});
    return json
        .text("unfoldedLength", RoundedNumberText(g.unfoldedLength, 2))
        .text("markOffset", RoundedNumberText(g.markOffset, 2))
        .text("endGap", RoundedNumberText(d.endGapCm, 2))
        .text("halfDipoleLength", RoundedNumberText(g.halfDipoleLength, 2))
        .text("rodDiameter", NumberText(d.rodDiameterCm))
        .text("foldDiameter", NumberText(d.foldDiameterCm))
        .text("balun41Loop", Cable(d.balun.balun41LoopLength))
        .text("balun11Piece", Cable(d.balun.balun11PieceLength))
        .text("balun11Loop", Cable(d.balun.balun11LoopLength))
        .number("unfoldedLengthCm", g.unfoldedLength)
        .number("markOffsetCm", g.markOffset)
        .number("foldWidthCm", g.foldWidth)
        .number("straightLengthCm", g.straightLength)
        .str();
}

std::string ModelJson(const sim::YagiModel &m)
{
    return Object()
        .number("elementCount", m.elementCount)
        .flag("folded", m.dipole == DipoleKind::Folded)
        .number("spacingCm", m.spacingCm)
        .number("reflectorCm", m.reflectorCm)
        .number("dipoleCm", m.dipoleCm)
        .number("directorCm", m.directorCm)
        .number("rodDiameterCm", m.rodDiameterCm)
        .number("centreMHz", m.centreMHz)
        .number("bandLowMHz", m.bandLowMHz)
        .number("bandHighMHz", m.bandHighMHz)
        .number("feedOhm", sim::FeedImpedanceOhm(m.dipole))
        .text("spacing", RoundedNumberText(m.spacingCm, 2))
        .text("reflector", RoundedNumberText(m.reflectorCm, 2))
        .text("dipole", RoundedNumberText(m.dipoleCm, 2))
        .text("director", RoundedNumberText(m.directorCm, 2))
        .text("designLine", m.designLine)
        .text("polarisation", std::string(PolarisationChoiceOf(m.polarisation).word))
        .raw("topView", [&m] {
            const present::TopViewText t = present::TopViewTextOf(
                m.elementCount, m.designLine, RoundedNumberText(m.reflectorCm, 2), RoundedNumberText(m.dipoleCm, 2), RoundedNumberText(m.directorCm, 2));
            return Object()
                .text("caption", t.caption)
                .raw("names", Texts(t.names))
                .text("lengths", t.lengths)
                .str();
        }())
        .str();
}

// The figures under their headings as the simulation window shows them,
// each row a label and its value.
// The deck of the model with every wire's segments doubled, as the command
// line's verdict runs it: its distance from the model's figures is the
// uncertainty. Empty when the doubled segments cannot be modelled.
std::string FinerDeck(const sim::YagiModel &m)
{
    sim::DeckOptions options;
    options.segmentScale = 2;
    return sim::WriteDeck(m, sim::PlanSweep(m), options);
}

// The figures of nec2c's output of the finer deck; nothing when there is no
// output (the page had none to give) or it cannot be read.
std::optional<sim::SimulationFigures> FinerFigures(const sim::YagiModel &m,
                                                   const std::string &finerText)
{
    if (finerText.empty())
        return std::nullopt;
    const sim::ReadResult read = sim::ReadNecOutput(finerText);
    if (!read.output)
        return std::nullopt;
    return sim::Analyse(m, *read.output);
}

std::string SectionsJson(const std::vector<present::FigureSection> &sections)
{
    return List(sections, [](const present::FigureSection &section) {
        return Object()
            .text("heading", section.heading)
            .raw("rows", List(section.rows,
                              [](const present::FigureRow &row) {
                                  return "[" + Quote(row.label) + "," + Quote(row.values.front()) +
                                         "]";
                              }))
            .str();
    });
}

// The curves: gain, front-to-back ratio and SWR over the sweep, and the
// pattern in the horizontal and in the vertical plane, each with its caption.
std::string Curves(const sim::YagiModel &m, const sim::NecOutput &output)
{
    const sim::SweepCurves curves = sim::CurvesOf(m, output);
    const auto column = [](const std::vector<double> &values) {
        return List(values, [](double value) { return JsonNumber(value); });
    };
    return Object()
        .raw("mhz", column(curves.mhz))
        .raw("gainDbi", column(curves.gainDbi))
        .raw("frontToBackDb", column(curves.frontToBackDb))
        .raw("swr", column(curves.swr))
        .raw("phiDeg",
             List(output.pattern, [](const sim::PatternPoint &p) { return JsonNumber(p.phiDeg); }))
        .raw("patternDbi",
             List(output.pattern, [](const sim::PatternPoint &p) { return JsonNumber(p.dbi); }))
        .number("patternMHz", output.patternMHz)
        .text("patternCaption", present::PatternTitleAt(sim::PatternPlane::Horizontal,
                                                        m.polarisation, output.patternMHz))
        .raw("elevationDeg",
             List(output.elevation, [](const sim::PatternPoint &p) { return JsonNumber(p.phiDeg); }))
        .raw("elevationDbi",
             List(output.elevation, [](const sim::PatternPoint &p) { return JsonNumber(p.dbi); }))
        .text("elevationCaption", present::PatternTitleAt(sim::PatternPlane::Vertical,
                                                          m.polarisation, output.patternMHz))
        .text("frequencyAxis", present::FrequencyAxisTitle())
        .text("gainName", present::ForwardGainCurveName())
        .text("frontToBackName", present::FrontToBackCurveName())
        .text("forwardMark", present::ForwardMark())
        .str();
}

// The simulation as the window shows it, with the table --simulate prints
// and the Touchstone file --s1p writes of the same sweep.
Object SimulationObject(const sim::YagiModel &m, const sim::NecOutput &output,
                        const sim::SimulationFigures &figures, const std::string &caption,
                        const std::optional<sim::SimulationFigures> &finer = std::nullopt)
{
    Object json;
    json.text("caption", caption)
        .raw("sections",
             SectionsJson(present::FigureSections({present::ShownRun{{}, m, figures, finer}})))
        .raw("verdict",
             Texts(present::VerdictLines(figures, PageControls(), finer ? &*finer : nullptr)))
        .flag("uncertain", finer.has_value())
        .raw("curves", Curves(m, output))
        .text("table", sim::SweepTable(m, output))
        .text("touchstone", present::SimulatedTouchstone(m, output));
    return json;
}

// The dipole and balun of the corrected antenna as they are cut, for the
// construction drawing: its figures and sentences, or nothing when the
// inputs cannot build it.
std::string CutConstructionJson(const sim::YagiModel &printed, const sim::YagiModel &corrected,
                                const sim::BuildInputs &build)
{
    if (!present::BuildInputsError(build, printed).empty())
        return "null";
    try {
        const sim::CutList list = sim::MakeCutList(corrected, build);
        const present::CutConstruction c = present::CutConstructionOf(list);
        Object json;
        DrawingWords(json,
                     {bool(list.folded), c.rod, c.markOffset, c.endGap, c.foldDiameter,
                      c.balunPiece, c.balunLoop},
                     c.lines);
        return json
            .number("unfoldedLengthCm", list.folded ? list.folded->straightRodCm : 0)
            .number("markOffsetCm", list.folded ? list.folded->markOffsetCm : 0)
            .text("unfoldedLength", c.rod)
            .text("halfDipoleLength", c.rod)
            .text("markOffset", c.markOffset)
            .text("endGap", c.endGap)
            .text("foldDiameter", c.foldDiameter)
            .text("balun41Loop", c.balunLoop)
            .text("balun11Piece", c.balunPiece)
            .text("balun11Loop", c.balunLoop)
            .str();
    } catch (const RoundingOverflow &) {
        return "null";
    }
}

// The corrected antenna as the builder cuts it from the boom and the
// balun's cable: the simulation window's table, or why there is none.
std::string CutListJson(const sim::YagiModel &printed, const sim::YagiModel &corrected,
                        const sim::BuildInputs &build)
{
    if (const std::string error = present::BuildInputsError(build, printed); !error.empty())
        return Object().text("error", error).str();
    try {
        const present::CutTable table =
            present::CutTableOf(sim::MakeCutList(corrected, build), true, corrected.rodDiameterCm);
        return Object()
            .text("heading", table.heading)
            .raw("columns", Texts(table.columns))
            .raw("rows", List(table.rows,
                              [](const present::CutRow &row) {
                                  return Texts({row.name, row.position, row.length,
                                                row.boomCorrection, row.cut});
                              }))
            .raw("notes", Texts(table.notes))
            .str();
    } catch (const RoundingOverflow &) {
        return Object().text("error", present::kOverflowMessage).str();
    }
}

} // namespace

// The 63 items of the channel list, each with the value --channel takes
// for it: the item itself, or a DAB item's block ("12C").
std::string ChannelItems()
{
    return List(ChannelChoices(), [](const ChannelChoice &choice) {
        return Object()
            .text("text", std::string(choice.text))
            .text("value", std::string(choice.word))
            .str();
    });
}

std::string Choice(std::string_view value, std::string_view text)
{
    return Object().text("value", std::string(value)).text("text", std::string(text)).str();
}

// The page's lists and buttons: each choice with the word the command line
// takes for it and the text the page shows.
std::string DesignChoicesJson()
{
    std::vector<int> counts;
    for (int n = kFewestElements; n <= kMostElements; ++n)
        counts.push_back(n);
    const CableChoice cables[] = {kFoamCable, kSolidPeCable};
    return Object()
        .raw("elements", List(counts,
                              [](int n) {
                                  const std::string count = std::to_string(n);
                                  return Choice(count, count);
                              }))
        .raw("spacings", List(kSpacingChoices,
                              [](const SpacingChoice &c) { return Choice(c.word, c.word); }))
        .raw("dipoles", List(kDipoleChoices,
                             [](const DipoleChoice &c) { return Choice(c.word, c.text); }))
        .raw("mountings", List(kMountingChoices,
                               [](const MountingChoice &c) { return Choice(c.word, c.text); }))
        .raw("polarisations",
             List(kPolarisationChoices,
                  [](const PolarisationChoice &c) { return Choice(c.word, c.text); }))
        .raw("cables", List(cables,
                            [](const CableChoice &c) {
                                const std::string factor = NumberText(c.velocityFactor);
                                return Choice(factor, factor + " – " + std::string(c.name));
                            }))
        .str();
}

// The frequency edit's check of what is typed, and what the person is told.
std::string FrequencyEntryCheck(const std::string &text)
{
    DesignState state;
    const FrequencyEntry entry = ApplyFrequencyText(state, text);
    const char *message = FrequencyEntryMessage(entry);
    return Object()
        .flag("accepted", entry == FrequencyEntry::Accepted)
        .text("message", message ? message : "")
        .str();
}

// Which of the four spacings, 0,15 to 0,30, the window offers for a count.
std::string SpacingsOffered(int elementCount)
{
    return List(kSpacingChoices, [elementCount](const SpacingChoice &choice) {
        return std::string(SpacingOffered(elementCount, choice.spacing) ? "true" : "false");
    });
}

// The options of the command line that the page's fields hold (those that
// describe, build or judge a design), with their defaults and the fields'
// labels.
std::string DesignOptions()
{
    std::string list;
    for (const DesignOption &row : korvatin::DesignOptions()) {
        if (row.label.empty())
            continue;
        list += (list.empty() ? "" : ",") + Object()
                                                .text("name", std::string(row.name.substr(2)))
                                                .text("help", row.help)
                                                .text("default", row.defaultValue)
                                                .text("label", std::string(row.label))
                                                .str();
    }
    return "[" + list + "]";
}

// The report lines exactly as --report writes them, the model the
// simulation would run, and the construction's dimensions.
std::string CalculateDesign(const emscripten::val &words)
{
    const Calculated c = Calculate(words);
    if (!c.design)
        return Refusal(c.error);
    Object result;
    result.raw("report", Texts(c.report));
    if (!c.error.empty())
        result.text("error", c.error);
    if (c.model)
        result.raw("model", ModelJson(*c.model));
    try {
        if (c.report.size() > 0 && c.error.empty())
            result.raw("construction", Construction(DesignNumbers(*c.design)));
    } catch (const RoundingOverflow &) {
        result.text("error", present::kOverflowMessage);
    }
    return result.str();
}

// The names of the printed page's pictures, by the key its layout gives them.
std::string PagePictures()
{
    return Texts({kPagePictureNames.begin(), kPagePictureNames.end()});
}

// The printed page of the design as the desktop prints it, laid out for the
// page's PDF: lines are the report as the window's memo breaks it, the
// pictures' sizes come as width, height pairs in the order of their keys,
// and measure gives a text's width in the page's face.
std::string AntennaPage(const emscripten::val &words, const emscripten::val &lines,
                        const emscripten::val &pictureSizes, const emscripten::val &measure)
{
    const Calculated c = Calculate(words);
    if (!c.design || c.report.empty())
        return Refusal(c.error);
    AntennaPageInput input;
    input.lines = emscripten::vecFromJSArray<std::string>(lines);
    input.elementCount = c.design->choices.elementIndex + 3;
    input.almdipol = c.design->choices.dipole == DipoleKind::Split;
    input.design = DesignNumbers(*c.design);
    const std::vector<int> sizes = emscripten::vecFromJSArray<int>(pictureSizes);
    for (std::size_t key = 0; key < input.pictureSizes.size() && 2 * key + 1 < sizes.size(); ++key)
        input.pictureSizes[key] = {sizes[2 * key], sizes[2 * key + 1]};
    JsonSurface surface(measure);
    try {
        LayAntennaPage(surface, input);
    } catch (const RoundingOverflow &) {
        return Refusal(present::kOverflowMessage);
    }
    return surface.json();
}

// --- The build sheet ---------------------------------------------------

// The build sheet of one antenna as it will be cut, laid out as the desktop
// prints it, {"pages":[page, template]} with each page as JsonSurface writes
// it: measure gives a text's width in the page's face. Inputs that
// cannot build the printed antenna are refused with the command line's
// message.
std::string SheetJson(const sim::YagiModel &printed, const sim::BuildInputs &build,
                      const std::function<BuildSheetSource()> &source,
                      const emscripten::val &measure)
{
    if (const std::string error = present::BuildInputsError(build, printed); !error.empty())
        return Refusal(error);
    std::string pages;
    try {
        const BuildSheet sheet = BuildSheetOf(source());
        for (const auto lay : kBuildSheetPages) {
            JsonSurface surface(measure);
            lay(surface, sheet);
            pages += (pages.empty() ? "" : ",") + surface.json();
        }
    } catch (const RoundingOverflow &) {
        return Refusal(present::kOverflowMessage);
    }
    return Object().raw("pages", "[" + pages + "]").str();
}

// The sheet of the report's lengths, from nec2c's output of their deck.
std::string BuildSheetPrinted(const emscripten::val &words, const std::string &necText,
                              const std::string &finerText, const emscripten::val &measure)
{
    const Simulated s = Simulate(words, necText);
    if (!s.output)
        return Refusal(s.error);
    const sim::YagiModel &model = *s.calculated.model;
    const sim::BuildInputs &build = s.calculated.design->build;
    return SheetJson(
        model, build,
        [&] {
            BuildSheetSource source = SourceOfPrinted(model, *s.output, build);
            source.finer = FinerFigures(model, finerText);
            return source;
        },
        measure);
}

// The deck that --nec writes.
std::string NecDeck(const emscripten::val &words)
{
    const Calculated c = Calculate(words, Report::Skip);
    if (!c.model)
        return Refusal(c.error);
    const sim::SweepPlan plan = sim::PlanSweep(*c.model);
    const std::string deck = sim::WriteDeck(*c.model, plan);
    if (deck.empty())
        return Refusal(present::FailureText(sim::DeckRefusal(*c.model, plan)));
    return Object().text("deck", deck).text("finer", FinerDeck(*c.model)).str();
}

// nec2c's output for the deck, read and judged.
// With the output of its finer deck, when the page has it, the figures carry
// the model's uncertainty.
std::string Simulation(const emscripten::val &words, const std::string &necText,
                       const std::string &finerText)
{
    const Simulated s = Simulate(words, necText);
    if (!s.output)
        return Refusal(s.error);
    const sim::YagiModel &model = *s.calculated.model;
    Shown().words = emscripten::vecFromJSArray<std::string>(words);
    Shown().bench.simulated(model, *s.output);
    const sim::SimulationFigures figures = sim::Analyse(model, *s.output);
    Object json = SimulationObject(model, *s.output, figures, present::PrintedAntennaCaption(model),
                                   FinerFigures(model, finerText));
    json.raw("bandLines", Texts(BandLines(*s.calculated.design, model)));
    return TableLengths(json, model, figures).str();
}

// What the page's reader compares a measurement with: the words of the
// design shown and its antenna as ComparedAntennaText writes it; null
// before anything is simulated.
emscripten::val MeasurementBasis()
{
    const std::optional<sim::ComparedAntenna> &antenna = Shown().bench.antenna();
    if (!antenna)
        return emscripten::val::null();
    emscripten::val basis = emscripten::val::object();
    emscripten::val words = emscripten::val::array();
    for (const std::string &word : Shown().words)
        words.call<void>("push", word);
    basis.set("words", words);
    basis.set("antenna", sim::ComparedAntennaText(*antenna));
    return basis;
}

// A VNA's measurement (the text of a one-port Touchstone file) beside the
// antenna of the basis (MeasurementBasis: the design in words, the antenna
// as simulated), as the receiver sees it where the VNA was ("cable" or
// "dipole"): both SWR curves, the trim, its advice and the Smith chart's
// curves and captions.
std::string CompareMeasurementJson(const emscripten::val &words, const std::string &antennaText,
                                   const std::string &s1pText, const std::string &where,
                                   const std::string &fileName)
{
    const Calculated c = Calculate(words, Report::Skip);
    if (!c.model)
        return Refusal(c.error);
    const std::optional<sim::ComparedAntenna> antenna = sim::ReadComparedAntenna(*c.model, antennaText);
    if (!antenna) {
        sim::SimulationFailure noSweep;
        noSweep.kind = sim::FailureKind::NoSweep;
        return Refusal(present::FailureText(noSweep));
    }
    const sim::YagiModel &model = antenna->model;
    const sim::TouchstoneRead read = sim::ReadTouchstone(s1pText, sim::ReadRangeOf(model));
    if (!read.measurement)
        return Refusal(present::UnreadableMeasurement(fileName, present::TouchstoneReason(read)));
    const sim::MeasuredAt at =
        where == sim::kMeasuredAtDipoleWord ? sim::MeasuredAt::Dipole : sim::MeasuredAt::Cable;
    const sim::Comparison comparison =
        sim::CompareMeasurement(model, antenna->output, *read.measurement, at);
    if (comparison.refusal)
        return Refusal(present::ComparisonRefusalText(comparison.refusal));
    std::vector<sim::ElementTrim> trims;
    std::vector<std::string> advice;
    try {
        trims = sim::ElementTrims(sim::MakeCutList(model, c.design->build), comparison.trimPercent);
        advice = present::ComparisonAdvice(*antenna, *read.measurement, comparison, trims);
    } catch (const RoundingOverflow &) {
        return Refusal(present::kOverflowMessage);
    }
    const auto curve = [](const std::vector<sim::ComparedPoint> &points, bool measured) {
        return List(points, [measured](const sim::ComparedPoint &p) {
            const std::complex<double> g = measured ? p.measured : p.simulated;
            return "[" + JsonNumber(p.mhz) + "," + JsonNumber(measured ? p.measuredSwr : p.simulatedSwr) +
                   "," + JsonNumber(g.real()) + "," + JsonNumber(g.imag()) + "," +
                   JsonNumber(p.simulatedSwr) + "]";
        });
    };
    return Object()
        .raw("simulated", curve(comparison.simulated, false))
        .raw("measured", curve(comparison.points, true))
        .number("bandLowMHz", comparison.bandLowMHz)
        .number("bandHighMHz", comparison.bandHighMHz)
        .text("frequencyAxis", present::FrequencyAxisTitle())
        // null where the comparison gives no trim (its reason is in the advice).
        .raw("trimPercent", comparison.doubt == sim::TrimDoubt::None ? JsonNumber(comparison.trimPercent)
                                                                     : std::string("null"))
        .text("simulatedName", present::ComparedSimulatedName(comparison))
        .text("measuredName", present::ComparedMeasuredName(fileName))
        .text("reference", present::ReferenceText(comparison))
        .raw("advice", Texts(advice))
        .text("smithTitle", present::SmithChartTitle(comparison))
        .text("smithSimulated", present::SmithSimulatedName())
        .text("smithMeasured", present::SmithMeasuredName())
        .text("smithBand", present::SmithBandName(comparison.bandLowMHz, comparison.bandHighMHz))
        .str();
}

// Where the VNA may have been: the word the page sends and the place's name.
// The most bytes of a measurement file the reader takes; the page reads one
// byte more, so that the reader can tell a file is too long.
double MeasurementLimit()
{
    return double(sim::kMaxTouchstoneBytes);
}

// Why a measurement file the page could not hand to the reader gives no
// measurement, in the command line's words: "too-large" for a file longer
// than the reader takes, figure being its size in bytes (refused as the
// reader refuses a file of that size, with no need to read it),
// "unreadable" for one the browser could not read, "too-slow" for one not
// read in time, figure being the seconds it was given.
std::string MeasurementRefusal(const std::string &fileName, const std::string &kind, double figure)
{
    if (kind == "too-large")
        return Refusal(present::UnreadableMeasurement(
            fileName, present::TouchstoneReason(sim::ReadTouchstone({}, std::uint64_t(figure)))));
    if (kind == "too-slow")
        return Refusal(present::UnreadableMeasurement(fileName, present::MeasurementTooSlowReason(int(figure))));
    sim::MeasurementFile file;
    file.fileName = fileName;
    file.exists = true;
    return Refusal(present::UnreadableMeasurement(file));
}

// The choice beside the correction button: what the correction holds the
// antenna to, each aim by its word and its name.
std::string AimChoices()
{
    std::string aims = "[";
    for (const sim::CorrectionAim aim :
         {sim::CorrectionAim::FrontToBackAndSwr, sim::CorrectionAim::GainAndSwr})
        aims += (aims.size() > 1 ? "," : "") + Object()
                                                   .text("value", sim::AimWord(aim))
                                                   .text("text", present::AimChoiceText(aim))
                                                   .str();
    return Object().text("label", present::kAimLabel).raw("aims", aims + "]").str();
}

std::string MeasuredAtChoices()
{
    return Object()
        .text("label", present::MeasuredAtLabel())
        .raw("places",
             "[" +
                 Object()
                     .text("value", sim::kMeasuredAtCableWord)
                     .text("text", present::MeasuredAtName(sim::MeasuredAt::Cable))
                     .str() +
                 "," +
                 Object()
                     .text("value", sim::kMeasuredAtDipoleWord)
                     .text("text", present::MeasuredAtName(sim::MeasuredAt::Dipole))
                     .str() +
                 "]")
        .str();
}

// The correction search, driven by the page one nec2c run at a time.
class Correction
{
public:
    // aim: what the correction holds the antenna to, by its word ("fb",
    // "gain"); any other word aims at the front-to-back ratio and the SWR.
    Correction(const emscripten::val &words, const std::string &aim)
    {
        Calculated c = Calculate(words, Report::Skip);
        m_words = emscripten::vecFromJSArray<std::string>(words);
        m_error = c.error;
        if (c.model) {
            m_printed = *c.model;
            m_design = c.design;
            m_build = c.design->build;
            m_search.emplace(*c.model,
                             sim::AimOfWord(aim).value_or(sim::CorrectionAim::FrontToBackAndSwr));
        }
    }

    // The next batch of decks to run side by side, as a JSON array of
    // decks; an empty array when the search is over.
    std::string nextRuns()
    {
        if (!m_search)
            return "[]";
        m_batch = m_search->nextRuns();
        std::string list = "[";
        for (std::size_t i = 0; i < m_batch.size(); ++i)
            list += (i ? "," : "") + Object().text("deck", m_batch[i].deck).str();
        return list + "]";
    }

    // nec2c's output for the deck at `index` of the last batch.
    void tell(int index, const std::string &necText)
    {
        const sim::ReadResult read = sim::ReadNecOutput(necText);
        if (read.output)
            m_search->tell(static_cast<std::size_t>(index), *read.output);
        else
            m_search->fail(read.failure);
    }

    // The finer deck of the corrected antenna, once the search has found it;
    // empty before, or when it cannot be modelled.
    std::string finerDeck() const
    {
        if (!m_search || !m_search->result().ok)
            return {};
        return FinerDeck(m_search->result().model);
    }

    // nec2c's output for the finer deck: the result and the sheet carry the
    // model's uncertainty from now on.
    void tellFiner(const std::string &necText)
    {
        if (m_search && m_search->result().ok)
            m_finer = FinerFigures(m_search->result().model, necText);
    }

    std::string progress() const
    {
        // The limit grows when the search hands over to the dipole's match.
        const int runs = m_search ? m_search->runsDone() : 0;
        const int maxRuns = m_search ? m_search->maxRuns() : sim::CorrectionSearch::kMaxRuns;
        return Object()
            .number("runs", runs)
            .number("maxRuns", maxRuns)
            .text("status", present::CorrectingStatus(runs, maxRuns))
            .str();
    }

    std::string result() const
    {
        if (!m_search)
            return Refusal(m_error);
        const sim::CorrectionResult &r = m_search->result();
        if (!r.ok)
            return Refusal(present::FailureText(r.failure));
        Shown().words = m_words;
        Shown().bench.corrected(r);
        Object simulation = SimulationObject(r.model, r.output, r.figures,
                                             present::CorrectedAntennaCaption(r.model), m_finer);
        simulation.raw("bandLines", Texts(BandLines(*m_design, m_printed)));
        Object json;
        json.raw("model", ModelJson(r.model))
            .raw("lines", Texts(present::CorrectionLinesUnderReport(r, PageControls())))
            .raw("simulation", simulation.str())
            .raw("cutList", CutListJson(m_printed, r.model, m_build))
            .raw("construction", CutConstructionJson(m_printed, r.model, m_build))
            .number("runs", r.runs);
        return TableLengths(json, m_printed, r.printedFigures).str();
    }

    // The sheet of the corrected lengths, as --build-sheet writes it.
    std::string buildSheet(const emscripten::val &measure) const
    {
        if (!m_search)
            return Refusal(m_error);
        const sim::CorrectionResult &r = m_search->result();
        if (!r.ok)
            return Refusal(present::FailureText(r.failure));
        return SheetJson(
            m_printed, m_build,
            [&] {
                BuildSheetSource source = SourceOfCorrection(r, m_build);
                source.finer = m_finer;
                return source;
            },
            measure);
    }

private:
    std::vector<std::string> m_words;
    std::string m_error;
    sim::YagiModel m_printed;
    std::optional<DesignInputs> m_design;
    sim::BuildInputs m_build;
    std::optional<sim::CorrectionSearch> m_search;
    std::vector<sim::CorrectionRun> m_batch;
    std::optional<sim::SimulationFigures> m_finer;
};

// The page's frame in words, by the key of the place that shows each.
std::string PageTextsJson()
{
    Object texts;
    for (const present::PageText &t : present::PageTexts())
        texts.text(t.key, t.text);
    return texts.str();
}

// The status line of a run, in the simulation window's words: kind is
// "simulating", "simulated", "simulation-cancelled", "correcting" (count the
// runs done), "corrected" (count the runs), "correction-cancelled" or
// "correction-failed" (why the reason).
std::string RunStatus(const std::string &kind, int count, double seconds, const std::string &why)
{
    if (kind == "simulating")
        return present::SimulatingStatus();
    if (kind == "simulated")
        return present::SimulatedStatus(seconds);
    if (kind == "simulation-cancelled")
        return present::SimulationCancelledStatus();
    if (kind == "correcting")
        return present::CorrectingStatus(count, sim::CorrectionSearch::kMaxRuns);
    if (kind == "corrected")
        return present::CorrectedStatus(count, seconds);
    if (kind == "correction-cancelled")
        return present::CorrectionCancelledStatus();
    if (kind == "correction-failed")
        return present::CorrectionFailedStatus(why);
    return why;
}

// A plot's figures as the rest of the program writes them: an axis's tick
// with its trailing zeros left off, a curve's value with two decimals.
std::string TickText(double value)
{
    return NumberText(value);
}

std::string CurveValueText(double value)
{
    return DecimalText(value, 2);
}

} // namespace korvatin::web

EMSCRIPTEN_BINDINGS(korvatin)
{
    using namespace korvatin::web;
    emscripten::function("channelItems", &ChannelItems);
    emscripten::function("frequencyEntry", &FrequencyEntryCheck);
    emscripten::function("spacingsOffered", &SpacingsOffered);
    emscripten::function("designChoices", &DesignChoicesJson);
    emscripten::function("designOptions", &DesignOptions);
    emscripten::function("calculate", &CalculateDesign);
    emscripten::function("necDeck", &NecDeck);
    emscripten::function("pagePictures", &PagePictures);
    emscripten::function("antennaPage", &AntennaPage);
    emscripten::function("simulation", &Simulation);
    emscripten::function("compareMeasurement", &CompareMeasurementJson);
    emscripten::function("measurementBasis", &MeasurementBasis);
    emscripten::function("measuredAtChoices", &MeasuredAtChoices);
    emscripten::function("aimChoices", &AimChoices);
    emscripten::function("measurementLimit", &MeasurementLimit);
    emscripten::function("measurementRefusal", &MeasurementRefusal);
    emscripten::function("buildSheet", &BuildSheetPrinted);
    emscripten::function("runStatus", &RunStatus);
    emscripten::function("pageTexts", &PageTextsJson);
    emscripten::function("tickText", &TickText);
    emscripten::function("curveValueText", &CurveValueText);
    emscripten::class_<Correction>("Correction")
        .constructor<const emscripten::val &, const std::string &>()
        .function("nextRuns", &Correction::nextRuns)
        .function("tell", &Correction::tell)
        .function("finerDeck", &Correction::finerDeck)
        .function("tellFiner", &Correction::tellFiner)
        .function("progress", &Correction::progress)
        .function("result", &Correction::result)
        .function("buildSheet", &Correction::buildSheet);
}
