#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>

#include "analysis/measurement_file.h"
#include "presentation/measurement_text.h"

namespace korvatin::sim {
namespace {

struct FileCase
{
    const char *name;
    const char *path;   // inside a temporary folder
    QByteArray text;    // written to the path; empty: nothing written
    qint64 sparseBytes; // besides: the file's size, a hole with no data written
    const char *error;  // how the Danish message begins; nullptr: a measurement
};

class MeasurementFileTest : public ::testing::TestWithParam<FileCase>
{
};

// The window and the command line tell the person why a file gives no
// measurement in the same words, naming the file without its folder; a file
// of any size is read no further than a measurement can reach.
TEST_P(MeasurementFileTest, ReadsAMeasurementOrSaysWhyNot)
{
    const FileCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("mappe.s1p")));
    const QString path = dir.filePath(QString::fromUtf8(c.path));
    if (!c.text.isEmpty() || c.sparseBytes > 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        if (c.sparseBytes > 0) {
            ASSERT_TRUE(file.resize(c.sparseBytes));
        }
    }

    const MeasurementFile read = ReadMeasurementFile(QFile::encodeName(path).toStdString());
    EXPECT_EQ(read.fileName, QFileInfo(path).fileName().toStdString());
    if (c.error) {
        EXPECT_FALSE(read.measurement);
        const std::string error = present::UnreadableMeasurement(read);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_LT(error.size(), 400u) << "a sentence to read at once";
    } else {
        ASSERT_TRUE(read.measurement) << read.reason;
        EXPECT_EQ(read.measurement->points.size(), 2u);
        EXPECT_EQ(read.measurement->referenceOhm, 300);
        EXPECT_TRUE(read.reason.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MeasurementFileTest,
    ::testing::Values(
        FileCase{"AMeasurement", "m.s1p", "# MHz S RI R 300\n220 0.1 0\n230 0.2 0\n", 0, nullptr},
        FileCase{"NotThere", "væk.s1p", {}, 0,
                 "Målingen i \"væk.s1p\" kan ikke læses. Filen findes ikke."},
        FileCase{"AFolder", "mappe.s1p", {}, 0,
                 "Målingen i \"mappe.s1p\" kan ikke læses. Filen kan ikke åbnes."},
        FileCase{"ADecimalComma", "m.s1p", "# MHz S RI R 50\n220 0,1 0\n", 0,
                 "Målingen i \"m.s1p\" kan ikke læses. Linje 2: "},
        // Sixteen gigabytes, of which only what a measurement can fill is read.
        FileCase{"FarTooLarge", "stor.s1p", "# MHz S RI R 50\n", qint64(16) << 30,
                 "Målingen i \"stor.s1p\" kan ikke læses. Filen fylder "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
