#include "simulation/correction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace korvatin::sim {

namespace {

// The common-factor scan: the step between its factors, how far below and
// above the first estimate it starts, and how often it may walk on past an
// end whose factor came out best.
constexpr double kScanStep = 0.015;
constexpr int kScanBelow = 3;
constexpr int kScanAbove = 1;
constexpr int kScanExtensions = 3;

// The refinement starts with this step on each factor and halves it while no
// move helps, down to the last step a builder can still cut: a quarter of a
// percent is half a millimetre on a UHF element.
constexpr double kFirstStep = 0.01;
constexpr double kLastStep = 0.0025;

// The factors the estimate may give: beyond them the rods are no longer what
// the element table's lengths can be bent to.
constexpr double kLowestFactor = 0.75;
constexpr double kHighestFactor = 1.15;

double MismatchLossDb(double swr)
{
    if (!(swr < std::numeric_limits<double>::infinity()))
        return std::numeric_limits<double>::infinity();
    const double gamma = (swr - 1) / (swr + 1);
    return -10 * std::log10(1 - gamma * gamma);
}

bool ReachesFb(const BandFigures &f)
{
    return f.minFbDb >= kCorrectionFbGoalDb;
}

bool ReachesSwr(const BandFigures &f)
{
    return f.maxSwr <= kCorrectionSwrGoal;
}

int GoalsReached(const BandFigures &f)
{
    return (ReachesFb(f) ? 2 : 0) + (ReachesSwr(f) ? 1 : 0);
}

double CompromiseDb(const BandFigures &f)
{
    const double fbShort = std::max(0.0, kCorrectionFbGoalDb - f.minFbDb);
    const double swrLoss =
        std::max(0.0, MismatchLossDb(f.maxSwr) - MismatchLossDb(kCorrectionSwrGoal));
    const double score = f.minGainDbi - fbShort - swrLoss;
    return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

BandFigures Unusable()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {-inf, -inf, inf};
}

std::string Comma(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string Point(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// The directions the refinement moves in: the directors, which set where the
// gain peaks; the reflector, which sets the front-to-back ratio; the dipole,
// which sets the feed impedance; and all three together, which moves the
// whole antenna in frequency while keeping the elements' tuning against
// each other, so that a balance found between two of them is not lost.
constexpr int kDirections = 4;

LengthFactors Moved(LengthFactors f, int direction, double step)
{
    switch (direction) {
    case 0:
        f.directors += step;
        break;
    case 1:
        f.reflector += step;
        break;
    case 2:
        f.dipole += step;
        break;
    default:
        f.reflector += step;
        f.dipole += step;
        f.directors += step;
        break;
    }
    return f;
}

bool Common(const LengthFactors &f)
{
    return f.reflector == f.dipole && f.dipole == f.directors;
}

} // namespace

BandFigures BandFiguresOf(const SimulationFigures &f)
{
    return {f.bandMinGainDbi, f.bandMinFbDb, f.bandMaxSwr};
}

bool BetterCorrection(const BandFigures &a, const BandFigures &b)
{
    const int goalsA = GoalsReached(a), goalsB = GoalsReached(b);
    if (goalsA != goalsB)
        return goalsA > goalsB;
    return CompromiseDb(a) > CompromiseDb(b);
}

std::string CorrectedLengthLines(const YagiModel &printed, const CorrectionResult &result)
{
    char rod[32];
    const auto written = std::to_chars(rod, rod + sizeof rod, printed.rodDiameterCm);
    std::string lines = "# rod_cm\t" + std::string(rod, written.ptr) + "\n";
    lines += "# element\tprinted_cm\tcorrected_cm\tfactor\n";
    const auto line = [&lines](const char *element, double printedCm, double correctedCm,
                               double factor) {
        lines += std::string("# ") + element + '\t' + Point(printedCm, 2) + '\t' +
                 Point(correctedCm, 2) + '\t' + Point(factor, 4) + '\n';
    };
    line("reflector", printed.reflectorCm, result.model.reflectorCm, result.factors.reflector);
    line("dipole", printed.dipoleCm, result.model.dipoleCm, result.factors.dipole);
    line("directors", printed.directorCm, result.model.directorCm, result.factors.directors);
    return lines;
}

CorrectionSearch::CorrectionSearch(YagiModel model) : m_model(std::move(model))
{
    if (std::string error = ModelError(m_model); !error.empty()) {
        stop(std::move(error));
        return;
    }
    m_fullPlan = PlanSweep(m_model);
    // The search is judged on exactly the frequencies the analysis reads
    // the band from.
    m_bandPlan = JudgedPoints(m_model, m_fullPlan);
}

CorrectionSearch::Key CorrectionSearch::keyOf(const LengthFactors &factors) const
{
    const YagiModel scaled = ScaledModel(m_model, factors);
    return {std::llround(scaled.reflectorCm * 100), std::llround(scaled.dipoleCm * 100),
            std::llround(scaled.directorCm * 100)};
}

std::optional<CorrectionRun> CorrectionSearch::nextRun()
{
    if (m_done)
        return std::nullopt;
    if (m_pending)
        return m_pending;

    CorrectionRun run;
    DeckOptions searchDeck;
    searchDeck.patternStepDeg = 0;
    if (m_phase == Phase::Printed) {
        run.plan = m_fullPlan;
        run.deck = WriteDeck(m_model, run.plan, searchDeck);
    } else {
        std::optional<LengthFactors> candidate;
        if (m_runs < kMaxRuns - 1)
            candidate = nextCandidate();
        if (candidate) {
            run.factors = *candidate;
            run.plan = m_bandPlan;
            run.deck = WriteDeck(ScaledModel(m_model, run.factors), run.plan, searchDeck);
        } else {
            m_phase = Phase::Final;
            run.factors = m_best;
            run.plan = m_fullPlan;
            run.final = true;
            run.deck = WriteDeck(ScaledModel(m_model, m_best), run.plan, DeckOptions{});
        }
    }
    m_pending = run;
    return m_pending;
}

std::optional<LengthFactors> CorrectionSearch::nextCandidate()
{
    for (;;) {
        std::optional<LengthFactors> candidate;
        if (m_phase == Phase::Scan)
            candidate = nextScanCandidate();
        if (!candidate && m_phase == Phase::Refine)
            candidate = nextRefineCandidate();
        if (!candidate)
            return std::nullopt;

        // Lengths already simulated, or that round to the same hundredths,
        // cost no run; lengths that cannot be modelled count as the worst.
        const auto tried = m_tried.find(keyOf(*candidate));
        if (tried != m_tried.end()) {
            record(*candidate, tried->second);
            continue;
        }
        if (!ModelError(ScaledModel(m_model, *candidate)).empty()) {
            record(*candidate, Unusable());
            continue;
        }
        return candidate;
    }
}

std::optional<LengthFactors> CorrectionSearch::nextScanCandidate()
{
    if (m_scanNext >= m_scan.size() && m_extensions < kScanExtensions && Common(m_best)) {
        // The best factor at an end of the scan: the optimum may lie beyond.
        const auto [low, high] = std::minmax_element(m_scan.begin(), m_scan.end());
        const double best = m_best.directors;
        if (best <= *low && *low - kScanStep >= kLowestFactor) {
            m_scan.push_back(*low - kScanStep);
            ++m_extensions;
        } else if (best >= *high && *high + kScanStep <= kHighestFactor) {
            m_scan.push_back(*high + kScanStep);
            ++m_extensions;
        }
    }
    if (m_scanNext < m_scan.size()) {
        const double c = m_scan[m_scanNext++];
        return LengthFactors{c, c, c};
    }
    m_phase = Phase::Refine;
    m_step = kFirstStep;
    m_move = 0;
    m_sign = 1;
    m_failedMoves = 0;
    return std::nullopt;
}

std::optional<LengthFactors> CorrectionSearch::nextRefineCandidate()
{
    if (m_step < kLastStep)
        return std::nullopt;
    return Moved(m_best, m_move, m_sign * m_step);
}

void CorrectionSearch::record(const LengthFactors &factors, const BandFigures &figures)
{
    m_tried.emplace(keyOf(factors), figures);
    const bool improved = !m_bestFigures || BetterCorrection(figures, *m_bestFigures);
    if (improved) {
        m_best = factors;
        m_bestFigures = figures;
    }
    if (m_phase != Phase::Refine)
        return;

    // A move that helped is tried again; one that did not gives way to the
    // other way, then to the next direction. When every direction has failed
    // both ways, the step is halved.
    if (improved) {
        m_failedMoves = 0;
        return;
    }
    if (++m_failedMoves >= 2 * kDirections) {
        m_step /= 2;
        m_failedMoves = 0;
    }
    if (m_sign > 0) {
        m_sign = -1;
    } else {
        m_sign = 1;
        m_move = (m_move + 1) % kDirections;
    }
}

void CorrectionSearch::tell(const NecOutput &output)
{
    if (m_done || !m_pending)
        return;
    const CorrectionRun run = *m_pending;
    m_pending.reset();
    ++m_runs;

    if (run.final) {
        finish(output);
        return;
    }
    const YagiModel scaled = ScaledModel(m_model, run.factors);
    const SimulationFigures figures = Analyse(scaled, output);
    if (output.sweep.empty()) {
        record(run.factors, Unusable());
    } else {
        record(run.factors, BandFiguresOf(figures));
    }

    if (m_phase == Phase::Printed) {
        m_result.printedFigures = figures;
        // A thick rod moves every resonance down by about the same ratio,
        // so the ratio of the gain peak to the centre is a first estimate of
        // the common factor. Most of the scan lies below it, where a
        // maximum-gain Yagi is safe from its collapse above the peak.
        double estimate = 1;
        if (!output.sweep.empty() && figures.bestGainMHz > 0)
            estimate =
                std::clamp(figures.bestGainMHz / m_model.centreMHz, kLowestFactor, kHighestFactor);
        for (int i = -kScanBelow; i <= kScanAbove; ++i)
            m_scan.push_back(estimate + i * kScanStep);
        m_phase = Phase::Scan;
    }
}

void CorrectionSearch::fail(std::string danishMessage)
{
    stop(std::move(danishMessage));
}

void CorrectionSearch::stop(std::string danishMessage)
{
    m_done = true;
    m_phase = Phase::Done;
    m_pending.reset();
    m_result = CorrectionResult{};
    m_result.error = std::move(danishMessage);
    m_result.runs = m_runs;
}

void CorrectionSearch::finish(const NecOutput &output)
{
    if (output.sweep.empty()) {
        stop("Resultatet fra nec2c for de tilpassede længder rummer ingen frekvensgennemgang.");
        return;
    }
    m_done = true;
    m_phase = Phase::Done;
    m_result.ok = true;
    m_result.factors = m_best;
    m_result.model = ScaledModel(m_model, m_best);
    m_result.output = output;
    m_result.figures = Analyse(m_result.model, output);
    m_result.runs = m_runs;

    const BandFigures reached = BandFiguresOf(m_result.figures);
    if (!ReachesFb(reached))
        m_result.unreached.push_back(
            "Forholdet mellem forstærkning forfra og bagfra kunne ikke holdes på mindst " +
            Comma(kCorrectionFbGoalDb, 0) + " dB i hele båndet; med de tilpassede længder " +
            "falder det til " + Comma(reached.minFbDb, 1) + " dB.");
    if (!ReachesSwr(reached))
        m_result.unreached.push_back(
            "SWR kunne ikke holdes på højst " + Comma(kCorrectionSwrGoal, 1) +
            " i hele båndet; med de tilpassede længder når det " + Comma(reached.maxSwr, 1) + ".");
}

} // namespace korvatin::sim
