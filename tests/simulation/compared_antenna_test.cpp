/*
 * Checks which antenna a measurement is compared with, the printed one or a corrected one, and
 * that this choice survives being written as text and worded in Danish. Both antennas start from
 * one design and a stored nec2c output, so no simulator runs here; the corrected one is made by
 * scaling the lengths and shifting the sweep. Tests that need a shown antenna pass these through a
 * CompareBench, first simulated, then corrected, and read the outcome from antenna().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>

#include "analysis/compared_antenna.h"
#include "analysis/correction.h"
#include "analysis/measurement_compare.h"
#include "building/cut_list.h"
#include "nec/nec_output.h"
#include "nec/yagi_model.h"
#include "presentation/measurement_text.h"
#include "presentation/refusal_text.h"
#include "simulation/design_fixture.h"

namespace korvatin::sim {
namespace {

// A file that cannot be opened gives an empty string, not an error, so the failure has to show
// where the text is parsed.
std::string Fixture(const std::string &name)
{
    std::ifstream file(std::string(KORVATIN_NEC_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Channel 05, 4 elements, folded, and nec2c's output of its deck.
struct Simulated
{
    YagiModel model;
    NecOutput output;
};

Simulated FoldedBandI()
{
    // The stored output below belongs to exactly this design: change one and the other must
    // follow.
    const testing::Calculated calculated =
        testing::Calculate({4, Spacing::b025, "05", DipoleKind::Folded});
    const ModelResult modelled = ModelFromDesign(calculated.state, calculated.choices);
    EXPECT_TRUE(modelled.model) << present::FailureText(modelled.failure);
    const ReadResult nec = ReadNecOutput(Fixture("folded05.out"));
    EXPECT_TRUE(nec.output) << present::FailureText(nec.failure);
    // ASSERT_ macros need a void function, so the checks above only record a failure and a value
    // must still be returned.
    return {modelled.model.value_or(YagiModel{}), nec.output.value_or(NecOutput{})};
}

// A correction's result: other lengths, the dipole moved, its own sweep.
CorrectionResult CorrectedOf(const Simulated &s, double moveCm)
{
    CorrectionResult result;
    result.ok = true;
    result.model = ScaledModel(s.model, {0.97, 0.985, 0.955});
    // Set after the scaling, because the assignment above replaces the whole model.
    result.model.dipoleMoveCm = moveCm;
    result.output = s.output;
    // The sweep is already a copy, so the report's points keep their reactance; frequencies and
    // resistance stay equal in both.
    for (FrequencyResult &point : result.output.sweep)
        point.z.x += 12; // another antenna, another impedance
    return result;
}

// The bench compares with what is shown: the report's lengths once
// simulated, the correction's once found, and the report's again after a
// new simulation; a failed correction leaves it as it was.
TEST(CompareBench, ComparesWithTheAntennaShown)
{
    const Simulated s = FoldedBandI();
    const CorrectionResult corrected = CorrectedOf(s, 1.25);
    // Differs from the good result in the flag alone, so nothing else can be what makes the bench
    // ignore it.
    CorrectionResult failed = corrected;
    failed.ok = false;

    CompareBench bench;
    EXPECT_FALSE(bench.antenna());
    bench.corrected(failed);
    EXPECT_FALSE(bench.antenna());
    bench.simulated(s.model, s.output);
    ASSERT_TRUE(bench.antenna());
    EXPECT_FALSE(bench.antenna()->corrected);
    EXPECT_EQ(bench.antenna()->model.directorCm, s.model.directorCm);

    bench.corrected(corrected);
    ASSERT_TRUE(bench.antenna());
    EXPECT_TRUE(bench.antenna()->corrected);
    EXPECT_EQ(bench.antenna()->model.directorCm, corrected.model.directorCm);
    EXPECT_NE(corrected.model.directorCm, s.model.directorCm);
    // Exact comparison works: 1.25 has an exact binary form and is carried over, not computed.
    EXPECT_EQ(bench.antenna()->model.dipoleMoveCm, 1.25);
    EXPECT_EQ(bench.antenna()->output.sweep[0].z.x, corrected.output.sweep[0].z.x);
    bench.corrected(failed);
    EXPECT_TRUE(bench.antenna()->corrected) << "a failed correction changes nothing";

    bench.simulated(s.model, s.output);
    EXPECT_FALSE(bench.antenna()->corrected);
    bench.clear();
    EXPECT_FALSE(bench.antenna());
}

// The page's reader gets the antenna as text: read back onto the design's
// model it compares a measurement exactly as the antenna itself does, trims
// and advice alike.
TEST(ComparedAntennaText, ComparesAsTheAntennaItself)
{
    const Simulated s = FoldedBandI();
    // A dipole left in place, and one moved 2.5 cm; the negative sign means towards the reflector.
    for (const double moveCm : {0.0, -2.5}) {
        CompareBench bench;
        bench.simulated(s.model, s.output);
        bench.corrected(CorrectedOf(s, moveCm));
        const ComparedAntenna &shown = *bench.antenna();
        // The corrected antenna's own sweep, 2 % lower, as a VNA at the dipole sees it.
        Measurement measured;
        // Needed before the loop, since each reflection is taken against this same impedance.
        measured.referenceOhm = FeedImpedanceOhm(shown.model.dipole);
        // A point simulated at 100 MHz is measured at 98 MHz with its impedance unchanged.
        for (const FrequencyResult &point : shown.output.sweep)
            measured.points.push_back(
                {point.mhz * 0.98, ReflectionOf({point.z.r, point.z.x}, measured.referenceOhm), 0});

        const std::optional<ComparedAntenna> read =
            ReadComparedAntenna(s.model, ComparedAntennaText(shown));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->corrected);
        const Comparison direct = CompareMeasurement(shown.model, shown.output, measured, MeasuredAt::Dipole);
        const Comparison carried = CompareMeasurement(read->model, read->output, measured, MeasuredAt::Dipole);
        ASSERT_FALSE(direct.refusal);
        EXPECT_LT(direct.trimPercent, -1) << "the measurement lies lower";
        // Equality without tolerance: the text must carry enough digits to give back the same
        // doubles, or rounding would show here.
        EXPECT_EQ(carried.trimPercent, direct.trimPercent);
        // Stops the test on a mismatch, because the loop indexes both lists by the direct one's
        // size.
        ASSERT_EQ(carried.points.size(), direct.points.size());
        for (std::size_t i = 0; i < direct.points.size(); ++i)
            EXPECT_EQ(carried.points[i].simulated, direct.points[i].simulated);
        // Pairs each antenna with its own comparison, so a difference in lengths, trims or advice
        // would reach the text.
        const auto advice = [&](const ComparedAntenna &a, const Comparison &c) {
            const std::vector<ElementTrim> trims = ElementTrims(MakeCutList(a.model, {}), c.trimPercent);
            return present::ComparisonAdvice(a, measured, c, trims);
        };
        EXPECT_EQ(advice(*read, carried), advice(shown, direct));
    }
}

TEST(ComparedAntennaText, RefusesWhatItDidNotWrite)
{
    const YagiModel design = FoldedBandI().model;
    // In turn: nothing at all, no line end, a number too few, an unknown word, a length line with
    // nan, a sweep row of two numbers, a row with a letter, and a row without the lengths line.
    for (const char *text : {"", "lengths report 60 70 50 0", "lengths report 60 70 50\n",
                             "lengths other 60 70 50 0\n", "lengths report 60 70 50 nan\n",
                             "lengths report 60 70 50 0\n47 300\n", "lengths report 60 70 50 0\n47 300 x\n",
                             "47 300 10\n"})
        EXPECT_FALSE(ReadComparedAntenna(design, text)) << text;
}

// Each comparison says which lengths it was laid beside.
TEST(ComparedLengthsText, NamesTheLengthsAndTheDipolesPlace)
{
    const Simulated s = FoldedBandI();
    CompareBench bench;
    bench.simulated(s.model, s.output);
    EXPECT_EQ(present::ComparedLengthsText(*bench.antenna()),
              "Målingen er sammenlignet med rapportens længder.");
    CorrectionResult corrected = CorrectedOf(s, -2.5);
    // Lengths set by hand to pin the number format: 301.5 gives "301,5" and 262 gives "262",
    // without padding, while the move of -2.5 keeps two decimals and turns its sign into a
    // direction.
    corrected.model.reflectorCm = 301.5;
    corrected.model.dipoleCm = 280.25;
    corrected.model.directorCm = 262;
    bench.corrected(corrected);
    EXPECT_EQ(present::ComparedLengthsText(*bench.antenna()),
              "Målingen er sammenlignet med længderne tilpasset rørene: reflektor 301,5 cm, dipol "
              "280,25 cm, direktorer 262 cm, dipolen flyttet 2,50 cm mod reflektoren.");
}

} // namespace
} // namespace korvatin::sim
