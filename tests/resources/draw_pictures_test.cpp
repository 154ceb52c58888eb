#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include "resources/jpeg_image.h"

namespace {

// Qt's raster engine takes other SIMD paths on other processors, so the same
// artwork drawn again elsewhere comes out a level off here and there along
// antialiased edges (the icons' transparent rims above all). A redrawn
// picture therefore counts as the committed one when no channel of any
// pixel is more than kLevels apart and few pixels differ at all: a moved
// line or a changed colour breaks the first, a colour shifted by a level
// over the whole picture breaks the second.
constexpr int kLevels = 2;

qsizetype StrayPixelsAllowed(const QSize &size)
{
    return 16 + qsizetype(size.width()) * size.height() / 200;
}

QImage Decoded(const QString &path)
{
    if (path.endsWith(QStringLiteral(".jpg"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return korvatin::DecodeJpeg(file.readAll()).image;
    }
    return QImage(path);
}

// Empty when the two are the same drawing within the tolerance, otherwise
// what is wrong. Straight (not premultiplied) colour, as the files hold it.
std::string DrawingDifference(const QImage &drawn, const QImage &committed)
{
    if (drawn.isNull() || committed.isNull())
        return "cannot be decoded";
    std::ostringstream out;
    if (drawn.size() != committed.size()) {
        out << "is " << drawn.width() << " x " << drawn.height() << ", not " << committed.width()
            << " x " << committed.height();
        return out.str();
    }
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    QPoint worstAt;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int pixelWorst = 0;
            for (int shift : {24, 16, 8, 0}) // alpha, red, green, blue
                pixelWorst = std::max(pixelWorst, std::abs(int(rowA[x] >> shift & 0xff) -
                                                           int(rowB[x] >> shift & 0xff)));
            differing += pixelWorst > 0 ? 1 : 0;
            if (pixelWorst > worst) {
                worst = pixelWorst;
                worstAt = {x, y};
            }
        }
    }
    if (worst > kLevels)
        out << "differs by " << worst << " levels at " << worstAt.x() << "," << worstAt.y() << " ";
    if (differing > StrayPixelsAllowed(a.size()))
        out << "differs in " << differing << " of " << a.width() * a.height() << " pixels";
    return out.str();
}

// The committed pictures are the drawing tool's output: drawing them again
// must give the same pictures, within what another processor changes, and
// no file more or less.
TEST(DrawPictures, RedrawsTheCommittedPictures)
{
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    QProcess tool;
    tool.start(QStringLiteral(KORVATIN_DRAW_PICTURES), {output.path()});
    ASSERT_TRUE(tool.waitForFinished(-1));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(KORVATIN_RESOURCES_DIR));
    for (const char *folderName : {"pictures", "icons"}) {
        const QString folder = QString::fromLatin1(folderName);
        const QStringList drawn = QDir(output.filePath(folder)).entryList(QDir::Files);
        const QStringList stored = QDir(committed.filePath(folder)).entryList(QDir::Files);
        EXPECT_EQ(drawn, stored) << folder.toStdString();
        for (const QString &name : drawn) {
            const QString file = folder + '/' + name;
            EXPECT_EQ(DrawingDifference(Decoded(output.filePath(file)),
                                        Decoded(committed.filePath(file))),
                      "")
                << file.toStdString();
        }
    }
}

TEST(DrawPictures, RefusesAMissingOutputFolder)
{
    QProcess tool;
    tool.start(QStringLiteral(KORVATIN_DRAW_PICTURES), {});
    ASSERT_TRUE(tool.waitForFinished(-1));
    EXPECT_NE(tool.exitCode(), 0);
}

// The comparison must still see a real change of a drawing. Each row changes
// a copy of a committed picture the way a slip in the artwork would.
struct Change
{
    const char *name;
    std::function<QImage(const QImage &)> apply;
    bool seen;
};

// Every channel of the pixels at the given places moved by levels, towards
// the middle of the range so that it never clips.
QImage Nudged(const QImage &image, int every, int levels)
{
    QImage copy = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < copy.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(copy.scanLine(y));
        for (int x = 0; x < copy.width(); ++x, ++n) {
            if (n % every)
                continue;
            auto nudge = [levels](int c) { return c < 128 ? c + levels : c - levels; };
            const QRgb p = row[x];
            row[x] = qRgba(nudge(qRed(p)), nudge(qGreen(p)), nudge(qBlue(p)), qAlpha(p));
        }
    }
    return copy;
}

const Change kChanges[] = {
    // What another processor does: a few pixels a level off.
    {"AFewPixelsALevelOff",
     [](const QImage &image) { return Nudged(image, image.width() * image.height() / 4 + 1, 1); },
     false},
    // The middle band of the picture drawn one pixel further right: every
    // upright line in it moves, and the ends of the level ones.
    {"ALineMovedByOnePixel",
     [](const QImage &image) {
         QImage copy = image.convertToFormat(QImage::Format_ARGB32);
         const QRect band(0, image.height() / 3, image.width() - 1, image.height() / 3 + 1);
         QPainter painter(&copy);
         painter.setCompositionMode(QPainter::CompositionMode_Source);
         painter.drawImage(band.topLeft() + QPoint(1, 0), image, band);
         return copy;
     },
     true},
    // Every pixel of ink a shade bluer.
    {"AChangedColour",
     [](const QImage &image) {
         QImage copy = image.convertToFormat(QImage::Format_ARGB32);
         for (int y = 0; y < copy.height(); ++y) {
             auto *row = reinterpret_cast<QRgb *>(copy.scanLine(y));
             for (int x = 0; x < copy.width(); ++x)
                 if (qAlpha(row[x]) > 0 && qGray(row[x]) < 200)
                     row[x] = qRgba(qRed(row[x]), qGreen(row[x]), std::min(255, qBlue(row[x]) + 12),
                                    qAlpha(row[x]));
         }
         return copy;
     },
     true},
    // Within the tolerance pixel by pixel, but all of them.
    {"EveryPixelALevelOff", [](const QImage &image) { return Nudged(image, 1, 1); }, true},
    {"OnePixelWider",
     [](const QImage &image) {
         QImage copy(image.width() + 1, image.height(), QImage::Format_ARGB32);
         copy.fill(Qt::white);
         QPainter(&copy).drawImage(0, 0, image);
         return copy;
     },
     true},
    {"HalfTheSize",
     [](const QImage &image) {
         return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
     },
     true},
};

class ChangedDrawing : public ::testing::TestWithParam<std::tuple<const char *, Change>>
{
};

TEST_P(ChangedDrawing, IsSeenExactlyWhenItMatters)
{
    const auto &[file, change] = GetParam();
    const QImage committed =
        Decoded(QDir(QStringLiteral(KORVATIN_RESOURCES_DIR)).filePath(QString::fromLatin1(file)));
    ASSERT_FALSE(committed.isNull()) << file;
    const QImage changed = change.apply(committed);
    ASSERT_NE(changed.convertToFormat(QImage::Format_ARGB32),
              committed.convertToFormat(QImage::Format_ARGB32))
        << "the change must change something";
    EXPECT_EQ(DrawingDifference(changed, committed).empty(), !change.seen)
        << DrawingDifference(changed, committed);
    EXPECT_EQ(DrawingDifference(committed, committed), "");
}

INSTANTIATE_TEST_SUITE_P(
    CommittedPictures, ChangedDrawing,
    ::testing::Combine(::testing::Values("icons/korvatin-16.png", "icons/korvatin-256.png",
                                         "pictures/Image2.bmp", "pictures/fig1.jpg"),
                       ::testing::ValuesIn(kChanges)),
    [](const ::testing::TestParamInfo<std::tuple<const char *, Change>> &info) {
        std::string name = QFileInfo(QString::fromLatin1(std::get<0>(info.param)))
                               .completeBaseName()
                               .toStdString() +
                           "_" + std::get<1>(info.param).name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
