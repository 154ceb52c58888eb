#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/measurement_file.h"
#include "presentation/measurement_text.h"

namespace korvatin::sim {
namespace {

enum class Make { File, Nothing, Folder, NamedPipe };

struct FileCase
{
    const char *name;
    std::string path;   // inside a temporary folder, bytes as the system has them
    Make make;
    std::string text;   // written to a file
    off_t sparseBytes;  // besides: the file's size, a hole with no data written
    const char *error;  // how the Danish message begins; nullptr: a measurement
};

class MeasurementFileTest : public ::testing::TestWithParam<FileCase>
{
};

// The window and the command line tell the person why a file gives no
// measurement in the same words, naming the file without its folder as the
// system spells it; a file of any size is read no further than a measurement
// can reach, and nothing that is not a file is waited on.
TEST_P(MeasurementFileTest, ReadsAMeasurementOrSaysWhyNot)
{
    const FileCase &c = GetParam();
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.path()).toStdString() + "/" + c.path;
    switch (c.make) {
    case Make::File: {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.text.data(), c.text.size()), ssize_t(c.text.size()));
        if (c.sparseBytes > 0) {
            ASSERT_EQ(::ftruncate(fd, c.sparseBytes), 0);
        }
        ::close(fd);
        break;
    }
    case Make::Folder:
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        break;
    case Make::NamedPipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Make::Nothing:
        break;
    }

    const MeasurementFile read = ReadMeasurementFile(path);
    // Removed by its bytes: Qt's own removal of the folder cannot name a
    // file whose name is not UTF-8.
    ::unlink(path.c_str());
    EXPECT_EQ(read.fileName, c.path);
    if (c.error) {
        EXPECT_FALSE(read.measurement);
        const std::string error = present::UnreadableMeasurement(read);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        EXPECT_LT(error.size(), 400u) << "a sentence to read at once";
    } else {
        ASSERT_TRUE(read.measurement) << present::UnreadableMeasurement(read);
        EXPECT_EQ(read.measurement->points.size(), 2u);
        EXPECT_EQ(read.measurement->referenceOhm, 300);
        EXPECT_EQ(read.refusal.refusal, TouchstoneRefusal::None);
    }
}

const std::string kMeasured = "# MHz S RI R 300\n220 0.1 0\n230 0.2 0\n";

INSTANTIATE_TEST_SUITE_P(
    Files, MeasurementFileTest,
    ::testing::Values(
        FileCase{"AMeasurement", "m.s1p", Make::File, kMeasured, 0, nullptr},
        // A name in Latin-1, as an old disk or a camera card may hold it.
        FileCase{"ANameThatIsNotUtf8", "m\xE5ling.s1p", Make::File, kMeasured, 0, nullptr},
        FileCase{"NotThere", "væk.s1p", Make::Nothing, {}, 0,
                 "Målingen i \"væk.s1p\" kan ikke læses. Filen findes ikke."},
        FileCase{"NotThereShownEscaped", "v\xE6k.s1p", Make::Nothing, {}, 0,
                 "Målingen i \"v\\xE6k.s1p\" kan ikke læses. Filen findes ikke."},
        FileCase{"AFolder", "mappe.s1p", Make::Folder, {}, 0,
                 "Målingen i \"mappe.s1p\" kan ikke læses. Filen kan ikke åbnes."},
        FileCase{"ANamedPipeWithNoWriter", "rør.s1p", Make::NamedPipe, {}, 0,
                 "Målingen i \"rør.s1p\" kan ikke læses. Det er ikke en almindelig fil"},
        FileCase{"ADecimalComma", "m.s1p", Make::File, "# MHz S RI R 50\n220 0,1 0\n", 0,
                 "Målingen i \"m.s1p\" kan ikke læses. Linje 2: "},
        // Sixteen gigabytes, of which only what a measurement can fill is
        // read, told by the size the file has.
        FileCase{"FarTooLarge", "stor.s1p", Make::File, "# MHz S RI R 50\n", off_t(16) << 30,
                 "Målingen i \"stor.s1p\" kan ikke læses. Filen fylder 16384 MB; "}),
    [](const auto &info) { return std::string(info.param.name); });

// A device gives bytes without end (/dev/zero) or waits for a person
// (a terminal): it is refused before a byte is read.
TEST(MeasurementFile, RefusesADevice)
{
    const MeasurementFile read = ReadMeasurementFile("/dev/zero");
    EXPECT_FALSE(read.measurement);
    EXPECT_TRUE(read.notAFile);
    EXPECT_EQ(present::UnreadableMeasurement(read),
              "Målingen i \"zero\" kan ikke læses. " + present::NotAFileReason());
}

} // namespace
} // namespace korvatin::sim
