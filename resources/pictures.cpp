#include "resources/pictures.h"

#include "resources/jpeg_image.h"

#include <QFile>

#include <array>

namespace korvatin {

namespace {

struct PictureFile
{
    Picture picture;
    const char *path;
    bool jpeg;
};

// One row per picture, in the order of the enum.
constexpr std::array<PictureFile, 13> kPictureFiles{{
    {Picture::fig1, ":/pictures/fig1.jpg", true},
    {Picture::fig2, ":/pictures/fig2.jpg", true},
    {Picture::beregnkn, ":/pictures/beregnkn.bmp", false},
    {Picture::reflektor, ":/pictures/reflektor.bmp", false},
    {Picture::ligedipol, ":/pictures/ligedipol.bmp", false},
    {Picture::foldetdipol, ":/pictures/foldetdipol.bmp", false},
    {Picture::director, ":/pictures/director.bmp", false},
    {Picture::Image1, ":/pictures/Image1.bmp", false},
    {Picture::Image2, ":/pictures/Image2.bmp", false},
    {Picture::Image3, ":/pictures/Image3.jpg", true},
    {Picture::Image4, ":/pictures/Image4.bmp", false},
    {Picture::balun11, ":/pictures/balun11.bmp", false},
    {Picture::balun41, ":/pictures/balun41.bmp", false},
}};

QImage Decode(const PictureFile &file)
{
    QFile source(QString::fromLatin1(file.path));
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = source.readAll();
    if (file.jpeg)
        return DecodeJpeg(data).image;
    return QImage::fromData(data, "BMP");
}

} // namespace

QImage LoadPicture(Picture picture)
{
    static std::array<QImage, kPictureFiles.size()> cache;
    const auto index = static_cast<std::size_t>(picture);
    if (index >= kPictureFiles.size())
        return {};
    if (cache[index].isNull())
        cache[index] = Decode(kPictureFiles[index]);
    return cache[index];
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/korvatin-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace korvatin
