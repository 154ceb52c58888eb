#pragma once

// Bytes written to a file with the system's answer kept, so that a full disk
// can be told as a full disk. The nec2c runner's temporary files and the
// printed page's draft go through here, and tests put a writer in its place
// that meets a full disk (/dev/full) wherever they want one.

#include <functional>
#include <string>
#include <string_view>

namespace korvatin {

// Writes bytes to the file at path, creating it or emptying it first. Returns
// 0 when every byte was written and the file closed, otherwise the errno of
// the call that failed: ENOSPC or EDQUOT when the disk has no room.
int WriteFileBytes(const std::string &path, std::string_view bytes);

using FileBytesWriter = std::function<int(const std::string &path, std::string_view bytes)>;

// Whether an errno says the disk (or the person's share of it) is full.
bool IsDiskFull(int error);

// Whether a folder has no room left: a block of this many bytes written
// beside the files there, and removed again, meets a full disk. The block is
// larger than what a program's buffered output writes at a time, so a disk
// that refused a program the rest of its output refuses it too.
inline constexpr std::size_t kRoomProbeBytes = 64 * 1024;
bool FolderIsFull(const std::string &folder, const FileBytesWriter &write = WriteFileBytes);
// What the same block met: 0 when it was written, else the errno (EFBIG when
// the program may write no larger file).
int RoomProbeError(const std::string &folder, const FileBytesWriter &write = WriteFileBytes);

} // namespace korvatin
