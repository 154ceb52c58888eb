/*
 * Drives a real main window with simulated clicks and keystrokes, then checks its widgets, the
 * design state, the messages raised, the report text and the files printed. The fixture builds a
 * new window for every test on its own state, with recording seams for message boxes and the print
 * dialog, so no modal box stops a run. The usual road is to choose a channel or type a frequency,
 * calculate, and then read the report or print it, since calculating needs an accepted entry and
 * printing needs a result. Tests of the construction window put a second window on the same state,
 * and have to queue what happens inside it before the click that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "inputs/design_inputs.h"
#include "presentation/refusal_text.h"
#include "expected_reports.h"
#include "print/whole_file.h"
#include "ui/construction_window.h"
#include "ui/main_window.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"
#include "ui/web_link.h"
#include "ui/widget_kit.h"

using namespace korvatin;

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of
// QString. The macros open that namespace when Qt was built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Keeps the texts in the order they were raised, so a test can check both how many messages came
// and which came last.
struct RecordingMessages : MessageSeam
{
    QStringList shown;
    std::function<void(const QString &)> whileShown; // what the person sees behind the box
    void showError(QWidget *, const QString &text) override
    {
        shown << text;
        // Runs after the text is recorded and before the caller gets control back, so the callback
        // sees the main window exactly as it stood when the message was raised. Tests that leave
        // it empty need the check, as calling an empty std::function throws.
        if (whileShown)
            whileShown(text);
    }
};

// Chooses a PDF file as the printer, or cancels like the person would; with
// no file chosen it stands for a real printer.
struct PdfPrinting : PrintSeam
{
    QString file;
    bool cancel = false;
    // Counts cancelled dialogs too, which tells a cancelled print from a button that did nothing.
    int asked = 0;
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        ++asked;
        if (cancel)
            return false;
        // The format is set by hand because a target such as /dev/full has no .pdf ending from
        // which QPrinter could choose it.
        if (!file.isEmpty())
            printer.setOutputFormat(QPrinter::PdfFormat);
        // An empty name turns printing to a file off, which leaves the printer as the target.
        printer.setOutputFileName(file);
        return true;
    }
};

// Files this process writes stop growing at the given size, as on a full
// disk: a write past it fails instead of ending the process.
class FileSizeLimit
{
public:
    // The signal has to be ignored first: by default SIGXFSZ ends the process, but when ignored
    // the write fails with an error the program can report. The limit holds for the whole process,
    // so keep the object's life as short as the action under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without special rights.
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

// The window is declared last among the members and is therefore destroyed first, while the state
// and the seams it was built from still exist. Keep that order when adding members.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<MainWindow>(state, messages, printing);
        form->show();
        // Clicks and geometry checks need a window that is really on screen, so the tests start
        // only after it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // What the user does.
    void selectChannel(const QString &item)
    {
        // An unknown item gives -1, which would otherwise clear the selection unnoticed. The
        // assertion leaves only this helper; the calling test goes on, marked as failed.
        const int index = form->controls().channelBox->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        form->controls().channelBox->setCurrentIndex(index);
        // Setting the index from code does not send activated, which Qt keeps for a choice made by
        // the user, so the helper sends it itself.
        emit form->controls().channelBox->activated(index);
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The buttons are indexed from three elements: 3 gives index 0 and 7 gives index 4. A count
    // outside 3 to 7 would index outside the buttons.
    void chooseElements(int count) { click(form->controls().elementCountButtons[count - 3]); }
    // Adds to the text already there, so a test that wants a new number clears the field first.
    // The keys arrive one by one and the entry is judged after each: "12.5" passes through "1",
    // "12" and "12.", and a refused step raises its own message.
    void typeFrequency(const QString &text)
    {
        if (!form->controls().frequencyModeButton->isChecked())
            click(form->controls().frequencyModeButton);
        QTest::keyClicks(form->controls().frequencyEdit, text);
    }
    void calculate()
    {
        // A mouse click on a disabled button is silently ignored, so without this check a test
        // could go on to read an old report.
        ASSERT_TRUE(form->controls().calculateButton->isEnabled());
        click(form->controls().calculateButton);
    }
    // Gives one string for each paragraph of the document, however it wraps on screen.
    QStringList memoLines() const
    {
        QStringList lines;
        for (QTextBlock b = form->controls().reportMemo->document()->begin(); b.isValid();
             b = b.next())
            lines << b.text();
        // An empty QTextDocument still holds one empty block, which would count as a line.
        // Clearing the list makes an empty report compare as no lines.
        if (form->controls().reportMemo->document()->isEmpty())
            lines.clear();
        return lines;
    }
    // Asks whether the panel itself was hidden, not whether it can be seen now, so the answer does
    // not depend on its parents being on screen.
    bool resultShown() const { return !form->controls().resultPanel->isHidden(); }

    DesignState state;
    RecordingMessages messages;
    PdfPrinting printing;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(MainWindowTest, StartState)
{
    EXPECT_TRUE(form->controls().channelModeButton->isChecked());
    EXPECT_TRUE(form->controls().channelBox->isEnabled());
    // An index of -1 means that no channel is chosen, which is why calculating and everything
    // after it is disabled below.
    EXPECT_EQ(form->controls().channelBox->currentIndex(), -1);
    EXPECT_EQ(form->controls().channelBox->count(), 63);
    EXPECT_TRUE(form->controls().frequencyEdit->text().isEmpty());
    EXPECT_FALSE(form->controls().frequencyEdit->isEnabled());
    EXPECT_FALSE(form->controls().mhzLabel->isEnabled());
    // Index 0 is three elements and spacing index 2 is 0,25, the one spacing that three elements
    // allow; hence the other three are disabled.
    EXPECT_TRUE(form->controls().elementCountButtons[0]->isChecked());
    EXPECT_TRUE(form->controls().spacingButtons[2]->isChecked());
    EXPECT_FALSE(form->controls().spacingButtons[0]->isEnabled() ||
                 form->controls().spacingButtons[1]->isEnabled() ||
                 form->controls().spacingButtons[3]->isEnabled());
    EXPECT_TRUE(form->controls().splitDipoleButton->isChecked());
    EXPECT_FALSE(form->controls().splitDrawing->isHidden());
    EXPECT_TRUE(form->controls().foldedDrawing->isHidden());
    // Both drawings have the height for three elements, the hidden one too, so swapping them needs
    // no resizing.
    EXPECT_EQ(form->controls().splitDrawing->height(), 241);
    EXPECT_EQ(form->controls().foldedDrawing->height(), 241);
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(form->controls().elementNames[i]->isHidden()) << i;
    EXPECT_FALSE(form->controls().calculateButton->isEnabled());
    EXPECT_FALSE(form->controls().printButton->isEnabled());
    EXPECT_FALSE(form->controls().simulateButton->isEnabled());
    EXPECT_FALSE(resultShown());
    EXPECT_TRUE(form->controls().hintLabel->isVisible());
    EXPECT_EQ(form->size(), QSize(944, 667));
    EXPECT_EQ(form->controls().downloadLink->text(), DownloadLinkText());
    // The simulation button in the free part of the footer, clear of its neighbours.
    EXPECT_EQ(form->controls().simulateButton->geometry(), QRect(488, 632, 153, 25));
    EXPECT_EQ(form->controls().simulateButton->text(), "Simulér antennen");
    EXPECT_EQ(form->controls().printButton->geometry(), QRect(648, 632, 200, 25));
    EXPECT_FALSE(form->controls().simulateButton->geometry().intersects(
        form->controls().downloadLink->geometry()));

    EXPECT_EQ(state.foldDiameter, 2.16);
    EXPECT_EQ(state.rodDiameter, 0.8);
    EXPECT_EQ(state.endGap, 0.6);
    // 5 goes with the split dipole that is selected at the start; choosing the folded one makes it
    // 8.
    EXPECT_EQ(state.bandwidthPct, 5);
}

TEST_F(MainWindowTest, TypicalRoadFromADabBlockToTheReport)
{
    selectChannel(QStringLiteral("12C DAB1 (Nationalt)"));
    EXPECT_EQ(state.centreFreq, 227.36);
    chooseElements(5);
    click(form->controls().spacingButtons[1]);
    click(form->controls().foldedDipoleButton);
    calculate();

    QStringList expected;
    for (const std::string &line : test::ExpectedDabReport())
        expected << QString::fromStdString(line);
    EXPECT_EQ(memoLines(), expected);
    EXPECT_TRUE(resultShown());
    EXPECT_TRUE(form->controls().printButton->isEnabled());
    // childAt gives the topmost child at that point, or null. It may be a widget inside the result
    // panel rather than the panel itself, so ancestry is checked as well.
    QWidget *onTop = form->childAt(form->controls().hintLabel->geometry().center());
    EXPECT_TRUE(onTop && (onTop == form->controls().resultPanel ||
                          form->controls().resultPanel->isAncestorOf(onTop)))
        << "the result covers the hint";
    EXPECT_TRUE(messages.shown.isEmpty());

    // On screen the long spacing line wraps; the displayed lines put
    // together again give the report back.
    const QStringList displayed = form->controls().reportMemo->displayedLines();
    // The report is compared by paragraph above and by displayed line here; more displayed lines
    // than paragraphs means that wrapping took place.
    EXPECT_GT(displayed.size(), expected.size()) << displayed.join('|').toStdString();
    int first = -1;
    for (int i = 0; i < displayed.size() && first < 0; ++i)
        if (displayed[i].startsWith("Afstanden"))
            first = i;
    ASSERT_GE(first, 0) << displayed.join("|").toStdString();
    QStringList pieces;
    // Collects the pieces of the spacing paragraph, from the line that begins it up to the line
    // that begins the next one. Each piece must fit the viewport, or the text would be cut off at
    // the edge.
    for (int i = first; i < displayed.size() && !displayed[i].startsWith("Reflektor"); ++i) {
        EXPECT_LE(form->controls().reportMemo->fontMetrics().horizontalAdvance(displayed[i]),
                  form->controls().reportMemo->viewport()->width());
        pieces << displayed[i];
    }
    EXPECT_GT(pieces.size(), 1);
    // Joining with one space restores the paragraph only if each break falls at a space and the
    // pieces do not keep that space.
    EXPECT_EQ(pieces.join(' '), expected[6]);
    // The last paragraph may wrap too, so its last displayed line need only be the end of it.
    EXPECT_TRUE(expected.last().endsWith(displayed.last())) << displayed.last().toStdString();
}

TEST_F(MainWindowTest, EveryInputChangeWithdrawsTheResult)
{
    // The order matters, since each change acts on the window as the one before left it. Clicking
    // a radio button that is already checked changes nothing, so 0,25 comes after 0,30, the split
    // dipole after the folded one, and 4 elements after 5.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"channel", [&] { selectChannel("21"); }},
        {"frequency mode", [&] { click(form->controls().frequencyModeButton); }},
        {"typed frequency", [&] { typeFrequency("5"); }},
        {"element count", [&] { chooseElements(5); }},
        {"spacing 0,15", [&] { click(form->controls().spacingButtons[0]); }},
        {"spacing 0,20", [&] { click(form->controls().spacingButtons[1]); }},
        {"spacing 0,30", [&] { click(form->controls().spacingButtons[3]); }},
        {"spacing 0,25", [&] { click(form->controls().spacingButtons[2]); }},
        {"folded dipole", [&] { click(form->controls().foldedDipoleButton); }},
        {"split dipole", [&] { click(form->controls().splitDipoleButton); }},
        {"channel mode", [&] { click(form->controls().channelModeButton); }},
        {"back to 4 elements", [&] { chooseElements(4); }},
    };
    selectChannel("05");
    // Four elements allow all four spacings, and so do the five chosen later. With the three of
    // the start state the clicks on 0,15, 0,20 and 0,30 would meet disabled buttons.
    chooseElements(4);
    for (const auto &[name, change] : changes) {
        // Switching between channel and frequency empties the entry and disables calculating. The
        // next round then fills in the mode that is now selected, so that it has a result to
        // withdraw.
        if (!form->controls().calculateButton->isEnabled()) {
            form->controls().channelModeButton->isChecked() ? selectChannel("05")
                                                            : typeFrequency("100");
        }
        calculate();
        ASSERT_TRUE(resultShown()) << name;
        ASSERT_TRUE(form->controls().printButton->isEnabled()) << name;
        EXPECT_TRUE(form->controls().simulateButton->isEnabled()) << name;
        change();
        EXPECT_FALSE(resultShown()) << name;
        EXPECT_FALSE(form->controls().printButton->isEnabled()) << name;
        EXPECT_FALSE(form->controls().simulateButton->isEnabled()) << name;
    }
}

TEST_F(MainWindowTest, CalculateIsEnabledExactlyWhileTheEntryIsAccepted)
{
    selectChannel("05");
    EXPECT_TRUE(form->controls().calculateButton->isEnabled());
    chooseElements(7);
    click(form->controls().foldedDipoleButton);
    EXPECT_TRUE(form->controls().calculateButton->isEnabled()) << "steps 2 and 3 leave it alone";

    click(form->controls().frequencyModeButton);
    EXPECT_FALSE(form->controls().calculateButton->isEnabled());
    EXPECT_EQ(form->controls().channelBox->currentIndex(), -1);
    EXPECT_FALSE(form->controls().channelBox->isEnabled());
    EXPECT_TRUE(form->controls().frequencyEdit->isEnabled());
    EXPECT_TRUE(form->controls().mhzLabel->isEnabled());
    EXPECT_EQ(state.centreFreq, 177.5) << "the channel's values stay in the state";

    // The text grows as ",", ",5", ",50", ",50," and ",50,0". The lone comma disables calculating
    // without a message, because a number may still follow; the two messages counted below come
    // from the second comma and the zero after it.
    const std::pair<const char *, bool> typing[] = {
        {",", false}, {"5", true}, {"0", true}, {",", false}, {"0", false},
    };
    for (const auto &[key, enabled] : typing) {
        QTest::keyClicks(form->controls().frequencyEdit, key);
        EXPECT_EQ(form->controls().calculateButton->isEnabled(), enabled)
            << form->controls().frequencyEdit->text().toStdString();
    }
    EXPECT_EQ(state.centreFreq, 0.5) << ",50 was the last entry taken";
    EXPECT_EQ(messages.shown.size(), 2) << "one message for each change while the fault stays";

    click(form->controls().channelModeButton);
    EXPECT_TRUE(form->controls().frequencyEdit->text().isEmpty());
    EXPECT_FALSE(form->controls().frequencyEdit->isEnabled());
    // Leaving frequency mode does not bring the earlier channel back, so there is no entry to
    // calculate with.
    EXPECT_FALSE(form->controls().calculateButton->isEnabled());
    EXPECT_TRUE(form->controls().channelBox->isEnabled());
}

TEST_F(MainWindowTest, ARejectedEntryShowsOneMessagePerFaultyChange)
{
    typeFrequency("12.5");
    ASSERT_EQ(messages.shown.size(), 2) << "at the point and again at the 5";
    EXPECT_EQ(messages.shown[0], QString::fromUtf8(kFrequencyEntryError));
    EXPECT_EQ(form->controls().frequencyEdit->text(), "12.5");
    EXPECT_FALSE(form->controls().calculateButton->isEnabled());
    EXPECT_EQ(state.centreFreq, 12) << "a refused entry leaves the last one taken";

    // Digits beyond what a double holds are refused for what they are, with
    // the text kept as typed.
    messages.shown.clear();
    // Emptying the field is a change too, but an empty entry raises no message. The list therefore
    // still holds nothing when the digits start.
    form->controls().frequencyEdit->clear();
    EXPECT_TRUE(messages.shown.isEmpty());
    typeFrequency(QString(400, '9'));
    // A double reaches about 1.8e308, so 308 nines still fit and 309 do not. Each key from the
    // 309th to the 400th is refused with its own message, which makes 92.
    EXPECT_EQ(messages.shown,
              QStringList(QList<QString>(400 - 308, QString::fromUtf8(kFrequencyTooLargeError))));
    EXPECT_EQ(form->controls().frequencyEdit->text(), QString(400, '9'));
    EXPECT_FALSE(form->controls().calculateButton->isEnabled());
    // The last entry taken is the one with 308 digits; the refused ones after it leave the state
    // alone.
    EXPECT_EQ(state.centreFreq, ReadDecimalEntry(std::string(308, '9')));
    EXPECT_FALSE(resultShown());

    // A faulty character among too many digits is the faulty character.
    messages.shown.clear();
    QTest::keyClicks(form->controls().frequencyEdit, "x");
    EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(kFrequencyEntryError)});
}

// One element count with what the window must show for it: the height of both drawings, how many
// of the seven names are visible counted from the first, and which spacings can be chosen.
struct ElementCountCase
{
    int count;
    int pictureHeight;
    int labelsShown;
    bool enabled[4]; // 0,15 0,20 0,25 0,30
};

TEST_F(MainWindowTest, ElementCountSetsDrawingLabelsAndSpacings)
{
    // Starts with 7 because the window already stands at 3, where a click would change nothing.
    // Going from 7 down to 3 and up again also checks that names and spacings come back after they
    // were taken away.
    const ElementCountCase cases[] = {
        {7, 553, 7, {false, true, true, true}}, {3, 241, 3, {false, false, true, false}},
        {4, 321, 4, {true, true, true, true}},  {5, 401, 5, {true, true, true, true}},
        {6, 481, 6, {false, true, true, true}},
    };
    for (const ElementCountCase &c : cases) {
        chooseElements(c.count);
        EXPECT_EQ(form->controls().splitDrawing->height(), c.pictureHeight) << c.count;
        EXPECT_EQ(form->controls().foldedDrawing->height(), c.pictureHeight) << c.count;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(!form->controls().elementNames[i]->isHidden(), i < c.labelsShown)
                << c.count << " label " << i;
        const QRadioButton *spacings[] = {
            form->controls().spacingButtons[0], form->controls().spacingButtons[1],
            form->controls().spacingButtons[2], form->controls().spacingButtons[3]};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(spacings[i]->isEnabled(), c.enabled[i]) << c.count << " spacing " << i;
    }
    EXPECT_EQ(form->controls().elementNames[3]->text(), "Director2");
    // 3 elements forced 0,25, and 4 kept it.
    EXPECT_TRUE(form->controls().spacingButtons[2]->isChecked());
}

TEST_F(MainWindowTest, SixOrSevenElementsMoveTheSelectionOffTheMissingSpacing)
{
    // With three elements 0,15 is disabled, so four are chosen before it is clicked. Going to six
    // then moves the selection from 0,15 to 0,20, the nearest spacing left.
    chooseElements(4);
    click(form->controls().spacingButtons[0]);
    chooseElements(6);
    EXPECT_TRUE(form->controls().spacingButtons[1]->isChecked());
    EXPECT_FALSE(form->controls().spacingButtons[0]->isEnabled());

    chooseElements(5);
    // 0,30 is allowed with seven elements as well, so this selection has to survive the step from
    // five to seven. Only three elements force it to 0,25.
    click(form->controls().spacingButtons[3]);
    chooseElements(7);
    EXPECT_TRUE(form->controls().spacingButtons[3]->isChecked());

    chooseElements(3);
    EXPECT_TRUE(form->controls().spacingButtons[2]->isChecked());
    EXPECT_FALSE(form->controls().spacingButtons[3]->isEnabled());
}

TEST_F(MainWindowTest, TheDipoleKindSwapsTheDrawingAndTheBandWidth)
{
    chooseElements(5);
    click(form->controls().foldedDipoleButton);
    EXPECT_TRUE(form->controls().splitDrawing->isHidden());
    EXPECT_FALSE(form->controls().foldedDrawing->isHidden());
    // The drawing for five elements is 401 high although it was hidden when the count was chosen.
    EXPECT_EQ(form->controls().foldedDrawing->height(), 401);
    EXPECT_EQ(state.bandwidthPct, 8);
    click(form->controls().splitDipoleButton);
    EXPECT_FALSE(form->controls().splitDrawing->isHidden());
    EXPECT_TRUE(form->controls().foldedDrawing->isHidden());
    EXPECT_EQ(state.bandwidthPct, 5);
}

TEST_F(MainWindowTest, AnAbsurdFrequencyIsReportedAndTheProgramGoesOn)
{
    // One number is far too large and one far too small. Both are valid as text, so the fault
    // shows only when the report is calculated.
    for (const QString &absurd :
         {QStringLiteral("10000000000000000"), QStringLiteral(",0000000000001")}) {
        form->controls().frequencyEdit->clear();
        messages.shown.clear();
        typeFrequency(absurd);
        calculate();
        // The list was cleared before typing, so exactly one message also proves that typing
        // raised none.
        ASSERT_EQ(messages.shown.size(), 1) << absurd.toStdString();
        EXPECT_EQ(messages.shown[0], QString::fromUtf8(present::kOverflowMessage));
        EXPECT_FALSE(memoLines().isEmpty()) << "the lines before the fault stay";
        EXPECT_LE(memoLines().size(), 2);
        EXPECT_FALSE(resultShown());
        EXPECT_FALSE(form->controls().printButton->isEnabled());
    }
    form->controls().frequencyEdit->clear();
    typeFrequency("100");
    calculate();
    EXPECT_TRUE(resultShown());
    // value gives an empty string when the line is missing, so a short report fails the comparison
    // instead of stopping the test program.
    EXPECT_EQ(memoLines().value(1), "Center frekvens: 100MHz");
}

TEST_F(MainWindowTest, TheLinkOpensTheDownloadPage)
{
    QStringList opened;
    // Replaces the opening of a browser, so the test starts none and can see the address.
    // Comparing with a list of one also catches a click that opens the page twice.
    form->setBrowserOpener([&](const QString &address) {
        opened << address;
        return false;
    });
    QTest::mouseClick(form->controls().downloadLink, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{DownloadPageAddress()});
    EXPECT_TRUE(DownloadPageAddress().endsWith("/dab/download.htm"));
}

TEST_F(MainWindowTest, PrintingWritesOnePageOrNothingWhenCancelled)
{
    QTemporaryDir dir;
    printing.file = dir.filePath("side.pdf");
    selectChannel("05");
    calculate();

    // Cancelling comes first, while no file exists yet; after a successful print the missing file
    // could prove nothing.
    printing.cancel = true;
    click(form->controls().printButton);
    EXPECT_EQ(printing.asked, 1);
    EXPECT_FALSE(QFile::exists(printing.file));
    // A null override cursor means that every busy cursor set was also taken away again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    printing.cancel = false;
    click(form->controls().printButton);
    EXPECT_EQ(printing.asked, 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone again";
    QFile pdf(printing.file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The page tree of a PDF is marked "/Type /Pages", so the line end is part of the search and
    // keeps it from being counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1) << "exactly one page";
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindowTest, ClosingTheConstructionWindowRecalculatesWithTheAppliedGap)
{
    // A local with the main window as its parent: it is destroyed when the test body ends, before
    // the fixture's window, and removes itself from its parent, so it is not deleted twice.
    ConstructionWindow form2(state, messages, form.get());
    form->setConstructionWindow(&form2);
    // The function is asked when needed, so it gives the dipole kind selected at that moment and
    // not the one from the set-up.
    form2.setSplitDipoleSource([this] { return form->controls().splitDipoleButton->isChecked(); });

    selectChannel("05");
    chooseElements(4);
    calculate();
    const QStringList before = memoLines();

    // Inside the modal window: type a new gap, apply it, close.
    QTimer::singleShot(0, &form2, [&] {
        // Selecting the old text makes the typed gap replace it instead of being added to it.
        form2.controls().splitGapEdit->selectAll();
        QTest::keyClicks(form2.controls().splitGapEdit, "0,8");
        QTest::mouseClick(form2.controls().splitApplyButton, Qt::LeftButton);
        QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
    });
    // Does not return until the construction window is closed. The steps above must therefore be
    // queued beforehand; the timer fires inside that window's own event loop, and without it the
    // test would wait here for good.
    click(form->controls().constructionButton);

    EXPECT_FALSE(form2.isVisible());
    EXPECT_EQ(state.endGap, 0.8);
    EXPECT_TRUE(resultShown()) << "the result stays shown";
    const QStringList after = memoLines();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[14], "Samlet materiale forbrug: 313,73cm");
    EXPECT_EQ(after[16], "0,8cm");
    for (int i = 0; i < after.size(); ++i) {
        if (i != 14 && i != 16) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }

    // Closing without applying leaves the inputs and the report as they were.
    QTimer::singleShot(0, &form2, [&] {
        form2.controls().splitGapEdit->selectAll();
        QTest::keyClicks(form2.controls().splitGapEdit, "0,125");
        QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
    });
    click(form->controls().constructionButton);
    EXPECT_EQ(state.endGap, 0.8);
    EXPECT_EQ(memoLines(), after);
}

// A page that could not be printed whole is reported, and nothing that looks
// like a printout is left behind. The result stays, to be printed again.
struct PrintFailure
{
    const char *name;
    // The file the print dialog chooses in dir; empty for a printer.
    std::function<QString(const QString &dir)> target;
    // Bytes that a file may grow to while the page is printed; 0 for no limit.
    rlim_t fileSizeLimit;
    // Gets the target as well, because the temporary folder's name is known only while the test
    // runs.
    std::function<bool(const QString &message, const QString &target)> rightMessage;
};

TEST_F(MainWindowTest, APageNotPrintedWholeIsReportedAndLeavesNoPrintout)
{
    const auto namesFile = [](const QString &message, const QString &target) {
        return message.startsWith(QStringLiteral("Filen \"") + target + '"');
    };
    const PrintFailure failures[] = {
        // The page is drawn, but the PDF stops growing before its end is
        // written, as on a disk that fills up.
        {"a disk that fills up while the page is written",
         [](const QString &dir) { return dir + "/side.pdf"; }, 8192,
         [](const QString &message, const QString &) {
             // Either wording passes here, the one about a file or the general one about the
             // printer.
             return message.startsWith(QStringLiteral("Filen")) ||
                    message == QString::fromUtf8(kPrinterFailedMessage);
         }},
        {"a device that takes nothing", [](const QString &) { return QStringLiteral("/dev/full"); },
         0, namesFile},
        {"a folder that does not exist",
         [](const QString &dir) { return dir + "/findes-ikke/side.pdf"; }, 0, namesFile},
        {"a printer that will not start", [](const QString &) { return QString(); }, 0,
         [](const QString &message, const QString &) {
             return message == QString::fromUtf8(kPrinterFailedMessage);
         }},
    };
    selectChannel("05");
    calculate();
    for (const PrintFailure &failure : failures) {
        // A new folder for each case, so anything found in it afterwards was left by this print
        // alone.
        QTemporaryDir dir;
        printing.file = failure.target(dir.path());
        messages.shown.clear();
        {
            // Built only for a limit above 0, since a real limit of 0 would let no file grow at
            // all. The inner block lifts it right after the click, before anything is checked or
            // reported.
            std::optional<FileSizeLimit> limit;
            if (failure.fileSizeLimit)
                limit.emplace(failure.fileSizeLimit);
            click(form->controls().printButton);
        }
        ASSERT_EQ(messages.shown.size(), 1) << failure.name;
        EXPECT_TRUE(failure.rightMessage(messages.shown[0], printing.file))
            << failure.name << ": " << messages.shown[0].toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << failure.name << ": nothing is left behind";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << failure.name;
        EXPECT_TRUE(resultShown()) << failure.name;
        EXPECT_TRUE(form->controls().printButton->isEnabled()) << failure.name;
    }
    struct stat device
    {
    };
    // Writing to /dev/full fails as on a full disk. Code that writes a new file and renames it
    // over the target, or deletes the target after a failure, would destroy the device, so it must
    // still be a character device afterwards.
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode)) << "the device is never replaced";

    // Room again: the same print goes through.
    QTemporaryDir dir;
    printing.file = dir.filePath("side.pdf");
    messages.shown.clear();
    click(form->controls().printButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
    QFile pdf(printing.file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A complete PDF ends with this marker, while one that was cut short lacks it. Trimming allows
    // for a line end after it.
    EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
}

// The construction window opens in the middle of the desktop, also after the
// main window was moved away from it.
TEST_F(MainWindowTest, TheConstructionWindowOpensInTheMiddleOfTheDesktop)
{
    ConstructionWindow form2(state, messages, form.get());
    form->setConstructionWindow(&form2);
    form2.setSplitDipoleSource([this] { return form->controls().splitDipoleButton->isChecked(); });
    selectChannel("05");
    calculate();

    // Measured on the part of the screen left free by panels, and read once before the main window
    // is moved.
    const QPoint middle = form->screen()->availableGeometry().center();
    for (const QPoint mainAt : {QPoint(0, 0), QPoint(300, 200), QPoint(-400, 150)}) {
        form->move(mainAt);
        QPoint openedAt;
        QTimer::singleShot(0, &form2, [&] {
            // Read while the window is open, since it is closed again by the time the click
            // returns.
            openedAt = form2.frameGeometry().center();
            QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
        });
        click(form->controls().constructionButton);
        // Within the frame's few pixels; centred over the main window it
        // would be off by some tens of pixels even where that is nearest.
        EXPECT_LE((openedAt - middle).manhattanLength(), 8)
            << "opened around " << openedAt.x() << "," << openedAt.y()
            << " with the main window at " << mainAt.x() << "," << mainAt.y();
    }
}

// A run that stops on a number too large to round withdraws the result: what
// it wrote is cut short and must not be printed as a whole report.
TEST_F(MainWindowTest, ARunThatFailsWithdrawsTheResult)
{
    ConstructionWindow form2(state, messages, form.get());
    form->setConstructionWindow(&form2);
    form2.setSplitDipoleSource([this] { return form->controls().splitDipoleButton->isChecked(); });
    selectChannel("05");
    click(form->controls().foldedDipoleButton);
    calculate();
    ASSERT_TRUE(resultShown());

    // The box comes over a window that no longer shows the cut-short report.
    // With the result goes its button to the construction window, so that
    // window opens again after the box: there the person finds the rod as
    // applied and puts it right, or closes the window as it is.
    std::optional<bool> shownBehindTheBox;
    QStringList reopenedWith;
    std::function<void()> inReopenedWindow;
    messages.whileShown = [&](const QString &text) {
        if (text != QString::fromUtf8(present::kOverflowMessage))
            return;
        shownBehindTheBox =
            !form->controls().resultPanel->isHidden() || form->controls().printButton->isEnabled();
        // Queued while the message is up and run when events are next handled. If the construction
        // window has opened again by then, its rod is noted and the current steps are carried out;
        // if it is closed, nothing is recorded, which the last part of the test relies on.
        QTimer::singleShot(0, &form2, [&] {
            if (!form2.isVisible())
                return;
            reopenedWith << form2.controls().rodEdit->text();
            inReopenedWindow();
        });
    };
    // The callback holds this function by reference, so giving it new steps later changes what
    // happens at the next reopening.
    inReopenedWindow = [&] { QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton); };

    // A rod diameter of twenty digits, applied, and the window closed.
    QTimer::singleShot(0, &form2, [&] {
        form2.controls().rodEdit->selectAll();
        QTest::keyClicks(form2.controls().rodEdit, "99999999999999999999");
        QTest::mouseClick(form2.controls().foldedApplyButton, Qt::LeftButton);
        QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
    });
    click(form->controls().constructionButton);

    // Doubles just below 1e20 lie 16384 apart, so twenty nines are read as 1e20. That is why the
    // field shows a one with twenty zeros and the state equals 1e20 exactly.
    EXPECT_EQ(reopenedWith, QStringList{QStringLiteral("100000000000000000000")})
        << "opened again once, showing the rod as applied";
    EXPECT_FALSE(form2.isVisible());
    EXPECT_FALSE(resultShown());
    EXPECT_FALSE(form->controls().printButton->isEnabled());
    // Lets timers that are still waiting run first, so a second reopening or message would be
    // counted below.
    QTest::qWait(0);
    // The construction window's own message when the rod is applied, then the
    // main window's once: the window that opens again does not repeat it, and
    // closed without a change it does not run the same values again.
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.shown.last(), QString::fromUtf8(present::kOverflowMessage));
    EXPECT_EQ(shownBehindTheBox, false) << "withdrawn before the message";
    EXPECT_EQ(state.rodDiameter, 1e20) << "the design inputs stay as applied";
    EXPECT_EQ(state.foldDiameter, kDefaultFoldDiameter);
    EXPECT_EQ(state.endGap, kDefaultEndGap);
    EXPECT_TRUE(form->controls().calculateButton->isEnabled());

    // Calculating again meets the same number, and the window opens again:
    // this time the rod is put right, and the result comes back with it.
    messages.shown.clear();
    reopenedWith.clear();
    inReopenedWindow = [&] {
        form2.controls().rodEdit->selectAll();
        QTest::keyClicks(form2.controls().rodEdit, "1");
        QTest::mouseClick(form2.controls().foldedApplyButton, Qt::LeftButton);
        QTest::mouseClick(form2.controls().closeButton, Qt::LeftButton);
    };
    // Also returns only after the reopened window is closed. The result checked below comes from
    // that closing, as calculate is not clicked again.
    click(form->controls().calculateButton);
    QTest::qWait(0);
    EXPECT_EQ(reopenedWith.size(), 1);
    EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(present::kOverflowMessage)});
    EXPECT_EQ(state.rodDiameter, 1.0);
    EXPECT_TRUE(resultShown());
    EXPECT_TRUE(form->controls().printButton->isEnabled());

    // A frequency that stops the run is put right where it was typed; the
    // construction window stays closed.
    reopenedWith.clear();
    // The rod is back at 1, so the frequency alone stops this run. The state thus tells apart a
    // fault from the construction window and one from the main window's own entry.
    form->controls().frequencyEdit->clear();
    typeFrequency("10000000000000000");
    calculate();
    // Gives the timer queued by the message its turn; without this the list would be empty even if
    // the window had opened again.
    QTest::qWait(0);
    EXPECT_TRUE(reopenedWith.isEmpty());
    EXPECT_FALSE(form2.isVisible());
    EXPECT_FALSE(resultShown());
}
