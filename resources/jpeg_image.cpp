#include "resources/jpeg_image.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace korvatin {

namespace {

// libjpeg reports trouble through an error manager whose default ends the
// process. Ours jumps back to the decoder instead, with the library's own
// message text kept for the caller.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A warning means the data is damaged: libjpeg would carry on and fill what
// is missing of a truncated file with grey. A picture of the program must be
// whole, so every warning is an error here. Trace messages stay silent.
void EmitMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ErrorExit(info);
}

// Kept apart from DecodeJpeg so that nothing in this frame changes between
// setjmp and a longjmp except through the pointers, which stay fixed.
JpegFault DecodeInto(const QByteArray &data, QImage *image, char *message)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = ErrorExit;
    manager.base.emit_message = EmitMessage;

    if (setjmp(manager.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", manager.message);
        jpeg_destroy_decompress(&info);
        *image = QImage();
        return JpegFault::Damaged;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);

    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB888);
    if (image->isNull() || info.output_components != 3) {
        const JpegFault fault = image->isNull() ? JpegFault::TooLarge : JpegFault::UnknownColourModel;
        jpeg_destroy_decompress(&info);
        *image = QImage();
        return fault;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return JpegFault::None;
}

} // namespace

JpegDecodeResult DecodeJpeg(const QByteArray &data)
{
    JpegDecodeResult result;
    if (data.isEmpty()) {
        result.fault = JpegFault::NoData;
        return result;
    }
    char message[JMSG_LENGTH_MAX] = {};
    result.fault = DecodeInto(data, &result.image, message);
    if (result.fault == JpegFault::Damaged)
        result.libraryMessage = QString::fromUtf8(message);
    return result;
}

} // namespace korvatin
