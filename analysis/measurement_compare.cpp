#include "analysis/measurement_compare.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "building/cut_list.h"
#include "engine/number_text.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

using Complex = std::complex<double>;

// The simulated curve is laid on a grid this fine (of the centre) before the
// fit, the impedance interpolated between nec2c's points.
constexpr double kFineStepFraction = 0.0005;

double SwrOf(Complex gamma)
{
    return SwrOfReflection(std::abs(gamma));
}

struct SweptImpedance
{
    double mhz = 0;
    Complex z;
};

// The value at mhz of a curve of points in rising frequency, straight
// between neighbours; mhz lies within the curve.
template <typename Point, typename Value>
auto Between(const std::vector<Point> &curve, double mhz, Value Point::*value)
{
    const auto after = std::lower_bound(curve.begin(), curve.end(), mhz,
                                        [](const Point &p, double f) { return p.mhz < f; });
    if (after == curve.begin())
        return curve.front().*value;
    if (after == curve.end())
        return curve.back().*value;
    const Point &b = *after, &a = *std::prev(after);
    const double t = (mhz - a.mhz) / (b.mhz - a.mhz);
    return a.*value + t * (b.*value - a.*value);
}

// The slope of the swept impedance at point i, from its neighbours (one-sided
// at the ends).
Complex Slope(const std::vector<SweptImpedance> &curve, std::size_t i)
{
    if (i == 0)
        return (curve[1].z - curve[0].z) / (curve[1].mhz - curve[0].mhz);
    const std::size_t last = curve.size() - 1;
    if (i == last)
        return (curve[last].z - curve[last - 1].z) / (curve[last].mhz - curve[last - 1].mhz);
    const double before = curve[i].mhz - curve[i - 1].mhz, after = curve[i + 1].mhz - curve[i].mhz;
    const Complex left = (curve[i].z - curve[i - 1].z) / before;
    const Complex right = (curve[i + 1].z - curve[i].z) / after;
    return (left * after + right * before) / (before + after);
}

// The impedance at mhz within the sweep, on a cubic through nec2c's points:
// the sweep's 1 % steps are coarse beside a Yagi's resonance, and a straight
// line between them would bend the curve the fit is laid on.
Complex ImpedanceAt(const std::vector<SweptImpedance> &curve, double mhz)
{
    const auto after =
        std::lower_bound(curve.begin(), curve.end(), mhz,
                         [](const SweptImpedance &p, double f) { return p.mhz < f; });
    if (after == curve.begin())
        return curve.front().z;
    if (after == curve.end())
        return curve.back().z;
    const std::size_t j = std::size_t(after - curve.begin()), i = j - 1;
    const double h = curve[j].mhz - curve[i].mhz;
    const double t = (mhz - curve[i].mhz) / h;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * curve[i].z + (t3 - 2 * t2 + t) * h * Slope(curve, i) +
           (-2 * t3 + 3 * t2) * curve[j].z + (t3 - t2) * h * Slope(curve, j);
}

// A trim rounded half away from zero, as the window shows it.
double HalfAway(double value, int decimals)
{
    const double unit = std::pow(10.0, decimals);
    return std::round(value * unit) / unit;
}

} // namespace

double ComparedReferenceOhm(DipoleKind dipole, MeasuredAt at)
{
    return at == MeasuredAt::Cable ? kCableOhm : FeedImpedanceOhm(dipole);
}

std::complex<double> SeenImpedance(std::complex<double> feedOhm, DipoleKind dipole, MeasuredAt at)
{
    if (at == MeasuredAt::Cable && dipole == DipoleKind::Folded)
        return feedOhm / 4.0;
    return feedOhm;
}

ComparisonRefusal CoverageRefusal(const YagiModel &model, const Measurement &measurement)
{
    ComparisonRefusal refusal;
    if (measurement.points.empty()) {
        refusal.kind = CompareRefusal::NoPoints;
        return refusal;
    }
    const double first = measurement.points.front().mhz, last = measurement.points.back().mhz;
    const double slack = 1e-9 * model.bandHighMHz;
    if (first <= model.bandLowMHz + slack && last >= model.bandHighMHz - slack)
        return refusal;
    refusal.kind = CompareRefusal::NotCovered;
    refusal.firstMHz = first;
    refusal.lastMHz = last;
    refusal.bandText = model.bandText;
    refusal.bandLowMHz = model.bandLowMHz;
    refusal.bandHighMHz = model.bandHighMHz;
    return refusal;
}

double FitScale(const std::vector<FitPoint> &measured, const std::vector<FitPoint> &simulated,
                double bandLowMHz, double bandHighMHz)
{
    if (measured.empty() || simulated.size() < 2)
        return 1;
    const double centre = (bandLowMHz + bandHighMHz) / 2;
    const double low = bandLowMHz - kFitMarginFraction * centre;
    const double high = bandHighMHz + kFitMarginFraction * centre;
    const double simLow = simulated.front().mhz, simHigh = simulated.back().mhz;

    double bestScale = 1, bestCost = HUGE_VAL;
    const int steps = int(std::lround((kHighestTrimScale - kLowestTrimScale) / kTrimScaleStep));
    for (int i = 0; i <= steps; ++i) {
        const double s = kLowestTrimScale + i * kTrimScaleStep;
        double sum = 0;
        int count = 0;
        bool bandSeen = true;
        for (const FitPoint &point : measured) {
            if (point.mhz < low || point.mhz > high)
                continue;
            const double at = point.mhz / s;
            if (at < simLow || at > simHigh) {
                // Every point of the band itself must be judged, or the
                // scale would win by leaving the band's misfit out.
                if (point.mhz >= bandLowMHz && point.mhz <= bandHighMHz)
                    bandSeen = false;
                continue;
            }
            const double d = point.reflection - Between(simulated, at, &FitPoint::reflection);
            sum += d * d;
            ++count;
        }
        if (!bandSeen || count == 0)
            continue;
        const double cost = sum / count;
        if (cost < bestCost || (cost == bestCost && std::fabs(s - 1) < std::fabs(bestScale - 1))) {
            bestCost = cost;
            bestScale = s;
        }
    }
    return bestScale;
}

Comparison CompareMeasurement(const YagiModel &model, const NecOutput &output,
                              const Measurement &measurement, MeasuredAt at)
{
    Comparison comparison;
    comparison.at = at;
    comparison.referenceOhm = ComparedReferenceOhm(model.dipole, at);
    comparison.bandLowMHz = model.bandLowMHz;
    comparison.bandHighMHz = model.bandHighMHz;
    comparison.refusal = CoverageRefusal(model, measurement);
    if (comparison.refusal)
        return comparison;
    if (output.sweep.size() < 2) {
        comparison.refusal.kind = CompareRefusal::TooFewSimulated;
        return comparison;
    }

    const double ref = comparison.referenceOhm;
    const SweepPlan plan = PlanSweep(model);
    std::vector<SweptImpedance> swept;
    for (const FrequencyResult &point : output.sweep) {
        const Complex z = SeenImpedance({point.z.r, point.z.x}, model.dipole, at);
        swept.push_back({PlannedMHz(plan, point.mhz), z});
        const Complex gamma = ReflectionOf(z, ref);
        comparison.simulated.push_back({swept.back().mhz, SwrOf(gamma), 0, gamma, {}});
    }
    const double simLow = swept.front().mhz, simHigh = swept.back().mhz;

    std::vector<FitPoint> measuredFit;
    for (const MeasuredPoint &point : measurement.points) {
        const Complex gamma = Rereferenced(HeldAtOne(point.reflection), measurement.referenceOhm, ref);
        measuredFit.push_back({point.mhz, std::abs(gamma)});
        if (point.mhz < simLow || point.mhz > simHigh)
            continue;
        const Complex simulated = ReflectionOf(ImpedanceAt(swept, point.mhz), ref);
        comparison.points.push_back({point.mhz, SwrOf(simulated), SwrOf(gamma), simulated, gamma});
    }

    std::vector<FitPoint> simulatedFit;
    const double step = kFineStepFraction * model.centreMHz;
    for (double mhz = simLow; mhz < simHigh; mhz += step)
        simulatedFit.push_back({mhz, std::abs(ReflectionOf(ImpedanceAt(swept, mhz), ref))});
    simulatedFit.push_back({simHigh, std::abs(ReflectionOf(swept.back().z, ref))});

    comparison.scale = FitScale(measuredFit, simulatedFit, model.bandLowMHz, model.bandHighMHz);
    comparison.trimPercent = (comparison.scale - 1) * 100;
    return comparison;
}

std::vector<ElementTrim> ElementTrims(const CutList &list, double trimPercent)
{
    std::vector<ElementTrim> trims;
    for (const CutPiece &piece : list.elements)
        trims.push_back({piece.part, piece.name, piece.lengthCm * 10 * trimPercent / 100});
    return trims;
}

std::string ComparisonTable(const Comparison &comparison, const std::vector<ElementTrim> &trims,
                            const std::vector<std::string> &advice)
{
    std::string table = "MHz\tSWR_simulated\tSWR_measured\n";
    for (const ComparedPoint &point : comparison.points)
        table += MachineFixedText(point.mhz, 3) + '\t' + MachineFixedText(point.simulatedSwr, 2) + '\t' +
                 MachineFixedText(point.measuredSwr, 2) + '\n';
    table += "# trim_percent\t" + MachineFixedText(HalfAway(comparison.trimPercent, 2), 2) + '\n';
    for (const ElementTrim &trim : trims)
        table += "# trim_mm\t" + trim.part + '\t' + MachineFixedText(HalfAway(trim.mm, 1), 1) + '\n';
    for (const std::string &sentence : advice)
        table += "# " + sentence + '\n';
    return table;
}

} // namespace korvatin::sim
