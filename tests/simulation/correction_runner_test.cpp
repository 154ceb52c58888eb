// The asynchronous correction with a stand-in runner that answers every deck
// a turn of the event loop later with output in nec2c's layout.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <sstream>

#include "design_fixture.h"
#include "simulation/nec_runner.h"

namespace korvatin::sim {
namespace {

using testing::Calculate;
using testing::Design;

// nec2c's frequency blocks for the deck's first sweep: an impedance of
// 50 ohms and a forward gain of 10 dBi with 12 dB front-to-back ratio.
QString FakeOutput(const QString &deck)
{
    int count = 0;
    double start = 0, step = 0;
    for (const QString &line : deck.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("FR "))) {
            std::istringstream card(line.toStdString().substr(3));
            int type = 0, zero1 = 0, zero2 = 0;
            card >> type >> count >> zero1 >> zero2 >> start >> step;
            break;
        }
    }
    QString out;
    char line[200];
    for (int i = 0; i < count; ++i) {
        std::snprintf(line, sizeof line, "  FREQUENCY : %.4E MHz\n", start + i * step);
        out += QString::fromLatin1(line);
        out +=
            QStringLiteral("  --------- ANTENNA INPUT PARAMETERS ---------\n  heading\n  heading\n"
                           "    2    11  1.0E+00  0.0E+00  1.0E-02  0.0E+00  5.0000E+01  "
                           "0.0000E+00  1.0E-02  0.0E+00  5.0E-03\n\n");
        out += QStringLiteral("  ---------- RADIATION PATTERNS -----------\n\n  h\n  h\n  h\n"
                              "   90.00      0.00   -999.99    10.00    10.00      0.0000     "
                              "90.00 LINEAR\n"
                              "   90.00    180.00   -999.99    -2.00    -2.00      0.0000    "
                              "-90.00 LINEAR\n\n");
    }
    return out;
}

class FakeRunner : public NecRunner
{
public:
    FakeRunner()
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_answered;
            if (m_answered == m_failAt)
                emit failed(QStringLiteral("nec2c gik ned under beregningen."));
            else
                emit finished(FakeOutput(m_deck));
        });
    }
    void start(const QString &deck) override
    {
        EXPECT_FALSE(m_timer.isActive()) << "a deck started while another ran";
        m_deck = deck;
        ++m_started;
        m_timer.start();
    }
    void cancel() override
    {
        if (m_timer.isActive())
            ++m_cancelled;
        m_timer.stop();
    }
    bool isRunning() const override { return m_timer.isActive(); }

    int m_failAt = -1; // the run that fails, counted from 1
    int m_started = 0, m_answered = 0, m_cancelled = 0;

private:
    QTimer m_timer;
    QString m_deck;
};

YagiModel ThickUhf()
{
    const auto c = Calculate(Design{7, Spacing::b025, "600 MHz", DipoleKind::Split, 0.8});
    return ModelFromDesign(c.state, c.choices).model.value_or(YagiModel{});
}

TEST(CorrectionRunnerTest, RunsOneDeckAtATimeAndReportsProgressThenTheResult)
{
    FakeRunner runner;
    CorrectionRunner correction(runner);
    QSignalSpy progress(&correction, &CorrectionRunner::progress);
    QSignalSpy failed(&correction, &CorrectionRunner::failed);
    std::optional<CorrectionResult> result;
    QObject::connect(&correction, &CorrectionRunner::finished, &correction,
                     [&](const CorrectionResult &r) { result = r; });

    correction.start(ThickUhf());
    EXPECT_TRUE(correction.isRunning());
    EXPECT_EQ(runner.m_started, 1) << "the first deck goes out at once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_FALSE(correction.isRunning());
    EXPECT_EQ(failed.count(), 0);

    EXPECT_EQ(result->runs, runner.m_started);
    EXPECT_LE(runner.m_started, CorrectionSearch::kMaxRuns);
    ASSERT_EQ(progress.count(), runner.m_started);
    for (int i = 0; i < progress.count(); ++i) {
        EXPECT_EQ(progress.at(i).at(0).toInt(), i + 1);
        EXPECT_EQ(progress.at(i).at(1).toInt(), CorrectionSearch::kMaxRuns);
    }
    EXPECT_EQ(result->output.sweep.size(), PlanSweep(result->model).pointsMHz.size());
    EXPECT_DOUBLE_EQ(result->figures.bandMinGainDbi, 10);
}

TEST(CorrectionRunnerTest, AFailedRunEndsTheCorrectionWithTheRunnersMessage)
{
    FakeRunner runner;
    runner.m_failAt = 3;
    CorrectionRunner correction(runner);
    QSignalSpy finished(&correction, &CorrectionRunner::finished);
    QSignalSpy failed(&correction, &CorrectionRunner::failed);

    correction.start(ThickUhf());
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.first().first().toString(),
              QStringLiteral("nec2c gik ned under beregningen."));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(runner.m_started, 3) << "no run after the failure";
    EXPECT_FALSE(correction.isRunning());
}

TEST(CorrectionRunnerTest, CancelStopsTheRunningDeckAndNothingFollows)
{
    FakeRunner runner;
    CorrectionRunner correction(runner);
    QSignalSpy finished(&correction, &CorrectionRunner::finished);
    QSignalSpy failed(&correction, &CorrectionRunner::failed);

    correction.start(ThickUhf());
    ASSERT_TRUE(runner.isRunning());
    correction.cancel();
    EXPECT_FALSE(correction.isRunning());
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.m_cancelled, 1);
    QTest::qWait(50);
    EXPECT_EQ(runner.m_started, 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(failed.count(), 0);
}

TEST(CorrectionRunnerTest, CancelledFromItsProgressSignalItStartsNoFurtherDeck)
{
    FakeRunner runner;
    CorrectionRunner correction(runner);
    QSignalSpy finished(&correction, &CorrectionRunner::finished);
    QSignalSpy failed(&correction, &CorrectionRunner::failed);
    QObject::connect(&correction, &CorrectionRunner::progress, &correction, [&](int done, int) {
        if (done == 2)
            correction.cancel();
    });

    correction.start(ThickUhf());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !correction.isRunning(); }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(runner.m_started, 2);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(failed.count(), 0);
}

} // namespace
} // namespace korvatin::sim
