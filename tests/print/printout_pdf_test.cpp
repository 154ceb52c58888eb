#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "pdf_page_reader.h"
#include "print/painter_page.h"
#include "print/printout.h"
#include "recording_page.h"
#include "sample_printout.h"

using namespace korvatin;
using namespace korvatin::test;

namespace {

constexpr int kDpi = 600;
constexpr double kPointsPerUnit = 72.0 / kDpi;
constexpr double kTolerance = 1.5; // points, about half a millimetre

void SetUpA4(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(kDpi);
}

// The printable area of an A4 printer, in points on the sheet.
QRectF PrintableArea()
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpA4(printer, QString());
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

// Records what the printer's own page draws, measured with the printer's
// fonts, so that the places where the PDF must show each text are known in
// device units. A text's recorded left is where its first word starts, past
// any leading blanks, since the PDF knows only words.
class TeePage : public RecordingPage
{
public:
    explicit TeePage(PageSurface &inner)
        : RecordingPage(inner.width(), inner.height(), inner.dpiY()), m_inner(inner)
    {
        widthRule = [this](const QString &text, int em, bool bold) {
            return m_inner.textWidth(text.toStdString(), em, bold);
        };
    }

    void drawText(int x, int y, std::string_view utf8, int emHeight, bool bold) override
    {
        const QString text = Text(utf8);
        const qsizetype blanks =
            text.size() - QString(text).remove(QRegularExpression(QStringLiteral("^ +"))).size();
        RecordingPage::drawText(
            x + m_inner.textWidth(text.left(blanks).toStdString(), emHeight, bold), y, utf8,
            emHeight, bold);
    }

private:
    PageSurface &m_inner;
};

struct PdfCase
{
    const char *name;
    const char *channel;
    int elementCount;
    bool almdipol;
};

class PrintoutPdfTest : public ::testing::TestWithParam<PdfCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const PdfCase c = GetParam();
        m_input = SamplePrintout(c.channel, c.elementCount, c.almdipol);
        m_file = m_dir.filePath(QStringLiteral("printout.pdf"));
    }

    // The draws of the layout on a printer set up like the one printed on.
    QList<PageOp> expectedDraws()
    {
        QPrinter printer(QPrinter::HighResolution);
        SetUpA4(printer, m_dir.filePath(QStringLiteral("measure.pdf")));
        QPainter painter(&printer);
        PainterPage page(painter);
        TeePage tee(page);
        PrintAntennaPage(tee, m_input);
        return tee.ops;
    }

    QTemporaryDir m_dir;
    PrintoutInput m_input;
    QString m_file;
    const QRectF m_printable = PrintableArea();
};

TEST_P(PrintoutPdfTest, EveryTextStandsWhereTheLayoutPutIt)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpA4(printer, m_file);
    printer.setPageOrientation(QPageLayout::Landscape); // the printout insists on portrait
    ASSERT_TRUE(PrintToPrinter(printer, m_input));
    const QList<PageOp> draws = expectedDraws();
    // To look at the pages: KORVATIN_PRINTOUT_DIR=/some/dir keeps a copy of each.
    if (const QString keep = qEnvironmentVariable("KORVATIN_PRINTOUT_DIR"); !keep.isEmpty())
        QFile::copy(m_file, QDir(keep).filePath(QString::fromUtf8(GetParam().name) + ".pdf"));

    QString error;
    const QList<PdfPage> pages = ReadPdfPages(m_file, &error);
    ASSERT_EQ(pages.size(), 1) << error.toStdString();
    const PdfPage &page = pages.front();
    EXPECT_NEAR(page.size.width(), 595.3, 1) << "A4 portrait";
    EXPECT_NEAR(page.size.height(), 841.9, 1);
    EXPECT_EQ(ReadPdfTitle(m_file), QStringLiteral("Korvatin"));

    const QRectF sheet(QPointF(0, 0), page.size);
    int texts = 0;
    for (const PageOp &op : draws) {
        if (!op.isText || op.text.trimmed().isEmpty())
            continue;
        ++texts;
        const QPointF expected =
            m_printable.topLeft() + QPointF(op.target.topLeft()) * kPointsPerUnit;
        const auto box = FindTextNear(page, op.text, expected);
        ASSERT_TRUE(box.has_value()) << "missing: " << op.text.toStdString();
        EXPECT_NEAR(box->left(), expected.x(), kTolerance) << op.text.toStdString();
        EXPECT_NEAR(box->top(), expected.y(), kTolerance) << op.text.toStdString();
        EXPECT_TRUE(sheet.contains(*box)) << "off the page: " << op.text.toStdString();
    }
    EXPECT_GT(texts, 40);
}

TEST_P(PrintoutPdfTest, LinesFollowEachOtherInTheTextColumn)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpA4(printer, m_file);
    ASSERT_TRUE(PrintToPrinter(printer, m_input));
    const QList<PdfPage> pages = ReadPdfPages(m_file);
    ASSERT_EQ(pages.size(), 1);
    const PdfPage &page = pages.front();

    // Measured from the printable area in nominal centimetres: 21 across,
    // 29.7 down; a 10 point line advances 1.2 * 10 points.
    const auto nominalX = [&](double cm) {
        return m_printable.left() + m_printable.width() / 21 * cm;
    };
    const auto nominalY = [&](double cm) {
        return m_printable.top() + m_printable.height() / 29.7 * cm;
    };
    const double margin = nominalX(2);

    const auto title = FindText(page, QStringLiteral("Korvatin"));
    ASSERT_EQ(title.size(), 1);
    EXPECT_NEAR(title[0].center().x(), nominalX(10.5), kTolerance);
    EXPECT_NEAR(title[0].top(), nominalY(1), kTolerance);

    // The element column: every caption centred on 14.25 cm, going down from
    // 3 cm; none beyond the last director. (The report lines name the
    // elements too, at the left margin.)
    QStringList captions = {QStringLiteral("Reflektor"), GetParam().almdipol
                                                             ? QStringLiteral("Almindelig Dipol")
                                                             : QStringLiteral("Foldet Dipol")};
    for (int k = 1; k <= GetParam().elementCount - 2; ++k)
        captions << QStringLiteral("Director%1").arg(k);
    double captionTop = nominalY(3);
    for (const QString &text : captions) {
        const auto box = FindTextNear(page, text, QPointF(nominalX(14.25), captionTop));
        ASSERT_TRUE(box.has_value()) << text.toStdString();
        EXPECT_NEAR(box->center().x(), nominalX(14.25), kTolerance) << text.toStdString();
        EXPECT_GE(box->top(), captionTop - kTolerance) << text.toStdString();
        captionTop = box->bottom();
    }
    const QString beyond = QStringLiteral("Director%1").arg(GetParam().elementCount - 1);
    for (const QRectF &box : FindText(page, beyond))
        EXPECT_LT(box.right(), nominalX(10)) << "only the report line at the left";
    EXPECT_NEAR(
        FindTextNear(page, QStringLiteral("Reflektor"), {nominalX(14.25), nominalY(3)})->top(),
        nominalY(3), kTolerance);

    // "Specifikationer:", then every displayed line of the box one line
    // below the other, the heading just before the spacing line.
    QStringList column = {QStringLiteral("Specifikationer:")};
    for (const QString &line : m_input.lines) {
        if (line.startsWith(QStringLiteral("Afstanden")))
            column << QStringLiteral("Dimentioner og materialeforbrug:");
        column << line;
    }
    if (column.last().isEmpty())
        column.removeLast();
    const auto first = FindText(page, column.front());
    ASSERT_EQ(first.size(), 1);
    const double top = first[0].top();
    for (qsizetype i = 0; i < column.size(); ++i) {
        if (column[i].trimmed().isEmpty())
            continue;
        const QPointF expected(margin, top + 12.0 * double(i));
        const auto box = FindTextNear(page, column[i], expected);
        ASSERT_TRUE(box.has_value()) << "missing: " << column[i].toStdString();
        // Lines that begin with blanks start one or two blank widths in.
        EXPECT_NEAR(box->left(), expected.x(), column[i].startsWith(QLatin1Char(' ')) ? 8 : 1)
            << column[i].toStdString();
        EXPECT_NEAR(box->top(), expected.y(), kTolerance) << column[i].toStdString();
        EXPECT_LT(box->bottom(), page.size.height()) << column[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PrintoutPdfTest,
    ::testing::Values(PdfCase{"tv_7_folded", "05", 7, false},
                      PdfCase{"tv_7_ordinary", "05", 7, true},
                      PdfCase{"dab_3_ordinary", "12C DAB1 (Nationalt)", 3, true},
                      PdfCase{"uhf_3_folded", "40", 3, false}),
    [](const ::testing::TestParamInfo<PdfCase> &info) { return info.param.name; });

} // namespace
