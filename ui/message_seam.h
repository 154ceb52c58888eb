#pragma once

class QString;
class QWidget;

namespace korvatin {

// Where the windows tell the user about bad input: a modal box with the
// error icon and one OK button. Tests put a recorder in its place.
class MessageSeam
{
public:
    virtual ~MessageSeam() = default;
    virtual void showError(QWidget *parent, const QString &text) = 0;
};

// The real one, a modal QMessageBox.
class DialogMessageSeam : public MessageSeam
{
public:
    void showError(QWidget *parent, const QString &text) override;
};

} // namespace korvatin
