#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "simulation/design_fixture.h"
#include "presentation/measurement_text.h"
#include "analysis/measurement_compare.h"
#include "nec/received_band.h"
#include "analysis/touchstone.h"
#include "simulation/vna_fixture.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {
namespace {

using Complex = std::complex<double>;
using testing::Design;
using testing::FeedPoint;
using testing::ModelOf;

// A feed impedance that resonates at f0, near the feed's own reference.
Complex FeedZ(double mhz, double f0, double feedOhm)
{
    return feedOhm * Complex(0.8, 4 * (mhz / f0 - f0 / mhz));
}

NecOutput SweepOf(const YagiModel &model, double elementFactor)
{
    NecOutput output;
    for (const double mhz : PlanSweep(model).pointsMHz) {
        FrequencyResult point;
        point.mhz = mhz;
        const Complex z =
            FeedZ(mhz * elementFactor, model.centreMHz, FeedImpedanceOhm(model.dipole));
        point.z = {z.real(), z.imag()};
        output.sweep.push_back(point);
    }
    return output;
}

std::vector<FeedPoint> FeedOf(const YagiModel &model, double elementFactor, double fromMHz,
                              double toMHz)
{
    std::vector<FeedPoint> feed;
    for (double f = fromMHz; f <= toMHz + 1e-9; f += (toMHz - fromMHz) / 200)
        feed.push_back(
            {f, FeedZ(f * elementFactor, model.centreMHz, FeedImpedanceOhm(model.dipole))});
    return feed;
}

Measurement Read(const std::string &text)
{
    const TouchstoneRead read = ReadTouchstone(text);
    EXPECT_TRUE(read.measurement) << present::TouchstoneReason(read);
    return read.measurement.value_or(Measurement{});
}

Measurement MeasurementOf(const YagiModel &model, double elementFactor, bool atCable,
                          double fromMHz, double toMHz)
{
    return Read(testing::HobbyVnaFile(FeedOf(model, elementFactor, fromMHz, toMHz),
                                      model.dipole == DipoleKind::Folded, atCable));
}

// On the mast, through the design's own coax balun and a lossy down-lead.
Measurement MastMeasurementOf(const YagiModel &model, double elementFactor,
                              const testing::Coax &lead, double fromMHz, double toMHz)
{
    return Read(testing::MastVnaFile(FeedOf(model, elementFactor, fromMHz, toMHz),
                                     model.dipole == DipoleKind::Folded, model.balun, lead));
}

struct MastCase
{
    const char *name;
    const char *channel;
    DipoleKind dipole;
    double elementFactor;
    double leadMetres;
    bool solid;    // solid polyethylene cable rather than foam
    bool declared; // the person gives the down-lead's length and kind
};

class MastFitTest : public ::testing::TestWithParam<MastCase>
{
};

// Elements k times as long answer at f/k what the design answers at f; seen
// through the balun and a down-lead that loses up to a few dB each way, the
// fit finds 1/k all the same, the down-lead's loss, and from the turn of Γ
// its length.
TEST_P(MastFitTest, FindsTheShiftAndTheDownLeadThroughItsLoss)
{
    const MastCase c = GetParam();
    const YagiModel model = ModelOf(Design{5, Spacing::b020, c.channel, c.dipole});
    const CableChoice kind = c.solid ? kSolidPeCable : kFoamCable;
    const testing::Coax lead{c.leadMetres, kind.velocityFactor, kind.lossDbPer100mAt100MHz};
    const Measurement measured = MastMeasurementOf(model, c.elementFactor, lead,
                                                   0.9 * model.centreMHz, 1.1 * model.centreMHz);
    DownLead declared{kind, {}};
    if (c.declared)
        declared.metres = c.leadMetres;
    const Comparison comparison =
        CompareMeasurement(model, SweepOf(model, 1.0), measured, MeasuredAt::Cable, declared);
    ASSERT_FALSE(comparison.refusal) << present::ComparisonRefusalText(comparison.refusal);
    ASSERT_EQ(comparison.doubt, TrimDoubt::None)
        << ::testing::PrintToString(present::TrimAdvice(comparison, {}));
    EXPECT_NEAR(comparison.trimPercent, (1 / c.elementFactor - 1) * 100, 0.05);
    const double lossDb = c.leadMetres * CableLossDbPerMetre(kind, model.centreMHz);
    EXPECT_NEAR(comparison.leadFit.lossDb, lossDb, 0.05 + 0.05 * lossDb);
    EXPECT_EQ(comparison.leadFit.lossDeclared, c.declared);
    ASSERT_TRUE(comparison.leadFit.metres);
    EXPECT_NEAR(*comparison.leadFit.metres, c.leadMetres, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Leads, MastFitTest,
    ::testing::Values(
        MastCase{"DabFoldedLongOn12mFoam", "12C DAB1 (Nationalt)", DipoleKind::Folded, 1.02, 12, false, false},
        MastCase{"DabSplitShortOn4mFoam", "12C DAB1 (Nationalt)", DipoleKind::Split, 0.985, 4, false, false},
        MastCase{"UhfFoldedLongOn15mFoamDeclared", "43", DipoleKind::Folded, 1.03, 15, false, true},
        MastCase{"UhfSplitShortOn8mSolid", "43", DipoleKind::Split, 0.985, 8, true, false},
        MastCase{"BandIIIFoldedRightOn6mFoamDeclared", "07", DipoleKind::Folded, 1.0, 6, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// What the fit must not take for this antenna, each with the reason it gives.
enum class Fake { Resistor, OpenCable, ShortedCable, OnlyTheBand, FarOff, TerminalsAsCable, CableAsTerminals, LeadTooLong, TwoDips };

struct DoubtCase
{
    const char *name;
    Fake fake;
    DipoleKind dipole;
    TrimDoubt doubt;
};

class DoubtTest : public ::testing::TestWithParam<DoubtCase>
{
};

// Every measurement that cannot tell the shift gives no trim, and says why.
TEST_P(DoubtTest, GivesNoTrimWhereTheCurveCannotTell)
{
    const DoubtCase c = GetParam();
    const YagiModel model = ModelOf(Design{5, Spacing::b020, "43", c.dipole});
    const double f0 = model.centreMHz;
    const testing::Coax fourMetres{4};
    MeasuredAt at = MeasuredAt::Cable;
    DownLead lead;
    Measurement measured;
    const auto load = [&](Complex z) {
        std::vector<FeedPoint> seen;
        for (double f = 0.9 * f0; f <= 1.1 * f0; f += 0.001 * f0)
            seen.push_back({f, testing::AlongCoax(z, f, fourMetres)});
        return Read(testing::VnaFileOf(seen));
    };
    switch (c.fake) {
    case Fake::Resistor:
        measured = load(75);
        break;
    case Fake::OpenCable:
        measured = load(1e12);
        break;
    case Fake::ShortedCable:
        measured = load(1e-9);
        break;
    case Fake::OnlyTheBand:
        measured = MastMeasurementOf(model, 1.02, fourMetres, model.bandLowMHz, model.bandHighMHz);
        break;
    case Fake::FarOff:
        measured = MastMeasurementOf(model, 1.055, fourMetres, 0.88 * f0, 1.12 * f0);
        break;
    case Fake::TerminalsAsCable:
        measured = MeasurementOf(model, 1.02, false, 0.9 * f0, 1.1 * f0);
        break;
    case Fake::CableAsTerminals:
        measured = MastMeasurementOf(model, 1.02, fourMetres, 0.9 * f0, 1.1 * f0);
        at = MeasuredAt::Dipole;
        break;
    case Fake::TwoDips: {
        // Two resonances, 2 % below and 2 % above the centre, at the terminals:
        // a shift fits one and leaves the other, and the cable's loss must not
        // be taken to flatten that into another place.
        std::vector<FeedPoint> feed;
        for (double f = 0.9 * f0; f <= 1.1 * f0; f += 0.001 * f0)
            feed.push_back({f, FeedZ(f < f0 ? f * 1.02 : f / 1.02, f0, FeedImpedanceOhm(model.dipole))});
        measured = Read(testing::HobbyVnaFile(feed, model.dipole == DipoleKind::Folded, false));
        at = MeasuredAt::Dipole;
        break;
    }
    case Fake::LeadTooLong:
        measured = MastMeasurementOf(model, 1.02, fourMetres, 0.9 * f0, 1.1 * f0);
        lead.metres = 20;
        break;
    }
    const Comparison comparison = CompareMeasurement(model, SweepOf(model, 1.0), measured, at, lead);
    ASSERT_FALSE(comparison.refusal) << present::ComparisonRefusalText(comparison.refusal);
    EXPECT_EQ(comparison.doubt, c.doubt) << comparison.trimPercent;
    const std::vector<std::string> advice = present::TrimAdvice(comparison, {});
    ASSERT_FALSE(advice.empty());
    EXPECT_NE(advice.back().find("Der gives intet råd om at afkorte"), std::string::npos)
        << advice.back();
    const std::string table = ComparisonTable(comparison, {{"reflector", "Reflektor", -3}}, advice);
    EXPECT_EQ(table.find("# trim_"), std::string::npos) << table;
}

INSTANTIATE_TEST_SUITE_P(
    Fakes, DoubtTest,
    ::testing::Values(
        DoubtCase{"ResistorOn4m", Fake::Resistor, DipoleKind::Split, TrimDoubt::Flat},
        DoubtCase{"OpenCable", Fake::OpenCable, DipoleKind::Folded, TrimDoubt::Flat},
        DoubtCase{"ShortedCable", Fake::ShortedCable, DipoleKind::Split, TrimDoubt::Flat},
        DoubtCase{"OnlyTheBand", Fake::OnlyTheBand, DipoleKind::Folded, TrimDoubt::LittleOutsideBand},
        DoubtCase{"BeyondTheSearch", Fake::FarOff, DipoleKind::Split, TrimDoubt::AtSearchLimit},
        DoubtCase{"TerminalsDeclaredCable", Fake::TerminalsAsCable, DipoleKind::Folded, TrimDoubt::OtherPlace},
        DoubtCase{"CableDeclaredTerminals", Fake::CableAsTerminals, DipoleKind::Folded, TrimDoubt::OtherPlace},
        DoubtCase{"TwoResonances", Fake::TwoDips, DipoleKind::Split, TrimDoubt::NotThisAntenna},
        DoubtCase{"DeclaredLeadTooLong", Fake::LeadTooLong, DipoleKind::Split, TrimDoubt::LeadContradicts}),
    [](const auto &info) { return std::string(info.param.name); });

// The coax balun at the centre is the transformer it is cut to be: the
// half-wave loop divides the folded dipole's impedance by four, the split
// dipole's quarter- and three-quarter-wave pieces invert it about 75 ohm.
TEST(ThroughBalunTest, IsTheTransformerItIsCutToBeAtTheCentre)
{
    for (const DipoleKind dipole : {DipoleKind::Folded, DipoleKind::Split}) {
        const YagiModel model = ModelOf(Design{5, Spacing::b020, "12C DAB1 (Nationalt)", dipole});
        // The frequency the design's balun lengths are half and quarter waves at.
        const double mhz = 299.792458 / (model.balun.balun41LoopLength * 2 / 100);
        for (const Complex z : {Complex(300, 0), Complex(180, -60), Complex(40, 25)}) {
            const Complex through = ThroughBalun(z, dipole, mhz, model.balun, kFoamCable);
            const Complex ideal = dipole == DipoleKind::Folded ? z / 4.0 : 75.0 * 75.0 / z;
            EXPECT_LT(std::abs(through - ideal), 0.02 * std::abs(ideal)) << z << " " << through;
        }
    }
}

struct PlaneCase
{
    DipoleKind dipole;
    MeasuredAt at;
    double elementFactor;
    double referenceOhm; // what the comparison judges against
};

class ComparePlaneTest : public ::testing::TestWithParam<PlaneCase>
{
};

// The analyser's 50 ohm reading, through the balun and the cable or at the
// terminals, compares with the simulation as the receiver sees it: the same
// antenna gives the same SWR at every point, and a longer one the trim that
// takes it back.
TEST_P(ComparePlaneTest, JudgesBothCurvesAtThePlaneTheAnalyserWasAt)
{
    const PlaneCase c = GetParam();
    const YagiModel model = ModelOf(Design{5, Spacing::b020, "12C DAB1 (Nationalt)", c.dipole});
    const Measurement measured = MeasurementOf(model, c.elementFactor, c.at == MeasuredAt::Cable,
                                               0.9 * model.centreMHz, 1.1 * model.centreMHz);
    const Comparison comparison = CompareMeasurement(model, SweepOf(model, 1.0), measured, c.at);
    ASSERT_FALSE(comparison.refusal) << present::ComparisonRefusalText(comparison.refusal);
    EXPECT_EQ(comparison.referenceOhm, c.referenceOhm);
    ASSERT_FALSE(comparison.points.empty());
    // The fit knows the coax balun as cut; the ideal balun of this measurement
    // differs from it off the centre by enough to move the fit a little.
    const double tolerance = c.at == MeasuredAt::Cable ? 0.5 : 0.05;
    EXPECT_NEAR(comparison.trimPercent, (1 / c.elementFactor - 1) * 100, tolerance);
    if (c.elementFactor != 1.0)
        return;
    for (const ComparedPoint &point : comparison.points)
        EXPECT_NEAR(point.measuredSwr, point.simulatedSwr, 0.02 * point.simulatedSwr)
            << point.mhz << " MHz";
}

INSTANTIATE_TEST_SUITE_P(
    Planes, ComparePlaneTest,
    ::testing::Values(PlaneCase{DipoleKind::Folded, MeasuredAt::Cable, 1.0, 75},
                      PlaneCase{DipoleKind::Split, MeasuredAt::Cable, 1.0, 75},
                      PlaneCase{DipoleKind::Folded, MeasuredAt::Dipole, 1.0, 300},
                      PlaneCase{DipoleKind::Split, MeasuredAt::Dipole, 1.0, 75},
                      PlaneCase{DipoleKind::Folded, MeasuredAt::Cable, 1.02, 75},
                      PlaneCase{DipoleKind::Split, MeasuredAt::Dipole, 0.985, 75}));

struct CoverCase
{
    double fromFactor, toFactor; // of the band's lower and upper edges
    bool covers;
};

class CoverageTest : public ::testing::TestWithParam<CoverCase>
{
};

// A measurement that stops short of either edge of the judged band is
// refused, in Danish, naming the band; one from edge to edge is compared.
TEST_P(CoverageTest, RefusesAFileThatDoesNotReachBothEdgesOfTheBand)
{
    const CoverCase c = GetParam();
    const YagiModel model = ModelOf(Design{5, Spacing::b020, "12C DAB1 (Nationalt)"});
    const Measurement measured = MeasurementOf(model, 1.0, true, c.fromFactor * model.bandLowMHz,
                                               c.toFactor * model.bandHighMHz);
    const ComparisonRefusal refusal = CoverageRefusal(model, measured);
    const std::string error = present::ComparisonRefusalText(refusal);
    const Comparison comparison =
        CompareMeasurement(model, SweepOf(model, 1.0), measured, MeasuredAt::Cable);
    EXPECT_EQ(!refusal, c.covers) << error;
    EXPECT_EQ(error.empty(), c.covers) << error;
    EXPECT_EQ(present::ComparisonRefusalText(comparison.refusal), error);
    if (!c.covers) {
        EXPECT_EQ(refusal.kind, CompareRefusal::NotCovered);
        EXPECT_NE(error.find(model.bandText), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, CoverageTest,
                         ::testing::Values(CoverCase{1.0, 1.0, true}, CoverCase{0.9, 1.1, true},
                                           CoverCase{1.001, 1.1, false},
                                           CoverCase{0.9, 0.999, false},
                                           CoverCase{1.02, 1.1, false}));

} // namespace
} // namespace korvatin::sim
