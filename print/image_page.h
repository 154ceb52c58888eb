#pragma once

// A page surface on the Qt side: the printer's page (painter_page.h) and the
// tests' recorder. The layouts know a picture by its key alone; here the key
// stands for a QImage that the page holds, handed over before the layout
// runs (the printout's pictures) or while it runs (the simulation's plots,
// drawn for the room the layout gives them).

#include <QImage>

#include <cstddef>
#include <utility>
#include <vector>

#include "print/page_surface.h"

namespace korvatin {

class ImagePage : public PageSurface
{
public:
    // Holds the images in place of any held before, each under its index
    // as its key.
    void holdPictures(std::vector<QImage> images) { m_images = std::move(images); }

    // Holds one more image and returns the picture that draws it.
    SurfacePicture holdPicture(QImage image)
    {
        m_images.push_back(std::move(image));
        return picture(int(m_images.size()) - 1);
    }

    // The picture of a held image; no size for a key that holds none.
    SurfacePicture picture(int key) const
    {
        const QImage *image = held(key);
        return image ? SurfacePicture{key, image->width(), image->height()}
                     : SurfacePicture{key, 0, 0};
    }

protected:
    // The image of a picture as it goes onto the page: a device-independent
    // 24-bit copy, whatever format it is held in. Null for a key that holds
    // none.
    QImage imageToDraw(const SurfacePicture &picture) const
    {
        const QImage *image = held(picture.key);
        return image ? image->convertToFormat(QImage::Format_RGB888) : QImage();
    }

private:
    const QImage *held(int key) const
    {
        if (key < 0 || std::size_t(key) >= m_images.size())
            return nullptr;
        return &m_images[std::size_t(key)];
    }

    std::vector<QImage> m_images;
};

} // namespace korvatin
