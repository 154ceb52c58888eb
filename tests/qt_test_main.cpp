#include <QApplication>
#include <gtest/gtest.h>

#include "resources/fonts.h"

int main(int argc, char **argv)
{
    // Headless, unscaled and independent of the desktop the tests run on:
    // whatever the person's session asks of Qt's scaling, fonts and style
    // stays out, so that every layout and picture size is the one at 96 dpi.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    for (const char *setting :
         {"QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI",
          "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(setting);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    korvatin::RegisterFonts();
    return RUN_ALL_TESTS();
}
