/*
 * Registers the embedded fonts with Qt and builds fonts from a family name, sized in pixels.
 */
#include "resources/fonts.h"

#include <QFontDatabase>

namespace korvatin {

void RegisterFonts()
{
    // The static local is initialised on the first call alone, so later calls skip the lambda.
    static const bool registered = [] {
        for (const char *file : {":/fonts/LiberationSans-Regular.ttf",
                                 ":/fonts/LiberationSans-Bold.ttf", ":/fonts/DejaVuSans.ttf",
                                 ":/fonts/DejaVuSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)registered;
}

QFont ProgramFont(const char *family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace korvatin
