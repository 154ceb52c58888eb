#include "analysis/correction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "engine/number_text.h"
#include "analysis/dipole_match.h"

namespace korvatin::sim {

namespace {

// The common-factor scan: the step between its factors, how far below and
// above the first estimate it starts, and how often it may walk on past an
// end whose factor came out best. Its factors are simulated side by side.
constexpr double kScanStep = 0.015;
constexpr int kScanBelow = 3;
constexpr int kScanAbove = 1;
constexpr int kScanExtensions = 3;

// The refinement starts with this step on each factor and halves it while no
// move helps, down to the last step a builder can still cut: a quarter of a
// percent is half a millimetre on a UHF element.
constexpr double kFirstStep = 0.01;
constexpr double kLastStep = 0.0025;
// and a step that keeps helping grows up to this.
constexpr double kLargestStep = 0.04;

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

// The goals held, the front-to-back ratio counting before the SWR; aiming at
// the gain, the SWR alone.
int GoalsReached(const BandFigures &f, CorrectionAim aim)
{
    if (aim == CorrectionAim::GainAndSwr)
        return ReachesSwr(f) ? 1 : 0;
    return (ReachesFb(f) ? 2 : 0) + (ReachesSwr(f) ? 1 : 0);
}

int AllGoals(CorrectionAim aim)
{
    return aim == CorrectionAim::GainAndSwr ? 1 : 3;
}

// A step of SWR weighs as much margin as this many dB of front-to-back
// ratio: a cut 1 mm off moves the SWR by up to 0,7 at UHF and the ratio by a
// few dB.
constexpr double kMarginDbPerSwr = 5;

// The margin as far as it counts; NaN counts as none at all.
double CountedMarginDb(const BandFigures &f, CorrectionAim aim)
{
    const double margin = std::min(GoalMarginDb(f, aim), kEnoughMarginDb);
    return std::isnan(margin) ? -std::numeric_limits<double>::infinity() : margin;
}

double CompromiseDb(const BandFigures &f, CorrectionAim aim)
{
    const double fbShort = aim == CorrectionAim::GainAndSwr
                               ? 0.0
                               : std::max(0.0, kCorrectionFbGoalDb - f.minFbDb);
    const double swrLoss =
        std::max(0.0, MismatchLossDb(f.maxSwr) - MismatchLossDb(kCorrectionSwrGoal));
    const double score = f.minGainDbi - fbShort - swrLoss;
    return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

double DeliveredDb(const BandFigures &f)
{
    const double delivered = f.minGainDbi - MismatchLossDb(f.maxSwr);
    return std::isnan(delivered) ? -std::numeric_limits<double>::infinity() : delivered;
}

BandFigures Unusable()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    return {-inf, -inf, inf};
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

// The shifts every set of lengths is checked at, in mm.
constexpr int kShiftsMm[] = {-1, 1};

// How far from the lengths where each element's effect was found (on every
// factor) that effect is still taken as it was; beyond, it is found anew.
// The scan's factors lie 1,5 % apart, so neighbours share it; the mixes
// built from it are checked by runs of their own in any case.
constexpr double kSensitivityReach = 0.02;

// One element cut 1 mm longer, the others as found.
CutErrorsMm OneLonger(int elements, int element)
{
    CutErrorsMm errors(static_cast<std::size_t>(elements), 0);
    errors[static_cast<std::size_t>(element)] = 1;
    return errors;
}

} // namespace

bool InPhysicalOrder(const YagiModel &model)
{
    return model.reflectorCm > model.dipoleCm && model.dipoleCm > model.directorCm;
}

BandFigures BandFiguresOf(const SimulationFigures &f)
{
    return {f.bandMinGainDbi, f.bandMinFbDb, f.bandMaxSwr, f.bandMinFrDb};
}

BandFigures WorstOf(const BandFigures &a, const BandFigures &b)
{
    // NaN, from a run that said nothing usable, is the worst of all.
    const auto low = [](double x, double y) { return std::isnan(x) || x < y ? x : y; };
    const auto high = [](double x, double y) { return std::isnan(x) || x > y ? x : y; };
    return {low(a.minGainDbi, b.minGainDbi), low(a.minFbDb, b.minFbDb), high(a.maxSwr, b.maxSwr),
            low(a.minFrDb, b.minFrDb)};
}

const char *AimWord(CorrectionAim aim)
{
    return aim == CorrectionAim::GainAndSwr ? "gain" : "fb";
}

std::optional<CorrectionAim> AimOfWord(const std::string &word)
{
    for (const CorrectionAim aim : {CorrectionAim::FrontToBackAndSwr, CorrectionAim::GainAndSwr})
        if (word == AimWord(aim))
            return aim;
    return std::nullopt;
}

double GoalMarginDb(const BandFigures &f, CorrectionAim aim)
{
    const double swrMargin = kMarginDbPerSwr * (kCorrectionSwrGoal - f.maxSwr);
    if (aim == CorrectionAim::GainAndSwr)
        return swrMargin;
    return std::min(f.minFbDb - kCorrectionFbGoalDb, swrMargin);
}

bool BetterCorrection(const BandFigures &a, const BandFigures &b, CorrectionAim aim)
{
    const int goalsA = GoalsReached(a, aim), goalsB = GoalsReached(b, aim);
    if (goalsA != goalsB)
        return goalsA > goalsB;
    if (goalsA == AllGoals(aim) && aim == CorrectionAim::GainAndSwr) {
        // What reaches the receiver: the lowest gain less what the highest
        // SWR loses in the mismatch, so that a tenth of a dB more gain is
        // not bought with a worse match that loses more.
        return DeliveredDb(a) > DeliveredDb(b);
    }
    if (goalsA == AllGoals(aim)) {
        const double marginA = CountedMarginDb(a, aim), marginB = CountedMarginDb(b, aim);
        if (marginA != marginB)
            return marginA > marginB;
        const double gainA = std::isnan(a.minGainDbi) ? -std::numeric_limits<double>::infinity()
                                                      : a.minGainDbi;
        const double gainB = std::isnan(b.minGainDbi) ? -std::numeric_limits<double>::infinity()
                                                      : b.minGainDbi;
        return gainA > gainB;
    }
    return CompromiseDb(a, aim) > CompromiseDb(b, aim);
}

YagiModel ShiftedModel(const YagiModel &model, double cm)
{
    YagiModel shifted = model;
    for (double *length : {&shifted.reflectorCm, &shifted.dipoleCm, &shifted.directorCm})
        *length = std::round((*length + cm) * 100) / 100;
    return shifted;
}

std::optional<GainTrade> GainTradeOf(const CorrectionResult &result)
{
    if (!result.ok || result.aim != CorrectionAim::FrontToBackAndSwr ||
        !result.printedFigures.findings.judged)
        return std::nullopt;
    const GainTrade trade{result.printedFigures.bandMinGainDbi, result.figures.bandMinGainDbi};
    if (!(trade.costDb() > kNotableGainTradeDb))
        return std::nullopt;
    return trade;
}

TuningReach ReachOf(const CorrectionResult &result)
{
    if (!result.ok)
        return TuningReach::NotTried;
    if (result.aim == CorrectionAim::GainAndSwr)
        return TuningReach::GainKept;
    return result.unreached.empty() ? TuningReach::Holds : TuningReach::Misses;
}

BandFigures HeldAtCut(const CorrectionResult &result)
{
    const BandFigures asFound = BandFiguresOf(result.figures);
    return WorstOf(WorstOf(asFound, result.mixed.value_or(asFound)),
                   WorstOf(result.shorter, result.longer));
}

std::string CorrectedLengthLines(const YagiModel &printed, const CorrectionResult &result)
{
    std::string lines = "# rod_cm\t" + MachineShortestText(printed.rodDiameterCm) + "\n";
    lines += "# element\tprinted_cm\tcorrected_cm\tfactor\n";
    const auto line = [&lines](const char *element, double printedCm, double correctedCm,
                               double factor) {
        lines += std::string("# ") + element + '\t' + MachineFixedText(printedCm, 2) + '\t' +
                 MachineFixedText(correctedCm, 2) + '\t' + MachineFixedText(factor, 4) + '\n';
    };
    line("reflector", printed.reflectorCm, result.model.reflectorCm, result.factors.reflector);
    line("dipole", printed.dipoleCm, result.model.dipoleCm, result.factors.dipole);
    line("directors", printed.directorCm, result.model.directorCm, result.factors.directors);
    // A dipole moved along the boom to match the feed: how far, towards the
    // first director when positive.
    if (result.model.dipoleMoveCm != 0)
        lines += "# dipole_moved_cm\t" + MachineFixedText(result.model.dipoleMoveCm, 2) + '\n';

    lines += "# cut_mm\tmin_gain_dbi\tmin_fb_db\tmax_swr\n";
    const auto cut = [&lines](const char *mm, const BandFigures &f) {
        lines += std::string("# ") + mm + '\t' + MachineFixedText(f.minGainDbi, 2) + '\t' +
                 MachineFixedText(f.minFbDb, 1) + '\t' + MachineFixedText(f.maxSwr, 2) + '\n';
    };
    cut("-1", result.shorter);
    cut("0", BandFiguresOf(result.figures));
    cut("+1", result.longer);
    if (result.mixed)
        cut("mixed", *result.mixed);
    return lines;
}

CorrectionSearch::CorrectionSearch(YagiModel model, CorrectionAim aim)
    : m_model(std::move(model)), m_aim(aim), m_firstStep(kFirstStep)
{
    if (SimulationFailure failure = ModelRefusal(m_model)) {
        stop(std::move(failure));
        return;
    }
    m_fullPlan = PlanSweep(m_model);
    // The search is judged on exactly the frequencies the analysis reads
    // the band from.
    m_bandPlan = JudgedPoints(m_model, m_fullPlan);

    // The printed lengths over the full sweep come first: where their gain
    // peaks tells where to look.
    CorrectionRun printed;
    printed.plan = m_fullPlan;
    DeckOptions searchDeck;
    searchDeck.patternStepDeg = 0;
    printed.deck = WriteDeck(m_model, printed.plan, searchDeck);
    if (printed.deck.empty()) {
        stop(DeckRefusal(m_model, printed.plan));
        return;
    }
    m_batch = {printed};
    m_answers.assign(1, std::nullopt);
}

CorrectionSearch::CorrectionSearch(YagiModel model, Refit refit, CorrectionAim aim)
    : m_model(std::move(model)), m_aim(aim), m_firstStep(refit.firstStep), m_maxRuns(refit.maxRuns),
      m_refit(true)
{
    if (SimulationFailure failure = ModelRefusal(m_model)) {
        stop(std::move(failure));
        return;
    }
    m_fullPlan = PlanSweep(m_model);
    m_bandPlan = JudgedPoints(m_model, m_fullPlan);
    // The model's own lengths are the whole scan, walked on from no further.
    m_scan = {1.0};
    m_extensions = kScanExtensions;
    m_phase = Phase::Scan;
    planBatch();
}

CorrectionSearch::~CorrectionSearch() = default;

int CorrectionSearch::maxRuns() const
{
    return m_maxRuns + (m_match ? DipoleMatch::kMaxRuns : 0);
}

CorrectionSearch::Key CorrectionSearch::keyOf(const YagiModel &model,
                                              const CutErrorsMm &errors) const
{
    Key key;
    for (int element = 0; element < model.elementCount; ++element) {
        const double cm = element == 0   ? model.reflectorCm
                          : element == 1 ? model.dipoleCm
                                         : model.directorCm;
        const std::size_t e = static_cast<std::size_t>(element);
        key.push_back(std::llround(cm * 100) +
                      (e < errors.size() ? std::llround(errors[e] * kCutToleranceCm * 100) : 0));
    }
    return key;
}

YagiModel CorrectionSearch::modelOf(const LengthFactors &factors, int shiftMm) const
{
    const YagiModel scaled = ScaledModel(m_model, factors);
    return shiftMm == 0 ? scaled : ShiftedModel(scaled, shiftMm * kCutToleranceCm);
}

CorrectionRun CorrectionSearch::runOf(const LengthFactors &factors, int shiftMm,
                                      const CutErrorsMm &errors) const
{
    CorrectionRun run;
    run.factors = factors;
    run.shiftMm = shiftMm;
    run.cutErrorsMm = errors;
    run.plan = m_bandPlan;
    DeckOptions searchDeck;
    searchDeck.patternStepDeg = 0;
    for (const int mm : errors)
        searchDeck.cutErrorsCm.push_back(mm * kCutToleranceCm);
    run.deck = WriteDeck(modelOf(factors, shiftMm), run.plan, searchDeck);
    return run;
}

std::optional<BandFigures> CorrectionSearch::knownMix(const LengthFactors &factors,
                                                      const CutErrorsMm &errors) const
{
    const YagiModel model = modelOf(factors, 0);
    if (const auto tried = m_tried.find(keyOf(model, errors)); tried != m_tried.end())
        return tried->second;
    if (ModelRefusal(model))
        return Unusable();
    return std::nullopt;
}

const CorrectionSearch::Sensitivity *
CorrectionSearch::sensitivityNear(const LengthFactors &factors) const
{
    // The nearest within reach: the one found at these very lengths first.
    const Sensitivity *nearest = nullptr;
    double nearestDistance = kSensitivityReach;
    for (const Sensitivity &s : m_sensitivities) {
        const double distance = std::max({std::fabs(s.at.reflector - factors.reflector),
                                          std::fabs(s.at.dipole - factors.dipole),
                                          std::fabs(s.at.directors - factors.directors)});
        if (distance <= nearestDistance) {
            nearest = &s;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<CorrectionRun> CorrectionSearch::sensitivityRuns(const LengthFactors &factors)
{
    // Each element alone 1 mm longer, here.
    const YagiModel model = modelOf(factors, 0);
    std::vector<CorrectionRun> runs;
    std::vector<BandPoints> eachLonger;
    for (int element = 0; element < model.elementCount; ++element) {
        const CutErrorsMm errors = OneLonger(model.elementCount, element);
        const auto points = m_points.find(keyOf(model, errors));
        if (points != m_points.end())
            eachLonger.push_back(points->second);
        else if (!knownMix(factors, errors))
            runs.push_back(runOf(factors, 0, errors));
        else
            eachLonger.push_back({});
    }
    if (runs.empty())
        m_sensitivities.push_back({factors, SensitivityOf(m_points.at(keyOf(model)), eachLonger)});
    return runs;
}

std::vector<CorrectionRun> CorrectionSearch::mixRuns(const LengthFactors &factors,
                                                     BandFigures &mixed)
{
    const YagiModel model = modelOf(factors, 0);
    const Key here = keyOf(model);
    const auto asFound = m_points.find(here);
    if (asFound == m_points.end()) {
        // Lengths that gave nothing usable have no mix to build.
        mixed = Unusable();
        return {};
    }
    const BandFigures nominal = m_tried.at(here);
    for (;;) {
        const Sensitivity *near = sensitivityNear(factors);
        if (!near) {
            if (std::vector<CorrectionRun> runs = sensitivityRuns(factors); !runs.empty())
                return runs;
            continue;
        }
        const WorstCuts worst = WorstCombinations(asFound->second, near->slopes);
        std::vector<CorrectionRun> runs;
        std::set<Key> asked;
        std::optional<BandFigures> fbMix, swrMix;
        for (const auto &[errors, figures] :
             {std::pair{&worst.forFb, &fbMix}, std::pair{&worst.forSwr, &swrMix}}) {
            if (errors->empty())
                continue;
            if (const std::optional<BandFigures> known = knownMix(factors, *errors))
                *figures = known;
            else if (asked.insert(keyOf(model, *errors)).second)
                runs.push_back(runOf(factors, 0, *errors));
        }
        if (!runs.empty())
            return runs;
        // A mix that does better than the lengths as found shows effects
        // found too far from here: find them again here.
        const bool stale = (fbMix && fbMix->minFbDb > nominal.minFbDb) ||
                           (swrMix && swrMix->maxSwr < nominal.maxSwr);
        const bool atHere = near->at.reflector == factors.reflector &&
                            near->at.dipole == factors.dipole &&
                            near->at.directors == factors.directors;
        if (stale && !atHere) {
            if (std::vector<CorrectionRun> fresh = sensitivityRuns(factors); !fresh.empty())
                return fresh;
            continue;
        }
        if (!fbMix && !swrMix)
            mixed = Unusable();
        else if (fbMix && swrMix)
            mixed = WorstOf(*fbMix, *swrMix);
        else
            mixed = fbMix ? *fbMix : *swrMix;
        return {};
    }
}

std::optional<BandFigures> CorrectionSearch::known(const YagiModel &model) const
{
    // Lengths already simulated, or that round to the same hundredths, cost
    // no run; lengths that cannot be modelled count as the worst.
    if (const auto tried = m_tried.find(keyOf(model)); tried != m_tried.end())
        return tried->second;
    if (ModelRefusal(model) || !InPhysicalOrder(model))
        return Unusable();
    return std::nullopt;
}

std::vector<CorrectionRun> CorrectionSearch::nextRuns()
{
    if (m_done)
        return {};
    return m_batch;
}

void CorrectionSearch::tell(std::size_t index, const NecOutput &output)
{
    if (m_done || index >= m_batch.size() || m_answers[index])
        return;
    m_answers[index] = output;
    ++m_runs;
    if (m_phase == Phase::Match)
        m_match->tell(index, output);
    if (++m_told < m_batch.size())
        return;
    if (m_phase != Phase::Match)
        process();
    if (!m_done)
        planBatch();
}

void CorrectionSearch::process()
{
    // In the batch's own order, whatever order the runs ended in.
    const bool printed = m_phase == Phase::Printed;
    for (std::size_t i = 0; i < m_batch.size(); ++i) {
        const CorrectionRun &run = m_batch[i];
        const NecOutput &output = *m_answers[i];
        if (run.final) {
            finish(output);
            return;
        }
        const YagiModel model = modelOf(run.factors, run.shiftMm);
        const SimulationFigures figures = Analyse(model, output);
        const Key key = keyOf(model, run.cutErrorsMm);
        m_tried[key] = output.sweep.empty() ? Unusable() : BandFiguresOf(figures);
        if (run.shiftMm == 0 && !output.sweep.empty())
            m_points[key] = BandPointsOf(model, output);
        if (printed) {
            m_result.printedFigures = figures;
            // A thick rod moves every resonance down by about the same ratio,
            // so the ratio of the gain peak to the centre is a first estimate
            // of the common factor. Most of the scan lies below it, where a
            // maximum-gain Yagi is safe from its collapse above the peak.
            double estimate = 1;
            if (!output.sweep.empty() && figures.bestGainMHz > 0)
                estimate = std::clamp(figures.bestGainMHz / m_model.centreMHz, kLowestFactor,
                                      kHighestFactor);
            for (int step = -kScanBelow; step <= kScanAbove; ++step)
                m_scan.push_back(estimate + step * kScanStep);
            m_phase = Phase::Scan;
        }
    }
    // A round's own lengths are ranked once told; the cuts of a candidate
    // are judged when planShifts finds them all known.
    if (!printed && m_batch.front().shiftMm == 0 && m_batch.front().cutErrorsMm.empty())
        rankRound();
}

void CorrectionSearch::rankRound()
{
    for (Candidate &candidate : m_round)
        candidate.nominal = known(modelOf(candidate.factors, 0)).value_or(Unusable());
    std::stable_sort(m_round.begin(), m_round.end(), [this](const Candidate &a, const Candidate &b) {
        return better(a.nominal, b.nominal);
    });
    m_check = 0;
}

void CorrectionSearch::judge(const Candidate &candidate, const BandFigures &mixed)
{
    const BandFigures shorter = known(modelOf(candidate.factors, -1)).value_or(Unusable());
    const BandFigures longer = known(modelOf(candidate.factors, 1)).value_or(Unusable());
    const BandFigures worst = WorstOf(WorstOf(candidate.nominal, mixed), WorstOf(shorter, longer));
    if (m_bestWorst && !better(worst, *m_bestWorst))
        return;
    m_best = candidate.factors;
    m_bestWorst = worst;
    m_bestShorter = shorter;
    m_bestLonger = longer;
    if (m_judgeMixes)
        m_bestMixed = mixed;
    m_improved = true;
}

int CorrectionSearch::mixReserve() const
{
    // Each element alone cut longer, then a mix for each goal.
    return m_mixChecked ? 0 : m_model.elementCount + 2;
}

bool CorrectionSearch::fits(std::size_t runs) const
{
    // One run stays for the chosen lengths' full sweep, and enough for their
    // mixes until those are checked.
    const int kept = m_refit || m_judgeMixes ? 0 : kMixRuns;
    return m_runs + static_cast<int>(runs) + 1 + mixReserve() + kept <= m_maxRuns;
}

bool CorrectionSearch::planMixCheck()
{
    if (m_mixChecked || !m_bestWorst)
        return false;
    BandFigures mixed;
    if (std::vector<CorrectionRun> runs = mixRuns(m_best, mixed); !runs.empty()) {
        if (m_runs + static_cast<int>(runs.size()) + 1 <= m_maxRuns) {
            m_batch = std::move(runs);
            return true;
        }
        m_mixChecked = true; // no room left to check them: no mix is reported
        return false;
    }
    m_mixChecked = true;
    const BandFigures oneWay = *m_bestWorst;
    m_bestMixed = mixed;
    m_bestWorst = WorstOf(oneWay, mixed);
    // A goal the one-way cuts held and a mix loses: go on from here in
    // small steps, every candidate judged on its mixes too. A refit of the
    // dipole's match has no runs to spare for that; its place is judged as
    // it stands.
    if (!m_refit && GoalsReached(*m_bestWorst, m_aim) < GoalsReached(oneWay, m_aim)) {
        m_judgeMixes = true;
        m_roundPlanned = false;
        startRefine(2 * kLastStep);
    }
    return false;
}

void CorrectionSearch::planBatch()
{
    m_batch.clear();
    m_answers.clear();
    m_told = 0;
    while (!m_done && m_batch.empty()) {
        if (m_phase == Phase::Final && planMixCheck())
            break;
        if (m_phase == Phase::Final || m_phase == Phase::Match) {
            if (!planMatch())
                planFinal();
            break;
        }
        if (!m_roundPlanned) {
            if (!planCandidates()) {
                m_phase = Phase::Final;
                continue;
            }
            if (!m_batch.empty())
                break; // their own figures first
            rankRound();
        }
        if (planShifts())
            break;
        roundOver();
    }
    m_answers.assign(m_batch.size(), std::nullopt);
}

bool CorrectionSearch::planCandidates()
{
    std::vector<LengthFactors> candidates;
    if (m_phase == Phase::Scan) {
        if (m_scanNext == 0)
            candidates.push_back(LengthFactors{}); // the printed lengths are known already
        for (; m_scanNext < m_scan.size(); ++m_scanNext) {
            const double c = m_scan[m_scanNext];
            candidates.push_back({c, c, c});
        }
    } else if (m_phase == Phase::Refine) {
        for (const int sign : {1, -1})
            candidates.push_back(Moved(m_best, m_move, sign * m_steps[static_cast<std::size_t>(m_move)]));
    }
    if (candidates.empty())
        return false;

    std::vector<CorrectionRun> runs;
    std::set<Key> asked;
    for (const LengthFactors &factors : candidates) {
        const YagiModel model = modelOf(factors, 0);
        if (!known(model) && asked.insert(keyOf(model)).second)
            runs.push_back(runOf(factors, 0));
    }
    if (!fits(runs.size()))
        return false;
    m_round.clear();
    for (const LengthFactors &factors : candidates)
        m_round.push_back({factors, {}});
    m_batch = std::move(runs);
    m_roundPlanned = true;
    m_improved = false;
    return true;
}

bool CorrectionSearch::planShifts()
{
    while (m_check < m_round.size()) {
        const Candidate &candidate = m_round[m_check];
        // The shifted cuts can only be worse than the lengths themselves:
        // lengths whose own figures do not beat the chosen ones' worst are
        // passed over, and so are all after them in the round.
        if (m_bestWorst && !better(candidate.nominal, *m_bestWorst)) {
            m_check = m_round.size();
            break;
        }
        std::vector<CorrectionRun> runs;
        for (const int mm : kShiftsMm) {
            if (!known(modelOf(candidate.factors, mm)))
                runs.push_back(runOf(candidate.factors, mm));
        }
        BandFigures mixed = candidate.nominal;
        if (runs.empty() && m_judgeMixes) {
            // The mixes can only do worse still: lengths whose one-way
            // cuts already lose to the chosen ones' worst get none.
            const BandFigures oneWay = WorstOf(
                candidate.nominal,
                WorstOf(*known(modelOf(candidate.factors, -1)), *known(modelOf(candidate.factors, 1))));
            if (m_bestWorst && !better(oneWay, *m_bestWorst)) {
                ++m_check;
                continue;
            }
            runs = mixRuns(candidate.factors, mixed);
        }
        if (runs.empty()) {
            judge(candidate, mixed);
            ++m_check;
            continue;
        }
        if (!fits(runs.size())) {
            m_check = m_round.size();
            m_phase = Phase::Final;
            break;
        }
        m_batch = std::move(runs);
        return true;
    }
    return false;
}

void CorrectionSearch::roundOver()
{
    m_roundPlanned = false;
    if (m_phase == Phase::Scan) {
        if (m_extensions < kScanExtensions && Common(m_best)) {
            // The best factor at an end of the scan: the optimum may lie beyond.
            const auto [low, high] = std::minmax_element(m_scan.begin(), m_scan.end());
            const double best = m_best.directors;
            if (best <= *low && *low - kScanStep >= kLowestFactor) {
                m_scan.push_back(*low - kScanStep);
                ++m_extensions;
                return;
            }
            if (best >= *high && *high + kScanStep <= kHighestFactor) {
                m_scan.push_back(*high + kScanStep);
                ++m_extensions;
                return;
            }
        }
        startRefine(m_firstStep);
        return;
    }
    if (m_phase != Phase::Refine)
        return;

    // A direction that helped is tried again with twice the step, so that a
    // long way is walked in few rounds; one that did not is tried later with
    // half, and the next direction that still has a step a builder can cut
    // has its turn. When none has, the lengths are found.
    double &step = m_steps[static_cast<std::size_t>(m_move)];
    if (m_improved) {
        step = std::min(2 * step, kLargestStep);
        return;
    }
    step /= 2;
    for (int turn = 1; turn <= kDirections; ++turn) {
        const int next = (m_move + turn) % kDirections;
        if (m_steps[static_cast<std::size_t>(next)] >= kLastStep) {
            m_move = next;
            return;
        }
    }
    m_phase = Phase::Final;
}

void CorrectionSearch::startRefine(double step)
{
    m_phase = Phase::Refine;
    m_steps.fill(step);
    m_move = 0;
}

bool CorrectionSearch::planMatch()
{
    // Where the lengths cannot hold the goals, the dipole's place is fitted
    // with them (dipole_match.h), once.
    if (m_phase == Phase::Final) {
        if (m_refit || m_match || !m_bestWorst || !NeedsDipoleMatch(*m_bestWorst, m_aim))
            return false;
        m_match = std::make_unique<DipoleMatch>(m_model, m_best, *m_bestWorst, m_aim);
        m_phase = Phase::Match;
    }
    m_batch = m_match->nextRuns();
    if (!m_batch.empty())
        return true;
    if (m_match->failure()) {
        stop(m_match->failure());
        return true;
    }
    m_phase = Phase::Final;
    if (!m_match->found())
        return false;
    // The match's own final run is the chosen antenna's.
    const int runs = m_runs;
    const SimulationFigures printed = m_result.printedFigures;
    m_result = *m_match->found();
    m_result.printedFigures = printed;
    m_result.runs = runs;
    judgeReach();
    m_done = true;
    m_phase = Phase::Done;
    adviseIfMissed();
    return true;
}

void CorrectionSearch::adviseIfMissed()
{
    const BandFigures held = HeldAtCut(m_result);
    if (m_match && NeedsDipoleMatch(held, m_aim))
        m_result.advice = DipoleMatchAdvice(m_model, held);
}

void CorrectionSearch::planFinal()
{
    CorrectionRun run;
    run.factors = m_best;
    run.plan = m_fullPlan;
    run.final = true;
    const YagiModel chosen = ScaledModel(m_model, m_best);
    run.deck = WriteDeck(chosen, run.plan, DeckOptions{});
    if (run.deck.empty()) {
        stop(DeckRefusal(chosen, run.plan));
        return;
    }
    m_batch = {run};
}

void CorrectionSearch::fail(SimulationFailure failure)
{
    stop(std::move(failure));
}

void CorrectionSearch::stop(SimulationFailure failure)
{
    m_done = true;
    m_phase = Phase::Done;
    m_batch.clear();
    m_answers.clear();
    m_result = CorrectionResult{};
    m_result.aim = m_aim;
    m_result.failure = std::move(failure);
    m_result.runs = m_runs;
}

void CorrectionSearch::finish(const NecOutput &output)
{
    if (output.sweep.empty()) {
        stop(Failure(FailureKind::CorrectedNoSweep));
        return;
    }
    m_done = true;
    m_phase = Phase::Done;
    m_result.ok = true;
    m_result.aim = m_aim;
    m_result.factors = m_best;
    m_result.model = ScaledModel(m_model, m_best);
    m_result.output = output;
    m_result.figures = Analyse(m_result.model, output, Lengths::Corrected);
    m_result.shorter = m_bestWorst ? m_bestShorter : Unusable();
    m_result.longer = m_bestWorst ? m_bestLonger : Unusable();
    m_result.mixed = m_bestMixed;
    m_result.runs = m_runs;

    const BandFigures held = HeldAtCut(m_result);
    m_result.held = held;
    if (m_aim == CorrectionAim::FrontToBackAndSwr && !ReachesFb(held))
        m_result.unreached.push_back(Goal::FrontToBack);
    if (!ReachesSwr(held))
        m_result.unreached.push_back(Goal::Swr);
    judgeReach();
    adviseIfMissed();
}

void CorrectionSearch::judgeReach()
{
    // Both antennas' verdicts know now what tuning reaches for this design.
    const TuningReach reach = ReachOf(m_result);
    JudgeWithReach(m_result.figures, m_result.model, reach);
    JudgeWithReach(m_result.printedFigures, m_model, reach);
}

} // namespace korvatin::sim
