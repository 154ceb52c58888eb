#pragma once

// The program's pictures travel inside the executable as Qt resources: the
// antenna drawings of the main window, the construction and balun drawings of
// the construction window, the element pictures of the printout, the picture
// on the calculate button and the program icon. They are drawn by
// tools/draw_pictures and stored as the windows expect them: bitmaps, and
// JPEG for the two antenna drawings and the folded-dipole sketch. LoadPicture
// decodes a picture once (the JPEG ones through our own libjpeg wrapper) and
// hands out the cached image afterwards.

#include <QIcon>
#include <QImage>

namespace korvatin {

enum class Picture {
    fig1,
    fig2,
    beregnkn,
    reflektor,
    ligedipol,
    foldetdipol,
    director,
    Image1,
    Image2,
    Image3,
    Image4,
    balun11,
    balun41
};

// The decoded picture; a null image only if the embedded file is damaged.
QImage LoadPicture(Picture picture);

// The program icon in every size the desktop asks for.
QIcon ProgramIcon();

} // namespace korvatin
