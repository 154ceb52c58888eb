#pragma once

// Files the program hands to the person: a printed page as PDF, a NEC deck.
// A file is written completely or not at all, so that a full disk never leaves
// something behind that looks like a finished printout.

#include <QString>

#include <chrono>
#include <functional>
#include <string>

#include "engine/file_bytes.h"
#include "presentation/file_text.h"

class QByteArray;
class QPrinter;

namespace korvatin {

using present::kPrinterFailedMessage;

// How long a named pipe given as the target may go without a reader before
// it is refused.
inline constexpr std::chrono::seconds kPipeReaderWait{5};

// Writes data to the file at path, the name as the system spells it, bytes
// as they are (they need not be UTF-8; the message shows them escaped). A new
// file, or an existing regular one, is written beside the target under a
// temporary name and renamed into place only when every byte has been
// written, so a failure leaves an existing file as it was. A target that
// exists and is not a regular file (a device such as /dev/null or /dev/full,
// a pipe such as standard output) is written in place and never replaced or
// removed; a named pipe that nobody opens for reading within kPipeReaderWait
// is refused rather than waited on. Returns the empty string on success,
// otherwise a Danish sentence naming the file and the cause.
QString WriteWholeFile(const std::string &path, const QByteArray &data);
// The same for a name as Qt holds it (a file dialog's answer).
QString WriteWholeFile(const QString &path, const QByteArray &data);

// Runs print on a printer set up for PDF output, with the output first going
// to a private temporary file; only a PDF that was finished whole is then
// written to the printer's output file through WriteWholeFile. print returns
// false when the printer cannot be opened or finished. Returns the empty string
// on success, otherwise a Danish sentence; a page cut short because the
// temporary folder's disk is full is told as such. The printer's output file
// name is the same afterwards as before. write is how the room left in the
// temporary folder is tried (see FolderIsFull).
QString PrintWholePdf(QPrinter &printer, const std::function<bool(QPrinter &)> &print,
                      const FileBytesWriter &write = WriteFileBytes);
// The same, written to target, a name as the system spells it, rather than
// to the printer's output file; the printer is left printing to the draft.
QString PrintWholePdfTo(const std::string &target, QPrinter &printer,
                        const std::function<bool(QPrinter &)> &print,
                        const FileBytesWriter &write = WriteFileBytes);

} // namespace korvatin
