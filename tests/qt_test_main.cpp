#include <QApplication>
#include <gtest/gtest.h>

#include "resources/fonts.h"

int main(int argc, char **argv)
{
    // Headless, unscaled and independent of the desktop the tests run on.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    korvatin::RegisterFonts();
    return RUN_ALL_TESTS();
}
