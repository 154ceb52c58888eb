#include "nec/nec_deck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/number_text.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Numbers in the deck have nine significant digits, so the same model always
// gives the same text and no card outgrows nec2c's line.
constexpr int kDeckDigits = 9;

// Four straight pieces follow a half circle to within 3 % of its length,
// which moves the folded dipole's impedance by far less than the model's
// other simplifications.
constexpr int kBendPieces = 4;
constexpr int kMostBendPieces = 1000; // a template far wider than the dipole is long

// Counts far beyond any wire's are held to a million, so that no absurd
// ratio overflows an int; the plan then refuses the wire.
constexpr double kMostSegments = 1e6;

int OddUp(double value)
{
    const int n = static_cast<int>(std::ceil(std::clamp(value, -kMostSegments, kMostSegments)));
    return n % 2 == 1 ? n : n + 1;
}

int OddDown(double value)
{
    const int n = static_cast<int>(std::floor(std::clamp(value, -kMostSegments, kMostSegments)));
    return n % 2 == 1 ? n : n - 1;
}

// The folded dipole is modelled along the axis of its rod, bent round the
// template: two straight sides joined at the tips by half circles of radius
// (template + rod) / 2. The outer edge of each bend is the printed tip, half a
// rod beyond the axis, so each straight side is the printed tip-to-tip length
// less one rod diameter and the two bend radii.
double BendRadiusCm(const YagiModel &m)
{
    return (m.foldDiameterCm + m.rodDiameterCm) / 2;
}

double FoldedSideCm(const YagiModel &m)
{
    return m.dipoleCm - m.rodDiameterCm - 2 * BendRadiusCm(m);
}

// A bend of n straight pieces along the half circle: each piece's length.
double BendPieceCm(double radiusCm, int pieces)
{
    return 2 * radiusCm * std::sin(kPi / (2 * pieces));
}

double DrivenWireCm(const YagiModel &m)
{
    return m.dipole == DipoleKind::Folded ? FoldedSideCm(m) : m.dipoleCm;
}

// The antenna is drawn with its elements level, along y, and stood upright
// for vertical polarisation by turning it a quarter round the boom: y goes
// to z, and z (the folded dipole's fed side above its unbroken one) to -y.
// A turn, not a mirror, so the same antenna in free space gives the same
// currents and the same feed impedance.
struct Turn
{
    bool upright = false;
    double Y(double y, double z) const { return upright ? 0.0 - z : y; } // never "-0"
    double Z(double y, double z) const { return upright ? y : z; }
};

void Wire(std::string &deck, const Turn &turn, int tag, int segments, double x1, double y1,
          double z1, double x2, double y2, double z2, double radiusCm)
{
    deck += "GW " + std::to_string(tag) + ' ' + std::to_string(segments);
    // The card takes metres.
    for (const double cm : {x1, turn.Y(y1, z1), turn.Z(y1, z1), x2, turn.Y(y2, z2),
                            turn.Z(y2, z2), radiusCm})
        deck += ' ' + MachineSignificantText(cm / 100, kDeckDigits);
    deck += '\n';
}

// One plane of the pattern from the front (phi 0, theta 90) round through
// points at stepDeg: the horizontal plane turns phi, the vertical plane along
// the boom turns theta from 90 downwards, up over the zenith to the back.
std::string PatternCard(PatternPlane plane, int points, double stepDeg)
{
    if (plane == PatternPlane::Horizontal)
        return "RP 0 1 " + std::to_string(points) + " 1000 90 0 0 " + MachineSignificantText(stepDeg, kDeckDigits) + '\n';
    return "RP 0 " + std::to_string(points) + " 1 1000 90 0 " + MachineSignificantText(-stepDeg, kDeckDigits) + " 0\n";
}

// One FR card: evenly spaced points of the plan.
struct FrequencyRun
{
    double startMHz = 0, stepMHz = 0;
    int count = 0;
};

std::vector<FrequencyRun> FrequencyRuns(const SweepPlan &plan)
{
    const std::vector<double> &f = plan.pointsMHz;
    std::vector<FrequencyRun> runs;
    std::size_t i = 0;
    while (i < f.size()) {
        std::size_t last = i;
        if (i + 1 < f.size()) {
            const double step = f[i + 1] - f[i];
            last = i + 1;
            while (last + 1 < f.size() &&
                   std::fabs(f[last + 1] - f[last] - step) <= 1e-6 * step)
                ++last;
        }
        const int count = static_cast<int>(last - i) + 1;
        runs.push_back({f[i], count > 1 ? (f[last] - f[i]) / (count - 1) : 0, count});
        i = last + 1;
    }
    return runs;
}

} // namespace

std::optional<Segmentation> PlanSegments(const YagiModel &m, int scale)
{
    const double wavelength = kLightCmMHz / m.centreMHz;
    const double radius = m.rodDiameterCm / 2;
    const double longest = std::max({m.reflectorCm, DrivenWireCm(m), m.directorCm});
    const double shortest = std::min({m.reflectorCm, DrivenWireCm(m), m.directorCm});
    if (!(radius > 0 && shortest > 0 && wavelength > 0 && longest <= 2 * wavelength))
        return std::nullopt;

    // NEC-2's thin-wire rules: a segment should be well under a tenth of a
    // wavelength (here about a fortieth, twenty segments on a half wave, and
    // never coarser than a twelfth at the centre, which keeps the top of the
    // sweep under a tenth); and it should be long against the rod's radius.
    // With the extended kernel the solution holds down to two radii; the count
    // is kept low enough that its doubling still keeps to that, so the
    // convergence of every design can be checked.
    // Below the FM band (band I) the rods are thin against a wavelength of
    // five or six metres, so the segments can be twice as fine, and they
    // have to be: with a fortieth, a band I antenna's worst front-to-back
    // ratio and SWR lie much further from a converged model than with an
    // eightieth (see docs/model.md).
    const double perWavelength = m.centreMHz < kFinerSegmentsBelowMHz ? 80 : 40;
    const int target = OddUp(longest / (wavelength / perWavelength));
    // A span reaching further up than 20 % above the centre is held to the
    // tenth at its top.
    const double top = m.bandHighMHz > 1.2 * m.centreMHz ? m.bandHighMHz : 0;
    const double coarsestCm = top > 0 ? kLightCmMHz / top / 10 : wavelength / 12;
    const int coarsest = std::max(5, OddUp(longest / coarsestCm));
    const int doublable = OddDown((shortest / (2 * radius) - 1) / 2);
    const int base = std::max(coarsest, std::min(target, doublable));
    if (shortest / base < 2 * radius)
        return std::nullopt;

    Segmentation s;
    s.elementSegments = base * scale + (scale - 1);
    if (shortest / s.elementSegments < 2 * radius)
        return std::nullopt;

    double shortestSegment = shortest / s.elementSegments;
    if (m.dipole == DipoleKind::Folded) {
        // The folded dipole's feed reactance needs finer segments than the
        // other elements' currents do: the sides get a sixtieth of a
        // wavelength, as fine as two radii allow, and never coarser than the
        // other elements.
        const double side = FoldedSideCm(m);
        const int fine = OddUp(side / (wavelength / 60)) * scale + (scale - 1);
        s.sideSegments = std::max(s.elementSegments, std::min(fine, OddDown(side / (2 * radius))));
        shortestSegment = std::min(shortestSegment, side / s.sideSegments);

        // Bend pieces no longer than the sides' segments (a wide template at
        // a low frequency takes more than four), and at least two radii long
        // (a rod thick against its template takes fewer).
        const double bend = BendRadiusCm(m);
        const double pieces = kPi * bend / (side / s.sideSegments);
        if (!(pieces <= kMostBendPieces))
            return std::nullopt;
        s.bendSegments = std::max(kBendPieces * scale, static_cast<int>(std::ceil(pieces - 1e-9)));
        while (s.bendSegments > 1 && BendPieceCm(bend, s.bendSegments) < 2 * radius)
            --s.bendSegments;
        shortestSegment = std::min(shortestSegment, BendPieceCm(bend, s.bendSegments));
    }
    // The ordinary thin-wire kernel is good to about 1 % down to segments
    // eight radii long; thicker rods, as the 8 mm default at UHF, need the
    // extended kernel, which also reads correctly on thin rods.
    s.extendedKernel = shortestSegment < 8 * radius;
    return s;
}

PatternPlane ElementPlane(Polarisation polarisation)
{
    return polarisation == Polarisation::Vertical ? PatternPlane::Vertical
                                                  : PatternPlane::Horizontal;
}

std::string WriteDeck(const YagiModel &model, const SweepPlan &plan, double patternStepDeg)
{
    DeckOptions options;
    options.patternStepDeg = patternStepDeg;
    return WriteDeck(model, plan, options);
}

std::string WriteDeck(const YagiModel &model, const SweepPlan &plan, const DeckOptions &options)
{
    const auto cutError = [&options](std::size_t element) {
        return element < options.cutErrorsCm.size() ? options.cutErrorsCm[element] : 0.0;
    };
    YagiModel m = model;
    m.reflectorCm += cutError(0);
    m.dipoleCm += cutError(1);
    const std::optional<Segmentation> seg = PlanSegments(m, std::max(1, options.segmentScale));
    if (!seg || plan.pointsMHz.empty())
        return {};
    const int n = seg->elementSegments;
    const double radius = m.rodDiameterCm / 2;
    const Turn turn{m.polarisation == Polarisation::Vertical};

    std::string deck;
    deck += "CM Yagi antenna, " + std::to_string(m.elementCount) +
            " elements, free space, no boom\n";
    deck += "CM centre " + MachineSignificantText(m.centreMHz, kDeckDigits) + " MHz, rod diameter " + MachineSignificantText(m.rodDiameterCm, kDeckDigits) +
            " cm, " + (m.dipole == DipoleKind::Folded ? "folded" : "split") + " dipole\n";
    deck += "CE\n";

    // The boom runs along x, from the reflector towards the directors; the
    // elements lie along y in the horizontal plane z = 0, or stand along z.
    auto element = [&](int tag, double lengthCm) {
        const double x = m.spacingCm * (tag - 1) + (tag == 2 ? m.dipoleMoveCm : 0);
        Wire(deck, turn, tag, n, x, -lengthCm / 2, 0, x, lengthCm / 2, 0, radius);
    };
    element(1, m.reflectorCm);
    if (m.dipole == DipoleKind::Split) {
        element(2, m.dipoleCm);
    } else {
        // Tag 2 is the side with the feed gap, one bend diameter above the
        // unbroken side, which sits on the boom with the other elements.
        const double x = m.spacingCm + m.dipoleMoveCm;
        const double half = FoldedSideCm(m) / 2;
        const double up = 2 * BendRadiusCm(m);
        Wire(deck, turn, 2, seg->sideSegments, x, -half, up, x, half, up, radius);
    }
    for (int tag = 3; tag <= m.elementCount; ++tag)
        element(tag, m.directorCm + cutError(static_cast<std::size_t>(tag - 1)));
    if (m.dipole == DipoleKind::Folded) {
        const double x = m.spacingCm + m.dipoleMoveCm;
        const double half = FoldedSideCm(m) / 2;
        const double bend = BendRadiusCm(m);
        int tag = m.elementCount + 1;
        Wire(deck, turn, tag++, seg->sideSegments, x, -half, 0, x, half, 0, radius);
        // Each bend from the unbroken side's tip out round the template to the
        // fed side's tip, one wire of one segment for each straight piece.
        for (const double outward : {-1.0, 1.0}) {
            const int pieces = seg->bendSegments;
            auto y = [&](int k) {
                return k == 0 || k == pieces
                           ? outward * half
                           : outward * (half + bend * std::sin(kPi * k / pieces));
            };
            auto z = [&](int k) {
                return k == 0 ? 0.0 : k == pieces ? 2 * bend : bend * (1 - std::cos(kPi * k / pieces));
            };
            for (int k = 0; k < pieces; ++k)
                Wire(deck, turn, tag++, 1, x, y(k), z(k), x, y(k + 1), z(k + 1), radius);
        }
    }
    deck += "GE 0\n";
    if (seg->extendedKernel)
        deck += "EK\n";
    const int fed = m.dipole == DipoleKind::Folded ? seg->sideSegments : n;
    deck += "EX 0 2 " + std::to_string((fed + 1) / 2) + " 0 1 0\n";
    deck += "PT -1\n"; // no current tables: they are most of the output and never read
    for (const FrequencyRun &run : FrequencyRuns(plan)) {
        deck += "FR 0 " + std::to_string(run.count) + " 0 0 " + MachineSignificantText(run.startMHz, kDeckDigits) + ' ' +
                MachineSignificantText(run.stepMHz, kDeckDigits) + '\n';
        // The plane the elements lie in, from the front round to 270: the
        // back (180) and the whole rear half, 90 to 270, where the strongest
        // rear lobe of the front-to-rear ratio lies. It is the horizontal
        // plane of a horizontally mounted antenna and the vertical one of an
        // upright antenna, so the ratios are the same antenna's either way.
        deck += PatternCard(ElementPlane(m.polarisation), kSweepPhiPoints, kSweepPhiStepDeg);
    }
    if (options.patternStepDeg > 0) {
        const int points = static_cast<int>(std::floor(360 / options.patternStepDeg + 1e-9)) + 1;
        deck += "FR 0 1 0 0 " + MachineSignificantText(m.centreMHz, kDeckDigits) + " 0\n";
        deck += PatternCard(PatternPlane::Horizontal, points, options.patternStepDeg);
        deck += PatternCard(PatternPlane::Vertical, points, options.patternStepDeg);
    }
    deck += "EN\n";
    return deck;
}

SimulationFailure DeckRefusal(const YagiModel &model, const SweepPlan &plan, int segmentScale)
{
    if (SimulationFailure failure = ModelRefusal(model))
        return failure;
    if (!PlanSegments(model, std::max(1, segmentScale)))
        return Failure(FailureKind::NoSegments);
    if (plan.pointsMHz.empty())
        return Failure(FailureKind::NoFrequencies);
    return {};
}

} // namespace korvatin::sim
