/*
 * Words the captions, labels and instructions on the page's two drawings, the dipole with its
 * balun and the antenna from above. The dipole's text follows one of two branches, chosen by the
 * folded flag. The figures arrive as finished strings and are put into the sentences unchanged, so
 * their rounding and decimal comma are settled by the caller.
 */
#include "presentation/drawing_text.h"

#include <utility>

#include "presentation/construction_text.h"

namespace korvatin::present {

DipoleDrawingText DipoleDrawingTextOf(const DipoleFigures &f)
{
    DipoleDrawingText t;
    // Each branch leaves the other's label empty: a folded dipole has no feed text and a split one
    // no marks.
    if (f.folded) {
        t.caption = "Foldet dipol: stangen, markeringerne og balunen";
        t.marks = "Markering · Centrum · Markering";
        t.gap = "ca. " + f.endGap + " cm";
        t.balun = "4:1 balun: sløjfe " + f.balunLoop + " cm";
        t.lines = {"Dipolen fremstilles af en aluminiumsstang med længden " + f.rod +
                       " cm. Marker centrum af stangen. Mål " + f.markOffset +
                       " cm ud fra centrum af stangen og lav en markering.",
                   "Bøj dipolen om en skabelon med diameteren " + f.foldDiameter +
                       " cm. Afstanden mellem enderne skal være ca. " + f.endGap + " cm.",
                   "Balunen (4:1) er en sløjfe af antennekabel med længden " + f.balunLoop +
                       " cm."};
    } else {
        t.caption = "Almindelig dipol: de to stykker og balunen";
        t.feed = "Tilslutningspunkter";
        t.gap = f.endGap + " cm";
        t.balun = "1:1 balun: stykke " + f.balunPiece + " cm, sløjfe " + f.balunLoop + " cm";
        // Both sentences are then taken by index, so SplitDipoleSentences must go on returning at
        // least two.
        const std::vector<std::string> dipole = SplitDipoleSentences(f.rod, f.endGap, kSpacedCm);
        t.lines = {dipole[0] + " " + dipole[1], "Balunen (1:1): et stykke kabel med længden " +
                                                    f.balunPiece + " cm og en sløjfe med længden " +
                                                    f.balunLoop + " cm."};
    }
    return t;
}

TopViewText TopViewTextOf(int elementCount, const std::string &designLine,
                          const std::string &reflector, const std::string &dipole,
                          const std::string &director)
{
    TopViewText t;
    t.caption = "Antennen set ovenfra: " + designLine;
    // Index 0 is the reflector, 1 the dipole, and directors count from 1 at index 2. Five elements
    // give Reflektor, Dipol, D1, D2, D3; a count of zero or less gives no names.
    for (int i = 0; i < elementCount; ++i) {
        // The director's number is appended rather than concatenated to a
        // literal, which GCC 12's optimiser mistakes for an overlapping copy.
        std::string name = i == 0 ? "Reflektor" : i == 1 ? "Dipol" : "D";
        if (i > 1)
            name += std::to_string(i - 1);
        t.names.push_back(std::move(name));
    }
    t.lengths = "Reflektor " + reflector + " cm · Dipol " + dipole + " cm · Direktorer " +
                director + " cm";
    return t;
}

} // namespace korvatin::present
