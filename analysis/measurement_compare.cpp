#include "analysis/measurement_compare.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "building/cut_list.h"
#include "engine/number_text.h"
#include "nec/received_band.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

using Complex = std::complex<double>;

// A wavelength in metres is this over the frequency in MHz.
constexpr double kLightMetresPerMicrosecond = 299.792458;
// 20 / ln 10: dB in a neper of voltage.
constexpr double kDbPerNeper = 8.685889638065036;

double SwrOf(Complex gamma)
{
    return SwrOfReflection(std::abs(gamma));
}

struct SweptImpedance
{
    double mhz = 0;
    Complex z;
};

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

double CableLossDbPerMetre(const CableChoice &cable, double mhz)
{
    return cable.lossDbPer100mAt100MHz / 100 * std::sqrt(std::max(mhz, 0.0) / 100);
}

std::complex<double> ThroughBalun(std::complex<double> z, DipoleKind dipole, double mhz,
                                  const BalunLengths &balun, const CableChoice &cable)
{
    // A piece of 75 ohm cable, freeSpaceCm long electrically, as its chain
    // matrix [[a, b], [c, d]] at mhz.
    struct Chain
    {
        Complex a, b, c, d;
    };
    const auto piece = [&](double freeSpaceCm) {
        const double metres = freeSpaceCm / 100;
        const Complex gammaL(
            CableLossDbPerMetre(cable, mhz) * metres * cable.velocityFactor / kDbPerNeper,
            2 * std::numbers::pi * metres * mhz / kLightMetresPerMicrosecond);
        return Chain{std::cosh(gammaL), kCableOhm * std::sinh(gammaL), std::sinh(gammaL) / kCableOhm,
                     std::cosh(gammaL)};
    };
    if (dipole == DipoleKind::Folded) {
        // The down-lead's inner conductor at one end of the dipole (voltage 1)
        // and at the loop's input; the loop's output at the other end.
        const Chain loop = piece(balun.balun41LoopLength);
        const Complex b = loop.b / z;
        const Complex far = (1.0 + b) / (loop.a + b);
        const Complex intoLoop = loop.c * far + loop.d * (far - 1.0) / z;
        return 1.0 / ((1.0 - far) / z + intoLoop);
    }
    // The junction (voltage 1) feeds the quarter-wave piece to one end and
    // the three-quarter-wave loop to the other; the dipole's current i runs
    // from the first end to the second.
    const Chain one = piece(balun.balun11PieceLength), three = piece(balun.balun11LoopLength);
    const Complex det = -one.a * three.b - (one.a * z + one.b) * three.a;
    const Complex second = (-three.b - (one.a * z + one.b)) / det;
    const Complex i = (one.a - three.a) / det;
    const Complex first = second + z * i;
    return 1.0 / (one.c * first + one.d * i + three.c * second - three.d * i);
}

namespace {

// A measured point as the fit sees it.
struct Sample
{
    double mhz = 0;
    double size = 0;     // |Γ| against the compared reference, at most 1
    Complex reflection;  // Γ against the compared reference
    double lossShape = 0; // sqrt(f / centre): the down-lead's loss at f for 1 dB at the centre
};

// The misfit of one shift, the loss that gives it and the modelled sizes.
struct ShiftFit
{
    double scale = 1;
    double lossDb = 0;
    double cost = HUGE_VAL; // mean squared misfit of |Γ|
};

class ShiftFitter
{
public:
    ShiftFitter(const std::vector<SweptImpedance> &feed, const std::vector<Sample> &samples,
                const YagiModel &model, MeasuredAt at, const CableChoice &cable, double lossLow,
                double lossHigh)
        : m_feed(feed), m_samples(samples), m_model(model), m_at(at), m_cable(cable),
          m_reference(ComparedReferenceOhm(model.dipole, at)), m_lossLow(lossLow),
          m_lossHigh(lossHigh)
    {}

    // The reflection on the down-lead's side (or at the terminals) at mhz of
    // elements scaled by 1/s, before the down-lead.
    Complex Modelled(double mhz, double s) const
    {
        const Complex z = ImpedanceAt(m_feed, mhz / s);
        if (m_at == MeasuredAt::Dipole)
            return ReflectionOf(z, m_reference);
        return ReflectionOf(ThroughBalun(z, m_model.dipole, mhz, m_model.balun, m_cable),
                            m_reference);
    }

    ShiftFit Fit(double s) const
    {
        std::vector<double> sizes(m_samples.size());
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            sizes[i] = std::abs(Modelled(m_samples[i].mhz, s));
        const auto cost = [&](double lossDb) {
            double sum = 0;
            for (std::size_t i = 0; i < m_samples.size(); ++i) {
                const double d = m_samples[i].size -
                                 sizes[i] * std::pow(10.0, -lossDb * m_samples[i].lossShape / 10);
                sum += d * d;
            }
            return sum / double(m_samples.size());
        };
        // The misfit is smooth and, over a few dB, has one valley in the loss.
        double lo = m_lossLow, hi = m_lossHigh;
        const double golden = (std::sqrt(5.0) - 1) / 2;
        double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
        double c1 = cost(x1), c2 = cost(x2);
        while (hi - lo > 0.005) {
            if (c1 <= c2) {
                hi = x2;
                x2 = x1;
                c2 = c1;
                x1 = hi - golden * (hi - lo);
                c1 = cost(x1);
            } else {
                lo = x1;
                x1 = x2;
                c1 = c2;
                x2 = lo + golden * (hi - lo);
                c2 = cost(x2);
            }
        }
        ShiftFit fit{s, (lo + hi) / 2, 0};
        fit.cost = cost(fit.lossDb);
        for (const double edge : {m_lossLow, m_lossHigh})
            if (const double c = cost(edge); c < fit.cost)
                fit = {s, edge, c};
        return fit;
    }

private:
    const std::vector<SweptImpedance> &m_feed;
    const std::vector<Sample> &m_samples;
    const YagiModel &m_model;
    MeasuredAt m_at;
    const CableChoice &m_cable;
    double m_reference, m_lossLow, m_lossHigh;
};

// The coarse step of the scales searched.
constexpr double kCoarseScaleStep = 0.001;
// The best fit may leave at most this share of the fitted curve's spread as
// misfit (rms against rms), and the measured |Γ| must spread at least this
// much about its mean, before the curve is taken for this antenna's. The
// program's own model with every element scaled (its spacing kept) leaves
// 0,1-0,33 of the spread, a resistor, an open cable, a bare dipole or the
// wrong place 1,2 and more.
constexpr double kMostMisfitShare = 0.6;
constexpr double kLeastSpread = 0.02;
// How far the loss the curve shows may lie from the declared down-lead's:
// this many dB and this share of it.
constexpr double kLeadLossSlackDb = 0.5, kLeadLossSlackShare = 0.35;
// How well the phase must hold together (the share of the weighted sum
// that survives the down-lead's turn taken out) before it tells the length,
// and how far that length may lie from the declared one.
constexpr double kLeastCoherence = 0.9;
constexpr double kLeadLengthSlackMetres = 0.5, kLeadLengthSlackShare = 0.1;
// The longest electrical length of down-lead looked for, in metres: 50 m of
// foam cable, which at UHF loses more than the fit believes. The points must
// lie close enough that no shorter length turns them all alike.
constexpr double kLongestElectricalMetres = 60;

struct FitOutcome
{
    ShiftFit best;
    double residual = 0, contrast = 0;
};

FitOutcome FitShift(const ShiftFitter &fitter)
{
    std::vector<ShiftFit> coarse;
    const int steps = int(std::lround((kHighestTrimScale - kLowestTrimScale) / kCoarseScaleStep));
    for (int i = 0; i <= steps; ++i)
        coarse.push_back(fitter.Fit(kLowestTrimScale + i * kCoarseScaleStep));
    std::size_t bestIndex = 0;
    for (std::size_t i = 1; i < coarse.size(); ++i)
        if (coarse[i].cost < coarse[bestIndex].cost)
            bestIndex = i;

    FitOutcome outcome;
    outcome.best = coarse[bestIndex];
    const int fine = int(std::lround(kCoarseScaleStep / kTrimScaleStep));
    for (int i = -fine; i <= fine; ++i) {
        const double s = coarse[bestIndex].scale + i * kTrimScaleStep;
        if (s < kLowestTrimScale - 1e-12 || s > kHighestTrimScale + 1e-12 || i == 0)
            continue;
        if (const ShiftFit f = fitter.Fit(s); f.cost < outcome.best.cost ||
            (f.cost == outcome.best.cost && std::fabs(s - 1) < std::fabs(outcome.best.scale - 1)))
            outcome.best = f;
    }
    outcome.residual = std::sqrt(outcome.best.cost);
    return outcome;
}

double Spread(const std::vector<double> &values)
{
    if (values.empty())
        return 0;
    double mean = 0;
    for (const double v : values)
        mean += v;
    mean /= double(values.size());
    double sum = 0;
    for (const double v : values)
        sum += (v - mean) * (v - mean);
    return std::sqrt(sum / double(values.size()));
}

} // namespace

namespace {

// The electrical length of the down-lead from the turn of Γ that is left once
// the modelled reflection is taken out: the length whose turn lines the
// points' phases up best, and how well they line up (1: exactly).
struct TurnFit
{
    double metres = 0;
    double coherence = 0;
};

TurnFit FitTurn(const std::vector<Sample> &samples, const std::vector<Complex> &modelled)
{
    std::vector<Complex> ratio;
    std::vector<double> mhz;
    double total = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Weighted by the modelled size squared: where the model reflects
        // little its phase means little.
        if (std::norm(modelled[i]) < 1e-6)
            continue;
        ratio.push_back(samples[i].reflection * std::conj(modelled[i]));
        mhz.push_back(samples[i].mhz);
        total += std::abs(ratio.back());
    }
    TurnFit best;
    if (ratio.size() < 3 || !(total > 0))
        return best;
    // Lengths a whole turn apart at every step between the points look alike:
    // with points this far apart the length cannot be told.
    double widest = 0;
    for (std::size_t i = 1; i < mhz.size(); ++i)
        widest = std::max(widest, mhz[i] - mhz[i - 1]);
    if (kLightMetresPerMicrosecond / (2 * widest) <= kLongestElectricalMetres)
        return best;
    // A step in length that turns the widest frequencies apart by a tenth of a radian.
    const double span = mhz.back() - mhz.front();
    const double step = 0.1 * kLightMetresPerMicrosecond / (4 * std::numbers::pi * span);
    const auto coherence = [&](double metres) {
        Complex sum;
        for (std::size_t i = 0; i < ratio.size(); ++i)
            sum += ratio[i] *
                   std::polar(1.0, 4 * std::numbers::pi * mhz[i] * metres / kLightMetresPerMicrosecond);
        return std::abs(sum) / total;
    };
    for (double metres = 0; metres <= kLongestElectricalMetres; metres += step)
        if (const double c = coherence(metres); c > best.coherence)
            best = {metres, c};
    const double coarse = best.metres;
    for (double metres = coarse - step; metres <= coarse + step; metres += step / 20)
        if (metres >= 0)
            if (const double c = coherence(metres); c > best.coherence)
                best = {metres, c};
    return best;
}

struct PlaceFit
{
    FitOutcome outcome;
    std::vector<Sample> samples;
    double spread = 0;
    bool fits = false; // the misfit is small beside the fitted curve's contrast
};

// The samples against the reference of that place, and the shift fitted
// there, with the loss searched within [lossLow, lossHigh].
PlaceFit FitAt(const std::vector<SweptImpedance> &feed, const Measurement &measurement,
               const YagiModel &model, MeasuredAt at, double fromMHz, double toMHz,
               const CableChoice &kind, double lossLow, double lossHigh)
{
    PlaceFit place;
    const double ref = ComparedReferenceOhm(model.dipole, at);
    const double centreMHz = model.centreMHz;
    for (const MeasuredPoint &point : measurement.points) {
        if (point.mhz < fromMHz || point.mhz > toMHz)
            continue;
        Complex gamma = measurement.referenceOhm == ref
                            ? point.reflection
                            : ReflectionOf(ImpedanceOf(point.reflection, measurement.referenceOhm), ref);
        // An analyser's calibration can report a little more than all.
        if (std::abs(gamma) > 1)
            gamma /= std::abs(gamma);
        place.samples.push_back({point.mhz, std::abs(gamma), gamma, std::sqrt(point.mhz / centreMHz)});
    }
    if (place.samples.size() < 3)
        return place;
    std::vector<double> sizes;
    for (const Sample &sample : place.samples)
        sizes.push_back(sample.size);
    place.spread = Spread(sizes);
    const ShiftFitter fitter(feed, place.samples, model, at, kind, lossLow, lossHigh);
    place.outcome = FitShift(fitter);
    std::vector<double> fitted;
    for (const Sample &sample : place.samples)
        fitted.push_back(std::abs(fitter.Modelled(sample.mhz, place.outcome.best.scale)) *
                         std::pow(10.0, -place.outcome.best.lossDb * sample.lossShape / 10));
    place.outcome.contrast = Spread(fitted);
    place.fits = place.outcome.residual <= kMostMisfitShare * place.outcome.contrast;
    return place;
}

} // namespace

Comparison CompareMeasurement(const YagiModel &model, const NecOutput &output,
                              const Measurement &measurement, MeasuredAt at, const DownLead &lead)
{
    Comparison comparison;
    comparison.at = at;
    comparison.dipole = model.dipole;
    comparison.lead = lead;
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
    std::vector<SweptImpedance> swept, feed;
    for (const FrequencyResult &point : output.sweep) {
        const double mhz = PlannedMHz(plan, point.mhz);
        feed.push_back({mhz, {point.z.r, point.z.x}});
        const Complex z = SeenImpedance(feed.back().z, model.dipole, at);
        swept.push_back({mhz, z});
        const Complex gamma = ReflectionOf(z, ref);
        comparison.simulated.push_back({mhz, SwrOf(gamma), 0, gamma, {}});
    }
    const double simLow = swept.front().mhz, simHigh = swept.back().mhz;

    for (const MeasuredPoint &point : measurement.points) {
        const Complex gamma = Rereferenced(HeldAtOne(point.reflection), measurement.referenceOhm, ref);
        if (point.mhz < simLow || point.mhz > simHigh)
            continue;
        const Complex simulated = ReflectionOf(ImpedanceAt(swept, point.mhz), ref);
        comparison.points.push_back({point.mhz, SwrOf(simulated), SwrOf(gamma), simulated, gamma});
    }

    // Every measured point the simulated sweep reaches at every scale searched.
    const double fromMHz = simLow * kHighestTrimScale, toMHz = simHigh * kLowestTrimScale;
    const double centre = model.centreMHz;
    const double declaredLoss =
        lead.metres ? *lead.metres * CableLossDbPerMetre(lead.kind, centre) : 0;
    const double mostLoss = at == MeasuredAt::Cable ? kMostLeadLossDb : 0;
    PlaceFit place =
        FitAt(feed, measurement, model, at, fromMHz, toMHz, lead.kind, 0, mostLoss);
    LeadFit &fit = comparison.leadFit;
    const auto take = [&](const PlaceFit &p) {
        comparison.scale = p.outcome.best.scale;
        comparison.trimPercent = (comparison.scale - 1) * 100;
        fit.lossDb = p.outcome.best.lossDb;
        fit.residual = p.outcome.residual;
        fit.contrast = p.outcome.contrast;
        fit.measuredSpread = p.spread;
        if (!p.samples.empty()) {
            fit.belowMHz = p.samples.front().mhz;
            fit.aboveMHz = p.samples.back().mhz;
        }
    };
    take(place);
    if (place.samples.size() < 3 ||
        fit.belowMHz > model.bandLowMHz - kLeastOutsideFraction * centre ||
        fit.aboveMHz < model.bandHighMHz + kLeastOutsideFraction * centre) {
        comparison.doubt = TrimDoubt::LittleOutsideBand;
        return comparison;
    }
    if (place.spread < kLeastSpread) {
        comparison.doubt = TrimDoubt::Flat;
        return comparison;
    }
    if (!place.fits) {
        const MeasuredAt other = at == MeasuredAt::Cable ? MeasuredAt::Dipole : MeasuredAt::Cable;
        const PlaceFit there = FitAt(feed, measurement, model, other, fromMHz, toMHz, lead.kind, 0,
                                     other == MeasuredAt::Cable ? kMostLeadLossDb : 0);
        // The split dipole's two places differ by the cable alone, which
        // the fit at the cable can take for a short lossless one: only the
        // folded dipole's 4:1 tells them apart.
        comparison.doubt = there.fits && model.dipole == DipoleKind::Folded ? TrimDoubt::OtherPlace
                                                                            : TrimDoubt::NotThisAntenna;
        return comparison;
    }
    if (at == MeasuredAt::Cable && lead.metres) {
        // The loss the curve shows beside the declared cable's; the balun's
        // small share the model holds already.
        if (std::fabs(fit.lossDb - declaredLoss) >
            kLeadLossSlackDb + kLeadLossSlackShare * declaredLoss) {
            comparison.doubt = TrimDoubt::LeadContradicts;
            return comparison;
        }
        const double slack = (kLeadLossSlackDb + kLeadLossSlackShare * declaredLoss) / 2;
        place = FitAt(feed, measurement, model, at, fromMHz, toMHz, lead.kind,
                      std::max(0.0, declaredLoss - slack), std::min(mostLoss, declaredLoss + slack));
        take(place);
        fit.lossDeclared = true;
    }
    if (at == MeasuredAt::Cable) {
        const ShiftFitter fitter(feed, place.samples, model, at, lead.kind, 0, 0);
        std::vector<Complex> modelled;
        for (const Sample &sample : place.samples)
            modelled.push_back(fitter.Modelled(sample.mhz, comparison.scale));
        if (const TurnFit turn = FitTurn(place.samples, modelled); turn.coherence >= kLeastCoherence) {
            fit.electricalMetres = turn.metres;
            fit.metres = turn.metres * lead.kind.velocityFactor;
            if (lead.metres && *lead.metres / lead.kind.velocityFactor < kLongestElectricalMetres &&
                std::fabs(*fit.metres - *lead.metres) >
                                   kLeadLengthSlackMetres + kLeadLengthSlackShare * *lead.metres) {
                comparison.doubt = TrimDoubt::LeadContradicts;
                return comparison;
            }
        }
    }
    const double edge = 2 * kCoarseScaleStep;
    if (comparison.scale <= kLowestTrimScale + edge || comparison.scale >= kHighestTrimScale - edge)
        comparison.doubt = TrimDoubt::AtSearchLimit;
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
    if (comparison.doubt == TrimDoubt::None) {
        table += "# trim_percent\t" + MachineFixedText(HalfAway(comparison.trimPercent, 2), 2) + '\n';
        for (const ElementTrim &trim : trims)
            table += "# trim_mm\t" + trim.part + '\t' + MachineFixedText(HalfAway(trim.mm, 1), 1) + '\n';
    }
    for (const std::string &sentence : advice)
        table += "# " + sentence + '\n';
    return table;
}

} // namespace korvatin::sim
