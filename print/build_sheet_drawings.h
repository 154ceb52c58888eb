#pragma once

// The build sheet's workshop drawings, drawn as lines on the page surface:
// the folded dipole's bending step by step, the balun's wiring, and the
// second page with the dipole at 1:1 and its ruler. The first page's layout
// (build_sheet_layout.cpp) gives each drawing its room.

namespace korvatin {

class PageSurface;
struct BuildSheet;

// The bending of a folded dipole in four steps across the column from left
// to right, each captioned, hanging from top. Returns the top of what comes
// next; top when the sheet's dipole is not folded.
int DrawBendSteps(PageSurface &page, const BuildSheet &sheet, int left, int right, int top);

// The balun's wiring: the dipole's two ends, the cable pieces, where the
// inner conductors and the screens go and where the down-lead leaves,
// hanging from top. Returns the top of what comes next.
int DrawBalunWiring(PageSurface &page, const BuildSheet &sheet, int left, int right, int top);

// The template page's drawings, hanging from top: a 10 cm ruler, then the
// dipole at 1:1, all of it when it fits between left and right, else the
// part the builder lays the rod on. Drawn in real centimetres through the
// page's resolution, not in the nominal ones of the printable area.
// Returns the top of what comes next.
int DrawTemplate(PageSurface &page, const BuildSheet &sheet, int left, int right, int top);

} // namespace korvatin
