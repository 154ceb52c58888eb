#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include "print/painter_page.h"
#include "print/printout.h"

using namespace korvatin;

namespace {

constexpr int kDotsPerMetre300Dpi = 11811;

QImage Canvas(QColor background)
{
    QImage image(1400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMetre300Dpi);
    image.setDotsPerMeterY(kDotsPerMetre300Dpi);
    image.fill(background);
    return image;
}

// The smallest rectangle holding every pixel for which wanted is true.
template <typename Wanted> QRect Extent(const QImage &image, Wanted wanted)
{
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixelColor(x, y)))
                extent |= QRect(x, y, 1, 1);
    return extent;
}

TEST(PainterPageTest, TextHangsFromItsTopOnAWhiteCell)
{
    QImage image = Canvas(Qt::black);
    int width = 0;
    {
        QPainter painter(&image);
        PainterPage page(painter);
        ASSERT_EQ(page.dpiY(), 300);
        EXPECT_EQ(page.width(), 1400);
        width = page.textWidth("Hg Bøj 37,5cm.", 42, false);
        page.drawText(100, 50, "Hg Bøj 37,5cm.", 42, false);
    }
    // The cell blanks the black under it, from exactly (x, y), as wide as the
    // text and a little taller than the em height.
    const QRect cell = Extent(image, [](QColor c) { return c == Qt::white; });
    EXPECT_EQ(cell.topLeft(), QPoint(100, 50));
    EXPECT_EQ(cell.width(), width);
    EXPECT_GE(cell.height(), 42);
    EXPECT_LE(cell.height(), 42 * 13 / 10);

    // The glyphs sit inside the cell, the capitals starting a little below
    // its top, the descenders reaching into its lower part.
    const QRect glyphs =
        Extent(image.copy(cell), [](QColor c) { return c.lightness() < 128; }).translated(100, 50);
    ASSERT_FALSE(glyphs.isEmpty()) << "no text drawn";
    EXPECT_TRUE(cell.contains(glyphs));
    EXPECT_GE(glyphs.top(), 50);
    EXPECT_LE(glyphs.top(), 50 + 42 / 4);
    EXPECT_GE(glyphs.bottom(), 50 + 42);
}

TEST(PainterPageTest, BoldIsWiderThanPlain)
{
    QImage image = Canvas(Qt::white);
    QPainter painter(&image);
    const PainterPage page(painter);
    const std::string_view text = "Konstruktion af Balun:";
    const int plain = page.textWidth(text, 42, false);
    EXPECT_GT(page.textWidth(text, 42, true), plain);
    // The font's hinting, which the machine's font settings choose, rounds
    // every glyph's advance to whole pixels at each size: doubled, the text
    // may be off by about a pixel a glyph, never by half its width.
    EXPECT_NEAR(page.textWidth(text, 84, false), 2 * plain, text.size())
        << "width follows the em height";
}

TEST(PainterPageTest, PictureFillsItsRectangle)
{
    QImage picture(2, 1, QImage::Format_RGB888);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    QImage image = Canvas(Qt::white);
    {
        QPainter painter(&image);
        PainterPage page(painter);
        page.drawPicture(page.holdPicture(picture), {100, 100, 200, 50});
    }
    EXPECT_EQ(Extent(image, [](QColor c) { return c != Qt::white; }), QRect(100, 100, 200, 50));
    EXPECT_EQ(image.pixelColor(120, 125), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(280, 125), QColor(Qt::blue));
}

TEST(PrintToPrinterTest, ReportsAPrinterThatWillNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("no/such/folder/printout.pdf")));
    PrintoutInput input;
    input.lines = {QStringLiteral("Kanal nummer: 05")};
    EXPECT_FALSE(PrintToPrinter(printer, input));
    EXPECT_EQ(printer.docName(), QStringLiteral("Korvatin"));
}

} // namespace
