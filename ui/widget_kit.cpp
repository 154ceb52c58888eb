#include "ui/widget_kit.h"

#include <QPainter>
#include <QPushButton>

namespace korvatin {

QFont ProgramFont(const char *family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

DrawingSheet::DrawingSheet(QWidget *parent, const QRect &box) : QWidget(parent)
{
    setGeometry(box);
}

void DrawingSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPushButton *PlainButton(QWidget *parent, const QRect &box, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(box);
    button->setAutoDefault(false);
    return button;
}

} // namespace korvatin
