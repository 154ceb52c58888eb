#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/options.h"
#include "presentation/refusal_text.h"
#include "engine/number_text.h"
#include "expected_reports.h"
#include "run_program.h"

using namespace korvatin;
using namespace korvatin::test;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FolderEntries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

struct Refusal
{
    const char *name;
    QStringList arguments;
    QStringList said; // what the message line must say: the option and what is allowed
};

class RefusedCommandLine : public ::testing::TestWithParam<Refusal>
{
};

const QString kDigitsAndComma = QStringLiteral("cifferne 0 - 9 og ét komma");
// A number of the build, read as every face reads a typed number.
const QString kTypedDigits = QStringLiteral("cifrene 0 - 9 og højst ét komma");

// An argument of 100 KB, as a paste gone wrong gives, its beginning and end told apart.
const QString kHugeWord = QStringLiteral("begynd") + QString(100000, QLatin1Char('x')) +
                          QStringLiteral("slut");
// What a refusal shows of it.
const QString kHugeWordQuoted = QStringLiteral("\"begyndxxx");

} // namespace

// A refused command line ends with status 2, one Danish line naming the
// option and what it allows, then the usage; and it writes nothing, not even
// the page it was asked for.
TEST_P(RefusedCommandLine, EndsWithStatusTwoOneLineAndTheUsage)
{
    const Refusal &c = GetParam();
    QTemporaryDir dir;
    const ProgramRun run = RunKorvatin(c.arguments, InFolder(dir.path()));

    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QString line = FirstLine(run.err);
    EXPECT_TRUE(line.startsWith(QStringLiteral("korvatin: "))) << line.toStdString();
    EXPECT_LT(line.size(), 600) << "a line to read, whatever was typed";
    for (const QString &said : c.said)
        EXPECT_TRUE(line.contains(said)) << "missing \"" << said.toStdString() << "\" in "
                                         << line.toStdString();
    const QStringList lines = QString::fromUtf8(run.err).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Brug: korvatin"))) << "the usage follows";
    EXPECT_EQ(FolderEntries(dir), QStringList()) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedCommandLine,
    ::testing::Values(
        Refusal{"UnknownOption",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "5", "--colour",
                       "red"}),
                Words({"\"--colour\"", "--report", "--pdf"})},
        Refusal{"MissingValue", Words({"--pdf", "side.pdf", "--channel", "05", "--elements"}),
                Words({"--elements", "3 til 7"})},
        Refusal{"MissingFile", Words({"--pdf", "--channel", "05", "--elements", "5"}),
                Words({"--pdf", "FIL"})},
        Refusal{"MissingDeckFile", Words({"--nec", "--channel", "05", "--elements", "5"}),
                Words({"--nec", "FIL"})},
        Refusal{"MissingTouchstoneFile", Words({"--s1p", "--channel", "05", "--elements", "5"}),
                Words({"--s1p", "FIL"})},
        Refusal{"CorrectWithTheTouchstoneFile",
                Words({"--s1p", "a.s1p", "--correct", "--channel", "05", "--elements", "5"}),
                Words({"--correct", "--simulate", "--s1p"})},
        Refusal{"MeasuredAtNowhereKnown",
                Words({"--compare", "m.s1p", "--measured-at", "balun", "--channel", "12C",
                       "--elements", "5"}),
                Words({"--measured-at", "cable", "dipole", "\"balun\""})},
        Refusal{"CableOfNoKnownKind",
                Words({"--compare", "m.s1p", "--cable", "rg6", "--channel", "12C", "--elements",
                       "5"}),
                Words({"--cable", "foam", "solid", "\"rg6\""})},
        Refusal{"CableLengthWithAPoint",
                Words({"--compare", "m.s1p", "--cable-length", "12.5", "--channel", "12C",
                       "--elements", "5"}),
                Words({"--cable-length", "\"12.5\"", "komma"})},
        Refusal{"CableLengthOfNothing",
                Words({"--compare", "m.s1p", "--cable-length", "0", "--channel", "12C",
                       "--elements", "5"}),
                Words({"--cable-length", "\"0\"", "over 0", "100 m"})},
        Refusal{"CableLengthWithoutAComparison",
                Words({"--simulate", "--cable-length", "12", "--channel", "12C", "--elements",
                       "5"}),
                Words({"--cable-length", "--compare"})},
        Refusal{"MeasuredAtWithoutAComparison",
                Words({"--simulate", "--measured-at", "cable", "--channel", "12C", "--elements",
                       "5"}),
                Words({"--measured-at", "--compare"})},
        Refusal{"GoalNamesNoAim",
                Words({"--simulate", "--correct", "--goal", "max", "--channel", "12C",
                       "--elements", "5"}),
                Words({"--goal", "fb", "gain", "\"max\""})},
        Refusal{"GoalWithoutTheCorrection",
                Words({"--verdict", "--goal", "gain", "--channel", "12C", "--elements", "5"}),
                Words({"--goal", "--verdict", "--correct"})},
        Refusal{"GoalWithTheReport",
                Words({"--report", "--goal", "gain", "--channel", "12C", "--elements", "5"}),
                Words({"--goal", "--cutlist", "--report"})},
        Refusal{"ValueToAFlag", Words({"--report=ja", "--channel", "05", "--elements", "5"}),
                Words({"--report", "ingen værdi"})},
        Refusal{"StrayWord", Words({"--report", "05", "--elements", "5"}),
                Words({"\"05\"", "--"})},
        Refusal{"GivenTwice",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "5", "--elements",
                       "6"}),
                Words({"--elements", "én gang"})},
        Refusal{"EightElements", Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "8"}),
                Words({"--elements", "\"8\"", "3, 4, 5, 6 eller 7"})},
        Refusal{"NoElements", Words({"--pdf", "side.pdf", "--channel", "05"}),
                Words({"--elements", "3 til 7"})},
        Refusal{"Spacing015WithSixElements",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "6", "--spacing",
                       "0,15"}),
                Words({"--spacing", "6 elementer", "0,20, 0,25 eller 0,30"})},
        Refusal{"Spacing030WithThreeElements",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "3", "--spacing",
                       "0,30"}),
                Words({"--spacing", "3 elementer", "kun være 0,25"})},
        Refusal{"SpacingNotOffered",
                Words({"--report", "--channel", "05", "--elements", "5", "--spacing", "0,2"}),
                Words({"--spacing", "0,15, 0,20, 0,25 eller 0,30"})},
        Refusal{"ChannelAndFrequency",
                Words({"--pdf", "side.pdf", "--channel", "05", "--frequency", "200", "--elements",
                       "5"}),
                Words({"--channel", "--frequency", "præcis én"})},
        Refusal{"NeitherChannelNorFrequency", Words({"--pdf", "side.pdf", "--elements", "5"}),
                Words({"--channel", "--frequency", "præcis én"})},
        Refusal{"UnknownChannel", Words({"--pdf", "side.pdf", "--channel", "70", "--elements", "5"}),
                Words({"--channel", "\"70\"", "02 til 04", "21 til 69", "12C"})},
        Refusal{"ChannelWithoutItsZero",
                Words({"--report", "--channel", "5", "--elements", "5"}),
                Words({"--channel", "\"5\"", "05 til 12"})},
        Refusal{"FrequencyWithAPoint",
                Words({"--pdf", "side.pdf", "--frequency", "226.5", "--elements", "5"}),
                {QStringLiteral("--frequency"), kDigitsAndComma}},
        Refusal{"FrequencyZero", Words({"--pdf", "side.pdf", "--frequency", "0,0", "--elements", "5"}),
                Words({"--frequency", "større end 0"})},
        Refusal{"FrequencyEmpty", Words({"--report", "--frequency=", "--elements", "5"}),
                Words({"--frequency", "MHz"})},
        Refusal{"UnknownDipole",
                Words({"--report", "--channel", "05", "--elements", "5", "--dipole", "foldet"}),
                Words({"--dipole", "split", "folded"})},
        Refusal{"RodWithAPoint",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "5", "--rod", "0.8"}),
                {QStringLiteral("--rod"), kDigitsAndComma}},
        Refusal{"GapEmpty",
                Words({"--pdf", "side.pdf", "--channel", "05", "--elements", "5", "--gap="}),
                Words({"--gap", "Afstanden mellem dipolens ender er ikke udfyldt med et tal"})},
        Refusal{"TemplateTooLongToHold",
                {QStringLiteral("--report"), QStringLiteral("--channel"), QStringLiteral("05"),
                 QStringLiteral("--elements"), QStringLiteral("5"), QStringLiteral("--template"),
                 QString(400, QLatin1Char('9'))},
                Words({"--template", "Skabelonens diameter er ikke et tal, der kan regnes med"})},
        Refusal{"TwoThingsToDo",
                Words({"--report", "--pdf", "side.pdf", "--channel", "05", "--elements", "5"}),
                Words({"--report", "--pdf"})},
        Refusal{"DeckAndSimulation",
                Words({"--nec", "antenne.nec", "--simulate", "--channel", "05", "--elements", "5"}),
                Words({"--nec", "--simulate"})},
        Refusal{"CorrectWithTheReport",
                Words({"--report", "--correct", "--channel", "05", "--elements", "5"}),
                Words({"--correct", "--simulate", "--report"})},
        Refusal{"CorrectWithHelp", Words({"--help", "--correct"}),
                Words({"--correct", "--simulate", "--help"})},
        Refusal{"BoomWithTheReport",
                Words({"--report", "--channel", "05", "--elements", "5", "--boom", "2"}),
                Words({"--boom", "--cutlist", "--report"})},
        Refusal{"BoomWithAPoint",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--boom", "2.5"}),
                {QStringLiteral("--boom"), kTypedDigits}},
        Refusal{"NegativeBoom",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--boom=-2"}),
                {QStringLiteral("--boom"), kTypedDigits}},
        Refusal{"BoomEmpty", Words({"--cutlist", "--channel", "05", "--elements", "5", "--boom="}),
                Words({"--boom", "Bommens diameter er ikke udfyldt med et tal"})},
        Refusal{"UnknownMounting",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--mounting", "metal"}),
                Words({"--mounting", "\"metal\"", "above", "through", "insulated"})},
        Refusal{"VelocityFactorAboveOne",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--velocity-factor",
                       "1,2"}),
                Words({"--velocity-factor", "\"1,2\"", "mellem 0,5 og 1", "0,82", "0,66"})},
        Refusal{"VelocityFactorZero",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--velocity-factor",
                       "0"}),
                Words({"--velocity-factor", "mellem 0,5 og 1"})},
        Refusal{"VelocityFactorAbsurdlySmall",
                Words({"--cutlist", "--channel", "05", "--elements", "5", "--velocity-factor",
                       "0,0000000001"}),
                Words({"--velocity-factor", "\"0,0000000001\"", "mellem 0,5 og 1"})},
        Refusal{"VelocityFactorWithHelp", Words({"--help", "--velocity-factor", "0,66"}),
                Words({"--velocity-factor", "--cutlist", "--help"})},
        Refusal{"SpanWithTheReport",
                Words({"--report", "--span", "22-45", "--channel", "37", "--elements", "5"}),
                Words({"--span", "--simulate, --nec, --cutlist, --s1p, --build-sheet, --verdict eller --compare",
                       "--report"})},
        Refusal{"SpanOfAnUnknownChannel",
                Words({"--simulate", "--span", "22-70", "--channel", "37", "--elements", "5"}),
                Words({"--span", "\"22-70\"", "\"70\" er ikke en kanal", "21 til 69"})},
        Refusal{"SpanOfThreeChannels",
                Words({"--nec", "a.nec", "--span=22-30-45", "--channel", "37", "--elements", "5"}),
                Words({"--span", "FRA-TIL"})},
        Refusal{"SpanWithoutTheDesignsChannel",
                Words({"--simulate", "--span", "22-30", "--channel", "37", "--elements", "5"}),
                Words({"--span", "kanal 22 til 30", "omfatter ikke", "601,5 MHz"})},
        Refusal{"SpanWithoutTheTypedFrequency",
                Words({"--simulate", "--span", "11C-13B", "--frequency", "200", "--elements", "5"}),
                Words({"--span", "DAB-blok 11C til 13B", "200 MHz"})},
        // A span wider than the design's elements serve: no deck, no file.
        Refusal{"DeckOverVhfAndUhf",
                Words({"--nec", "d.nec", "--channel", "12C", "--elements", "5", "--spacing",
                       "0,20", "--dipole", "folded", "--span", "02-69"}),
                Words({"--span", "\"02-69\"", "bredere, end antennen kan tjene", "30 %"})},
        Refusal{"DeckFromABlockToUhf",
                Words({"--nec", "d.nec", "--channel", "12C", "--elements", "5", "--spacing",
                       "0,20", "--dipole", "folded", "--span", "12C-50"}),
                Words({"--span", "bredere, end antennen kan tjene"})},
        Refusal{"SimulationFromBandIToBandIII",
                Words({"--simulate", "--channel", "02", "--elements", "7", "--span", "02-12"}),
                Words({"--span", "bredere, end antennen kan tjene"})},
        Refusal{"CutListOverVhfAndUhf",
                Words({"--cutlist", "--channel", "12C", "--elements", "5", "--span", "02-69"}),
                Words({"--span", "bredere, end antennen kan tjene"})},
        Refusal{"VerdictOverTheWholeUhfBand",
                Words({"--verdict", "--channel", "37", "--elements", "7", "--span", "21-69"}),
                Words({"--span", "bredere, end antennen kan tjene"})},
        Refusal{"VerdictWithABoom",
                Words({"--verdict", "--channel", "37", "--elements", "7", "--boom", "2"}),
                Words({"--boom", "--cutlist", "--verdict"})},
        Refusal{"NothingToDo", Words({"--channel", "05", "--elements", "5"}),
                Words({"--report", "--pdf", "--help"})},
        Refusal{"HelpWithADesign", Words({"--help", "--channel", "05"}),
                Words({"--help", "--channel"})},
        // What is quoted stays on the one line, its strange characters escaped.
        Refusal{"StrayWordWithALineBreak", Words({"--report", "05\nkanal", "--elements", "5"}),
                Words({"\"05\\nkanal\""})},
        Refusal{"UnknownOptionWithATerminalEscape",
                Words({"--report", "--farve\x1b[31m", "--channel", "05", "--elements", "5"}),
                Words({"\"--farve\\x1B[31m\""})},
        Refusal{"ChannelWithALineSeparator",
                Words({"--report", "--channel", "05\u2028\r", "--elements", "5"}),
                Words({"--channel \"05\\u2028\\r\"", "ukendt kanal"})},
        Refusal{"ChannelWithARightToLeftOverride",
                Words({"--report", "--channel", "05\xE2\x80\xAE" "50", "--elements", "5"}),
                Words({"--channel \"05\\u202E50\"", "ukendt kanal"})},
        Refusal{"StrayWordOf100KB",
                {QStringLiteral("--report"), kHugeWord, QStringLiteral("--elements"),
                 QStringLiteral("5")},
                {QStringLiteral("uventet argument"), kHugeWordQuoted, QStringLiteral("xxx…xxx"),
                 QStringLiteral("xxxslut\"")}},
        Refusal{"UnknownOptionOf100KB",
                {QStringLiteral("--report"), QStringLiteral("--") + kHugeWord,
                 QStringLiteral("--channel"), QStringLiteral("05")},
                {QStringLiteral("ukendt tilvalg \"--begyndxxx"), QStringLiteral("xxx…xxx"),
                 QStringLiteral("xxxslut\"")}},
        Refusal{"ChannelOf100KB",
                {QStringLiteral("--report"), QStringLiteral("--channel"), kHugeWord,
                 QStringLiteral("--elements"), QStringLiteral("5")},
                {QStringLiteral("--channel ") + kHugeWordQuoted, QStringLiteral("ukendt kanal")}},
        Refusal{"RodWithATab",
                Words({"--report", "--channel", "05", "--elements", "5", "--rod", "0,8\t"}),
                Words({"--rod \"0,8\\t\""})}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

TEST(CommandLine, ReportOfTheTypicalRoadIsTheMemosReport)
{
    std::string expected;
    for (const std::string &line : ExpectedDabReport())
        expected += line + "\n";
    // The DAB block by its list text or by its block alone.
    for (const char *channel : {"12C DAB1 (Nationalt)", "12C"}) {
        const ProgramRun run = RunKorvatin(Words({"--report", "--channel", channel, "--elements",
                                                 "5", "--spacing", "0,20", "--dipole", "folded"}));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), expected) << channel;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST(CommandLine, HelpListsEveryOptionWithItsDefault)
{
    const ProgramRun run = RunKorvatin(Words({"--help"}));
    EXPECT_EQ(run.status, 0);
    const QString help = QString::fromUtf8(run.out);
    for (const cli::OptionRow &row : cli::Options()) {
        const QString name = QString::fromUtf8(row.name.data(), row.name.size());
        const qsizetype at = help.indexOf(QStringLiteral("\n  ") + name);
        ASSERT_GE(at, 0) << row.name;
        const QString line = help.mid(at + 1).section(QLatin1Char('\n'), 0, 0);
        if (!row.defaultValue.empty()) {
            EXPECT_TRUE(line.contains(QString::fromStdString("(" + row.defaultValue + " ")))
                << line.toStdString();
        }
    }
}

TEST(CommandLine, VersionNamesTheProgramAndItsVersion)
{
    const ProgramRun run = RunKorvatin(Words({"--version"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QByteArray("korvatin " KORVATIN_VERSION "\n"));
}

// A number too large to round stops the run with status 1 and the program's
// message, and nothing is written: no report, no page, and an earlier page
// stays as it was.
TEST(CommandLine, ANumberTooLargeEndsWithStatusOneAndWritesNothing)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("side.pdf"));
    QFile old(page);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the earlier page");
    old.close();

    const QString tiny = QStringLiteral("0,") + QString(40, QLatin1Char('0')) + QStringLiteral("1");
    const QString huge = QString(30, QLatin1Char('9'));
    const QStringList designs[] = {
        {QStringLiteral("--frequency"), tiny, QStringLiteral("--elements"), QStringLiteral("5")},
        // The construction drawing's bend marks, with a split dipole whose
        // report never shows the rod.
        {QStringLiteral("--channel"), QStringLiteral("05"), QStringLiteral("--elements"),
         QStringLiteral("4"), QStringLiteral("--rod"), huge},
    };
    const std::string message = "korvatin: " + std::string(present::kOverflowMessage) + "\n";
    for (const QStringList &design : designs) {
        const ProgramRun report = RunKorvatin(QStringList{QStringLiteral("--report")} + design);
        EXPECT_EQ(report.status, 1) << design.join(' ').toStdString();
        EXPECT_TRUE(report.out.isEmpty());
        EXPECT_EQ(report.err.toStdString(), message);

        const ProgramRun pdf =
            RunKorvatin(QStringList{QStringLiteral("--pdf"), page} + design, InFolder(dir.path()));
        EXPECT_EQ(pdf.status, 1);
        EXPECT_EQ(pdf.err.toStdString(), message);
        EXPECT_EQ(ReadAll(page), "the earlier page");
        EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("side.pdf")});
    }
}

struct WriteFailure
{
    const char *name;
    QString action;  // --pdf or --nec
    QString target;  // relative to a fresh folder unless absolute
    QString said;    // the cause the message names
};

class FailedWrite : public ::testing::TestWithParam<WriteFailure>
{
};

// A page or a deck that cannot be written is told with status 1 and a Danish
// message naming the file.
TEST_P(FailedWrite, EndsWithStatusOneAndADanishMessage)
{
    const WriteFailure &c = GetParam();
    if (c.target.startsWith('/') && !QFileInfo::exists(c.target))
        GTEST_SKIP() << c.target.toStdString() << " is not on this system";
    QTemporaryDir dir;
    const ProgramRun run = RunKorvatin(
        {c.action, c.target, QStringLiteral("--channel"), QStringLiteral("43"),
         QStringLiteral("--elements"), QStringLiteral("7")},
        InFolder(dir.path()));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(FirstLine(run.err),
              QStringLiteral("korvatin: Filen \"%1\" kunne ikke skrives: %2.").arg(c.target, c.said));
    EXPECT_EQ(QString::fromUtf8(run.err).count('\n'), 1) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FailedWrite,
    ::testing::Values(
        WriteFailure{"PageOnAFullDevice", QStringLiteral("--pdf"), QStringLiteral("/dev/full"),
                     QStringLiteral("der er ikke plads på disken")},
        WriteFailure{"PageInAMissingFolder", QStringLiteral("--pdf"),
                     QStringLiteral("findes-ikke/side.pdf"), QStringLiteral("mappen findes ikke")},
        WriteFailure{"PageOnAFolder", QStringLiteral("--pdf"), QStringLiteral("."),
                     QStringLiteral("det er en mappe")},
        WriteFailure{"DeckOnAFullDevice", QStringLiteral("--nec"), QStringLiteral("/dev/full"),
                     QStringLiteral("der er ikke plads på disken")},
        WriteFailure{"DeckInAMissingFolder", QStringLiteral("--nec"),
                     QStringLiteral("findes-ikke/antenne.nec"), QStringLiteral("mappen findes ikke")},
        // A file of the kernel's: its folder is there and takes no new file.
        WriteFailure{"DeckOverAKernelFile", QStringLiteral("--nec"), QStringLiteral("/proc/version"),
                     QStringLiteral("mappen \"/proc\" tager ikke imod nye filer")}),
    [](const ::testing::TestParamInfo<WriteFailure> &info) { return std::string(info.param.name); });

// When the disk fills up while the page is written, the page that was there
// before is left whole, and nothing is left beside it.
TEST(CommandLine, AFailedWriteLeavesAnEarlierPageWhole)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("side.pdf"));
    const QByteArray earlier(3000, 'x');
    QFile old(page);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(earlier);
    old.close();

    // The limit a shell's "ulimit -f" sets, met by the draft of the page in
    // the temporary folder: told in Danish, and no part of a page is left.
    QTemporaryDir temp;
    RunSettings settings = InFolder(dir.path());
    settings.tempFolder = temp.path();
    settings.fileSizeLimit = 16 * 1024; // far less than a page
    const ProgramRun run = RunKorvatin(Words({"--pdf", "side.pdf", "--channel", "12C",
                                              "--elements", "5", "--dipole", "folded"}),
                                       settings);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FirstLine(run.err),
              QStringLiteral("korvatin: Filen \"side.pdf\" kunne ikke skrives: den bliver større, "
                             "end grænsen for en fils størrelse tillader (ulimit -f)."))
        << run.err.toStdString();
    EXPECT_EQ(ReadAll(page), earlier);
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("side.pdf")});
    EXPECT_EQ(FolderEntries(temp), QStringList()) << "no partial page in the temporary folder";

    // Without the limit the same command replaces it with a whole page.
    const ProgramRun again = RunKorvatin(Words({"--pdf", "side.pdf", "--channel", "12C",
                                                "--elements", "5", "--dipole", "folded"}),
                                         InFolder(dir.path()));
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    const QByteArray written = ReadAll(page);
    EXPECT_TRUE(written.startsWith("%PDF-") && written.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("side.pdf")});
}

// A named pipe nobody uses, or a device, would keep the program waiting or
// reading for ever: a measurement is refused at once, and a pipe given for
// the deck is refused once no reader has come within the time it is given.
TEST(CommandLine, NeverWaitsOnSomethingThatIsNotAFile)
{
    QTemporaryDir dir;
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("rør"))).constData(), 0600), 0);
    const QStringList design = Words({"--channel", "12C", "--elements", "5", "--dipole", "folded"});
    RunSettings settings = InFolder(dir.path());
    settings.searchPath = dir.path(); // no nec2c: a refusal comes before it is looked for
    for (const char *measurement : {"rør", "/dev/zero"}) {
        const ProgramRun run = RunKorvatin(Words({"--compare", measurement}) + design, settings);
        EXPECT_EQ(run.status, 2) << measurement;
        EXPECT_TRUE(FirstLine(run.err).contains(QStringLiteral("ikke en almindelig fil")))
            << run.err.toStdString();
    }
    const ProgramRun deck = RunKorvatin(Words({"--nec", "rør"}) + design, settings);
    EXPECT_EQ(deck.status, 1) << "ended, not waiting";
    EXPECT_EQ(FirstLine(deck.err), QStringLiteral("korvatin: Filen \"rør\" kunne ikke skrives: det "
                                                  "er et rør eller en sokkel, som ingen læser fra."));
}

// A file name is handed to the system as the bytes it was given, UTF-8 or
// not (an old disk's Latin-1 "måling"), and shown escaped where it cannot be
// shown as it is.
TEST(CommandLine, KeepsAFileNameThatIsNotUtf8AsItsBytes)
{
    QTemporaryDir dir;
    const std::vector<std::string> design = {"--channel", "12C", "--elements", "5", "--dipole",
                                             "folded"};
    const auto with = [&design](std::vector<std::string> words) {
        words.insert(words.end(), design.begin(), design.end());
        return words;
    };
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/";
    for (const char *name : {"deck\xE5.nec", "side\xFF.pdf"}) {
        const std::string action = std::string(name).ends_with(".nec") ? "--nec" : "--pdf";
        const ByteRun run = RunKorvatinWithBytes(with({action, name}), dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        // Qt's own listing cannot name it: it is found, and removed, by its bytes.
        EXPECT_EQ(::unlink((folder + name).c_str()), 0) << action << " wrote another name";
    }
    EXPECT_EQ(FolderEntries(dir), QStringList()) << "nothing under another name";

    const ByteRun missing = RunKorvatinWithBytes(with({"--compare", "m\xE5ling.s1p"}), dir.path());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "korvatin: Målingen i \"m\\xE5ling.s1p\" kan ikke læses. Filen findes "
                           "ikke.\n");
}

// An argument of stray bytes, each shown as a four-character escape, is
// quoted by what it shows: the message stays a line to read.
TEST(CommandLine, QuotesAnArgumentOfStrayBytesCutShort)
{
    QTemporaryDir dir;
    const ByteRun run = RunKorvatinWithBytes(
        {"--report", "--channel", std::string(100000, '\x80'), "--elements", "5"}, dir.path());
    EXPECT_EQ(run.status, 2);
    const std::string line = run.err.substr(0, run.err.find('\n'));
    EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    EXPECT_NE(line.find("--channel \"\\x80\\x80"), std::string::npos) << line.substr(0, 300);
    EXPECT_NE(line.find("\\x80…\\x80"), std::string::npos) << line.substr(0, 300);
}

struct UnwritableOutput
{
    const char *name;
    QStringList arguments;
    bool closedPipe; // a pipe whose reader has gone, otherwise a full device
    QString message;
};

class UnwritableStandardOutput : public ::testing::TestWithParam<UnwritableOutput>
{
};

// Standard output that takes nothing, full or closed (`korvatin --report |
// head -1` once head has gone), ends with status 1 and says so on standard
// error; the program is not killed by the closed pipe.
TEST_P(UnwritableStandardOutput, EndsWithStatusOneAndADanishMessage)
{
    const UnwritableOutput &c = GetParam();
    RunSettings settings;
    if (c.closedPipe) {
        settings.closedOutput = true;
    } else {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            GTEST_SKIP() << "no /dev/full on this system";
        settings.outputFile = QStringLiteral("/dev/full");
    }
    const ProgramRun run = RunKorvatin(c.arguments, settings);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(QString::fromUtf8(run.err), QStringLiteral("korvatin: ") + c.message + '\n');
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, UnwritableStandardOutput,
    ::testing::Values(
        UnwritableOutput{"ReportIntoAFullDevice",
                         Words({"--report", "--channel", "05", "--elements", "4"}), false,
                         QStringLiteral("Rapporten kunne ikke skrives på standard-output.")},
        UnwritableOutput{"ReportIntoAClosedPipe",
                         Words({"--report", "--channel", "05", "--elements", "4"}), true,
                         QStringLiteral("Rapporten kunne ikke skrives på standard-output.")},
        UnwritableOutput{"HelpIntoAFullDevice", Words({"--help"}), false,
                         QStringLiteral("Hjælpen kunne ikke skrives på standard-output.")},
        UnwritableOutput{"HelpIntoAClosedPipe", Words({"--help"}), true,
                         QStringLiteral("Hjælpen kunne ikke skrives på standard-output.")},
        UnwritableOutput{"VersionIntoAFullDevice", Words({"--version"}), false,
                         QStringLiteral("Versionen kunne ikke skrives på standard-output.")},
        UnwritableOutput{"VersionIntoAClosedPipe", Words({"--version"}), true,
                         QStringLiteral("Versionen kunne ikke skrives på standard-output.")}),
    [](const auto &info) { return std::string(info.param.name); });

// A simulation that nec2c cannot run ends with status 1 and the runner's
// Danish message; nothing reaches standard output.
TEST(CommandLine, ASimulationWithoutNec2cEndsWithStatusOne)
{
    QTemporaryDir emptyFolder;
    RunSettings settings;
    settings.searchPath = emptyFolder.path();
    const ProgramRun run = RunKorvatin(
        Words({"--simulate", "--channel", "12C", "--elements", "5", "--dipole", "folded"}),
        settings);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(FirstLine(run.err).startsWith(QStringLiteral("korvatin: Simuleringen kunne ikke")))
        << run.err.toStdString();
    EXPECT_TRUE(FirstLine(run.err).contains(QStringLiteral("nec2c")));
}

struct RefusedMeasurement
{
    const char *name;
    const char *file; // the measurement's text; nullptr: no file at all
    QStringList said;
};

class CompareRefusal : public ::testing::TestWithParam<RefusedMeasurement>
{};

// A measurement that cannot be laid beside the design's judged band (DAB
// block 12C, 226,592 to 228,128 MHz) is refused with status 2 and one Danish
// line, before nec2c is looked for, and nothing reaches standard output.
TEST_P(CompareRefusal, EndsWithStatusTwoAndOneDanishLine)
{
    const RefusedMeasurement &c = GetParam();
    QTemporaryDir dir;
    if (c.file) {
        QFile file(dir.filePath(QStringLiteral("m.s1p")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
    }
    RunSettings settings = InFolder(dir.path());
    settings.searchPath = dir.path();
    const ProgramRun run = RunKorvatin(
        Words({"--compare", "m.s1p", "--channel", "12C", "--elements", "5", "--dipole", "folded"}),
        settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QString line = FirstLine(run.err);
    EXPECT_EQ(QString::fromUtf8(run.err), line + QLatin1Char('\n')) << "one line alone";
    for (const QString &said : c.said)
        EXPECT_TRUE(line.contains(said)) << "missing \"" << said.toStdString() << "\" in "
                                         << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CompareRefusal,
    ::testing::Values(
        RefusedMeasurement{"BelowTheBand",
                           "# MHz S RI R 50\n200 0.1 0\n215 0.1 0\n227 0.1 0\n",
                           Words({"200 til 227 MHz", "DAB-blok 12C", "226,592 til 228,128 MHz"})},
        RefusedMeasurement{"AboveItsLowerEdge",
                           "# Hz S RI R 50\r\n226600000 0.1 0\r\n240000000 0.1 0\r\n",
                           Words({"226,6 til 240 MHz", "226,592"})},
        RefusedMeasurement{"NoTouchstone", "# MHz S RI R 50\n227 0,1 0\n",
                           Words({"m.s1p", "Linje 2", "decimalpunktum"})},
        RefusedMeasurement{"NoFile", nullptr, Words({"m.s1p", "findes ikke"})}),
    [](const auto &info) { return std::string(info.param.name); });

// A boom too thick for the fits of the boom correction at the top of the
// judged band is refused with status 2 before nec2c is started: the values
// are well written, and do not suit the antenna; mounted above the boom, the
// same boom corrects nothing and is no hindrance.
TEST(CommandLine, ACutListForABoomBeyondTheCorrectionIsRefused)
{
    QTemporaryDir emptyFolder;
    RunSettings settings;
    settings.searchPath = emptyFolder.path();
    // Channel 69: the fits end at a boom of 1,91 cm at the top of the band,
    // 1,92 cm at its centre.
    const QStringList design = Words({"--cutlist", "--channel", "69", "--elements", "5", "--boom",
                                      "1,92"});
    for (const char *mounting : {"through", "insulated"}) {
        const ProgramRun run =
            RunKorvatin(design + Words({"--mounting", mounting}), settings);
        EXPECT_EQ(run.status, 2) << mounting;
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(QString::fromUtf8(run.err).count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(FirstLine(run.err).contains(QStringLiteral("0,055")))
            << run.err.toStdString();
    }
    const ProgramRun above = RunKorvatin(design + Words({"--mounting", "above"}), settings);
    EXPECT_EQ(above.status, 1);
    EXPECT_TRUE(FirstLine(above.err).contains(QStringLiteral("nec2c"))) << above.err.toStdString();
    const ProgramRun inside = RunKorvatin(
        Words({"--cutlist", "--channel", "69", "--elements", "5", "--boom", "1,91", "--mounting",
               "through"}),
        settings);
    EXPECT_TRUE(FirstLine(inside.err).contains(QStringLiteral("nec2c"))) << inside.err.toStdString();
}

// A design the simulation cannot model (a gap wider than the dipole, rods
// too thick for their length) is refused for its values with status 2, one
// line without the usage, and no deck or sweep file is written.
TEST(CommandLine, ADesignThatCannotBeModelledIsRefusedAndWritesNoDeck)
{
    QTemporaryDir dir;
    for (const QStringList &action :
         {Words({"--nec", "antenne.nec"}), Words({"--simulate"}), Words({"--s1p", "antenne.s1p"})})
    for (const QStringList &unsuitable : {Words({"--gap", "100"}), Words({"--rod", "5"})}) {
        const QStringList words =
            action + Words({"--channel", "69", "--elements", "5"}) + unsuitable;
        const ProgramRun run = RunKorvatin(words, InFolder(dir.path()));
        EXPECT_EQ(run.status, 2) << words.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(QString::fromUtf8(run.err).count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(FolderEntries(dir), QStringList());
    }
}
