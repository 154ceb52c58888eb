#pragma once

// What the person is told when a file the program hands over (a printed page
// as PDF, a NEC deck, S-parameters) cannot be written, and when the printer
// will not take the page. The file is named as the person would type it; the
// cause is said in their words, not in the system's English.

#include <string>
#include <string_view>

namespace korvatin::present {

// Why a file could not be written.
enum class WriteCause {
    NoFolder,        // the folder does not exist
    NotAFolder,      // a part of the path is no folder
    NoAccess,        // writing there is not allowed
    DiskFull,        // the disk has no room
    BeyondSizeLimit, // larger than the file-size limit the shell set (ulimit -f)
    ReadOnly,        // the place can only be read
    IsAFolder,       // the name is a folder's
    NameTooLong,     // the name is too long
    ReceiverGone,    // a pipe's reader has closed it
    NoReader,        // a named pipe or socket that nobody reads from
    DeviceFault,     // the device reported a write error
    NoScratchFolder, // no temporary folder could be made for the page
    PageUnfinished,  // the page was not written to its end
    Other,           // anything else: the system's own words are given
};

// "mappen findes ikke", …; for Other, what the system said.
std::string WriteCauseText(WriteCause cause, std::string_view systemSays = {});
// "Filen \"x.pdf\" kunne ikke skrives: der er ikke plads på disken."
std::string CannotWriteText(std::string_view quotedPath, std::string_view cause);
// A folder that is there and takes no new file (/proc, /sys).
std::string FolderTakesNoNewFilesText(std::string_view quotedFolder);
// The disk of the temporary folder is full: the folder named, so that the
// person knows where room is wanting. forWhat is what the room was for
// (", til siden"), or empty.
std::string FullScratchDiskText(std::string_view quotedFolder, std::string_view forWhat);

// What the person is told when the printer would not take the page.
inline constexpr char kPrinterFailedMessage[] =
    "Printeren kunne ikke startes. Siden blev ikke udskrevet.";

} // namespace korvatin::present
