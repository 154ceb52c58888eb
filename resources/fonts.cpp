#include "resources/fonts.h"

#include <QFontDatabase>

namespace korvatin {

void RegisterFonts()
{
    static const bool registered = [] {
        for (const char *file : {":/fonts/LiberationSans-Regular.ttf",
                                 ":/fonts/LiberationSans-Bold.ttf", ":/fonts/DejaVuSans.ttf",
                                 ":/fonts/DejaVuSans-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)registered;
}

} // namespace korvatin
