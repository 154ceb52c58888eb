#pragma once

// The page a printout is laid out on, in plain C++: the same layout code
// draws through Qt on the desktop (painter_page.h) and into the browser's PDF.

#include <string_view>
#include <vector>

namespace korvatin {

// A rectangle in whole device units, y growing downwards.
struct PageRect
{
    int x = 0, y = 0, width = 0, height = 0;
};

// A picture the surface holds, known to the layout by its key, with its size
// in pixels, which gives the aspect ratio it is printed at.
struct SurfacePicture
{
    int key = 0;
    int width = 0;
    int height = 0;
};

// The outline of a drawing in device units: straight lines and cubic curves.
class PagePath
{
public:
    enum class Kind { Move, Line, Cubic, Close };
    // A cubic step goes through two control points (x1, y1), (x2, y2) to
    // (x, y); the other kinds use (x, y) alone.
    struct Step
    {
        Kind kind = Kind::Move;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
    };

    void moveTo(double x, double y) { m_steps.push_back({Kind::Move, 0, 0, 0, 0, x, y}); }
    void lineTo(double x, double y) { m_steps.push_back({Kind::Line, 0, 0, 0, 0, x, y}); }
    void cubicTo(double x1, double y1, double x2, double y2, double x, double y)
    {
        m_steps.push_back({Kind::Cubic, x1, y1, x2, y2, x, y});
    }
    void close() { m_steps.push_back({Kind::Close, 0, 0, 0, 0, 0, 0}); }
    // A closed rectangle, and one with its corners rounded by radius.
    void addRect(double x, double y, double width, double height);
    void addRoundedRect(double x, double y, double width, double height, double radius);

    const std::vector<Step> &steps() const { return m_steps; }
    bool empty() const { return m_steps.empty(); }

private:
    std::vector<Step> m_steps;
};

// One printer page: the printable area in whole device units, origin at its
// top-left corner. Texts are UTF-8.
class PageSurface
{
public:
    virtual ~PageSurface() = default;

    // Printable width and height in device units, asked afresh at every use.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Vertical resolution in dots per inch: font sizes in points become
    // device units through it.
    virtual int dpiY() const = 0;

    // Width of a text in device units, in the page's sans-serif face with a
    // character height (without internal leading) of emHeight device units.
    virtual int textWidth(std::string_view text, int emHeight, bool bold) const = 0;
    // Draws a text with the top-left corner of its cell at (x, y), on an
    // opaque white cell that blanks whatever lies beneath it.
    virtual void drawText(int x, int y, std::string_view text, int emHeight, bool bold) = 0;
    // Draws the whole picture stretched into target.
    virtual void drawPicture(const SurfacePicture &picture, const PageRect &target) = 0;
    // Strokes the path with a black pen penWidth units wide, dashed when asked.
    virtual void drawPath(const PagePath &path, int penWidth, bool dashed) = 0;
    // Fills the rectangle with a light grey that text and lines stand out on.
    virtual void shadeRect(const PageRect &rect) = 0;
};

} // namespace korvatin
