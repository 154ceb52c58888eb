#include "ui/file_seam.h"

#include <QDir>
#include <QFileDialog>

namespace korvatin {

QString DialogFileSeam::chooseSaveFile(QWidget *parent, const QString &caption,
                                       const QString &suggestedName, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption,
                                        QDir::home().filePath(suggestedName), filter);
}

} // namespace korvatin
