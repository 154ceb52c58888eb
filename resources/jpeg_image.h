#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace korvatin {

// Why a JPEG gave no picture.
enum class JpegFault {
    None,
    NoData,             // not a byte
    TooLarge,           // no image of its size can be made
    UnknownColourModel, // not three colour components
    Damaged,            // libjpeg stopped or warned: its own message in libraryMessage
};

struct JpegDecodeResult
{
    QImage image;
    JpegFault fault = JpegFault::None;
    QString libraryMessage; // libjpeg's own words on damaged data
    bool ok() const { return fault == JpegFault::None; }
};

// Decodes a JPEG held in memory with libjpeg into an RGB888 image. A damaged
// or truncated file gives a null image and the fault; it never ends the
// process and is never padded out to a whole picture.
JpegDecodeResult DecodeJpeg(const QByteArray &data);

} // namespace korvatin
