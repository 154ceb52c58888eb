#pragma once

#include <QFont>

namespace korvatin {

// Adds the embedded TrueType fonts to the application's font database. Safe
// to call more than once; only the first call does the work. Needs a
// QGuiApplication.
void RegisterFonts();

// Metric stand-ins for the dialog fonts the windows are laid out in:
// kSansFamily for "MS Sans Serif", kReferenceSansFamily for
// "MS Reference Sans Serif".
inline constexpr const char *kSansFamily = "Liberation Sans";
inline constexpr const char *kReferenceSansFamily = "DejaVu Sans";

// The program's fonts by pixel size, so the fixed layout holds on any screen.
// family is kSansFamily or kReferenceSansFamily.
QFont ProgramFont(const char *family, int pixels, bool bold = false);

} // namespace korvatin
