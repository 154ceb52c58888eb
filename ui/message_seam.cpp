/*
 * Blocks the caller in a nested event loop until the error box closes.
 */
#include "ui/message_seam.h"

#include <QMessageBox>

namespace korvatin {

void DialogMessageSeam::showError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fejl"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace korvatin
