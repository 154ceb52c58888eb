// The command line's simulation with Debian's real nec2c; the tests carry the
// ctest label "nec2c".
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <map>

#include "run_program.h"
#include "simulation/build_inputs.h"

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
    EXPECT_EQ(lines[0], QStringLiteral("MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR"));

    double lastMHz = 0;
    bool centre = false;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split('\t');
        ASSERT_EQ(fields.size(), 7) << line.toStdString();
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
    }
    EXPECT_TRUE(centre) << "the centre frequency is one of the rows";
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
        EXPECT_EQ(fields.size(), 7) << line.toStdString();
        if (fields.size() == 7 && fields[1].toDouble() > best) {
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
    ASSERT_GT(lines.size(), 6);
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

    const Sweep after = ReadSweep(lines.mid(5));
    EXPECT_EQ(after.header.join('\t'), QStringLiteral("MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR"));
    const ProgramRun plain = RunKorvatin(QStringList{QStringLiteral("--simulate")} + design);
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    const Sweep before = ReadSweep(QString::fromUtf8(plain.out).split('\n', Qt::SkipEmptyParts));
    EXPECT_LT(before.bestGainMHz, 585);
    EXPECT_GE(after.bestGainMHz, 585);
    EXPECT_LE(after.bestGainMHz, 615);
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
