/*
 * Drives the simulation window through the main window by clicks and typed text, with a fake
 * runner in place of nec2c so that the test decides when an answer comes and what it holds. The
 * usual path is to calculate a design, open the window, look at the deck the runner was given,
 * reply with a stored or made-up output, and compare what is shown, saved or printed with values
 * worked out from the same output. Seams for messages, printing and files take the place of
 * dialogs and record what passed through them. Closed windows are deleted later by Qt, so tests
 * that look for their end send the deferred deletions themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "analysis/simulation.h"
#include "presentation/measurement_text.h"
#include "building/build_inputs.h"
#include "building/cut_list.h"
#include "engine/engine.h"
#include "presentation/cut_list_text.h"
#include "presentation/refusal_text.h"
#include "engine/number_text.h"
#include "nec/nec_runner.h"
#include "nec/received_band.h"
#include "pdf_page_reader.h"
#include "presentation/face_text.h"
#include "presentation/simulation_text.h"
#include "print/build_sheet_printer.h"
#include "resources/fonts.h"
#include "ui/construction_window.h"
#include "ui/file_seam.h"
#include "ui/main_window.h"
#include "ui/measurement_panel.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"
#include "ui/simulation_text.h"
#include "ui/simulation_window.h"

using namespace korvatin;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand where
// QString does, also when Qt is built inside a namespace. With it a failed comparison prints the
// text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// dab5.out is nec2c's output for dab5.nec, the deck of the band III road
// below (12C DAB1, 5 elements at 0,20, folded dipole, 0,8 cm rods) lying
// down; dab5_upright.out for the same antenna upright, as the window first
// simulates it.
QString Fixture(const char *name)
{
    QFile file(QStringLiteral(KORVATIN_NEC_FIXTURES "/") + QString::fromLatin1(name));
    // A file that cannot be opened gives an empty string, not a failure. A test that builds its
    // expected values on the text should check that it is not empty first, or it compares nothing
    // with nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// nec2c as the window meets it, with the test pulling the strings: it keeps
// the decks it was given and replies when told to.
class FakeRunner : public sim::NecRunner
{
public:
    // The counter belongs to the test, not to the runner, because the runner is deleted with its
    // window and the count is read after that.
    explicit FakeRunner(int &cancels) : m_cancels(cancels) {}
    void start(const QString &deck) override
    {
        // Decks are added and never cleared, so a test can tell by their number whether a change
        // in the window started another run on the same runner.
        decks << deck;
        m_running = true;
    }
    // Each call counts, also one made while nothing runs. A test that expects no cancel after a
    // reply therefore checks that the window leaves an idle runner alone.
    void cancel() override
    {
        m_running = false;
        ++m_cancels;
    }
    bool isRunning() const override { return m_running; }

    // The runner is idle before the signal goes out, because the window may start the next deck
    // while it handles the answer. Were the flag cleared after the signal, that new run would be
    // marked as ended and the loops that answer a correction would stop after one deck.
    void reply(const QString &output)
    {
        m_running = false;
        emit finished(output);
    }
    void fail(const sim::SimulationFailure &failure)
    {
        // Cleared before the signal for the same reason as in reply: whoever handles the failure
        // must meet a runner that is no longer running.
        m_running = false;
        emit failed(failure);
    }

    QStringList decks;

private:
    int &m_cancels;
    bool m_running = false;
};

// Collects the errors that would have been shown in a dialog, so that no test waits for someone to
// press a button. Tests that go through several cases clear the list between them.
struct RecordingMessages : MessageSeam
{
    QStringList shown;
    void showError(QWidget *, const QString &text) override { shown << text; }
};

// Answers the printer dialog. The printout goes to a PDF at the path in file, which the test must
// set before it clicks; with cancel set the printer is left untouched and no file may appear.
struct PdfPrinting : PrintSeam
{
    QString file;
    bool cancel = false;
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        if (cancel)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    }
};

// Answers both file dialogs with paths the test has set beforehand. An empty path is what a
// cancelled dialog gives.
struct ChosenFile : FileSeam
{
    QString answer; // empty: the person cancels
    QString suggested;
    QString opened; // the file to read; empty: the person cancels
    QString chooseSaveFile(QWidget *, const QString &, const QString &suggestedName,
                           const QString &) override
    {
        // Noted before the answer is given, so the suggested name can be checked also in the case
        // where the person cancels.
        suggested = suggestedName;
        return answer;
    }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return opened; }
};

QString Comma(double value, int decimals)
{
    // QString::number writes a decimal point whatever the locale is, so replacing the point is
    // enough: 11.456 with two decimals becomes "11,46". Thousands get no separator.
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The value the figure panel shows beside a figure's name.
QString ValueBeside(const SimulationWindow &window, const QString &label)
{
    // The figures lie in a grid with the name in one column and its value in the next. The
    // function looks for a label with exactly the name given and returns the text of the cell to
    // its right. When something is missing it returns a text in angle brackets, which no figure
    // equals and which tells in the failure message what was not found.
    auto *grid = qobject_cast<QGridLayout *>(window.figurePanel->layout());
    if (!grid)
        return QStringLiteral("<no grid>");
    for (int i = 0; i < grid->count(); ++i) {
        // A grid item can be a spacer or a nested layout without a widget; the cast gives null for
        // that and the item is passed over.
        auto *name = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
        if (!name || name->text() != label)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        // The index counts items in the order they were added, not by place, so the row and column
        // have to be asked for.
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (QLayoutItem *beside = grid->itemAtPosition(row, column + 1))
            if (auto *value = qobject_cast<QLabel *>(beside->widget()))
                return value->text();
    }
    return QStringLiteral("<no figure ") + label + QLatin1Char('>');
}

// Returns the first series with the name, or null when there is none or when that series is not a
// line. Callers that go on to use the points check for null first.
QLineSeries *SeriesNamed(QChartView *view, const QString &name)
{
    for (QAbstractSeries *series : view->chart()->series())
        if (series->name() == name)
            return qobject_cast<QLineSeries *>(series);
    return nullptr;
}

// Holds a main window and what it is given from outside: the design, the seams for messages,
// printing and files, and a factory for runners. The tests reach the simulation window only
// through the main window, as a person would, and use runner to answer in place of nec2c.
class SimulationWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(state, messages, printing);
        // The factory is called whenever a window needs a runner, and runner then points at the
        // newest one. Once a correction has started, that is the search's runner and no longer the
        // one that simulated the printed lengths.
        form->setSimulationSeams({[this] {
                                      runner = new FakeRunner(cancels);
                                      ++runnersMade;
                                      return runner.data();
                                  },
                                  &files});
        form->show();
        // The tests ask widgets whether they are visible and click them, which needs the main
        // window to be up on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        // The main window goes first, while the counter and the seams it refers to are still
        // there. The members after form would otherwise be destroyed before it, and ending a
        // running simulation writes to cancels. The deletions Qt has put off are then carried out
        // here, since no event loop runs after the test to do it.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    void selectChannel(const QString &item)
    {
        const int index = form->controls().channelBox->findText(item);
        ASSERT_GE(index, 0);
        form->controls().channelBox->setCurrentIndex(index);
        // Setting the index in code does not send activated, which Qt keeps for a choice made by
        // the user. It is sent by hand so the main window reacts as it would to a person.
        emit form->controls().channelBox->activated(index);
    }
    // The band III road: a DAB block, 5 elements at 0,20, folded dipole.
    void calculateDabDesign()
    {
        selectChannel(QStringLiteral("12C DAB1 (Nationalt)"));
        // The arrays count from zero in the order of the buttons: 2 is the button for 5 elements,
        // and 1 below is the spacing 0,20.
        click(form->controls().elementCountButtons[2]);
        click(form->controls().spacingButtons[1]);
        click(form->controls().foldedDipoleButton);
        click(form->controls().calculateButton);
        ASSERT_TRUE(form->controls().simulateButton->isEnabled());
    }
    // Opens the window for the result shown and returns it.
    SimulationWindow *openSimulation()
    {
        // Gives null when the design is refused. For a result that already has a window it gives
        // that same window and makes no new runner.
        click(form->controls().simulateButton);
        return form->simulationWindow();
    }
    // Builds the model from the design state and the choices standing in the main window now. It
    // has to be called while these are still the ones the simulation was opened for; after another
    // spacing is clicked it describes a different antenna.
    sim::YagiModel expectedModel() const
    {
        const sim::ModelResult modelled = sim::ModelFromDesign(state, form->currentChoices());
        EXPECT_TRUE(modelled.model.has_value()) << present::FailureText(modelled.failure);
        // A refused design gives an empty model after the failed check, since a function with a
        // return value cannot end the test itself.
        return modelled.model.value_or(sim::YagiModel{});
    }
    // The report as plain lines, taken before and after an action to show that the simulation does
    // not touch it.
    QStringList memoLines() const
    {
        QStringList lines;
        for (QTextBlock b = form->controls().reportMemo->document()->begin(); b.isValid();
             b = b.next())
            lines << b.text();
        return lines;
    }

    DesignState state;
    RecordingMessages messages;
    PdfPrinting printing;
    ChosenFile files;
    std::unique_ptr<MainWindow> form;
    // Becomes null by itself when the window that owns the runner is deleted, which is how the
    // tests see that a runner went with its window.
    QPointer<FakeRunner> runner;
    // Shared by the runners made in a test, finer twins included. Tests set it to zero or note its
    // value just before the step they want to count.
    int cancels = 0;
    int runnersMade = 0;
};

} // namespace

TEST_F(SimulationWindowTest, OpensAtOnceAndShowsNec2csFiguresWhenTheyCome)
{
    calculateDabDesign();
    // Worked out before the window opens and from the same state, so the deck and the figures have
    // something independent of the window to be compared with.
    const sim::YagiModel model = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(runner, nullptr);

    // Open before nec2c has answered: the design, the work going on.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->designLine->text(), QString::fromStdString(model.designLine));
    EXPECT_FALSE(window->designLine->text().isEmpty());
    EXPECT_TRUE(window->progress->isVisible());
    EXPECT_FALSE(window->udskrivSimulering->isEnabled());
    EXPECT_TRUE(window->gemNec->isEnabled()) << "the deck is there before the run";
    EXPECT_EQ(runner->decks,
              QStringList{QString::fromStdString(sim::WriteDeck(model, sim::PlanSweep(model)))});

    // This output is for the antenna lying down, while the deck the window sent is upright. That
    // does no harm here, as the test only asks that the window shows what its own reading of the
    // same text gives.
    const QString canned = Fixture("dab5.out");
    ASSERT_FALSE(canned.isEmpty());
    runner->reply(canned);

    const sim::ReadResult read = sim::ReadNecOutput(canned.toStdString());
    ASSERT_TRUE(read.output.has_value()) << present::FailureText(read.failure);
    const sim::NecOutput &output = *read.output;
    const sim::SimulationFigures f = sim::Analyse(model, output);
    const sim::FrequencyResult &c = f.centre;
    // The sign is written apart from the number, which is why the absolute value is formatted
    // below. A reactance of -12.46 gives " - j" and "12,5".
    const QString sign = c.z.x < 0 ? QStringLiteral(" - j") : QStringLiteral(" + j");
    // Each figure's Danish name with the text that must stand beside it, formatted here from the
    // analysis. The gain is given twice, over an isotropic antenna and over a dipole, which lie
    // 2.15 dB apart: 11,00 dBi is 8,85 dBd.
    const std::pair<const char *, QString> shown[] = {
        {"Forstærkning fremad",
         Comma(c.forwardDbi, 2) + " dBi = " + Comma(c.forwardDbi - 2.15, 2) + " dBd"},
        {"Forstærkning ifølge tabellen", "ca. 11 dB"},
        {"Front/bag-forhold", Comma(c.forwardDbi - c.backDbi, 1) + " dB"},
        {"Fødeimpedans", Comma(c.z.r, 1) + sign + Comma(std::abs(c.z.x), 1) + " Ω"},
        {"SWR mod 300 Ω (4:1 balun)", Comma(sim::Swr(c.z, 300), 2)},
        {"Laveste forstærkning", Comma(f.bandMinGainDbi, 2) + " dBi"},
        {"Laveste front/bag-forhold", Comma(f.bandMinFbDb, 1) + " dB"},
        {"Højeste SWR", Comma(f.bandMaxSwr, 2)},
    };
    for (const auto &[label, value] : shown)
        EXPECT_EQ(ValueBeside(*window, QString::fromUtf8(label)), value) << label;
    // Only the start of the text is compared; what the window writes after the frequency is left
    // open.
    EXPECT_TRUE(ValueBeside(*window, "Bedste forstærkning ved")
                    .startsWith(Comma(f.bestGainMHz, 2) + " MHz"))
        << ValueBeside(*window, "Bedste forstærkning ved").toStdString();
    // Each sentence of the verdict is looked for by itself, so the test does not depend on how the
    // window joins them. The check that the text is not empty covers the case of no sentences at
    // all, which the loop would let through.
    for (const std::string &sentence : present::VerdictLines(f))
        EXPECT_TRUE(window->verdict->text().contains(QString::fromStdString(sentence))) << sentence;
    EXPECT_FALSE(window->verdict->text().isEmpty());

    // The plots carry the sweep and the pattern as nec2c gave them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    // The plots are drawn after the figures, so the wait above must come before any series is
    // looked up. Until then the lookup could return null.
    QLineSeries *gain = SeriesNamed(window->gainPlot, "Forstærkning fremad (dBi)");
    ASSERT_NE(gain, nullptr);
    ASSERT_EQ(gain->count(), qsizetype(output.sweep.size()));
    for (qsizetype i = 0; i < gain->count(); ++i) {
        // The points must be exactly those nec2c gave, without rounding or thinning.
        EXPECT_EQ(gain->at(i), QPointF(output.sweep[i].mhz, output.sweep[i].forwardDbi)) << i;
    }
    ASSERT_NE(SeriesNamed(window->swrPlot, "SWR"), nullptr);
    EXPECT_EQ(SeriesNamed(window->swrPlot, "SWR")->count(), qsizetype(output.sweep.size()));
    QLineSeries *pattern = SeriesNamed(window->patternPlot, "Forstærkning (dBi)");
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->count(), qsizetype(output.pattern.size()));
    // With steps of at most 2 degrees, checked in the loop below, 181 points make 180 steps and
    // can reach all the way round, 360 degrees. Fewer points would leave a gap in the curve.
    ASSERT_GE(pattern->count(), 181);
    for (qsizetype i = 1; i < pattern->count(); ++i)
        EXPECT_LE(pattern->at(i).x() - pattern->at(i - 1).x(), 2.0 + 1e-9) << i;
    // The received band is drawn as an area whose upper edge runs from the low to the high end of
    // the band. Both ends must be the model's own values.
    bool bandMarked = false;
    for (QAbstractSeries *series : window->gainPlot->chart()->series())
        if (auto *area = qobject_cast<QAreaSeries *>(series))
            bandMarked = area->upperSeries()->at(0).x() == model.bandLowMHz &&
                         area->upperSeries()->at(1).x() == model.bandHighMHz;
    EXPECT_TRUE(bandMarked);

    EXPECT_FALSE(window->progress->isVisible());
    EXPECT_TRUE(window->udskrivSimulering->isEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A way for a run to go wrong, played on the fake runner, and the text it must lead to. The cause
// is a function so that it can be worked out from the same failure the runner was given.
struct FailureCase
{
    const char *name;
    std::function<void(FakeRunner &)> happen;
    std::function<QString()> cause; // the Danish text the window must show
};

// The DAB design opens mounted upright, and both planes of its pattern are
// drawn under captions that say which plane each is and how the elements
// lie; choosing the level mounting simulates the antenna again, lying down.
TEST_F(SimulationWindowTest, ShowsBothPlanesAndSimulatesAgainWhenThePolarisationChanges)
{
    calculateDabDesign();
    const sim::YagiModel model = expectedModel();
    // The rest of the test turns the antenna from upright to level, so it has to start upright.
    ASSERT_EQ(model.polarisation, Polarisation::Vertical);
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(window->polarisation, nullptr);
    EXPECT_EQ(window->polarisation->currentText(), QStringLiteral("Lodret (elementerne lodrette)"));

    // dab5_upright.out is nec2c's output for this design's upright deck.
    const QString canned = Fixture("dab5_upright.out");
    ASSERT_FALSE(canned.isEmpty());
    runner->reply(canned);
    const sim::ReadResult read = sim::ReadNecOutput(canned.toStdString());
    ASSERT_TRUE(read.output.has_value()) << present::FailureText(read.failure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    // The two pattern plots go through the same checks: each with its caption, the points it
    // should draw and its title. The points are held by reference, so the reading above has to
    // stay alive through the loop.
    const struct
    {
        QChartView *view;
        QLabel *caption;
        const std::vector<sim::PatternPoint> &cut;
        const char *title;
    } planes[] = {
        {window->patternPlot, window->patternCaption, read.output->pattern,
         "Vandret plan (elementerne lodrette) ved 227,36 MHz"},
        {window->elevationPlot, window->elevationCaption, read.output->elevation,
         "Lodret plan (elementerne lodrette) ved 227,36 MHz"},
    };
    for (const auto &plane : planes) {
        // Whole, over the plot, taking a second line where the plot is narrow.
        EXPECT_EQ(plane.caption->text(), QString::fromUtf8(plane.title));
        EXPECT_TRUE(plane.caption->wordWrap());
        EXPECT_TRUE(plane.caption->isVisible());
        EXPECT_TRUE(plane.view->chart()->title().isEmpty()) << "written once";
        QLineSeries *curve = SeriesNamed(plane.view, "Forstærkning (dBi)");
        ASSERT_NE(curve, nullptr) << plane.title;
        // The curve must hold every direction of its own cut; a plot that was given the other
        // plane's points fails on the angles or in the comparison of shapes below.
        ASSERT_EQ(curve->count(), qsizetype(plane.cut.size())) << plane.title;
        ASSERT_GE(curve->count(), 181);
        // Upright, the horizontal plane has no null at the sides; the
        // vertical plane, which holds the elements, has.
        EXPECT_EQ(curve->at(45).x(), plane.cut[45].phiDeg);
    }
    // The points lie 2 degrees apart from the front, so index 45 is 45 x 2 = 90 degrees, straight
    // to the side in the horizontal plane and straight up or down in the vertical one.
    EXPECT_GT(read.output->pattern[45].dbi, -30) << "across the elements at 90 degrees";
    EXPECT_LT(read.output->elevation[45].dbi, read.output->pattern[45].dbi - 10)
        << "along the elements at 90 degrees";

    const int level =
        window->polarisation->findText(QStringLiteral("Vandret (elementerne vandrette)"));
    ASSERT_GE(level, 0);
    window->polarisation->setCurrentIndex(level);
    // As with the channel, only this signal tells the window that a person has chosen.
    emit window->polarisation->activated(level);
    // The same antenna with nothing but the mounting changed. Its deck must be what the window
    // sends next, on the runner it already has, so that decks holds the upright deck first and the
    // level one last.
    sim::YagiModel lying = model;
    lying.polarisation = Polarisation::Horizontal;
    ASSERT_FALSE(runner->decks.isEmpty());
    EXPECT_EQ(runner->decks.last(),
              QString::fromStdString(sim::WriteDeck(lying, sim::PlanSweep(lying))));
    EXPECT_EQ(window->session().model().polarisation, Polarisation::Horizontal);
    // The stored answers are nec2c's to the decks the window writes today
    // (fixtures/make_fixtures.sh writes them again).
    EXPECT_EQ(runner->decks.first(), Fixture("dab5_upright.nec"));
    EXPECT_EQ(runner->decks.last(), Fixture("dab5.nec"));
}

TEST_F(SimulationWindowTest, AFailedRunIsToldInTheWindowAndTheMainWindowStaysAsItIs)
{
    sim::SimulationFailure missing = sim::Failure(sim::FailureKind::ProgramMissing);
    missing.said = "nec2c";
    // This arrives as a finished run, not as a failed one. The window has to find out itself that
    // the text holds no results and give the reader's reason.
    const QString garbage = QStringLiteral("Segmentation fault\n");
    const FailureCase cases[] = {
        {"engine failed", [&](FakeRunner &r) { r.fail(missing); },
         [&] { return QString::fromStdString(present::FailureText(missing)); }},
        {"nothing usable",
         [&](FakeRunner &r) { r.reply(garbage); },
         [&] {
             return QString::fromStdString(
                 present::FailureText(sim::ReadNecOutput(garbage.toStdString()).failure));
         }},
    };
    calculateDabDesign();
    // What the main window shows and holds before the failures, to be compared after each of them.
    const QStringList memo = memoLines();
    const double centre = state.centreFreq, rod = state.rodDiameter;
    for (const FailureCase &c : cases) {
        SimulationWindow *window = openSimulation();
        ASSERT_NE(window, nullptr) << c.name;
        c.happen(*runner);
        const QString cause = c.cause();
        ASSERT_FALSE(cause.isEmpty()) << c.name;
        // The status line says that it failed and the placeholder, standing where the results
        // would be, gives the cause. No message box may come on top of that, which the last check
        // of the round confirms.
        EXPECT_TRUE(window->status->text().contains("mislykkedes")) << c.name;
        EXPECT_TRUE(window->placeholder->isVisible()) << c.name;
        EXPECT_TRUE(window->placeholder->text().contains(cause)) << c.name;
        EXPECT_FALSE(window->progress->isVisible()) << c.name;
        EXPECT_FALSE(window->udskrivSimulering->isEnabled()) << c.name;
        EXPECT_TRUE(window->runs().isEmpty()) << c.name;

        EXPECT_EQ(memoLines(), memo) << c.name;
        EXPECT_TRUE(form->controls().resultPanel->isVisible()) << c.name;
        EXPECT_TRUE(form->controls().printButton->isEnabled()) << c.name;
        EXPECT_TRUE(form->controls().simulateButton->isEnabled()) << c.name;
        EXPECT_EQ(state.centreFreq, centre) << c.name;
        EXPECT_EQ(state.rodDiameter, rod) << c.name;
        EXPECT_TRUE(messages.shown.isEmpty()) << c.name;
        // A result has one window, so without closing it the next case would be given this one
        // again, with the failure already in it.
        window->close();
    }
}

// A design that the main window calculates without complaint but that cannot be built as a model
// for nec2c.
struct AbsurdDesign
{
    const char *name;
    bool folded;
    double rodDiameter;
    double endGap;
};

TEST_F(SimulationWindowTest, ADesignThatCannotBeModelledIsRefusedWithAMessage)
{
    const AbsurdDesign cases[] = {
        {"rod thicker than the spacing allows", true, 40, kDefaultEndGap},
        {"gap wider than the dipole", false, kDefaultRodDiameter, 150},
    };
    for (const AbsurdDesign &c : cases) {
        messages.shown.clear();
        // The values are written straight into the design state, past the construction window and
        // whatever it accepts, so that they reach the model.
        state.rodDiameter = c.rodDiameter;
        state.endGap = c.endGap;
        selectChannel(QStringLiteral("21"));
        click(c.folded ? form->controls().foldedDipoleButton : form->controls().splitDipoleButton);
        click(form->controls().calculateButton);
        // The calculation itself must succeed. The refusal belongs to the step from design to
        // model, and the button has to be open for a person to meet it.
        ASSERT_TRUE(form->controls().simulateButton->isEnabled()) << c.name;
        const QStringList memo = memoLines();
        const sim::ModelResult refused = sim::ModelFromDesign(state, form->currentChoices());
        ASSERT_FALSE(refused.model.has_value()) << c.name;

        click(form->controls().simulateButton);
        EXPECT_EQ(messages.shown,
                  QStringList{QString::fromStdString(present::FailureText(refused.failure))})
            << c.name;
        EXPECT_TRUE(refused.failure) << c.name;
        EXPECT_EQ(form->simulationWindow(), nullptr) << c.name;
        // The design is refused before any runner is made, so nec2c is never asked.
        EXPECT_EQ(runnersMade, 0) << c.name;
        EXPECT_EQ(memoLines(), memo) << c.name;
        EXPECT_TRUE(form->controls().resultPanel->isVisible()) << c.name;
        EXPECT_TRUE(form->controls().simulateButton->isEnabled()) << c.name;
    }
}

TEST_F(SimulationWindowTest, ClosingEndsTheEngineOnlyWhileItRuns)
{
    const std::pair<const char *, bool> cases[] = {{"while running", true},
                                                   {"after the reply", false}};
    calculateDabDesign();
    for (const auto &[name, running] : cases) {
        // The rounds share the counter, so it starts from zero in each of them.
        cancels = 0;
        // A guarded pointer, because the window is deleted during the round and must be seen to be
        // gone.
        QPointer<SimulationWindow> window = openSimulation();
        ASSERT_NE(window, nullptr) << name;
        if (!running)
            runner->reply(Fixture("dab5.out"));
        click(window->luk);
        // Closing only asks for the deletion. It is carried out here, since the test does not
        // return to an event loop before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fake has no twin for a finer model, so after the reply nothing runs and closing must
        // not cancel anything. While the first run is still going exactly one cancel is expected.
        EXPECT_EQ(cancels, running ? 1 : 0) << name;
        EXPECT_EQ(window, nullptr) << name << ": the closed window is gone";
        EXPECT_EQ(runner, nullptr) << name << ": and its runner with it";
    }

    // The main window going away takes a running simulation with it.
    cancels = 0;
    ASSERT_NE(openSimulation(), nullptr);
    // The main window is destroyed with a run still going. TearDown resets the same pointer again
    // afterwards, which does nothing to an empty one.
    form.reset();
    EXPECT_EQ(cancels, 1);
}

TEST_F(SimulationWindowTest, AWithdrawnResultLeavesTheWindowReadableAndMarkedOlder)
{
    calculateDabDesign();
    QPointer<SimulationWindow> older = openSimulation();
    ASSERT_NE(older, nullptr);
    runner->reply(Fixture("dab5.out"));
    const QString gainBefore = ValueBeside(*older, "Forstærkning fremad");
    EXPECT_FALSE(older->isOutdated());
    EXPECT_TRUE(older->outdatedNote->isHidden());
    EXPECT_EQ(openSimulation(), older.data()) << "the same result has one window";

    // Another spacing withdraws the result in the main window until it is calculated again, which
    // the closed simulate button shows. The window already open now belongs to a design that is no
    // longer there.
    click(form->controls().spacingButtons[2]);
    ASSERT_FALSE(form->controls().simulateButton->isEnabled());
    ASSERT_NE(older, nullptr) << "the window stays open";
    EXPECT_TRUE(older->isOutdated());
    EXPECT_TRUE(older->outdatedNote->isVisible());
    EXPECT_TRUE(older->outdatedNote->text().contains("tidligere design"));
    EXPECT_TRUE(older->windowTitle().contains("ældre design"));
    EXPECT_EQ(ValueBeside(*older, "Forstærkning fremad"), gainBefore) << "its figures stay";

    // Only a new calculation opens the way to a new window. The older one must stay beside it with
    // its own figures and its mark.
    click(form->controls().calculateButton);
    SimulationWindow *newer = openSimulation();
    ASSERT_NE(newer, nullptr);
    EXPECT_NE(newer, older.data());
    EXPECT_FALSE(newer->isOutdated());
    EXPECT_TRUE(older->isVisible());
}

TEST_F(SimulationWindowTest, NewRodsFromTheConstructionWindowMarkTheWindowOlder)
{
    // Stands on the stack although it has the main window as its parent. That works because it is
    // destroyed at the end of the test, before TearDown deletes the main window, and leaves its
    // parent's list of children by itself.
    ConstructionWindow form2(state, messages, form.get());
    form->setConstructionWindow(&form2);
    form2.setSplitDipoleSource([this] { return form->controls().splitDipoleButton->isChecked(); });
    calculateDabDesign();
    QPointer<SimulationWindow> window = openSimulation();
    ASSERT_NE(window, nullptr);

    // Closed without applying anything: the design is the same.
    QTimer::singleShot(0, &form2,
                       [&] { QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton); });
    // The timer was set before the click so that it fires inside the event loop the construction
    // window runs while it is open, and closes it from there. Set after the click it would come
    // too late.
    click(form->controls().constructionButton);
    ASSERT_TRUE(form->controls().resultPanel->isVisible());
    EXPECT_FALSE(window->isOutdated());

    // Thicker rods applied: the result stays shown, the simulation is of the rods before.
    QTimer::singleShot(0, &form2, [&] {
        // The new diameter is typed with a decimal comma and applied before the window is closed.
        // The three steps run in one go inside the open window.
        form2.controls().rodEdit->selectAll();
        QTest::keyClicks(form2.controls().rodEdit, "1,2");
        QTest::mouseClick(form2.controls().foldedApplyButton, Qt::LeftButton);
        QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
    });
    click(form->controls().constructionButton);
    ASSERT_EQ(state.rodDiameter, 1.2);
    ASSERT_TRUE(form->controls().resultPanel->isVisible());
    EXPECT_TRUE(window->isOutdated());
    // The rod is part of what a result is. With 1,2 cm in the design the window for 0,8 cm no
    // longer answers to it, and a second one is opened.
    EXPECT_NE(openSimulation(), window.data()) << "the new rods get a window of their own";
}

// A choice in the save dialog and what must come of it: the file that is left in the folder, if
// any, and whether the person is told of an error. A cancelled dialog gives neither.
struct SaveCase
{
    const char *name;
    const char *answer;  // relative to a temporary folder; nullptr: cancelled
    const char *written; // the file that must hold the deck; nullptr: none
    bool message;
    bool pipe = false; // the answer is a named pipe that nobody reads from
};

TEST_F(SimulationWindowTest, TheDeckIsSavedWhereThePersonChooses)
{
    const SaveCase cases[] = {
        {"named with the suffix", "a.nec", "a.nec", false},
        {"named without it", "antenne", "antenne.nec", false},
        {"cancelled", nullptr, nullptr, false},
        {"into a folder that is not there", "mangler/b.nec", nullptr, true},
        // Refused once no reader has come in the time a reader is given,
        // rather than holding the window for ever.
        {"into a named pipe nobody reads", "rør.nec", nullptr, true, true},
    };
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    for (const SaveCase &c : cases) {
        // A fresh folder for each case, removed at the end of the round, so the listing below can
        // only hold what this case wrote.
        QTemporaryDir dir;
        messages.shown.clear();
        files.answer = c.answer ? dir.filePath(QString::fromUtf8(c.answer)) : QString();
        if (c.pipe) {
            // The pipe is made under the very name the person chooses, before the click, so that
            // the window meets something at that path which is not a plain file.
            ASSERT_EQ(::mkfifo(QFile::encodeName(files.answer).constData(), 0600), 0);
        }
        click(window->gemNec);
        EXPECT_TRUE(files.suggested.endsWith(".nec")) << c.name;
        EXPECT_EQ(messages.shown.size(), c.message ? 1 : 0) << c.name;
        if (c.pipe) {
            EXPECT_TRUE(messages.shown.value(0).contains(QStringLiteral("som ingen læser fra")))
                << messages.shown.value(0).toStdString();
        }
        // This filter lists plain files only. A named pipe counts as a system file in Qt and is
        // left out, so the pipe's case expects an empty list although the pipe is still there.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.written ? QStringList{c.written} : QStringList{}) << c.name;
        if (c.written) {
            QFile saved(dir.filePath(QString::fromUtf8(c.written)));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
            // Compared with shownDeck, which holds the comment card about the lengths, and not
            // with deck, which is without it. The file must be the same text, character for
            // character.
            EXPECT_EQ(QString::fromUtf8(saved.readAll()), window->shownDeck()) << c.name;
        }
    }
}

TEST_F(SimulationWindowTest, TheSimulationPagePrintsWithItsFiguresAndPlots)
{
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    runner->reply(Fixture("dab5.out"));
    ASSERT_TRUE(window->udskrivSimulering->isEnabled());

    QTemporaryDir dir;
    printing.file = dir.filePath("simulering.pdf");
    // First the printer dialog is cancelled: nothing may be written. The second click then prints
    // to the same path.
    printing.cancel = true;
    click(window->udskrivSimulering);
    EXPECT_FALSE(QFile::exists(printing.file));

    printing.cancel = false;
    click(window->udskrivSimulering);
    // A busy cursor put on for the printing has to be taken off again when it is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());
    QString error;
    const QList<test::PdfPage> pages = test::ReadPdfPages(printing.file, &error);
    // The reader gives an empty list when it fails, so the count also catches a missing or broken
    // PDF, with the reader's error as explanation.
    ASSERT_EQ(pages.size(), 1) << error.toStdString();
    const test::PdfPage &page = pages.first();
    // A4 in points: 210 mm is 210 / 25.4 x 72 = 595.3 and 297 mm is 841.9.
    EXPECT_NEAR(page.size.width(), 595.3, 1);
    EXPECT_NEAR(page.size.height(), 841.9, 1);

    const sim::SimulationFigures f = window->runs().first().figures;
    // Of the verdict only the first six words are looked for, sections 0 to 5 between the spaces,
    // since the whole line may be broken over several lines on the paper.
    for (const QString &text : {window->designLine->text(),
                                VerdictLines(window->runs().first()).first().section(' ', 0, 5)})
        EXPECT_FALSE(test::FindText(page, text).isEmpty()) << text.toStdString();
    // Each figure on one line with its name, the value to the right.
    const std::pair<QString, QString> figures[] = {
        {"Forstærkning fremad", Comma(f.centre.forwardDbi, 2) + " dBi"},
        {"Højeste SWR", Comma(f.bandMaxSwr, 2)},
    };
    for (const auto &[label, value] : figures) {
        const QList<QRectF> labels = test::FindText(page, label);
        ASSERT_EQ(labels.size(), 1) << label.toStdString();
        // The value may occur elsewhere on the page, so the search starts at the right end of the
        // name. The two checks after it hold the value to the same line, within 2 points, and to
        // the right of the name.
        const std::optional<QRectF> shown = test::FindTextNear(page, value, labels[0].topRight());
        ASSERT_TRUE(shown.has_value()) << value.toStdString();
        EXPECT_NEAR(shown->top(), labels[0].top(), 2) << value.toStdString();
        EXPECT_GT(shown->left(), labels[0].right()) << value.toStdString();
    }

    QFile pdf(printing.file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The plots go into the PDF as pictures, so counting the image objects shows whether each of
    // the four was drawn.
    EXPECT_EQ(pdf.readAll().count("/Subtype /Image"), 4) << "gain, SWR and the two planes";
    const QString note = QStringLiteral("af det tidligere design.");
    EXPECT_TRUE(test::FindText(page, note).isEmpty());

    // Once the main window has moved on, the paper says so as well.
    click(form->controls().spacingButtons[2]);
    // The same window prints once more over the same file. Its result has been withdrawn in the
    // main window by now, and the note that was absent above must be on the paper.
    click(window->udskrivSimulering);
    const QList<test::PdfPage> again = test::ReadPdfPages(printing.file, &error);
    ASSERT_EQ(again.size(), 1) << error.toStdString();
    EXPECT_FALSE(test::FindText(again.first(), note).isEmpty());
}

TEST(SimulationText, ImpedanceWithTheDecimalComma)
{
    // The sign comes from the reactance and the number from its size: -12.46 is written "- j12,5".
    // A reactance of zero takes the plus.
    EXPECT_EQ(ImpedanceText({73.24, -12.46}), "73,2 - j12,5 Ω");
    EXPECT_EQ(ImpedanceText({300, 0}), "300,0 + j0,0 Ω");
}

// One run with the real engine, when it is installed.
TEST_F(SimulationWindowTest, TheRealEngineSimulatesAUhfDesign)
{
    if (QStandardPaths::findExecutable(QStringLiteral("nec2c")).isEmpty())
        GTEST_SKIP() << "nec2c is not installed";
    // Replaces the fake by the program's own way of starting nec2c. From here the runner member is
    // not used and the answers come in their own time, hence the waits of up to a minute.
    form->setSimulationSeams(ProgramSimulationSeams());
    selectChannel(QStringLiteral("35"));
    click(form->controls().elementCountButtons[4]);
    click(form->controls().calculateButton);
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    // The figures come first, the finer model still running for their ±.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window->runs().isEmpty() || !window->isRunning(); }, 60000));
    // The wait also ends when nothing runs any more, which is what a failed run looks like. This
    // check tells the two apart and prints the status line as the reason.
    ASSERT_EQ(window->runs().size(), 1) << window->status->text().toStdString();
    EXPECT_EQ(ValueBeside(*window, "Forstærkning fremad"),
              QString::fromStdString(DecimalText(window->runs().first().figures.centre.forwardDbi, 2)) + " dBi = " +
                  QString::fromStdString(DecimalText(window->runs().first().figures.centreDbd, 2)) + " dBd");
    // The finer model follows on a runner of its own, and its distance
    // comes as ± beside the figures.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ValueBeside(*window, "Højeste SWR").contains(QStringLiteral(" ± ")); },
        60000));
    ASSERT_TRUE(window->runs().first().finer.has_value());
    EXPECT_FALSE(window->isRunning());
    // The finer model should only move the lowest gain in the band a little. A difference of 0.3
    // dB or more would mean that the two decks do not describe the same antenna well enough for
    // the ± to make sense.
    EXPECT_LT(std::abs(window->runs().first().finer->bandMinGainDbi -
                       window->runs().first().figures.bandMinGainDbi),
              0.3);
}

namespace {

// The fake of nec2c with a twin for the finer model, which the test answers.
class TwinningRunner : public FakeRunner
{
public:
    TwinningRunner(int &cancels, QPointer<FakeRunner> &twinMade)
        : FakeRunner(cancels), m_cancels(cancels), m_twinMade(twinMade)
    {
    }
    // The function is const, yet it may write through the reference to the test's pointer, as
    // const covers the reference and not what it refers to.
    std::unique_ptr<sim::NecRunner> twin() const override
    {
        // The twin is a plain fake, so it has no twin of its own, and its cancels are added to the
        // same counter.
        auto twin = std::make_unique<FakeRunner>(m_cancels);
        m_twinMade = twin.get();
        return twin;
    }

private:
    // The base class keeps its reference private, so this class needs its own to pass on to the
    // twin.
    int &m_cancels;
    QPointer<FakeRunner> &m_twinMade;
};

} // namespace

// The figures come at once; the finer model runs after them and adds the
// model's uncertainty as ± to gain, both ratios and SWR, and the
// front-to-rear ratio stands beside the front-to-back ratio throughout.
TEST_F(SimulationWindowTest, TheFinerModelAddsItsUncertaintyAfterTheFigures)
{
    // Set by the runner when the window asks it for a twin. It is still null after the window has
    // opened, which shows that the finer run waits for the first figures.
    QPointer<FakeRunner> finer;
    form->setSimulationSeams({[this, &finer] {
                                  runner = new TwinningRunner(cancels, finer);
                                  return runner.data();
                              },
                              &files});
    calculateDabDesign();
    const sim::YagiModel model = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(finer, nullptr) << "nothing finer before the figures are there";
    const QString canned = Fixture("dab5.out");
    runner->reply(canned);
    const sim::SimulationFigures f = window->runs().first().figures;

    // The name of a figure and its text in both states. The gain over a dipole gets no ± of its
    // own, as it is the same figure with a fixed difference.
    struct Shown
    {
        const char *label;
        QString alone, within; // before the finer model, and with it
    };
    // The finer model's output is the same here: the uncertainty is one
    // unit of the figure's last decimal.
    const Shown shown[] = {
        {"Forstærkning fremad",
         Comma(f.centre.forwardDbi, 2) + " dBi = " + Comma(f.centreDbd, 2) + " dBd",
         Comma(f.centre.forwardDbi, 2) + " ± 0,01 dBi = " + Comma(f.centreDbd, 2) + " dBd"},
        {"Front/bag-forhold", Comma(f.centre.forwardDbi - f.centre.backDbi, 1) + " dB",
         Comma(f.centre.forwardDbi - f.centre.backDbi, 1) + " ± 0,1 dB"},
        {"Forhold til lap bagud", Comma(f.centreFrDb, 1) + " dB",
         Comma(f.centreFrDb, 1) + " ± 0,1 dB"},
        {"SWR mod 300 Ω (4:1 balun)", Comma(f.centreSwr, 2), Comma(f.centreSwr, 2) + " ± 0,01"},
        {"Laveste forstærkning", Comma(f.bandMinGainDbi, 2) + " dBi",
         Comma(f.bandMinGainDbi, 2) + " ± 0,01 dBi"},
        {"Laveste front/bag-forhold", Comma(f.bandMinFbDb, 1) + " dB",
         Comma(f.bandMinFbDb, 1) + " ± 0,1 dB"},
        {"Laveste forhold til lap bagud", Comma(f.bandMinFrDb, 1) + " dB",
         Comma(f.bandMinFrDb, 1) + " ± 0,1 dB"},
        {"Højeste SWR", Comma(f.bandMaxSwr, 2), Comma(f.bandMaxSwr, 2) + " ± 0,01"},
    };
    for (const Shown &figure : shown)
        EXPECT_EQ(ValueBeside(*window, QString::fromUtf8(figure.label)), figure.alone)
            << figure.label;

    ASSERT_NE(finer, nullptr);
    // The finer deck is the same antenna and sweep with twice the segments. Any other difference
    // between the two decks would be taken for the model's uncertainty.
    sim::DeckOptions doubled;
    doubled.segmentScale = 2;
    EXPECT_EQ(finer->decks, QStringList{QString::fromStdString(
                                sim::WriteDeck(model, sim::PlanSweep(model), doubled))});
    const QString verdictBefore = window->verdict->text();
    // Both models now have the same figures, a distance of zero. The window must still not claim
    // to be exact: it shows 0,01 for figures with two decimals and 0,1 for those with one.
    finer->reply(canned);
    for (const Shown &figure : shown)
        EXPECT_EQ(ValueBeside(*window, QString::fromUtf8(figure.label)), figure.within)
            << figure.label;
    EXPECT_EQ(window->verdict->text(), verdictBefore) << "no figure moved";

    // Another rod: its figures come without ±, and the finer model that
    // follows them is ended when the rod changes once more.
    const auto typeRod = [&](const char *rod) {
        // Types a rod as a person does. The Return at the end is what makes the window take the
        // value and simulate again.
        window->roerDiameter->selectAll();
        QTest::keyClick(window->roerDiameter, Qt::Key_Delete);
        QTest::keyClicks(window->roerDiameter, QString::fromUtf8(rod));
        QTest::keyClick(window->roerDiameter, Qt::Key_Return);
    };
    typeRod("1");
    // The new rod went to the runner the window already had, so its second deck is the one to
    // answer now.
    ASSERT_EQ(runner->decks.size(), 2);
    runner->reply(canned);
    // The old ± was found for the other rod and must not stand beside the new figures while their
    // own finer run is still going.
    EXPECT_FALSE(ValueBeside(*window, "Højeste SWR").contains(QStringLiteral("±")));
    ASSERT_TRUE(finer->isRunning());
    // The twin is used again and not made anew: it now holds one deck for each rod that got its
    // figures.
    EXPECT_EQ(finer->decks.size(), 2);
    const int cancelsBefore = cancels;
    typeRod("1,2");
    EXPECT_FALSE(finer->isRunning());
    // Exactly one more cancel. The first runner was idle after its reply, so the only run to end
    // was the finer one.
    EXPECT_EQ(cancels, cancelsBefore + 1);
}

// The lengths corrected for the rods, with a stand-in for nec2c whose
// antenna has its most gain with directors 5 % shorter than printed.
namespace {

// nec2c's output for any deck of the design: every FR card with the RP card
// after it, the gain set by how long the deck's directors (tag 3) are.
QString ToyOutput(const QString &deck, double printedDirectorCm)
{
    // Keeps the printed length, and so the gain that goes with it, when the deck has no director.
    double directorCm = printedDirectorCm;
    QList<QStringList> cards;
    for (const QString &line : deck.split('\n')) {
        // In a GW card split at spaces, fields 3 to 5 are the first end of the wire and 6 to 8 the
        // second, in metres. The directors lie across the boom along y or z, so the distance
        // between the ends in those two, times 100, is the length in cm. With several directors
        // the last one read counts, which is enough while they are equally long.
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        // Level or upright, the director's length.
        if (fields.size() >= 9 && fields[0] == "GW" && fields[1] == "3")
            directorCm = std::hypot(fields[7].toDouble() - fields[4].toDouble(),
                                    fields[8].toDouble() - fields[5].toDouble()) *
                         100;
        if (!fields.isEmpty() && (fields[0] == "FR" || fields[0] == "RP"))
            cards << fields;
    }
    // The gain is a parabola with its top at 0.95 of the printed length. There it is 10 dBi; at
    // the printed length off is 0.05 and the gain 10 - 400 x 0.0025 = 9 dBi. A search for more
    // gain therefore has one clear place to end.
    const double off = directorCm / printedDirectorCm - 0.95;
    const double gain = 10 - 400 * off * off;
    QString out;
    for (int i = 0; i + 1 < cards.size(); ++i) {
        // Only an FR card with an RP card straight after it gives output, so each group of
        // frequencies is written with the directions that belong to it.
        if (cards[i][0] != "FR" || cards[i + 1][0] != "RP")
            continue;
        // The FR card holds the number of frequencies in field 2, the first one in field 5 and the
        // step in field 6, both in MHz.
        const int count = cards[i][2].toInt();
        const double start = cards[i][5].toDouble(), step = cards[i][6].toDouble();
        // The card turns phi (elements level) or theta (upright) from the front.
        const bool theta = cards[i + 1][2].toInt() > 1;
        // Of the two angles the RP card can step through, the one with more than one value is
        // used: its count here and its step below. The step's sign is dropped, as only the size of
        // the turn is needed.
        const int directions = cards[i + 1][theta ? 2 : 3].toInt();
        const double turn = std::fabs(cards[i + 1][theta ? 7 : 8].toDouble());
        for (int f = 0; f < count; ++f) {
            // The headings and the filler lines imitate nec2c's layout closely enough for
            // ReadNecOutput to find the tables; they are part of the format and cannot be
            // shortened freely. The feed impedance is always 300 ohm without reactance, so the SWR
            // does not change with the lengths and only the gain steers the search.
            out += QString::asprintf("  FREQUENCY : %.4E MHz\n", start + f * step);
            out += "  ANTENNA INPUT PARAMETERS\n  h\n  h\n"
                   "    2    11  1.0E+00  0.0E+00  1.0E-02  0.0E+00  3.0000E+02  0.0000E+00"
                   "  1.0E-02  0.0E+00  5.0E-03\n\n  RADIATION PATTERNS\n\n  h\n  h\n  h\n";
            for (int d = 0; d < directions; ++d) {
                const double phi = d * turn;
                // The front has the full gain, the back 15 dB less and each other direction 10 dB
                // less. The front-to-back ratio is thus 15 dB for any deck, while the strongest
                // direction towards the rear is only 10 dB down. The comparisons with 0 and 180
                // are exact for steps such as 1 or 2 degrees.
                const double dbi = phi == 0 ? gain : phi == 180 ? gain - 15 : gain - 10;
                // For an upright antenna the turn is written as theta, counted down from 90 at the
                // front: a turn of 90 degrees gives theta 0 and half a turn gives -90, with phi
                // kept at zero. For a level one theta stays at 90 and phi turns.
                out += QString::asprintf("  %6.2f  %8.2f   -999.99  %7.2f  %7.2f      0.0000     "
                                         "90.00 LINEAR\n",
                                         theta ? 90 - phi : 90.0, theta ? 0.0 : phi, dbi, dbi);
            }
            out += "\n";
        }
    }
    return out;
}

// Every value the figure panel shows in the row of a figure's name.
QStringList ValuesBeside(const SimulationWindow &window, const QString &label)
{
    // Unlike ValueBeside this takes all the columns to the right of the name, which after a
    // correction are the report's value and the corrected one, in that order. Without a grid or
    // without the name the list is empty. It does not stop at the first match, so a name that
    // stood in two rows would give the values of both.
    auto *grid = qobject_cast<QGridLayout *>(window.figurePanel->layout());
    QStringList values;
    for (int i = 0; grid && i < grid->count(); ++i) {
        auto *name = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
        if (!name || name->text() != label)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Cells without a label are passed over, so the list can be shorter than the row has
        // columns.
        for (int c = column + 1; c < grid->columnCount(); ++c)
            if (QLayoutItem *item = grid->itemAtPosition(row, c))
                if (auto *value = qobject_cast<QLabel *>(item->widget()))
                    values << value->text();
    }
    return values;
}

// What the plots draw that a person cannot read: a text Qt Charts cut to
// "...", and a frequency plot with fewer than two numbers on its value axis,
// or one of them no number with the decimal comma.
QStringList UnreadablePlots(const SimulationWindow &window)
{
    QStringList found;
    const QLocale danish(QLocale::Danish, QLocale::Denmark);
    const std::pair<QString, const QChartView *> plots[] = {
        {QStringLiteral("gain"), window.gainPlot},
        {QStringLiteral("SWR"), window.swrPlot},
        {QStringLiteral("horizontal pattern"), window.patternPlot},
        {QStringLiteral("vertical pattern"), window.elevationPlot}};
    for (const auto &[plot, view] : plots) {
        const QChart *chart = view->chart();
        // The texts are compared by their place in the scene, so the plot area has to be brought
        // into the same coordinates.
        const QRectF area = chart->mapRectToScene(chart->plotArea());
        int numbers = 0;
        for (const QGraphicsItem *item : view->scene()->items()) {
            // Graphics items are not QObjects, so the type is asked for with dynamic_cast.
            const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
            // The legend's names are not checked here.
            if (!text || !text->isVisible() || chart->legend()->isAncestorOf(text))
                continue;
            const QString shown = text->toPlainText();
            // The cut can be written as three points or as the single character for them; both are
            // looked for.
            if (shown.endsWith(QStringLiteral("...")) || shown.endsWith(QChar(0x2026)))
                found << QStringLiteral("cut: ") + shown + QStringLiteral(" in ") + plot;
            // The value axis writes its numbers upright, left of the plot.
            const QRectF box = text->sceneBoundingRect();
            // What is left after this is the numbers of the value axis: in a chart with straight
            // axes, not turned as an axis title is, ending left of the plot and with its middle
            // between the top and the foot. One unit of slack takes up rounding. The other texts
            // have already been checked for being cut.
            if (chart->chartType() != QChart::ChartTypeCartesian || text->rotation() != 0 ||
                box.right() > area.left() + 1 || box.center().y() < area.top() - 1 ||
                box.center().y() > area.bottom() + 1)
                continue;
            bool number = false;
            danish.toDouble(shown, &number);
            // In Danish the point separates thousands, so "1.500" would be read as a number and a
            // value written with a decimal point could slip through. A text with a point is
            // therefore refused whatever the conversion says.
            if (number && !shown.contains(QLatin1Char('.')))
                ++numbers;
            else
                found << QStringLiteral("no number: ") + shown + QStringLiteral(" in ") + plot;
        }
        // One number gives no scale; it takes two to read a distance. A chart that has nothing
        // drawn yet is left alone.
        if (chart->chartType() == QChart::ChartTypeCartesian && !chart->series().isEmpty() &&
            numbers < 2)
            found << QStringLiteral("%1 numbers in ").arg(numbers) + plot;
    }
    return found;
}

// What a person would find hard to read in the window as it is laid out:
// a text cut off at its foot (the g's and j's) or its end, or a face other
// than the program's one.
QStringList Unreadable(const SimulationWindow &window)
{
    // Gathers everything that is wrong as texts and does not stop at the first, so a failing test
    // lists all of it at once. An empty list means that the window can be read. The window must
    // have been laid out at the size in question before this is called.
    QStringList found = UnreadablePlots(window);
    const QString family = QString::fromLatin1(kSansFamily);
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Asks whether the widget would be seen if the window were, so that parts hidden on
        // purpose are not measured.
        if (!widget->isVisibleTo(&window))
            continue;
        if (widget->font().family() != family)
            found << widget->metaObject()->className() + QStringLiteral(" in ") +
                         widget->font().family();
        const auto *label = qobject_cast<const QLabel *>(widget);
        // The status line is excepted from the measuring, but its font has been checked above.
        if (!label || label->text().isEmpty() || label == window.status)
            continue;
        // A text that wraps needs the height that follows from its present width; one that does
        // not needs the height it asks for itself. The check below also holds the label to at
        // least one full line of its font.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        if (label->height() < needed || label->height() < label->fontMetrics().height())
            found << QStringLiteral("cut at the foot: ") + label->text().left(40);
        // Only a text that cannot wrap can lose its end at the right edge.
        if (!label->wordWrap() && label->width() < label->sizeHint().width())
            found << QStringLiteral("cut at the end: ") + label->text().left(40);
    }
    // The texts in a chart are not widgets and are missed by the search above, so their fonts are
    // taken from the chart, its legend and each axis.
    for (const QChartView *view :
         {window.gainPlot, window.swrPlot, window.patternPlot, window.elevationPlot}) {
        const QChart *chart = view->chart();
        QList<QFont> fonts{chart->titleFont(), chart->legend()->font()};
        for (const QAbstractAxis *axis : chart->axes())
            fonts << axis->labelsFont() << axis->titleFont();
        for (const QFont &font : fonts)
            if (font.family() != family)
                found << chart->title() + QStringLiteral(" in ") + font.family();
    }
    return found;
}

// The states of the window that fill it differently: with or without the second column of
// corrected figures, and with or without the note that the design is an older one.
enum class Shown { Simulated, Corrected, OlderDesign, CorrectedOlderDesign };

// The base is already a GoogleTest fixture, so only the interface for parameters is added.
// TestWithParam would bring in a second Test base.
class ReadableWindowTest : public SimulationWindowTest, public ::testing::WithParamInterface<Shown>
{
};

} // namespace

TEST_P(ReadableWindowTest, FitsALowScreenWithEveryTextWhole)
{
    const Shown shown = GetParam();
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    runner->reply(Fixture("dab5.out"));
    if (shown == Shown::Corrected || shown == Shown::CorrectedOlderDesign) {
        // Read while the design still stands in the main window, since the spacing may be changed
        // further down.
        const double directorCm = expectedModel().directorCm;
        click(window->tilpasLaengder);
        // Clicking the button has made a new runner, and runner points at it. Each reply leads the
        // search to send its next deck before reply returns, so the loop goes on until the search
        // is done and nothing runs.
        while (window->isCorrecting() && runner->isRunning())
            runner->reply(ToyOutput(runner->decks.last(), directorCm));
        ASSERT_EQ(window->runs().size(), 2);
    }
    if (shown == Shown::OlderDesign || shown == Shown::CorrectedOlderDesign) {
        click(form->controls().spacingButtons[2]);
        ASSERT_TRUE(window->outdatedNote->isVisible());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));

    // A 1366 x 768 screen, less a panel of 40 and the window's frame and title.
    const QSize room(1366 - 10, 768 - 40 - 40);
    // The least size has to fit into the room of 1356 x 688, or the window could not be shown
    // whole on such a screen however it is resized.
    const QSize least = window->minimumSizeHint();
    EXPECT_LE(least.width(), room.width());
    EXPECT_LE(least.height(), room.height());
    window->resize(room);
    // The layout follows the new size through events, which are handled here before anything is
    // measured.
    QApplication::processEvents();
    // Had the layout needed more room, the window would have stayed larger than asked and the
    // measurements below would be of another size.
    EXPECT_EQ(window->size(), room);
    EXPECT_EQ(Unreadable(*window), QStringList{});
    // No room is kept under the plots for a measurement that is not loaded.
    const int plotsFoot = window->swrPlot->mapTo(window, QPoint(0, window->swrPlot->height())).y();
    // The foot of the SWR plot must come to within 40 pixels of the top of the status line. With
    // the status line at 650, for example, the plot has to reach below 610.
    EXPECT_GT(plotsFoot, window->status->mapTo(window, QPoint(0, 0)).y() - 40);
}

INSTANTIATE_TEST_SUITE_P(Shown, ReadableWindowTest,
                         ::testing::Values(Shown::Simulated, Shown::Corrected, Shown::OlderDesign,
                                           Shown::CorrectedOlderDesign));

struct PlotRoom
{
    const char *name;
    QSize size; // empty: the window's least size
};

class PlotRoomTest : public SimulationWindowTest, public ::testing::WithParamInterface<PlotRoom>
{
};

// The plots as the window is made smaller or larger than the low screen's
// (ReadableWindowTest): every number whole, however low the plots get, and
// every caption whole, however narrow.
TEST_P(PlotRoomTest, EveryNumberAndCaptionStaysWhole)
{
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    runner->reply(Fixture("dab5.out"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    // A size left out is Qt's invalid size, which counts as empty; the window is then asked for
    // the least size it accepts, which is known only after it has been filled.
    const QSize size = GetParam().size.isEmpty() ? window->minimumSizeHint() : GetParam().size;
    window->resize(size);
    QApplication::processEvents();
    // Stops the test if the window took another size, because the texts would then be measured
    // under the wrong conditions.
    ASSERT_EQ(window->size(), size);
    EXPECT_EQ(Unreadable(*window), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlotRoomTest,
                         ::testing::Values(PlotRoom{"least", {}},
                                           PlotRoom{"large_screen", {1910, 1000}}),
                         [](const auto &info) { return std::string(info.param.name); });

// Adds the way to a correction: simulated opens the window and brings the first figures, the test
// clicks the button, and answer plays nec2c for the search. The made-up output has its best gain
// at 0.95 of the printed directors, so the result can be foretold.
class CorrectionWindowTest : public SimulationWindowTest
{
protected:
    // The simulation of the band III road, answered with the stored output.
    SimulationWindow *simulated()
    {
        calculateDabDesign();
        // Kept from before anything is changed, because the made-up outputs and the expected
        // values are measured against the printed lengths.
        printed = expectedModel();
        SimulationWindow *window = openSimulation();
        if (window && runner)
            runner->reply(Fixture("dab5.out"));
        return window;
    }
    // Answers the search's decks until it ends, or until `runs` are answered.
    int answer(SimulationWindow *window, int runs = 1000)
    {
        // Returns how many decks were answered. A limit leaves the search in the middle with its
        // next deck running, which is how the tests come to stop it. The default of 1000 is only a
        // guard against a search that never ends.
        int answered = 0;
        // The runner is checked in each round, as a reply may end the search and leave nothing to
        // answer.
        while (window->isCorrecting() && runner && runner->isRunning() && answered < runs) {
            runner->reply(ToyOutput(runner->decks.last(), printed.directorCm));
            ++answered;
            // The progress bar moves one step for each answered run. Since the count starts at
            // zero here, answer can be called only once for a search.
            EXPECT_EQ(window->progress->value(), answered);
        }
        return answered;
    }

    sim::YagiModel printed;
};

TEST_F(CorrectionWindowTest, ShowsLengthsForTheRodsBesideThePrintedOnesAndNeverHoldsUpTheMainWindow)
{
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    const QStringList memo = memoLines();
    // A copy, not a reference, so that a change made by the correction would show in the
    // comparison at the end.
    const DesignState designBefore = state;
    ASSERT_TRUE(window->tilpasLaengder->isEnabled());
    EXPECT_EQ(window->tilpasLaengder->text(), "Tilpas længderne til rørdiameteren");
    EXPECT_TRUE(window->afbryd->isHidden());

    click(window->tilpasLaengder);
    EXPECT_TRUE(window->isCorrecting());
    EXPECT_FALSE(window->tilpasLaengder->isEnabled());
    EXPECT_TRUE(window->afbryd->isVisible());
    EXPECT_TRUE(window->progress->isVisible());
    // The number of runs is not known beforehand, so the bar is laid out for the most the search
    // may use and can end before it is full.
    EXPECT_EQ(window->progress->maximum(), sim::CorrectionSearch::kMaxRuns);
    // The search runs nec2c through a runner of its own.
    EXPECT_EQ(runnersMade, 2);
    // The runner is the search's own by now, and its list of decks starts empty.
    EXPECT_EQ(runner->decks.size(), 1) << "the first deck of the search went out at once";
    // The main window is not held up while nec2c works.
    EXPECT_TRUE(form->controls().calculateButton->isEnabled());
    // A modal window would block the main window even though its buttons look open, so it is ruled
    // out as well.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const int runs = answer(window);
    // The lower bound shows that a search took place and that the answer was not simply the first
    // guess; the upper one is the search's own promise.
    EXPECT_GT(runs, 5);
    EXPECT_LE(runs, sim::CorrectionSearch::kMaxRuns);
    ASSERT_FALSE(window->isCorrecting());
    ASSERT_EQ(window->runs().size(), 2) << window->status->text().toStdString();
    const SimulationRun &corrected = window->runs()[1];
    // The made-up antenna is best at 0.95, and the search has to come within 0.01 of it, that is
    // between 0.94 and 0.96 of the printed directors.
    EXPECT_NEAR(corrected.model.directorCm / printed.directorCm, 0.95, 0.01);

    // Lengths in hundredths of a cm, the report's and the corrected side by side.
    EXPECT_EQ(ValuesBeside(*window, "Reflektor"),
              (QStringList{QString::fromStdString(CmText(printed.reflectorCm)), QString::fromStdString(CmText(corrected.model.reflectorCm))}));
    EXPECT_EQ(ValuesBeside(*window, "Dipol (foldet)"),
              (QStringList{QString::fromStdString(CmText(printed.dipoleCm)), QString::fromStdString(CmText(corrected.model.dipoleCm))}));
    EXPECT_EQ(ValuesBeside(*window, "Direktorer"),
              (QStringList{QString::fromStdString(CmText(printed.directorCm)), QString::fromStdString(CmText(corrected.model.directorCm))}));
    EXPECT_EQ(ValuesBeside(*window, "Laveste forstærkning"),
              (QStringList{QString::fromStdString(DecimalText(window->runs()[0].figures.bandMinGainDbi, 2)) + " dBi",
                           QString::fromStdString(DecimalText(corrected.figures.bandMinGainDbi, 2)) + " dBi"}));
    // The headings of the two columns are labels in the same panel, so they are looked for among
    // all its texts.
    QStringList columnNames;
    for (const QLabel *label : window->figurePanel->findChildren<QLabel *>())
        columnNames << label->text();
    EXPECT_TRUE(columnNames.contains("Som i rapporten"));
    EXPECT_TRUE(columnNames.contains("Tilpasset til 0,8 cm rør"));
    EXPECT_TRUE(window->correction->isVisible());
    EXPECT_TRUE(window->correction->text().contains("for rør på 0,8 cm"));
    EXPECT_TRUE(window->correction->text().contains("Rapporten og udskriften i hovedvinduet er "
                                                    "uændrede."));

    // Both antennas in the plots.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    // With two runs in the plot each curve has its run's name after a dash. The name without it,
    // which the test of a single run looks for, is no longer in use.
    QLineSeries *before = SeriesNamed(window->gainPlot, "Forstærkning fremad (dBi) – rapporten");
    QLineSeries *after = SeriesNamed(window->gainPlot, "Forstærkning fremad (dBi) – tilpasset");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->count(), qsizetype(corrected.output.sweep.size()));
    // The first point is compared with the corrected run's own output, so two curves drawn from
    // the same figures would be found out.
    EXPECT_EQ(after->at(0).y(), corrected.output.sweep.front().forwardDbi);
    EXPECT_NE(SeriesNamed(window->swrPlot, "SWR – tilpasset"), nullptr);
    EXPECT_NE(SeriesNamed(window->patternPlot, "tilpasset"), nullptr);

    EXPECT_TRUE(window->progress->isHidden());
    EXPECT_TRUE(window->afbryd->isHidden());
    // A second search would start from the same printed lengths and could only find the same, so
    // the button stays closed after a result. After a stopped search it opens again.
    EXPECT_FALSE(window->tilpasLaengder->isEnabled()) << "the lengths are found once";
    // The report is advice-free: the main window's memo and design stay as they were.
    EXPECT_EQ(memoLines(), memo);
    EXPECT_EQ(state.rodDiameter, designBefore.rodDiameter);
    EXPECT_EQ(state.foldDiameter, designBefore.foldDiameter);
    EXPECT_EQ(state.endGap, designBefore.endGap);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A way for the search to end before it has a result. The window must then fall back to the
// printed figures, or be gone where it was the window that was closed.
struct StoppedCorrection
{
    const char *name;
    std::function<void(SimulationWindow &, FakeRunner &)> stop;
    const char *status; // in the status line afterwards; nullptr: the window is gone
    int cancels;        // runs of nec2c ended
};

// The choice beside the button steers the search: kept gain, the lengths
// say so in place of both goals held.
TEST_F(CorrectionWindowTest, CorrectsForTheGainWhenThePersonChoosesIt)
{
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    const int gain = window->tilpasMaal->findText("Forstærkning og SWR");
    ASSERT_GE(gain, 0);
    // Only the current choice is set, without the activated signal that a person's choice would
    // send. The goal has to count by what the box shows when the button is pressed.
    window->tilpasMaal->setCurrentIndex(gain);
    click(window->tilpasLaengder);
    answer(window);
    ASSERT_EQ(window->runs().size(), 2) << window->status->text().toStdString();
    const QString said = window->correction->text();
    // Both texts are looked at: the sentence about the chosen goal must be there, and the one that
    // says both goals hold must not.
    EXPECT_NE(said.indexOf("Længderne er tilpasset efter forstærkning og SWR"), -1)
        << said.toStdString();
    EXPECT_EQ(said.indexOf("Begge mål holder"), -1) << said.toStdString();
}

TEST_F(CorrectionWindowTest, AStoppedCorrectionEndsNec2cAndKeepsThePrintedFigures)
{
    const StoppedCorrection cases[] = {
        {"cancelled",
         [](SimulationWindow &w, FakeRunner &) { QTest::mouseClick(w.afbryd, Qt::LeftButton); },
         "Tilpasningen blev afbrudt.", 1},
        {"nec2c failed",
         [](SimulationWindow &, FakeRunner &r) { r.fail(sim::Failure(sim::FailureKind::Crashed)); },
         "Tilpasningen mislykkedes: nec2c gik ned under beregningen, og simuleringen blev "
         "opgivet.",
         0},
        {"window closed", [](SimulationWindow &w, FakeRunner &) { w.close(); }, nullptr, 1},
    };
    for (const StoppedCorrection &c : cases) {
        QPointer<SimulationWindow> window = simulated();
        ASSERT_NE(window, nullptr) << c.name;
        // The printed figure before the search, which has to stand unchanged after the stop.
        const QString gain = ValueBeside(*window, "Laveste forstærkning");
        click(window->tilpasLaengder);
        // Three answers are fewer than the search needs, so the stop comes while its next deck is
        // running.
        EXPECT_EQ(answer(window, 3), 3) << c.name;
        const int decks = runner->decks.size();
        // Set to zero just before the stop, so that only runs ended by the stop are counted. A run
        // that failed by itself has ended already, which is why that case expects none.
        cancels = 0;

        c.stop(*window, *runner);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cancels, c.cancels) << c.name;
        // No status text marks the case where the window itself was closed; then there is nothing
        // left to read, and only its end and its runner's are checked.
        if (!c.status) {
            EXPECT_EQ(window, nullptr) << c.name;
            EXPECT_EQ(runner, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_FALSE(window->isCorrecting()) << c.name;
        // The runner is kept after the stop, and its list of decks must not have grown: the search
        // may not go on after it has been told to end.
        EXPECT_EQ(runner->decks.size(), decks) << c.name << ": no deck after the stop";
        EXPECT_EQ(window->status->text(), QString::fromUtf8(c.status)) << c.name;
        EXPECT_TRUE(window->progress->isHidden()) << c.name;
        EXPECT_TRUE(window->afbryd->isHidden()) << c.name;
        EXPECT_TRUE(window->tilpasLaengder->isEnabled()) << c.name << ": it may be tried again";
        EXPECT_EQ(window->runs().size(), 1) << c.name;
        EXPECT_EQ(ValueBeside(*window, "Laveste forstærkning"), gain) << c.name;
        EXPECT_TRUE(window->correction->isHidden()) << c.name;
        window->close();
        // The deletion is carried out before the next round, so that the round opens a window of
        // its own and does not meet this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct FinerAfterCorrection
{
    const char *name;
    std::function<void(SimulationWindow &, FakeRunner &)> stop;
    bool finerKept; // false: the window is gone, and everything it ran
};

// The finer model of the figures shown runs beside a correction. A stopped
// search leaves it to bring the figures their ±; a closed window ends it,
// and while anything runs the window says so.
TEST_F(CorrectionWindowTest, TheFinerModelOutlivesAStoppedCorrectionButNotTheWindow)
{
    const FinerAfterCorrection cases[] = {
        {"cancelled",
         [](SimulationWindow &w, FakeRunner &) { QTest::mouseClick(w.afbryd, Qt::LeftButton); },
         true},
        {"nec2c failed",
         [](SimulationWindow &, FakeRunner &r) { r.fail(sim::Failure(sim::FailureKind::Crashed)); },
         true},
        {"window closed", [](SimulationWindow &w, FakeRunner &) { w.close(); }, false},
    };
    for (const FinerAfterCorrection &c : cases) {
        // The simulation's runner has a twin for the finer model; the
        // search's runner has none, so it runs one deck at a time.
        QPointer<FakeRunner> finer;
        // Tells the first runner of the round, which simulates and gets a twin, from the second,
        // which serves the search.
        bool first = true;
        // Set anew in each round, because the factory refers to variables that live only as long
        // as the round does.
        form->setSimulationSeams({[this, &finer, &first] {
                                      runner = first ? new TwinningRunner(cancels, finer)
                                                     : new FakeRunner(cancels);
                                      first = false;
                                      return runner.data();
                                  },
                                  &files});
        QPointer<SimulationWindow> window = simulated();
        ASSERT_NE(window, nullptr) << c.name;
        ASSERT_NE(finer, nullptr) << c.name;
        ASSERT_TRUE(finer->isRunning()) << c.name;
        // The first figures have come, but the window still counts as running because of the twin.
        // Only when neither the search nor the twin is at work may it say otherwise.
        EXPECT_TRUE(window->isRunning()) << c.name << ": the finer model runs";
        click(window->tilpasLaengder);
        EXPECT_EQ(answer(window, 2), 2) << c.name;
        EXPECT_TRUE(window->isRunning()) << c.name;

        // At this point two runners are at work, the search's and the twin. The stop may end the
        // search alone, unless it closes the window.
        c.stop(*window, *runner);
        EXPECT_FALSE(window->isCorrecting()) << c.name;
        if (!c.finerKept) {
            EXPECT_FALSE(window->isRunning()) << c.name;
            EXPECT_FALSE(finer->isRunning()) << c.name;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(window, nullptr) << c.name;
            EXPECT_EQ(finer, nullptr) << c.name;
            continue;
        }
        ASSERT_TRUE(finer->isRunning()) << c.name << ": the table's finer model goes on";
        EXPECT_TRUE(window->isRunning()) << c.name;
        // Still the one deck it was given at the start: the finer run was left to go on and was
        // not started again.
        EXPECT_EQ(finer->decks.size(), 1) << c.name;
        // The answer must still reach the figures in the table after the search has ended, and
        // with it the last run is over.
        finer->reply(Fixture("dab5.out"));
        EXPECT_TRUE(ValueBeside(*window, "Højeste SWR").contains(QStringLiteral(" ± "))) << c.name;
        EXPECT_FALSE(window->isRunning()) << c.name;
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CorrectionWindowTest, TheSimulationPagePrintsTheCorrectedLengthsLabelledForTheRods)
{
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    click(window->tilpasLaengder);
    answer(window);
    ASSERT_EQ(window->runs().size(), 2);
    const SimulationRun &corrected = window->runs()[1];

    QTemporaryDir dir;
    printing.file = dir.filePath("simulering.pdf");
    click(window->udskrivSimulering);
    EXPECT_TRUE(messages.shown.isEmpty());
    QString error;
    const QList<test::PdfPage> pages = test::ReadPdfPages(printing.file, &error);
    ASSERT_EQ(pages.size(), 1) << error.toStdString();
    const test::PdfPage &page = pages.first();

    for (const QString &text :
         {QStringLiteral("Tilpasset til 0,8 cm rør"),
          QStringLiteral("Tilpasset til rørdiameteren:"), QStringLiteral("Som i rapporten")})
        EXPECT_FALSE(test::FindText(page, text).isEmpty()) << text.toStdString();
    // The director lengths on the line of their name: the report's, then the corrected.
    const QList<QRectF> label = test::FindText(page, "Direktorer");
    // The name must stand on the page only once, or the search for the values beside it could
    // begin at the wrong place.
    ASSERT_EQ(label.size(), 1);
    const std::optional<QRectF> printedValue =
        test::FindTextNear(page, QString::fromStdString(CmText(printed.directorCm)), label[0].topRight());
    ASSERT_TRUE(printedValue.has_value());
    // The search for the corrected value starts where the printed one ends, so that it finds the
    // next column. The checks below hold it to the same line and to the right.
    const std::optional<QRectF> correctedValue =
        test::FindTextNear(page, QString::fromStdString(CmText(corrected.model.directorCm)), printedValue->topRight());
    ASSERT_TRUE(correctedValue.has_value());
    EXPECT_NEAR(correctedValue->top(), label[0].top(), 2);
    EXPECT_GT(correctedValue->left(), printedValue->right());
}

namespace {

// What the SWR plot holds: each curve's name and points.
QList<std::pair<QString, QList<QPointF>>> SwrCurves(const SimulationWindow &window)
{
    // Copies the names and points, so that a list taken before an action can be compared with one
    // taken after it. Areas, such as the mark for the band, are left out by the cast.
    QList<std::pair<QString, QList<QPointF>>> curves;
    for (QAbstractSeries *series : window.swrPlot->chart()->series())
        if (auto *line = qobject_cast<QLineSeries *>(series))
            curves.append({line->name(), line->points()});
    return curves;
}

// Returns nothing so that ASSERT can be used. A failure leaves only this function and marks the
// test as failed. The file is closed on return, which puts its text on the disk before the window
// reads it.
void WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The shown sweep goes out as Touchstone, against the folded dipole's 300
// ohm, and reads back to the SWR the window shows.
TEST_F(SimulationWindowTest, TheSweepIsSavedAsTouchstoneWhereThePersonChooses)
{
    const SaveCase cases[] = {
        {"named with the suffix", "a.s1p", "a.s1p", false},
        {"named without it", "antenne", "antenne.s1p", false},
        {"cancelled", nullptr, nullptr, false},
        {"into a folder that is not there", "mangler/b.s1p", nullptr, true},
    };
    calculateDabDesign();
    const sim::YagiModel model = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->gemS1p->isEnabled()) << "no sweep before nec2c has answered";
    EXPECT_FALSE(window->indlaesMaaling->isEnabled());
    const QString canned = Fixture("dab5.out");
    runner->reply(canned);
    const sim::ReadResult nec = sim::ReadNecOutput(canned.toStdString());
    ASSERT_TRUE(nec.output);
    for (const SaveCase &c : cases) {
        QTemporaryDir dir;
        messages.shown.clear();
        files.answer = c.answer ? dir.filePath(QString::fromUtf8(c.answer)) : QString();
        click(window->gemS1p);
        EXPECT_TRUE(files.suggested.endsWith(".s1p")) << c.name;
        EXPECT_EQ(messages.shown.size(), c.message ? 1 : 0) << c.name;
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, c.written ? QStringList{c.written} : QStringList{}) << c.name;
        if (!c.written)
            continue;
        QFile saved(dir.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        const std::string text = saved.readAll().toStdString();
        // The option line must name 300 ohm, the reference the reflections are worked out against;
        // a reader that took another value would get a different SWR from the same numbers.
        EXPECT_NE(text.find("\n# MHz S RI R 300\n"), std::string::npos) << c.name;
        EXPECT_NE(text.find(model.designLine), std::string::npos) << c.name;
        // The file is read back with the program's own reader, which closes the circle from
        // simulated impedance to reflection and back to SWR.
        const sim::TouchstoneRead read = sim::ReadTouchstone(text);
        ASSERT_TRUE(read.measurement) << present::TouchstoneReason(read);
        const std::vector<sim::SwrPoint> swr = sim::MeasuredSwr(*read.measurement, 300);
        ASSERT_EQ(swr.size(), nec.output->sweep.size());
        for (std::size_t i = 0; i < swr.size(); ++i) {
            const double simulated = sim::Swr(nec.output->sweep[i].z, 300);
            // The tolerance grows with the value: at an SWR of 2 it is 0.000002, enough for the
            // decimals lost in writing the numbers as text.
            EXPECT_NEAR(swr[i].swr, simulated, 1e-6 * simulated) << c.name;
        }
    }
}

// A file to load and what must follow: a message or none, and how many points the measured curve
// has afterwards.
struct MeasurementCase
{
    const char *name;
    const char *file; // nullptr: the person cancels; "series_rlc_hz.s1p": the hobby VNA's export
    QByteArray text;  // written to file in a temporary folder, unless the file is the export
    const char *said; // what the message says; nullptr: no message
    qsizetype points; // points of the measured curve afterwards; 0: none drawn
    bool pipe = false; // the file is a named pipe that nobody writes to
};

// A measurement is drawn in the SWR plot beside the simulated curve, named
// as a measurement; a file that cannot be read is told and leaves the plot
// and the status as they were.
TEST_F(SimulationWindowTest, AMeasurementIsDrawnBesideTheSimulatedSwr)
{
    // Kept in a variable of its own because the table of cases holds only a pointer to its
    // characters.
    const std::string longName = std::string(200, 'm') + ".s1p";
    const MeasurementCase cases[] = {
        {"cancelled", nullptr, {}, nullptr, 0},
        {"a hobby VNA's export", "series_rlc_hz.s1p", {}, nullptr, 401},
        {"a decimal comma", "komma.s1p", "# MHz S MA R 50\n220 0,5 -90\n", "Linje 2: ", 401},
        {"falling frequencies", "faldende.s1p", "# MHz S RI R 50\n230 0 0\n\n220 0 0\n",
         "Linje 4: ", 401},
        {"reflecting beyond the noise", "kortsluttet.s1p", "# MHz S RI R 50\n220 -1.06 0\n",
         "|S11| 1,06, mere end 1", 401},
        {"reflecting more than all", "forstaerker.s1p", "# MHz S MA R 50\n220 1.5 0\n",
         "passiv antenne", 401},
        {"a word of three megabytes", "ord.s1p",
         "# MHz S RI R 50\n" + QByteArray(3 * 1024 * 1024, 'x') + " 0 0\n", "xxx…xxx", 401},
        {"a long file name", longName.c_str(), "# MHz S MA R 50\n220 0,5 -90\n", "mmm…mmm", 401},
        {"not there", "mangler/væk.s1p", {}, "findes ikke", 401},
        {"a named pipe nobody writes to", "rør.s1p", {}, "ikke en almindelig fil", 401, true},
        {"another measurement", "ny.s1p", "! at 300 ohm\n# MHz S RI R 300\n220 0.1 0\n230 0.2 0\n",
         nullptr, 2},
    };
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    runner->reply(Fixture("dab5.out"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    QLineSeries *simulated = SeriesNamed(window->swrPlot, "SWR");
    ASSERT_NE(simulated, nullptr);
    const QList<QPointF> simulatedSwr = simulated->points();

    for (const MeasurementCase &c : cases) {
        QTemporaryDir dir;
        // No name is a cancelled dialog. The export lies among the fixtures; the other files
        // belong in the temporary folder. A row without text is not written there, so the file
        // that is not there really is missing.
        const QString path = !c.file ? QString()
                             : c.text.isEmpty() && QByteArray(c.file) == "series_rlc_hz.s1p"
                                 ? QStringLiteral(KORVATIN_S1P_FIXTURES "/series_rlc_hz.s1p")
                                 : dir.filePath(QString::fromUtf8(c.file));
        if (!c.text.isEmpty())
            WriteFile(path, c.text);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        files.opened = path;
        messages.shown.clear();
        // The curves and the status as they are before the click, for the refused files to be
        // compared with.
        const auto before = SwrCurves(*window);
        const QString statusBefore = window->status->text();
        click(window->indlaesMaaling);

        const auto after = SwrCurves(*window);
        if (c.said) {
            ASSERT_EQ(messages.shown.size(), 1) << c.name;
            EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8(c.said)))
                << c.name << ": " << messages.shown[0].left(400).toStdString();
            // The message quotes the file's name or the word it stopped at, and one of these is
            // three megabytes long. The limit makes sure that it is shortened before it is shown.
            EXPECT_LT(messages.shown[0].size(), 500) << c.name << ": a message to read at once";
            EXPECT_EQ(after, before) << c.name << ": the plot stays as it was";
            EXPECT_EQ(window->status->text(), statusBefore) << c.name;
        } else {
            EXPECT_TRUE(messages.shown.isEmpty()) << c.name;
        }
        ASSERT_NE(SeriesNamed(window->swrPlot, "SWR"), nullptr) << c.name;
        // The simulated curve must be the same after each file, whether it was read or refused.
        EXPECT_EQ(SeriesNamed(window->swrPlot, "SWR")->points(), simulatedSwr) << c.name;
        QList<QPointF> measured;
        // The measured curve is known by the start of its name, since the rest is the file's name.
        // Without one the list stays empty and the size is 0, as the cancelled first case expects.
        for (const auto &[name, points] : after)
            if (name.startsWith(QStringLiteral("Måling (")))
                measured = points;
        EXPECT_EQ(measured.size(), c.points) << c.name;
    }
    // The last file read: 0,1 and 0,2 reflected against 300 ohm.
    QLineSeries *last = SeriesNamed(window->swrPlot, "Måling (ny.s1p)");
    ASSERT_NE(last, nullptr);
    // The SWR of a reflection r is (1 + r) / (1 - r): 0,1 gives 1.1 / 0.9 = 1.22 and 0,2 gives 1.2
    // / 0.8 = 1.5.
    EXPECT_NEAR(last->at(0).y(), 1.1 / 0.9, 1e-9);
    EXPECT_NEAR(last->at(1).y(), 1.2 / 0.8, 1e-9);
    EXPECT_TRUE(window->status->text().contains(QStringLiteral("ny.s1p")));
}
// A measurement is also compared as the receiver sees it: at the end of the
// cable through the balun (against 75 ohm) until the person says the VNA was
// at the dipole's terminals (against the folded dipole's 300 ohm). The series
// RLC of the export is 270 ohm at 225 MHz: SWR 3,6 at the cable, 1,11 at the
// terminals; the Smith chart holds the measurement's compared points.
TEST_F(SimulationWindowTest, AMeasurementIsComparedWhereTheVnaWas)
{
    calculateDabDesign();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    runner->reply(Fixture("dab5.out"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->plotsPending(); }));
    ASSERT_NE(window->maalingPanel, nullptr);
    // The panel stays hidden until a measurement has been loaded, so that it takes no room from
    // the plots.
    EXPECT_TRUE(window->maalingPanel->isHidden());
    files.opened = QStringLiteral(KORVATIN_S1P_FIXTURES "/series_rlc_hz.s1p");
    click(window->indlaesMaaling);
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(window->maalingPanel->isHidden());

    struct Place
    {
        int choice;
        double swrAt225;
        const char *said;
    };
    // The same file is judged at both places. The impedance of 270 ohm against 75 gives 270 / 75 =
    // 3.6, and against 300 it gives 300 / 270 = 1.11, with the larger resistance on top in both.
    for (const Place place : {Place{0, 270.0 / 75, "75 Ω"}, Place{1, 300.0 / 270, "300 Ω"}}) {
        window->maalingPanel->hvorMaalt->setCurrentIndex(place.choice);
        // Fetched again in each round, after the choice has been made, as the comparison depends
        // on it.
        const auto &comparison = window->maalingPanel->comparison();
        ASSERT_TRUE(comparison) << window->maalingPanel->raad->text().toStdString();
        QLineSeries *measured =
            SeriesNamed(window->maalingPanel->sammenlignetSwr, "Målt SWR (series_rlc_hz.s1p)");
        ASSERT_NE(measured, nullptr) << place.said;
        bool found = false;
        for (const QPointF &point : measured->points())
            if (std::fabs(point.x() - 225) < 1e-9) {
                found = true;
                EXPECT_NEAR(point.y(), place.swrAt225, 0.01) << place.said;
            }
        EXPECT_TRUE(found) << place.said;
        EXPECT_TRUE(window->maalingPanel->raad->text().contains(QString::fromUtf8(place.said)))
            << window->maalingPanel->raad->text().toStdString();
        // The Smith chart must draw as many points as the comparison holds, for the measurement
        // and the simulation alike, and so follow the chosen place.
        EXPECT_EQ(window->maalingPanel->smith->chart().measured.reflections.size(),
                  comparison->points.size());
        EXPECT_EQ(window->maalingPanel->smith->chart().simulated.reflections.size(),
                  comparison->simulated.size());
    }

    // The printed page holds the Smith chart at the right of the lowest row,
    // captioned for where the VNA was.
    QTemporaryDir dir;
    printing.file = dir.filePath("simulering.pdf");
    click(window->udskrivSimulering);
    QString error;
    const QList<test::PdfPage> pages = test::ReadPdfPages(printing.file, &error);
    ASSERT_EQ(pages.size(), 1) << error.toStdString();
    // The window was left at the terminals by the last round above, so the caption names 300 ohm.
    // The texts must lie in the right half and the lower half of the page, counted from its top
    // left corner.
    for (const char *caption :
         {"Smith-kort ved dipolens klemmer, mod 300 Ω", "Simuleret fødeimpedans", "Måling",
          "Båndet 226,592 - 228,128 MHz"}) {
        const QList<QRectF> found = test::FindText(pages.first(), QString::fromUtf8(caption));
        ASSERT_FALSE(found.isEmpty()) << caption;
        EXPECT_GT(found.first().left(), pages.first().size.width() / 2) << caption;
        EXPECT_GT(found.first().top(), pages.first().size.height() / 2) << caption;
    }
}

// "Udskriv byggeark" prints the antenna the window shows: the report's
// lengths until the correction has run, labelled as not corrected, then the
// corrected ones. Every cut length stands in its column on its element's line.
TEST_F(CorrectionWindowTest, TheBuildSheetPrintsTheLengthsShownLabelledSo)
{
    // Each round has a window of its own, opened on the same design, and differs only in whether
    // the correction has run.
    for (const bool corrected : {false, true}) {
        SCOPED_TRACE(corrected ? "corrected" : "printed");
        SimulationWindow *window = simulated();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->udskrivByggeark->isEnabled());
        if (corrected) {
            click(window->tilpasLaengder);
            answer(window);
            ASSERT_EQ(window->runs().size(), 2);
        }
        // The last run is the antenna the window shows: the only run before the correction and the
        // corrected one after it.
        const sim::YagiModel &shown = window->runs().last().model;

        QTemporaryDir dir;
        printing.file = dir.filePath("byggeark.pdf");
        printing.cancel = true;
        click(window->udskrivByggeark);
        EXPECT_FALSE(QFile::exists(printing.file));
        printing.cancel = false;
        click(window->udskrivByggeark);
        EXPECT_TRUE(messages.shown.isEmpty());
        QString error;
        const QList<test::PdfPage> pages = test::ReadPdfPages(printing.file, &error);
        ASSERT_EQ(pages.size(), 2) << "the sheet and its template; " << error.toStdString();
        const test::PdfPage &page = pages.first();
        EXPECT_EQ(test::ReadPdfTitle(printing.file), "Korvatin byggeark");

        const QString label = QString::fromUtf8(corrected ? present::kCorrectedLengthsLabel
                                                          : present::kPrintedLengthsLabel);
        EXPECT_FALSE(test::FindText(page, "Længderne på arket er " + label).isEmpty());
        // The second argument is left at its defaults, which are also what the window starts with,
        // as the boom and the cable have not been touched.
        const sim::CutList list = sim::MakeCutList(shown, {});
        for (const sim::CutPiece &piece : list.elements) {
            const QList<QRectF> name = test::FindText(page, QString::fromStdString(piece.name));
            ASSERT_FALSE(name.isEmpty()) << piece.name;
            // The sheet gives the cut in millimetres with one decimal while the list holds
            // centimetres: 95.25 cm is printed as "952,5". The cell is found as the one where the
            // column's heading meets the row of the name.
            EXPECT_EQ(test::CellUnder(page, name.first(), "Skær til"), Comma(piece.cutCm * 10, 1))
                << piece.name;
        }
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
// The inputs of the build beside the figures, the cut list and the saved deck.
namespace {

// Replaces the content of a field and finishes with Return. Deleting first matters when the text
// is empty: no key would then be typed, and the old value would stay.
void TypeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void Choose(QComboBox *box, const QString &item)
{
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->setCurrentIndex(index);
    // Sent by hand because setting the index does not count as a choice by the user.
    emit box->activated(index);
}

// The cut list as the window's table shows it, row by row.
QList<QStringList> TableRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        // A cell that was never filled is read as an empty text, so it equals one that is filled
        // with nothing.
        for (int c = 0; c < table->columnCount(); ++c)
            row << (table->item(r, c) ? table->item(r, c)->text() : QString());
        rows << row;
    }
    return rows;
}

// The cut list of an antenna, worked out here, in the table's columns.
QList<QStringList> ExpectedRows(const sim::YagiModel &antenna, const sim::BuildInputs &inputs)
{
    // The numbers come from the same MakeCutList the program has, so a comparison with this checks
    // which antenna and inputs the table was made for and how it is laid out, not the arithmetic
    // of the cuts.
    const sim::CutList list = sim::MakeCutList(antenna, inputs);
    QList<QStringList> rows;
    auto cm = [](double value) { return Comma(value, 2); };
    // The dipole gets no boom correction, and its cell must be empty rather than show 0,00. The
    // balun's pieces below have neither a position nor a correction.
    for (const sim::CutPiece &piece : list.elements)
        rows << QStringList{
            QString::fromStdString(piece.name), cm(piece.positionCm), cm(piece.lengthCm),
            piece.part == "dipole" ? QString() : cm(piece.boomCorrectionCm), cm(piece.cutCm)};
    for (const sim::CutPiece &piece : list.balun)
        rows << QStringList{QString::fromStdString(piece.name), QString(), cm(piece.lengthCm),
                            QString(), cm(piece.cutCm)};
    return rows;
}

// A dipole and a rod typed in the window, with the value the text stands for. One is thicker and
// the other thinner than the 0,8 cm of the design.
struct RodCase
{
    const char *name;
    bool folded;
    const char *typed;
    double rodCm;
};

class RodWindowTest : public CorrectionWindowTest, public ::testing::WithParamInterface<RodCase>
{
};

} // namespace

TEST_P(RodWindowTest, ANewRodIsSimulatedAfreshAndTheMainWindowKeepsItsOwn)
{
    const RodCase &c = GetParam();
    selectChannel(QStringLiteral("12C DAB1 (Nationalt)"));
    click(form->controls().elementCountButtons[2]);
    click(c.folded ? form->controls().foldedDipoleButton : form->controls().splitDipoleButton);
    click(form->controls().calculateButton);
    const sim::YagiModel design = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    // The stored output answers for both dipoles and rods. The test follows what the window does
    // with an answer, not whether the figures suit the antenna.
    runner->reply(Fixture("dab5.out"));
    ASSERT_EQ(window->runs().size(), 1);
    const QStringList memo = memoLines();
    const double designRod = state.rodDiameter;
    EXPECT_EQ(window->roerDiameter->text(), Comma(designRod, 1));

    TypeInto(window->roerDiameter, QString::fromUtf8(c.typed));
    sim::YagiModel thicker = design;
    thicker.rodDiameterCm = c.rodCm;
    // A second deck on the same runner: the window starts again at once when the rod is taken,
    // without a click on any button.
    ASSERT_EQ(runner->decks.size(), 2);
    EXPECT_EQ(runner->decks.last(),
              QString::fromStdString(sim::WriteDeck(thicker, sim::PlanSweep(thicker))));
    EXPECT_TRUE(window->isRunning());
    EXPECT_TRUE(window->runs().isEmpty()) << "the figures of the other rod are gone";
    EXPECT_TRUE(window->placeholder->isVisible());
    EXPECT_FALSE(window->udskrivSimulering->isEnabled());
    EXPECT_FALSE(window->tilpasLaengder->isEnabled());
    // The line under the title has to name both rods, as the window now shows an antenna that the
    // main window does not have.
    EXPECT_TRUE(window->designLine->text().contains(
        "rør " + Comma(c.rodCm, 1) + " cm (hovedvinduet: " + Comma(designRod, 1) + " cm)"))
        << window->designLine->text().toStdString();

    runner->reply(Fixture("dab5.out"));
    ASSERT_EQ(window->runs().size(), 1);
    EXPECT_EQ(window->runs().first().model.rodDiameterCm, c.rodCm);
    // The cut list is of the new rod with the boom and the cable still at their defaults.
    EXPECT_EQ(TableRows(window->skaereliste), ExpectedRows(thicker, sim::BuildInputs{}));
    EXPECT_TRUE(window->tilpasLaengder->isEnabled());

    // The rod belongs to the simulation: the report, the design and the
    // window's place beside the main window stay.
    EXPECT_EQ(memoLines(), memo);
    EXPECT_EQ(state.rodDiameter, designRod);
    EXPECT_FALSE(window->isOutdated());
    // The window is still the one for the result in the main window, so the button brings it back
    // and does not open another.
    EXPECT_EQ(openSimulation(), window);
    EXPECT_TRUE(messages.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dipoles, RodWindowTest,
                         ::testing::Values(RodCase{"folded", true, "1,2", 1.2},
                                           RodCase{"split", false, "0,5", 0.5}),
                         [](const auto &info) { return std::string(info.param.name); });

// A text typed into one of the fields that must be refused, with the message expected for it.
struct BadInput
{
    const char *name;
    // A pointer to a member, so that a row of the table can name the field before a window exists.
    QLineEdit *SimulationWindow::*edit;
    const char *typed;
    // The message, or nothing when the model's or the inputs' own check
    // gives it for the value typed.
    const char *message;
};

TEST_F(CorrectionWindowTest, AnUnusableInputIsToldInDanishAndChangesNothing)
{
    // Two kinds of refusal are covered: texts that are no number in the Danish way of writing,
    // whose message is given here, and numbers out of range, whose message is worked out below.
    const BadInput cases[] = {
        {"rod with a point", &SimulationWindow::roerDiameter, "1.2",
         "Aluminiumsstangens diameter skal skrives med cifrene 0 - 9 og højst ét komma, fx 0,82."},
        {"rod empty", &SimulationWindow::roerDiameter, "",
         "Aluminiumsstangens diameter er ikke udfyldt med et tal."},
        {"rod zero", &SimulationWindow::roerDiameter, "0", nullptr},
        {"rod thicker than the spacing allows", &SimulationWindow::roerDiameter, "40", nullptr},
        {"boom with letters", &SimulationWindow::bomDiameter, "2 cm",
         "Bommens diameter skal skrives med cifrene 0 - 9 og højst ét komma, fx 0,82."},
        {"boom beyond the fits", &SimulationWindow::bomDiameter, "20", nullptr},
        {"velocity factor above one", &SimulationWindow::forkortning, "1,5", nullptr},
        {"velocity factor below every cable", &SimulationWindow::forkortning, "0,0000000001",
         nullptr},
        {"velocity factor empty", &SimulationWindow::forkortning, "",
         "Balunkablets forkortningsfaktor er ikke udfyldt med et tal."},
    };
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    // Through a metal boom, where the boom's thickness counts.
    Choose(window->montering, "Gennem metalbom med metalkontakt");
    const QList<QStringList> cutList = TableRows(window->skaereliste);
    ASSERT_FALSE(cutList.isEmpty());
    for (const BadInput &c : cases) {
        QLineEdit *edit = window->*c.edit;
        const QString before = edit->text();
        // Counted before the text is typed, so that a simulation started by a refused value would
        // show.
        const qsizetype decks = runner->decks.size();
        TypeInto(edit, QString::fromUtf8(c.typed));

        QString expected = QString::fromUtf8(c.message);
        if (!c.message) {
            // The model and the inputs are put together as the window should have them when it
            // checks: the printed antenna and the metal boom chosen above, with only the typed
            // value changed. The check that belongs to the field then gives the text.
            sim::YagiModel model = printed;
            sim::BuildInputs inputs;
            inputs.mounting = sim::BoomMounting::Through;
            const double value = QString::fromUtf8(c.typed).replace(',', '.').toDouble();
            if (c.edit == &SimulationWindow::roerDiameter)
                model.rodDiameterCm = value;
            else if (c.edit == &SimulationWindow::bomDiameter)
                inputs.boomDiameterCm = value;
            else
                inputs.velocityFactor = value;
            expected = QString::fromStdString(c.edit == &SimulationWindow::roerDiameter
                                                  ? present::FailureText(sim::ModelRefusal(model))
                                                  : present::BuildInputsError(inputs, model));
            ASSERT_FALSE(expected.isEmpty()) << c.name;
        }
        EXPECT_TRUE(window->inputError->isVisible()) << c.name;
        EXPECT_EQ(window->inputError->text(), expected) << c.name;
        EXPECT_EQ(runner->decks.size(), decks) << c.name << ": nothing simulated";
        EXPECT_EQ(window->runs().size(), 1) << c.name;
        // A refused value leaves the cut list as it was, instead of emptying it or showing it half
        // changed.
        EXPECT_EQ(TableRows(window->skaereliste), cutList) << c.name;

        // Typing the old value again has to take the message away. It is the rod that is already
        // simulated, so no new deck may be sent and the figures stay.
        TypeInto(edit, before);
        EXPECT_TRUE(window->inputError->isHidden()) << c.name;
        EXPECT_EQ(runner->decks.size(), decks) << c.name << ": the same rod again";
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(CorrectionWindowTest, TheCutListIsOfTheAntennaShownWithItsBoomAndCable)
{
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->skaereliste->isVisible());
    EXPECT_EQ(window->cutListHeading->text(), "Skæreliste i cm – rapportens længder:");
    EXPECT_EQ(TableRows(window->skaereliste), ExpectedRows(printed, sim::BuildInputs{}));
    EXPECT_EQ(window->montering->currentText(), "Isoleret over bommen / bom af plast");
    EXPECT_EQ(window->forkortning->text(), "0,82");

    // Elements through a 2 cm metal boom, a cable of solid PE.
    TypeInto(window->bomDiameter, "2");
    Choose(window->montering, "Gennem metalbom med metalkontakt");
    TypeInto(window->forkortning, "0,66");
    // The same three values as typed into the window: boom in cm, mounting and velocity factor.
    const sim::BuildInputs built{2, sim::BoomMounting::Through, 0.66};
    EXPECT_EQ(TableRows(window->skaereliste), ExpectedRows(printed, built));
    // The reflector is the first row, and its fourth cell is the addition for the boom. The check
    // makes sure that the boom counts at all; with an addition of zero the comparison above would
    // pass without showing it.
    const QStringList reflector = TableRows(window->skaereliste).value(0);
    ASSERT_EQ(reflector.size(), 5);
    EXPECT_NE(reflector[3], "0,00") << "the boom lengthens the reflector";
    // The boom and the cable only change the cut lengths, so the list is worked out again without
    // asking nec2c.
    EXPECT_EQ(runner->decks.size(), 1) << "the boom does not enter the simulation";

    click(window->tilpasLaengder);
    answer(window);
    ASSERT_EQ(window->runs().size(), 2);
    EXPECT_EQ(window->cutListHeading->text(),
              "Skæreliste i cm – længderne tilpasset til 0,8 cm rør:");
    // After the correction the list is of the corrected antenna, but the boom and the cable the
    // person typed are still in force.
    EXPECT_EQ(TableRows(window->skaereliste), ExpectedRows(window->runs()[1].model, built));
    // Guards the line above: if both antennas gave the same list, that comparison would not show
    // which one is in the table.
    EXPECT_NE(TableRows(window->skaereliste), ExpectedRows(printed, built));
}

TEST_F(CorrectionWindowTest, TheSavedDeckIsTheAntennaShownAndSaysWhichLengthsItHolds)
{
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    // The deck in the file, and the file's deck without the card that names its lengths.
    auto save = [&](const QString &name, const QString &card) {
        files.answer = dir.filePath(name);
        click(window->gemNec);
        QFile saved(files.answer);
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly)) << name.toStdString();
        QStringList lines = QString::fromUtf8(saved.readAll()).split('\n');
        // The card that names the lengths has to be in the file as a whole line, and before CE,
        // which ends the comments of a deck. Taken out again, the rest must be the plain deck.
        const qsizetype at = lines.indexOf(card);
        EXPECT_GE(at, 0) << card.toStdString();
        EXPECT_LT(at, lines.indexOf("CE")) << "among the comments";
        lines.removeAt(at);
        return lines.join('\n');
    };
    EXPECT_EQ(save("printed.nec", "CM Lengths as printed in the report"), window->deck());
    EXPECT_TRUE(window->status->text().contains("printed.nec"));
    EXPECT_TRUE(window->status->text().contains("rapportens længder"));

    click(window->tilpasLaengder);
    answer(window);
    ASSERT_EQ(window->runs().size(), 2);
    // A copy of the corrected antenna, to write its deck anew and compare it with the file.
    const sim::YagiModel corrected = window->runs()[1].model;
    // The deck is read by programs and writes 0.8 with a point, while the status line below is for
    // the person and has the comma.
    EXPECT_EQ(save("corrected.nec", "CM Lengths corrected by Korvatin for 0.8 cm rods, not the "
                                    "report's"),
              QString::fromStdString(sim::WriteDeck(corrected, sim::PlanSweep(corrected))));
    EXPECT_TRUE(window->status->text().contains("længderne tilpasset til 0,80 cm rør"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A span of channels as its two ends, and the word that tells why it is refused, if it is.
struct SpanCase
{
    const char *name;
    const char *from, *to;
    const char *refusal; // a word of the message when the span is refused; nullptr: simulated
};

TEST_F(CorrectionWindowTest, ASpanOfChannelsIsJudgedInsteadOfTheDesignsOwn)
{
    const SpanCase cases[] = {
        {"blocks around the design's", "11C", "13B", nullptr},
        {"ends in either order", "13B", "12C", nullptr},
        {"without the design's block", "05", "06", "omfatter ikke"},
    };
    SimulationWindow *window = simulated();
    ASSERT_NE(window, nullptr);
    // The design's own block, judged over its 1,536 MHz.
    EXPECT_EQ(window->fraKanal->currentText(), "12C");
    EXPECT_EQ(window->tilKanal->currentText(), "12C");
    EXPECT_TRUE(window->fraKanal->isVisible());
    for (const SpanCase &c : cases) {
        // The band judged before the change, for the last check of the round. With no run there it
        // is an empty model, not an error.
        const sim::YagiModel before = window->runs().value(0).model;
        // The ends are chosen one after the other, and the window may act on the first alone. The
        // decks are therefore counted between the two choices, and only what the second one leads
        // to is judged.
        Choose(window->fraKanal, QString::fromUtf8(c.from));
        // The span as it stands after both ends are chosen.
        const qsizetype decks = runner->decks.size();
        Choose(window->tilKanal, QString::fromUtf8(c.to));
        if (c.refusal) {
            EXPECT_TRUE(window->inputError->isVisible()) << c.name;
            EXPECT_TRUE(window->inputError->text().contains(QString::fromUtf8(c.refusal)))
                << c.name << ": " << window->inputError->text().toStdString();
            EXPECT_EQ(runner->decks.size(), decks) << c.name;
            continue;
        }
        // The expected band comes from the program's own reading of the two names as one text. It
        // has to take them in either order, since one row gives the upper end first.
        const sim::SpanParse span = sim::ParseSpan(std::string(c.from) + "-" + std::string(c.to));
        ASSERT_TRUE(span.band.has_value()) << c.name;
        // Always built from the printed antenna, so the bands of earlier rows do not add up: each
        // span replaces the one before it.
        const sim::YagiModel received = sim::WithReceivedBand(printed, *span.band);
        EXPECT_TRUE(window->inputError->isHidden()) << c.name;
        ASSERT_EQ(runner->decks.size(), decks + 1) << c.name;
        EXPECT_EQ(runner->decks.last(),
                  QString::fromStdString(sim::WriteDeck(received, sim::PlanSweep(received))))
            << c.name;
        runner->reply(Fixture("dab5.out"));
        ASSERT_EQ(window->runs().size(), 1) << c.name;
        EXPECT_EQ(window->runs().first().model.bandLowMHz, span.band->lowMHz) << c.name;
        EXPECT_EQ(window->runs().first().model.bandHighMHz, span.band->highMHz) << c.name;
        // Each accepted row begins at another block than the one before, 12C, then 11C, then 12C
        // again, so an unchanged lower end would mean that the old band was still judged.
        EXPECT_NE(before.bandLowMHz, span.band->lowMHz) << c.name;
    }
}

TEST_F(SimulationWindowTest, ATypedFrequencyHasNoSpanToChoose)
{
    // The channel list is left aside and a frequency is typed instead. Such a design belongs to no
    // channel, so there are no ends to choose between.
    click(form->controls().frequencyModeButton);
    form->controls().frequencyEdit->selectAll();
    QTest::keyClicks(form->controls().frequencyEdit, "600");
    click(form->controls().elementCountButtons[2]);
    click(form->controls().calculateButton);
    ASSERT_TRUE(form->controls().simulateButton->isEnabled());
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->designLine->text().contains("600 MHz"));
    EXPECT_FALSE(window->fraKanal->isVisibleTo(window));
    EXPECT_FALSE(window->tilKanal->isVisibleTo(window));
    EXPECT_TRUE(window->roerDiameter->isVisible());
    // The band the report states is the one judged: named once each, no why.
    const QStringList bands = window->bandLines->text().split(QLatin1Char('\n'));
    // Two lines only. The third, which explains why the two bands differ, is left out here because
    // both are 585 - 615 MHz, 15 MHz to each side of 600.
    ASSERT_EQ(bands.size(), 2) << window->bandLines->text().toStdString();
    EXPECT_EQ(bands[0], "Rapportens bånd: 585 - 615 MHz.");
    EXPECT_TRUE(bands[1].startsWith("Det bedømte bånd: 585 - 615 MHz")) << bands[1].toStdString();
}

// Channel 37: the report's table makes it 7 MHz wide, the verdict judges the
// whole channel, 8 MHz. The window says which is which, and why, in the
// page's sentences, and follows a span chosen instead.
TEST_F(SimulationWindowTest, SaysWhichBandIsTheReportsAndWhichIsJudged)
{
    selectChannel(QStringLiteral("37"));
    click(form->controls().elementCountButtons[2]);
    click(form->controls().calculateButton);
    ASSERT_TRUE(form->controls().simulateButton->isEnabled());
    const sim::YagiModel model = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->bandLines, nullptr);
    // The lines as the page writes them, split up in the same way as the window's text so that the
    // two can be compared line by line.
    const auto pageLines = [](const sim::YagiModel &judged) {
        QStringList lines;
        for (const std::string &line :
             present::BandLines(judged.reportLowMHz, judged.reportHighMHz, judged))
            lines << QString::fromStdString(line);
        return lines;
    };
    EXPECT_TRUE(window->bandLines->isVisible());
    const QStringList own = pageLines(model);
    EXPECT_EQ(window->bandLines->text().split(QLatin1Char('\n')), own);
    // The report's band, the judged band and the reason for the difference. Here they end at 605
    // and 606 MHz, so the reason must be given.
    ASSERT_EQ(own.size(), 3);
    EXPECT_TRUE(own[0].contains("598 - 605 MHz")) << own[0].toStdString();
    EXPECT_TRUE(own[1].contains("598 - 606 MHz")) << own[1].toStdString();

    // Only the upper end is chosen; the lower one stays at the design's own channel, which makes
    // the span 37-38.
    Choose(window->tilKanal, QStringLiteral("38"));
    ASSERT_TRUE(window->inputError->isHidden()) << window->inputError->text().toStdString();
    const sim::SpanParse parsed = sim::ParseSpan("37-38");
    ASSERT_TRUE(parsed.band.has_value());
    const QStringList spanned = pageLines(sim::WithReceivedBand(model, *parsed.band));
    EXPECT_EQ(window->bandLines->text().split(QLatin1Char('\n')), spanned);
    // Two channels of 8 MHz from 598 reach to 614 MHz.
    EXPECT_TRUE(spanned[1].contains("598 - 614 MHz")) << spanned[1].toStdString();
}

// A quality of the simulated antenna, reached by scaling the length that the made-up output
// measures the directors against, and whether the analysis must call it poor.
struct TableLengthsCase
{
    const char *name;
    double directorScale; // the toy output's directors against the printed ones
    bool poor;
};

class TableLengthsWindowTest : public SimulationWindowTest,
                               public ::testing::WithParamInterface<TableLengthsCase>
{
};

// Once simulated, the report's lengths are named the table's, and the builder
// is warned off them, in red, where the simulation grades them poor.
TEST_P(TableLengthsWindowTest, TheReportsLengthsAreNamedTheTablesAndWarnedOfWhenPoor)
{
    calculateDabDesign();
    const sim::YagiModel model = expectedModel();
    SimulationWindow *window = openSimulation();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(runner, nullptr);
    EXPECT_FALSE(window->tableLengths->isVisible()) << "nothing is simulated yet";
    // The toy antenna is best at 0.95 of the length given here. With the scale 1 the directors are
    // 0.05 off and give 9 dBi. With 0.7 they are 1 / 0.7 = 1.43 times the given length, 0.48 off,
    // and the gain falls to about -82 dBi.
    const QString output =
        ToyOutput(runner->decks.last(), model.directorCm * GetParam().directorScale);
    const sim::ReadResult read = sim::ReadNecOutput(output.toStdString());
    ASSERT_TRUE(read.output.has_value()) << present::FailureText(read.failure);
    // Makes sure first that the made-up output really earns the grade the case is about; otherwise
    // the checks on the texts and the colour would prove nothing.
    ASSERT_EQ(sim::Analyse(model, *read.output).overall == sim::Grade::Poor, GetParam().poor);
    runner->reply(output);

    ASSERT_TRUE(window->tableLengths->isVisible());
    const QString text = window->tableLengths->text();
    EXPECT_TRUE(text.startsWith("Rapportens længder er tabellens")) << text.toStdString();
    EXPECT_TRUE(text.contains("rør på 0,8 cm")) << text.toStdString();
    EXPECT_EQ(
        text.contains("Tabellens længder passer ikke til 0,8 cm rør; byg efter de tilpassede."),
        GetParam().poor)
        << text.toStdString();
    // The dark red is used for the warning only, so the colour has to be there when the antenna is
    // poor and absent when it is not.
    EXPECT_EQ(window->tableLengths->palette().color(QPalette::WindowText) == QColor(160, 0, 0),
              GetParam().poor);
    // The verdict's remedies name the window's own controls.
    EXPECT_FALSE(window->verdict->text().contains("--")) << window->verdict->text().toStdString();
    // For a poor antenna the verdict also tells what to do, and names the button as it is written
    // in this window.
    if (GetParam().poor) {
        EXPECT_TRUE(window->verdict->text().contains(
            "Tryk på \"Tilpas længderne til rørdiameteren\": den finder"));
    }
}

INSTANTIATE_TEST_SUITE_P(Grades, TableLengthsWindowTest,
                         ::testing::Values(TableLengthsCase{"Suited", 1, false},
                                           TableLengthsCase{"Poor", 0.7, true}),
                         [](const ::testing::TestParamInfo<TableLengthsCase> &info) {
                             return std::string(info.param.name);
                         });
