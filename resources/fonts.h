#pragma once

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

} // namespace korvatin
