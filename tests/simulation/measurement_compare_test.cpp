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

// A reflection size with a dip at f0, as a Yagi's SWR has near its band.
double Dip(double mhz, double f0)
{
    const double x = (mhz - f0) / (0.03 * f0);
    return 0.9 - 0.75 / (1 + x * x) + 0.05 * x / (1 + x * x);
}

struct ShiftCase
{
    double elementFactor; // every element of the measured antenna this much longer
    double bandLowMHz, bandHighMHz;
};

class FitScaleTest : public ::testing::TestWithParam<ShiftCase>
{
};

// Elements k times as long answer at f/k what the design answers at f: the
// fitted scale is 1/k, within the search's step.
TEST_P(FitScaleTest, FindsTheShiftOfASyntheticCurve)
{
    const ShiftCase c = GetParam();
    const double f0 = (c.bandLowMHz + c.bandHighMHz) / 2;
    std::vector<FitPoint> simulated, measured;
    for (double f = 0.85 * f0; f <= 1.15 * f0; f += 0.001 * f0)
        simulated.push_back({f, Dip(f, f0)});
    for (double f = 0.9 * f0; f <= 1.1 * f0; f += 0.0025 * f0)
        measured.push_back({f, Dip(f * c.elementFactor, f0)});
    const double s = FitScale(measured, simulated, c.bandLowMHz, c.bandHighMHz);
    EXPECT_NEAR(s, 1 / c.elementFactor, 2 * kTrimScaleStep);
}

INSTANTIATE_TEST_SUITE_P(Shifts, FitScaleTest,
                         ::testing::Values(ShiftCase{1.02, 226.592, 228.128},
                                           ShiftCase{0.985, 226.592, 228.128},
                                           ShiftCase{1.0, 598, 606}, ShiftCase{1.045, 55, 62},
                                           ShiftCase{0.96, 598, 606}));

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

Measurement MeasurementOf(const YagiModel &model, double elementFactor, bool atCable,
                          double fromMHz, double toMHz)
{
    std::vector<FeedPoint> feed;
    for (double f = fromMHz; f <= toMHz + 1e-9; f += (toMHz - fromMHz) / 200)
        feed.push_back(
            {f, FeedZ(f * elementFactor, model.centreMHz, FeedImpedanceOhm(model.dipole))});
    const TouchstoneRead read =
        ReadTouchstone(testing::HobbyVnaFile(feed, model.dipole == DipoleKind::Folded, atCable));
    EXPECT_TRUE(read.measurement) << present::TouchstoneReason(read);
    return read.measurement.value_or(Measurement{});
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
    EXPECT_NEAR(comparison.trimPercent, (1 / c.elementFactor - 1) * 100, 0.05);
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
