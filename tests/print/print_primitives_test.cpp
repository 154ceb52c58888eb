/*
 * Runs the drawing primitives of the printout on a RecordingPage and reads back from its ops what
 * they drew. The tests go from plain arithmetic, centimetres to page units and MulDiv, to text
 * lines, pictures and the bare bitmap stretch, and later numbers rest on earlier ones: an em
 * height is a MulDiv result. A primitive that places a line or a picture is checked twice, by the
 * recorded place and by the y it returns for whatever follows.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "print/print_primitives.h"
#include "recording_page.h"

using namespace korvatin;
using korvatin::test::RecordingPage;

namespace {

// Nominal centimetres: the printable area counts as 21 x 29.7 cm.
struct CmCase
{
    int width;
    int height;
    // One length is converted on both axes, each with its own scale: 21 cm on 4800 x 6600 is the
    // full 4800 across, but 6600 * 21 / 29.7 = 4666.67 down, which rounds to 4667.
    double cm;
    int x;
    int y;
};

class CmToPageTest : public ::testing::TestWithParam<CmCase>
{
};

TEST_P(CmToPageTest, ConvertsNominalCentimetres)
{
    const CmCase c = GetParam();
    // The expected values follow from width and height alone; the 600 dpi enters none of them.
    const RecordingPage page(c.width, c.height, 600);
    EXPECT_EQ(CmToPageX(page, c.cm), c.x);
    EXPECT_EQ(CmToPageY(page, c.cm), c.y);
}

// Lengths beyond the paper width are not clamped: 29.7 cm across a page 4961 wide gives 7016. On
// 4800 x 7016 the units are not square, so 2 cm is 457 across (457.14) and 472 down (472.46).
INSTANTIATE_TEST_SUITE_P(
    Pages, CmToPageTest,
    ::testing::Values(CmCase{4800, 6600, 0, 0, 0}, CmCase{4961, 7016, 0, 0, 0},
                      // The full width is exactly W, the full height exactly H.
                      CmCase{4800, 6600, 21, 4800, 4667}, CmCase{4961, 7016, 21, 4961, 4961},
                      CmCase{2479, 3507, 21, 2479, 2480}, CmCase{4961, 7016, 29.7, 7016, 7016},
                      CmCase{2479, 3507, 29.7, 3506, 3507},
                      // Margin, title top and element column of the printout.
                      CmCase{4800, 7016, 2, 457, 472}, CmCase{4961, 7016, 1, 236, 236},
                      CmCase{4961, 7016, 3, 709, 709}, CmCase{4961, 7016, 14.25, 3366, 3366}));

struct MulDivCase
{
    int a;
    int b;
    int c;
    // The quotient rounded to the nearest integer, or -1 when c is 0 or the result does not fit an
    // int: 2000000000 * 2 / 1 gives -1. An oversized product alone is no failure, so it has to be
    // held in a wider type before the division.
    int expected;
};

class MulDivTest : public ::testing::TestWithParam<MulDivCase>
{
};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero)
{
    const MulDivCase c = GetParam();
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, MulDivTest,
    ::testing::Values(MulDivCase{76, 4800, 398, 917},               // 916.58
                      MulDivCase{10, 600, 72, 83},
                      MulDivCase{8, 600, 72, 67},
                      MulDivCase{5, 1, 2, 3},                       // 2.5 goes up, not to the even 2
                      MulDivCase{3, 1, 2, 2},                       // 1.5
                      MulDivCase{-5, 1, 2, -3},
                      MulDivCase{5, -1, 2, -3},
                      MulDivCase{5, 1, -2, -3},
                      MulDivCase{-5, 1, -2, 3},
                      MulDivCase{7, 1, 3, 2},                       // 2.33
                      MulDivCase{2000000000, 3, 4, 1500000000},     // product beyond int
                      MulDivCase{1, 1, 0, -1},
                      MulDivCase{2000000000, 2, 1, -1}));
// clang-format on

// Em heights and line advances: em = MulDiv(points, dpi, 72), advance
// Round(1.2 * em), the same for bold and plain.
struct LineCase
{
    int dpi;
    int points;
    // 10 points at 300 dpi are 41.67 units, so 42.
    int em;
    // For that em of 42 the advance is 1.2 * 42 = 50.4, so 50.
    int advance;
};

class TextLineMetricsTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(TextLineMetricsTest, SizesTheFontAndAdvances)
{
    const LineCase c = GetParam();
    for (const FontStyle style : {FontStyle::Plain, FontStyle::Bold}) {
        // A new page for each weight keeps the one draw at ops[0]; on a shared page the size check
        // would fail in the second round.
        RecordingPage page(4800, 6600, c.dpi);
        EXPECT_EQ(
            PrintTextLine(page, 300, 1000, QStringLiteral("Reflektor"), c.points, style, AlignLeft),
            1000 + c.advance);
        // ASSERT ends the test when nothing was drawn, so ops[0] is not read from an empty list.
        ASSERT_EQ(page.ops.size(), 1);
        EXPECT_EQ(page.ops[0].emHeight, c.em);
        EXPECT_EQ(page.ops[0].bold, style == FontStyle::Bold);
        EXPECT_EQ(page.ops[0].target.topLeft(), QPoint(300, 1000)) << "the text hangs from y";
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TextLineMetricsTest,
                         ::testing::Values(LineCase{600, 8, 67, 80}, LineCase{600, 10, 83, 100},
                                           LineCase{600, 18, 150, 180}, LineCase{300, 8, 33, 40},
                                           LineCase{300, 10, 42, 50}, LineCase{300, 18, 75, 90}));

struct AlignCase
{
    int textWidth;
    PrintAlign align;
    int left; // where the text starts when it is placed at x = 1000
};

class TextAlignTest : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(TextAlignTest, StartsWhereTheAlignmentSays)
{
    const AlignCase c = GetParam();
    RecordingPage page(4800, 6600, 600);
    // A fixed width makes the result depend on the alignment alone, not on the string or the font
    // size. The lambda refers to c, which must live as long as page may call it.
    page.widthRule = [&](const QString &, int, bool) { return c.textWidth; };
    PrintTextLine(page, 1000, 500, QStringLiteral("Director1"), 10, FontStyle::Plain, c.align);
    ASSERT_EQ(page.ops.size(), 1);
    EXPECT_EQ(page.ops[0].target.topLeft(), QPoint(c.left, 500));
}

// Right alignment takes off the whole width, centring half of it. The odd widths tell rounding to
// even from the rounding of MulDiv: 50.5 rounded away from zero would be 51 and the text would
// start at 949.
INSTANTIATE_TEST_SUITE_P(Offsets, TextAlignTest,
                         ::testing::Values(AlignCase{101, AlignLeft, 1000},
                                           AlignCase{101, AlignRight, 899},
                                           AlignCase{103, AlignRight, 897},
                                           // Half the width rounds to even: 50.5 to 50, 51.5 to 52.
                                           AlignCase{101, AlignCenter, 950},
                                           AlignCase{103, AlignCenter, 948},
                                           AlignCase{100, AlignCenter, 950}));

TEST(TextLineTest, EmptyAndBlankLinesAdvanceLikeAnyOther)
{
    // A line without visible text is still recorded as a draw and still moves y by 100, from 200
    // to 300 to 400, so it can serve as a spacer and counts in the indexes of ops.
    RecordingPage page(4800, 6600, 600);
    int y = 200;
    y = PrintTextLine(page, 457, y, QString(), 10, FontStyle::Plain, AlignLeft);
    y = PrintTextLine(page, 457, y, QStringLiteral(" "), 10, FontStyle::Plain, AlignLeft);
    EXPECT_EQ(y, 400);
    ASSERT_EQ(page.ops.size(), 2);
    EXPECT_EQ(page.ops[0].text, QString());
    EXPECT_EQ(page.ops[1].text, QStringLiteral(" "));
    EXPECT_EQ(page.ops[1].target.topLeft(), QPoint(457, 300));
}

// Pictures: width from the share of the page, height from the aspect ratio.
struct PictureCase
{
    // Ends up in the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    int pageWidth;
    int pageHeight;
    QSize pixels;
    int percent;
    // The point the alignment works from. With -1 the centring position takes its place: (4800 -
    // 2400) / 2 = 1200 across and (6600 - 458) / 2 = 3071 down.
    int x;
    int y;
    PrintAlign align;
    QRect target;
    // The target's top plus 1.2 times its height, rounded: 1000 + 1.2 * 46 = 1055.2, so 1055.
    int next;
};

class PrintPictureTest : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(PrintPictureTest, StretchesIntoItsShareOfThePage)
{
    const PictureCase c = GetParam();
    RecordingPage page(c.pageWidth, c.pageHeight, 600);
    QImage picture(c.pixels, QImage::Format_RGB888);
    // A new QImage holds uninitialised pixels; the colour itself is not checked.
    picture.fill(Qt::gray);
    EXPECT_EQ(PrintPicture(page, picture, c.x, c.y, c.percent, c.align), c.next);
    ASSERT_EQ(page.ops.size(), 1);
    EXPECT_FALSE(page.ops[0].isText);
    EXPECT_EQ(page.ops[0].target, c.target);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPictureTest,
    ::testing::Values(
        // 2400 wide; full height 917 (916.58), half of it 458.5 to 458; next
        // y + Round(549.6).
        PictureCase{"worked_example", 4800, 6600, {398, 76}, 50, 2400, 300, AlignCenter,
                    QRect(1200, 300, 2400, 458), 850},
        PictureCase{"right_aligned", 4800, 6600, {398, 76}, 50, 2400, 300, AlignRight,
                    QRect(0, 300, 2400, 458), 850},
        // -1 centres on the page before the alignment offset.
        PictureCase{"centred_on_page", 4800, 6600, {398, 76}, 50, -1, -1, AlignLeft,
                    QRect(1200, 3071, 2400, 458), 3621},
        // An element rod: 40 % whatever its pixel width; equal aspect, equal size.
        PictureCase{"rod", 4800, 6600, {293, 7}, 40, 3000, 1000, AlignCenter,
                    QRect(2040, 1000, 1920, 46), 1055},
        PictureCase{"rod_twice_the_pixels", 4800, 6600, {586, 14}, 40, 3000, 1000, AlignCenter,
                    QRect(2040, 1000, 1920, 46), 1055},
        // 1050.5 wide and tall rounds to the even 1050.
        PictureCase{"tie_to_even", 2101, 3000, {100, 100}, 50, 1000, 0, AlignLeft,
                    QRect(1000, 0, 1050, 1050), 1260}),
    [](const ::testing::TestParamInfo<PictureCase> &info) { return info.param.name; });
// clang-format on

TEST(StretchDrawGraphicTest, HandsOverA24BitCopyOfTheWholeBitmap)
{
    RecordingPage page(4800, 6600, 600);
    QImage bitmap(4, 2, QImage::Format_ARGB32);
    bitmap.fill(QColor(10, 120, 230));
    // The last pixel differs from the others, so a copy cut short or filled from one pixel would
    // be noticed.
    bitmap.setPixelColor(3, 1, QColor(200, 30, 40));
    StretchDrawGraphic(page, QRect(10, 20, 400, 200), bitmap);
    ASSERT_EQ(page.ops.size(), 1);
    const QImage &drawn = page.ops[0].image;
    EXPECT_EQ(drawn.format(), QImage::Format_RGB888);
    // Still 4 x 2 pixels: the stretch lies in the target rectangle alone, the image is not scaled.
    EXPECT_EQ(drawn.size(), QSize(4, 2));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(10, 120, 230));
    EXPECT_EQ(drawn.pixelColor(3, 1), QColor(200, 30, 40));
    EXPECT_EQ(page.ops[0].target, QRect(10, 20, 400, 200));
}

} // namespace
