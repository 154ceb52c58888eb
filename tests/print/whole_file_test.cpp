#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "print/whole_file.h"

using namespace korvatin;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

} // namespace

TEST(WriteWholeFile, WritesANewFileAndReplacesAnOldOneLeavingNothingBeside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("antenne.nec"));
    EXPECT_EQ(WriteWholeFile(path, "first"), QString());
    EXPECT_EQ(ReadAll(path), "first");

    EXPECT_EQ(WriteWholeFile(path, "second, longer"), QString());
    EXPECT_EQ(ReadAll(path), "second, longer");
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("antenne.nec")});
}

TEST(WriteWholeFile, RefusesInDanishWhereNothingCanBeWritten)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("findes-ikke/side.pdf"));
    const QString error = WriteWholeFile(missing, "data");
    EXPECT_TRUE(error.startsWith(QStringLiteral("Filen"))) << error.toStdString();
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("mappen findes ikke"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString folder = dir.path();
    EXPECT_FALSE(WriteWholeFile(folder, "data").isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A name is the bytes the system has, UTF-8 or not (an old disk's Latin-1
// "å"): written under that name, and shown escaped in a message.
TEST(WriteWholeFile, KeepsANameThatIsNotUtf8AsItsBytes)
{
    QTemporaryDir dir;
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    const std::string deck = folder + "/deck\xE5.nec";
    EXPECT_EQ(WriteWholeFile(deck, "deck"), QString());
    // Qt's own listing cannot name it: it is found, and removed, by its bytes.
    EXPECT_EQ(::unlink(deck.c_str()), 0) << "written under another name";
    EXPECT_EQ(Entries(dir), QStringList()) << "nothing else beside it";

    const QString error = WriteWholeFile(folder + "/mapp\xE5/deck.nec", "deck");
    EXPECT_TRUE(error.contains(QStringLiteral("/mapp\\xE5/deck.nec\" kunne ikke skrives: mappen "
                                              "findes ikke.")))
        << error.toStdString();
}

TEST(WriteWholeFile, AFullDeviceIsReportedAndNeverReplaced)
{
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full))
        GTEST_SKIP() << "no /dev/full on this system";
    EXPECT_TRUE(WriteWholeFile(full, QByteArray(100000, 'x'))
                    .endsWith(QStringLiteral("der er ikke plads på disken.")));
    struct stat info {};
    ASSERT_EQ(stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(WriteWholeFile, APipeIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("ud"));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    std::string received;
    std::thread reader([&] {
        std::ifstream in(QFile::encodeName(pipe).toStdString(), std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
    });
    const QString error = WriteWholeFile(pipe, "gennem røret");
    reader.join();

    EXPECT_EQ(error, QString());
    EXPECT_EQ(received, std::string("gennem røret"));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// The printer's side of a PDF: a page with one word, and ways for it to fail.
class PrintWholePdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_target = m_dir.filePath(QStringLiteral("side.pdf"));
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_target);
    }

    static bool DrawPage(QPrinter &printer)
    {
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        painter.drawText(100, 100, QStringLiteral("Korvatin"));
        return painter.end();
    }

    QTemporaryDir m_dir;
    QString m_target;
    QPrinter m_printer;
};

TEST_F(PrintWholePdfTest, AFinishedPageReachesTheTarget)
{
    EXPECT_EQ(PrintWholePdf(m_printer, DrawPage), QString());
    const QByteArray pdf = ReadAll(m_target);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(m_printer.outputFileName(), m_target);
    EXPECT_EQ(Entries(m_dir), QStringList{QStringLiteral("side.pdf")});
}

TEST_F(PrintWholePdfTest, APrinterThatWillNotOpenLeavesNoFile)
{
    EXPECT_EQ(PrintWholePdf(m_printer, [](QPrinter &) { return false; }),
              QString::fromUtf8(kPrinterFailedMessage));
    EXPECT_FALSE(QFileInfo::exists(m_target));
    EXPECT_EQ(m_printer.outputFileName(), m_target);
}

// Output that fails at the end: the page is drawn, but the disk fills before
// the PDF's trailer is written. An older printout in the target stays whole.
TEST_F(PrintWholePdfTest, APageCutShortAtTheEndIsReportedAndTheOldFileKept)
{
    Write(m_target, "an older printout");
    const QString error = PrintWholePdf(m_printer, [](QPrinter &printer) {
        const bool drawn = DrawPage(printer);
        QFile::resize(printer.outputFileName(), 8192);
        return drawn;
    });
    EXPECT_TRUE(error.startsWith(QStringLiteral("Filen"))) << error.toStdString();
    EXPECT_EQ(ReadAll(m_target), "an older printout");
}

// The same page cut short, but because the temporary folder's disk is full:
// the room tried beside the draft meets /dev/full, the device that answers
// every write with ENOSPC. The person is told of the full disk.
TEST_F(PrintWholePdfTest, APageCutShortByAFullDiskIsToldAsAFullDisk)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    Write(m_target, "an older printout");
    const auto cutShort = [](QPrinter &printer) {
        const bool drawn = DrawPage(printer);
        QFile::resize(printer.outputFileName(), 8192);
        return drawn;
    };
    const auto fullDisk = [](const std::string &, std::string_view bytes) {
        return WriteFileBytes("/dev/full", bytes);
    };
    const QString error = PrintWholePdf(m_printer, cutShort, fullDisk);
    EXPECT_TRUE(error.contains(QStringLiteral("der er ikke plads på disken")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(QDir::tempPath()))) << error.toStdString();
    EXPECT_EQ(ReadAll(m_target), "an older printout");

    // With room left, the same cut is the printer's, not the disk's.
    const QString roomLeft = PrintWholePdf(m_printer, cutShort);
    EXPECT_TRUE(roomLeft.contains(QStringLiteral("siden blev ikke skrevet færdig")))
        << roomLeft.toStdString();
}
