#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine/design_state.h"
#include "pdf_page_reader.h"
#include "ui/main_window.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"

using namespace korvatin;
using namespace korvatin::test;

namespace {

struct NoMessages : MessageSeam
{
    void showError(QWidget *, const QString &text) override
    {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    }
};

struct PdfAt600Dpi : PrintSeam
{
    QString file;
    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(600);
        return true;
    }
};

struct WindowCase
{
    const char *channel;
    int elements;
    bool folded;
};

class PrintWindowTest : public ::testing::TestWithParam<WindowCase>
{
};

} // namespace

// The page printed from the real window carries the memo as it is wrapped on
// screen, the construction texts and the element column, all on the sheet.
TEST_P(PrintWindowTest, ThePageCarriesTheWindowsReport)
{
    const WindowCase &c = GetParam();
    QTemporaryDir dir;
    DesignState state;
    NoMessages messages;
    PdfAt600Dpi printing;
    // KORVATIN_PRINTOUT_DIR keeps the pages for a look by eye.
    const QString keep = qEnvironmentVariable("KORVATIN_PRINTOUT_DIR");
    printing.file = QDir(keep.isEmpty() ? dir.path() : keep)
                        .filePath(QString("window-%1-%2-%3.pdf")
                                      .arg(QString(c.channel).left(3).trimmed())
                                      .arg(c.elements)
                                      .arg(c.folded ? "foldet" : "alm"));
    MainWindow form(state, messages, printing);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const int item = form.controls().channelBox->findText(c.channel);
    form.controls().channelBox->setCurrentIndex(item);
    emit form.controls().channelBox->activated(item);
    QTest::mouseClick(form.controls().elementCountButtons[c.elements - 3], Qt::LeftButton);
    QTest::mouseClick(c.folded ? form.controls().foldedDipoleButton
                               : form.controls().splitDipoleButton,
                      Qt::LeftButton);
    QTest::mouseClick(form.controls().calculateButton, Qt::LeftButton);
    QTest::mouseClick(form.controls().printButton, Qt::LeftButton);

    const QList<PdfPage> pages = ReadPdfPages(printing.file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(ReadPdfTitle(printing.file), "Korvatin");
    const PdfPage &page = pages.first();
    EXPECT_LT(page.size.width(), page.size.height()) << "portrait";

    // Every word lies on the sheet.
    const QRectF sheet(QPointF(0, 0), page.size);
    for (const PdfWord &word : page.words)
        EXPECT_TRUE(sheet.contains(word.box)) << word.text.toStdString();

    // The words of the page, read top to bottom in the text column, hold the
    // displayed lines of the memo one after the other, the heading just
    // before the spacing line.
    QStringList expectedWords;
    for (const QString &line : form.controls().reportMemo->displayedLines()) {
        if (line.startsWith("Afstanden"))
            expectedWords << QString("Dimentioner og materialeforbrug:").split(' ');
        expectedWords << line.split(' ', Qt::SkipEmptyParts);
    }
    QStringList columnWords;
    const double columnEdge = page.size.width() * 12.0 / 21; // left of the element column
    for (const PdfWord &word : page.words)
        if (word.box.left() < columnEdge)
            columnWords << word.text;
    const qsizetype start = columnWords.indexOf("Specifikationer:");
    ASSERT_GE(start, 0);
    EXPECT_EQ(columnWords.mid(start + 1, expectedWords.size()), expectedWords);

    // The element column, top to bottom.
    QStringList captions = {"Reflektor", c.folded ? "Foldet" : "Almindelig"};
    for (int k = 1; k <= c.elements - 2; ++k)
        captions << QString("Director%1").arg(k);
    double lastTop = 0;
    for (const QString &caption : captions) {
        const QList<QRectF> found = FindText(page, caption);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        EXPECT_GT(found.first().top(), lastTop) << caption.toStdString();
        lastTop = found.first().top();
    }
    // The drawings reach the page without lossy compression: no JPEG ringing
    // around the thin lines a builder measures from.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), printing.file});
    ASSERT_TRUE(images.waitForFinished(-1));
    const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split('\n');
    int pictures = 0;
    for (const QString &row : rows.mid(2)) {
        const QStringList columns = row.simplified().split(' ');
        if (columns.size() < 9)
            continue;
        ++pictures;
        EXPECT_EQ(columns[8], "image") << row.toStdString();
    }
    EXPECT_EQ(pictures, 2 + 2 + c.elements - 2 + (c.folded ? 1 : 0))
        << "construction drawings, balun and the element column";

    // The construction section of the chosen dipole.
    for (const QString &label : c.folded ? QStringList{"Markering", "Centrum", "Skabelon", "Sløjfe"}
                                         : QStringList{"Tilslutningspunkter"})
        EXPECT_FALSE(FindText(page, label).isEmpty()) << label.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Designs, PrintWindowTest,
                         ::testing::Values(WindowCase{"05", 7, true}, WindowCase{"05", 3, false},
                                           WindowCase{"12C DAB1 (Nationalt)", 5, true}));
