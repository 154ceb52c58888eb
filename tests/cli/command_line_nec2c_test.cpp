// The command line's simulation with Debian's real nec2c; the tests carry the
// ctest label "nec2c".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

#include "pdf_page_reader.h"
#include "presentation/measurement_text.h"
#include "run_program.h"
#include "building/build_inputs.h"
#include "simulation/design_fixture.h"
#include "simulation/nec2c_fixture.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"
#include "analysis/touchstone.h"
#include "simulation/vna_fixture.h"

using namespace korvatin;
using namespace korvatin::test;

// The sweep reaches standard output as a table other tools read: the header,
// then one row per frequency in rising order, the centre frequency among
// them, every figure a plain number with a decimal point.
TEST(CommandLineSimulation, PrintsTheSweepAsATabSeparatedTable)
{
    const ProgramRun run = RunKorvatin({QStringLiteral("--simulate"), QStringLiteral("--channel"),
                                        QStringLiteral("12C"), QStringLiteral("--elements"),
                                        QStringLiteral("5"), QStringLiteral("--spacing"),
                                        QStringLiteral("0,20"), QStringLiteral("--dipole"),
                                        QStringLiteral("folded")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    ASSERT_TRUE(run.out.endsWith('\n'));
    const QStringList lines = QString::fromUtf8(run.out).chopped(1).split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\tFR_dB"));

    double lastMHz = 0;
    bool centre = false;
    bool frBelowFb = false;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 8) << line.toStdString();
        for (const QString &field : fields) {
            bool number = false;
            field.toDouble(&number);
            EXPECT_TRUE(number && !field.contains(',')) << line.toStdString();
        }
        const double mhz = fields[0].toDouble();
        EXPECT_GT(mhz, lastMHz);
        lastMHz = mhz;
        centre = centre || fields[0] == QStringLiteral("227.360");
        EXPECT_NEAR(fields[1].toDouble() - fields[2].toDouble(), 2.15, 0.011)
            << "dBd is dBi less a half-wave dipole's gain: " << line.toStdString();
        // The rear half holds the back: its strongest lobe is never weaker.
        EXPECT_LE(fields[7].toDouble(), fields[3].toDouble() + 0.005) << line.toStdString();
        frBelowFb = frBelowFb || fields[7].toDouble() < fields[3].toDouble() - 1;
    }
    EXPECT_TRUE(frBelowFb) << "somewhere a rear lobe off the axis outdoes the back";
    EXPECT_TRUE(centre) << "the centre frequency is one of the rows";
}

// nec2c refuses a path of 76 characters or more; a long TMPDIR gives the same
// sweep as a short one.
TEST(CommandLineSimulation, ALongTemporaryFolderGivesTheSameSweep)
{
    const QStringList words{QStringLiteral("--simulate"), QStringLiteral("--channel"),
                            QStringLiteral("05"),        QStringLiteral("--elements"),
                            QStringLiteral("4")};
    QTemporaryDir shortFolder;
    RunSettings settings;
    settings.tempFolder = shortFolder.path();
    const ProgramRun near = RunKorvatin(words, settings);
    ASSERT_EQ(near.status, 0) << near.err.toStdString();

    QTemporaryDir base;
    const QString longFolder = base.filePath(QString(80, QLatin1Char('t')));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    settings.tempFolder = longFolder;
    const ProgramRun far = RunKorvatin(words, settings);
    EXPECT_EQ(far.status, 0) << far.err.toStdString();
    EXPECT_EQ(far.out, near.out);
    EXPECT_EQ(QDir(longFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

namespace {

struct Sweep
{
    QStringList header;
    double bestGainMHz = 0;
};

// The table's rows: the header, then the frequency of the best forward gain.
Sweep ReadSweep(const QStringList &lines)
{
    Sweep sweep;
    if (lines.isEmpty())
        return sweep;
    sweep.header = lines.front().split('\t');
    double best = -1000;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        EXPECT_EQ(fields.size(), 8) << line.toStdString();
        if (fields.size() == 8 && fields[1].toDouble() > best) {
            best = fields[1].toDouble();
            sweep.bestGainMHz = fields[0].toDouble();
        }
    }
    return sweep;
}

// A length of the report, "Reflektor længde = 24,45cm".
double ReportedCm(const QString &report, const QString &element)
{
    const QRegularExpression line(QStringLiteral("^%1 længde = ([0-9,]+)cm$").arg(element),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(report);
    EXPECT_TRUE(match.hasMatch()) << element.toStdString();
    return match.captured(1).replace(',', '.').toDouble();
}

} // namespace

// With --correct, the lengths found for the 0,8 cm rods of a 7-element UHF
// design come first, beside the report's, then the sweep of the antenna cut to
// them, whose gain now peaks in the band where the printed lengths peak below it.
TEST(CommandLineSimulation, CorrectPrintsTheLengthsForTheRodsThenTheirSweep)
{
    const QStringList design{QStringLiteral("--frequency"), QStringLiteral("600"),
                             QStringLiteral("--elements"),  QStringLiteral("7"),
                             QStringLiteral("--spacing"),   QStringLiteral("0,20")};
    const ProgramRun corrected =
        RunKorvatin(QStringList{QStringLiteral("--simulate"), QStringLiteral("--correct")} + design);
    ASSERT_EQ(corrected.status, 0) << corrected.err.toStdString();
    for (const QString &note : QString::fromUtf8(corrected.err).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(note.startsWith(QStringLiteral("korvatin: "))) << note.toStdString();
    const QStringList lines = QString::fromUtf8(corrected.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("# rod_cm\t0.8"));
    EXPECT_EQ(lines[1], QStringLiteral("# element\tprinted_cm\tcorrected_cm\tfactor"));

    const ProgramRun report = RunKorvatin(QStringList{QStringLiteral("--report")} + design);
    ASSERT_EQ(report.status, 0);
    const QString reportText = QString::fromUtf8(report.out);
    const struct
    {
        const char *name;
        QString reportName;
    } elements[] = {{"reflector", QStringLiteral("Reflektor")},
                    {"dipole", QStringLiteral("Dipol")},
                    {"directors", QStringLiteral("Director1")}};
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = lines[2 + i].split('\t');
        ASSERT_EQ(fields.size(), 4) << lines[2 + i].toStdString();
        EXPECT_EQ(fields[0], QStringLiteral("# ") + QLatin1String(elements[i].name));
        const double printed = fields[1].toDouble(), cut = fields[2].toDouble();
        const double factor = fields[3].toDouble();
        EXPECT_DOUBLE_EQ(printed, ReportedCm(reportText, elements[i].reportName));
        EXPECT_NEAR(cut, printed * factor, 0.005 + 1e-9) << "cut to the hundredth, as the report";
        EXPECT_EQ(fields[2], QString::number(cut, 'f', 2));
    }

    // Then the band's figures of the antenna cut 1 mm short, as found, 1 mm
    // long, and with the worst mix of ±1 mm, each element its own way.
    EXPECT_EQ(lines[5], QStringLiteral("# cut_mm\tmin_gain_dbi\tmin_fb_db\tmax_swr"));
    const char *cuts[] = {"-1", "0", "+1", "mixed"};
    for (int i = 0; i < 4; ++i) {
        const QStringList fields = lines[6 + i].split('\t');
        ASSERT_EQ(fields.size(), 4) << lines[6 + i].toStdString();
        EXPECT_EQ(fields[0], QStringLiteral("# ") + QLatin1String(cuts[i]));
        for (int f = 1; f < 4; ++f) {
            bool number = false;
            fields[f].toDouble(&number);
            EXPECT_TRUE(number) << lines[6 + i].toStdString();
        }
    }

    const Sweep after = ReadSweep(lines.mid(10));
    EXPECT_EQ(after.header.join('\t'),
              QStringLiteral("MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\tFR_dB"));
    const ProgramRun plain = RunKorvatin(QStringList{QStringLiteral("--simulate")} + design);
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    const Sweep before = ReadSweep(QString::fromUtf8(plain.out).split('\n', Qt::SkipEmptyParts));
    EXPECT_LT(before.bestGainMHz, 585);
    EXPECT_GE(after.bestGainMHz, 585);
    // With room for a cut 1 mm off, the peak may sit a little above the band:
    // below its peak a Yagi's gain falls gently, above it the antenna collapses.
    EXPECT_LE(after.bestGainMHz, 630);
}

namespace {

// The rows of --cutlist by part: position, length and cut.
struct CutRow
{
    double positionCm = 0, lengthCm = 0, cutCm = 0;
};

std::map<QString, CutRow> ReadCutList(const QStringList &lines, QStringList &parts)
{
    std::map<QString, CutRow> rows;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        if (fields.size() != 4)
            continue;
        for (const QString &field : fields.mid(1))
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]{2}$")).match(field).hasMatch())
                << "two decimals with a point: " << line.toStdString();
        parts << fields[0];
        rows[fields[0]] = {fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()};
    }
    return rows;
}

} // namespace

// --cutlist cuts the antenna that --simulate --correct finds: the corrected
// lengths as the electrical ones, the boom correction on the reflector and
// the directors, the split dipole's two pieces and the balun's cable shortened
// by its velocity factor.
TEST(CommandLineSimulation, CutListCutsTheCorrectedAntennaForTheBoomAndTheCable)
{
    const QStringList design{QStringLiteral("--frequency"), QStringLiteral("600"),
                             QStringLiteral("--elements"),  QStringLiteral("7"),
                             QStringLiteral("--spacing"),   QStringLiteral("0,20")};
    const ProgramRun cut = RunKorvatin(
        QStringList{QStringLiteral("--cutlist"), QStringLiteral("--boom"), QStringLiteral("2"),
                    QStringLiteral("--mounting"), QStringLiteral("through"),
                    QStringLiteral("--velocity-factor"), QStringLiteral("0,66")} +
        design);
    ASSERT_EQ(cut.status, 0) << cut.err.toStdString();
    for (const QString &note : QString::fromUtf8(cut.err).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(note.startsWith(QStringLiteral("korvatin: "))) << note.toStdString();
    const QStringList lines = QString::fromUtf8(cut.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("part\tposition_cm\tlength_cm\tcut_cm"));
    QStringList parts;
    std::map<QString, CutRow> rows = ReadCutList(lines, parts);
    EXPECT_EQ(parts, QStringList({"reflector", "dipole", "director1", "director2", "director3",
                                  "director4", "director5", "balun_piece", "balun_loop"}));

    const ProgramRun corrected = RunKorvatin(
        QStringList{QStringLiteral("--simulate"), QStringLiteral("--correct")} + design);
    ASSERT_EQ(corrected.status, 0) << corrected.err.toStdString();
    std::map<QString, double> correctedCm;
    for (const QString &line : QString::fromUtf8(corrected.out).split('\n')) {
        const QStringList fields = line.split('\t');
        if (line.startsWith(QStringLiteral("# ")) && fields.size() == 4)
            correctedCm[fields[0].mid(2)] = fields[2].toDouble();
    }
    ASSERT_EQ(correctedCm.count(QStringLiteral("directors")), 1u) << corrected.out.toStdString();

    const double boom = std::round(sim::BoomCorrectionCm(2, 600, sim::BoomMounting::Through) * 100) / 100;
    EXPECT_GT(boom, 1);
    EXPECT_DOUBLE_EQ(rows["reflector"].lengthCm, correctedCm[QStringLiteral("reflector")]);
    EXPECT_NEAR(rows["reflector"].cutCm, rows["reflector"].lengthCm + boom, 1e-9);
    for (int k = 1; k <= 5; ++k) {
        const CutRow &director = rows[QStringLiteral("director%1").arg(k)];
        EXPECT_DOUBLE_EQ(director.lengthCm, correctedCm[QStringLiteral("directors")]);
        EXPECT_NEAR(director.cutCm, director.lengthCm + boom, 1e-9);
        EXPECT_GT(director.positionCm, rows["dipole"].positionCm);
    }
    // The dipole is mounted insulated: two pieces of the corrected length less the gap.
    EXPECT_DOUBLE_EQ(rows["dipole"].lengthCm, correctedCm[QStringLiteral("dipole")]);
    EXPECT_NEAR(2 * rows["dipole"].cutCm + 0.6, rows["dipole"].lengthCm, 0.0101);
    // 0,20 of the 50 cm wavelength between neighbours, six times along the boom.
    EXPECT_DOUBLE_EQ(rows["director5"].positionCm, 60);
    // A quarter and three quarters of the 50 cm wavelength, in cable of 0,66.
    EXPECT_DOUBLE_EQ(rows["balun_piece"].lengthCm, 12.5);
    EXPECT_NEAR(rows["balun_piece"].cutCm, 12.5 * 0.66, 0.005 + 1e-9);
    EXPECT_DOUBLE_EQ(rows["balun_loop"].lengthCm, 37.5);
    EXPECT_NEAR(rows["balun_loop"].cutCm, 37.5 * 0.66, 0.005 + 1e-9);
}

namespace {

struct JudgedBand
{
    const char *name;
    QStringList arguments;
    QString low, high; // the band's edges as the table writes them
};

class CommandLineBand : public ::testing::TestWithParam<JudgedBand>
{
};

} // namespace

// The sweep holds both edges of what the person receives, the design's own
// channel or the span given, and at least five frequencies between them.
TEST_P(CommandLineBand, TheSweepHoldsTheEdgesAndFivePointsBetween)
{
    const ProgramRun run =
        RunKorvatin(QStringList{QStringLiteral("--simulate"), QStringLiteral("--elements"),
                                QStringLiteral("3")} +
                    GetParam().arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList mhz;
    for (const QString &line : QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts).mid(1))
        mhz << line.section('\t', 0, 0);
    const qsizetype low = mhz.indexOf(GetParam().low), high = mhz.indexOf(GetParam().high);
    ASSERT_GE(low, 0) << mhz.join(' ').toStdString();
    ASSERT_GE(high, 0) << mhz.join(' ').toStdString();
    EXPECT_GE(high - low - 1, 5) << mhz.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Bands, CommandLineBand,
    ::testing::Values(
        JudgedBand{"UhfChannel",
                   {QStringLiteral("--channel"), QStringLiteral("37")},
                   QStringLiteral("598.000"),
                   QStringLiteral("606.000")},
        JudgedBand{"DabBlock",
                   {QStringLiteral("--channel"), QStringLiteral("12C")},
                   QStringLiteral("226.592"),
                   QStringLiteral("228.128")},
        JudgedBand{"SpanOfChannels",
                   {QStringLiteral("--channel"), QStringLiteral("37"), QStringLiteral("--span"),
                    QStringLiteral("45-22")},
                   QStringLiteral("478.000"),
                   QStringLiteral("670.000")},
        JudgedBand{"SpanOfBlocks",
                   {QStringLiteral("--channel"), QStringLiteral("12C"), QStringLiteral("--span"),
                    QStringLiteral("11C-13B")},
                   QStringLiteral("219.584"),
                   QStringLiteral("233.264")}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

struct TouchstoneDesign
{
    const char *name;
    QStringList design;
    double feedOhm;
};

class TouchstoneOfTheSweep : public ::testing::TestWithParam<TouchstoneDesign>
{
};

// The SWR column of --simulate, by frequency.
QList<QPointF> SimulatedSwr(const QByteArray &table)
{
    QList<QPointF> swr;
    const QStringList lines = QString::fromUtf8(table).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        if (fields.size() == 8)
            swr << QPointF(fields[0].toDouble(), fields[6].toDouble());
    }
    return swr;
}

} // namespace

// The file --s1p writes, read back by the program's own reader, gives the
// SWR --simulate prints for the same design, frequency by frequency.
TEST_P(TouchstoneOfTheSweep, ReadsBackToTheSimulatedSwr)
{
    const TouchstoneDesign &c = GetParam();
    QTemporaryDir dir;
    const ProgramRun written = RunKorvatin(
        QStringList{QStringLiteral("--s1p"), QStringLiteral("sweep.s1p")} + c.design,
        InFolder(dir.path()));
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_TRUE(written.out.isEmpty() && written.err.isEmpty()) << written.err.toStdString();
    QFile file(dir.filePath(QStringLiteral("sweep.s1p")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\n# MHz S RI R " + QByteArray::number(c.feedOhm) + "\n"));

    const korvatin::sim::TouchstoneRead read = korvatin::sim::ReadTouchstone(text.toStdString());
    ASSERT_TRUE(read.measurement) << korvatin::present::TouchstoneReason(read);
    const std::vector<korvatin::sim::SwrPoint> swr = korvatin::sim::MeasuredSwr(*read.measurement, c.feedOhm);

    const ProgramRun simulated = RunKorvatin(QStringList{QStringLiteral("--simulate")} + c.design);
    ASSERT_EQ(simulated.status, 0) << simulated.err.toStdString();
    const QList<QPointF> table = SimulatedSwr(simulated.out);
    ASSERT_EQ(std::size_t(table.size()), swr.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        EXPECT_NEAR(swr[i].mhz, table[i].x(), 5e-4) << table[i].x();
        // The table rounds to hundredths.
        EXPECT_NEAR(swr[i].swr, table[i].y(), std::max(0.01 * table[i].y(), 0.005))
            << table[i].x() << " MHz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, TouchstoneOfTheSweep,
    ::testing::Values(
        TouchstoneDesign{"FoldedDab",
                         {QStringLiteral("--channel"), QStringLiteral("12C"),
                          QStringLiteral("--elements"), QStringLiteral("5"),
                          QStringLiteral("--spacing"), QStringLiteral("0,20"),
                          QStringLiteral("--dipole"), QStringLiteral("folded")},
                         300},
        TouchstoneDesign{"SplitUhf",
                         {QStringLiteral("--channel"), QStringLiteral("43"),
                          QStringLiteral("--elements"), QStringLiteral("7")},
                         75}),
    [](const auto &info) { return std::string(info.param.name); });

// A sweep file that cannot be written is told with status 1 and a Danish
// message naming the file, as for the deck.
TEST(CommandLineSimulation, ATouchstoneFileThatCannotBeWrittenEndsWithStatusOne)
{
    QTemporaryDir dir;
    const ProgramRun run = RunKorvatin(
        {QStringLiteral("--s1p"), QStringLiteral("findes-ikke/sweep.s1p"), QStringLiteral("--channel"),
         QStringLiteral("43"), QStringLiteral("--elements"), QStringLiteral("4")},
        InFolder(dir.path()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FirstLine(run.err),
              QStringLiteral("korvatin: Filen \"findes-ikke/sweep.s1p\" kunne ikke skrives: mappen "
                             "findes ikke."));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

namespace {

struct SheetCase
{
    const char *name;
    QStringList arguments; // the design, and how it is built
};

void PrintTo(const SheetCase &c, std::ostream *out)
{
    *out << c.name;
}

// The line of a part on the build sheet: the elements by their Danish names,
// the balun's cable pieces by the start of theirs.
QString SheetName(const QString &part)
{
    if (part == QStringLiteral("reflector"))
        return QStringLiteral("Reflektor");
    if (part == QStringLiteral("dipole"))
        return QStringLiteral("Dipol");
    if (part.startsWith(QStringLiteral("director")))
        return QStringLiteral("Direktor ") + part.mid(8);
    if (part == QStringLiteral("balun_piece"))
        return QStringLiteral("Balun, kabelstykke");
    return QStringLiteral("Balun, kabelsløjfe");
}

// A length of the cut list, in cm, as the sheet gives it: in mm, one decimal.
QString Millimetres(double cm)
{
    return QString::number(cm * 10, 'f', 1).replace('.', ',');
}

class BuildSheetCommand : public ::testing::TestWithParam<SheetCase>
{
};

} // namespace

// Every length on the build sheet is the one --cutlist gives for the same
// design and the same boom and cable: each element's cut, electrical length
// and place on the boom, and each cable piece's cut and free-space length,
// read back from the PDF in the columns under their headings.
TEST_P(BuildSheetCommand, EveryLengthOnTheSheetIsTheCutLists)
{
    const QStringList &design = GetParam().arguments;
    const ProgramRun cut = RunKorvatin(QStringList{QStringLiteral("--cutlist")} + design);
    ASSERT_EQ(cut.status, 0) << cut.err.toStdString();
    QStringList parts;
    const std::map<QString, CutRow> rows =
        ReadCutList(QString::fromUtf8(cut.out).split('\n', Qt::SkipEmptyParts), parts);
    ASSERT_FALSE(parts.isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("byggeark.pdf"));
    const ProgramRun sheet =
        RunKorvatin(QStringList{QStringLiteral("--build-sheet"), file} + design);
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    EXPECT_EQ(sheet.err, cut.err) << "the same goals missed, told the same way";
    QString error;
    const QList<PdfPage> pages = ReadPdfPages(file, &error);
    ASSERT_EQ(pages.size(), 2) << "the sheet and its 1:1 template; " << error.toStdString();
    for (const PdfPage &each : pages) {
        // A4, so that the template printed at 100 % is life size.
        EXPECT_NEAR(each.size.width(), 595.3, 0.5);
        EXPECT_NEAR(each.size.height(), 841.9, 0.5);
    }
    EXPECT_FALSE(FindText(pages[1], QStringLiteral("10 cm:")).isEmpty()) << "the ruler's label";
    const PdfPage &page = pages.first();
    EXPECT_FALSE(FindText(page, QStringLiteral("mod senderen")).isEmpty())
        << "the way to the transmitter";
    EXPECT_FALSE(
        FindText(page, QStringLiteral("Længderne på arket er korrigerede længder")).isEmpty());

    // The figures as cut carry the finer model's uncertainty, and the
    // front-to-rear ratio stands beside the front-to-back ratio.
    for (const char *figure : {"Laveste front/bag-forhold (dB)", "Laveste forhold til lap bagud (dB)",
                               "Højeste SWR mod"}) {
        const QList<QRectF> line = FindText(page, QString::fromUtf8(figure));
        ASSERT_EQ(line.size(), 1) << figure;
        EXPECT_FALSE(CellUnder(page, line.first(), QStringLiteral("som listen")).isEmpty())
            << figure;
        int plusMinus = 0;
        for (const QRectF &sign : FindText(page, QStringLiteral("±")))
            plusMinus += std::abs(sign.top() - line.first().top()) < 2;
        EXPECT_EQ(plusMinus, 1) << figure << ": the figure as cut, not those 1 mm off";
    }

    for (const QString &part : parts) {
        const CutRow &row = rows.at(part);
        const QList<QRectF> line = FindText(page, SheetName(part));
        ASSERT_FALSE(line.isEmpty()) << part.toStdString();
        EXPECT_EQ(CellUnder(page, line.first(), QStringLiteral("Skær til")), Millimetres(row.cutCm))
            << part.toStdString();
        if (part.startsWith(QStringLiteral("balun"))) {
            EXPECT_EQ(CellUnder(page, line.first(), QStringLiteral("I fri luft")),
                      Millimetres(row.lengthCm))
                << part.toStdString();
        } else {
            EXPECT_EQ(CellUnder(page, line.first(), QStringLiteral("længde")), Millimetres(row.lengthCm))
                << part.toStdString();
            EXPECT_EQ(CellUnder(page, line.first(), QStringLiteral("reflektoren")),
                      Millimetres(row.positionCm))
                << part.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, BuildSheetCommand,
    ::testing::Values(
        SheetCase{"Folded12C",
                  {QStringLiteral("--channel"), QStringLiteral("12C"), QStringLiteral("--elements"),
                   QStringLiteral("5"), QStringLiteral("--spacing"), QStringLiteral("0,20"),
                   QStringLiteral("--dipole"), QStringLiteral("folded")}},
        SheetCase{"SplitUhfOnAMetalBoom",
                  {QStringLiteral("--channel"), QStringLiteral("37"), QStringLiteral("--elements"),
                   QStringLiteral("7"), QStringLiteral("--spacing"), QStringLiteral("0,20"),
                   QStringLiteral("--boom"), QStringLiteral("2"), QStringLiteral("--mounting"),
                   QStringLiteral("through"), QStringLiteral("--velocity-factor"),
                   QStringLiteral("0,66")}}),
    [](const ::testing::TestParamInfo<SheetCase> &info) { return std::string(info.param.name); });

namespace {

// A design the verdict once called detuned for a gain peak above the
// channel, though its figures in the channel hold.
struct VerdictCase
{
    const char *name;
    QStringList arguments;
};

class VerdictCommand : public ::testing::TestWithParam<VerdictCase>
{
};

const QStringList kVerdictFigures = {QStringLiteral("gain_dbi"), QStringLiteral("front_back_db"),
                                     QStringLiteral("front_rear_db"), QStringLiteral("swr")};
const QStringList kGrades = {QStringLiteral("good"), QStringLiteral("acceptable"),
                             QStringLiteral("poor")};

double Number(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    EXPECT_TRUE(ok && !field.contains(',')) << field.toStdString();
    return value;
}

} // namespace

// The verdict's table: a grade, the worst value in the band and the model's
// uncertainty for each figure, then the verdict's sentences. A good antenna
// whose gain peaks above its band is graded on the band, and nothing longer
// or thicker is advised while no figure is poor.
TEST_P(VerdictCommand, GradesTheBandAndAdvisesNothingLongerWhileTheFiguresHold)
{
    const ProgramRun run =
        RunKorvatin(QStringList{QStringLiteral("--verdict")} + GetParam().arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_TRUE(run.out.endsWith('\n'));
    const QStringList lines = QString::fromUtf8(run.out).chopped(1).split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("figure\tgrade\tvalue\tuncertainty"));
    bool poor = false;
    for (qsizetype i = 0; i < kVerdictFigures.size(); ++i) {
        const QStringList fields = lines[i + 1].split('\t');
        ASSERT_EQ(fields.size(), 4) << lines[i + 1].toStdString();
        EXPECT_EQ(fields[0], kVerdictFigures[i]);
        EXPECT_TRUE(kGrades.contains(fields[1])) << fields[1].toStdString();
        poor = poor || fields[1] == QStringLiteral("poor");
        Number(fields[2]);
        // The finer segmentation moves a thin-rod antenna's figures little.
        const double uncertainty = Number(fields[3]);
        EXPECT_GE(uncertainty, 0);
        EXPECT_LT(uncertainty, fields[0] == QStringLiteral("gain_dbi") ? 0.3 : 2.0)
            << lines[i + 1].toStdString();
    }
    // The rear half holds the back.
    EXPECT_LE(lines[3].section('\t', 2, 2).toDouble(), lines[2].section('\t', 2, 2).toDouble());
    const QStringList sentences = lines.mid(5);
    for (const QString &sentence : sentences)
        EXPECT_TRUE(sentence.startsWith(QStringLiteral("# ")) && sentence.size() > 2)
            << sentence.toStdString();
    EXPECT_TRUE(sentences.value(0).startsWith(QStringLiteral("# Forstærkningen er ")));
    EXPECT_FALSE(poor) << run.out.toStdString();
    const QString verdict = sentences.join('\n');
    for (const char *advice : {"for korte", "Tykkere rør", "afstemt for højt"})
        EXPECT_FALSE(verdict.contains(QString::fromUtf8(advice))) << advice << " in:\n"
                                                                  << verdict.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Designs, VerdictCommand,
    ::testing::Values(
        VerdictCase{"SevenElementsThinRodsChannel37",
                    {QStringLiteral("--channel"), QStringLiteral("37"),
                     QStringLiteral("--elements"), QStringLiteral("7"), QStringLiteral("--spacing"),
                     QStringLiteral("0,25"), QStringLiteral("--rod"), QStringLiteral("0,1")}},
        VerdictCase{"CorrectedChannel25",
                    {QStringLiteral("--correct"), QStringLiteral("--channel"), QStringLiteral("25"),
                     QStringLiteral("--elements"), QStringLiteral("7"), QStringLiteral("--spacing"),
                     QStringLiteral("0,25"), QStringLiteral("--rod"), QStringLiteral("0,4")}}),
    [](const auto &info) { return std::string(info.param.name); });

// A measurement of the antenna as built, made here from the program's model
// with every element scaled and run through nec2c at points of its own, as a
// hobby VNA exports it (Hz, CRLF, 50 ohm): at the dipole's terminals, through
// an ideal balun and lossless cable, or on the mast through the coax balun
// the design prescribes and a lossy foam down-lead.
enum class Seen { Terminals, IdealCable, Mast };

struct CompareCase
{
    const char *name;
    const char *channel;
    DipoleKind dipole;
    double elementFactor; // the measured antenna's elements against the design's
    Seen seen;
    double leadMetres;    // on the mast: the down-lead's length
    bool declared;        // on the mast: --cable-length given
    double trimPercent;   // what --compare is to find
};

// The feed impedance of the design's model scaled by factors, swept over
// ±10 % of the centre through nec2c.
std::vector<sim::testing::FeedPoint> FeedOf(const sim::YagiModel &design,
                                            const sim::LengthFactors &factors)
{
    const sim::YagiModel built = sim::ScaledModel(design, factors);
    sim::SweepPlan plan;
    for (int i = -40; i <= 40; ++i)
        plan.pointsMHz.push_back(design.centreMHz * (1 + 0.0025 * i));
    const std::optional<sim::NecOutput> output =
        sim::testing::RunNec2c(sim::WriteDeck(built, plan, sim::DeckOptions{0, 1, {}}));
    EXPECT_TRUE(output);
    std::vector<sim::testing::FeedPoint> feed;
    for (const sim::FrequencyResult &point : output ? output->sweep : std::vector<sim::FrequencyResult>{})
        feed.push_back({point.mhz, {point.z.r, point.z.x}});
    return feed;
}

struct Compared
{
    ProgramRun run;
    std::optional<double> trim;
    QStringList trimmed, advice;
    int rows = 0;
};

Compared RunCompare(const std::string &file, const QStringList &options, const char *channel,
                    DipoleKind dipole)
{
    QTemporaryDir dir;
    QFile s1p(dir.filePath(QStringLiteral("maaling.s1p")));
    EXPECT_TRUE(s1p.open(QIODevice::WriteOnly));
    s1p.write(QByteArray::fromStdString(file));
    s1p.close();
    Compared c;
    c.run = RunKorvatin(QStringList{QStringLiteral("--compare"), s1p.fileName()} + options +
                        QStringList{QStringLiteral("--channel"), QString::fromLatin1(channel),
                                    QStringLiteral("--elements"), QStringLiteral("5"),
                                    QStringLiteral("--spacing"), QStringLiteral("0,20"),
                                    QStringLiteral("--dipole"),
                                    QString::fromLatin1(dipole == DipoleKind::Folded ? "folded" : "split")});
    const QStringList lines = QString::fromUtf8(c.run.out).split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.value(0), QStringLiteral("MHz\tSWR_simulated\tSWR_measured"));
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        if (fields[0] == QStringLiteral("# trim_percent")) {
            c.trim = fields.value(1).toDouble();
        } else if (fields[0] == QStringLiteral("# trim_mm")) {
            EXPECT_EQ(fields.size(), 3) << line.toStdString();
            c.trimmed << fields[1];
        } else if (line.startsWith(QStringLiteral("# "))) {
            c.advice << line;
        } else {
            EXPECT_EQ(fields.size(), 3) << line.toStdString();
            for (const QString &field : fields)
                EXPECT_FALSE(field.contains(',')) << line.toStdString();
            ++c.rows;
        }
    }
    return c;
}

class CompareCommand : public ::testing::TestWithParam<CompareCase>
{};

TEST_P(CompareCommand, FindsHowMuchEveryElementIsToBeTrimmed)
{
    const CompareCase c = GetParam();
    const bool folded = c.dipole == DipoleKind::Folded;
    const sim::YagiModel design =
        sim::testing::ModelOf(sim::testing::Design{5, Spacing::b020, c.channel, c.dipole});
    const std::vector<sim::testing::FeedPoint> feed =
        FeedOf(design, {c.elementFactor, c.elementFactor, c.elementFactor});
    std::string file;
    QStringList options{QStringLiteral("--measured-at"),
                        QString::fromLatin1(c.seen == Seen::Terminals ? "dipole" : "cable")};
    if (c.seen == Seen::Mast) {
        file = sim::testing::MastVnaFile(feed, folded, design.balun, sim::testing::Coax{c.leadMetres});
        if (c.declared)
            options << QStringLiteral("--cable-length") << QString::number(c.leadMetres);
    } else {
        file = sim::testing::HobbyVnaFile(feed, folded, c.seen == Seen::IdealCable);
    }
    const Compared compared = RunCompare(file, options, c.channel, c.dipole);
    ASSERT_EQ(compared.run.status, 0) << compared.run.err.toStdString();
    EXPECT_GT(compared.rows, 20);
    ASSERT_TRUE(compared.trim) << compared.run.out.toStdString();
    RecordProperty("trim_percent", std::to_string(*compared.trim));
    EXPECT_NEAR(*compared.trim, c.trimPercent, 0.5) << compared.run.out.toStdString();
    EXPECT_EQ(compared.trimmed, (QStringList{QStringLiteral("reflector"), QStringLiteral("dipole"),
                                             QStringLiteral("director1"), QStringLiteral("director2"),
                                             QStringLiteral("director3")}));
    EXPECT_FALSE(compared.advice.isEmpty());
    EXPECT_TRUE(compared.run.err.isEmpty()) << compared.run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Measurements, CompareCommand,
    ::testing::Values(
        CompareCase{"DabFoldedLongIdealCable", "12C DAB1 (Nationalt)", DipoleKind::Folded, 1.02, Seen::IdealCable, 0, false, -2.0},
        CompareCase{"DabSplitShortTerminals", "12C DAB1 (Nationalt)", DipoleKind::Split, 0.985, Seen::Terminals, 0, false, 1.5},
        CompareCase{"DabSplitLongIdealCable", "12C DAB1 (Nationalt)", DipoleKind::Split, 1.02, Seen::IdealCable, 0, false, -2.0},
        CompareCase{"DabFoldedShortTerminals", "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.985, Seen::Terminals, 0, false, 1.5},
        CompareCase{"DabSplitRightTerminals", "12C DAB1 (Nationalt)", DipoleKind::Split, 1.0, Seen::Terminals, 0, false, 0.0},
        CompareCase{"DabFoldedRightIdealCable", "12C DAB1 (Nationalt)", DipoleKind::Folded, 1.0, Seen::IdealCable, 0, false, 0.0},
        CompareCase{"DabFoldedLongOn4m", "12C DAB1 (Nationalt)", DipoleKind::Folded, 1.02, Seen::Mast, 4, false, -2.0},
        CompareCase{"UhfFoldedLongOn12m", "43", DipoleKind::Folded, 1.02, Seen::Mast, 12, false, -2.0},
        CompareCase{"UhfSplitLongOn15m", "60", DipoleKind::Split, 1.02, Seen::Mast, 15, false, -2.0},
        CompareCase{"UhfFoldedLongOn15m", "60", DipoleKind::Folded, 1.02, Seen::Mast, 15, false, -2.0},
        CompareCase{"UhfSplitShortOn15mDeclared", "43", DipoleKind::Split, 0.985, Seen::Mast, 15, true, 1.5},
        CompareCase{"UhfFoldedLongTerminals", "43", DipoleKind::Folded, 1.03, Seen::Terminals, 0, false, -2.9},
        CompareCase{"BandIIISplitLongOn12m", "07", DipoleKind::Split, 1.03, Seen::Mast, 12, false, -2.9},
        CompareCase{"BandIIIFoldedShortOn8mDeclared", "07", DipoleKind::Folded, 0.985, Seen::Mast, 8, true, 1.5}),
    [](const auto &info) { return std::string(info.param.name); });

// What is not this antenna, or not where it is said to be, gets no trim:
// no trim lines, status 0, and on a "# " line why and what to measure.
enum class NotIt { Resistor, OpenCable, BareDipole, TerminalsAsCable };

struct NotItCase
{
    const char *name;
    NotIt what;
    DipoleKind dipole;
};

class CompareWithholds : public ::testing::TestWithParam<NotItCase>
{};

TEST_P(CompareWithholds, GivesNoTrimAndSaysWhy)
{
    const NotItCase c = GetParam();
    const bool folded = c.dipole == DipoleKind::Folded;
    const sim::YagiModel design =
        sim::testing::ModelOf(sim::testing::Design{5, Spacing::b020, "43", c.dipole});
    const sim::testing::Coax fourMetres{4};
    std::string file;
    QStringList options;
    const auto onCable = [&](std::complex<double> z) {
        std::vector<sim::testing::FeedPoint> seen;
        for (int i = -40; i <= 40; ++i) {
            const double mhz = design.centreMHz * (1 + 0.0025 * i);
            seen.push_back({mhz, sim::testing::AlongCoax(z, mhz, fourMetres)});
        }
        return sim::testing::VnaFileOf(seen);
    };
    switch (c.what) {
    case NotIt::Resistor:
        file = onCable(75);
        break;
    case NotIt::OpenCable:
        file = onCable(1e12);
        break;
    case NotIt::BareDipole:
        // The reflector and directors cut to a third, resonant three times as
        // high: the dipole all but alone.
        file = sim::testing::MastVnaFile(FeedOf(design, {0.3, 1, 0.3}), folded, design.balun,
                                         fourMetres);
        break;
    case NotIt::TerminalsAsCable:
        file = sim::testing::HobbyVnaFile(FeedOf(design, {1.02, 1.02, 1.02}), folded, false);
        options << QStringLiteral("--measured-at") << QStringLiteral("cable");
        break;
    }
    const Compared compared = RunCompare(file, options, "43", c.dipole);
    ASSERT_EQ(compared.run.status, 0) << compared.run.err.toStdString();
    EXPECT_GT(compared.rows, 20);
    EXPECT_FALSE(compared.trim) << compared.run.out.toStdString();
    EXPECT_TRUE(compared.trimmed.isEmpty());
    ASSERT_FALSE(compared.advice.isEmpty());
    EXPECT_TRUE(compared.advice.last().startsWith(
        QString::fromUtf8("# Der gives intet råd om at afkorte elementerne: ")))
        << compared.run.out.toStdString();
    EXPECT_TRUE(compared.run.err.isEmpty()) << compared.run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    NotThisAntenna, CompareWithholds,
    ::testing::Values(NotItCase{"ResistorOn4m", NotIt::Resistor, DipoleKind::Split},
                      NotItCase{"OpenCableOn4m", NotIt::OpenCable, DipoleKind::Folded},
                      NotItCase{"BareFoldedDipole", NotIt::BareDipole, DipoleKind::Folded},
                      NotItCase{"BareSplitDipole", NotIt::BareDipole, DipoleKind::Split},
                      NotItCase{"FoldedTerminalsDeclaredCable", NotIt::TerminalsAsCable, DipoleKind::Folded}),
    [](const auto &info) { return std::string(info.param.name); });

// What a hobby analyser writes around the band: its sweep from 0 Hz, |S11|
// a little above 1 where its calibration is noisy, and points far past the
// band. The file is compared as the same measurement without them, told
// once of the noise, and says which lengths it was compared with.
TEST(CompareCommand, TakesWhatAnalysersWrite)
{
    const sim::YagiModel design = sim::testing::ModelOf(
        sim::testing::Design{5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded});
    sim::SweepPlan plan;
    for (int i = -40; i <= 40; ++i)
        plan.pointsMHz.push_back(design.centreMHz * 0.98 * (1 + 0.0025 * i));
    const std::optional<sim::NecOutput> output =
        sim::testing::RunNec2c(sim::WriteDeck(design, plan, sim::DeckOptions{0, 1, {}}));
    ASSERT_TRUE(output);
    std::vector<sim::testing::FeedPoint> feed;
    for (const sim::FrequencyResult &point : output->sweep)
        feed.push_back({point.mhz / 0.98, {point.z.r, point.z.x}});
    const std::string clean = sim::testing::HobbyVnaFile(feed, true, true);
    const std::size_t data = clean.find("\r\n", clean.find('#')) + 2;
    const std::string noisy = clean.substr(0, data) + "0 0.9 0\r\n120000000 1.003 0\r\n" +
                              "150000000 -1.0044 0\r\n" + clean.substr(data) +
                              "3000000000 1.2 0\r\n";

    QTemporaryDir dir;
    std::vector<QStringList> said;
    for (const std::string &text : {clean, noisy}) {
        const QString path = dir.filePath(QString::number(said.size()) + QStringLiteral(".s1p"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(text));
        file.close();
        const ProgramRun compared = RunKorvatin(
            {QStringLiteral("--compare"), path, QStringLiteral("--channel"), QStringLiteral("12C"),
             QStringLiteral("--elements"), QStringLiteral("5"), QStringLiteral("--spacing"),
             QStringLiteral("0,20"), QStringLiteral("--dipole"), QStringLiteral("folded")});
        ASSERT_EQ(compared.status, 0) << compared.err.toStdString();
        QStringList comments;
        for (const QString &line : QString::fromUtf8(compared.out).split('\n'))
            if (line.startsWith(QStringLiteral("# ")))
                comments << line;
        said.push_back(comments);
    }
    const auto trim = [](const QStringList &lines) {
        return lines.filter(QStringLiteral("# trim_")).join('\n').toStdString();
    };
    EXPECT_EQ(trim(said[1]), trim(said[0]));
    const QStringList notes = said[1].filter(QStringLiteral("|S11|"));
    ASSERT_EQ(notes.size(), 1) << said[1].join('\n').toStdString();
    EXPECT_TRUE(notes[0].contains(QStringLiteral("i 2 målepunkter (højst 1,0044)"))) << notes[0].toStdString();
    EXPECT_TRUE(said[0].filter(QStringLiteral("|S11|")).isEmpty());
    for (const QStringList &lines : said)
        EXPECT_EQ(lines.filter(QStringLiteral("sammenlignet med")),
                  QStringList{QStringLiteral("# Målingen er sammenlignet med rapportens længder.")});
}

// A poor antenna's remedies name the command line's own options, never a
// window's button or field.
TEST(VerdictRemedies, NameTheCommandLinesOptions)
{
    const ProgramRun run =
        RunKorvatin({QStringLiteral("--verdict"), QStringLiteral("--channel"), QStringLiteral("37"),
                     QStringLiteral("--elements"), QStringLiteral("5"), QStringLiteral("--rod"),
                     QStringLiteral("1,2")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.contains(QStringLiteral("\tpoor\t"))) << out.toStdString();
    EXPECT_TRUE(
        out.contains(QStringLiteral("\n# Kør igen med --correct: den finder længder til rør "
                                    "på 1,2 cm")))
        << out.toStdString();
    for (const char *window : {"Tryk på", "simuleringsvinduet"})
        EXPECT_FALSE(out.contains(QString::fromUtf8(window))) << window << " in:\n"
                                                              << out.toStdString();
}
