// The command line's simulation with Debian's real nec2c; the tests carry the
// ctest label "nec2c".
#include <gtest/gtest.h>

#include <QStringList>

#include "run_program.h"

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
        centre = centre || fields[0] == QStringLiteral("227.36");
        EXPECT_NEAR(fields[1].toDouble() - fields[2].toDouble(), 2.15, 0.011)
            << "dBd is dBi less a half-wave dipole's gain: " << line.toStdString();
    }
    EXPECT_TRUE(centre) << "the centre frequency is one of the rows";
}
