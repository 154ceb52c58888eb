/*
 * Runs DecodeJpeg() on pictures read from the Qt resources, whole and damaged, and checks the
 * image, the fault and the library's message it returns. Embedded() supplies the bytes for each
 * test. Whole pictures must come out at a stated size as RGB888, and chosen pixels of the antenna
 * drawings must be gold or white, in the natural drawing and in its twin. Damaged input is made in
 * memory from a good picture, so the resources stay as they are and the tests can run in any
 * order.
 */
#include "resources/jpeg_image.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using korvatin::DecodeJpeg;

// A file that does not open is recorded as a failure with its path, but the function goes on,
// since gtest's ASSERT macros cannot be used where a value is returned. The caller then gets an
// empty array.
QByteArray Embedded(const char *path)
{
    QFile file(QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// Asks for a bright red with blue well below both red and green. A pixel of 200, 170, 80 passes:
// 200 > 150, 200 > 140 and 170 > 110. White and grey fail, because their channels are equal.
bool IsGold(QRgb p)
{
    return qRed(p) > 150 && qRed(p) > qBlue(p) + 60 && qGreen(p) > qBlue(p) + 30;
}

// The limit lies below 255 because JPEG is lossy and plain paper can come back a little off pure
// white.
bool IsWhite(QRgb p)
{
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240;
}

TEST(DecodeJpeg, DecodesTheEmbeddedPicturesAsRgb)
{
    struct Case
    {
        const char *path;
        QSize size;
    };
    for (const Case &c : {Case{":/pictures/fig1.jpg", {315, 565}},
                          Case{":/pictures/fig2.jpg", {315, 565}},
                          Case{":/pictures/Image3.jpg", {180, 47}},
                          Case{":/pictures/fig1@2x.jpg", {630, 1130}},
                          Case{":/pictures/fig2@2x.jpg", {630, 1130}},
                          Case{":/pictures/Image3@2x.jpg", {360, 94}}}) {
        const auto result = DecodeJpeg(Embedded(c.path));
        // Stops the whole test at the first picture that fails to decode, since size and format
        // mean nothing without an image.
        ASSERT_TRUE(result.ok()) << c.path << ": " << result.libraryMessage.toStdString();
        EXPECT_EQ(result.image.size(), c.size) << c.path;
        EXPECT_EQ(result.image.format(), QImage::Format_RGB888) << c.path;
    }
}

// Places in the antenna drawings taken from the table of element rows and
// extents: rods are gold inside their extents, white just outside them and
// in the gap of the dipole. The twin drawing, twice the size, has the same
// colour over the whole 2 x 2 block at twice the coordinates.
struct Pixel
{
    const char *path;
    int x;
    int y;
    bool gold;
};

class AntennaDrawingPixels : public ::testing::TestWithParam<Pixel>
{
};

TEST_P(AntennaDrawingPixels, RodsLieWhereTheLabelsExpectThem)
{
    const Pixel pixel = GetParam();
    const auto result = DecodeJpeg(Embedded(pixel.path));
    ASSERT_TRUE(result.ok());
    // Used for the natural picture and the twin alike; the path is passed in so that a failure
    // names the drawing it was found in.
    auto expectAt = [&pixel](const QImage &image, int x, int y, const std::string &path) {
        const QRgb p = image.pixel(x, y);
        if (pixel.gold)
            EXPECT_TRUE(IsGold(p)) << path << " at " << x << "," << y << " is " << std::hex << p;
        else
            EXPECT_TRUE(IsWhite(p)) << path << " at " << x << "," << y << " is " << std::hex << p;
    };
    expectAt(result.image, pixel.x, pixel.y, pixel.path);

    const QString twinPath = QString::fromLatin1(pixel.path).replace(".jpg", "@2x.jpg");
    const auto twin = DecodeJpeg(Embedded(twinPath.toLatin1().constData()));
    ASSERT_TRUE(twin.ok()) << twinPath.toStdString();
    // The natural pixel 154,35 becomes the block 308..309 by 70..71, and all four pixels must have
    // its colour.
    for (int dy : {0, 1})
        for (int dx : {0, 1})
            expectAt(twin.image, 2 * pixel.x + dx, 2 * pixel.y + dy, twinPath.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AntennaDrawingPixels,
    ::testing::Values(
        // fig1: reflector, split dipole, first and last director.
        Pixel{":/pictures/fig1.jpg", 5, 5, false}, Pixel{":/pictures/fig1.jpg", 154, 35, true},
        Pixel{":/pictures/fig1.jpg", 21, 35, true}, Pixel{":/pictures/fig1.jpg", 288, 35, true},
        Pixel{":/pictures/fig1.jpg", 12, 35, false}, Pixel{":/pictures/fig1.jpg", 154, 28, false},
        Pixel{":/pictures/fig1.jpg", 40, 115, true}, Pixel{":/pictures/fig1.jpg", 270, 115, true},
        Pixel{":/pictures/fig1.jpg", 154, 115, false},
        Pixel{":/pictures/fig1.jpg", 154, 195, true}, Pixel{":/pictures/fig1.jpg", 42, 195, false},
        Pixel{":/pictures/fig1.jpg", 154, 515, true},
        Pixel{":/pictures/fig1.jpg", 154, 235, false},
        // fig2: the folded dipole's loop, open in its lower rod only.
        Pixel{":/pictures/fig2.jpg", 154, 39, true}, Pixel{":/pictures/fig2.jpg", 154, 111, true},
        Pixel{":/pictures/fig2.jpg", 150, 130, false},
        Pixel{":/pictures/fig2.jpg", 100, 130, true}, Pixel{":/pictures/fig2.jpg", 200, 130, true},
        Pixel{":/pictures/fig2.jpg", 31, 120, true}, Pixel{":/pictures/fig2.jpg", 271, 120, true},
        Pixel{":/pictures/fig2.jpg", 154, 120, false},
        Pixel{":/pictures/fig2.jpg", 154, 199, true},
        Pixel{":/pictures/fig2.jpg", 154, 519, true}));

// Damaged data must give a fault and no picture: libjpeg's default handling
// would end the process or pad a truncated file with grey.
struct Damage
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> damage;
    // Cases that name no fault expect Damaged; the empty input names NoData instead.
    korvatin::JpegFault fault = korvatin::JpegFault::Damaged;
};

class DamagedJpeg : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamagedJpeg, IsRefusedWithAnError)
{
    const QByteArray whole = Embedded(":/pictures/fig1.jpg");
    const auto result = DecodeJpeg(GetParam().damage(whole));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.fault, GetParam().fault);
    // libjpeg says what it found wrong in damaged data.
    EXPECT_EQ(result.libraryMessage.isEmpty(), GetParam().fault != korvatin::JpegFault::Damaged)
        << result.libraryMessage.toStdString();
    EXPECT_TRUE(result.image.isNull());
}

// The cases run from no bytes at all to a file that lacks just its last two, where a JPEG keeps
// its end-of-image marker. That last one may hold all its scan data and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedJpeg,
    ::testing::Values(
        Damage{"Empty", [](const QByteArray &) { return QByteArray(); }, korvatin::JpegFault::NoData},
        Damage{"Garbage",
               [](const QByteArray &) { return QByteArray("this is no picture at all", 25); }},
        Damage{"HeaderOnly", [](const QByteArray &d) { return d.left(120); }},
        Damage{"CutInHalf", [](const QByteArray &d) { return d.left(d.size() / 2); }},
        Damage{"EndMarkerMissing", [](const QByteArray &d) { return d.left(d.size() - 2); }},
        Damage{"ScanDataOverwritten",
               [](const QByteArray &d) {
                   QByteArray broken = d;
                   // In JPEG scan data 0xFF introduces a marker, so a run of 64 of them breaks the
                   // stream in its middle while start and end stay intact. The loop stays inside
                   // the array as long as the picture has at least 128 bytes.
                   for (qsizetype i = d.size() / 2; i < d.size() / 2 + 64; ++i)
                       broken[i] = static_cast<char>(0xFF);
                   return broken;
               }}),
    [](const ::testing::TestParamInfo<Damage> &info) { return std::string(info.param.name); });

} // namespace
