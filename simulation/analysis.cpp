/*
 * Condenses a simulated frequency sweep into the figures an antenna is judged by, a Danish verdict
 * on them and a tab-separated table. Analyse takes the centre point and the gain peak from the
 * whole sweep, the worst gain, front-to-back ratio and SWR from the judged band, and hands them to
 * WriteVerdict last, since the sentences quote the finished figures. SweepTable works from the
 * sweep alone and shares only the number formatting and the SWR formula with it.
 */
#include "simulation/analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "simulation/received_band.h"
#include "simulation/yagi_model.h"

namespace korvatin::sim {

namespace {

// Where the verdict speaks up: the gain peak more than 2 % from the centre,
// a front-to-back ratio under 10 dB or an SWR over 3 anywhere in the band.
constexpr double kPeakShiftLimit = 0.02;
constexpr double kFrontToBackLimitDb = 10;
// Both limits are compared strictly, so exactly 10 dB or an SWR of exactly 3 draws no complaint.
// The correction search aims at its own, tighter SWR goal of 2.5.
constexpr double kSwrLimit = 3;

std::string Fixed(double value, int decimals, char point)
{
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Only a text made up of zeros loses its sign: -0.004 at two decimals gives "-0.00" and
    // becomes "0.00", while "-0.50" keeps its minus.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1); // no "-0.00" for a value that rounds to zero
    // The decimal sign is swapped last because the zero test above looks for a '.'.
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

std::string Comma(double value, int decimals)
{
    return Fixed(value, decimals, ',');
}

std::string MhzText(double mhz, char point, int decimals)
{
    std::string text = Fixed(mhz, decimals, point);
    // Zeros are dropped only after a decimal sign, otherwise 100 written without decimals would
    // shrink to 1. At two decimals 435.5 gives "435,5" and 145 gives "145".
    if (text.find(point) != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == point)
            text.pop_back();
    }
    return text;
}

double FrontToBack(const FrequencyResult &point)
{
    return point.forwardDbi - point.backDbi;
}

double MismatchLossDb(double swr)
{
    // An infinite SWR would make the fraction below infinity over infinity, which is not a number;
    // total reflection loses everything.
    if (!std::isfinite(swr))
        return std::numeric_limits<double>::infinity();
    // The reflection coefficient is recovered from the SWR, and what is not reflected gets
    // through: SWR 3 gives 0.5, so 0.75 of the power passes and about 1.25 dB is lost.
    const double gamma = (swr - 1) / (swr + 1);
    return -10 * std::log10(1 - gamma * gamma);
}

// The sweep point where the worst SWR of the band, and the best gain, were found.
struct Extremes
{
    FrequencyResult worstSwr;
    double bestGainDbi = 0;
};

// Sets detuned and appends the verdict: first one sentence for each limit broken, then the cause
// and a remedy. It reads bestGainMHz, bandMinFbDb and bandMaxSwr, which must be final by then.
void WriteVerdict(const YagiModel &model, SimulationFigures &f, const Extremes &at)
{
    // The shift is relative to the centre: a peak at 424 MHz for a centre of 435 MHz gives -0.025,
    // beyond the 2 % limit, so low is set.
    const double shift = (f.bestGainMHz - model.centreMHz) / model.centreMHz;
    const bool low = shift < -kPeakShiftLimit;
    const bool high = shift > kPeakShiftLimit;
    const bool poorFb = f.bandMinFbDb < kFrontToBackLimitDb;
    const bool poorSwr = f.bandMaxSwr > kSwrLimit;
    f.detuned = low || high || poorFb || poorSwr;
    if (!f.detuned)
        return;

    const std::string rod = Comma(model.rodDiameterCm, 2) + " cm";
    if (low || high)
        f.verdict.push_back("Den største forstærkning, " + Comma(at.bestGainDbi, 1) +
                            " dBi, ligger ved " + MhzText(f.bestGainMHz, ',', 2) + " MHz, " +
                            Comma(std::fabs(shift) * 100, 1) + " % " +
                            (low ? "under" : "over") + " centerfrekvensen.");
    if (poorFb)
        f.verdict.push_back("Forholdet mellem forstærkning forfra og bagfra falder til " +
                            Comma(f.bandMinFbDb, 1) + " dB i båndet.");
    if (poorSwr)
        f.verdict.push_back("SWR mod " + Comma(FeedImpedanceOhm(model.dipole), 0) +
                            " Ω når " + Comma(f.bandMaxSwr, 1) + " i båndet; så går " +
                            Comma(MismatchLossDb(f.bandMaxSwr), 1) + " dB tabt i tilpasningen.");

    // A shifted peak takes precedence as the cause: a poor front-to-back ratio or SWR found along
    // with it is still reported above, but gets no explanation of its own.
    if (low) {
        f.verdict.push_back("Årsagen er, at rørene på " + rod +
                            " er for tykke til denne frekvens: tykke rør virker elektrisk "
                            "længere, så antennen er afstemt for lavt, og lige over sin "
                            "største forstærkning falder den sammen.");
        f.verdict.push_back("Tyndere rør hjælper.");
    } else if (high) {
        f.verdict.push_back("Årsagen er, at elementerne er elektrisk for korte til denne "
                            "frekvens, så antennen er afstemt for højt.");
        f.verdict.push_back("Tykkere rør eller lidt længere elementer hjælper.");
    } else {
        // With the peak in place, at least one of these two holds, as detuned would otherwise be
        // false; when both do, each adds its own cause and remedy.
        if (poorFb) {
            f.verdict.push_back("Forstærkningen topper nær centerfrekvensen, så det er ikke "
                                "rørenes tykkelse, men selve designet, der giver det svage forhold "
                                "forfra og bagfra.");
            f.verdict.push_back("Et design med flere elementer eller en anden afstand hjælper.");
        }
        if (poorSwr) {
            const Impedance z = at.worstSwr.z;
            // The sign is written apart from the magnitude, so a reactance of -12 reads "- j12".
            f.verdict.push_back("Dipolens fødeimpedans passer dårligt til balunen: " +
                                Comma(z.r, 0) + (z.x < 0 ? " - j" : " + j") +
                                Comma(std::fabs(z.x), 0) + " Ω ved " +
                                MhzText(at.worstSwr.mhz, ',', 2) + " MHz.");
            f.verdict.push_back("Et tilpasningsled mellem dipol og kabel hjælper.");
        }
    }
}

} // namespace

double Swr(Impedance z, double z0Ohm)
{
    const double dr = z.r - z0Ohm, sr = z.r + z0Ohm;
    // Magnitude of the reflection coefficient, |z - z0| / |z + z0|. For 100 Ω without reactance
    // against 50 Ω it is 50 / 150, which gives an SWR of 2.
    const double gamma = std::sqrt((dr * dr + z.x * z.x) / (sr * sr + z.x * z.x));
    // Written as a negation so that a result that is not a number, as well as 1 or more (a pure
    // reactance or a negative resistance), ends as infinity instead of a division by zero or a
    // negative SWR.
    if (!(gamma < 1))
        return std::numeric_limits<double>::infinity();
    return (1 + gamma) / (1 - gamma);
}

SimulationFigures Analyse(const YagiModel &model, const NecOutput &output)
{
    SimulationFigures f;
    // An empty sweep has no point to pick below. The default figures carry no verdict and detuned
    // is false, so a caller that must tell this from a good antenna has to check the sweep itself.
    if (output.sweep.empty())
        return f;
    const SweepPlan plan = PlanSweep(model);
    const double z0 = FeedImpedanceOhm(model.dipole);

    const auto byCentre = [&](const FrequencyResult &a, const FrequencyResult &b) {
        return std::fabs(a.mhz - model.centreMHz) < std::fabs(b.mhz - model.centreMHz);
    };
    // The nearest point stands for the centre, since no sweep point need match the centre
    // frequency exactly; of two equally near, the earlier is taken.
    f.centre = *std::min_element(output.sweep.begin(), output.sweep.end(), byCentre);
    f.centre.mhz = PlannedMHz(plan, f.centre.mhz);
    f.centreDbd = f.centre.forwardDbi - kDipoleGainDbi;
    f.centreSwr = Swr(f.centre.z, z0);

    // The peak is sought over the whole sweep, not just the judged band, so that a peak outside
    // the band can show up as a shift.
    const auto best = std::max_element(
        output.sweep.begin(), output.sweep.end(),
        [](const FrequencyResult &a, const FrequencyResult &b) { return a.forwardDbi < b.forwardDbi; });
    f.bestGainMHz = PlannedMHz(plan, best->mhz);

    // The band figures start from the centre point, so they hold real values even if no point
    // passes InJudgedBand.
    f.bandMinGainDbi = f.centre.forwardDbi;
    f.bandMinFbDb = FrontToBack(f.centre);
    f.bandMaxSwr = f.centreSwr;
    Extremes at{f.centre, best->forwardDbi};
    for (const FrequencyResult &point : output.sweep) {
        if (!InJudgedBand(model, point.mhz))
            continue;
        f.bandMinGainDbi = std::min(f.bandMinGainDbi, point.forwardDbi);
        f.bandMinFbDb = std::min(f.bandMinFbDb, FrontToBack(point));
        if (const double swr = Swr(point.z, z0); swr > f.bandMaxSwr) {
            f.bandMaxSwr = swr;
            // The whole point is kept, not just its SWR, because the verdict quotes the impedance
            // and frequency where the worst match occurs.
            at.worstSwr = point;
            at.worstSwr.mhz = PlannedMHz(plan, point.mhz);
        }
    }
    WriteVerdict(model, f, at);
    return f;
}

// Lists the sweep points outside the judged band too. An empty sweep gives the header alone, and
// an infinite SWR is written as "inf".
std::string SweepTable(const YagiModel &model, const NecOutput &output)
{
    const SweepPlan plan = PlanSweep(model);
    const double z0 = FeedImpedanceOhm(model.dipole);
    std::string table = "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR\n";
    for (const FrequencyResult &point : output.sweep) {
        table += Fixed(PlannedMHz(plan, point.mhz), 3, '.') + '\t' +
                 Fixed(point.forwardDbi, 2, '.') + '\t' +
                 Fixed(point.forwardDbi - kDipoleGainDbi, 2, '.') + '\t' +
                 Fixed(FrontToBack(point), 2, '.') + '\t' + Fixed(point.z.r, 2, '.') + '\t' +
                 Fixed(point.z.x, 2, '.') + '\t' + Fixed(Swr(point.z, z0), 2, '.') + '\n';
    }
    return table;
}

} // namespace korvatin::sim
