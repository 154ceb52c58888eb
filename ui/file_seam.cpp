/*
 * Asks the person for a path through Qt's file dialogs, which start in the home directory; no file
 * is opened here.
 */
#include "ui/file_seam.h"

#include <QDir>
#include <QFileDialog>

namespace korvatin {

QString DialogFileSeam::chooseSaveFile(QWidget *parent, const QString &caption,
                                       const QString &suggestedName, const QString &filter)
{
    // An absolute suggested name would replace the home directory, not be joined to it.
    return QFileDialog::getSaveFileName(parent, caption,
                                        QDir::home().filePath(suggestedName), filter);
}

QString DialogFileSeam::chooseOpenFile(QWidget *parent, const QString &caption,
                                       const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QDir::homePath(), filter);
}

} // namespace korvatin
