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
#include "presentation/file_text.h"

namespace korvatin {

namespace {

using present::WriteCause;

QString Quoted(const QString &path)
{
    return QString::fromStdString(QuotedInput(QDir::toNativeSeparators(path).toStdString()));
}

QString CannotWrite(const QString &path, const QString &cause)
{
    return QString::fromStdString(
        present::CannotWriteText(Quoted(path).toStdString(), cause.toStdString()));
}

QString CannotWrite(const QString &path, WriteCause cause)
{
    return CannotWrite(path, QString::fromStdString(present::WriteCauseText(cause)));
}

// The cause in the person's words, from the error the system gave for the
// call that failed; Qt's own text is English.
QString Cause(int error, const QFileDevice &file)
{
    const auto cause = [&]() {
        switch (error) {
        case ENOENT:
            return WriteCause::NoFolder;
        case ENOTDIR:
            return WriteCause::NotAFolder;
        case EACCES:
        case EPERM:
            return WriteCause::NoAccess;
        case ENOSPC:
        case EDQUOT:
            return WriteCause::DiskFull;
        case EROFS:
            return WriteCause::ReadOnly;
        case EISDIR:
            return WriteCause::IsAFolder;
        case ENAMETOOLONG:
            return WriteCause::NameTooLong;
        case EPIPE:
            return WriteCause::ReceiverGone;
        case EIO:
            return WriteCause::DeviceFault;
        default:
            return WriteCause::Other;
        }
    }();
    return QString::fromStdString(present::WriteCauseText(cause, file.errorString().toStdString()));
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
        return CannotWrite(path, WriteCause::IsAFolder);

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
        return CannotWrite(target, WriteCause::NoScratchFolder);

    const QString draft = scratch.filePath(QStringLiteral("side.pdf"));
    printer.setOutputFileName(draft);
    const bool printed = print(printer);
    printer.setOutputFileName(target);
    if (!printed)
        return QString::fromUtf8(present::kPrinterFailedMessage);

    QFile finished(draft);
    QByteArray pdf;
    if (finished.open(QIODevice::ReadOnly))
        pdf = finished.readAll();
    if (!IsWholePdf(pdf)) {
        // Qt's PDF writer does not say when the disk refuses the rest of
        // the page; the room left beside the draft does.
        if (FolderIsFull(QFile::encodeName(scratch.path()).toStdString(), write))
            return CannotWrite(target, QString::fromStdString(present::FullScratchDiskText(
                                           Quoted(QDir::tempPath()).toStdString(), ", til siden")));
        return CannotWrite(target, WriteCause::PageUnfinished);
    }
    return WriteWholeFile(target, pdf);
}

} // namespace korvatin
