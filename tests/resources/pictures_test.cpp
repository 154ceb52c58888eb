#include "resources/fonts.h"
#include "resources/pictures.h"

#include <QFile>
#include <QFontDatabase>
#include <QRect>

#include <gtest/gtest.h>

namespace {

using korvatin::LoadPicture;
using korvatin::Picture;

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
