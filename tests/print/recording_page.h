#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include <functional>
#include <string_view>

#include "print/image_page.h"
#include "print/print_primitives.h"

namespace korvatin::test {

// What the layout drew, in order.
struct PageOp
{
    bool isText = true;
    QString text; // text only
    int emHeight = 0;
    bool bold = false;
    QRect target; // text: top-left of the cell; picture, path, shade: the whole rectangle
    QImage image; // picture only, as the page received it
    QPainterPath path; // path only
    int penWidth = 0;  // path only
    bool dashed = false;
    bool isPath = false;
    bool isShade = false;
};

// A page of a given size and resolution that records instead of drawing.
// Text widths come from a rule the test chooses; by default every character
// is 10 units wide, 12 in bold, so that offsets are easy to follow.
class RecordingPage : public ImagePage
{
public:
    RecordingPage(int width, int height, int dpiY) : m_width(width), m_height(height), m_dpiY(dpiY)
    {
    }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int dpiY() const override { return m_dpiY; }

    int textWidth(std::string_view utf8, int emHeight, bool bold) const override
    {
        const QString text = Text(utf8);
        if (widthRule)
            return widthRule(text, emHeight, bold);
        return int(text.size()) * (bold ? 12 : 10);
    }

    // The width of a text as the layout measures it.
    int textWidth(const QString &text, int emHeight, bool bold) const
    {
        return textWidth(std::string_view(text.toStdString()), emHeight, bold);
    }

    void drawText(int x, int y, std::string_view text, int emHeight, bool bold) override
    {
        PageOp op;
        op.text = Text(text);
        op.emHeight = emHeight;
        op.bold = bold;
        op.target = QRect(x, y, 0, 0);
        ops.append(op);
    }

    void drawPicture(const SurfacePicture &picture, const PageRect &target) override
    {
        PageOp op;
        op.isText = false;
        op.target = Rect(target);
        op.image = imageToDraw(picture);
        ops.append(op);
    }

    void drawPath(const PagePath &pagePath, int penWidth, bool dashed) override
    {
        const QPainterPath path = korvatin::PainterPath(pagePath);
        PageOp op;
        op.isText = false;
        op.isPath = true;
        op.target = path.boundingRect().toAlignedRect();
        op.path = path;
        op.penWidth = penWidth;
        op.dashed = dashed;
        ops.append(op);
    }

    void shadeRect(const PageRect &rect) override
    {
        PageOp op;
        op.isText = false;
        op.isShade = true;
        op.target = Rect(rect);
        ops.append(op);
    }

    std::function<int(const QString &, int, bool)> widthRule;
    QList<PageOp> ops;

protected:
    static QString Text(std::string_view text)
    {
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    static QRect Rect(const PageRect &rect)
    {
        return QRect(rect.x, rect.y, rect.width, rect.height);
    }

private:
    int m_width;
    int m_height;
    int m_dpiY;
};

} // namespace korvatin::test
