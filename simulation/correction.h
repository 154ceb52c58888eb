#pragma once

// Lengths corrected for the builder's rod diameter.
//
// The element table's lengths hold for thin rods. A thick rod acts
// electrically longer, so an antenna cut from the printed lengths in thick
// rods is tuned too low: its gain peaks below the band, and just above that
// peak a maximum-gain Yagi collapses, front-to-back ratio first. The search
// here multiplies the reflector, the dipole and the directors by factors of
// their own, the spacing kept, until the antenna serves the band again.
//
// It asks for one nec2c run at a time and is told the result, so that a
// blocking loop (command line, tests, tools) and the window's asynchronous
// runner drive it alike:
//
//     CorrectionSearch search(model);
//     while (auto run = search.nextRun())
//         search.tell(output of nec2c on run->deck);
//     search.result();

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "simulation/analysis.h"
#include "simulation/nec_deck.h"
#include "simulation/nec_output.h"
#include "simulation/yagi_model.h"

namespace korvatin::sim {

// What the corrected antenna should hold everywhere in the band.
inline constexpr double kCorrectionFbGoalDb = 10;
inline constexpr double kCorrectionSwrGoal = 2.5;

// The three figures the search ranks lengths by, each over the whole band.
struct BandFigures
{
    double minGainDbi = 0;
    double minFbDb = 0;
    double maxSwr = 0;
};

BandFigures BandFiguresOf(const SimulationFigures &figures);

// Whether lengths giving figures a serve the builder better than lengths
// giving figures b. Lengths that reach both goals beat those that do not, and
// among them the higher lowest gain wins. Otherwise reaching the
// front-to-back goal counts before reaching the SWR goal, and within the same
// goals reached, a goal missed costs gain: every dB of front-to-back ratio
// short of the goal, and every dB of signal lost in the mismatch beyond what
// the SWR goal allows, counts as a dB of gain.
bool BetterCorrection(const BandFigures &a, const BandFigures &b);

// One nec2c run the search asks for.
struct CorrectionRun
{
    std::string deck;
    LengthFactors factors; // the lengths it simulates, as factors on the printed ones
    SweepPlan plan;        // the frequencies it asks for
    bool final = false;    // the full sweep and polar pattern of the chosen lengths
};

struct CorrectionResult
{
    bool ok = false;
    std::string error; // Danish sentence when there is no result
    LengthFactors factors;
    YagiModel model;                    // the corrected antenna, lengths in rounded hundredths
    NecOutput output;                   // its full sweep and polar pattern
    SimulationFigures figures;          // Analyse(model, output)
    SimulationFigures printedFigures;   // the printed lengths over the same sweep (no pattern)
    std::vector<std::string> unreached; // Danish sentences, one for each goal not reached
    int runs = 0;
};

// The command line's lines before the corrected antenna's sweep table, each
// beginning "# " so that tools reading the table pass over them, fields
// tab-separated, decimal point, lengths in cm as the report rounds them:
//   # rod_cm<TAB>0.8
//   # element<TAB>printed_cm<TAB>corrected_cm<TAB>factor
//   # reflector<TAB>23.75<TAB>21.85<TAB>0.9200
//   # dipole<TAB>...
//   # directors<TAB>...
std::string CorrectedLengthLines(const YagiModel &printed, const CorrectionResult &result);

class CorrectionSearch
{
public:
    static constexpr int kMaxRuns = 40;

    explicit CorrectionSearch(YagiModel model);

    // The next deck to run, or nothing when the search is over and result()
    // holds the outcome.
    std::optional<CorrectionRun> nextRun();
    // nec2c's output for the deck of the last nextRun().
    void tell(const NecOutput &output);
    // The last run gave no output: the search ends with this Danish message.
    void fail(std::string danishMessage);

    bool done() const { return m_done; }
    int runsDone() const { return m_runs; }
    int maxRuns() const { return kMaxRuns; }
    const CorrectionResult &result() const { return m_result; }

private:
    enum class Phase { Printed, Scan, Refine, Final, Done };
    using Key = std::tuple<long long, long long, long long>; // lengths in hundredths of a cm

    std::optional<LengthFactors> nextCandidate();
    std::optional<LengthFactors> nextScanCandidate();
    std::optional<LengthFactors> nextRefineCandidate();
    void record(const LengthFactors &factors, const BandFigures &figures);
    Key keyOf(const LengthFactors &factors) const;
    void finish(const NecOutput &output);
    void stop(std::string danishMessage);

    YagiModel m_model;
    SweepPlan m_fullPlan;
    SweepPlan m_bandPlan;
    Phase m_phase = Phase::Printed;
    bool m_done = false;
    int m_runs = 0;
    std::optional<CorrectionRun> m_pending;

    std::map<Key, BandFigures> m_tried;
    LengthFactors m_best;
    std::optional<BandFigures> m_bestFigures;

    // The common-factor scan.
    std::vector<double> m_scan;
    std::size_t m_scanNext = 0;
    int m_extensions = 0;

    // The refinement: one direction at a time, up and down by m_step, the
    // step halved when no move helps.
    double m_step = 0;
    int m_move = 0;
    int m_sign = 0;
    int m_failedMoves = 0;

    CorrectionResult m_result;
};

} // namespace korvatin::sim
