#include "cli/command_line.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/one_line.h"
#include "cli/options.h"
#include "cli/signal_ending.h"
#include "engine/number_text.h"
#include "engine/quoted_input.h"
#include "presentation/command_line_text.h"
#include "presentation/measurement_text.h"
#include "presentation/face_text.h"
#include "presentation/report_text.h"
#include "presentation/cut_list_text.h"
#include "presentation/refusal_text.h"
#include "presentation/simulation_text.h"
#include "print/build_sheet_printer.h"
#include "print/memo_lines.h"
#include "print/painter_page.h"
#include "print/printout.h"
#include "print/whole_file.h"
#include "resources/fonts.h"
#include "analysis/compared_antenna.h"
#include "analysis/measurement_file.h"
#include "analysis/simulation_runs.h"
#include "nec/design_model.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"

namespace korvatin::cli {

namespace {

// The print dialog's PDF printer: A4 at the resolution of QPrinter::HighResolution.
constexpr int kPdfDpi = 1200;

// The application objects get the program's name alone: the options are
// ours, and Qt must not take any of them for its own.
int applicationArgc = 1;
char applicationName[] = "korvatin";
char *applicationArgv[] = {applicationName, nullptr};

bool Write(std::FILE *stream, const std::string &text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

// A message quotes what the person typed, or a path, or nec2c: whatever
// bytes those hold, it stays one line.
int Refuse(const std::string &error)
{
    Write(stderr, "korvatin: " + OneLine(error) + "\n" + UsageText());
    return kExitBadArguments;
}

int Fail(const std::string &message)
{
    Write(stderr, "korvatin: " + OneLine(message) + "\n");
    return kExitFailed;
}

// What the command line asks for, refused for what its values are rather
// than how they are written (a boom too thick for the elements through it, a
// rod too thick to model, a measurement file that cannot be used): one line
// without the usage, status 2, nothing written.
int RefuseValues(const std::string &error)
{
    Write(stderr, "korvatin: " + OneLine(error) + "\n");
    return kExitBadArguments;
}

// A design the simulation cannot model is refused for its values; a number
// too large to round is the calculation's failure.
int Unmodelled(const std::string &error)
{
    return error == present::kOverflowMessage ? Fail(error) : RefuseValues(error);
}

// Standard output that is full or closed (a pipe whose reader has gone) is
// told alike.
int WriteOut(const std::string &text, const std::string &what)
{
    if (!Write(stdout, text))
        return Fail(present::NotWrittenText(what));
    return kExitDone;
}

std::vector<const OptionRow *> GivenOptions(const Arguments &given, OptionKind kind)
{
    std::vector<const OptionRow *> rows;
    for (const OptionRow &row : Options())
        if (row.kind == kind && given.*row.slot)
            rows.push_back(&row);
    return rows;
}

// The one thing to do, or a refusal.
const OptionRow *ChooseAction(const Arguments &given, std::string &error)
{
    std::vector<const OptionRow *> actions = GivenOptions(given, OptionKind::Action);
    const std::vector<const OptionRow *> standalone = GivenOptions(given, OptionKind::Standalone);
    actions.insert(actions.end(), standalone.begin(), standalone.end());
    if (actions.empty()) {
        error = present::NoActionText(ActionList());
        return nullptr;
    }
    if (actions.size() > 1) {
        error = present::ActionsTogetherText(actions[0]->name, actions[1]->name, ActionList());
        return nullptr;
    }
    const OptionRow *action = actions.front();
    const std::vector<const OptionRow *> design = GivenOptions(given, OptionKind::Design);
    if (action->kind == OptionKind::Standalone && !design.empty()) {
        error = present::StandsAloneText(action->name, design.front()->name);
        return nullptr;
    }
    if (!action->valueName.empty() && (given.*action->slot)->empty()) {
        error = MissingValue(*action);
        return nullptr;
    }
    std::vector<const OptionRow *> modifiers = GivenOptions(given, OptionKind::Modifier);
    const std::vector<const OptionRow *> build = GivenOptions(given, OptionKind::Build);
    modifiers.insert(modifiers.end(), build.begin(), build.end());
    for (const OptionRow *modifier : modifiers) {
        if (!GoesWith(*modifier, action->name)) {
            error = present::GoesOnlyWithText(modifier->name, WithText(*modifier), action->name);
            return nullptr;
        }
    }
    return action;
}

// The correction's settings for the aim given with --goal (GoalRefusal has
// checked the word).
sim::CorrectionSettings SettingsFor(const Arguments &given)
{
    sim::CorrectionSettings settings;
    settings.aim = sim::AimOfWord(*ValueOrDefault(given, &Arguments::goal))
                       .value_or(sim::CorrectionAim::FrontToBackAndSwr);
    return settings;
}

// Why --goal cannot be taken as given: a word it does not take, or an
// action that corrects nothing without --correct; empty when it can.
std::string GoalRefusal(const Arguments &given, const OptionRow &action)
{
    if (!given.goal)
        return {};
    if (!sim::AimOfWord(*given.goal))
        return present::GoalText(sim::AimWord(sim::CorrectionAim::FrontToBackAndSwr),
                                 sim::AimWord(sim::CorrectionAim::GainAndSwr),
                                 QuotedInput(*given.goal));
    const bool correctsAnyway =
        action.slot == &Arguments::cutlist || action.slot == &Arguments::buildSheet;
    if (!correctsAnyway && !given.correct)
        return present::GoalWithoutCorrectText(action.name);
    return {};
}

int WriteReport(DesignInputs &design, const std::string &)
{
    std::string text;
    try {
        for (const std::string &line : present::CalculateReport(design))
            text += line + "\n";
    } catch (const RoundingOverflow &) {
        return Fail(present::kOverflowMessage);
    }
    return WriteOut(text, "Rapporten");
}

// Qt's notes on its surroundings (no runtime folder, no printer service) are
// English and no concern of the person, whose standard error carries the
// program's Danish messages; only what stops Qt itself gets through.
void QtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Write(stderr, message.toStdString() + "\n");
}

int WritePdf(DesignInputs &design, const std::string &path)
{
    QStringList report;
    try {
        for (const std::string &line : present::CalculateReport(design))
            report << QString::fromStdString(line);
    } catch (const RoundingOverflow &) {
        return Fail(present::kOverflowMessage);
    }

    // No window is ever shown: the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QGuiApplication application(applicationArgc, applicationArgv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvatin"));
    RegisterFonts();

    PrintoutInput input;
    input.lines = MemoDisplayedLines(report);
    input.elementCount = design.choices.elementIndex + 3;
    input.almdipol = design.choices.dipole == DipoleKind::Split;
    input.design = DesignNumbers(design);
    input.pictures = ProgramPrintoutPictures();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(kPdfDpi);
    QString error;
    try {
        error = PrintWholePdfTo(path, printer,
                                [&input](QPrinter &pdf) { return PrintToPrinter(pdf, input); });
    } catch (const RoundingOverflow &) {
        return Fail(present::kOverflowMessage);
    }
    if (!error.isEmpty())
        return Fail(error.toStdString());
    return kExitDone;
}

// The antenna as the simulation sees it, made from the design's numbers, or the
// reason there is none.
std::optional<sim::YagiModel> ModelOf(DesignInputs &design, std::string &error)
{
    sim::ModelResult model = sim::SimulationModel(design);
    if (!model.model)
        error = present::FailureText(model.failure);
    return std::move(model.model);
}

int WriteNecDeck(DesignInputs &design, const std::string &path)
{
    std::string error;
    const std::optional<sim::YagiModel> model = ModelOf(design, error);
    if (!model)
        return Unmodelled(error);
    const sim::SweepPlan plan = sim::PlanSweep(*model);
    const std::string deck = sim::WriteDeck(*model, plan);
    if (deck.empty())
        return Fail(present::FailureText(sim::DeckRefusal(*model, plan)));
    const QString written = WriteWholeFile(path, QByteArray::fromStdString(deck));
    if (!written.isEmpty())
        return Fail(written.toStdString());
    return kExitDone;
}

// The model of the design, handed with a runner of the real nec2c to run;
// the runner waits for nec2c in an event loop of its own.
template <typename Run>
int WithNec2c(DesignInputs &design, Run run)
{
    std::string error;
    const std::optional<sim::YagiModel> model = ModelOf(design, error);
    if (!model)
        return Unmodelled(error);
    QCoreApplication application(applicationArgc, applicationArgv);
    qInstallMessageHandler(QtMessages);
    sim::Nec2cRunner runner;
    return run(runner, *model);
}

int Simulate(DesignInputs &design, const std::string &)
{
    return WithNec2c(design, [](sim::Nec2cRunner &runner, const sim::YagiModel &model) -> int {
        const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, model);
        if (!outcome.ok)
            return Fail(present::FailureText(outcome.failure));
        if (!Write(stdout, sim::SweepTable(model, outcome.output)))
            return Fail(present::NotWrittenText("Tabellen"));
        return kExitDone;
    });
}

// The sweep as a Touchstone file, for a VNA's measurement to be laid beside.
int WriteS1p(DesignInputs &design, const std::string &path)
{
    return WithNec2c(design, [&path](sim::Nec2cRunner &runner, const sim::YagiModel &model) -> int {
        const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, model);
        if (!outcome.ok)
            return Fail(present::FailureText(outcome.failure));
        const QString written =
            WriteWholeFile(path, QByteArray::fromStdString(present::SimulatedTouchstone(model, outcome.output)));
        if (!written.isEmpty())
            return Fail(written.toStdString());
        return kExitDone;
    });
}

// The measurement beside the simulation of the antenna the builder cut (the
// design's lengths, or with --correct the corrected ones), as the receiver
// sees it, with the trim it asks for. The file and where it was measured are
// checked before nec2c runs: a file that does not cover the judged band is
// refused with nothing written.
void TellOutcome(const sim::CorrectionResult &corrected, const sim::CutList *list = nullptr);

int CompareWith(DesignInputs &design, const std::string &path, const Arguments &given,
                bool corrected, const sim::CorrectionSettings &settings = {})
{
    const std::string where = *ValueOrDefault(given, &Arguments::measuredAt);
    sim::MeasuredAt at = sim::MeasuredAt::Cable;
    if (where == sim::kMeasuredAtDipoleWord)
        at = sim::MeasuredAt::Dipole;
    else if (where != sim::kMeasuredAtCableWord)
        return Refuse(present::MeasuredAtText(sim::kMeasuredAtCableWord, sim::kMeasuredAtDipoleWord,
                                              QuotedInput(where)));
    sim::DownLead lead;
    const std::string kind = *ValueOrDefault(given, &Arguments::cable);
    if (kind == sim::kSolidCableWord)
        lead.kind = kSolidPeCable;
    else if (kind != sim::kFoamCableWord)
        return Refuse(present::CableKindText(sim::kFoamCableWord, sim::kSolidCableWord,
                                             QuotedInput(kind)));
    if (given.cableLength) {
        const TypedNumber metres = ReadTypedNumber(present::kCableLengthName, *given.cableLength);
        if (!metres.value)
            return Refuse(present::CableLengthText(QuotedInput(*given.cableLength), metres.error));
        if (!(*metres.value > 0 && *metres.value <= sim::kLongestLeadMetres))
            return Refuse(present::CableLengthText(QuotedInput(*given.cableLength),
                                                   present::CableLengthRange(sim::kLongestLeadMetres)));
        lead.metres = *metres.value;
    }
    std::string error;
    const std::optional<sim::YagiModel> model = ModelOf(design, error);
    if (!model)
        return Unmodelled(error);
    if (error = present::BuildInputsError(design.build, *model); !error.empty())
        return RefuseValues(error);
    const sim::MeasurementFile file = sim::ReadMeasurementFile(path, sim::ReadRangeOf(*model));
    if (!file.measurement)
        return RefuseValues(present::UnreadableMeasurement(file));
    if (const sim::ComparisonRefusal uncovered = sim::CoverageRefusal(*model, *file.measurement))
        return RefuseValues(present::ComparisonRefusalText(uncovered));

    QCoreApplication application(applicationArgc, applicationArgv);
    qInstallMessageHandler(QtMessages);
    sim::Nec2cRunner runner;
    sim::CompareBench bench;
    std::optional<sim::CorrectionResult> found;
    if (corrected) {
        found = sim::CorrectBlocking(runner, *model, {}, settings);
        if (!found->ok)
            return Fail(present::FailureText(found->failure));
        bench.corrected(*found);
    } else {
        const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, *model);
        if (!outcome.ok)
            return Fail(present::FailureText(outcome.failure));
        bench.simulated(*model, outcome.output);
    }
    const sim::ComparedAntenna &antenna = *bench.antenna();
    const sim::Comparison comparison =
        sim::CompareMeasurement(antenna.model, antenna.output, *file.measurement, at, lead);
    if (comparison.refusal)
        return RefuseValues(present::ComparisonRefusalText(comparison.refusal));
    std::string table;
    try {
        const std::vector<sim::ElementTrim> trims = sim::ElementTrims(
            sim::MakeCutList(antenna.model, design.build), comparison.trimPercent);
        table = sim::ComparisonTable(
            comparison, trims,
            present::ComparisonAdvice(antenna, *file.measurement, comparison, trims));
    } catch (const RoundingOverflow &) {
        return Fail(present::kOverflowMessage);
    }
    if (!Write(stdout, table))
        return Fail(present::NotWrittenText("Sammenligningen"));
    if (found)
        TellOutcome(*found);
    return kExitDone;
}

// What the correction could not hold, what the workshop will not do as the
// cut list says (when given), what might help where not even a moved dipole
// holds the goals, and what holding the front-to-back ratio cost in gain, on
// standard error.
void TellOutcome(const sim::CorrectionResult &corrected, const sim::CutList *list)
{
    std::vector<std::string> sentences = present::UnreachedLines(corrected);
    if (list)
        for (const std::string &warning : present::WorkshopWarnings(*list))
            sentences.push_back(warning);
    if (const std::string advice = present::AdviceText(corrected); !advice.empty())
        sentences.push_back(advice);
    for (const std::string &trade :
         present::GainTradeLines(corrected, present::CommandLineControls()))
        sentences.push_back(trade);
    for (const std::string &sentence : sentences)
        Write(stderr, "korvatin: " + sentence + "\n");
}

// The lengths found for the rods of the design, then the sweep of the
// antenna cut to them; a goal the correction could not reach is told on
// standard error.
int SimulateCorrected(DesignInputs &design, const std::string &, const Arguments &given)
{
    return WithNec2c(design, [&given](sim::Nec2cRunner &runner, const sim::YagiModel &model) -> int {
        const sim::CorrectionResult corrected =
            sim::CorrectBlocking(runner, model, {}, SettingsFor(given));
        if (!corrected.ok)
            return Fail(present::FailureText(corrected.failure));
        if (!Write(stdout, sim::CorrectedLengthLines(model, corrected) +
                               sim::SweepTable(corrected.model, corrected.output)))
            return Fail(present::NotWrittenText("Tabellen"));
        TellOutcome(corrected);
        return kExitDone;
    });
}

// The antenna found for the rods of the design, as the builder cuts it from
// the boom and the balun's cable; a goal the correction could not reach is
// told on standard error, as with --simulate --correct.
int WriteCutList(DesignInputs &design, const std::string &, const Arguments &given)
{
    return WithNec2c(design, [&design, &given](sim::Nec2cRunner &runner,
                                               const sim::YagiModel &model) -> int {
        if (const std::string error = present::BuildInputsError(design.build, model); !error.empty())
            return RefuseValues(error);
        const sim::CorrectionResult corrected =
            sim::CorrectBlocking(runner, model, {}, SettingsFor(given));
        if (!corrected.ok)
            return Fail(present::FailureText(corrected.failure));
        sim::CutList list;
        std::string table;
        try {
            list = sim::MakeCutList(corrected.model, design.build);
            table = sim::CutListTable(list);
        } catch (const RoundingOverflow &) {
            return Fail(present::kOverflowMessage);
        }
        if (!Write(stdout, table))
            return Fail(present::NotWrittenText("Listen"));
        TellOutcome(corrected, &list);
        return kExitDone;
    });
}

// The build sheet of the lengths found for the rods of the design, as a
// PDF; a goal the correction could not reach is told on standard error, as
// with --simulate --correct.
int WriteBuildSheet(DesignInputs &design, const std::string &path, const Arguments &given)
{
    std::string error;
    const std::optional<sim::YagiModel> model = ModelOf(design, error);
    if (!model)
        return Unmodelled(error);
    const sim::BuildInputs &inputs = design.build;
    error = present::BuildInputsError(inputs, *model);
    if (!error.empty())
        return RefuseValues(error);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QtMessages);
    QGuiApplication application(applicationArgc, applicationArgv);
    QGuiApplication::setApplicationName(QStringLiteral("Korvatin"));
    RegisterFonts();

    sim::Nec2cRunner runner;
    const sim::CorrectionResult corrected =
        sim::CorrectBlocking(runner, *model, {}, SettingsFor(given));
    if (!corrected.ok)
        return Fail(present::FailureText(corrected.failure));
    // The same antenna with doubled segments: the model's uncertainty
    // beside its figures, left out when that deck cannot be run.
    const sim::SimulationOutcome finer = sim::SimulateBlocking(runner, corrected.model, 2);
    BuildSheetSource source = SourceOfCorrection(corrected, inputs);
    if (finer.ok)
        source.finer = finer.figures;
    BuildSheet sheet;
    try {
        sheet = BuildSheetOf(source);
    } catch (const RoundingOverflow &) {
        return Fail(present::kOverflowMessage);
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(kPdfDpi);
    const QString written = PrintWholePdfTo(
        path, printer, [&sheet](QPrinter &pdf) { return PrintBuildSheetToPrinter(pdf, sheet); });
    if (!written.isEmpty())
        return Fail(written.toStdString());
    TellOutcome(corrected, &source.cutList);
    return kExitDone;
}

// The verdict on the antenna and figures, beside the same antenna simulated
// with every wire's segments doubled: the difference is the model's
// uncertainty. A finer deck that cannot be run leaves it unstated.
int WriteVerdictOf(sim::NecRunner &runner, const sim::YagiModel &model,
                   const sim::SimulationFigures &figures)
{
    const sim::SimulationOutcome finer = sim::SimulateBlocking(runner, model, 2);
    // The remedies name the command line's options.
    if (!Write(stdout, sim::VerdictTable(figures, finer.ok ? &finer.figures : nullptr,
                                         present::VerdictLines(figures,
                                                               present::CommandLineControls()))))
        return Fail(present::NotWrittenText("Dommen"));
    if (!finer.ok)
        Write(stderr,
              "korvatin: " +
                  present::UncertaintyFailedText(OneLine(present::FailureText(finer.failure))) +
                  "\n");
    return kExitDone;
}

int WriteVerdict(DesignInputs &design, const std::string &)
{
    return WithNec2c(design, [](sim::Nec2cRunner &runner, const sim::YagiModel &model) -> int {
        const sim::SimulationOutcome outcome = sim::SimulateBlocking(runner, model);
        if (!outcome.ok)
            return Fail(present::FailureText(outcome.failure));
        return WriteVerdictOf(runner, model, outcome.figures);
    });
}

// The verdict on the antenna cut to the lengths the correction finds; a
// goal it could not reach is told on standard error, as with --simulate --correct.
int WriteCorrectedVerdict(DesignInputs &design, const std::string &, const Arguments &given)
{
    return WithNec2c(design, [&given](sim::Nec2cRunner &runner, const sim::YagiModel &model) -> int {
        const sim::CorrectionResult corrected =
            sim::CorrectBlocking(runner, model, {}, SettingsFor(given));
        if (!corrected.ok)
            return Fail(present::FailureText(corrected.failure));
        const int status = WriteVerdictOf(runner, corrected.model, corrected.figures);
        TellOutcome(corrected);
        return status;
    });
}

// What each option that works on a design does with it and its value, with
// the modifier that changes it, when given.
struct ActionRun
{
    std::optional<std::string> Arguments::*slot;
    std::optional<std::string> Arguments::*modifier;
    int (*run)(DesignInputs &design, const std::string &value, const Arguments &given);
};

// A run that needs no more than the design and its action's value.
template <int (*run)(DesignInputs &, const std::string &)>
int Plain(DesignInputs &design, const std::string &value, const Arguments &)
{
    return run(design, value);
}

int Compare(DesignInputs &design, const std::string &path, const Arguments &given)
{
    return CompareWith(design, path, given, false);
}

int CompareCorrected(DesignInputs &design, const std::string &path, const Arguments &given)
{
    return CompareWith(design, path, given, true, SettingsFor(given));
}

constexpr ActionRun kActionRuns[] = {
    {&Arguments::report, nullptr, Plain<WriteReport>},
    {&Arguments::pdf, nullptr, Plain<WritePdf>},
    {&Arguments::nec, nullptr, Plain<WriteNecDeck>},
    {&Arguments::simulate, nullptr, Plain<Simulate>},
    {&Arguments::simulate, &Arguments::correct, SimulateCorrected},
    {&Arguments::cutlist, nullptr, WriteCutList},
    {&Arguments::s1p, nullptr, Plain<WriteS1p>},
    {&Arguments::buildSheet, nullptr, WriteBuildSheet},
    {&Arguments::verdict, nullptr, Plain<WriteVerdict>},
    {&Arguments::verdict, &Arguments::correct, WriteCorrectedVerdict},
    {&Arguments::compare, nullptr, Compare},
    {&Arguments::compare, &Arguments::correct, CompareCorrected},
};

} // namespace

int RunCommandLine(int argc, char *argv[])
{
    const SignalEnding ending;
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ParsedArguments parsed = ParseArguments(words);
    if (!parsed.error.empty())
        return Refuse(parsed.error);
    const Arguments &given = parsed.arguments;

    std::string error;
    const OptionRow *action = ChooseAction(given, error);
    if (!action)
        return Refuse(error);
    if (action->slot == &Arguments::help)
        return WriteOut(HelpText(), "Hjælpen");
    if (action->slot == &Arguments::version)
        return WriteOut("korvatin " KORVATIN_VERSION "\n", "Versionen");
    if (const std::string refused = GoalRefusal(given, *action); !refused.empty())
        return Refuse(refused);

    DesignInputsRead design = ReadDesignArguments(given);
    if (!design.inputs)
        return Refuse(design.error);
    // The run of a modifier given, else the action's own.
    const ActionRun *chosen = nullptr;
    for (const ActionRun &run : kActionRuns) {
        if (run.slot != action->slot)
            continue;
        if (run.modifier ? bool(given.*run.modifier) : !chosen)
            chosen = &run;
    }
    if (!chosen)
        return Refuse(present::NotHereText(action->name));
    return chosen->run(*design.inputs, *(given.*chosen->slot), given);
}

} // namespace korvatin::cli
