#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "design_fixture.h"
#include "presentation/refusal_text.h"
#include "nec/nec_deck.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

using testing::Design;
using testing::ModelOf;

struct Card
{
    std::string name;
    std::vector<double> v;
};

std::vector<Card> Cards(const std::string &deck)
{
    std::vector<Card> cards;
    std::istringstream lines(deck);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Card card;
        fields >> card.name;
        if (card.name == "CM")
            continue;
        double value;
        while (fields >> value)
            card.v.push_back(value);
        cards.push_back(card);
    }
    return cards;
}

std::vector<Card> Named(const std::vector<Card> &cards, const std::string &name)
{
    std::vector<Card> named;
    for (const Card &card : cards)
        if (card.name == name)
            named.push_back(card);
    return named;
}

// GW tag segments x1 y1 z1 x2 y2 z2 radius
struct Wire
{
    int tag, segments;
    double x1, y1, z1, x2, y2, z2, radius;
    double Length() const { return std::hypot(x2 - x1, y2 - y1, z2 - z1); }
};

std::vector<Wire> Wires(const std::vector<Card> &cards)
{
    std::vector<Wire> wires;
    for (const Card &c : Named(cards, "GW")) {
        EXPECT_EQ(c.v.size(), 9u);
        wires.push_back({int(c.v[0]), int(c.v[1]), c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7],
                         c.v[8]});
    }
    return wires;
}

constexpr double kMetre = 1e-9; // tolerance on coordinates in metres

// The wires as if the antenna lay level: an upright antenna turned back a
// quarter round the boom (its z back to y, its -y back to z).
std::vector<Wire> Level(std::vector<Wire> wires, Polarisation polarisation)
{
    if (polarisation == Polarisation::Vertical)
        for (Wire &w : wires) {
            w = {w.tag, w.segments, w.x1, w.z1, -w.y1, w.x2, w.z2, -w.y2, w.radius};
        }
    return wires;
}

struct DeckCase
{
    const char *name;
    Design design;
    bool extendedKernel;
};

// Every design both ways up: the geometry read back level is the same.
class DeckTest : public ::testing::TestWithParam<std::tuple<DeckCase, Polarisation>>
{
protected:
    YagiModel Model() const
    {
        YagiModel m = ModelOf(std::get<0>(GetParam()).design);
        m.polarisation = std::get<1>(GetParam());
        return m;
    }
    bool ExtendedKernel() const { return std::get<0>(GetParam()).extendedKernel; }
};

TEST_P(DeckTest, PutsThePrintedElementsAlongTheBoom)
{
    const YagiModel m = Model();
    const auto wires = Level(Wires(Cards(WriteDeck(m, PlanSweep(m)))), m.polarisation);
    const bool folded = m.dipole == DipoleKind::Folded;
    ASSERT_GE(wires.size(), std::size_t(m.elementCount + (folded ? 3 : 0)));
    for (int tag = 1; tag <= m.elementCount; ++tag) {
        const Wire &w = wires[tag - 1];
        EXPECT_EQ(w.tag, tag);
        EXPECT_NEAR(w.x1, m.spacingCm * (tag - 1) / 100, kMetre);
        EXPECT_NEAR(w.x2, w.x1, kMetre);
        EXPECT_NEAR(w.y1, -w.y2, kMetre) << "centred on the boom";
        EXPECT_NEAR(w.z1, w.z2, kMetre);
        EXPECT_NEAR(w.radius, m.rodDiameterCm / 200, 1e-12);
        const double printed = tag == 1 ? m.reflectorCm : tag == 2 ? m.dipoleCm : m.directorCm;
        if (tag == 2 && folded) {
            // Along the rod's axis, the bends taken off: the printed length
            // less a rod and two bend radii (template + rod) / 2, one
            // template plus one rod above the unbroken side.
            EXPECT_NEAR(w.Length(), (printed - 2 * m.rodDiameterCm - m.foldDiameterCm) / 100,
                        kMetre);
            EXPECT_NEAR(w.z1, (m.foldDiameterCm + m.rodDiameterCm) / 100, kMetre);
        } else {
            EXPECT_NEAR(w.Length(), printed / 100, kMetre);
            EXPECT_NEAR(w.z1, 0, kMetre);
        }
    }
}

class FoldedDeckTest : public DeckTest
{
};

TEST_P(FoldedDeckTest, BendsTheRodRoundTheTemplateAtBothEnds)
{
    const YagiModel m = Model();
    ASSERT_EQ(m.dipole, DipoleKind::Folded);
    const auto wires = Level(Wires(Cards(WriteDeck(m, PlanSweep(m)))), m.polarisation);
    const std::optional<Segmentation> seg = PlanSegments(m);
    ASSERT_TRUE(seg);
    ASSERT_EQ(wires.size(), std::size_t(m.elementCount + 1 + 2 * seg->bendSegments));
    const Wire &fed = wires[1];
    const Wire &unbroken = wires[m.elementCount];
    EXPECT_NEAR(unbroken.z1, 0, kMetre);
    EXPECT_NEAR(unbroken.x1, fed.x1, kMetre);
    EXPECT_NEAR(unbroken.Length(), fed.Length(), kMetre);
    EXPECT_EQ(unbroken.segments, fed.segments) << "segments side by side";

    // Each bend: a chain of one-segment pieces from a tip of the unbroken side
    // out round a half circle of radius (template + rod) / 2 to the tip of the
    // fed side above it, the outer edge of the rod reaching the printed tip.
    const double bend = (m.foldDiameterCm + m.rodDiameterCm) / 200;
    for (int b = 0; b < 2; ++b) {
        const auto first = wires.begin() + m.elementCount + 1 + b * seg->bendSegments;
        const std::vector<Wire> pieces(first, first + seg->bendSegments);
        const bool left = pieces.front().y1 < 0;
        EXPECT_NEAR(pieces.front().y1, left ? unbroken.y1 : unbroken.y2, kMetre);
        EXPECT_NEAR(pieces.front().z1, unbroken.z1, kMetre);
        EXPECT_NEAR(pieces.back().y2, left ? fed.y1 : fed.y2, kMetre);
        EXPECT_NEAR(pieces.back().z2, fed.z1, kMetre);
        const double centreY = left ? unbroken.y1 : unbroken.y2;
        EXPECT_NEAR(std::fabs(centreY) + bend + m.rodDiameterCm / 200, m.dipoleCm / 200, kMetre)
            << "the bend's outer edge is the printed tip";
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Wire &p = pieces[i];
            EXPECT_EQ(p.segments, 1);
            EXPECT_NEAR(p.x1, fed.x1, kMetre);
            EXPECT_NEAR(p.x2, fed.x1, kMetre);
            EXPECT_GE(p.Length(), 2 * p.radius) << "piece " << i;
            if (i > 0) {
                EXPECT_NEAR(p.y1, pieces[i - 1].y2, kMetre) << "joined to the piece before";
                EXPECT_NEAR(p.z1, pieces[i - 1].z2, kMetre) << "joined to the piece before";
            }
            // The deck's nine digits hold a metre to a hundredth of a micrometre.
            EXPECT_NEAR(std::hypot(p.y2 - centreY, p.z2 - bend), bend, 1e-7) << "on the circle";
            EXPECT_GT(std::fabs(p.y2), std::fabs(centreY) - kMetre) << "outward";
        }
    }
}

// NEC-2's thin-wire rules: odd counts so one segment sits at the centre,
// segments under a tenth of the shortest wavelength swept and at least two
// radii long, and the extended kernel where any is shorter than eight radii.
TEST_P(DeckTest, CutsTheWiresByTheThinWireRules)
{
    const YagiModel m = Model();
    const SweepPlan plan = PlanSweep(m);
    const auto cards = Cards(WriteDeck(m, plan));
    const double topWavelength = 299.792458 / plan.pointsMHz.back();
    double shortestInRadii = 1e9;
    for (const Wire &w : Wires(cards)) {
        const double segment = w.Length() / w.segments;
        const bool foldedSide = m.dipole == DipoleKind::Folded && w.tag == 2;
        if (w.tag <= m.elementCount) {
            EXPECT_EQ(w.segments % 2, 1) << "tag " << w.tag;
            if (foldedSide) {
                EXPECT_GE(w.segments, Wires(cards)[0].segments) << "never coarser";
            } else {
                EXPECT_EQ(w.segments, Wires(cards)[0].segments) << "tag " << w.tag;
            }
            EXPECT_GE(w.segments, 9) << "tag " << w.tag;
        }
        EXPECT_LT(segment, topWavelength / 10) << "tag " << w.tag;
        EXPECT_GE(segment, 2 * w.radius) << "tag " << w.tag;
        shortestInRadii = std::min(shortestInRadii, segment / w.radius);
    }
    EXPECT_EQ(Named(cards, "EK").size(), shortestInRadii < 8 ? 1u : 0u);
    EXPECT_EQ(Named(cards, "EK").size(), ExtendedKernel() ? 1u : 0u);
}

TEST_P(DeckTest, FeedsTheCentreOfTheDipoleAndSweepsThenDrawsThePatterns)
{
    const YagiModel m = Model();
    const bool upright = m.polarisation == Polarisation::Vertical;
    const SweepPlan plan = PlanSweep(m);
    const auto cards = Cards(WriteDeck(m, plan));
    const auto wires = Wires(cards);

    const auto ex = Named(cards, "EX");
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(ex[0].v[0], 0) << "voltage source";
    EXPECT_EQ(ex[0].v[1], 2) << "on the dipole";
    EXPECT_EQ(ex[0].v[2], (wires[1].segments + 1) / 2) << "its centre segment";

    ASSERT_EQ(Named(cards, "GE").size(), 1u);
    EXPECT_EQ(Named(cards, "GE")[0].v, std::vector<double>{0}) << "free space";
    EXPECT_TRUE(Named(cards, "GN").empty());

    // Each FR card of the sweep asks for evenly spaced points, and has its
    // front-and-rear RP card in the plane of the elements (phi turning when
    // they lie level, theta when they stand); together they ask for the
    // plan's points, once.
    const auto fr = Named(cards, "FR");
    const auto rp = Named(cards, "RP");
    ASSERT_EQ(fr.size() + 1, rp.size());
    ASSERT_GE(fr.size(), 2u);
    std::vector<double> asked;
    for (std::size_t i = 0; i + 1 < fr.size(); ++i) {
        EXPECT_EQ(rp[i].v, upright ? (std::vector<double>{0, 55, 1, 1000, 90, 0, -5, 0})
                                   : (std::vector<double>{0, 1, 55, 1000, 90, 0, 0, 5}))
            << "the front, the back and the whole rear half, 90 to 270";
        for (int j = 0; j < fr[i].v[1]; ++j)
            asked.push_back(fr[i].v[4] + j * fr[i].v[5]);
    }
    ASSERT_EQ(asked.size(), plan.pointsMHz.size());
    for (std::size_t i = 0; i < asked.size(); ++i)
        EXPECT_NEAR(asked[i], plan.pointsMHz[i], 1e-6 * plan.pointsMHz[i]) << "point " << i;
    EXPECT_EQ(fr.back().v[1], 1);
    EXPECT_DOUBLE_EQ(fr.back().v[4], m.centreMHz);
    // At the centre, the horizontal plane (theta 90, phi round) and the
    // vertical plane along the boom (phi 0, theta from 90 down over the
    // zenith and round), whichever way the elements lie.
    EXPECT_EQ(rp[rp.size() - 2].v, (std::vector<double>{0, 1, 181, 1000, 90, 0, 0, 2}));
    EXPECT_EQ(rp.back().v, (std::vector<double>{0, 181, 1, 1000, 90, 0, -2, 0}));

    // The cards in the order nec2c needs them.
    std::string order;
    for (const Card &c : cards)
        order += c.name;
    order = std::regex_replace(order, std::regex("(GW)+"), "GW");
    order = std::regex_replace(order, std::regex("(FRRP)+"), "FRRP");
    EXPECT_EQ(order, Named(cards, "EK").empty() ? "CEGWGEEXPTFRRPRPEN" : "CEGWGEEKEXPTFRRPRPEN");
}

const DeckCase kFoldedDecks[] = {
    {"FoldedBandThree", {4, Spacing::b030, "12C DAB1 (Nationalt)", DipoleKind::Folded}, true},
    // The bends' pieces are under eight radii.
    {"FoldedUhfThinRods", {6, Spacing::b020, "600 MHz", DipoleKind::Folded, 0.2}, true},
    {"FoldedBandThreeRodsThickForTheTemplate",
     {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Folded, 1.6},
     true},
    {"FoldedBandOneThinRods", {3, Spacing::b025, "02", DipoleKind::Folded, 0.1}, false},
};

const auto kDeckName = [](const auto &info) {
    return std::string(std::get<0>(info.param).name) +
           (std::get<1>(info.param) == Polarisation::Vertical ? "Upright" : "Level");
};

const auto kBothWaysUp = ::testing::Values(Polarisation::Horizontal, Polarisation::Vertical);

INSTANTIATE_TEST_SUITE_P(
    Designs, DeckTest,
    ::testing::Combine(
        ::testing::Values(
            DeckCase{"BandThreeThinRods",
                     {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Split, 0.1},
                     false},
            DeckCase{"BandThreeDefaultRods", {7, Spacing::b020, "11"}, true},
            DeckCase{"UhfDefaultRods", {7, Spacing::b025, "600 MHz"}, true},
            DeckCase{"UhfThinRods", {5, Spacing::b015, "37", DipoleKind::Split, 0.1}, false},
            DeckCase{"BandOneThinRods", {3, Spacing::b025, "03", DipoleKind::Split, 0.1}, false},
            kFoldedDecks[0], kFoldedDecks[1], kFoldedDecks[2], kFoldedDecks[3]),
        kBothWaysUp),
    kDeckName);

INSTANTIATE_TEST_SUITE_P(Designs, FoldedDeckTest,
                         ::testing::Combine(::testing::ValuesIn(kFoldedDecks), kBothWaysUp),
                         kDeckName);

// Standing upright, every straight element runs along z through the boom
// (y = 0), and the folded dipole's fed side lies beside its unbroken side,
// not above it: the horizontal plane is then the plane across the elements.
TEST(UprightDeckTest, StandsTheElementsAlongZ)
{
    for (const DipoleKind kind : {DipoleKind::Split, DipoleKind::Folded}) {
        YagiModel m = ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)", kind});
        m.polarisation = Polarisation::Vertical;
        const std::string deck = WriteDeck(m, PlanSweep(m));
        EXPECT_EQ(deck.find(" -0 "), std::string::npos) << "no negative zero on the boom";
        const auto wires = Wires(Cards(deck));
        ASSERT_GE(wires.size(), 5u);
        for (int tag = 1; tag <= 5; ++tag) {
            const Wire &w = wires[tag - 1];
            EXPECT_NEAR(w.z1, -w.z2, kMetre) << "tag " << tag;
            EXPECT_GT(w.z2, 0.1) << "tag " << tag;
            EXPECT_NEAR(w.y1, w.y2, kMetre) << "tag " << tag;
            EXPECT_NEAR(w.y1,
                        tag == 2 && kind == DipoleKind::Folded
                            ? -(m.foldDiameterCm + m.rodDiameterCm) / 100
                            : 0,
                        kMetre)
                << "tag " << tag;
        }
    }
}

// A DAB block is mostly sent vertically polarised, a TV channel
// horizontally: the model is mounted for it unless the person says otherwise.
TEST(UprightDeckTest, MountsADabBlockUprightAndATvChannelLevel)
{
    const struct
    {
        Design design;
        Polarisation expected;
    } cases[] = {
        {{5, Spacing::b020, "12C DAB1 (Nationalt)"}, Polarisation::Vertical},
        {{5, Spacing::b020, "11C DAB2 (Øerne)"}, Polarisation::Vertical},
        {{5, Spacing::b020, "11"}, Polarisation::Horizontal},
        {{5, Spacing::b020, "37"}, Polarisation::Horizontal},
        {{5, Spacing::b020, "227,36 MHz"}, Polarisation::Horizontal},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ModelOf(c.design).polarisation, c.expected) << c.design.frequency;
}

struct Fineness
{
    const char *name;
    testing::Design design;
    double perWavelength; // the segments of the longest element, per wavelength at the centre
};

class SegmentFinenessTest : public ::testing::TestWithParam<Fineness>
{
};

// Band I's rods are thin against its wavelength, and its segments are an
// eightieth of it; higher up a fortieth; rods too thick for that keep the
// four radii that let the segments double.
TEST_P(SegmentFinenessTest, BandOneIsCutFinerWhereTheRodsAllow)
{
    const YagiModel m = ModelOf(GetParam().design);
    const auto wires = Wires(Cards(WriteDeck(m, PlanSweep(m))));
    ASSERT_FALSE(wires.empty());
    const double wavelength = 299.792458 / m.centreMHz;
    const Wire &reflector = wires[0];
    const double segment = reflector.Length() / reflector.segments;
    const double radius = reflector.radius;
    const double wanted = wavelength / GetParam().perWavelength;
    if (wanted >= 4 * radius) {
        EXPECT_LE(segment, wanted) << reflector.segments << " segments";
        EXPECT_GT(segment, wanted * 0.9) << reflector.segments << " segments";
    } else {
        // The shortest element's segments hold the four radii.
        double shortest = segment;
        for (const Wire &w : wires)
            if (w.tag > 2 && w.tag <= m.elementCount)
                shortest = std::min(shortest, w.Length() / w.segments);
        EXPECT_GE(shortest, 4 * radius) << reflector.segments << " segments";
        EXPECT_LT(shortest, 5 * radius) << reflector.segments << " segments";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, SegmentFinenessTest,
    ::testing::Values(
        Fineness{"BandOneDefaultRods", {5, Spacing::b020, "03"}, 80},
        Fineness{"BandOneFolded", {7, Spacing::b025, "02", DipoleKind::Folded, 2.0}, 80},
        Fineness{"BandOneRodsTooThickForAnEightieth",
                 {3, Spacing::b025, "04", DipoleKind::Split, 8.0},
                 80},
        Fineness{"BandThreeThinRods", {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Split, 0.1},
                 40},
        Fineness{"UhfThinRods", {5, Spacing::b015, "37", DipoleKind::Split, 0.1}, 40}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeckOptionsTest, DoublingTheSegmentsKeepsACentreSegment)
{
    const YagiModel m = ModelOf({7, Spacing::b025, "600 MHz"});
    DeckOptions doubled;
    doubled.segmentScale = 2;
    const auto base = Wires(Cards(WriteDeck(m, PlanSweep(m))));
    const auto fine = Wires(Cards(WriteDeck(m, PlanSweep(m), doubled)));
    ASSERT_EQ(base.size(), fine.size());
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_EQ(fine[i].segments, 2 * base[i].segments + 1);
    EXPECT_EQ(Named(Cards(WriteDeck(m, PlanSweep(m), doubled)), "EX")[0].v[2],
              base[1].segments + 1);
}

TEST(DeckOptionsTest, LeavesThePatternOutWhenAskedAndIsDeterministic)
{
    const YagiModel m = ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)"});
    DeckOptions noPattern;
    noPattern.patternStepDeg = 0;
    const auto sweepOnly = Named(Cards(WriteDeck(m, PlanSweep(m), noPattern)), "RP");
    ASSERT_FALSE(sweepOnly.empty());
    for (const Card &rp : sweepOnly)
        EXPECT_EQ(rp.v[1] * rp.v[2], 55) << "the front and the rear half only";
    const auto fiveDegrees = Named(Cards(WriteDeck(m, PlanSweep(m), 5.0)), "RP");
    ASSERT_EQ(fiveDegrees.size(), sweepOnly.size() + 2);
    EXPECT_EQ(fiveDegrees[fiveDegrees.size() - 2].v[2], 73);
    EXPECT_EQ(fiveDegrees.back().v[1], 73);
    EXPECT_EQ(WriteDeck(m, PlanSweep(m)), WriteDeck(ModelOf({5, Spacing::b020,
                                                              "12C DAB1 (Nationalt)"}),
                                                     PlanSweep(m)));
}

// Each element cut with its own error, as a builder's saw leaves them: the
// deck draws every wire at its own length, the rest of the antenna as it was.
TEST(DeckOptionsTest, CutsEachElementWithItsOwnError)
{
    const YagiModel m = ModelOf({5, Spacing::b025, "600 MHz"});
    DeckOptions cut;
    cut.cutErrorsCm = {0.1, -0.05, -0.1, 0.03}; // the last director exactly
    const auto exact = Wires(Cards(WriteDeck(m, PlanSweep(m))));
    const auto wires = Wires(Cards(WriteDeck(m, PlanSweep(m), cut)));
    ASSERT_EQ(wires.size(), exact.size());
    for (std::size_t i = 0; i < wires.size(); ++i) {
        const double error = i < cut.cutErrorsCm.size() ? cut.cutErrorsCm[i] : 0;
        EXPECT_NEAR(wires[i].Length(), exact[i].Length() + error / 100, kMetre) << "wire " << i;
        EXPECT_NEAR(wires[i].x1, exact[i].x1, kMetre);
        EXPECT_EQ(wires[i].segments, exact[i].segments);
    }
}

TEST(DeckOptionsTest, WritesNothingForAModelThatCannotBeCut)
{
    YagiModel m = ModelOf({3, Spacing::b025, "12C DAB1 (Nationalt)"});
    m.rodDiameterCm = 20;
    EXPECT_FALSE(PlanSegments(m));
    EXPECT_EQ(WriteDeck(m, PlanSweep(m)), "");
    EXPECT_NE(present::FailureText(DeckRefusal(m, PlanSweep(m))).find("kan ikke simuleres"), std::string::npos);

    // A plan without points is no deck either, and says so.
    const YagiModel fine = ModelOf({3, Spacing::b025, "12C DAB1 (Nationalt)"});
    EXPECT_EQ(present::FailureText(DeckRefusal(fine, PlanSweep(fine))), "");
    EXPECT_EQ(WriteDeck(fine, SweepPlan{}), "");
    EXPECT_NE(present::FailureText(DeckRefusal(fine, SweepPlan{})).find("ingen frekvenser"), std::string::npos);
}

} // namespace
} // namespace korvatin::sim
