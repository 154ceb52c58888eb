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
// The lengths must also hold when the builder's saw is a millimetre off:
// every set of lengths the search would take is simulated again with every
// element 1 mm shorter and 1 mm longer, and it is judged on the worst of
// them. The lengths it then chooses are checked with the mixes of ±1 mm,
// each element its own way, that harm each goal most (simulation/tolerance.h);
// where a mix loses a goal the one-way cuts held, the search goes on from
// there in small steps, judging every candidate on its mixes as well.
// Finding each element's effect costs a run an element, so the mixes are
// judged only near the end, where the lengths no longer move far.
//
// It hands out batches of nec2c runs that do not depend on each other and
// is told their results in any order, so that a driver may run a batch side
// by side on several cores; it decides only once a whole batch is told, so
// the outcome does not depend on which run ends first:
//
//     CorrectionSearch search(model);
//     while (!(batch = search.nextRuns()).empty())
//         for each run i of batch: search.tell(i, output of nec2c on batch[i].deck);
//     search.result();

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/analysis.h"
#include "nec/nec_deck.h"
#include "nec/nec_output.h"
#include "analysis/tolerance.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

// What the corrected antenna should hold everywhere in the band, with the
// elements cut up to 1 mm off, all the same way or each its own.
inline constexpr double kCorrectionFbGoalDb = 10;
inline constexpr double kCorrectionSwrGoal = 2.5;
// How far off the saw may be, in cm.
inline constexpr double kCutToleranceCm = 0.1;

// What the correction holds the antenna to. As a rule the front-to-back
// ratio and the SWR; a maximum-gain design often holds the ratio only with
// its directors cut well short, which costs gain. The person may instead
// keep the gain: the SWR goal alone, and among lengths that hold it the
// highest lowest gain in the band.
enum class CorrectionAim { FrontToBackAndSwr, GainAndSwr };

// The aim's name on the command line and the page: "fb", "gain".
const char *AimWord(CorrectionAim aim);
// The aim of a name; none for any other text.
std::optional<CorrectionAim> AimOfWord(const std::string &word);

// The three figures the search ranks lengths by, each over the whole band.
struct BandFigures
{
    double minGainDbi = 0;
    double minFbDb = 0;
    double maxSwr = 0;
    double minFrDb = 0; // the front-to-rear ratio, which the search does not judge
};

BandFigures BandFiguresOf(const SimulationFigures &figures);
// The worst of each figure: what the builder can count on.
BandFigures WorstOf(const BandFigures &a, const BandFigures &b);

// How far the figures stay inside both goals, in dB: the front-to-back
// ratio above its goal, or the SWR below its goal at 5 dB for each whole
// step of SWR, whichever is less. Negative when a goal is missed.
double GoalMarginDb(const BandFigures &figures,
                    CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);
// Margin beyond this buys nothing more: gain decides instead.
inline constexpr double kEnoughMarginDb = 1;

// Whether lengths giving figures a serve the builder better than lengths
// giving figures b. Lengths that reach both goals beat those that do not, and
// among them the larger margin wins, up to kEnoughMarginDb, then the higher
// lowest gain. Otherwise reaching the front-to-back goal counts before
// reaching the SWR goal, and within the same goals reached, a goal missed
// costs gain: every dB of front-to-back ratio short of the goal, and every dB
// of signal lost in the mismatch beyond what the SWR goal allows, counts as a
// dB of gain. Better figures never rank lower. Aiming at the gain, the
// front-to-back ratio is no goal: the SWR goal alone counts, and among
// lengths that hold it the higher lowest gain less the mismatch loss at the
// highest SWR wins, what reaches the receiver at worst.
bool BetterCorrection(const BandFigures &a, const BandFigures &b,
                      CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);

// Whether the elements stand in the order that makes a Yagi: the reflector
// longer than the dipole (tip to tip, for a folded one), the dipole longer
// than the directors. The search never hands out lengths that break it.
bool InPhysicalOrder(const YagiModel &model);

// Every length of the model, spacing kept, cut longer by cm (shorter when
// negative), rounded to hundredths.
YagiModel ShiftedModel(const YagiModel &model, double cm);

// One nec2c run the search asks for.
struct CorrectionRun
{
    std::string deck;
    LengthFactors factors; // the lengths it simulates, as factors on the printed ones
    int shiftMm = 0;       // and every element cut this much longer
    double dipoleMoveCm = 0; // the dipole moved along the boom (dipole_match.h)
    // or each element cut its own mm longer (empty: shiftMm for all)
    CutErrorsMm cutErrorsMm;
    SweepPlan plan;        // the frequencies it asks for
    bool final = false;    // the full sweep and polar pattern of the chosen lengths
};

// A goal of the correction: the front-to-back ratio of at least
// kCorrectionFbGoalDb, the SWR of at most kCorrectionSwrGoal.
enum class Goal { FrontToBack, Swr };

// What the builder might try where not even a moved dipole holds the goals:
// rods of another diameter, and where the SWR is missed the other kind of
// dipole than the antenna's. A suggestion to try, not a promise.
struct MatchAdvice
{
    bool otherDipole = false; // the SWR is missed
    DipoleKind dipole = DipoleKind::Split; // the antenna's own dipole
};

struct CorrectionResult
{
    bool ok = false;
    CorrectionAim aim = CorrectionAim::FrontToBackAndSwr;
    SimulationFailure failure; // why there is no result
    LengthFactors factors;
    YagiModel model;                    // the corrected antenna, lengths in rounded hundredths
    NecOutput output;                   // its full sweep and polar pattern
    SimulationFigures figures;          // Analyse(model, output)
    SimulationFigures printedFigures;   // the printed lengths over the same sweep (no pattern)
    BandFigures shorter, longer;        // the corrected antenna with every element 1 mm shorter, longer
    // the worst of its checked mixes of ±1 mm, each element its own way;
    // none when no mix was checked
    std::optional<BandFigures> mixed;
    // Each goal not held with the saw up to 1 mm off, in the order of Goal,
    // and what the corrected lengths hold there (HeldAtCut).
    std::vector<Goal> unreached;
    BandFigures held;
    // Where the goals are not held even with the dipole moved: what the
    // builder might try instead.
    std::optional<MatchAdvice> advice;
    int runs = 0;
};

// What holding the front-to-back ratio cost in gain: the lowest gain in the
// band of the table's lengths against that of the corrected lengths as
// found. Told only where it is more than kNotableGainTradeDb and the
// correction aimed at the ratio: there the person may rather keep the gain.
inline constexpr double kNotableGainTradeDb = 0.5;
struct GainTrade
{
    double printedDbi = 0, correctedDbi = 0;
    double costDb() const { return printedDbi - correctedDbi; }
};
std::optional<GainTrade> GainTradeOf(const CorrectionResult &result);

// What the correction tells the verdict on the same design: whether lengths
// for the same element count, spacing and rods hold the goals it aimed at.
TuningReach ReachOf(const CorrectionResult &result);

// What the corrected antenna holds with the saw up to 1 mm off: the worst of
// its figures as found, cut 1 mm shorter and longer, and the worst mix
// checked, where one was.
BandFigures HeldAtCut(const CorrectionResult &result);

// The command line's lines before the corrected antenna's sweep table, each
// beginning "# " so that tools reading the table pass over them, fields
// tab-separated, decimal point, lengths in cm as the report rounds them, then
// the band's figures of the corrected antenna as cut, cut 1 mm off, and the
// worst of the mixes of ±1 mm checked (each figure the worst of any mix):
//   # rod_cm<TAB>0.8
//   # element<TAB>printed_cm<TAB>corrected_cm<TAB>factor
//   # reflector<TAB>23.75<TAB>21.85<TAB>0.9200
//   # dipole<TAB>...
//   # directors<TAB>...
//   # dipole_moved_cm<TAB>2.30      only for a dipole moved to match the feed
//   # cut_mm<TAB>min_gain_dbi<TAB>min_fb_db<TAB>max_swr
//   # -1<TAB>11.62<TAB>10.8<TAB>2.41
//   # 0<TAB>...
//   # +1<TAB>...
//   # mixed<TAB>...
std::string CorrectedLengthLines(const YagiModel &printed, const CorrectionResult &result);

class DipoleMatch;

class CorrectionSearch
{
public:
    // The runs the search may take, the last kMixRuns of them kept for going
    // on where the chosen lengths' mixes lose a goal.
    static constexpr int kMaxRuns = 200;
    static constexpr int kMixRuns = 40;

    explicit CorrectionSearch(YagiModel model,
                              CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);
    // A search that fits the lengths of a model again, from its own lengths,
    // refining with firstStep on each factor first, in at most maxRuns runs;
    // its factors are on the model's lengths.
    struct Refit
    {
        double firstStep = 0;
        int maxRuns = 0;
    };
    CorrectionSearch(YagiModel model, Refit refit,
                     CorrectionAim aim = CorrectionAim::FrontToBackAndSwr);
    ~CorrectionSearch();

    // The runs of the current batch, or none when the search is over and
    // result() holds the outcome. Until every run of it is told, the same
    // batch again.
    std::vector<CorrectionRun> nextRuns();
    // nec2c's output for run `index` of the current batch; told once each,
    // in any order.
    void tell(std::size_t index, const NecOutput &output);
    // A run gave no output: the search ends with this failure.
    void fail(SimulationFailure failure);

    bool done() const { return m_done; }
    int runsDone() const { return m_runs; }
    int maxRuns() const;
    const CorrectionResult &result() const { return m_result; }

private:
    enum class Phase { Printed, Scan, Refine, Match, Final, Done };
    // Every element's length as simulated, in hundredths of a cm: the
    // reflector, the dipole, then each director.
    using Key = std::vector<long long>;

    // Lengths the search considers, with what is known of them so far.
    struct Candidate
    {
        LengthFactors factors;
        BandFigures nominal;
    };

    Key keyOf(const YagiModel &model, const CutErrorsMm &errors = {}) const;
    YagiModel modelOf(const LengthFactors &factors, int shiftMm) const;
    CorrectionRun runOf(const LengthFactors &factors, int shiftMm,
                        const CutErrorsMm &errors = {}) const;
    std::optional<BandFigures> known(const YagiModel &model) const;
    std::optional<BandFigures> knownMix(const LengthFactors &factors,
                                        const CutErrorsMm &errors) const;
    struct Sensitivity;
    const Sensitivity *sensitivityNear(const LengthFactors &factors) const;
    // The runs that find each element's effect at these lengths; none when
    // they are known, and then the effect is kept.
    std::vector<CorrectionRun> sensitivityRuns(const LengthFactors &factors);
    // The runs the candidate's mixes still need; the worst of their figures
    // in `mixed` once none does.
    std::vector<CorrectionRun> mixRuns(const LengthFactors &factors, BandFigures &mixed);

    // The next batch: the candidates of a new round that are not known yet,
    // or the shifted cuts of the next candidate that may beat the chosen
    // lengths, or the final run.
    void planBatch();
    bool planCandidates();
    bool planShifts();
    void planFinal();
    bool fits(std::size_t runs) const;
    void process();
    void rankRound();
    void judge(const Candidate &candidate, const BandFigures &mixed);
    // The chosen lengths' mixes, once the one-way search is over: the runs
    // they need, or none once they are judged.
    bool planMixCheck();
    int mixReserve() const;
    void roundOver();
    void finish(const NecOutput &output);
    bool planMatch();
    void adviseIfMissed();
    void judgeReach();
    void stop(SimulationFailure failure);

    bool better(const BandFigures &a, const BandFigures &b) const
    {
        return BetterCorrection(a, b, m_aim);
    }

    YagiModel m_model;
    CorrectionAim m_aim;
    SweepPlan m_fullPlan;
    SweepPlan m_bandPlan;
    Phase m_phase = Phase::Printed;
    bool m_done = false;
    int m_runs = 0;

    // The batch handed out, and the answers told so far.
    std::vector<CorrectionRun> m_batch;
    std::vector<std::optional<NecOutput>> m_answers;
    std::size_t m_told = 0;

    // Every length simulated over the band, and what it gave; point by point
    // for the lengths whose mixes are built from them.
    std::map<Key, BandFigures> m_tried;
    std::map<Key, BandPoints> m_points;

    // How each element's cut moves the figures, found at the lengths `at`
    // and used for lengths near them.
    struct Sensitivity
    {
        LengthFactors at;
        CutSensitivity slopes;
    };
    std::vector<Sensitivity> m_sensitivities;

    // The candidates of the current round, best first by their own figures,
    // and the next of them whose shifted cuts are to be checked.
    std::vector<Candidate> m_round;
    std::size_t m_check = 0;
    bool m_roundPlanned = false;
    bool m_improved = false;
    // Whether candidates are judged on their mixes too, and whether the
    // chosen lengths' mixes have been checked.
    bool m_judgeMixes = false;
    bool m_mixChecked = false;

    LengthFactors m_best;
    std::optional<BandFigures> m_bestWorst; // the worst of the chosen lengths' three cuts
    BandFigures m_bestShorter, m_bestLonger;
    std::optional<BandFigures> m_bestMixed; // once the mixes are checked

    // The common-factor scan.
    std::vector<double> m_scan;
    std::size_t m_scanNext = 0;
    int m_extensions = 0;

    // The refinement: one direction at a time, up and down by that
    // direction's step; a step that helped is doubled and tried again, one
    // that did not is halved and the next direction has its turn.
    std::array<double, 4> m_steps{};
    int m_move = 0;
    void startRefine(double step);

    CorrectionResult m_result;

    // A refit has no match of its own; the first search may hand over to one.
    double m_firstStep;
    int m_maxRuns = kMaxRuns;
    bool m_refit = false;
    std::unique_ptr<DipoleMatch> m_match;
};

} // namespace korvatin::sim
