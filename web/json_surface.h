#pragma once

// A printed page for the browser: the layout draws onto it exactly as onto
// the desktop's PDF printer, and it keeps every drawing as JSON for the
// page's script to replay into a PDF or onto a canvas.

#include <emscripten/val.h>

#include <string>

#include "print/page_surface.h"

namespace korvatin::web {

// The desktop's PDF printer: an A4 sheet of 595 × 842 points at 1200 dots
// per inch, printing inside margins of 167 dots on every side.
inline constexpr int kSheetWidthPt = 595;
inline constexpr int kSheetHeightPt = 842;
inline constexpr int kPageDpi = 1200;
inline constexpr int kPageMargin = 167;
inline constexpr int kPageWidth = 9583;
inline constexpr int kPageHeight = 13699;

class JsonSurface : public PageSurface
{
public:
    // measure(text, emHeight, bold) answers a text's width in device units
    // in the page's face, as the printer would measure it.
    explicit JsonSurface(emscripten::val measure);

    int width() const override { return kPageWidth; }
    int height() const override { return kPageHeight; }
    int dpiY() const override { return kPageDpi; }
    int textWidth(std::string_view text, int emHeight, bool bold) const override;
    void drawText(int x, int y, std::string_view text, int emHeight, bool bold) override;
    void drawPicture(const SurfacePicture &picture, const PageRect &target) override;
    void drawPath(const PagePath &path, int penWidth, bool dashed) override;
    void shadeRect(const PageRect &rect) override;

    // The page: its sheet, its printable area and every drawing in order.
    //   {"sheet":[w,h],"dpi":d,"margin":m,"width":w,"height":h,"ops":[...]}
    // where an op is one of
    //   {"op":"text","x":..,"y":..,"text":"..","em":..,"bold":false}
    //   {"op":"picture","key":k,"x":..,"y":..,"width":..,"height":..}
    //   {"op":"path","pen":w,"dashed":false,"steps":[["M",x,y],["L",x,y],
    //                                               ["C",x1,y1,x2,y2,x,y],["Z"]]}
    //   {"op":"shade","x":..,"y":..,"width":..,"height":..}
    std::string json() const;

private:
    emscripten::val m_measure;
    std::string m_ops;
};

} // namespace korvatin::web
