#include "print/whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/quoted_input.h"
#include "presentation/file_text.h"

namespace korvatin {

namespace {

using present::WriteCause;

QString Quoted(const std::string &path)
{
    return QString::fromStdString(QuotedInput(path));
}

QString CannotWrite(const std::string &path, const QString &cause)
{
    return QString::fromStdString(
        present::CannotWriteText(Quoted(path).toStdString(), cause.toStdString()));
}

QString CannotWrite(const std::string &path, WriteCause cause)
{
    return CannotWrite(path, QString::fromStdString(present::WriteCauseText(cause)));
}

// The cause in the person's words, from the error the system gave for the
// call that failed; the system's own text is English.
QString Cause(int error)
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
        case EFBIG:
            return WriteCause::BeyondSizeLimit;
        case EROFS:
            return WriteCause::ReadOnly;
        case EISDIR:
            return WriteCause::IsAFolder;
        case ENAMETOOLONG:
            return WriteCause::NameTooLong;
        case EPIPE:
            return WriteCause::ReceiverGone;
        case ENXIO:
            return WriteCause::NoReader;
        case EIO:
            return WriteCause::DeviceFault;
        default:
            return WriteCause::Other;
        }
    }();
    return QString::fromStdString(present::WriteCauseText(cause, std::strerror(error)));
}

// Every byte to the open file; 0, or the errno of the write that failed.
int WriteAll(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        at += written;
        left -= written;
    }
    return 0;
}

// A device or a pipe takes the bytes where it is; renaming a file over it
// would replace the device itself. A named pipe is opened without waiting:
// its reader has kPipeReaderWait to come, and then the pipe is refused
// rather than waited on for ever (an open for writing waits until someone
// reads). Once open, the bytes go as fast as the reader takes them.
QString WriteInPlace(const std::string &path, const QByteArray &data)
{
    const auto deadline = std::chrono::steady_clock::now() + kPipeReaderWait;
    int fd = -1;
    while (true) {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != ENXIO || std::chrono::steady_clock::now() >= deadline)
            return CannotWrite(path, Cause(error));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const int error = WriteAll(fd, data);
    if (error != 0) {
        ::close(fd);
        return CannotWrite(path, Cause(error));
    }
    if (::close(fd) != 0)
        return CannotWrite(path, Cause(errno));
    return {};
}

// The folder the name stands in, as the system spells it.
std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why a file could not be made beside the target: a folder that exists
// and still answers "no such file" (/proc, /sys) takes no new files.
QString CannotMakeBeside(const std::string &target, int error)
{
    const std::string folder = FolderOf(target);
    struct stat status = {};
    if (error == ENOENT && ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return CannotWrite(target, QString::fromStdString(
                                       present::FolderTakesNoNewFilesText(Quoted(folder).toStdString())));
    return CannotWrite(target, Cause(error));
}

// A finished PDF ends with its end-of-file marker, possibly followed by a
// line break; one cut short by a full disk does not.
bool IsWholePdf(const QByteArray &pdf)
{
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

} // namespace

QString WriteWholeFile(const std::string &path, const QByteArray &data)
{
    struct stat status = {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        return CannotWrite(path, WriteCause::IsAFolder);
    if (exists && !S_ISREG(status.st_mode))
        return WriteInPlace(path, data);

    // A link is followed: the file it names is replaced, the link stays.
    std::string target = path;
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            target = resolved;
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return CannotMakeBeside(path, errno);
    // The permissions an existing file had, or those of a new one.
    mode_t mode = 0;
    if (exists) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    int error = WriteAll(fd, data);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return CannotWrite(path, Cause(error));
    }
    return {};
}

QString WriteWholeFile(const QString &path, const QByteArray &data)
{
    return WriteWholeFile(QFile::encodeName(path).toStdString(), data);
}

QString PrintWholePdf(QPrinter &printer, const std::function<bool(QPrinter &)> &print,
                      const FileBytesWriter &write)
{
    const QString target = printer.outputFileName();
    const QString error =
        PrintWholePdfTo(QFile::encodeName(target).toStdString(), printer, print, write);
    printer.setOutputFileName(target);
    return error;
}

QString PrintWholePdfTo(const std::string &target, QPrinter &printer,
                        const std::function<bool(QPrinter &)> &print, const FileBytesWriter &write)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return CannotWrite(target, WriteCause::NoScratchFolder);

    const QString draft = scratch.filePath(QStringLiteral("side.pdf"));
    printer.setOutputFileName(draft);
    const bool printed = print(printer);
    if (!printed)
        return QString::fromUtf8(present::kPrinterFailedMessage);

    QFile finished(draft);
    QByteArray pdf;
    if (finished.open(QIODevice::ReadOnly))
        pdf = finished.readAll();
    if (!IsWholePdf(pdf)) {
        // Qt's PDF writer does not say when the disk refuses the rest of
        // the page; the room left beside the draft does.
        const int room = RoomProbeError(QFile::encodeName(scratch.path()).toStdString(), write);
        if (IsDiskFull(room))
            return CannotWrite(target, QString::fromStdString(present::FullScratchDiskText(
                                           Quoted(QFile::encodeName(QDir::tempPath()).toStdString())
                                               .toStdString(),
                                           ", til siden")));
        if (room == EFBIG)
            return CannotWrite(target, WriteCause::BeyondSizeLimit);
        return CannotWrite(target, WriteCause::PageUnfinished);
    }
    return WriteWholeFile(target, pdf);
}

} // namespace korvatin
