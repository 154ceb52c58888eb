// The construction window driven through its real controls: the edits are
// typed into, the update buttons clicked, and the texts read back.
//
// The design in every test is the workshop example: wavelength 60 cm (500 MHz),
// dipoleFactor 0.453 and the construction defaults rod 0.8, template 2.16 and
// gap 0.6 cm. That gives a straight side of 27.18 - 3.76 = 23.42 cm, marks
// 11.71 cm from the centre, an unfolded rod of 55.29 cm, split dipole pieces
// of 13.29 cm and baluns of 15, 45 and 30 cm.

#include "engine/engine.h"
#include "ui/construction_window.h"
#include "ui/widget_kit.h"
#include "ui/message_seam.h"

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

inline void PrintTo(const QString &text, std::ostream *os) { *os << text.toStdString(); }

namespace korvatin {
namespace {

const QString kEntryError = QStringLiteral(
    "Et af De indtastede tal er ikke korrekt. Et tal må kun indeholde cifferne 0 - 9 og ét komma");
const QString kOverflowError = QStringLiteral("Et af tallene er for stort til at kunne beregnes.");

const QString kFoldedWorkshopText =
    QStringLiteral("Dipolen fremstilles af en alunimiumsstang med længden 55,29 cm. Marker centrum "
                   "at stangen. Mål 11,71 cm ud fra centrum af stangen og lav en markering.");
const QString kSplitWorkshopText =
    QStringLiteral("Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde på "
                   "13,29 cm. Afstanden mellem stykkerne er 0,6 cm.");

class RecordingSeam : public MessageSeam
{
public:
    void showError(QWidget *, const QString &text) override { messages << text; }
    QStringList messages;
};

using EditMember = QLineEdit *TForm2::*;
using LabelMember = QLabel *TForm2::*;
using ButtonMember = QPushButton *TForm2::*;
using FieldMember = double DesignState::*;

class ConstructionWindow : public ::testing::Test
{
public:
    ConstructionWindow()
    {
        state.wavelength = 60;
        state.dipoleFactor = 0.453;
        state.rodDiameter = kDefaultRodDiameter;
        state.foldDiameter = kDefaultFoldDiameter;
        state.endGap = kDefaultEndGap;
        form.setAlmdipolSource([this] { return almdipol; });
    }

    // What the main window's "Vis konstruktion af dipol og balun" does.
    void Open(bool split)
    {
        almdipol = split;
        form.ShowPanelFor(split);
        form.show();
        QApplication::processEvents();
    }

    void Retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    void Click(QPushButton *button)
    {
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Both panels: update button enabled?, warning shown?
    void ExpectPanels(bool updateEnabled, bool warningShown)
    {
        EXPECT_EQ(form.opdat1->isEnabled(), updateEnabled);
        EXPECT_EQ(form.opdat2->isEnabled(), updateEnabled);
        EXPECT_EQ(!form.warn1->isHidden(), warningShown);
        EXPECT_EQ(!form.warn2->isHidden(), warningShown);
    }

    void ExpectConstructionInputs(double rod, double fold, double gap)
    {
        EXPECT_DOUBLE_EQ(state.rodDiameter, rod);
        EXPECT_DOUBLE_EQ(state.foldDiameter, fold);
        EXPECT_DOUBLE_EQ(state.endGap, gap);
    }

    DesignState state;
    RecordingSeam seam;
    bool almdipol = false;
    TForm2 form{state, seam};
};

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// A failing row is reported by its name.
template <typename Row>
    requires requires(const Row &row) { row.name; }
void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.name;
}

// ---------------------------------------------------------------- showing

struct ShowingRow
{
    const char *name;
    bool split;
    double wavelength;
    // Texts that stand in the edits before the showing: left from an earlier
    // one, typed and never applied.
    std::vector<std::pair<EditMember, QString>> before;
    std::vector<std::pair<EditMember, QString>> edits;
    std::vector<std::pair<LabelMember, QString>> labels;
};

class Showing : public ConstructionWindow, public ::testing::WithParamInterface<ShowingRow>
{
};

TEST_P(Showing, FillsTheEditsAndOpensInStep)
{
    const ShowingRow &row = GetParam();
    state.wavelength = row.wavelength;
    for (const auto &[edit, text] : row.before)
        (form.*edit)->setText(text);
    seam.messages.clear();

    Open(row.split);

    for (const auto &[edit, text] : row.edits)
        EXPECT_EQ((form.*edit)->text(), text);
    for (const auto &[label, text] : row.labels)
        EXPECT_EQ((form.*label)->text(), text);
    EXPECT_EQ(form.fdip->isVisible(), !row.split);
    EXPECT_EQ(form.adip->isVisible(), row.split);
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
}

const double kWavelength12C = 30000 / 227.36;

INSTANTIATE_TEST_SUITE_P(
    BothPanels, Showing,
    ::testing::Values(
        ShowingRow{"FoldedWithTheDefaults",
                   false,
                   60,
                   {{&TForm2::Edit1, "1"}, {&TForm2::Edit2, "3"}, {&TForm2::Edit3, "0,9"}},
                   {{&TForm2::Edit1, "0,8"}, {&TForm2::Edit2, "2,16"}, {&TForm2::Edit3, "0,6"}},
                   {{&TForm2::Label1, kFoldedWorkshopText},
                    {&TForm2::mark1, "11,71 cm."},
                    {&TForm2::mark2, "11,71 cm."},
                    {&TForm2::Label19, "ca. 0,6 cm."},
                    {&TForm2::Label15, "Denne sløjfe skal have længden 30 cm."},
                    {&TForm2::Label32, kSplitWorkshopText},
                    {&TForm2::Label28, "13,29 cm"},
                    {&TForm2::Label30, "0,6 cm"}}},
        // The fill replaces a faulty text by the applied value; the window
        // opens without a complaint about what it is replacing.
        ShowingRow{"FoldedOverAFaultyEntry",
                   false,
                   60,
                   {{&TForm2::Edit1, "0,9"}, {&TForm2::Edit2, "2,1,6"}},
                   {{&TForm2::Edit1, "0,8"}, {&TForm2::Edit2, "2,16"}, {&TForm2::Edit3, "0,6"}},
                   {}},
        ShowingRow{"FoldedAt12C",
                   false,
                   kWavelength12C,
                   {},
                   {},
                   {{&TForm2::Label15, "Denne sløjfe skal have længden 65,97 cm."}}},
        // The split dipole refills its gap only and writes the 1:1 balun; its
        // dimension texts are the calculation's and stay untouched.
        ShowingRow{"SplitWithTheDefaults",
                   true,
                   60,
                   {{&TForm2::Edit4, "0,7"}, {&TForm2::Edit1, "1,5"}},
                   {{&TForm2::Edit4, "0,6"}, {&TForm2::Edit1, "1,5"}},
                   {{&TForm2::Label22, "Dette stykke kabel skal have længden 15 cm."},
                    {&TForm2::Label23, "Denne sløjfe skal have længden 45 cm."},
                    {&TForm2::Label32, ""}}},
        ShowingRow{"SplitOverAFaultyHiddenGap",
                   true,
                   60,
                   {{&TForm2::Edit3, "x"}, {&TForm2::Edit4, "0,7"}},
                   {{&TForm2::Edit4, "0,6"}},
                   {}},
        ShowingRow{"SplitAt12C",
                   true,
                   kWavelength12C,
                   {},
                   {},
                   {{&TForm2::Label22, "Dette stykke kabel skal have længden 32,99 cm."},
                    {&TForm2::Label23, "Denne sløjfe skal have længden 98,96 cm."}}}),
    RowName<ShowingRow>);

// Applied values so small or so large that the general format would give
// them an exponent, which the entry check refuses: the edits get every digit
// instead, the window opens in step without a complaint, and applying the
// filled texts again gives the same values.
struct BeyondRow
{
    const char *name;
    bool split;
    double rod, fold, gap;
    std::vector<std::pair<EditMember, QString>> edits;
};

class BeyondTheGeneralFormat : public ConstructionWindow,
                               public ::testing::WithParamInterface<BeyondRow>
{
};

TEST_P(BeyondTheGeneralFormat, FillsEveryDigitAndAppliesTheSameValues)
{
    const BeyondRow &row = GetParam();
    state.rodDiameter = row.rod;
    state.foldDiameter = row.fold;
    state.endGap = row.gap;

    Open(row.split);

    for (const auto &[edit, text] : row.edits)
        EXPECT_EQ((form.*edit)->text(), text);
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();

    QLineEdit *edit = form.*row.edits.front().first;
    Retype(edit, edit->text());
    Click(row.split ? form.opdat2 : form.opdat1);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
    ExpectConstructionInputs(row.rod, row.fold, row.gap);
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, BeyondTheGeneralFormat,
    ::testing::Values(
        BeyondRow{"FoldedTinyRodHugeTemplate",
                  false,
                  0.00001,
                  1e15,
                  0.000015,
                  {{&TForm2::Edit1, "0,00001"},
                   {&TForm2::Edit2, "1000000000000000"},
                   {&TForm2::Edit3, "0,000015"}}},
        BeyondRow{"SplitTinyGap", true, 0.8, 2.16, 0.00001, {{&TForm2::Edit4, "0,00001"}}}),
    RowName<BeyondRow>);

// ---------------------------------------------------------------- applying

struct ApplyRow
{
    const char *name;
    bool split;
    EditMember edit;
    QString typed;
    FieldMember field;
    double value;
    std::vector<std::pair<LabelMember, QString>> labels;
};

class Applying : public ConstructionWindow, public ::testing::WithParamInterface<ApplyRow>
{
};

TEST_P(Applying, WritesTheInputAndRewritesTheDimensions)
{
    const ApplyRow &row = GetParam();
    Open(row.split);
    QPushButton *update = row.split ? form.opdat2 : form.opdat1;
    QLabel *warning = row.split ? form.warn2 : form.warn1;

    Retype(form.*row.edit, row.typed);
    EXPECT_TRUE(update->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    const DesignState before = state;

    Click(update);

    EXPECT_DOUBLE_EQ(state.*row.field, row.value);
    for (FieldMember other :
         {&DesignState::rodDiameter, &DesignState::foldDiameter, &DesignState::endGap}) {
        if (other != row.field) {
            EXPECT_DOUBLE_EQ(state.*other, before.*other);
        }
    }
    for (const auto &[label, text] : row.labels)
        EXPECT_EQ((form.*label)->text(), text);
    ExpectPanels(false, false);
    EXPECT_TRUE(seam.messages.isEmpty()) << seam.messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, Applying,
    ::testing::Values(
        // A thicker rod bends wider, so the marks move in and the rod shortens.
        ApplyRow{"ThickerRod",
                 false,
                 &TForm2::Edit1,
                 "0,85",
                 &DesignState::rodDiameter,
                 0.85,
                 {{&TForm2::Label1,
                   "Dipolen fremstilles af en alunimiumsstang med længden 55,23 cm. Marker "
                   "centrum at stangen. Mål 11,66 cm ud fra centrum af stangen og lav en "
                   "markering."},
                  {&TForm2::mark1, "11,66 cm."},
                  {&TForm2::mark2, "11,66 cm."}}},
        // (27.18 - 0.8 * 2 - 3) / 2 = 11.29
        ApplyRow{"WiderTemplate",
                 false,
                 &TForm2::Edit2,
                 "3",
                 &DesignState::foldDiameter,
                 3,
                 {{&TForm2::mark1, "11,29 cm."}}},
        ApplyRow{"GapWithoutIntegerPart",
                 false,
                 &TForm2::Edit3,
                 ",5",
                 &DesignState::endGap,
                 0.5,
                 {{&TForm2::Label19, "ca. 0,5 cm."}, {&TForm2::mark1, "11,71 cm."}}},
        // (27.18 - 1) / 2 = 13.09, and the whole gap shows without decimals.
        ApplyRow{"SplitGapOfOne",
                 true,
                 &TForm2::Edit4,
                 "1",
                 &DesignState::endGap,
                 1,
                 {{&TForm2::Label32,
                   "Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde "
                   "på 13,09 cm. Afstanden mellem stykkerne er 1 cm."},
                  {&TForm2::Label28, "13,09 cm"},
                  {&TForm2::Label29, "13,09 cm"},
                  {&TForm2::Label30, "1 cm"}}},
        ApplyRow{"SplitGapOfALoneComma",
                 true,
                 &TForm2::Edit4,
                 ",",
                 &DesignState::endGap,
                 0,
                 {{&TForm2::Label30, "0 cm"}, {&TForm2::Label28, "13,59 cm"}}}),
    RowName<ApplyRow>);

// ---------------------------------------------------------------- faulty entries

struct FaultyRow
{
    const char *name;
    bool split;
    EditMember edit;
    QString appended; // typed after the filled text
    int faultyChanges;
};

class FaultyEntry : public ConstructionWindow, public ::testing::WithParamInterface<FaultyRow>
{
};

TEST_P(FaultyEntry, IsRejectedWithOneMessagePerChange)
{
    const FaultyRow &row = GetParam();
    Open(row.split);
    QLineEdit *edit = form.*row.edit;
    edit->setFocus();
    edit->end(false);

    QTest::keyClicks(edit, row.appended);

    EXPECT_EQ(seam.messages, QStringList(QList<QString>(row.faultyChanges, kEntryError)));
    QPushButton *update = row.split ? form.opdat2 : form.opdat1;
    QLabel *warning = row.split ? form.warn2 : form.warn1;
    EXPECT_FALSE(update->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEdit, FaultyEntry,
    ::testing::Values(FaultyRow{"LetterInRod", false, &TForm2::Edit1, "x", 1},
                      FaultyRow{"MinusInRod", false, &TForm2::Edit1, "-", 1},
                      // "2,16," and "2,16,5" both hold a second comma.
                      FaultyRow{"SecondCommaInTemplate", false, &TForm2::Edit2, ",5", 2},
                      FaultyRow{"LetterInGap", false, &TForm2::Edit3, "a", 1},
                      FaultyRow{"PointInSplitGap", true, &TForm2::Edit4, ".5", 2},
                      FaultyRow{"BlankInSplitGap", true, &TForm2::Edit4, " ", 1}),
    RowName<FaultyRow>);

// ---------------------------------------------------------------- emptied edits

class EmptiedEdit : public ConstructionWindow,
                    public ::testing::WithParamInterface<std::pair<bool, EditMember>>
{
};

TEST_P(EmptiedEdit, BringsThePanelBackInStepWithoutAMessage)
{
    const auto [split, member] = GetParam();
    Open(split);
    QLineEdit *edit = form.*member;
    Retype(edit, "5");
    QPushButton *update = split ? form.opdat2 : form.opdat1;
    QLabel *warning = split ? form.warn2 : form.warn1;
    ASSERT_TRUE(update->isEnabled());

    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);

    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(seam.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, EmptiedEdit,
                         ::testing::Values(std::pair{false, &TForm2::Edit1},
                                           std::pair{false, &TForm2::Edit2},
                                           std::pair{false, &TForm2::Edit3},
                                           std::pair{true, &TForm2::Edit4}));

// ---------------------------------------------------------------- unusable input on applying

struct UnusableRow
{
    const char *name;
    void (*arrange)(ConstructionWindow &, TForm2 &);
    ButtonMember update;
    QString message;
};

class UnusableInput : public ConstructionWindow, public ::testing::WithParamInterface<UnusableRow>
{
};

TEST_P(UnusableInput, IsNamedAndNothingIsWritten)
{
    const UnusableRow &row = GetParam();
    row.arrange(*this, form);
    ASSERT_TRUE(seam.messages.isEmpty());

    Click(form.*row.update);

    EXPECT_EQ(seam.messages, QStringList{row.message});
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
    ExpectPanels(false, true);
}

INSTANTIATE_TEST_SUITE_P(
    BothPanels, UnusableInput,
    ::testing::Values(
        // Only the edit that changed is tested for emptiness, so the update
        // is enabled beside an empty one.
        UnusableRow{"TemplateLeftEmpty",
                    [](ConstructionWindow &f, TForm2 &form) {
                        f.Open(false);
                        form.Edit2->clear();
                        f.Retype(form.Edit1, "0,9");
                    },
                    &TForm2::opdat1, "Skabelonens diameter er ikke udfyldt med et tal."},
        UnusableRow{"GapLeftEmpty",
                    [](ConstructionWindow &f, TForm2 &form) {
                        f.Open(false);
                        form.Edit3->clear();
                        f.Retype(form.Edit2, "2");
                    },
                    &TForm2::opdat1,
                    "Afstanden mellem dipolens ender er ikke udfyldt med et tal."},
        // The split dipole reads the rod from the folded panel's hidden edit,
        // emptied at an earlier showing and not refilled since.
        UnusableRow{"RodEmptiedAtAnEarlierShowing",
                    [](ConstructionWindow &f, TForm2 &form) {
                        f.Open(false);
                        form.Edit1->clear();
                        QTest::mouseClick(form.luk, Qt::LeftButton);
                        f.Open(true);
                        f.Retype(form.Edit4, "1");
                    },
                    &TForm2::opdat2, "Aluminiumsstangens diameter er ikke udfyldt med et tal."},
        // Digits enough to pass the entry check but too many for a double.
        UnusableRow{"GapTooLongToHold",
                    [](ConstructionWindow &f, TForm2 &form) {
                        f.Open(false);
                        form.Edit3->setText(QStringLiteral("1") + QString(400, u'0'));
                    },
                    &TForm2::opdat1,
                    "Afstanden mellem dipolens ender er ikke et tal, der kan regnes med."}),
    RowName<UnusableRow>);

// ---------------------------------------------------------------- absurd numbers

struct OverflowRow
{
    const char *name;
    void (*arrange)(ConstructionWindow &, TForm2 &, DesignState &);
    void (*act)(ConstructionWindow &, TForm2 &);
    LabelMember keeps; // a text from the failing one on
};

class Overflow : public ConstructionWindow, public ::testing::WithParamInterface<OverflowRow>
{
};

TEST_P(Overflow, IsReportedAndLeavesTheLaterTextsAlone)
{
    const OverflowRow &row = GetParam();
    row.arrange(*this, form, state);
    const QString kept = (form.*row.keeps)->text();
    seam.messages.clear();

    row.act(*this, form);
    QApplication::processEvents();

    EXPECT_EQ(seam.messages, QStringList{kOverflowError});
    EXPECT_EQ((form.*row.keeps)->text(), kept);
    ExpectPanels(false, false);
}

const QString kTwentyDigits = QStringLiteral("99999999999999999999");

INSTANTIATE_TEST_SUITE_P(
    ApplyingAndShowing, Overflow,
    ::testing::Values(
        // The marks are the first texts, so none is rewritten.
        OverflowRow{"RodAppliedWithTwentyDigits",
                    [](ConstructionWindow &f, TForm2 &form, DesignState &) {
                        f.Open(false);
                        form.Edit1->setText(kTwentyDigits);
                    },
                    [](ConstructionWindow &f, TForm2 &form) { f.Click(form.opdat1); },
                    &TForm2::mark1},
        // The marks do not depend on the gap; the unfolded length does.
        OverflowRow{"SplitGapAppliedWithTwentyDigits",
                    [](ConstructionWindow &f, TForm2 &form, DesignState &) {
                        form.UpdateConstructionDrawing();
                        f.Open(true);
                        form.Edit4->setText(kTwentyDigits);
                    },
                    [](ConstructionWindow &f, TForm2 &form) { f.Click(form.opdat2); },
                    &TForm2::Label32},
        OverflowRow{"FoldedShownForAnAbsurdWavelength",
                    [](ConstructionWindow &, TForm2 &, DesignState &state) {
                        state.wavelength = 1e20;
                    },
                    [](ConstructionWindow &f, TForm2 &) { f.Open(false); },
                    &TForm2::mark1},
        OverflowRow{"SplitShownForAnAbsurdWavelength",
                    [](ConstructionWindow &, TForm2 &, DesignState &state) {
                        state.wavelength = 1e20;
                    },
                    [](ConstructionWindow &f, TForm2 &) { f.Open(true); },
                    &TForm2::Label22}),
    RowName<OverflowRow>);

TEST_F(ConstructionWindow, CalculationSeesTheOverflowItself)
{
    state.rodDiameter = 1e20;
    EXPECT_THROW(form.UpdateConstructionDrawing(), RoundingOverflow);
    EXPECT_TRUE(seam.messages.isEmpty());
}

// ---------------------------------------------------------------- closing

class Keys : public ConstructionWindow, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(Keys, NeitherCloseNorApply)
{
    Open(false);
    Retype(form.Edit1, "0,9");
    for (QWidget *target : {static_cast<QWidget *>(form.Edit1), static_cast<QWidget *>(form.luk)}) {
        target->setFocus();
        QTest::keyClick(target, GetParam());
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_TRUE(form.opdat1->isEnabled());
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);
}

INSTANTIATE_TEST_SUITE_P(EnterAndEscape, Keys,
                         ::testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter));

TEST_F(ConstructionWindow, LukClosesWithoutApplying)
{
    Open(false);
    Retype(form.Edit1, "0,9");
    QTest::mouseClick(form.luk, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    ExpectConstructionInputs(kDefaultRodDiameter, kDefaultFoldDiameter, kDefaultEndGap);

    // The next showing for the folded dipole starts from the applied values.
    Open(false);
    EXPECT_EQ(form.Edit1->text(), "0,8");
}

TEST_F(ConstructionWindow, CloseBoxCloses)
{
    Open(true);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace korvatin
