// The folded dipole bent round its template, against a model of the same
// antenna written here another way: its own wires, twice the segments on
// every straight wire, another count of pieces in each bend, and a frequency
// card for each point. Both run through Debian's real nec2c (label "nec2c").

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "nec2c_fixture.h"
#include "nec/nec_runner.h"
#include "analysis/simulation.h"

namespace korvatin::sim {
namespace {

using testing::Design;
using testing::ModelOf;

constexpr double kPi = 3.14159265358979323846;

// A run without output becomes an empty sweep, so the size checks in the test fail before a median
// of nothing is taken.
std::vector<FrequencyResult> Sweep(const std::string &deck)
{
    const std::optional<NecOutput> output = testing::RunNec2c(deck);
    return output ? output->sweep : std::vector<FrequencyResult>{};
}

// The independent writer, in metres throughout.
struct Writer
{
    std::string deck;
    // Raised before each card is written, so the first wire gets tag 1, which the source card
    // relies on.
    int tag = 0;
    double radius = 0;

    void Wire(int segments, double x1, double y1, double z1, double x2, double y2, double z2)
    {
        char line[256];
        std::snprintf(line, sizeof line, "GW %d %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g\n", ++tag,
                      segments, x1, y1, z1, x2, y2, z2, radius);
        deck += line;
    }
};

// Odd, twice as fine as a fortieth of a wavelength, and kept at least two
// radii long.
int Segments(double length, double wavelength, double radius)
{
    // The count is odd so that a wire has a middle segment for the source. A wire of 0.49
    // wavelength gives 19.6, rounded up to 20, hence 41 segments.
    int n = 2 * static_cast<int>(std::ceil(length / (wavelength / 40))) + 1;
    // Steps of two keep the count odd; a very short wire ends at one segment even if that is still
    // under two radii.
    while (n > 1 && length / n < 2 * radius)
        n -= 2;
    return n;
}

std::string IndependentDeck(const YagiModel &m, const SweepPlan &plan, int bendPieces)
{
    const double wavelength = 299.792458 / m.centreMHz;
    const double d = m.rodDiameterCm / 100, length = m.dipoleCm / 100;
    // Radius of the bend to the rod's centre line: a 5 cm fold and a 1 cm rod give 3 cm.
    const double bend = (m.foldDiameterCm / 100 + d) / 2;
    // The tip is the outer edge of the rod at the bend.
    const double halfSide = length / 2 - d / 2 - bend;
    const double spacing = m.spacingCm / 100;

    Writer w;
    w.radius = d / 2;
    w.deck = "CM independent round-bend folded dipole Yagi\nCE\n";
    // Both straight sides take this one count, so their segments lie opposite each other.
    const int sideSegments = Segments(2 * halfSide, wavelength, w.radius);
    // Fed side first so the source sits on tag 1.
    w.Wire(sideSegments, spacing, -halfSide, 2 * bend, spacing, halfSide, 2 * bend);
    w.Wire(sideSegments, spacing, -halfSide, 0, spacing, halfSide, 0);
    for (const double side : {-1.0, 1.0}) {
        int pieces = bendPieces;
        // The sine gives the chord of one piece. With a 3 cm bend, a 1 cm rod and 10 pieces it is
        // 0.94 cm, under two radii, so 9 pieces of 1.04 cm are used.
        while (pieces > 1 && 2 * bend * std::sin(kPi / (2 * pieces)) < 2 * w.radius)
            --pieces;
        for (int k = 0; k < pieces; ++k) {
            // The angle runs from the lower side (0) to the upper, fed side (pi). One piece's end
            // and the next one's start come from the same expression, so the printed joints
            // coincide and the wires connect.
            const double a = kPi * k / pieces, b = kPi * (k + 1) / pieces;
            w.Wire(1, spacing, side * (halfSide + bend * std::sin(a)), bend - bend * std::cos(a),
                   spacing, side * (halfSide + bend * std::sin(b)), bend - bend * std::cos(b));
        }
    }
    for (int e = 0; e < m.elementCount; ++e) {
        // Element 1 is the folded dipole, already written above.
        if (e == 1)
            continue;
        const double l = (e == 0 ? m.reflectorCm : m.directorCm) / 100;
        w.Wire(Segments(l, wavelength, w.radius), spacing * e, -l / 2, 0, spacing * e, l / 2, 0);
    }
    w.deck += "GE 0\nEK\n";
    // With 41 segments the source sits on segment 21, with 20 on either side. PT -1 leaves the
    // current tables out of the output.
    w.deck += "EX 0 1 " + std::to_string((sideSegments + 1) / 2) + " 0 1 0\nPT -1\n";
    // The pattern card is repeated after each frequency card because it is what starts the
    // calculation there. It asks for two directions in the horizontal plane, forward (0 degrees,
    // towards the directors) and back (180).
    for (const double f : plan.pointsMHz) {
        char card[64];
        std::snprintf(card, sizeof card, "FR 0 1 0 0 %.9g 0\n", f);
        w.deck += card;
        w.deck += "RP 0 1 2 1000 90 0 0 180\n";
    }
    return w.deck + "EN\n";
}

// Takes a copy because it sorts. The list must not be empty; four values give the mean of the
// second and third.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Medians
{
    double r, x, dbi;
};

// The three medians are taken separately, so they need not belong to the same frequency.
Medians MediansOf(const std::vector<FrequencyResult> &sweep)
{
    std::vector<double> r, x, dbi;
    for (const FrequencyResult &p : sweep) {
        r.push_back(p.z.r);
        x.push_back(p.z.x);
        dbi.push_back(p.forwardDbi);
    }
    return {Median(r), Median(x), Median(dbi)};
}

struct BendCase
{
    const char *name;
    Design design;
    int bendPieces; // in the independent model
};

class RoundBendTest : public ::testing::TestWithParam<BendCase>
{
};

TEST_P(RoundBendTest, AgreesWithAModelSegmentedAnotherWay)
{
    const YagiModel m = ModelOf(GetParam().design);
    const SweepPlan plan = PlanSweep(m);
    DeckOptions sweepOnly;
    sweepOnly.patternStepDeg = 0;
    const std::vector<FrequencyResult> ours = Sweep(WriteDeck(m, plan, sweepOnly));
    const std::vector<FrequencyResult> theirs =
        Sweep(IndependentDeck(m, plan, GetParam().bendPieces));
    ASSERT_EQ(ours.size(), plan.pointsMHz.size());
    ASSERT_EQ(theirs.size(), ours.size());

    const Medians a = MediansOf(ours), b = MediansOf(theirs);
    RecordProperty("median_r_ohm", std::to_string(a.r) + " vs " + std::to_string(b.r));
    RecordProperty("median_x_ohm", std::to_string(a.x) + " vs " + std::to_string(b.x));
    RecordProperty("median_dbi", std::to_string(a.dbi) + " vs " + std::to_string(b.dbi));
    // Resistance may differ by a share of its size, but reactance gets a fixed limit in ohms,
    // since it can lie near zero, where a share would allow almost nothing.
    EXPECT_LE(std::fabs(a.r - b.r), 0.08 * b.r) << a.r << " vs " << b.r;
    EXPECT_LE(std::fabs(a.x - b.x), 12) << a.x << " vs " << b.x;
    EXPECT_LE(std::fabs(a.dbi - b.dbi), 0.3) << a.dbi << " vs " << b.dbi;
}

INSTANTIATE_TEST_SUITE_P(
    Designs, RoundBendTest,
    ::testing::Values(
        BendCase{"BandThreeDefaultRods",
                 {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Folded},
                 7},
        BendCase{"BandThreeThinRods",
                 {5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.1},
                 9},
        BendCase{"UhfThickRods", {7, Spacing::b025, "37", DipoleKind::Folded, 1.2}, 6},
        BendCase{"BandOneDefaultRods", {3, Spacing::b025, "03", DipoleKind::Folded}, 8}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::sim
