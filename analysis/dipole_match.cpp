#include "analysis/dipole_match.h"

#include <algorithm>
#include <cmath>

namespace korvatin::sim {

namespace {

// The refit's first step on each factor: coarser than the correction's own,
// since the feed wants the dipole several per cent away from where the
// correction's small steps stopped.
constexpr double kMatchFirstStep = 0.03;

// Aiming at the gain, the front-to-back ratio is no goal to hold.
bool Holds(const BandFigures &f, CorrectionAim aim)
{
    return (aim == CorrectionAim::GainAndSwr || f.minFbDb >= kMatchFbDb) && f.maxSwr <= kMatchSwr;
}

LengthFactors Times(const LengthFactors &a, const LengthFactors &b)
{
    return {a.reflector * b.reflector, a.dipole * b.dipole, a.directors * b.directors};
}

} // namespace

bool NeedsDipoleMatch(const BandFigures &worst, CorrectionAim aim)
{
    return !Holds(worst, aim);
}

double DipoleMoveCm(const YagiModel &model, double fraction)
{
    const double most = kMostDipoleMove * model.spacingCm;
    const double moveCm = std::clamp(fraction * model.spacingCm, -most, most);
    // Whole millimetres, never beyond the limit by rounding.
    const double rounded = std::round(moveCm * 10) / 10;
    return std::fabs(rounded) > most ? std::trunc(moveCm * 10) / 10 : rounded;
}

YagiModel WithDipoleMoved(const YagiModel &model, double moveCm)
{
    YagiModel moved = model;
    moved.dipoleMoveCm = moveCm;
    return moved;
}

DipoleMatch::DipoleMatch(YagiModel printed, LengthFactors start, BandFigures worst,
                         CorrectionAim aim)
    : m_printed(std::move(printed)), m_start(start), m_worst(worst), m_aim(aim)
{
    startPlace();
}

DipoleMatch::~DipoleMatch() = default;

bool DipoleMatch::startPlace()
{
    m_search.reset();
    while (m_place < std::size(kDipoleMoves)) {
        const double moveCm = DipoleMoveCm(m_printed, kDipoleMoves[m_place]);
        const YagiModel start = WithDipoleMoved(ScaledModel(m_printed, m_start), moveCm);
        if (!ModelRefusal(start)) {
            m_search = std::make_unique<CorrectionSearch>(
                start, CorrectionSearch::Refit{kMatchFirstStep, kRunsEachPlace}, m_aim);
            return true;
        }
        ++m_place; // no room for the dipole there
    }
    return false;
}

std::vector<CorrectionRun> DipoleMatch::nextRuns()
{
    while (m_search) {
        std::vector<CorrectionRun> runs = m_search->nextRuns();
        if (!runs.empty()) {
            for (CorrectionRun &run : runs) {
                run.factors = Times(m_start, run.factors);
                run.dipoleMoveCm = DipoleMoveCm(m_printed, kDipoleMoves[m_place]);
            }
            return runs;
        }
        placeOver();
    }
    return {};
}

void DipoleMatch::tell(std::size_t index, const NecOutput &output)
{
    if (m_search)
        m_search->tell(index, output);
}

void DipoleMatch::placeOver()
{
    const CorrectionResult &result = m_search->result();
    if (!result.ok) {
        m_failure = result.failure;
        m_search.reset();
        return;
    }
    // Only lengths and a place that hold the goals are taken: a refit that
    // merely trades one goal for the other, or gain for both, is no match,
    // and the correction's own lengths stay.
    const BandFigures worst = HeldAtCut(result);
    ++m_place;
    if (Holds(worst, m_aim) && BetterCorrection(worst, m_worst, m_aim)) {
        m_found = result;
        m_found->factors = Times(m_start, result.factors);
        m_search.reset();
        return;
    }
    // A refit that holds neither goal may still be far better than lengths
    // the first search could not walk away from with its small steps (a
    // collapsed antenna over a wide band I channel, say): kept as a last
    // resort, but only where it gives up no front-to-back ratio, so that it
    // is never a trade of the ratio for the feed.
    if (BetterCorrection(worst, m_fallbackWorst.value_or(m_worst), m_aim) &&
        worst.minFbDb >= m_worst.minFbDb) {
        m_fallback = result;
        m_fallback->factors = Times(m_start, result.factors);
        m_fallbackWorst = worst;
    }
    if (!startPlace() && m_fallback)
        m_found = std::move(m_fallback);
}

MatchAdvice DipoleMatchAdvice(const YagiModel &antenna, const BandFigures &worst)
{
    return {worst.maxSwr > kMatchSwr, antenna.dipole};
}

} // namespace korvatin::sim
