#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "simulation/analysis.h"
#include "simulation/nec_deck.h"
#include "simulation/yagi_model.h"

namespace korvatin::sim {
namespace {

struct SwrCase
{
    Impedance z;
    double z0, swr;
};

class SwrTest : public ::testing::TestWithParam<SwrCase>
{
};

TEST_P(SwrTest, FollowsTheReflectionAgainstTheFeed)
{
    const double swr = Swr(GetParam().z, GetParam().z0);
    if (std::isinf(GetParam().swr))
        EXPECT_TRUE(std::isinf(swr)) << swr;
    else
        EXPECT_NEAR(swr, GetParam().swr, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Impedances, SwrTest,
                         ::testing::Values(SwrCase{{75, 0}, 75, 1}, SwrCase{{150, 0}, 75, 2},
                                           SwrCase{{25, 0}, 75, 3}, SwrCase{{300, 0}, 75, 4},
                                           SwrCase{{50, 50}, 50, (3 + std::sqrt(5.0)) / 2},
                                           SwrCase{{50, -50}, 50, (3 + std::sqrt(5.0)) / 2},
                                           SwrCase{{0, 30}, 75, INFINITY},
                                           SwrCase{{-5, 0}, 75, INFINITY}));

// A band III antenna of 227,36 MHz, band 221,68 - 233,04 MHz, with the sweep
// its plan asks for: 1 % steps from -12 % to +12 %.
YagiModel Dab()
{
    YagiModel m;
    m.elementCount = 5;
    m.dipole = DipoleKind::Split;
    m.spacingCm = 26.39;
    m.reflectorCm = 64.13;
    m.dipoleCm = 60.97;
    m.directorCm = 59.25;
    m.rodDiameterCm = 0.8;
    m.foldDiameterCm = 2.16;
    m.endGapCm = 0.6;
    m.centreMHz = 227.36;
    m.bandLowMHz = 221.68;
    m.bandHighMHz = 233.04;
    m.tableGainDb = 11;
    return m;
}

// nec2c's frequencies: five significant digits.
double Printed(double mhz)
{
    std::ostringstream text;
    text.precision(4);
    text << std::scientific << mhz;
    return std::stod(text.str());
}

// A sweep whose forward gain peaks at peakMHz; F/B and impedance are given
// inside the band and kept harmless outside it.
NecOutput Sweep(const YagiModel &m, double peakMHz, double bandFb, Impedance bandZ)
{
    const SweepPlan plan = PlanSweep(m);
    NecOutput out;
    for (const double f : plan.pointsMHz) {
        const bool inBand = f >= m.bandLowMHz && f <= m.bandHighMHz;
        FrequencyResult point;
        point.mhz = Printed(f);
        point.forwardDbi = 11 - std::pow((f - peakMHz) / 10, 2);
        point.backDbi = point.forwardDbi - (inBand ? bandFb : 25);
        point.z = inBand ? bandZ : Impedance{75, 0};
        out.sweep.push_back(point);
    }
    return out;
}

struct VerdictCase
{
    const char *name;
    double peakMHz, bandFb;
    Impedance bandZ;
    std::vector<std::string> phrases; // each in one of the verdict's sentences; none: no verdict
};

class VerdictTest : public ::testing::TestWithParam<VerdictCase>
{
};

TEST_P(VerdictTest, NamesWhatIsWrongTheCauseAndTheRemedy)
{
    const VerdictCase &c = GetParam();
    const YagiModel m = Dab();
    const SimulationFigures f = Analyse(m, Sweep(m, c.peakMHz, c.bandFb, c.bandZ));
    EXPECT_EQ(f.detuned, !c.phrases.empty());
    std::string all;
    for (const std::string &sentence : f.verdict)
        all += sentence + "\n";
    for (const std::string &phrase : c.phrases)
        EXPECT_NE(all.find(phrase), std::string::npos) << phrase << " in:\n" << all;
    if (c.phrases.empty()) {
        EXPECT_EQ(all, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, VerdictTest,
    ::testing::Values(
        VerdictCase{"InTune", 227.36, 15, {60, -10}, {}},
        VerdictCase{"PeakOnePercentLowIsFine", 225.09, 15, {60, -10}, {}},
        VerdictCase{"PeakBelowTheCentre",
                    218.27,
                    15,
                    {60, -10},
                    {"ligger ved 218,27 MHz, 4,0 % under centerfrekvensen", "for tykke",
                     "Tyndere rør hjælper"}},
        VerdictCase{"PeakAboveTheCentre",
                    238.73,
                    15,
                    {60, -10},
                    {"5,0 % over centerfrekvensen", "for korte", "længere elementer"}},
        VerdictCase{"PoorFrontToBackOnly",
                    227.36,
                    7.5,
                    {60, -10},
                    {"falder til 7,5 dB i båndet", "selve designet", "flere elementer"}},
        VerdictCase{"PoorSwrOnly",
                    227.36,
                    15,
                    {20, -30},
                    {"SWR mod 75 Ω når 4,4 i båndet", "dB tabt",
                     "fødeimpedans passer dårligt til balunen: 20 - j30 Ω ved ", "tilpasningsled"}},
        VerdictCase{"PoorFrontToBackAndSwr",
                    227.36,
                    8,
                    {200, 80},
                    {"falder til 8,0 dB", "selve designet", "SWR mod 75 Ω",
                     "200 + j80 Ω ved ", "tilpasningsled"}},
        VerdictCase{"ThickRodsCollapse",
                    220.54,
                    -3,
                    {12, 40},
                    {"under centerfrekvensen", "falder til -3,0 dB", "SWR mod 75 Ω", "for tykke",
                     "Tyndere rør hjælper"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnalyseTest, TakesTheBandFiguresFromTheBandOnly)
{
    const YagiModel m = Dab();
    NecOutput out = Sweep(m, 227.36, 20, {75, 0});
    // Outside the band anything goes; the last point inside it counts.
    FrequencyResult *lastInBand = nullptr;
    for (FrequencyResult &p : out.sweep) {
        if (p.mhz < m.bandLowMHz || p.mhz > m.bandHighMHz) {
            p.z = {5, 200};
            p.backDbi = p.forwardDbi + 5;
        } else {
            lastInBand = &p;
        }
    }
    ASSERT_TRUE(lastInBand);
    ASSERT_NE(lastInBand->mhz, 227.36);
    lastInBand->z = {150, 0};
    lastInBand->forwardDbi = 9.25;
    lastInBand->backDbi = 9.25 - 12.5;
    const SimulationFigures f = Analyse(m, out);
    EXPECT_DOUBLE_EQ(f.bandMaxSwr, 2);
    EXPECT_DOUBLE_EQ(f.bandMinFbDb, 12.5);
    EXPECT_DOUBLE_EQ(f.bandMinGainDbi, 9.25);
    EXPECT_EQ(f.centre.mhz, 227.36);
    EXPECT_DOUBLE_EQ(f.centre.forwardDbi, 11);
    EXPECT_DOUBLE_EQ(f.centreDbd, 11 - 2.15);
    EXPECT_DOUBLE_EQ(f.centreSwr, 1);
    EXPECT_EQ(f.bestGainMHz, 227.36);
}

TEST(AnalyseTest, MeasuresTheFoldedDipoleAgainstThreeHundredOhms)
{
    YagiModel m = Dab();
    m.dipole = DipoleKind::Folded;
    const SimulationFigures f = Analyse(m, Sweep(m, 227.36, 20, {150, 0}));
    EXPECT_DOUBLE_EQ(f.centreSwr, 2);
}

TEST(AnalyseTest, GivesTheFrequencyOfBestGainAsTheSweepAskedForIt)
{
    YagiModel m = Dab();
    m.centreMHz = 227.3651; // typed with four decimals; nec2c prints 227.37
    const SimulationFigures f = Analyse(m, Sweep(m, 227.3651, 20, {75, 0}));
    EXPECT_EQ(f.centre.mhz, 227.3651);
    EXPECT_EQ(f.bestGainMHz, 227.3651);
}

TEST(SweepTableTest, WritesOneTabSeparatedRowPerPointWithDecimalPoints)
{
    YagiModel m = Dab();
    m.centreMHz = 1227.36; // beyond a thousand: no separators
    m.bandLowMHz = 1223.86;
    m.bandHighMHz = 1230.86;
    NecOutput out = Sweep(m, 1227.36, 20, {60, -10});
    const std::string table = SweepTable(m, out);

    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "MHz\tdBi\tdBd\tFB_dB\tR_ohm\tX_ohm\tSWR");
    std::size_t rows = 0;
    bool centre = false;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
        EXPECT_EQ(line.find(','), std::string::npos) << line;
        const std::string mhz = line.substr(0, line.find('\t'));
        EXPECT_EQ(mhz.size() - mhz.find('.'), 4u) << "three decimals: " << line;
        if (line.rfind("1227.360\t", 0) == 0) {
            centre = true;
            EXPECT_EQ(line, "1227.360\t11.00\t8.85\t20.00\t60.00\t-10.00\t1.31");
        }
    }
    EXPECT_EQ(rows, out.sweep.size());
    EXPECT_TRUE(centre) << table;
    EXPECT_EQ(table.back(), '\n');
}

TEST(SweepTableTest, WritesNoNegativeZeroAndInfiniteSwrAsInf)
{
    YagiModel m = Dab();
    NecOutput out;
    out.sweep.push_back({227.36, {-0.001, -0.001}, -0.001, 5});
    const std::string table = SweepTable(m, out);
    EXPECT_NE(table.find("\n227.360\t0.00\t-2.15\t-5.00\t0.00\t0.00\tinf\n"), std::string::npos)
        << table;
}

} // namespace
} // namespace korvatin::sim
