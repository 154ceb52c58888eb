#pragma once

// The page primitives on a Qt page: the plain ones of surface_primitives.h,
// with QString texts and QImage pictures.

#include "print/surface_primitives.h"

class QImage;
class QPainterPath;
class QRect;
class QString;

namespace korvatin {

class ImagePage;
class PageSurface;
class PagePath;

int PrintTextLine(PageSurface &page, int x, int y, const QString &text, int pointSize,
                  FontStyle style, PrintAlign align);
int PrintPicture(ImagePage &page, const QImage &picture, int x, int y, int percent,
                 PrintAlign align);

// Draws the whole bitmap stretched into destination, handed to the page as
// a device-independent 24-bit image whatever format it was held in.
void StretchDrawGraphic(ImagePage &page, const QRect &destination, const QImage &bitmap);

// The outline of a drawing as Qt paints it.
QPainterPath PainterPath(const PagePath &path);

} // namespace korvatin
