#include "analysis/measurement_file.h"

#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvatin::sim {

namespace {

// Up to limit bytes of the open file, or fewer where it ends.
std::string ReadUpTo(int fd, std::size_t limit)
{
    std::string text;
    constexpr std::size_t kBlock = 1024 * 1024;
    while (text.size() < limit) {
        const std::size_t at = text.size();
        text.resize(std::min(limit, at + kBlock));
        const ssize_t got = ::read(fd, text.data() + at, text.size() - at);
        if (got < 0 && errno == EINTR) {
            text.resize(at);
            continue;
        }
        text.resize(at + std::size_t(got > 0 ? got : 0));
        if (got <= 0)
            break;
    }
    return text;
}

} // namespace

MeasurementFile ReadMeasurementFile(const std::string &path, ReadRange range)
{
    MeasurementFile result;
    result.fileName = path.substr(path.find_last_of('/') + 1);
    // Opened without waiting, so that a named pipe with no writer is seen
    // for what it is rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        struct stat status = {};
        result.exists = ::stat(path.c_str(), &status) == 0;
        return result;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result.exists = true;
        result.notAFile = !S_ISDIR(status.st_mode);
        ::close(fd);
        return result;
    }
    result.opened = true;
    // One byte past the most the reader takes, so that it can tell the file
    // is too long; its size on the disk says by how much.
    const std::string text = ReadUpTo(fd, kMaxTouchstoneBytes + 1);
    ::close(fd);
    TouchstoneRead read = ReadTouchstone(text, std::uint64_t(status.st_size), range);
    result.measurement = std::move(read.measurement);
    if (!result.measurement)
        result.refusal = std::move(read);
    return result;
}

} // namespace korvatin::sim
