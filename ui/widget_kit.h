#pragma once

// Small building blocks that both windows are laid out with.

#include <QWidget>

class QPushButton;
class QString;

namespace korvatin {

// The program's fonts by pixel size, so the fixed layout holds on any screen.
// family is kSansFamily or kReferenceSansFamily.
QFont ProgramFont(const char *family, int pixels, bool bold = false);

// The white drawing sheet behind a picture, with a silver outline.
class DrawingSheet : public QWidget
{
public:
    DrawingSheet(QWidget *parent, const QRect &box);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A push button that neither Enter nor Escape presses.
QPushButton *PlainButton(QWidget *parent, const QRect &box, const QString &caption);

} // namespace korvatin
