#include "engine/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace korvatin {

int WriteFileBytes(const std::string &path, std::string_view bytes)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return errno;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error is a full device.
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            return error;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems (NFS among them) tell of a full disk only here.
    if (::close(fd) != 0)
        return errno;
    return 0;
}

bool IsDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int RoomProbeError(const std::string &folder, const FileBytesWriter &write)
{
    const std::string probe = folder + "/room-probe";
    const std::string block(kRoomProbeBytes, '\0');
    const int error = write(probe, block);
    std::remove(probe.c_str());
    return error;
}

bool FolderIsFull(const std::string &folder, const FileBytesWriter &write)
{
    return IsDiskFull(RoomProbeError(folder, write));
}

} // namespace korvatin
