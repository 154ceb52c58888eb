#include "print/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>

namespace korvatin {

namespace {

QString CannotWrite(const QString &path, const QString &cause)
{
    return QStringLiteral("Filen \"%1\" kunne ikke skrives: %2.")
        .arg(QDir::toNativeSeparators(path), cause);
}

// A device or a pipe takes the bytes where it is; renaming a file over it
// would replace the device itself.
QString WriteInPlace(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return CannotWrite(path, file.errorString());
    const qint64 written = file.write(data);
    if (written != data.size() || file.error() != QFileDevice::NoError)
        return CannotWrite(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return CannotWrite(path, file.errorString());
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
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path, file.errorString());
    if (file.write(data) != data.size()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        return CannotWrite(path, cause);
    }
    if (!file.commit())
        return CannotWrite(path, file.errorString());
    return {};
}

QString PrintWholePdf(QPrinter &printer, const std::function<bool(QPrinter &)> &print)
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
    if (!IsWholePdf(pdf))
        return CannotWrite(target, QStringLiteral("siden blev ikke skrevet færdig"));
    return WriteWholeFile(target, pdf);
}

} // namespace korvatin
