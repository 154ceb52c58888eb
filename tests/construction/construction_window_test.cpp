// The construction window driven through its real controls: the edits are
// typed into, the update buttons clicked, and the texts read back.
//
// The design in every test is the workshop example: wavelength 60 cm (500 MHz),
// three elements (dipoleFactor 0.453, the choices the window draws with
// until a run tells it others) and the construction defaults rod 0.8, template 2.16 and
// gap 0.6 cm. That gives a straight side of 27.18 - 3.76 = 23.42 cm, marks
// 11.71 cm from the centre, an unfolded rod of 55.29 cm, split dipole pieces
// of 13.29 cm and baluns of 15, 45 and 30 cm.

#include "engine/engine.h"
#include "ui/construction_window.h"
#include "ui/message_seam.h"
#include "ui/widget_kit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Checks how a construction window for folded and split dipoles fills its edits, judges what is
// typed, applies it and rewrites its dimension texts. The fixture owns the design state and the
// message recorder that the window works on, so a test can compare controls, messages and state
// after an action. The tables name controls by pointers to members, and the parameterised bodies
// resolve them on the live window. A changed edit puts its panel out of step, with update button
// enabled and warning shown, until applying or emptying it brings it back. This printer stands
// outside the namespace because gtest finds it by argument lookup on QString.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace korvatin {
namespace {

// Expected once for each change that leaves an edit with a character or a second comma that the
// entry check refuses.
const QString kEntryError = QStringLiteral(
    "Et af De indtastede tal er ikke korrekt. Et tal må kun indeholde cifferne 0 - 9 og ét komma");
// Expected when a number can be read but a dimension worked out from it is too large to round,
// unlike a text that no double can hold.
const QString kOverflowError = QStringLiteral("Et af tallene er for stort til at kunne beregnes.");

// Compared in full with the label, so a change of wording, spelling or rounding in the window has
// to be repeated here. The mark distance is (27.18 - 2 * 0.8 - 2.16) / 2 = 11.71.
const QString kFoldedWorkshopText =
    QStringLiteral("Dipolen fremstilles af en alunimiumsstang med længden 55,29 cm. Marker centrum "
                   "at stangen. Mål 11,71 cm ud fra centrum af stangen og lav en markering.");
// The length of each piece is (27.18 - 0.6) / 2 = 13.29.
const QString kSplitWorkshopText =
    QStringLiteral("Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde på "
                   "13,29 cm. Afstanden mellem stykkerne er 0,6 cm.");

// Collects the error texts in the order they are raised. No dialog opens, so a test can go on
// typing and then compare the whole list, which also catches a message raised twice.
class RecordingSeam : public MessageSeam
{
public:
    void showError(QWidget *, const QString &text) override { messages << text; }
    QStringList messages;
};

using EditMember = QLineEdit *ConstructionWindowControls::*;
using LabelMember = QLabel *ConstructionWindowControls::*;
using ButtonMember = QPushButton *ConstructionWindowControls::*;
using FieldMember = double DesignState::*;

// The members are public because the arrange and act lambdas in the tables are plain functions
// outside the class and call Open, Retype and Click on the fixture.
class ConstructionWindowTest : public ::testing::Test
{
public:
    // The window already exists when this body runs, so the values set here reach it only because
    // it reads the state again at a showing or a calculation.
    ConstructionWindowTest()
    {
        state.wavelength = 60;
        state.rodDiameter = kDefaultRodDiameter;
        state.foldDiameter = kDefaultFoldDiameter;
        state.endGap = kDefaultEndGap;
        // The lambda reads the flag at the time of the call, so a later Open changes the answer
        // without setting a new source.
        form.setSplitDipoleSource([this] { return almdipol; });
    }

    // What the main window's "Vis konstruktion af dipol og balun" does.
    void Open(bool split)
    {
        // Set before the showing so that the source and the requested panel agree if the window
        // asks while it fills itself.
        almdipol = split;
        form.showPanelFor(split);
        form.show();
        // Delivers the events queued by show() before the test goes on to type or click.
        QApplication::processEvents();
    }

    // Sends real key events, so the window sees one change for the emptying and one for each
    // character. Retyping "0,9" passes through "", "0" and "0,", and none of these may raise a
    // message.
    void Retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // The assertion leaves only this helper, not the calling test. It makes a disabled button a
    // failure of its own, since a click on one would do nothing and the later checks would fail
    // without showing why.
    void Click(QPushButton *button)
    {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Both panels: update button enabled?, warning shown?
    void ExpectPanels(bool updateEnabled, bool warningShown)
    {
        EXPECT_EQ(form.controls().foldedApplyButton->isEnabled(), updateEnabled);
        EXPECT_EQ(form.controls().splitApplyButton->isEnabled(), updateEnabled);
        // Uses isHidden() because a child of the panel that is not showing is never visible.
        // isHidden() tells the warning's own setting, so both panels can be checked whichever one
        // is open.
        EXPECT_EQ(!form.controls().foldedWarning->isHidden(), warningShown);
        EXPECT_EQ(!form.controls().splitWarning->isHidden(), warningShown);
    }

    // Compares the stored values and not the edits, so it tells whether an entry was written to
    // the design or merely stands in the window.
    void ExpectConstructionInputs(double rod, double fold, double gap)
    {
        EXPECT_DOUBLE_EQ(state.rodDiameter, rod);
        EXPECT_DOUBLE_EQ(state.foldDiameter, fold);
        EXPECT_DOUBLE_EQ(state.endGap, gap);
    }

    // Declared before the window, which is constructed from references to the state and the seam.
    // Members are destroyed in reverse order, so both also outlive it.
    DesignState state;
    RecordingSeam seam;
    // Tells the window's source which dipole is in use: true for the split one, false for the
    // folded one.
    bool almdipol = false;
    // A widget, so a QApplication must exist before a fixture is constructed.
    ConstructionWindow form{state, seam};
};

// The name becomes part of the gtest test name, so within a suite it must be unique and hold only
// ASCII letters and digits.
template <typename Row> std::string RowName(const ::testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// A failing row is reported by its name.
template <typename Row>
requires requires(const Row &row)
{
    // Limits the printer to row types with a name. The pairs of EmptiedEdit and the key codes of
    // Keys have none and are left to gtest's own printing.
    row.name;
}
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

// ---------------------------------------------------------------- showing

struct ShowingRow
{
    const char *name;
    bool split;
    // In cm. It is set before the showing, which works out the balun lengths from it.
    double wavelength;
    // Texts that stand in the edits before the showing: left from an earlier
    // one, typed and never applied.
    std::vector<std::pair<EditMember, QString>> before;
    // What the edits must hold after the showing. An edit of the hidden panel may be listed to
    // show that it was not refilled.
    std::vector<std::pair<EditMember, QString>> edits;
    // Texts expected after the showing. An empty string means that the label must still be blank.
    std::vector<std::pair<LabelMember, QString>> labels;
};

class Showing : public ConstructionWindowTest, public ::testing::WithParamInterface<ShowingRow>
{
};

TEST_P(Showing, FillsTheEditsAndOpensInStep)
{
    const ShowingRow &row = GetParam();
    state.wavelength = row.wavelength;
    // Set directly on the controls while the window is still closed, to stand in for what an
    // earlier showing left behind.
    for (const auto &[edit, text] : row.before)
        (form.controls().*edit)->setText(text);
    // A faulty leftover may raise a message as it is set. Dropping it here makes the check at the
    // end speak of the showing alone.
    seam.messages.clear();

    Open(row.split);

    for (const auto &[edit, text] : row.edits)
        EXPECT_EQ((form.controls().*edit)->text(), text);
    for (const auto &[label, text] : row.labels)
        EXPECT_EQ((form.controls().*label)->text(), text);
    EXPECT_EQ(form.controls().foldedPanel->isVisible(), !row.split);
    EXPECT_EQ(form.controls().splitPanel->isVisible(), row.split);
    // Covers the hidden panel too. In SplitWithTheDefaults the hidden rod edit holds "1,5" against
    // an applied 0.8, and still neither panel may be out of step.
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
}

// 30000 divided by a frequency in MHz gives the wavelength in cm, as 30000 / 500 = 60. Here it is
// about 131.95 cm, which makes the balun texts show rounded decimals.
const double kWavelength12C = 30000 / 227.36;

// The balun lengths are parts of the wavelength: a half for the 4:1 loop, a quarter for the 1:1
// piece and three quarters for its loop. For 131.949 cm that gives 65.97, 32.99 and 98.96 cm. A
// folded showing also runs the calculation, which writes the dimension texts of both panels, so
// its row checks the split texts as well.
INSTANTIATE_TEST_SUITE_P(
    BothPanels, Showing,
    ::testing::Values(ShowingRow{"FoldedWithTheDefaults",
                                 false,
                                 60,
                                 {{&ConstructionWindowControls::rodEdit, "1"},
                                  {&ConstructionWindowControls::templateEdit, "3"},
                                  {&ConstructionWindowControls::foldedGapEdit, "0,9"}},
                                 {{&ConstructionWindowControls::rodEdit, "0,8"},
                                  {&ConstructionWindowControls::templateEdit, "2,16"},
                                  {&ConstructionWindowControls::foldedGapEdit, "0,6"}},
                                 {{&ConstructionWindowControls::rodCutText, kFoldedWorkshopText},
                                  {&ConstructionWindowControls::leftMarkText, "11,71 cm."},
                                  {&ConstructionWindowControls::rightMarkText, "11,71 cm."},
                                  {&ConstructionWindowControls::foldedGapText, "ca. 0,6 cm."},
                                  {&ConstructionWindowControls::balun41LoopText,
                                   "Denne sløjfe skal have længden 30 cm."},
                                  {&ConstructionWindowControls::halvesText, kSplitWorkshopText},
                                  {&ConstructionWindowControls::leftHalfText, "13,29 cm"},
                                  {&ConstructionWindowControls::splitGapText, "0,6 cm"}}},
                      // The fill replaces a faulty text by the applied value; the window
                      // opens without a complaint about what it is replacing.
                      ShowingRow{"FoldedOverAFaultyEntry",
                                 false,
                                 60,
                                 {{&ConstructionWindowControls::rodEdit, "0,9"},
                                  {&ConstructionWindowControls::templateEdit, "2,1,6"}},
                                 {{&ConstructionWindowControls::rodEdit, "0,8"},
                                  {&ConstructionWindowControls::templateEdit, "2,16"},
                                  {&ConstructionWindowControls::foldedGapEdit, "0,6"}},
                                 {}},
                      ShowingRow{"FoldedAt12C",
                                 false,
                                 kWavelength12C,
                                 {},
                                 {},
                                 {{&ConstructionWindowControls::balun41LoopText,
                                   "Denne sløjfe skal have længden 65,97 cm."}}},
                      // The split dipole refills its gap only and writes the 1:1 balun; its
                      // dimension texts are the calculation's and stay untouched.
                      ShowingRow{"SplitWithTheDefaults",
                                 true,
                                 60,
                                 {{&ConstructionWindowControls::splitGapEdit, "0,7"},
                                  {&ConstructionWindowControls::rodEdit, "1,5"}},
                                 {{&ConstructionWindowControls::splitGapEdit, "0,6"},
                                  {&ConstructionWindowControls::rodEdit, "1,5"}},
                                 {{&ConstructionWindowControls::balun11PieceText,
                                   "Dette stykke kabel skal have længden 15 cm."},
                                  {&ConstructionWindowControls::balun11LoopText,
                                   "Denne sløjfe skal have længden 45 cm."},
                                  {&ConstructionWindowControls::halvesText, ""}}},
                      ShowingRow{"SplitOverAFaultyHiddenGap",
                                 true,
                                 60,
                                 {{&ConstructionWindowControls::foldedGapEdit, "x"},
                                  {&ConstructionWindowControls::splitGapEdit, "0,7"}},
                                 {{&ConstructionWindowControls::splitGapEdit, "0,6"}},
                                 {}},
                      ShowingRow{"SplitAt12C",
                                 true,
                                 kWavelength12C,
                                 {},
                                 {},
                                 {{&ConstructionWindowControls::balun11PieceText,
                                   "Dette stykke kabel skal have længden 32,99 cm."},
                                  {&ConstructionWindowControls::balun11LoopText,
                                   "Denne sløjfe skal have længden 98,96 cm."}}}),
    RowName<ShowingRow>);

// Applied values so small or so large that the general format would give
// them an exponent, which the entry check refuses: the edits get every digit
// instead, the window opens in step without a complaint, and applying the
// filled texts again gives the same values.
struct BeyondRow
{
    const char *name;
    bool split;
    // Written straight into the state, past the entry check, and expected back unchanged after the
    // filled texts have been applied.
    double rod, fold, gap;
    // Must not be empty, since the first edit listed is the one the test retypes.
    std::vector<std::pair<EditMember, QString>> edits;
};

class BeyondTheGeneralFormat : public ConstructionWindowTest,
                               public ::testing::WithParamInterface<BeyondRow>
{
};

TEST_P(BeyondTheGeneralFormat, FillsEveryDigitAndAppliesTheSameValues)
{
    const BeyondRow &row = GetParam();
    // Set before the opening, because the showing is what turns these values into edit texts.
    state.rodDiameter = row.rod;
    state.foldDiameter = row.fold;
    state.endGap = row.gap;

    Open(row.split);

    for (const auto &[edit, text] : row.edits)
        EXPECT_EQ((form.controls().*edit)->text(), text);
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();

    QLineEdit *edit = form.controls().*row.edits.front().first;
    // Types the same text again because the update button stays disabled until an edit changes.
    // text() returns a copy, so emptying the edit does not lose what is to be typed.
    Retype(edit, edit->text());
    Click(row.split ? form.controls().splitApplyButton : form.controls().foldedApplyButton);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
    // The edits that were not retyped count here too: a filled text that lost a digit would come
    // back from the apply as another value.
    ExpectConstructionInputs(row.rod, row.fold, row.gap);
}

// The general format would write 0.00001 as 1e-05, and the entry check refuses both the letter and
// the minus sign. 1e15 has sixteen digits, yet a double holds it exactly, and its dimensions can
// still be rounded without the overflow message.
INSTANTIATE_TEST_SUITE_P(
    BothPanels, BeyondTheGeneralFormat,
    ::testing::Values(BeyondRow{"FoldedTinyRodHugeTemplate",
                                false,
                                0.00001,
                                1e15,
                                0.000015,
                                {{&ConstructionWindowControls::rodEdit, "0,00001"},
                                 {&ConstructionWindowControls::templateEdit, "1000000000000000"},
                                 {&ConstructionWindowControls::foldedGapEdit, "0,000015"}}},
                      BeyondRow{"SplitTinyGap",
                                true,
                                0.8,
                                2.16,
                                0.00001,
                                {{&ConstructionWindowControls::splitGapEdit, "0,00001"}}}),
    RowName<BeyondRow>);

// ---------------------------------------------------------------- applying

struct ApplyRow
{
    const char *name;
    bool split;
    EditMember edit;
    QString typed;
    // The one input that the apply may change; the test holds the other two to their earlier
    // values.
    FieldMember field;
    double value;
    // The texts that show the effect, including ones that must come out the same, such as the
    // marks after a new gap.
    std::vector<std::pair<LabelMember, QString>> labels;
};

class Applying : public ConstructionWindowTest, public ::testing::WithParamInterface<ApplyRow>
{
};

TEST_P(Applying, WritesTheInputAndRewritesTheDimensions)
{
    const ApplyRow &row = GetParam();
    Open(row.split);
    QPushButton *update =
        row.split ? form.controls().splitApplyButton : form.controls().foldedApplyButton;
    QLabel *warning = row.split ? form.controls().splitWarning : form.controls().foldedWarning;

    Retype(form.controls().*row.edit, row.typed);
    // Typing alone must enable the update and show the warning, before anything is applied.
    EXPECT_TRUE(update->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    // A copy taken just before the click, so the loop below judges what the apply does to the
    // other inputs.
    const DesignState before = state;

    Click(update);

    EXPECT_DOUBLE_EQ(state.*row.field, row.value);
    // The apply reads edits beyond the changed one, so this also shows that their filled texts are
    // read back as the values they came from.
    for (FieldMember other :
         {&DesignState::rodDiameter, &DesignState::foldDiameter, &DesignState::endGap}) {
        if (other != row.field) {
            EXPECT_DOUBLE_EQ(state.*other, before.*other);
        }
    }
    for (const auto &[label, text] : row.labels)
        EXPECT_EQ((form.controls().*label)->text(), text);
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, Applying,
    ::testing::Values(
        // A thicker rod bends wider, so the marks move in and the rod shortens.
        ApplyRow{"ThickerRod",
                 false,
                 &ConstructionWindowControls::rodEdit,
                 "0,85",
                 &DesignState::rodDiameter,
                 0.85,
                 {{&ConstructionWindowControls::rodCutText,
                   "Dipolen fremstilles af en alunimiumsstang med længden 55,23 cm. Marker "
                   "centrum at stangen. Mål 11,66 cm ud fra centrum af stangen og lav en "
                   "markering."},
                  {&ConstructionWindowControls::leftMarkText, "11,66 cm."},
                  {&ConstructionWindowControls::rightMarkText, "11,66 cm."}}},
        // (27.18 - 0.8 * 2 - 3) / 2 = 11.29
        ApplyRow{"WiderTemplate",
                 false,
                 &ConstructionWindowControls::templateEdit,
                 "3",
                 &DesignState::foldDiameter,
                 3,
                 {{&ConstructionWindowControls::leftMarkText, "11,29 cm."}}},
        ApplyRow{"GapWithoutIntegerPart",
                 false,
                 &ConstructionWindowControls::foldedGapEdit,
                 ",5",
                 &DesignState::endGap,
                 0.5,
                 {{&ConstructionWindowControls::foldedGapText, "ca. 0,5 cm."},
                  {&ConstructionWindowControls::leftMarkText, "11,71 cm."}}},
        // (27.18 - 1) / 2 = 13.09, and the whole gap shows without decimals.
        ApplyRow{"SplitGapOfOne",
                 true,
                 &ConstructionWindowControls::splitGapEdit,
                 "1",
                 &DesignState::endGap,
                 1,
                 {{&ConstructionWindowControls::halvesText,
                   "Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde "
                   "på 13,09 cm. Afstanden mellem stykkerne er 1 cm."},
                  {&ConstructionWindowControls::leftHalfText, "13,09 cm"},
                  {&ConstructionWindowControls::rightHalfText, "13,09 cm"},
                  {&ConstructionWindowControls::splitGapText, "1 cm"}}},
        ApplyRow{"SplitGapOfALoneComma",
                 true,
                 &ConstructionWindowControls::splitGapEdit,
                 ",",
                 &DesignState::endGap,
                 0,
                 {{&ConstructionWindowControls::splitGapText, "0 cm"},
                  {&ConstructionWindowControls::leftHalfText, "13,59 cm"}}}),
    RowName<ApplyRow>);

// ---------------------------------------------------------------- faulty entries

struct FaultyRow
{
    const char *name;
    bool split;
    EditMember edit;
    QString appended; // typed after the filled text
    // The number of typed characters that leave the text faulty, and so the number of messages
    // expected.
    int faultyChanges;
};

class FaultyEntry : public ConstructionWindowTest, public ::testing::WithParamInterface<FaultyRow>
{
};

// Every change is judged by itself, so a text that stays faulty is reported again at the next key.
TEST_P(FaultyEntry, IsRejectedWithOneMessagePerChange)
{
    const FaultyRow &row = GetParam();
    Open(row.split);
    QLineEdit *edit = form.controls().*row.edit;
    edit->setFocus();
    // Moves the cursor to the end and drops any selection; otherwise the first key could replace
    // the filled text and not extend it.
    edit->end(false);

    QTest::keyClicks(edit, row.appended);

    // The list constructor repeats the message the given number of times, so both the wording and
    // the count are checked.
    EXPECT_EQ(seam.messages, QStringList(QList<QString>(row.faultyChanges, kEntryError)));
    QPushButton *update =
        row.split ? form.controls().splitApplyButton : form.controls().foldedApplyButton;
    QLabel *warning = row.split ? form.controls().splitWarning : form.controls().foldedWarning;
    EXPECT_FALSE(update->isEnabled());
    // The text still differs from the applied value, so the warning stays although the update is
    // blocked.
    EXPECT_TRUE(warning->isVisible());
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
}

// A point is no decimal sign here: ".5" makes "0,6." and then "0,6.5", both faulty, hence two
// messages.
INSTANTIATE_TEST_SUITE_P(
    EveryEdit, FaultyEntry,
    ::testing::Values(
        FaultyRow{"LetterInRod", false, &ConstructionWindowControls::rodEdit, "x", 1},
        FaultyRow{"MinusInRod", false, &ConstructionWindowControls::rodEdit, "-", 1},
        // "2,16," and "2,16,5" both hold a second comma.
        FaultyRow{"SecondCommaInTemplate", false, &ConstructionWindowControls::templateEdit, ",5",
                  2},
        FaultyRow{"LetterInGap", false, &ConstructionWindowControls::foldedGapEdit, "a", 1},
        FaultyRow{"PointInSplitGap", true, &ConstructionWindowControls::splitGapEdit, ".5", 2},
        FaultyRow{"BlankInSplitGap", true, &ConstructionWindowControls::splitGapEdit, " ", 1}),
    RowName<FaultyRow>);

// ---------------------------------------------------------------- emptied edits

class EmptiedEdit : public ConstructionWindowTest,
                    public ::testing::WithParamInterface<std::pair<bool, EditMember>>
{
};

// An empty edit is neither a faulty entry nor a change waiting to be applied. It is named only
// when an apply needs its value, as the UnusableInput tests show.
TEST_P(EmptiedEdit, BringsThePanelBackInStepWithoutAMessage)
{
    const auto [split, member] = GetParam();
    Open(split);
    QLineEdit *edit = form.controls().*member;
    Retype(edit, "5");
    QPushButton *update =
        split ? form.controls().splitApplyButton : form.controls().foldedApplyButton;
    QLabel *warning = split ? form.controls().splitWarning : form.controls().foldedWarning;
    // Makes sure the panel was out of step first; otherwise the checks below would pass without
    // the emptying having done anything.
    ASSERT_TRUE(update->isEnabled());

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);

    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(seam.messages.isEmpty());
}

// Has no name generator, so gtest numbers these cases by their position in the list.
INSTANTIATE_TEST_SUITE_P(
    EveryEdit, EmptiedEdit,
    ::testing::Values(std::pair{false, &ConstructionWindowControls::rodEdit},
                      std::pair{false, &ConstructionWindowControls::templateEdit},
                      std::pair{false, &ConstructionWindowControls::foldedGapEdit},
                      std::pair{true, &ConstructionWindowControls::splitGapEdit}));

// ---------------------------------------------------------------- unusable input on applying

struct UnusableRow
{
    const char *name;
    // A plain function pointer, so the lambdas cannot capture and are handed the fixture and the
    // window.
    void (*arrange)(ConstructionWindowTest &, ConstructionWindow &);
    ButtonMember update;
    QString message;
};

class UnusableInput : public ConstructionWindowTest,
                      public ::testing::WithParamInterface<UnusableRow>
{
};

// The apply must check all the values it needs before it stores one. In TemplateLeftEmpty the rod
// holds a good "0,9", yet the state has to keep the default rod.
TEST_P(UnusableInput, IsNamedAndNothingIsWritten)
{
    const UnusableRow &row = GetParam();
    row.arrange(*this, form);
    // Shows that the entries pass the check while typing, so the single message below comes from
    // the click.
    ASSERT_TRUE(seam.messages.isEmpty());

    Click(form.controls().*row.update);

    EXPECT_EQ(seam.messages, QStringList{row.message});
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
    // A refused apply leaves the update disabled and the warning shown in both panels, because the
    // edits still differ from the state.
    ExpectPanels(false, true);
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, UnusableInput,
    ::testing::Values(
        // Only the edit that changed is tested for emptiness, so the update
        // is enabled beside an empty one.
        UnusableRow{"TemplateLeftEmpty",
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Open(false);
                        // Cleared before the rod is typed. In the other order the emptying would
                        // be the last change and would disable the update again.
                        form.controls().templateEdit->clear();
                        f.Retype(form.controls().rodEdit, "0,9");
                    },
                    &ConstructionWindowControls::foldedApplyButton,
                    "Skabelonens diameter er ikke udfyldt med et tal."},
        UnusableRow{"GapLeftEmpty",
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Open(false);
                        form.controls().foldedGapEdit->clear();
                        f.Retype(form.controls().templateEdit, "2");
                    },
                    &ConstructionWindowControls::foldedApplyButton,
                    "Afstanden mellem dipolens ender er ikke udfyldt med et tal."},
        // The split dipole reads the rod from the folded panel's hidden edit,
        // emptied at an earlier showing and not refilled since.
        UnusableRow{"RodEmptiedAtAnEarlierShowing",
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Open(false);
                        form.controls().rodEdit->clear();
                        QTest::mouseClick(form.controls().closeButton, Qt::LeftButton);
                        // A split showing refills the split gap only, so the rod edit in the
                        // hidden panel stays empty.
                        f.Open(true);
                        f.Retype(form.controls().splitGapEdit, "1");
                    },
                    &ConstructionWindowControls::splitApplyButton,
                    "Aluminiumsstangens diameter er ikke udfyldt med et tal."},
        // Digits enough to pass the entry check but too many for a double.
        UnusableRow{"GapTooLongToHold",
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Open(false);
                        // This stands for 10 to the 400th power, while a double ends near 1.8e308.
                        // It is refused as an unusable number before any dimension is worked out,
                        // so the message names the gap and is not kOverflowError.
                        form.controls().foldedGapEdit->setText(QStringLiteral("1") +
                                                               QString(400, u'0'));
                    },
                    &ConstructionWindowControls::foldedApplyButton,
                    "Afstanden mellem dipolens ender er ikke et tal, der kan regnes med."}),
    RowName<UnusableRow>);

// ---------------------------------------------------------------- absurd numbers

struct OverflowRow
{
    const char *name;
    // Brings the window or the state to the point just before the failing action.
    void (*arrange)(ConstructionWindowTest &, ConstructionWindow &, DesignState &);
    // The one action that must run into the overflow, either a click on an update button or a
    // showing.
    void (*act)(ConstructionWindowTest &, ConstructionWindow &);
    LabelMember keeps; // a text from the failing one on
};

class Overflow : public ConstructionWindowTest, public ::testing::WithParamInterface<OverflowRow>
{
};

TEST_P(Overflow, IsReportedAndLeavesTheLaterTextsAlone)
{
    const OverflowRow &row = GetParam();
    row.arrange(*this, form, state);
    // Read after the arranging and before the action, so that it holds the text the overflow must
    // leave alone.
    const QString kept = (form.controls().*row.keeps)->text();
    seam.messages.clear();

    row.act(*this, form);
    QApplication::processEvents();

    EXPECT_EQ(seam.messages, QStringList{kOverflowError});
    EXPECT_EQ((form.controls().*row.keeps)->text(), kept);
    // Unlike a refused entry, an overflow leaves both panels in step, with no warning and nothing
    // to apply.
    ExpectPanels(false, false);
}

// About 1e20: it passes the entry check and fits a double, but is too large for the rounding of
// the dimension texts.
const QString kTwentyDigits = QStringLiteral("99999999999999999999");

// The texts are written one after another, so an overflow stops at the first that cannot be
// rounded and the later ones keep what they had. Each row therefore watches a text at or after
// that point.
INSTANTIATE_TEST_SUITE_P(
    ApplyingAndShowing, Overflow,
    ::testing::Values(
        // The marks are the first texts, so none is rewritten.
        OverflowRow{"RodAppliedWithTwentyDigits",
                    [](ConstructionWindowTest &f, ConstructionWindow &form, DesignState &) {
                        f.Open(false);
                        // Set in one step, which counts as a change like typing does and enables
                        // the update button.
                        form.controls().rodEdit->setText(kTwentyDigits);
                    },
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Click(form.controls().foldedApplyButton);
                    },
                    &ConstructionWindowControls::leftMarkText},
        // The marks do not depend on the gap; the unfolded length does.
        OverflowRow{"SplitGapAppliedWithTwentyDigits",
                    [](ConstructionWindowTest &f, ConstructionWindow &form, DesignState &) {
                        // A split showing does not write the dimension texts, so this run fills
                        // them first. Without it the kept text would be blank and would say little
                        // about being left alone.
                        form.updateConstructionDrawing();
                        f.Open(true);
                        form.controls().splitGapEdit->setText(kTwentyDigits);
                    },
                    [](ConstructionWindowTest &f, ConstructionWindow &form) {
                        f.Click(form.controls().splitApplyButton);
                    },
                    &ConstructionWindowControls::halvesText},
        OverflowRow{"FoldedShownForAnAbsurdWavelength",
                    [](ConstructionWindowTest &, ConstructionWindow &, DesignState &state) {
                        state.wavelength = 1e20;
                    },
                    [](ConstructionWindowTest &f, ConstructionWindow &) { f.Open(false); },
                    &ConstructionWindowControls::leftMarkText},
        OverflowRow{"SplitShownForAnAbsurdWavelength",
                    [](ConstructionWindowTest &, ConstructionWindow &, DesignState &state) {
                        state.wavelength = 1e20;
                    },
                    [](ConstructionWindowTest &f, ConstructionWindow &) { f.Open(true); },
                    &ConstructionWindowControls::balun11PieceText}),
    RowName<OverflowRow>);

// Called directly, the calculation throws and raises no message. Turning the exception into a
// message is up to the apply and the showing, so another caller has to catch RoundingOverflow
// itself.
TEST_F(ConstructionWindowTest, CalculationSeesTheOverflowItself)
{
    state.rodDiameter = 1e20;
    EXPECT_THROW(form.updateConstructionDrawing(), RoundingOverflow);
    EXPECT_TRUE(seam.messages.isEmpty());
}

// ---------------------------------------------------------------- closing

class Keys : public ConstructionWindowTest, public ::testing::WithParamInterface<Qt::Key>
{
};

// By default a QDialog closes on Escape, and Enter can press one of its buttons. The keys are sent
// both to an edit and to the close button, since the focused widget gets them first.
TEST_P(Keys, NeitherCloseNorApply)
{
    Open(false);
    Retype(form.controls().rodEdit, "0,9");
    for (QWidget *target : {static_cast<QWidget *>(form.controls().rodEdit),
                            static_cast<QWidget *>(form.controls().closeButton)}) {
        target->setFocus();
        QTest::keyClick(target, GetParam());
        EXPECT_TRUE(form.isVisible());
    }
    // The typed "0,9" must still be waiting: neither dropped by Escape nor applied by Enter.
    EXPECT_TRUE(form.controls().foldedApplyButton->isEnabled());
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
}

// Key_Return is the main Enter key and Key_Enter the one on the keypad; Qt reports them as
// different keys.
INSTANTIATE_TEST_SUITE_P(EnterAndEscape, Keys,
                         ::testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter));

TEST_F(ConstructionWindowTest, LukClosesWithoutApplying)
{
    Open(false);
    Retype(form.controls().rodEdit, "0,9");
    QTest::mouseClick(form.controls().closeButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The button ends the dialog as accepted even though the typed value is dropped, so the result
    // does not tell whether anything was applied.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);

    // The next showing for the folded dipole starts from the applied values.
    Open(false);
    // The unapplied "0,9" is gone, because the showing fills the edit from the state again.
    EXPECT_EQ(form.controls().rodEdit->text(), "0,8");
}

TEST_F(ConstructionWindowTest, CloseBoxCloses)
{
    Open(true);
    // close() returns false when the widget refuses the close event, so this shows that the window
    // lets itself be closed this way.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace korvatin
