#pragma once

// The program's pictures travel inside the executable as Qt resources: the
// antenna drawings of the main window, the construction and balun drawings of
// the construction window, the element pictures of the printout, the picture
// on the calculate button and the program icon. They are drawn by
// tools/draw_pictures and stored as the windows expect them: bitmaps, and
// JPEG for the two antenna drawings and the folded-dipole sketch. Each has a
// twin of twice its width and height drawn from the same artwork (JPEG for
// the JPEG ones, PNG for the bitmaps): on a screen scaled beyond 100 % the
// windows show the twin at the natural size in logical pixels, and the
// printout, which stretches every picture over centimetres of paper, always
// takes the twins. A twin has exactly the aspect ratio of its picture, so
// every place worked out from a picture's size stays where it is.
//
// LoadPicture decodes a picture once (the JPEG ones through our own libjpeg
// wrapper) and hands out the cached image afterwards; PicturePixmap picks
// the picture or its twin for a device pixel ratio.

#include <QIcon>
#include <QImage>
#include <QPixmap>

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

// The decoded picture at its natural size; a null image only if the
// embedded file is damaged.
QImage LoadPicture(Picture picture);

// The picture at scale 1, or its twin at scale 2, twice as wide and high, in
// plain pixels (device pixel ratio 1). Any other scale gives a null image.
QImage LoadPicture(Picture picture, int scale);

// The picture for a screen of the given device pixel ratio: the natural one
// up to 1, the twin with device pixel ratio 2 above it. Either way its
// logical size is the picture's natural size, so layouts do not move.
QPixmap PicturePixmap(Picture picture, qreal devicePixelRatio);

// The program icon in every size the desktop asks for.
QIcon ProgramIcon();

} // namespace korvatin
