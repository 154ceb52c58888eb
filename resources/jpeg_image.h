#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace korvatin {

struct JpegDecodeResult
{
    QImage image;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Decodes a JPEG held in memory with libjpeg into an RGB888 image. A damaged
// or truncated file gives a null image and an error text; it never ends the
// process and is never padded out to a whole picture.
JpegDecodeResult DecodeJpeg(const QByteArray &data);

} // namespace korvatin
