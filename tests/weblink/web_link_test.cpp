/*
 * Checks that opening a web address starts the program named in a registered command with the
 * address as its one argument, or starts nothing when the command names no program. The first
 * tests pass a canned registry answer and a recording launcher into OpenInBrowser, then inspect
 * the recorded starts, so no real browser runs. The fixture for Unix other than macOS calls the
 * one-argument overload instead and steers it through PATH, which belongs to the whole process and
 * is therefore put back after each test. Another test ties the download address and link text to
 * the host set at build time.
 */
#include "ui/web_link.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using korvatin::CommandLookup;
using korvatin::OpenInBrowser;
using korvatin::RegisteredCommand;

class FakeRegistry : public korvatin::BrowserRegistry
{
public:
    explicit FakeRegistry(RegisteredCommand command) : m_command(std::move(command)) {}
    RegisteredCommand htmlOpenCommand() const override { return m_command; }

private:
    RegisteredCommand m_command;
};

struct Start
{
    QString program;
    QStringList arguments;
};

// Keeps each requested start instead of running anything, and answers with the fixed result given
// at construction.
class RecordingLauncher : public korvatin::ProgramLauncher
{
public:
    explicit RecordingLauncher(bool starts = true) : m_starts(starts) {}
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Recorded before the answer is given, so a start that reports failure still leaves an
        // entry; the failing-browser test counts on finding one.
        starts.push_back({program, arguments});
        return m_starts;
    }
    std::vector<Start> starts;

private:
    bool m_starts = true;
};

const QString kAddress = QStringLiteral("http://www.example.org/dab/download.htm");

// One row of the table below. The strings are plain pointers, so they must outlive the tests, as
// literals do.
struct CommandCase
{
    const char *name;
    CommandLookup lookup;
    const char *command;
    const char *program; // nullptr: nothing may be started and the answer is false
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase; without it a failure would show the raw bytes of the struct.
void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class RegisteredCommandTest : public testing::TestWithParam<CommandCase>
{
};

TEST_P(RegisteredCommandTest, StartsTheProgramOfTheCommandWithTheAddressAlone)
{
    const CommandCase &c = GetParam();
    const FakeRegistry registry({c.lookup, QString::fromUtf8(c.command)});
    RecordingLauncher launcher;

    const bool opened = OpenInBrowser(kAddress, registry, launcher);

    // A null program must be caught here, before it is used as a string below, and there would be
    // no recorded start to look at either.
    if (c.program == nullptr) {
        EXPECT_FALSE(opened);
        EXPECT_TRUE(launcher.starts.empty());
        return;
    }
    EXPECT_TRUE(opened);
    // Fatal on purpose: with no start recorded, the indexing that follows would read past the end
    // of the vector.
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, QString::fromUtf8(c.program));
    // Comparing the whole list also proves that the command's own options and placeholders are
    // dropped: "-nohome" or "%1" showing up beside the address would fail.
    EXPECT_EQ(launcher.starts[0].arguments, QStringList{kAddress});
}

// Quoted programs may contain blanks, while unquoted ones end at the first blank after any leading
// ones: " \t/usr/bin/firefox %u" gives "/usr/bin/firefox". An opening quote without a partner is
// dropped and the blank rule applies. The lambda turns each name into part of the test name, so
// names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    WebLink, RegisteredCommandTest,
    testing::Values(CommandCase{"quoted_path_and_option", CommandLookup::Found,
                                R"("C:\Programmer\Browser\browser.exe" -nohome)",
                                R"(C:\Programmer\Browser\browser.exe)"},
                    CommandCase{"quoted_path_with_blanks", CommandLookup::Found,
                                R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome)",
                                R"(C:\Program Files\Internet Explorer\iexplore.exe)"},
                    CommandCase{"quoted_path_and_quoted_placeholder", CommandLookup::Found,
                                R"("C:\Program Files\Browser\b.exe" "%1")",
                                R"(C:\Program Files\Browser\b.exe)"},
                    CommandCase{"quoted_path_alone", CommandLookup::Found, R"("/usr/bin/xdg-open")",
                                "/usr/bin/xdg-open"},
                    CommandCase{"unquoted_path_and_option", CommandLookup::Found,
                                R"(C:\PROGRA~1\Browser\browser.exe -nohome %1)",
                                R"(C:\PROGRA~1\Browser\browser.exe)"},
                    CommandCase{"unquoted_path_after_blanks", CommandLookup::Found,
                                " \t/usr/bin/firefox %u", "/usr/bin/firefox"},
                    CommandCase{"unquoted_path_alone", CommandLookup::Found, "/usr/bin/firefox",
                                "/usr/bin/firefox"},
                    CommandCase{"single_stray_quote", CommandLookup::Found,
                                R"("C:\browser.exe -nohome)", R"(C:\browser.exe)"},
                    CommandCase{"key_absent", CommandLookup::KeyAbsent, "", nullptr},
                    CommandCase{"value_empty", CommandLookup::ValueEmpty, "", nullptr},
                    CommandCase{"value_not_text", CommandLookup::NotText, "", nullptr},
                    CommandCase{"found_but_empty", CommandLookup::Found, "", nullptr},
                    CommandCase{"only_blanks", CommandLookup::Found, "  \t ", nullptr},
                    CommandCase{"empty_quotes", CommandLookup::Found, R"("" -nohome)", nullptr},
                    CommandCase{"blanks_in_quotes", CommandLookup::Found, R"("   " -nohome)",
                                nullptr},
                    CommandCase{"lone_quote", CommandLookup::Found, R"(")", nullptr}),
    [](const testing::TestParamInfo<CommandCase> &info) { return info.param.name; });

TEST(WebLink, AddressIsHandedOverVerbatimAsOneArgument)
{
    // Blanks, quotes and shell characters must reach the browser untouched.
    const QStringList addresses{
        kAddress,
        QStringLiteral("http://www.example.org/dab/download.htm?a=1&b=2;c=$(x) d"),
        QStringLiteral("http://www.example.org/\"quoted\" 'single' `back`"),
    };
    const FakeRegistry registry({CommandLookup::Found, QStringLiteral("\"/usr/bin/browser\" %1")});
    for (const QString &address : addresses) {
        // A fresh launcher for each address keeps the expected count at one on every round.
        RecordingLauncher launcher;
        ASSERT_TRUE(OpenInBrowser(address, registry, launcher));
        ASSERT_EQ(launcher.starts.size(), 1u);
        EXPECT_EQ(launcher.starts[0].arguments, QStringList{address}) << address.toStdString();
    }
}

// The result tells whether a command was found to start, not whether the program ran: the launcher
// answers false, yet true is expected.
TEST(WebLink, BrowserThatFailsToStartStillCountsAsOpened)
{
    const FakeRegistry registry({CommandLookup::Found, QStringLiteral("\"C:\\b.exe\"")});
    RecordingLauncher launcher(false);
    EXPECT_TRUE(OpenInBrowser(kAddress, registry, launcher));
    EXPECT_EQ(launcher.starts.size(), 1u);
}

TEST(WebLink, AddressAndLinkTextComeFromTheConfiguredHost)
{
    // The macro must expand to a string literal. QUrl reports hosts in lower case and without a
    // port, so a configured host with capitals or a port would fail the host comparison below.
    const QString host = QStringLiteral(CONFIGURED_DOWNLOAD_HOST);
    EXPECT_EQ(korvatin::DownloadPageAddress(), "http://" + host + "/dab/download.htm");
    EXPECT_EQ(korvatin::DownloadLinkText(), host + "/dab");

    const QUrl url(korvatin::DownloadPageAddress(), QUrl::StrictMode);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "http");
    EXPECT_EQ(url.host(), host);
    EXPECT_EQ(url.path(), "/dab/download.htm");
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

// The real opener: a stand-in xdg-open first on PATH records what it was
// started with. Its folder has a blank in its name, so a path cut at the
// blank would not find it.
class DesktopOpenerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedPath = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

    QString folder() const { return m_dir.path(); }

    void putFirstOnPath(const QString &dir)
    {
        // The old PATH stays behind the new folder because the script itself needs dirname and mv
        // from it.
        qputenv("PATH", QFile::encodeName(dir) + ':' + m_savedPath);
    }

    // Writes a stand-in that records its argument count and arguments, one
    // a line, next to itself; written aside and renamed so that a reader
    // never sees half a record.
    void writeStandIn()
    {
        QFile script(folder() + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "here=$(dirname -- \"$0\")\n"
                     "printf '%s\\n' \"$#\" \"$@\" > \"$here/args.part\"\n"
                     "mv -- \"$here/args.part\" \"$here/args\"\n");
        // Closing writes out the buffered text, so the script is complete before anything runs it.
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Polls every 20 ms for up to two minutes and returns an empty array if no record can be
    // opened, which then fails the caller's comparison.
    QByteArray waitForRecord() const
    {
        QFile record(folder() + "/args");
        // Generous: a loaded machine may take its time to start a shell, and
        // the wait ends as soon as the record is there.
        const QDeadlineTimer deadline(120000);
        while (!record.exists() && !deadline.hasExpired())
            QThread::msleep(20);
        if (!record.open(QIODevice::ReadOnly))
            return {};
        return record.readAll();
    }

private:
    // The X's are replaced by random characters, and the folder is removed with the fixture
    // object.
    QTemporaryDir m_dir{QDir::tempPath() + "/web link XXXXXX"};
    QByteArray m_savedPath;
};

TEST_F(DesktopOpenerTest, StartsXdgOpenWithTheAddressAsItsOneArgument)
{
    writeStandIn();
    putFirstOnPath(folder());
    const QString address = QStringLiteral("http://www.example.org/dab/download.htm?a=1&b=$(x) c");

    EXPECT_TRUE(OpenInBrowser(address));

    // The leading 1 is the argument count; an address split at its blank before "c" would record 2
    // and an extra line.
    EXPECT_EQ(waitForRecord().toStdString(), "1\n" + address.toStdString() + "\n");
}

TEST_F(DesktopOpenerTest, NoOpenerOnPathMeansNoBrowser)
{
    // PATH holds nothing but the still empty folder, since writeStandIn is not called, so an
    // xdg-open installed on the machine cannot be found.
    qputenv("PATH", QFile::encodeName(folder()));
    EXPECT_FALSE(OpenInBrowser(korvatin::DownloadPageAddress()));
}

#endif

} // namespace
