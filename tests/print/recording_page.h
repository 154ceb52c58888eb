#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

#include "print/print_page.h"

namespace korvatin::test {

// What the layout drew, in order.
struct PageOp
{
    bool isText = true;
    QString text; // text only
    int emHeight = 0;
    bool bold = false;
    QRect target; // text: top-left of the cell; picture: the whole rectangle
    QImage image; // picture only, as the page received it
};

// A page of a given size and resolution that records instead of drawing.
// Text widths come from a rule the test chooses; by default every character
// is 10 units wide, 12 in bold, so that offsets are easy to follow.
class RecordingPage : public PrintPage
{
public:
    RecordingPage(int width, int height, int dpiY) : m_width(width), m_height(height), m_dpiY(dpiY)
    {
    }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int dpiY() const override { return m_dpiY; }

    int textWidth(const QString &text, int emHeight, bool bold) const override
    {
        if (widthRule)
            return widthRule(text, emHeight, bold);
        return int(text.size()) * (bold ? 12 : 10);
    }

    void drawText(int x, int y, const QString &text, int emHeight, bool bold) override
    {
        ops.append(PageOp{true, text, emHeight, bold, QRect(x, y, 0, 0), {}});
    }

    void drawPicture(const QImage &image, const QRect &target) override
    {
        ops.append(PageOp{false, {}, 0, false, target, image});
    }

    std::function<int(const QString &, int, bool)> widthRule;
    QList<PageOp> ops;

private:
    int m_width;
    int m_height;
    int m_dpiY;
};

} // namespace korvatin::test
