#include "print/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>

#include "engine/quoted_input.h"

namespace korvatin {

namespace {

QString CannotWrite(const QString &path, const QString &cause)
{
    return QStringLiteral("Filen %1 kunne ikke skrives: %2.")
        .arg(QString::fromStdString(QuotedInput(QDir::toNativeSeparators(path).toStdString())),
             cause);
}

// The cause in the person's words, from the error the system gave for the
// call that failed; Qt's own text is English.
QString Cause(int error, const QFileDevice &file)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("mappen findes ikke");
    case ENOTDIR:
        return QStringLiteral("en del af stien er ikke en mappe");
    case EACCES:
    case EPERM:
        return QStringLiteral("der er ikke adgang til at skrive der");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("der er ikke plads på disken");
    case EROFS:
        return QStringLiteral("stedet kan kun læses");
    case EISDIR:
        return QStringLiteral("det er en mappe");
    case ENAMETOOLONG:
        return QStringLiteral("navnet er for langt");
    case EPIPE:
        return QStringLiteral("modtageren har lukket forbindelsen");
    case EIO:
        return QStringLiteral("enheden meldte en skrivefejl");
    default:
        return QStringLiteral("systemet svarede \"%1\"").arg(file.errorString());
    }
}

// A device or a pipe takes the bytes where it is; renaming a file over it
// would replace the device itself.
QString WriteInPlace(const QString &path, const QByteArray &data)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CannotWrite(path, Cause(errno, file));
    errno = 0;
    const qint64 written = file.write(data);
    if (written != data.size() || file.error() != QFileDevice::NoError)
        return CannotWrite(path, Cause(errno, file));
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError)
        return CannotWrite(path, Cause(errno, file));
    return {};
}

// A finished PDF ends with its end-of-file marker, possibly followed by a
// line break; one cut short by a full disk does not.
bool IsWholePdf(const QByteArray &pdf)
{
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

} // namespace

QString WriteWholeFile(const QString &path, const QByteArray &data)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir())
        return WriteInPlace(path, data);
    if (target.isDir())
        return CannotWrite(path, QStringLiteral("det er en mappe"));

    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path, Cause(errno, file));
    errno = 0;
    if (file.write(data) != data.size()) {
        const QString cause = Cause(errno, file);
        file.cancelWriting();
        return CannotWrite(path, cause);
    }
    errno = 0;
    if (!file.commit())
        return CannotWrite(path, Cause(errno, file));
    return {};
}

QString PrintWholePdf(QPrinter &printer, const std::function<bool(QPrinter &)> &print,
                      const FileBytesWriter &write)
{
    const QString target = printer.outputFileName();
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return CannotWrite(target, QStringLiteral("der kunne ikke laves en midlertidig mappe"));

    const QString draft = scratch.filePath(QStringLiteral("side.pdf"));
    printer.setOutputFileName(draft);
    const bool printed = print(printer);
    printer.setOutputFileName(target);
    if (!printed)
        return QString::fromUtf8(kPrinterFailedMessage);

    QFile finished(draft);
    QByteArray pdf;
    if (finished.open(QIODevice::ReadOnly))
        pdf = finished.readAll();
    if (!IsWholePdf(pdf)) {
        // Qt's PDF writer does not say when the disk refuses the rest of
        // the page; the room left beside the draft does.
        if (FolderIsFull(QFile::encodeName(scratch.path()).toStdString(), write))
            return CannotWrite(
                target, QStringLiteral("der er ikke plads på disken, hvor den midlertidige mappe "
                                       "%1 ligger, til siden. Frigør plads der, og prøv igen")
                            .arg(QString::fromStdString(QuotedInput(
                                QDir::toNativeSeparators(QDir::tempPath()).toStdString()))));
        return CannotWrite(target, QStringLiteral("siden blev ikke skrevet færdig"));
    }
    return WriteWholeFile(target, pdf);
}

} // namespace korvatin
