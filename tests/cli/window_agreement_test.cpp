#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "analysis/simulation.h"
#include "presentation/refusal_text.h"
#include "engine/engine.h"
#include "pdf_page_reader.h"
#include "print/memo_lines.h"
#include "run_program.h"
#include "ui/construction_window.h"
#include "ui/main_window.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"

using namespace korvatin;
using namespace korvatin::test;

namespace {

struct RecordingMessages : MessageSeam
{
    QStringList shown;
    std::function<void(const QString &)> whileShown;
    void showError(QWidget *, const QString &text) override
    {
        shown << text;
        if (whileShown)
            whileShown(text);
    }
};

// The print dialog's PDF printer: A4 at the printer's high resolution.
struct PdfPrinting : PrintSeam
{
    QString file;
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(1200);
        return true;
    }
};

// One design as a person would make it in the windows, and as the same
// person would type it on the command line.
struct Design
{
    const char *name;
    const char *channel;   // a list item, or nullptr for a typed frequency
    const char *frequency; // typed into the frequency edit
    int elements;
    const char *spacing;
    bool folded;
    // Applied in the construction window; nullptr keeps what it shows at start.
    const char *rod = nullptr;
    const char *templateDiameter = nullptr;
    const char *gap = nullptr;
};

QStringList CommandLine(const Design &d)
{
    QStringList words;
    if (d.channel)
        words << QStringLiteral("--channel") << QString::fromUtf8(d.channel);
    else
        words << QStringLiteral("--frequency") << QString::fromUtf8(d.frequency);
    words << QStringLiteral("--elements") << QString::number(d.elements)
          << QStringLiteral("--spacing") << QString::fromUtf8(d.spacing)
          << QStringLiteral("--dipole") << QString::fromLatin1(d.folded ? "folded" : "split");
    const std::pair<const char *, const char *> inputs[] = {
        {"--rod", d.rod}, {"--template", d.templateDiameter}, {"--gap", d.gap}};
    for (const auto &[option, value] : inputs)
        if (value)
            words << QString::fromUtf8(option) << QString::fromUtf8(value);
    return words;
}

// The program's windows as Program wires them.
class Windows
{
public:
    Windows()
    {
        m_form1 = std::make_unique<MainWindow>(m_state, m_messages, m_printing);
        m_form2 = std::make_unique<ConstructionWindow>(m_state, m_messages, m_form1.get());
        m_form2->setSplitDipoleSource(
            [this] { return m_form1->controls().splitDipoleButton->isChecked(); });
        m_form1->setConstructionWindow(m_form2.get());
        m_form1->show();
        // A run stopped by a construction value opens the construction
        // window again after the message; the person closes it as it is.
        m_messages.whileShown = [this](const QString &text) {
            if (text != QString::fromUtf8(present::kOverflowMessage))
                return;
            QTimer::singleShot(0, m_form2.get(), [this] {
                if (m_form2->isVisible())
                    QTest::mouseClick(m_form2->controls().closeButton, Qt::LeftButton);
            });
        };
    }

    bool exposed() { return QTest::qWaitForWindowExposed(m_form1.get()); }

    // Makes the design and presses "Beregn antennen".
    void calculate(const Design &d)
    {
        MainWindow &f = *m_form1;
        if (d.channel) {
            if (!f.controls().channelModeButton->isChecked())
                QTest::mouseClick(f.controls().channelModeButton, Qt::LeftButton);
            const int item = f.controls().channelBox->findText(QString::fromUtf8(d.channel));
            ASSERT_GE(item, 0) << d.channel;
            f.controls().channelBox->setCurrentIndex(item);
            emit f.controls().channelBox->activated(item);
        } else {
            QTest::mouseClick(f.controls().frequencyModeButton, Qt::LeftButton);
            QTest::keyClicks(f.controls().frequencyEdit, QString::fromUtf8(d.frequency));
        }
        QTest::mouseClick(f.controls().elementCountButtons[d.elements - 3], Qt::LeftButton);
        for (QRadioButton *b : {f.controls().spacingButtons[0], f.controls().spacingButtons[1],
                                f.controls().spacingButtons[2], f.controls().spacingButtons[3]})
            if (b->text().startsWith(QString::fromUtf8(d.spacing)))
                QTest::mouseClick(b, Qt::LeftButton);
        QTest::mouseClick(d.folded ? f.controls().foldedDipoleButton
                                   : f.controls().splitDipoleButton,
                          Qt::LeftButton);

        if (d.rod || d.templateDiameter || d.gap) {
            // What the construction window does when shown, edited and applied.
            ConstructionWindow &c = *m_form2;
            c.showPanelFor(!d.folded);
            c.prepareForShowing();
            if (d.rod)
                c.controls().rodEdit->setText(QString::fromUtf8(d.rod));
            if (d.templateDiameter)
                c.controls().templateEdit->setText(QString::fromUtf8(d.templateDiameter));
            if (d.gap)
                (d.folded ? c.controls().foldedGapEdit : c.controls().splitGapEdit)
                    ->setText(QString::fromUtf8(d.gap));
            c.applyInputs();
        }
        ASSERT_TRUE(f.controls().calculateButton->isEnabled());
        QTest::mouseClick(f.controls().calculateButton, Qt::LeftButton);
    }

    bool overflowed() const
    {
        return m_messages.shown.contains(QString::fromUtf8(present::kOverflowMessage));
    }

    // The memo's lines as the calculation run wrote them.
    QStringList memoLines() const
    {
        QStringList lines;
        for (QTextBlock b = m_form1->controls().reportMemo->document()->begin(); b.isValid();
             b = b.next())
            lines << b.text();
        return lines;
    }

    QStringList displayedLines() const { return m_form1->controls().reportMemo->displayedLines(); }

    void print(const QString &file)
    {
        m_printing.file = file;
        QTest::mouseClick(m_form1->controls().printButton, Qt::LeftButton);
    }

    MainWindow &form1() { return *m_form1; }
    const DesignState &state() const { return m_state; }

private:
    DesignState m_state;
    RecordingMessages m_messages;
    PdfPrinting m_printing;
    std::unique_ptr<MainWindow> m_form1;
    std::unique_ptr<ConstructionWindow> m_form2;
};

QStringList ReportOf(const ProgramRun &run)
{
    QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // every line ends in a line break
    return lines;
}

// The pictures of a PDF as pdfimages lists them: kind, pixel size, colour and
// the resolution they are placed at, which follows from their size on paper.
QStringList PictureRows(const QString &pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.waitForFinished(30000))
        return {QStringLiteral("pdfimages did not finish")};
    QStringList rows;
    for (const QString &row : QString::fromUtf8(list.readAllStandardOutput()).split('\n').mid(2)) {
        const QStringList c = row.simplified().split(' ');
        if (c.size() >= 14)
            rows << QStringList{c[2], c[3], c[4], c[5], c[12], c[13]}.join(' ');
    }
    return rows;
}

class WindowAgreement : public ::testing::TestWithParam<Design>
{
};

} // namespace

// The command line's report is the memo's, line for line, and a run the
// window stops with the overflow message ends the command line with status 1.
// The memo's displayed lines are the ones the command line lays out.
TEST_P(WindowAgreement, TheReportIsTheMemosReport)
{
    const Design &d = GetParam();
    Windows windows;
    ASSERT_TRUE(windows.exposed());
    windows.calculate(d);

    const ProgramRun run = RunKorvatin(QStringList{QStringLiteral("--report")} + CommandLine(d));
    if (windows.overflowed()) {
        EXPECT_EQ(run.status, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(ReportOf(run), windows.memoLines());
    EXPECT_EQ(MemoDisplayedLines(windows.memoLines()), windows.displayedLines());
}

// The deck of --nec is the deck of the design the window calculated, and a
// design the simulation refuses is refused with its words.
TEST_P(WindowAgreement, TheDeckIsTheDeckOfTheWindowsDesign)
{
    const Design &d = GetParam();
    Windows windows;
    ASSERT_TRUE(windows.exposed());
    windows.calculate(d);

    QTemporaryDir dir;
    const QString deckFile = dir.filePath(QStringLiteral("antenne.nec"));
    const ProgramRun run =
        RunKorvatin(QStringList{QStringLiteral("--nec"), deckFile} + CommandLine(d));
    if (windows.overflowed()) {
        EXPECT_EQ(run.status, 1);
        EXPECT_FALSE(QFile::exists(deckFile));
        return;
    }
    const sim::ModelResult model =
        sim::ModelFromDesign(windows.state(), windows.form1().currentChoices());
    if (!model.model) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(FirstLine(run.err).toStdString(), "korvatin: " + present::FailureText(model.failure));
        EXPECT_FALSE(QFile::exists(deckFile));
        return;
    }
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QFile written(deckFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(),
              sim::WriteDeck(*model.model, sim::PlanSweep(*model.model)));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, WindowAgreement,
    ::testing::Values(
        Design{"TypicalRoad", "12C DAB1 (Nationalt)", nullptr, 5, "0,20", true},
        Design{"BandOne", "02", nullptr, 3, "0,25", false},
        Design{"UhfWithConstructionInputs", "69", nullptr, 7, "0,30", true, "1", "3", "0,9"},
        Design{"TypedFrequency", nullptr, "226,5", 4, "0,15", false, nullptr, nullptr, "0,8"},
        Design{"LoneCommaFraction", nullptr, ",5", 6, "0,20", true},
        // A rod too thick to round, which the split dipole's report never
        // shows: the construction window's bend marks stop the run.
        Design{"SplitDipoleOnAnAbsurdRod", "05", nullptr, 4, "0,25", false,
               "999999999999999999999999"},
        // Rod and template that the report can still round, while the
        // construction window's bend marks cannot be.
        Design{"FoldedDipoleWithMarksTooFarOut", "05", nullptr, 4, "0,25", true,
               "90000000000000000", "92000000000000000"},
        Design{"AbsurdFrequency", nullptr, "0,000000000000000000000000000000000000001", 5, "0,25",
               true}),
    [](const ::testing::TestParamInfo<Design> &info) { return std::string(info.param.name); });

// For every item of the channel list, with the element counts and dipole
// kinds taken in turn, the command line lays the memo's lines out as the memo
// does.
TEST(MemoLayout, EveryChannelWrapsAsInTheMemo)
{
    Windows windows;
    ASSERT_TRUE(windows.exposed());
    int turn = 0;
    for (const char *item : ChannelListItems) {
        const Design d{item, item, nullptr, 3 + turn % 5, "0,25", turn % 2 == 1};
        ++turn;
        windows.calculate(d);
        ASSERT_FALSE(windows.overflowed());
        EXPECT_EQ(MemoDisplayedLines(windows.memoLines()), windows.displayedLines()) << item;
    }
}

class PageAgreement : public ::testing::TestWithParam<Design>
{
};

// The page of --pdf is the print button's page: the same words at the same
// places, and the same pictures at the same sizes.
TEST_P(PageAgreement, ThePdfIsThePrintButtonsPage)
{
    const Design &d = GetParam();
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("KORVATIN_PRINTOUT_DIR");
    const QDir pages(keep.isEmpty() ? dir.path() : keep);
    const QString windowPdf = pages.filePath(QStringLiteral("window-%1.pdf").arg(d.name));
    const QString commandPdf = pages.filePath(QStringLiteral("command-line-%1.pdf").arg(d.name));

    Windows windows;
    ASSERT_TRUE(windows.exposed());
    windows.calculate(d);
    windows.print(windowPdf);

    const ProgramRun run =
        RunKorvatin(QStringList{QStringLiteral("--pdf"), commandPdf} + CommandLine(d));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    QString error;
    const QList<PdfPage> window = ReadPdfPages(windowPdf, &error);
    ASSERT_EQ(window.size(), 1) << error.toStdString();
    const QList<PdfPage> command = ReadPdfPages(commandPdf, &error);
    ASSERT_EQ(command.size(), 1) << error.toStdString();
    EXPECT_EQ(command[0].size, window[0].size);
    EXPECT_EQ(ReadPdfTitle(commandPdf), ReadPdfTitle(windowPdf));

    ASSERT_EQ(command[0].words.size(), window[0].words.size());
    ASSERT_GT(window[0].words.size(), 100) << "a whole page";
    constexpr double kPoint = 0.05; // what pdftotext's rounding may leave
    for (qsizetype i = 0; i < window[0].words.size(); ++i) {
        const PdfWord &w = window[0].words[i];
        const PdfWord &c = command[0].words[i];
        EXPECT_EQ(c.text, w.text) << i;
        EXPECT_NEAR(c.box.left(), w.box.left(), kPoint) << w.text.toStdString();
        EXPECT_NEAR(c.box.top(), w.box.top(), kPoint) << w.text.toStdString();
        EXPECT_NEAR(c.box.right(), w.box.right(), kPoint) << w.text.toStdString();
        EXPECT_NEAR(c.box.bottom(), w.box.bottom(), kPoint) << w.text.toStdString();
    }
    EXPECT_EQ(PictureRows(commandPdf), PictureRows(windowPdf));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PageAgreement,
    ::testing::Values(Design{"TypicalRoad", "12C DAB1 (Nationalt)", nullptr, 5, "0,20", true},
                      Design{"BandOne", "02", nullptr, 3, "0,25", false},
                      Design{"TypedFrequency", nullptr, "226,5", 7, "0,30", false, "1", "3",
                             "0,9"}),
    [](const ::testing::TestParamInfo<Design> &info) { return std::string(info.param.name); });
