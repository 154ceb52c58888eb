#pragma once

// The page primitives on a Qt page: the plain ones of surface_primitives.h,
// reached through a PrintPage, with QString texts and QImage pictures.

#include <QImage>

#include <vector>

#include "print/page_surface.h"
#include "print/surface_primitives.h"

class QRect;
class QString;

namespace korvatin {

class PrintPage;

// A PrintPage seen as a plain page surface: texts go to it as QStrings, a
// picture's key is its index in pictures, and paths become QPainterPaths.
class PrintPageSurface : public PageSurface
{
public:
    explicit PrintPageSurface(PrintPage &page, std::vector<QImage> pictures = {});

    int width() const override;
    int height() const override;
    int dpiY() const override;
    int textWidth(std::string_view text, int emHeight, bool bold) const override;
    void drawText(int x, int y, std::string_view text, int emHeight, bool bold) override;
    void drawPicture(const SurfacePicture &picture, const PageRect &target) override;
    void drawPath(const PagePath &path, int penWidth, bool dashed) override;
    void shadeRect(const PageRect &rect) override;

    // The plain picture of one of the surface's pictures.
    SurfacePicture picture(int key) const;

private:
    PrintPage &m_page;
    std::vector<QImage> m_pictures;
};

int CmToPageX(const PrintPage &page, double cm);
int CmToPageY(const PrintPage &page, double cm);
int EmHeight(const PrintPage &page, int pointSize);
int PrintTextLine(PrintPage &page, int x, int y, const QString &text, int pointSize,
                  FontStyle style, PrintAlign align);
int PrintPicture(PrintPage &page, const QImage &picture, int x, int y, int percent,
                 PrintAlign align);

// Draws the whole bitmap stretched into destination, handed to the page as
// a device-independent 24-bit image whatever format it was held in.
void StretchDrawGraphic(PrintPage &page, const QRect &destination, const QImage &bitmap);

} // namespace korvatin
