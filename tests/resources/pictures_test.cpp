#include "resources/fonts.h"
#include "resources/pictures.h"

#include <QFile>
#include <QFontDatabase>
#include <QPixmap>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using korvatin::LoadPicture;
using korvatin::Picture;
using korvatin::PicturePixmap;

struct Stated
{
    Picture picture;
    QSize size;
};

// Sizes as the windows and the printout rely on them.
class PictureSize : public ::testing::TestWithParam<Stated>
{
};

TEST_P(PictureSize, LoadsAtItsStatedSize)
{
    const Stated stated = GetParam();
    const QImage image = LoadPicture(stated.picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), stated.size);
    EXPECT_EQ(LoadPicture(stated.picture).cacheKey(), image.cacheKey()) << "decoded once";
    EXPECT_EQ(LoadPicture(stated.picture, 1).cacheKey(), image.cacheKey());
}

// The twin keeps the aspect ratio exactly, so every printed position and
// every label placed over it stays where it is.
TEST_P(PictureSize, TwinIsExactlyTwiceAsWideAndHigh)
{
    const Stated stated = GetParam();
    const QImage twin = LoadPicture(stated.picture, 2);
    ASSERT_FALSE(twin.isNull());
    EXPECT_EQ(twin.size(), stated.size * 2);
    EXPECT_EQ(twin.devicePixelRatio(), 1.0) << "plain pixels";
    EXPECT_EQ(LoadPicture(stated.picture, 2).cacheKey(), twin.cacheKey()) << "decoded once";
    EXPECT_TRUE(LoadPicture(stated.picture, 3).isNull());
    EXPECT_TRUE(LoadPicture(stated.picture, 0).isNull());
}

// Halved by averaging each 2 x 2 block, the twin must give the picture
// again, up to antialiasing along the edges and JPEG noise: hardly any pixel
// may differ by more than half the range. A twin drawn one natural pixel
// off, at the wrong scale, or with a part left at natural size (a shadow,
// say) differs that much along every edge of its lines, rods and cables,
// which is some tenths of a percent of the pixels even in the emptiest
// pictures; a wrong colour shows in the mean difference.
TEST_P(PictureSize, TwinHalvedIsThePicture)
{
    const Stated stated = GetParam();
    const QImage picture = LoadPicture(stated.picture).convertToFormat(QImage::Format_RGB32);
    const QImage twin = LoadPicture(stated.picture, 2).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(twin.size(), picture.size() * 2);
    long long difference = 0;
    int far = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb block[4] = {twin.pixel(2 * x, 2 * y), twin.pixel(2 * x + 1, 2 * y),
                                   twin.pixel(2 * x, 2 * y + 1), twin.pixel(2 * x + 1, 2 * y + 1)};
            const QRgb p = picture.pixel(x, y);
            int worst = 0;
            for (int shift : {16, 8, 0}) { // red, green, blue
                auto channel = [shift](QRgb rgb) { return int(rgb >> shift) & 0xff; };
                int sum = 0;
                for (QRgb b : block)
                    sum += channel(b);
                const int d = std::abs((sum + 2) / 4 - channel(p));
                difference += d;
                worst = std::max(worst, d);
            }
            far += worst > 128 ? 1 : 0;
        }
    const double pixels = picture.width() * picture.height();
    EXPECT_LT(difference / (3 * pixels), 6.0) << "mean difference per channel";
    EXPECT_LT(far / pixels, 0.002) << "share of pixels that differ by more than half the range";
}

// On a screen scaled to 100 %, 150 % or 200 % the pixmap takes the same room
// in the window as the natural picture; only the pixels behind it differ.
TEST_P(PictureSize, PixmapKeepsItsLogicalSizeAtEveryScreenScale)
{
    const Stated stated = GetParam();
    struct Screen
    {
        qreal ratio;
        int pixelScale;
    };
    for (const Screen screen : {Screen{0.75, 1}, Screen{1.0, 1}, Screen{1.5, 2}, Screen{2.0, 2}}) {
        const QPixmap pixmap = PicturePixmap(stated.picture, screen.ratio);
        ASSERT_FALSE(pixmap.isNull()) << screen.ratio;
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(stated.size)) << screen.ratio;
        EXPECT_EQ(pixmap.size(), stated.size * screen.pixelScale) << screen.ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, PictureSize,
    ::testing::Values(Stated{Picture::fig1, {315, 565}},
                      Stated{Picture::fig2, {315, 565}},
                      Stated{Picture::beregnkn, {126, 123}},
                      Stated{Picture::reflektor, {293, 7}},
                      Stated{Picture::ligedipol, {275, 6}},
                      Stated{Picture::foldetdipol, {275, 30}},
                      Stated{Picture::director, {262, 7}},
                      Stated{Picture::Image1, {253, 173}},
                      Stated{Picture::Image2, {391, 84}},
                      Stated{Picture::Image3, {180, 47}},
                      Stated{Picture::Image4, {398, 76}},
                      Stated{Picture::balun11, {525, 245}},
                      Stated{Picture::balun41, {525, 245}}));

// The twins exist for sharpness: a line one pixel wide in the picture is two
// pixels of full ink in the twin with clean paper either side, which no
// enlargement of the picture could give. Each row: a line of ink and where
// to cross it in the twin, and whether it runs across (a row of pixels) or
// down (a column).
struct ThinLine
{
    const char *name;
    Picture picture;
    int along;  // twin pixels along the line
    int across; // the first of the line's two twin pixels
    bool horizontal;
};

class TwinLine : public ::testing::TestWithParam<ThinLine>
{
};

TEST_P(TwinLine, IsTwoPixelsOfInkOnCleanPaper)
{
    const ThinLine line = GetParam();
    const QImage twin = LoadPicture(line.picture, 2);
    ASSERT_FALSE(twin.isNull());
    auto grey = [&](int offset) {
        const int a = line.across + offset;
        return qGray(line.horizontal ? twin.pixel(line.along, a) : twin.pixel(a, line.along));
    };
    EXPECT_LT(grey(0), 60) << line.name;
    EXPECT_LT(grey(1), 60) << line.name;
    EXPECT_GT(grey(-1), 235) << line.name;
    EXPECT_GT(grey(2), 235) << line.name;
}

INSTANTIATE_TEST_SUITE_P(
    Twins, TwinLine,
    ::testing::Values(
        // The left mark's arrow shaft, column 98 in the picture.
        ThinLine{"Image2 arrow shaft", Picture::Image2, 36, 196, false},
        // The top edge of the rod, row 30 in the picture.
        ThinLine{"Image2 rod outline", Picture::Image2, 400, 60, true},
        // The double arrow over the left piece, row 8 in the picture.
        ThinLine{"Image4 length arrow", Picture::Image4, 200, 16, true},
        // The rod's top edge falls between two rows of the picture, where it
        // can only be two half-grey rows; in the twin it is sharp.
        ThinLine{"Image1 rod outline", Picture::Image1, 400, 85, true}),
    [](const ::testing::TestParamInfo<ThinLine> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The window masks the calculator picture's paper away by its exact colour;
// the twin's paper must be that colour too. The shadow falls down and to the
// right, so the paper above and left of the calculator's body is untouched.
TEST(CalculatorTwin, PaperIsTheButtonFaceExactly)
{
    for (int scale : {1, 2}) {
        const QImage image = LoadPicture(Picture::beregnkn, scale);
        ASSERT_FALSE(image.isNull());
        const QRgb face = qRgb(240, 240, 240);
        // The body starts at 10, 8 in natural pixels, its softened shadow
        // at 7, 6; a band six natural pixels wide is paper on both sides.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < 6 * scale; ++y)
                ASSERT_EQ(image.pixel(x, y), face) << scale << "x at " << x << "," << y;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 6 * scale; ++x)
                ASSERT_EQ(image.pixel(x, y), face) << scale << "x at " << x << "," << y;
    }
}

// The printout sends the bitmaps as they are: they must be 24-bit.
TEST(Bitmaps, AreTwentyFourBit)
{
    for (const char *name : {"beregnkn", "reflektor", "ligedipol", "foldetdipol", "director",
                             "Image1", "Image2", "Image4", "balun11", "balun41"}) {
        QFile file(QStringLiteral(":/pictures/%1.bmp").arg(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray header = file.read(30);
        ASSERT_EQ(header.left(2), QByteArray("BM")) << name;
        const int bitsPerPixel = static_cast<unsigned char>(header[28]) |
                                 static_cast<unsigned char>(header[29]) << 8;
        EXPECT_EQ(bitsPerPixel, 24) << name;

        // The twin, which the printout sends: 8-bit red, green and blue
        // without alpha (colour type 2), 24 bits a pixel as well.
        QFile twin(QStringLiteral(":/pictures/%1@2x.png").arg(QString::fromLatin1(name)));
        ASSERT_TRUE(twin.open(QIODevice::ReadOnly)) << name;
        const QByteArray png = twin.read(26);
        ASSERT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << name;
        ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR")) << name;
        EXPECT_EQ(png[24], 8) << name << "@2x bit depth";
        EXPECT_EQ(png[25], 2) << name << "@2x colour type";
    }
}

// The windows lay transparent labels over the pictures; where a label's text
// falls, the picture must be blank or the text would be unreadable. Each area
// is the label's place minus its picture box's place, narrowed to the width
// its text takes.
struct LabelArea
{
    const char *label;
    Picture picture;
    QRect area;
};

class LabelOverPicture : public ::testing::TestWithParam<LabelArea>
{
};

TEST_P(LabelOverPicture, FallsOnBlankPaper)
{
    const LabelArea label = GetParam();
    const QImage image = LoadPicture(label.picture);
    ASSERT_FALSE(image.isNull());
    const QRect area = label.area.intersected(image.rect());
    ASSERT_FALSE(area.isEmpty());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(qRed(p) > 235 && qGreen(p) > 235 && qBlue(p) > 235)
                << label.label << " covers ink at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LabelOverPicture,
    ::testing::Values(
        // Main window: picture box at 16,40 in the results panel; each
        // element label sits just above its rod.
        LabelArea{"elm1", Picture::fig1, {136, 16, 60, 13}},
        LabelArea{"elm2", Picture::fig1, {144, 93, 40, 13}},
        LabelArea{"elm3", Picture::fig1, {136, 176, 60, 13}},
        LabelArea{"elm7", Picture::fig1, {136, 496, 60, 13}},
        LabelArea{"elm1 folded", Picture::fig2, {136, 16, 60, 13}},
        LabelArea{"elm2 folded", Picture::fig2, {144, 93, 40, 13}},
        LabelArea{"elm3 folded", Picture::fig2, {136, 176, 60, 13}},
        LabelArea{"elm7 folded", Picture::fig2, {136, 496, 60, 13}},
        // Construction window, folded dipole.
        LabelArea{"mark1", Picture::Image2, {120, 64, 50, 13}},
        LabelArea{"mark2", Picture::Image2, {216, 64, 50, 13}},
        LabelArea{"Label10 Skabelon", Picture::Image1, {128, 88, 42, 13}},
        LabelArea{"Label19 gap", Picture::Image3, {112, 37, 58, 10}},
        LabelArea{"Label16 title", Picture::balun41, {104, 16, 336, 13}},
        LabelArea{"Label15 loop", Picture::balun41, {120, 136, 186, 13}},
        LabelArea{"Label17 dipole end", Picture::balun41, {480, 80, 45, 26}},
        LabelArea{"Label18 receiver", Picture::balun41, {0, 40, 26, 52}},
        // Construction window, ordinary dipole.
        LabelArea{"Label30 gap", Picture::Image4, {248, 32, 40, 13}},
        LabelArea{"Label36 any length", Picture::balun11, {40, 16, 80, 13}},
        LabelArea{"Label22 piece", Picture::balun11, {210, 16, 214, 13}},
        LabelArea{"Label23 loop", Picture::balun11, {218, 128, 190, 13}},
        LabelArea{"Label34 dipole end", Picture::balun11, {488, 64, 37, 26}},
        LabelArea{"Label33 receiver", Picture::balun11, {0, 48, 22, 39}}));

// The arrows onto the rod stand under "Markering", "Centrum", "Markering",
// which the window centres on a quarter, half and three quarters of Image2.
TEST(MarkedRod, ArrowsStandUnderTheirLabels)
{
    const QImage image = LoadPicture(Picture::Image2);
    ASSERT_FALSE(image.isNull());
    for (int labelCentre : {95, 192, 287}) {
        bool ink = false;
        for (int x = labelCentre - 8; x <= labelCentre + 8; ++x)
            ink = ink || qGray(image.pixel(x, 18)) < 100;
        EXPECT_TRUE(ink) << "no arrow under the label centred at " << labelCentre;
    }
}

TEST(ProgramIcon, OffersEverySize)
{
    const QIcon icon = korvatin::ProgramIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

TEST(RegisterFonts, MakesBothStandInFamiliesAvailable)
{
    korvatin::RegisterFonts(); // a second call must do no harm
    const QStringList families = QFontDatabase::families();
    for (const char *family : {korvatin::kSansFamily, korvatin::kReferenceSansFamily}) {
        EXPECT_TRUE(families.contains(QString::fromLatin1(family))) << family;
        EXPECT_TRUE(QFontDatabase::styles(QString::fromLatin1(family)).contains("Bold"))
            << family;
    }
}

} // namespace
