/*
 * Paints a white sheet and a picture in widgets of their own and makes buttons at fixed boxes.
 */
#include "ui/widget_kit.h"

#include <QPainter>
#include <QPushButton>

namespace korvatin {

DrawingSheet::DrawingSheet(QWidget *parent, const QRect &box) : QWidget(parent)
{
    setGeometry(box);
}

void DrawingSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so a sheet 100
    // wide needs 99 here to keep its right edge inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

PictureBox::PictureBox(QWidget *parent, Picture picture) : QWidget(parent), m_picture(picture) {}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Device pixels per logical pixel: the screen's ratio, or that of an
    // image the box is rendered into.
    const qreal ratio = painter.deviceTransform().m11();
    // m_ratio starts at 0, so the first paint fetches the picture; later paints reuse it until the
    // ratio changes.
    if (m_ratio != ratio) {
        m_ratio = ratio;
        m_pixmap = PicturePixmap(m_picture, ratio);
    }
    painter.drawPixmap(0, 0, m_pixmap);
}

QPushButton *PlainButton(QWidget *parent, const QRect &box, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(box);
    button->setAutoDefault(false);
    return button;
}

} // namespace korvatin
