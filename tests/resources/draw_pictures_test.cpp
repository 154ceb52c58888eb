#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The committed pictures are the drawing tool's output: drawing them again
// must give the same files, byte for byte, and no file more or less.
TEST(DrawPictures, RedrawsTheCommittedFilesExactly)
{
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    QProcess tool;
    tool.start(QStringLiteral(KORVATIN_DRAW_PICTURES), {output.path()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(KORVATIN_RESOURCES_DIR));
    for (const char *folderName : {"pictures", "icons"}) {
        const QString folder = QString::fromLatin1(folderName);
        const QStringList drawn = QDir(output.filePath(folder)).entryList(QDir::Files);
        const QStringList stored = QDir(committed.filePath(folder)).entryList(QDir::Files);
        EXPECT_EQ(drawn, stored) << folder.toStdString();
        for (const QString &name : drawn) {
            const QByteArray fresh = Contents(output.filePath(folder + '/' + name));
            ASSERT_FALSE(fresh.isEmpty()) << name.toStdString();
            EXPECT_TRUE(fresh == Contents(committed.filePath(folder + '/' + name)))
                << folder.toStdString() << "/" << name.toStdString() << " differs";
        }
    }
}

TEST(DrawPictures, RefusesAMissingOutputFolder)
{
    QProcess tool;
    tool.start(QStringLiteral(KORVATIN_DRAW_PICTURES), {});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
}

} // namespace
