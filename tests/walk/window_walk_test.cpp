/*
 * Walks at random through the main, construction and simulation windows and checks after each step
 * that what they show fits their controls. walkStep() picks an action, works out from the shared
 * design state which result and how many messages must follow, performs it with simulated clicks
 * and keys, and then compares. The prediction has to come before the action wherever the action
 * changes the state. The seams stand in for message boxes, printing, files, browser and simulation
 * engine, so nothing waits for a person. Between steps the fixture keeps its own record of applied
 * measures, last choices and expected messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "analysis/simulation.h"
#include "presentation/refusal_text.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "nec/nec_runner.h"
#include "presentation/report_text.h"
#include "ui/construction_window.h"
#include "ui/file_seam.h"
#include "ui/main_window.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"
#include "ui/simulation_window.h"
#include "ui/widget_kit.h"

using namespace korvatin;

namespace {

struct RecordingMessages : MessageSeam
{
    int shown = 0;
    QString last;
    // Runs before showError() returns, so timers it starts are already waiting when the window
    // carries on.
    std::function<void(const QString &)> whileShown;
    void showError(QWidget *, const QString &text) override
    {
        ++shown;
        last = text;
        if (whileShown)
            whileShown(text);
    }
};

// The person cancels every print dialog; printing itself has tests of its own.
struct CancellingPrinting : PrintSeam
{
    // Compared before and after a click on the print button, to tell that the dialog was asked for
    // exactly once.
    int asked = 0;
    bool choosePrinter(QPrinter &, QWidget *) override
    {
        ++asked;
        return false;
    }
};

// nec2c that works until the window goes, or gives up when told.
class SilentRunner : public sim::NecRunner
{
public:
    // The argument is ignored and no signal follows, so a started run stays pending until cancel()
    // or giveUp().
    void start(const QString &) override { m_running = true; }
    void cancel() override { m_running = false; }
    bool isRunning() const override { return m_running; }
    void giveUp()
    {
        // Cleared before the signal, so that a slot asking isRunning() already finds the run
        // ended.
        m_running = false;
        emit failed(sim::Failure(sim::FailureKind::Crashed));
    }

private:
    bool m_running = false;
};

// The walk never saves or reads a file; the file dialog would be cancelled.
struct CancellingFiles : FileSeam
{
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseOpenFile(QWidget *, const QString &, const QString &) override { return {}; }
};

std::string Std(const QString &text)
{
    return text.toStdString();
}

// Texts a person might type: usable numbers, absurd ones, and faulty ones.
const char *const kFrequencyTexts[] = {
    "100",
    "227,36",
    "470,5",
    "50",
    "857,5",
    ",5",
    "5,",
    "0",
    "0,0",
    ",",
    "100,1234",
    "12.5",
    "1,2,3",
    "abc",
    "-5",
    " 7",
    "1e3",
    "99999999999999999999",
    "0,0000000000001",
    "3",
};
const char *const kConstructionTexts[] = {
    "0,8",   "2,16", "0,6",  "1",     ",5", ",",  "0",
    "0,125", "0,85", "12.5", "1,2,3", "x",  "-1", "99999999999999999999999",
    "5,",    "3",
};
// Characters for made-up entries. The comma stands in twice, so two draws in sixteen give one.
const char kNoise[] = "0123456789,,.x -";

// Holds the windows and, beside them, a record of what they ought to show. The record is kept by
// the steps themselves, so a new action must also update applied, calculated and expectedMessages
// where it affects them.
class WindowWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both windows work on the one state member, which the checks read back after each action.
        form = std::make_unique<MainWindow>(state, messages, printing);
        form2 = std::make_unique<ConstructionWindow>(state, messages, form.get());
        form->setConstructionWindow(form2.get());
        // Asked anew at each call, so the construction window follows the radio button rather than
        // a value from set-up.
        form2->setSplitDipoleSource(
            [this] { return form->controls().splitDipoleButton->isChecked(); });
        // The construction window that opens again after a run stopped by
        // one of its values is closed as it is.
        messages.whileShown = [this](const QString &text) {
            if (text != QString::fromUtf8(present::kOverflowMessage))
                return;
            // One turn of the window's loop first, so that it stands open.
            // A run that does not open it again leaves the timers to a later
            // step, which they must not touch.
            const int during = step;
            // With form2 as context the timers die with the window, and the step number taken here
            // makes a late one do nothing.
            QTimer::singleShot(0, form2.get(), [this, during] {
                QTimer::singleShot(0, form2.get(), [this, during] {
                    if (step == during && form2->isVisible())
                        click(form2->controls().closeButton);
                });
            });
        };
        form->setBrowserOpener([this](const QString &) {
            ++browserOpened;
            return true;
        });
        // Every simulation gets a runner of its own, which simulate() later looks up among the
        // children of its window.
        form->setSimulationSeams({[] { return new SilentRunner; }, &files});
        form->show();
        // Clicks and keys need a window on the screen. A failure here makes GoogleTest skip the
        // walk itself.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The order is rod, fold, end gap, here and wherever applied is indexed.
        applied = {kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap};
    }

    // --- What the person does ---

    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    QString randomText(const char *const *texts, std::size_t count)
    {
        // Three calls in four take a listed text, the fourth builds noise.
        if (random() % 4)
            return QString::fromUtf8(texts[random() % count]);
        QString noise;
        // One to five characters; the size is reduced by one to keep the closing zero of the array
        // out of the draw.
        for (int i = static_cast<int>(random() % 5) + 1; i > 0; --i)
            noise += QLatin1Char(kNoise[random() % (sizeof kNoise - 1)]);
        return noise;
    }

    // Replaces, extends or shortens the text of an edit, one key at a time,
    // calling check after every key with whether the edit reported a change
    // of its text (typing over a selection reports one even when the text
    // comes out the same).
    template <typename Check> void typeInto(QLineEdit *edit, const QString &text, Check check)
    {
        QSignalSpy changes(edit, &QLineEdit::textChanged);
        // Presses one key and tells check whether the count of change reports moved. Keys that
        // only select or move the cursor go through QTest directly, as they change no text.
        auto key = [&](auto... args) {
            const auto before = changes.count();
            QTest::keyClick(edit, args...);
            check(changes.count() != before);
        };
        // One draw in six sends a Backspace, one empties the edit, one appends, and the remaining
        // three replace the whole text.
        switch (random() % 6) {
        case 0:
            key(Qt::Key_Backspace);
            return;
        case 1:
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            key(Qt::Key_Delete);
            return;
        case 2:
            QTest::keyClick(edit, Qt::Key_End);
            break;
        default:
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            break;
        }
        // Typing 12.5 sends four keys and calls check after each, so half-typed entries such as
        // 12. are tested too.
        for (const QChar c : text)
            key(c.toLatin1());
    }

    // --- What the windows should show, worked out from their controls ---

    // The entry of the current mode, applied to a copy of the state; nothing
    // when it is not accepted.
    std::optional<DesignState> acceptedEntry() const
    {
        // The functions below write into the state they are given, so the copy keeps this
        // prediction from changing the windows' design.
        DesignState copy = state;
        if (form->controls().channelModeButton->isChecked()) {
            if (form->controls().channelBox->currentIndex() < 0)
                return std::nullopt;
            const std::string item = Std(form->controls().channelBox->currentText());
            if (!ApplyChannelSelection(copy, std::string_view(item)))
                return std::nullopt;
            return copy;
        }
        if (ApplyFrequencyText(copy, Std(form->controls().frequencyEdit->text())) !=
            FrequencyEntry::Accepted)
            return std::nullopt;
        return copy;
    }

    DesignChoices choicesFromControls() const
    {
        DesignChoices choices;
        // Counted to make sure that exactly one of the five buttons is down; otherwise
        // elementIndex would mean nothing.
        int checked = 0;
        for (int i = 0; i < 5; ++i) {
            if (form->controls().elementCountButtons[i]->isChecked()) {
                choices.elementIndex = i;
                ++checked;
            }
        }
        EXPECT_EQ(checked, 1) << where();
        choices.spacing = {form->controls().spacingButtons[0]->isChecked(),
                           form->controls().spacingButtons[1]->isChecked(),
                           form->controls().spacingButtons[2]->isChecked(),
                           form->controls().spacingButtons[3]->isChecked()};
        choices.mode = form->controls().channelModeButton->isChecked() ? EntryMode::Channel
                                                                       : EntryMode::Frequency;
        if (form->controls().channelBox->currentIndex() >= 0)
            choices.channelText = Std(form->controls().channelBox->currentText());
        choices.dipole = form->controls().splitDipoleButton->isChecked() ? DipoleKind::Split
                                                                         : DipoleKind::Folded;
        return choices;
    }

    // The geometry step as the construction window performs it: the design of
    // the inputs with the run's choices, then every dimension it writes, each
    // rounded, and the 4:1 balun loop.
    static void GeometryStep(const DesignState &s, const DesignChoices &choices)
    {
        // The results are dropped. Callers run this for the RoundingOverflow it may throw, which
        // tells that the window's own step must stop too.
        const AntennaDesign design = MakeDesign(s, choices);
        const DipoleGeometry &g = design.geometry;
        for (const double value : {g.markOffset, g.unfoldedLength, s.endGap, g.halfDipoleLength})
            RoundedNumberText(value, 2);
        ComputeBalunLengths(s.wavelength);
    }

    // The report of a run from the current inputs, up to the line where an
    // absurd number stops it; whether it stopped goes to overflow.
    QStringList freshReport(const DesignState &from, bool *overflow = nullptr) const
    {
        const DesignChoices choices = choicesFromControls();
        QStringList lines;
        const present::ReportText report = present::ReportOf(MakeDesign(from, choices));
        // A report that is not whole counts as stopped even when the geometry step below succeeds
        // or is not reached.
        bool stopped = !report.whole;
        for (std::size_t i = 0; i < report.lines.size(); ++i) {
            if (i == report.drawingAfter) {
                try {
                    GeometryStep(from, choices);
                } catch (const RoundingOverflow &) {
                    stopped = true;
                    break;
                }
            }
            lines << QString::fromStdString(report.lines[i]);
        }
        if (overflow)
            *overflow = stopped;
        return lines;
    }

    QStringList memoLines() const
    {
        QStringList lines;
        // An empty QTextDocument still has one block, which would come out as one empty line
        // instead of none.
        if (form->controls().reportMemo->document()->isEmpty())
            return lines;
        for (QTextBlock b = form->controls().reportMemo->document()->begin(); b.isValid();
             b = b.next())
            lines << b.text();
        return lines;
    }

    // isHidden() reads the panel's own flag and so does not depend on whether the main window is
    // on the screen.
    bool resultShown() const { return !form->controls().resultPanel->isHidden(); }

    std::string where() const
    {
        // Names the step and the action in progress, so action must be set before anything is
        // checked.
        std::ostringstream out;
        out << "step " << step << ": " << action;
        return out.str();
    }

    // The rules of the main window, after every event.
    void checkMainWindow()
    {
        // Exactly one of the two modes is chosen. The assertion leaves only this method; the loop
        // of the test then ends on HasFailure().
        ASSERT_NE(form->controls().channelModeButton->isChecked(),
                  form->controls().frequencyModeButton->isChecked())
            << where();
        EXPECT_EQ(form->controls().frequencyEdit->isEnabled(),
                  form->controls().frequencyModeButton->isChecked())
            << where();
        EXPECT_EQ(form->controls().channelBox->isEnabled(),
                  form->controls().channelModeButton->isChecked())
            << where();
        EXPECT_EQ(form->controls().printButton->isEnabled(), resultShown()) << where();
        EXPECT_EQ(form->controls().simulateButton->isEnabled(),
                  form->controls().printButton->isEnabled())
            << where();
        checkSimulations();
        const std::optional<DesignState> entry = acceptedEntry();
        EXPECT_EQ(form->controls().calculateButton->isEnabled(), entry.has_value()) << where();
        // The bandwidth in the state follows the dipole button at once, without waiting for a
        // calculation.
        EXPECT_EQ(state.bandwidthPct, form->controls().splitDipoleButton->isChecked()
                                          ? kSplitDipoleBandwidthPct
                                          : kFoldedDipoleBandwidthPct)
            << where();
        // Each action adds the messages it must cause to expectedMessages before this point, so
        // the comparison finds both missing and extra ones.
        EXPECT_EQ(messages.shown, expectedMessages)
            << where() << ", last message: " << Std(messages.last);
        expectedMessages = messages.shown; // report each surprise once
        if (!resultShown())
            return;

        // A shown result belongs to the current inputs.
        ASSERT_TRUE(entry.has_value())
            << "a result is shown without an accepted entry, " << where();
        // Applying the entry to a copy must change none of these fields: the state behind a shown
        // result already comes from that entry.
        EXPECT_TRUE(entry->centreFreq == state.centreFreq &&
                    entry->wavelength == state.wavelength && entry->bandLow == state.bandLow &&
                    entry->bandHigh == state.bandHigh &&
                    entry->pictureCarrier == state.pictureCarrier &&
                    entry->soundCarrier == state.soundCarrier)
            << "the frequency of the result is not the entry's, " << where();
        // The record changes only when the construction window takes over an update, so nothing
        // done on the main window may touch these measures.
        EXPECT_EQ(state.rodDiameter, applied[0]) << where();
        EXPECT_EQ(state.foldDiameter, applied[1]) << where();
        EXPECT_EQ(state.endGap, applied[2]) << where();
        EXPECT_EQ(memoLines(), freshReport(state)) << where();
    }

    // A simulation window not marked as older shows the design of the result
    // shown; the main window's own window is never older.
    void checkSimulations()
    {
        if (form->simulationWindow()) {
            EXPECT_FALSE(form->simulationWindow()->isOutdated()) << where();
        }
        for (const QPointer<SimulationWindow> &window : simulations) {
            // The QPointer turns null once its window is deleted; an older window may show an
            // earlier design.
            if (!window || window->isOutdated())
                continue;
            ASSERT_TRUE(resultShown()) << "a current simulation without a result, " << where();
            const sim::ModelResult now = sim::ModelFromDesign(state, choicesFromControls());
            ASSERT_TRUE(now.model.has_value()) << where();
            EXPECT_EQ(Std(window->deck()), sim::WriteDeck(*now.model, sim::PlanSweep(*now.model)))
                << "a simulation of another design is not marked older, " << where();
        }
    }

    void simulate()
    {
        const bool enabled = form->controls().simulateButton->isEnabled();
        const int shown = messages.shown;
        click(form->controls().simulateButton);
        // Clicking a disabled button does nothing, and without a result the main window must hold
        // no simulation window.
        if (!enabled) {
            EXPECT_EQ(form->simulationWindow(), nullptr) << where();
            return;
        }
        const sim::ModelResult modelled = sim::ModelFromDesign(state, choicesFromControls());
        if (!modelled.model) {
            ++expectedMessages; // the design that cannot be modelled
            EXPECT_EQ(form->simulationWindow(), nullptr) << where();
            return;
        }
        EXPECT_EQ(messages.shown, shown) << where();
        ASSERT_NE(form->simulationWindow(), nullptr) << where();
        // A second click on an unchanged result may bring the same window, which must not be
        // listed twice.
        if (!simulations.contains(form->simulationWindow()))
            simulations << form->simulationWindow();
        // Now and then the engine gives up, or the person closes a window.
        if (random() % 3 == 0)
            if (auto *runner = form->simulationWindow()->findChild<SilentRunner *>())
                if (runner->isRunning())
                    runner->giveUp();
        // Oldest first. The list cannot be empty, as the current window was just found or added,
        // and it is kept to three between steps.
        if (simulations.size() > 3 || random() % 4 == 0) {
            if (QPointer<SimulationWindow> closing = simulations.takeFirst())
                closing->close();
            // A window closed here may wait for deletion by an event loop; handling those events
            // now lets the QPointers turn null before the next check.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A snapshot of the main window's inputs to compare before and after a step. The construction
    // measures are left out, since applying them leaves the result in place while that window is
    // open.
    struct Inputs
    {
        bool channelMode;
        int channel;
        QString frequency;
        int elements;
        std::array<bool, 4> spacing;
        bool almdipol;
        bool operator==(const Inputs &) const = default;
    };
    Inputs inputs() const
    {
        return {form->controls().channelModeButton->isChecked(),
                form->controls().channelBox->currentIndex(),
                form->controls().frequencyEdit->text(),
                choicesFromControls().elementIndex,
                {form->controls().spacingButtons[0]->isChecked(),
                 form->controls().spacingButtons[1]->isChecked(),
                 form->controls().spacingButtons[2]->isChecked(),
                 form->controls().spacingButtons[3]->isChecked()},
                form->controls().splitDipoleButton->isChecked()};
    }

    // Every change of an input withdraws the result.
    void checkWithdrawnIfChanged(const Inputs &before)
    {
        // Choosing again what was already chosen asks for nothing here. Typing that ends in the
        // old text is judged key by key in walkStep().
        if (inputs() == before)
            return;
        EXPECT_FALSE(resultShown()) << "an input changed and the result stayed, " << where();
        EXPECT_FALSE(form->controls().printButton->isEnabled()) << where();
    }

    // --- The construction window ---

    // Panel state from the edits: the update button and the warning.
    struct PanelState
    {
        bool updateEnabled;
        bool warningShown;
        bool operator==(const PanelState &) const = default;
    };
    PanelState folded() const
    {
        // isHidden() works for the panel of the other dipole too, although none of its widgets can
        // be seen.
        return {form2->controls().foldedApplyButton->isEnabled(),
                !form2->controls().foldedWarning->isHidden()};
    }
    PanelState split() const
    {
        return {form2->controls().splitApplyButton->isEnabled(),
                !form2->controls().splitWarning->isHidden()};
    }

    static bool Passes(const QLineEdit *edit) { return IsDecimalEntry(Std(edit->text())); }

    void checkAfterEditChange(QLineEdit *changed)
    {
        // Rod and template share a rule: an emptied edit quiets the folded panel without a
        // message, any other text judges all three folded edits together.
        if (changed == form2->controls().rodEdit || changed == form2->controls().templateEdit) {
            PanelState expected{false, false};
            if (!changed->text().isEmpty()) {
                const bool pass = Passes(form2->controls().rodEdit) &&
                                  Passes(form2->controls().templateEdit) &&
                                  Passes(form2->controls().foldedGapEdit);
                // The warning shows in both cases. A text that does not pass gives {false, true}
                // and one more message.
                expected = {pass, true};
                expectedMessages += pass ? 0 : 1;
            }
            EXPECT_EQ(folded(), expected) << where();
        } else {
            // Either gap edit governs both panels alike. Rod and template are not looked at here,
            // so the update button can be enabled while one of them cannot be read;
            // applyConstruction() allows for that.
            PanelState expected{false, false};
            if (!form2->controls().foldedGapEdit->text().isEmpty() &&
                !form2->controls().splitGapEdit->text().isEmpty()) {
                const bool pass = Passes(form2->controls().foldedGapEdit) &&
                                  Passes(form2->controls().splitGapEdit);
                expected = {pass, true};
                expectedMessages += pass ? 0 : 1;
            }
            EXPECT_EQ(folded(), expected) << where();
            EXPECT_EQ(split(), expected) << where();
        }
        EXPECT_EQ(messages.shown, expectedMessages)
            << where() << ", last message: " << Std(messages.last) << ", edits: "
            << Std(QStringList{
                   form2->controls().rodEdit->text(), form2->controls().templateEdit->text(),
                   form2->controls().foldedGapEdit->text(), form2->controls().splitGapEdit->text()}
                       .join(QStringLiteral(" | ")));
        expectedMessages = messages.shown;
    }

    void applyConstruction(QPushButton *update)
    {
        const bool almdipol = form->controls().splitDipoleButton->isChecked();
        // The split dipole sends the rod and template texts along as well, so an unreadable one of
        // these refuses the update there too.
        const QLineEdit *edits[] = {form2->controls().rodEdit, form2->controls().templateEdit,
                                    almdipol ? form2->controls().splitGapEdit
                                             : form2->controls().foldedGapEdit};
        std::array<double, 3> values{};
        bool readable = true;
        for (int i = 0; i < 3; ++i) {
            // One unreadable text is enough to refuse all three; the zero put in its place is
            // never used.
            const std::optional<double> value = ReadDecimalEntry(Std(edits[i]->text()));
            readable = readable && value.has_value();
            values[i] = value.value_or(0);
        }
        bool overflow = false;
        if (readable) {
            // Worked out before the click, which writes the new measures into the state. The
            // choices are those of the last run, as the window draws with them.
            DesignState copy = state;
            copy.rodDiameter = values[0];
            copy.foldDiameter = values[1];
            copy.endGap = values[2];
            try {
                GeometryStep(copy, calculated);
            } catch (const RoundingOverflow &) {
                overflow = true;
            }
        }
        click(update);
        if (readable) {
            // The new measures are kept even when the drawing overflows, which costs one message
            // but does not take them back.
            applied = values;
            expectedMessages += overflow ? 1 : 0;
            EXPECT_EQ(folded(), (PanelState{false, false})) << where();
            EXPECT_EQ(split(), (PanelState{false, false})) << where();
        } else {
            ++expectedMessages; // the entry that is no number
        }
        // Holds for both outcomes: after a refused entry none of the three measures may have
        // moved.
        EXPECT_EQ(state.rodDiameter, applied[0]) << where();
        EXPECT_EQ(state.foldDiameter, applied[1]) << where();
        EXPECT_EQ(state.endGap, applied[2]) << where();
        EXPECT_EQ(messages.shown, expectedMessages)
            << where() << ", last message: " << Std(messages.last);
        expectedMessages = messages.shown;
    }

    // Runs inside the modal construction window: checks how it opened, acts in
    // it a few times and closes it.
    void constructionSession()
    {
        // The click that opened the window is still running while this does its work, so it has to
        // close the window before it ends; otherwise that click would not return.
        const bool almdipol = form->controls().splitDipoleButton->isChecked();
        action = "construction window opened";
        EXPECT_TRUE(form2->isVisible()) << where();
        EXPECT_EQ(form2->controls().splitPanel->isHidden(), !almdipol) << where();
        EXPECT_EQ(form2->controls().foldedPanel->isHidden(), almdipol) << where();
        // Filling the edits on opening must not count as a change: both panels stay quiet.
        EXPECT_EQ(folded(), (PanelState{false, false})) << where();
        EXPECT_EQ(split(), (PanelState{false, false})) << where();
        auto filled = [](double value) { return QString::fromStdString(EntryText(value)); };
        if (almdipol) {
            EXPECT_EQ(form2->controls().splitGapEdit->text(), filled(state.endGap)) << where();
        } else {
            EXPECT_EQ(form2->controls().rodEdit->text(), filled(state.rodDiameter)) << where();
            EXPECT_EQ(form2->controls().templateEdit->text(), filled(state.foldDiameter))
                << where();
            EXPECT_EQ(form2->controls().foldedGapEdit->text(), filled(state.endGap)) << where();
        }
        EXPECT_EQ(messages.shown, expectedMessages)
            << where() << ", last message: " << Std(messages.last);
        expectedMessages = messages.shown;

        QLineEdit *const foldedEdits[] = {form2->controls().rodEdit, form2->controls().templateEdit,
                                          form2->controls().foldedGapEdit};
        for (int i = static_cast<int>(random() % 10); i > 0; --i) {
            switch (random() % 5) {
            case 0:
            case 1: {
                const int which = static_cast<int>(random() % 3);
                QLineEdit *edit = almdipol ? form2->controls().splitGapEdit : foldedEdits[which];
                const QString text = randomText(kConstructionTexts, std::size(kConstructionTexts));
                action =
                    "typing " + Std(text) + " into Edit" + std::to_string(almdipol ? 4 : which + 1);
                // Only a reported change makes the window judge its edits, so other keys add no
                // message.
                typeInto(edit, text, [&](bool changed) {
                    if (changed)
                        checkAfterEditChange(edit);
                });
                break;
            }
            case 2:
            case 3: {
                QPushButton *update = almdipol ? form2->controls().splitApplyButton
                                               : form2->controls().foldedApplyButton;
                action = "applying the construction inputs";
                if (update->isEnabled())
                    applyConstruction(update);
                break;
            }
            default:
                action = "Escape or Enter in the construction window";
                QTest::keyClick(form2.get(), random() % 2 ? Qt::Key_Escape : Qt::Key_Return);
                EXPECT_TRUE(form2->isVisible()) << where();
                break;
            }
            EXPECT_TRUE(resultShown()) << "the result stays while the window is open, " << where();
        }
        action = "closing the construction window";
        if (random() % 2)
            click(form2->controls().closeButton);
        else
            form2->close();
    }

    // --- One step of the walk on the main window ---

    void walkStep()
    {
        const Inputs before = inputs();
        // Lean towards calculating and, once a result shows, towards the
        // construction window, so that the walk spends its time where results are.
        auto choice = random() % 13;
        // Of the draws taken over here, three in four open the construction window and one in four
        // simulates.
        if (resultShown() && random() % 3 == 0)
            choice = random() % 4 ? 10 : 11;
        else if (form->controls().calculateButton->isEnabled() && random() % 3 == 0)
            choice = 7;
        switch (choice) {
        case 0: {
            action = "selecting a channel";
            if (!form->controls().channelBox->isEnabled())
                break;
            const int index = static_cast<int>(random() % form->controls().channelBox->count());
            form->controls().channelBox->setCurrentIndex(index);
            // Qt sends activated only for a choice made by the user, so the signal is emitted by
            // hand after the index is set from code.
            emit form->controls().channelBox->activated(index);
            // Selecting, even the same item again, withdraws the result.
            EXPECT_FALSE(resultShown()) << where();
            break;
        }
        case 1:
            action = "choosing the entry mode";
            click(random() % 2 ? static_cast<QWidget *>(form->controls().channelModeButton)
                               : form->controls().frequencyModeButton);
            break;
        case 2:
        case 3: {
            const QString text = randomText(kFrequencyTexts, std::size(kFrequencyTexts));
            action = "typing " + Std(text) + " into freq";
            // In channel mode the edit is disabled and takes no keys, so check is told of no
            // change.
            typeInto(form->controls().frequencyEdit, text, [&](bool changed) {
                // Every change of a faulty text shows the message again.
                if (changed) {
                    DesignState copy = state;
                    const std::string now = Std(form->controls().frequencyEdit->text());
                    expectedMessages += ShowsEntryError(ApplyFrequencyText(copy, now)) ? 1 : 0;
                    // Any change of the text withdraws the result.
                    EXPECT_FALSE(resultShown()) << where();
                }
                // After each key, not just at the end of the text, as the rules must hold in
                // between too.
                checkMainWindow();
            });
            break;
        }
        case 4:
            action = "choosing the element count";
            click(form->controls().elementCountButtons[random() % 5]);
            break;
        case 5: {
            action = "choosing the spacing";
            QWidget *const spacings[] = {
                form->controls().spacingButtons[0], form->controls().spacingButtons[1],
                form->controls().spacingButtons[2], form->controls().spacingButtons[3]};
            click(spacings[random() % 4]);
            break;
        }
        case 6:
            action = "choosing the dipole";
            click(random() % 2 ? static_cast<QWidget *>(form->controls().splitDipoleButton)
                               : form->controls().foldedDipoleButton);
            break;
        case 7:
        case 8: {
            action = "Beregn antennen";
            const bool enabled = form->controls().calculateButton->isEnabled();
            bool overflow = false;
            if (enabled) {
                calculated = choicesFromControls();
                // Only the overflow is wanted; the lines are compared later in checkMainWindow().
                freshReport(state, &overflow);
            }
            // After an overflow this can pass through the construction window, which the timers
            // set in whileShown close before the click returns.
            click(form->controls().calculateButton);
            if (enabled) {
                // Told once: the construction window that may open again keeps
                // quiet, and closed as it is it does not run the same values.
                expectedMessages += overflow ? 1 : 0;
                // A run cut short by an absurd number withdraws the result.
                EXPECT_EQ(resultShown(), !overflow) << where();
            }
            break;
        }
        case 9: {
            action = "Udskriv antenne specifikationer";
            const int asked = printing.asked;
            const bool enabled = form->controls().printButton->isEnabled();
            click(form->controls().printButton);
            EXPECT_EQ(printing.asked, asked + (enabled ? 1 : 0)) << where();
            break;
        }
        case 10: {
            action = "Vis konstruktion af dipol og balun";
            if (!form->controls().constructionButton->isVisible())
                break;
            bool overflow = false;
            {
                // Showing works out the dimensions; closing runs the calculation.
                DesignState copy = state;
                try {
                    // For a split dipole only the balun lengths are worked out on opening, for a
                    // folded one the whole geometry.
                    if (form->controls().splitDipoleButton->isChecked())
                        ComputeBalunLengths(copy.wavelength);
                    else
                        GeometryStep(copy, calculated);
                } catch (const RoundingOverflow &) {
                    overflow = true;
                }
            }
            // Added before the click, because constructionSession() compares the count while the
            // click is still running.
            expectedMessages += overflow ? 1 : 0;
            // One turn of the window's event loop first, for the report of an
            // absurd number that the window gives once it stands on the screen.
            QTimer::singleShot(0, form2.get(), [this] {
                QTimer::singleShot(0, form2.get(), [this] { constructionSession(); });
            });
            // Returns only after constructionSession() has closed the window, so the state may now
            // hold new measures.
            click(form->controls().constructionButton);
            ASSERT_FALSE(form2->isVisible()) << where();
            action = "recalculating after the construction window";
            bool recalcOverflow = false;
            // Worked out after the click, since the closing run uses the measures just applied.
            freshReport(state, &recalcOverflow);
            expectedMessages += recalcOverflow ? 1 : 0;
            EXPECT_EQ(resultShown(), !recalcOverflow)
                << "the result stays after the construction window unless the run fails, "
                << where();
            break;
        }
        case 11:
            action = "Simulér antennen";
            simulate();
            break;
        default: {
            action = "the download link";
            const int opened = browserOpened;
            click(form->controls().downloadLink);
            EXPECT_EQ(browserOpened, opened + 1) << where();
            break;
        }
        }
        // Comes first so that a result that outlived its inputs is reported as such before the
        // general rules fail on it.
        checkWithdrawnIfChanged(before);
        checkMainWindow();
    }

    // Declared before the windows, as are the seams; members are destroyed in reverse order, so
    // these outlive the windows using them.
    DesignState state;
    // The choices of the last run of "Beregn antennen", which the
    // construction window draws with.
    DesignChoices calculated;
    RecordingMessages messages;
    CancellingPrinting printing;
    CancellingFiles files;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<ConstructionWindow> form2;
    QList<QPointer<SimulationWindow>> simulations;
    // The fixed seed gives the same draws on each run, so a failure can be met again at the same
    // step.
    std::mt19937 random{4711};
    std::array<double, 3> applied{};
    // Differs from messages.shown only within an action and is set level with it after each
    // comparison.
    int expectedMessages = 0;
    int browserOpened = 0;
    int step = 0;
    std::string action = "start";
};

} // namespace

TEST_F(WindowWalk, EveryEventKeepsTheWindowRules)
{
    checkMainWindow();
    // Ends at the first failure: later predictions build on a record that may no longer fit the
    // windows.
    for (step = 1; step <= 8000 && !HasFailure(); ++step)
        walkStep();
}
