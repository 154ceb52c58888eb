#pragma once

// Small building blocks that both windows are laid out with.

#include <QPixmap>
#include <QWidget>

#include "resources/fonts.h"
#include "resources/pictures.h"

class QPushButton;
class QString;

namespace korvatin {

// The white drawing sheet behind a picture, with a silver outline.
class DrawingSheet : public QWidget
{
public:
    DrawingSheet(QWidget *parent, const QRect &box);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture at its natural size from the top left, cut off at the box's
// edges. It takes the picture made for the pixel ratio of the screen it is
// on, also after the window has moved to another screen.
class PictureBox : public QWidget
{
public:
    PictureBox(QWidget *parent, Picture picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Picture m_picture;
    QPixmap m_pixmap;
    qreal m_ratio = 0;
};

// A push button that neither Enter nor Escape presses.
QPushButton *PlainButton(QWidget *parent, const QRect &box, const QString &caption);

} // namespace korvatin
