#pragma once

// The page primitives every printout is laid out with: nominal centimetres
// and points turned into device units, one line of text, one picture.

#include <string>
#include <string_view>
#include <vector>

namespace korvatin {

class PageSurface;
struct SurfacePicture;

// Horizontal placing of a text or a picture relative to the x it is given.
enum PrintAlign : int {
    AlignLeft = 0,   // the item starts at x
    AlignRight = 1,  // the item ends at x
    AlignCenter = 2, // the item is centred on x
};

// The printout uses bold alone or no style at all.
enum class FontStyle { Plain, Bold };

// a * b / c without overflow, rounded to the nearest integer with halves
// away from zero, as the printer driver's arithmetic does it. A zero divisor
// or a result beyond int gives -1.
int MulDiv(int a, int b, int c);

// Nearest integer of an extended-precision value, a tie going to the even
// neighbour: Round(2.5) == 2, Round(3.5) == 4.
int Round(long double value);

// Nominal centimetres to device units. The printable area counts as a whole
// A4 sheet, 21 cm wide and 29.7 cm tall, whatever the printer's margins.
int CmToPageX(const PageSurface &page, double cm);
int CmToPageY(const PageSurface &page, double cm);

// Em height in device units of a font of pointSize points on the page.
int EmHeight(const PageSurface &page, int pointSize);

// The words of text, broken at blanks into lines no wider than room on the
// page in a font of em height em (a word wider than room stands alone).
std::vector<std::string> WrappedLines(const PageSurface &page, std::string_view text, int room,
                                      int em, bool bold);

// Prints one line hanging from y and returns the top of the next line:
// y plus 1.2 times the em height, rounded.
int PrintTextLine(PageSurface &page, int x, int y, std::string_view text, int pointSize,
                  FontStyle style, PrintAlign align);

// Prints a picture percent of the page width wide, its height following its
// aspect ratio, hanging from y. x == -1 and y == -1 centre it on the page
// before the alignment is applied. Returns the top of the next item, which
// leaves a fifth of the picture's height as a gap below it.
int PrintPicture(PageSurface &page, const SurfacePicture &picture, int x, int y, int percent,
                 PrintAlign align);

} // namespace korvatin
