/*
 * Records drawing calls as JSON instead of drawing them. Each draw method appends one object,
 * named by its "op", to the comma-separated m_ops, so the list keeps the order of the calls. Text
 * widths come from the JavaScript function given at construction, and json() wraps the operations
 * so far together with the measures of the page.
 */
#include "web/json_surface.h"

#include <utility>

#include "web/json.h"

namespace korvatin::web {

namespace {

// Adds the rectangle to an object already begun and closes it, so the caller's own fields must be
// in place first. The object is changed, which is why callers pass a named one.
std::string Rect(Object &object, const PageRect &rect)
{
    return object.number("x", rect.x)
        .number("y", rect.y)
        .number("width", rect.width)
        .number("height", rect.height)
        .str();
}

// A step becomes an array led by its letter. A cubic gives both control points before its end
// point: ["C",x1,y1,x2,y2,x,y].
std::string Step(const PagePath::Step &step)
{
    switch (step.kind) {
    case PagePath::Kind::Move:
        return "[\"M\"," + JsonNumber(step.x) + "," + JsonNumber(step.y) + "]";
    case PagePath::Kind::Line:
        return "[\"L\"," + JsonNumber(step.x) + "," + JsonNumber(step.y) + "]";
    case PagePath::Kind::Cubic:
        return "[\"C\"," + JsonNumber(step.x1) + "," + JsonNumber(step.y1) + "," + JsonNumber(step.x2) + "," +
               JsonNumber(step.y2) + "," + JsonNumber(step.x) + "," + JsonNumber(step.y) + "]";
    case PagePath::Kind::Close:
        // Closing has no coordinates, so it leaves the switch for the bare ["Z"] below.
        break;
    }
    return "[\"Z\"]";
}

} // namespace

JsonSurface::JsonSurface(emscripten::val measure) : m_measure(std::move(measure)) {}

int JsonSurface::textWidth(std::string_view text, int emHeight, bool bold) const
{
    // The view is copied to a std::string, a type that embind can pass to JavaScript.
    return m_measure(std::string(text), emHeight, bold).as<int>();
}

void JsonSurface::drawText(int x, int y, std::string_view text, int emHeight, bool bold)
{
    m_ops += (m_ops.empty() ? "" : ",") + Object()
                                              .text("op", "text")
                                              .number("x", x)
                                              .number("y", y)
                                              .text("text", std::string(text))
                                              .number("em", emHeight)
                                              .flag("bold", bold)
                                              .str();
}

void JsonSurface::drawPicture(const SurfacePicture &picture, const PageRect &target)
{
    Object op;
    // Only the picture's key is written, not its pixels, so the reader of the JSON must find the
    // picture by that key.
    op.text("op", "picture").number("key", picture.key);
    m_ops += (m_ops.empty() ? "" : ",") + Rect(op, target);
}

void JsonSurface::drawPath(const PagePath &path, int penWidth, bool dashed)
{
    m_ops += (m_ops.empty() ? "" : ",") + Object()
                                              .text("op", "path")
                                              .number("pen", penWidth)
                                              .flag("dashed", dashed)
                                              .raw("steps", List(path.steps(), Step))
                                              .str();
}

void JsonSurface::shadeRect(const PageRect &rect)
{
    Object op;
    op.text("op", "shade");
    m_ops += (m_ops.empty() ? "" : ",") + Rect(op, rect);
}

std::string JsonSurface::json() const
{
    // Nothing is cleared, so a later call repeats the earlier operations along with any new ones;
    // before any drawing, "ops" is an empty array.
    return Object()
        .raw("sheet", "[" + JsonNumber(kSheetWidthPt) + "," + JsonNumber(kSheetHeightPt) + "]")
        .number("dpi", kPageDpi)
        .number("margin", kPageMargin)
        .number("width", kPageWidth)
        .number("height", kPageHeight)
        .raw("ops", "[" + m_ops + "]")
        .str();
}

} // namespace korvatin::web
