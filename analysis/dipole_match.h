#pragma once

// Matching the feed when the lengths alone do not.
//
// The builder drills the boom where the sheet says, so the dipole's place
// between the reflector and the first director is as free as its length.
// Moving it changes the feed impedance more than the front-to-back ratio:
// where the correction's lengths cannot hold the SWR (or the ratio) with a
// cut 1 mm off, the lengths are fitted again, first with the dipole where it
// is printed, with coarser steps than the correction's first search takes,
// then with the dipole moved towards the first director and towards the
// reflector. The first place whose lengths hold the goals ends it and is
// taken; where none does, the best refit that beats the correction's own
// lengths without losing front-to-back ratio is taken, or else those
// lengths stay.
//
// It hands out batches of runs and is told their results as CorrectionSearch
// is (correction.h), which drives it once its own search is over.

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/correction.h"

namespace korvatin::sim {

// What the lengths must hold before the dipole's place is left as printed,
// over the band with every element cut 1 mm off: the correction's goals
// with the slack a builder's measurement cannot tell apart.
inline constexpr double kMatchFbDb = 9.5;
inline constexpr double kMatchSwr = 2.6;

// How far the dipole may move, as a fraction of the spacing: it keeps at
// least three quarters of the spacing to the reflector and to the first
// director. Closer to either, the two elements couple so tightly that the
// feed resistance falls and the SWR swings with every millimetre of cut,
// and the dipole's box or holder no longer sits clear of its neighbour's
// mounting.
inline constexpr double kMostDipoleMove = 0.25;
// The places tried, as fractions of the spacing, in order: the printed
// place first, then towards the first director, then towards the reflector.
inline constexpr double kDipoleMoves[] = {0, 0.2, -0.2};

// Whether the figures, the worst of the cuts, call for a match.
bool NeedsDipoleMatch(const BandFigures &worst,
                      CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);

// The dipole's move in cm for a fraction of the model's spacing, rounded to
// whole millimetres as a builder drills, within kMostDipoleMove.
double DipoleMoveCm(const YagiModel &model, double fraction);

// The same antenna with the dipole moved by moveCm along the boom.
YagiModel WithDipoleMoved(const YagiModel &model, double moveCm);

class DipoleMatch
{
public:
    // Runs the match may take, counted with each place's final run.
    static constexpr int kRunsEachPlace = 36;
    static constexpr int kMaxRuns = kRunsEachPlace * static_cast<int>(std::size(kDipoleMoves));

    // printed: the antenna with the report's lengths; start: the factors the
    // correction chose, worst the worst of their three cuts.
    DipoleMatch(YagiModel printed, LengthFactors start, BandFigures worst,
                CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);
    ~DipoleMatch();

    // The runs of the current batch, their factors on the printed lengths;
    // none when the match is over.
    std::vector<CorrectionRun> nextRuns();
    void tell(std::size_t index, const NecOutput &output);

    // Once over: the lengths and place that hold the goals, or none.
    const std::optional<CorrectionResult> &found() const { return m_found; }
    // A run could not be made or gave nothing: why.
    const SimulationFailure &failure() const { return m_failure; }

private:
    bool startPlace();
    void placeOver();

    YagiModel m_printed;
    LengthFactors m_start;
    BandFigures m_worst;
    CorrectionAim m_aim;
    std::size_t m_place = 0;
    std::unique_ptr<CorrectionSearch> m_search;
    std::optional<CorrectionResult> m_found;
    // The best refit that holds no goal but beats the first lengths.
    std::optional<CorrectionResult> m_fallback;
    std::optional<BandFigures> m_fallbackWorst;
    SimulationFailure m_failure;
};

// What the builder might try where not even a moved dipole holds the goals.
MatchAdvice DipoleMatchAdvice(const YagiModel &antenna, const BandFigures &worst);

} // namespace korvatin::sim
