// The asynchronous correction with a stand-in runner that answers every deck
// a turn of the event loop later with output in nec2c's layout.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>
#include <sstream>
#include <vector>

#include "design_fixture.h"
#include "analysis/simulation_runs.h"
#include "nec/nec_runner.h"
#include "presentation/refusal_text.h"

namespace korvatin::sim {
namespace {

// How long a test waits for the search to end. The wait ends as soon as it
// does, so it can be long enough for a machine under heavy load.
constexpr int kPatienceMs = 120000;

using testing::Calculate;
using testing::Design;

// The member order matters: RoughFigures fills it by position as resistance, forward gain, back
// gain.
struct FakeFigures
{
    double r = 50, forwardDbi = 10, backDbi = -2;
};

// nec2c's frequency blocks for the deck's first sweep, every point with the
// same impedance and gains: by default 50 ohms and a forward gain of 10 dBi
// with 12 dB front-to-back ratio.
QString FakeOutput(const QString &deck, const FakeFigures &f = {})
{
    // The sweep's frequencies: every FR card followed by the forward/back RP card.
    std::vector<double> frequencies;
    // Holds the FR card only while the very next line is read. Any other line clears it, so an FR
    // card followed by something else adds no frequencies.
    QString frequencyCard;
    for (const QString &line : deck.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("RP 0 1 55 ")) && !frequencyCard.isEmpty()) {
            // Dropping the three characters "FR " leaves only numbers for the stream. A card "FR 0
            // 3 0 0 590 10" gives 590, 600 and 610 MHz.
            std::istringstream card(frequencyCard.toStdString().substr(3));
            int type = 0, count = 0, zero1 = 0, zero2 = 0;
            double start = 0, step = 0;
            card >> type >> count >> zero1 >> zero2 >> start >> step;
            for (int i = 0; i < count; ++i)
                frequencies.push_back(start + i * step);
        }
        frequencyCard = line.startsWith(QLatin1String("FR ")) ? line : QString();
    }
    QString out;
    char line[400];
    for (const double mhz : frequencies) {
        std::snprintf(line, sizeof line, "  FREQUENCY : %.4E MHz\n", mhz);
        out += QString::fromLatin1(line);
        // Only the resistance column follows the figures. The reactance beside it stays zero, so
        // the match depends on the resistance alone.
        std::snprintf(line, sizeof line,
                      "  --------- ANTENNA INPUT PARAMETERS ---------\n  heading\n  heading\n"
                      "    2    11  1.0E+00  0.0E+00  1.0E-02  0.0E+00  %.4E  "
                      "0.0000E+00  1.0E-02  0.0E+00  5.0E-03\n\n",
                      f.r);
        out += QString::fromLatin1(line);
        // The row at 0 degrees is the forward direction and the one at 180 degrees the back. Each
        // gain is printed twice, in the horizontal and the total column, with the vertical one
        // held at -999.99.
        std::snprintf(line, sizeof line,
                      "  ---------- RADIATION PATTERNS -----------\n\n  h\n  h\n  h\n"
                      "   90.00      0.00   -999.99 %8.2f %8.2f      0.0000     90.00 LINEAR\n"
                      "   90.00    180.00   -999.99 %8.2f %8.2f      0.0000    -90.00 LINEAR\n\n",
                      f.forwardDbi, f.forwardDbi, f.backDbi, f.backDbi);
        out += QString::fromLatin1(line);
    }
    return out;
}

// The timer is the whole running state: start() arms it, cancel() disarms it and isRunning() asks
// it. A single-shot QTimer is already inactive when it times out, so a slot on finished may start
// the next deck at once without tripping the check in start().
class FakeRunner : public NecRunner
{
public:
    FakeRunner()
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        // The count goes up before the comparison, so m_failAt = 3 fails the third answer, and the
        // default -1 matches none.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            ++m_answered;
            if (m_answered == m_failAt)
                emit failed(Failure(FailureKind::Crashed));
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
        // Only a cancel that stops a waiting deck counts, so a cancel on an idle runner leaves the
        // count alone.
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

// Figures that differ from deck to deck without any order among them, the
// same for the same deck: a rough landscape for the search.
FakeFigures RoughFigures(const QString &deck)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : deck.toLatin1()) {
        // Through unsigned char, a character above 127 changes only the low byte; a negative char
        // would be sign-extended into the upper bits.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Gain runs from 6 to 11.99 dBi, front-to-back ratio from 5 to 14.99 dB and resistance from 75
    // to 224.25 ohms, each taken from the hash at a different shift. For h = 1234567 they are 9.67
    // dBi, 7.05 dB and 75.75 ohms, which puts the back gain at 2.62 dBi.
    const double gain = 6 + (h % 600) / 100.0;
    const double frontToBack = 5 + ((h >> 10) % 1000) / 100.0;
    return {75 * (1 + ((h >> 20) % 200) / 100.0), gain, gain - frontToBack};
}

// Runners that run side by side: each start waits at a shared desk, which
// answers them one at a time in a later turn of the event loop, the last
// started first when `lastFirst`, or never when `silent`.
struct Desk
{
    bool lastFirst = false;
    bool silent = false;
    // In order of starting, and not owned. Being in this list is what makes a DeskRunner count as
    // running.
    std::vector<class DeskRunner *> waiting;
    std::size_t mostAtOnce = 0;
    int started = 0, twins = 0;
    void answerOne();
};

// A runner keeps no running flag of its own but looks itself up on the desk. The desk must
// therefore outlive its runners, which is why the tests declare it first.
class DeskRunner : public NecRunner
{
public:
    explicit DeskRunner(Desk &desk) : m_desk(desk) {}
    // Takes the runner off the desk, so that answerOne() never meets a pointer to a destroyed one.
    ~DeskRunner() override { cancel(); }
    void start(const QString &deck) override
    {
        EXPECT_FALSE(isRunning()) << "a deck started while another ran";
        m_deck = deck;
        ++m_desk.started;
        m_desk.waiting.push_back(this);
        m_desk.mostAtOnce = std::max(m_desk.mostAtOnce, m_desk.waiting.size());
        // Each start books one answer, but the desk chooses who gets it, so this callback may well
        // answer another runner. With the runner as context, the callback is dropped if the runner
        // is destroyed first.
        if (!m_desk.silent)
            QTimer::singleShot(0, this, [this] { m_desk.answerOne(); });
    }
    void cancel() override { std::erase(m_desk.waiting, this); }
    bool isRunning() const override
    {
        return std::find(m_desk.waiting.begin(), m_desk.waiting.end(), this) !=
               m_desk.waiting.end();
    }
    // The twin shares the desk, so the counts there cover the first runner and its twins together.
    std::unique_ptr<NecRunner> twin() const override
    {
        ++m_desk.twins;
        return std::make_unique<DeskRunner>(m_desk);
    }
    void answer() { emit finished(FakeOutput(m_deck, RoughFigures(m_deck))); }

private:
    Desk &m_desk;
    QString m_deck;
};

void Desk::answerOne()
{
    // A cancelled run leaves its callback behind, which may then find nobody waiting.
    if (waiting.empty())
        return;
    DeskRunner *const runner = lastFirst ? waiting.back() : waiting.front();
    // The runner has to leave the list before it answers: a slot on finished may start it again at
    // once, and start() expects it to be idle. Erasing afterwards would remove the new run
    // instead.
    std::erase(waiting, runner);
    runner->answer();
}

YagiModel ThickUhf()
{
    const auto c = Calculate(Design{7, Spacing::b025, "600 MHz", DipoleKind::Split, 0.8});
    // If the design is refused, a default model is returned instead of reading an empty optional.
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, kPatienceMs));
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok);
    EXPECT_FALSE(correction.isRunning());
    EXPECT_EQ(failed.count(), 0);

    EXPECT_EQ(result->runs, runner.m_started);
    EXPECT_LE(runner.m_started, CorrectionSearch::kMaxRuns);
    // One signal for each deck, its first argument counting up from 1 and its second holding the
    // run limit throughout.
    ASSERT_EQ(progress.count(), runner.m_started);
    for (int i = 0; i < progress.count(); ++i) {
        EXPECT_EQ(progress.at(i).at(0).toInt(), i + 1);
        EXPECT_EQ(progress.at(i).at(1).toInt(), CorrectionSearch::kMaxRuns);
    }
    // The result carries the full sweep of the corrected model, with a point for every planned
    // frequency.
    EXPECT_EQ(result->output.sweep.size(), PlanSweep(result->model).pointsMHz.size());
    // FakeOutput gives 10 dBi at every point whatever the lengths, so the lowest gain in the band
    // is 10 as well.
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
    // The spy's wait sees only signals sent after it begins. That works here because the runner
    // answers from the event loop and never inside start().
    ASSERT_TRUE(failed.wait(kPatienceMs));
    EXPECT_EQ(failed.first().first().value<SimulationFailure>().kind, FailureKind::Crashed);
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
    // Without a deck under way, the cancel below would prove nothing.
    ASSERT_TRUE(runner.isRunning());
    correction.cancel();
    EXPECT_FALSE(correction.isRunning());
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.m_cancelled, 1);
    // Gives a leftover zero-interval timer or a queued next deck time to show itself before the
    // counts are checked.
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
    // The cancel arrives while the correction is still sending its own signal, so it has to notice
    // on return that it was stopped and not go on to a third deck.
    QObject::connect(&correction, &CorrectionRunner::progress, &correction, [&](int done, int) {
        if (done == 2)
            correction.cancel();
    });

    correction.start(ThickUhf());
    // Waits on the state because a cancelled correction sends neither finished nor failed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !correction.isRunning(); }, kPatienceMs));
    QTest::qWait(50);
    EXPECT_EQ(runner.m_started, 2);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(failed.count(), 0);
}

TEST(CorrectionRunnerTest, RunsSideBySideAndGivesTheResultOfOneRunAtATime)
{
    Desk alone;
    DeskRunner one(alone);
    // The last argument is the time limit in milliseconds and the number of runners allowed at
    // once. With one allowed, no twin is made.
    const CorrectionResult sequential = CorrectBlocking(one, ThickUhf(), {}, {60000, 1});
    ASSERT_TRUE(sequential.ok) << present::FailureText(sequential.failure);
    EXPECT_EQ(alone.mostAtOnce, 1u);
    EXPECT_EQ(alone.twins, 0);

    Desk together;
    // Answers come back in another order than the decks went out, so the comparison below also
    // covers runs that overtake each other.
    together.lastFirst = true;
    DeskRunner first(together);
    int reported = 0;
    const CorrectionResult parallel = CorrectBlocking(
        first, ThickUhf(), [&](int done, int) { reported = done; }, {60000, 3});
    ASSERT_TRUE(parallel.ok) << present::FailureText(parallel.failure);
    // Three at once means the runner passed in and two twins.
    EXPECT_EQ(together.twins, 2);
    EXPECT_EQ(together.mostAtOnce, 3u) << "a batch of the scan runs on all three runners";
    EXPECT_EQ(reported, parallel.runs);
    EXPECT_EQ(together.started, parallel.runs);

    // Exact equality is intended, even for the doubles: the figures depend on the deck's text
    // alone, so neither the number of runners nor the order of answers may change the outcome.
    EXPECT_EQ(parallel.runs, sequential.runs);
    EXPECT_EQ(parallel.factors.reflector, sequential.factors.reflector);
    EXPECT_EQ(parallel.factors.dipole, sequential.factors.dipole);
    EXPECT_EQ(parallel.factors.directors, sequential.factors.directors);
    EXPECT_EQ(parallel.longer.maxSwr, sequential.longer.maxSwr);
    EXPECT_EQ(parallel.shorter.minFbDb, sequential.shorter.minFbDb);
}

TEST(CorrectionRunnerTest, OneTimeLimitEndsTheWholeSearchAndEveryRunOfIt)
{
    Desk stuck;
    stuck.silent = true; // nec2c that never ends
    DeskRunner first(stuck);
    // The limit of 5 ms is the 0,005 seconds in the message below, and since the desk never
    // answers, the message counts 0 runs.
    const CorrectionResult result = CorrectBlocking(first, ThickUhf(), {}, {5, 2});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(present::FailureText(result.failure),
              "Tilpasningen af længderne var ikke færdig efter 0,005 sekunder (0 kørsler med "
              "nec2c), så den blev afbrudt.");
    // The first runner is still alive here, so its destructor cannot have emptied its place; the
    // search itself must have cancelled it.
    EXPECT_TRUE(stuck.waiting.empty()) << "no run left going";
    EXPECT_GE(stuck.started, 1);
}

} // namespace
} // namespace korvatin::sim
