#include <gtest/gtest.h>

#include <QImage>

#include "resources/pictures.h"
#include "ui/widget_kit.h"

using namespace korvatin;

// A drawing box paints the picture made for the device's pixel ratio, at the
// same logical size, from its top left and cut at its edges.
TEST(PictureBoxTest, PaintsThePictureOfTheDevicesRatio)
{
    const QImage plain = LoadPicture(Picture::Image4, 1);
    const QImage twin = LoadPicture(Picture::Image4, 2);
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(twin.isNull());

    PictureBox box(nullptr, Picture::Image4);
    box.resize(393, 81); // narrower than the picture, taller than it

    for (const int ratio : {1, 2}) {
        QImage page(box.size() * ratio, QImage::Format_RGB888);
        page.setDevicePixelRatio(ratio);
        page.fill(Qt::magenta);
        box.render(&page, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage &expected = ratio == 1 ? plain : twin;
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                differing += page.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << "ratio " << ratio;
        // Below the picture the box shows what lies behind it.
        EXPECT_EQ(page.pixelColor(0, page.height() - 1), QColor(Qt::magenta)) << "ratio " << ratio;
    }
}
