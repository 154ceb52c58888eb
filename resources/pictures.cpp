/*
 * Decodes the pictures embedded as Qt resources and hands them out as images, pixmaps or the
 * program icon. LoadPicture finds a picture's row by its enum value, lets Decode read the resource
 * on first use and keeps the image in a cache shared by both overloads. PicturePixmap draws on
 * that cache, while ProgramIcon reads its own resource files.
 */
#include "resources/pictures.h"

#include "resources/jpeg_image.h"

#include <QFile>

#include <array>

namespace korvatin {

namespace {

struct PictureFile
{
    Picture picture;
    const char *name;
    bool jpeg;
};

// One row per picture, in the order of the enum. A picture is
// ":/pictures/<name>.jpg" or ".bmp", its twin "<name>@2x.jpg" or ".png".
constexpr std::array<PictureFile, 13> kPictureFiles{{
    {Picture::fig1, "fig1", true},
    {Picture::fig2, "fig2", true},
    {Picture::beregnkn, "beregnkn", false},
    {Picture::reflektor, "reflektor", false},
    {Picture::ligedipol, "ligedipol", false},
    {Picture::foldetdipol, "foldetdipol", false},
    {Picture::director, "director", false},
    {Picture::Image1, "Image1", false},
    {Picture::Image2, "Image2", false},
    {Picture::Image3, "Image3", true},
    {Picture::Image4, "Image4", false},
    {Picture::balun11, "balun11", false},
    {Picture::balun41, "balun41", false},
}};

constexpr int kTwinScale = 2;

QImage Decode(const PictureFile &file, bool twin)
{
    const char *format = file.jpeg ? "jpg" : twin ? "png" : "bmp";
    QFile source(QStringLiteral(":/pictures/%1%2.%3")
                     .arg(QLatin1String(file.name), twin ? QStringLiteral("@2x") : QString(),
                          QLatin1String(format)));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = source.readAll();
    if (file.jpeg)
        return DecodeJpeg(data).image;
    return QImage::fromData(data, format);
}

} // namespace

QImage LoadPicture(Picture picture)
{
    return LoadPicture(picture, 1);
}

QImage LoadPicture(Picture picture, int scale)
{
    static std::array<std::array<QImage, 2>, kPictureFiles.size()> cache;
    // The enum value is the row number, so the table must keep the enum's order; a value past its
    // end gives a null image.
    const auto index = static_cast<std::size_t>(picture);
    if (index >= kPictureFiles.size() || (scale != 1 && scale != kTwinScale))
        return {};
    const bool twin = scale == kTwinScale;
    QImage &cached = cache[index][twin ? 1 : 0];
    // A failed decode leaves the slot null, so the next call tries again.
    if (cached.isNull())
        cached = Decode(kPictureFiles[index], twin);
    return cached;
}

QPixmap PicturePixmap(Picture picture, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return QPixmap::fromImage(LoadPicture(picture, 1));
    QPixmap pixmap = QPixmap::fromImage(LoadPicture(picture, kTwinScale));
    // A twin 200 pixels wide thus counts as 100 logical pixels, whether the screen's ratio is 1.25
    // or 3.
    pixmap.setDevicePixelRatio(kTwinScale);
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/korvatin-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace korvatin
