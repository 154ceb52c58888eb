// Draws every picture of the program and writes it under the given resources
// folder: pictures/ for the windows and the printout, icons/ for the program
// icon. Every picture also gets a twin of twice its width and height,
// name@2x, drawn from the same artwork for screens scaled to 150 % and more
// and for the printed page; the twins of JPEG pictures are JPEG too, the
// others lossless PNG. The output depends on nothing but this code, libjpeg,
// zlib and Qt's rasteriser, so running it again gives the committed pictures;
// on another processor the rasteriser's SIMD paths may leave a pixel here and
// there a level apart, most often along the icons' transparent rims.

#include "tools/artwork.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <jpeglib.h>

namespace {

// 96 dots per inch, the resolution the windows are laid out for; a twin
// carries twice that.
constexpr int kDotsPerInch = 96;
constexpr int kDotsPerMetre = 3780;

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size()) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool WriteBitmap(const QImage &image, const QString &path)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    rgb.setDotsPerMeterX(kDotsPerMetre);
    rgb.setDotsPerMeterY(kDotsPerMetre);
    if (!rgb.save(path, "BMP")) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A twin of a bitmap: the same 24-bit colour, losslessly compressed.
bool WriteTwinPng(const QImage &image, const QString &path)
{
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    rgb.setDotsPerMeterX(2 * kDotsPerMetre);
    rgb.setDotsPerMeterY(2 * kDotsPerMetre);
    if (!rgb.save(path, "PNG", 0)) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool WritePng(const QImage &image, const QString &path)
{
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    argb.setDotsPerMeterX(kDotsPerMetre);
    argb.setDotsPerMeterY(kDotsPerMetre);
    if (!argb.save(path, "PNG", 0)) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Encoded with libjpeg itself at a fixed quality and without chroma
// subsampling, so the thin gold rods keep their colour to the edge.
bool WriteJpeg(const QImage &image, const QString &path, int dotsPerInch)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 92, TRUE);
    info.optimize_coding = TRUE;
    info.density_unit = 1;
    info.X_density = static_cast<UINT16>(dotsPerInch);
    info.Y_density = static_cast<UINT16>(dotsPerInch);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray data(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return WriteFile(path, data);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <resources folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("pictures")) || !root.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "draw_pictures: cannot create folders under %s\n", argv[1]);
        return 1;
    }
    namespace art = korvatin::artwork;
    struct Output
    {
        const char *name;
        std::function<QImage(int scale)> draw;
        bool jpeg;
    };
    const Output outputs[] = {
        {"fig1", [](int scale) { return art::AntennaDrawing(false, scale); }, true},
        {"fig2", [](int scale) { return art::AntennaDrawing(true, scale); }, true},
        {"beregnkn", art::CalculatorPicture, false},
        {"reflektor", [](int scale) { return art::StraightRod(293, scale); }, false},
        {"ligedipol", art::SplitDipoleRod, false},
        {"foldetdipol", art::FoldedDipoleRod, false},
        {"director", [](int scale) { return art::StraightRod(262, scale); }, false},
        {"Image1", art::BendOverTemplate, false},
        {"Image2", art::MarkedRod, false},
        {"Image3", art::FoldedDipoleSketch, true},
        {"Image4", art::SplitDipoleSketch, false},
        {"balun11", art::Balun11, false},
        {"balun41", art::Balun41, false},
    };
    bool ok = true;
    for (const Output &output : outputs) {
        const QString path =
            root.filePath(QStringLiteral("pictures/") + QString::fromLatin1(output.name));
        if (output.jpeg) {
            ok = WriteJpeg(output.draw(1), path + QStringLiteral(".jpg"), kDotsPerInch) && ok;
            ok =
                WriteJpeg(output.draw(2), path + QStringLiteral("@2x.jpg"), 2 * kDotsPerInch) && ok;
        } else {
            ok = WriteBitmap(output.draw(1), path + QStringLiteral(".bmp")) && ok;
            ok = WriteTwinPng(output.draw(2), path + QStringLiteral("@2x.png")) && ok;
        }
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = WritePng(art::ProgramIcon(size),
                      root.filePath(QStringLiteral("icons/korvatin-%1.png").arg(size))) &&
             ok;
    return ok ? 0 : 1;
}
