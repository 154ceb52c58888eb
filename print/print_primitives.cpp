#include "print/print_primitives.h"

#include <QPainterPath>
#include <QRect>
#include <QString>

#include <utility>

#include "print/print_page.h"

namespace korvatin {

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A page seen only for its measures, for the primitives that measure
// without drawing.
class MeasureSurface : public PageSurface
{
public:
    explicit MeasureSurface(const PrintPage &page) : m_page(page) {}

    int width() const override { return m_page.width(); }
    int height() const override { return m_page.height(); }
    int dpiY() const override { return m_page.dpiY(); }
    int textWidth(std::string_view text, int emHeight, bool bold) const override
    {
        return m_page.textWidth(Text(text), emHeight, bold);
    }
    void drawText(int, int, std::string_view, int, bool) override {}
    void drawPicture(const SurfacePicture &, const PageRect &) override {}
    void drawPath(const PagePath &, int, bool) override {}
    void shadeRect(const PageRect &) override {}

private:
    const PrintPage &m_page;
};

} // namespace

PrintPageSurface::PrintPageSurface(PrintPage &page, std::vector<QImage> pictures)
    : m_page(page), m_pictures(std::move(pictures))
{
}

int PrintPageSurface::width() const
{
    return m_page.width();
}

int PrintPageSurface::height() const
{
    return m_page.height();
}

int PrintPageSurface::dpiY() const
{
    return m_page.dpiY();
}

int PrintPageSurface::textWidth(std::string_view text, int emHeight, bool bold) const
{
    return m_page.textWidth(Text(text), emHeight, bold);
}

void PrintPageSurface::drawText(int x, int y, std::string_view text, int emHeight, bool bold)
{
    m_page.drawText(x, y, Text(text), emHeight, bold);
}

void PrintPageSurface::drawPicture(const SurfacePicture &picture, const PageRect &target)
{
    const QRect destination(target.x, target.y, target.width, target.height);
    if (picture.key >= 0 && std::size_t(picture.key) < m_pictures.size())
        StretchDrawGraphic(m_page, destination, m_pictures[std::size_t(picture.key)]);
}

void PrintPageSurface::drawPath(const PagePath &path, int penWidth, bool dashed)
{
    QPainterPath painterPath;
    for (const PagePath::Step &step : path.steps()) {
        switch (step.kind) {
        case PagePath::Kind::Move:
            painterPath.moveTo(step.x, step.y);
            break;
        case PagePath::Kind::Line:
            painterPath.lineTo(step.x, step.y);
            break;
        case PagePath::Kind::Cubic:
            painterPath.cubicTo(step.x1, step.y1, step.x2, step.y2, step.x, step.y);
            break;
        case PagePath::Kind::Close:
            painterPath.closeSubpath();
            break;
        }
    }
    m_page.drawPath(painterPath, penWidth, dashed);
}

void PrintPageSurface::shadeRect(const PageRect &rect)
{
    m_page.shadeRect(QRect(rect.x, rect.y, rect.width, rect.height));
}

SurfacePicture PrintPageSurface::picture(int key) const
{
    if (key < 0 || std::size_t(key) >= m_pictures.size())
        return {key, 0, 0};
    const QImage &image = m_pictures[std::size_t(key)];
    return {key, image.width(), image.height()};
}

int CmToPageX(const PrintPage &page, double cm)
{
    return CmToPageX(MeasureSurface(page), cm);
}

int CmToPageY(const PrintPage &page, double cm)
{
    return CmToPageY(MeasureSurface(page), cm);
}

int EmHeight(const PrintPage &page, int pointSize)
{
    return EmHeight(MeasureSurface(page), pointSize);
}

int PrintTextLine(PrintPage &page, int x, int y, const QString &text, int pointSize,
                  FontStyle style, PrintAlign align)
{
    PrintPageSurface surface(page);
    return PrintTextLine(surface, x, y, text.toStdString(), pointSize, style, align);
}

int PrintPicture(PrintPage &page, const QImage &picture, int x, int y, int percent,
                 PrintAlign align)
{
    PrintPageSurface surface(page, {picture});
    return PrintPicture(surface, surface.picture(0), x, y, percent, align);
}

void StretchDrawGraphic(PrintPage &page, const QRect &destination, const QImage &bitmap)
{
    page.drawPicture(bitmap.convertToFormat(QImage::Format_RGB888), destination);
}

} // namespace korvatin
