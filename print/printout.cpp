#include "print/printout.h"

#include <QString>

#include "print/antenna_page.h"
#include "print/image_page.h"
#include "resources/pictures.h"

namespace korvatin {

void PrintAntennaPage(ImagePage &page, const PrintoutInput &input)
{
    const PrintoutPictures &p = input.pictures;
    // In the order of PagePicture, so that a picture's key is its index.
    page.holdPictures({p.image1, p.image2, p.image4, p.balun11, p.balun41, p.reflektor,
                       p.ligedipol, p.foldetdipol, p.director});
    AntennaPageInput plain;
    plain.lines.reserve(std::size_t(input.lines.size()));
    for (const QString &line : input.lines)
        plain.lines.push_back(line.toStdString());
    plain.elementCount = input.elementCount;
    plain.almdipol = input.almdipol;
    plain.design = input.design;
    for (int key = 0; key < kPagePictureCount; ++key) {
        const SurfacePicture picture = page.picture(key);
        plain.pictureSizes[std::size_t(key)] = {picture.width, picture.height};
    }
    LayAntennaPage(page, plain);
}

PrintoutPictures ProgramPrintoutPictures()
{
    // The twins of twice the screen size: the same proportions, so the same
    // places on the page, and twice the sharpness on paper.
    constexpr int kPrintScale = 2;
    return {LoadPicture(Picture::Image1, kPrintScale),
            LoadPicture(Picture::Image2, kPrintScale),
            LoadPicture(Picture::Image4, kPrintScale),
            LoadPicture(Picture::balun11, kPrintScale),
            LoadPicture(Picture::balun41, kPrintScale),
            LoadPicture(Picture::reflektor, kPrintScale),
            LoadPicture(Picture::ligedipol, kPrintScale),
            LoadPicture(Picture::foldetdipol, kPrintScale),
            LoadPicture(Picture::director, kPrintScale)};
}

} // namespace korvatin
