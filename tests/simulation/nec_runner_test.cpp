#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "presentation/refusal_text.h"

namespace korvatin::sim {
namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The runner's failure in the words the person reads.
QString Worded(const QSignalSpy &failed)
{
    return QString::fromStdString(
        present::FailureText(failed.first().first().value<SimulationFailure>()));
}

QString Fixture(const QString &name)
{
    return QStringLiteral(KORVATIN_NEC_FIXTURES "/") + name;
}

// Stand-ins for nec2c: small shell scripts that are called as nec2c is,
// `program -i deck -o result`, and first note the folder they run in.
class FakeNec
{
public:
    QString Write(const QString &name, const QByteArray &body, bool executable = true)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\npwd > '" + Log("cwd").toUtf8() + "'\n" + body + "\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QString Log(const QString &name) const { return m_dir.filePath(QStringLiteral("log-") + name); }
    // The private folder the runner gave the stand-in, as it saw it.
    QString RunFolder() const { return QString::fromUtf8(ReadAll(Log("cwd")).trimmed()); }

private:
    QTemporaryDir m_dir;
};

const QString kDeck = QStringLiteral("CM a deck\nCE\nEN\n");

// How long a test waits for a stand-in's answer. The wait ends as soon as the
// answer comes, so it can be long enough for a machine under heavy load.
constexpr int kPatienceMs = 120000;

TEST(Nec2cRunnerTest, RunsTheProgramWithAnArgumentListInAPrivateFolderAndRemovesIt)
{
    FakeNec fake;
    const QString program = fake.Write(
        "nec2c", "printf '%s\\n' \"$@\" > '" + fake.Log("args").toUtf8() + "'\ncp \"$2\" '" +
                     fake.Log("deck").toUtf8() + "'\ncp '" + Fixture("yagi3.out").toUtf8() +
                     "' \"$4\"");
    Nec2cRunner runner;
    runner.setProgram(program);
    QSignalSpy finished(&runner, &NecRunner::finished);
    QSignalSpy failed(&runner, &NecRunner::failed);

    runner.start(kDeck);
    EXPECT_TRUE(runner.isRunning());
    ASSERT_TRUE(finished.wait(kPatienceMs));
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toString().toLatin1(), ReadAll(Fixture("yagi3.out")));
    EXPECT_FALSE(runner.isRunning());

    const QString folder = fake.RunFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Names inside the folder nec2c runs in: nec2c refuses a path of 76
    // characters or more, which a long TMPDIR gives.
    EXPECT_EQ(QString::fromUtf8(ReadAll(fake.Log("args"))),
              QStringLiteral("-i\ndeck.nec\n-o\nresult.out\n"));
    EXPECT_TRUE(folder.startsWith(QDir::tempPath() + QStringLiteral("/korvatin-nec-")))
        << folder.toStdString();
    EXPECT_EQ(ReadAll(fake.Log("deck")), kDeck.toUtf8());
    EXPECT_FALSE(QDir(folder).exists()) << "the private folder is removed";
}

struct FailureCase
{
    const char *name;
    QByteArray body;      // the stand-in's script; empty: no program there at all
    bool executable;
    const char *message;  // a part of the Danish failure text
    // The runner's time limit; 0: its own, a minute, which no stand-in but
    // the endless one comes near however loaded the machine is.
    int timeLimitMs = 0;
};

class Nec2cRunnerFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(Nec2cRunnerFailureTest, FailsOnceWithADanishReasonAndCleansUp)
{
    const FailureCase &c = GetParam();
    FakeNec fake;
    Nec2cRunner runner;
    if (c.timeLimitMs > 0)
        runner.setTimeLimitMs(c.timeLimitMs);
    runner.setProgram(c.body.isEmpty() ? fake.Log("no-such-program")
                                       : fake.Write("nec2c", c.body, c.executable));
    QSignalSpy finished(&runner, &NecRunner::finished);
    QSignalSpy failed(&runner, &NecRunner::failed);

    runner.start(kDeck);
    ASSERT_TRUE(failed.wait(kPatienceMs));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(finished.count(), 0);
    const QString message = Worded(failed);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    // Whatever nec2c wrote, the person reads one short printable sentence.
    EXPECT_LE(message.size(), 400) << message.toStdString();
    for (const QChar c : message)
        EXPECT_TRUE(c.isPrint()) << message.toStdString();
    EXPECT_FALSE(runner.isRunning());
    if (const QString folder = fake.RunFolder(); !folder.isEmpty()) {
        EXPECT_FALSE(QDir(folder).exists());
    }
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, Nec2cRunnerFailureTest,
    ::testing::Values(
        FailureCase{"Missing", {}, true, "blev ikke fundet eller kunne ikke startes"},
        FailureCase{"NotExecutable", "exit 0", false, "Installer pakken nec2c"},
        FailureCase{"Crash", "kill -SEGV $$", true, "nec2c gik ned under beregningen"},
        FailureCase{"ExitCodeWithComplaint",
                    "echo ' NO SEGMENT HAS AN ITAG OF 1' > \"$4\"\nexit 255", true,
                    "fejlkode 255. Dens sidste besked var: \"NO SEGMENT HAS AN ITAG OF 1\""},
        FailureCase{"ExitCodeOnStderr", "echo 'cannot open deck' >&2\nexit 1", true,
                    "fejlkode 1. Dens sidste besked var: \"cannot open deck\""},
        FailureCase{"NoResultFile", "exit 0", true, "nec2c skrev ingen resultater"},
        FailureCase{"BannerAndAbort",
                    "printf '  ____\\n |  NUMERICAL  |\\n |____|\\n' > \"$4\"\n"
                    "echo 'nec2c: Error reading input file - aborting' >&2\nexit 253",
                    true,
                    "fejlkode 253. Dens sidste besked var: \"nec2c: Error reading input file - "
                    "aborting\""},
        FailureCase{"NothingUsable", "echo 'hello' > \"$4\"", true, "\"hello\""},
        // Only the limit can end the stand-in, however late a loaded
        // machine lets it fire.
        FailureCase{"TimeLimit", "exec sleep 30", true,
                    "nec2c var ikke færdig efter 0,3 sekunder", 300},
        FailureCase{"ResultALinkToADevice", "ln -s /dev/zero \"$4\"", true,
                    "nec2c's resultatfil kunne ikke læses"},
        FailureCase{"ResultALinkToAFile", "echo 'hello' > out\nln -s out \"$4\"", true,
                    "nec2c's resultatfil kunne ikke læses"},
        FailureCase{"ResultAPipe", "mkfifo \"$4\"", true,
                    "nec2c's resultatfil var ikke en almindelig fil"},
        FailureCase{"ResultAFolder", "mkdir \"$4\"", true,
                    "nec2c's resultatfil var ikke en almindelig fil"},
        FailureCase{"ResultBeyondAnyDeck", "truncate -s 65M \"$4\"", true,
                    "nec2c's resultatfil var større end 64 MB"},
        FailureCase{"ComplaintWithControlCharacters",
                    "printf 'bad \\033[2J\\033]0;title\\007deck\\r\\n' >&2\nexit 1", true,
                    "Dens sidste besked var: \"bad ?[2J?]0;title?deck\""},
        FailureCase{"EndlessComplaint",
                    "head -c 100000 /dev/zero | tr '\\0' x >&2\nexit 1", true,
                    "Dens sidste besked var: \"xxxxxxxxxx"}),
    [](const auto &info) { return std::string(info.param.name); });

// A full disk, met by a writer that sends the files it names to /dev/full
// (the system's device that answers every write with ENOSPC), is told as a
// full disk, whether it refuses the deck or nec2c's result is cut short.
struct FullDiskCase
{
    const char *name;
    QByteArray body;     // the stand-in's script
    bool deckRefused;    // the disk is full before the deck is written
    const char *message; // a part of the Danish failure text
};

class Nec2cRunnerFullDiskTest : public ::testing::TestWithParam<FullDiskCase>
{
};

TEST_P(Nec2cRunnerFullDiskTest, IsToldAsAFullDisk)
{
    const FullDiskCase &c = GetParam();
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this system";
    FakeNec fake;
    QByteArray body = c.body;
    body.replace("FIXTURE", QFile::encodeName(Fixture(QStringLiteral("yagi3.out"))));
    Nec2cRunner runner;
    runner.setProgram(fake.Write("nec2c", body));
    const bool deckRefused = c.deckRefused;
    runner.setFileWriter([deckRefused](const std::string &path, std::string_view bytes) {
        const bool deck = path.ends_with("/deck.nec");
        return WriteFileBytes(deck && !deckRefused ? path : "/dev/full", bytes);
    });
    QSignalSpy finished(&runner, &NecRunner::finished);
    QSignalSpy failed(&runner, &NecRunner::failed);

    runner.start(kDeck);
    ASSERT_TRUE(failed.wait(kPatienceMs));
    EXPECT_EQ(finished.count(), 0);
    const QString message = Worded(failed);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("der er ikke plads på disken")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(QDir::tempPath())))
        << message.toStdString();
    EXPECT_EQ(fake.RunFolder().isEmpty(), c.deckRefused) << "nec2c runs only with its deck";
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, Nec2cRunnerFullDiskTest,
    ::testing::Values(FullDiskCase{"DeckRefused", "exit 0", true,
                                   "Simuleringen kunne ikke begynde"},
                      FullDiskCase{"ResultCutShort", "head -c 3000 'FIXTURE' > \"$4\"", false,
                                   "nec2c kunne ikke skrive sine resultater færdig"},
                      FullDiskCase{"NoResultAtAll", "exit 0", false,
                                   "nec2c kunne ikke skrive sine resultater færdig"},
                      FullDiskCase{"ResultRefusedWithAnExitCode", "echo 'write error' >&2\nexit 1",
                                   false, "nec2c kunne ikke skrive sine resultater færdig"}),
    [](const auto &info) { return std::string(info.param.name); });

// Freed memory waits in the address sanitizer's quarantine, so there the
// resident size says nothing about what the runner keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif

long LargestResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Hundreds of megabytes on nec2c's standard output cost the runner no more
// than the end it keeps, where nec2c's last words stand.
TEST(Nec2cRunnerTest, KeepsOnlyTheEndOfAFloodOfOutput)
{
    constexpr long kFloodMiB = 200;
    FakeNec fake;
    Nec2cRunner runner;
    runner.setProgram(fake.Write(
        "nec2c", "head -c " + QByteArray::number(kFloodMiB * 1024 * 1024) +
                     " /dev/zero\necho\necho 'last words'\nexit 3"));
    runner.setTimeLimitMs(kPatienceMs);
    QSignalSpy failed(&runner, &NecRunner::failed);
    const long before = LargestResidentKiB();

    runner.start(kDeck);
    ASSERT_TRUE(failed.wait(2 * kPatienceMs));
    const QString message = Worded(failed);
    EXPECT_TRUE(message.contains(QStringLiteral("fejlkode 3. Dens sidste besked var: \"last words\"")))
        << message.toStdString();
    if (kResidentSizeTells) {
        EXPECT_LT(LargestResidentKiB() - before, kFloodMiB * 1024 / 4)
            << "the runner kept much of the flood";
    }
}

TEST(Nec2cRunnerTest, CancelEndsTheRunWithoutASignalAndAllowsANewOne)
{
    FakeNec fake;
    const QString slow = fake.Write("slow", "exec sleep 30");
    Nec2cRunner runner;
    runner.setProgram(slow);
    QSignalSpy finished(&runner, &NecRunner::finished);
    QSignalSpy failed(&runner, &NecRunner::failed);

    runner.start(kDeck);
    QTRY_VERIFY_WITH_TIMEOUT(!fake.RunFolder().isEmpty(), kPatienceMs);
    const QString folder = fake.RunFolder();
    runner.cancel();
    EXPECT_FALSE(runner.isRunning());
    EXPECT_FALSE(QDir(folder).exists());
    QTest::qWait(50);
    EXPECT_EQ(finished.count() + failed.count(), 0);

    runner.setProgram(fake.Write("quick", "cp '" + Fixture("yagi3.out").toUtf8() + "' \"$4\""));
    runner.start(kDeck);
    ASSERT_TRUE(finished.wait(kPatienceMs));
    EXPECT_EQ(failed.count(), 0);
}

// A runner that answers at once, inside start(), or from the event loop.
class ScriptedRunner : public NecRunner
{
public:
    bool m_synchronous = false;
    bool m_succeed = true;
    QString m_answer;
    SimulationFailure m_failure = Failure(FailureKind::Crashed);
    int m_starts = 0;

    void start(const QString &) override
    {
        ++m_starts;
        if (m_synchronous)
            Answer();
        else
            QTimer::singleShot(0, this, &ScriptedRunner::Answer);
    }
    void cancel() override {}
    bool isRunning() const override { return false; }

private:
    void Answer()
    {
        if (m_succeed)
            emit finished(m_answer);
        else
            emit failed(m_failure);
    }
};

TEST(RunDeckBlockingTest, ReturnsTheAnswerWhetherItCameAtOnceOrLater)
{
    for (const bool synchronous : {true, false}) {
        for (const bool succeed : {true, false}) {
            ScriptedRunner runner;
            runner.m_synchronous = synchronous;
            runner.m_succeed = succeed;
            runner.m_answer = QStringLiteral("svar");
            const RunOutcome outcome = RunDeckBlocking(runner, kDeck);
            EXPECT_EQ(outcome.ok, succeed);
            if (succeed)
                EXPECT_EQ(outcome.output, QStringLiteral("svar"));
            else
                EXPECT_EQ(outcome.failure.kind, FailureKind::Crashed);
            EXPECT_EQ(runner.m_starts, 1);
        }
    }
}

TEST(SimulateBlockingTest, RefusesAModelItCannotCutWithoutStartingTheEngine)
{
    ScriptedRunner runner;
    YagiModel model; // nothing calculated
    const SimulationOutcome outcome = SimulateBlocking(runner, model);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(present::FailureText(outcome.failure).starts_with("Antennen kan ikke simuleres"));
    EXPECT_EQ(runner.m_starts, 0);
}

TEST(SimulateBlockingTest, PassesOnTheRunnersFailureAndTheReadersComplaint)
{
    YagiModel model;
    model.elementCount = 3;
    model.spacingCm = 32.99;
    model.reflectorCm = 63.2;
    model.dipoleCm = 59.77;
    model.directorCm = 59.51;
    model.rodDiameterCm = 0.8;
    model.endGapCm = 0.6;
    model.centreMHz = 227.36;
    model.bandLowMHz = 221.68;
    model.bandHighMHz = 233.04;

    ScriptedRunner failing;
    failing.m_succeed = false;
    failing.m_failure = Failure(FailureKind::TimeLimit);
    failing.m_failure.seconds = 60;
    EXPECT_EQ(present::FailureText(SimulateBlocking(failing, model).failure),
              "nec2c var ikke færdig efter 60 sekunder, så simuleringen blev afbrudt.");

    ScriptedRunner garbled;
    garbled.m_answer = QString::fromLatin1(ReadAll(Fixture("truncated.out")));
    const SimulationOutcome outcome = SimulateBlocking(garbled, model);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failure.kind, FailureKind::Incomplete);
    EXPECT_NE(present::FailureText(outcome.failure).find("ufuldstændigt"), std::string::npos);
}

} // namespace
} // namespace korvatin::sim
