/*
 * Checks how one-port Touchstone text is written, read and turned into SWR. Stored nec2c sweeps go
 * out through SimulatedTouchstone, back through ReadTouchstone and on to MeasuredSwr, where they
 * must match the SWR taken straight from the simulated impedances. Tables of short texts then
 * cover equivalent spellings, refusals, and reflections close to or above 1. A read yields either
 * a measurement or a refusal, which TouchstoneReason puts into Danish, so the tests assert the
 * measurement before using it. Two tests of the change of reference bypass the reader and fill a
 * Measurement by hand, which keeps parsing out of their result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <sstream>

#include "analysis/analysis.h"
#include "presentation/refusal_text.h"
#include "simulation/design_fixture.h"
#include "nec/nec_output.h"
#include "analysis/touchstone.h"
#include "nec/yagi_model.h"
#include "presentation/measurement_text.h"

namespace korvatin::sim {
namespace {

using Complex = std::complex<double>;

// Opened as binary so that line endings reach the reader unchanged. A fixture that cannot be
// opened gives an empty string, and the failure then shows where the caller asserts the read.
std::string Fixture(const std::string &name)
{
    std::ifstream file(std::string(KORVATIN_NEC_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no empty last line, so the number of lines can be used to
// count data points.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The SWR of an impedance against a real reference, from the definition.
double SwrFromImpedance(Complex z, double ohm)
{
    // For 150 ohm against 75 the reflection is 75/225, a third, and the SWR (4/3)/(2/3) = 2. A
    // total reflection would divide by zero, so this serves lossy impedances only.
    const double reflected = std::abs((z - ohm) / (z + ohm));
    return (1 + reflected) / (1 - reflected);
}

// The stored output and the design must describe the same antenna: the impedances come from the
// one, the design line and the feed resistance from the other.
struct RoundTrip
{
    const char *name;
    // nec2c's output for the deck `korvatin --nec` wrote of the design
    // (split43: channel 43, 7 elements; folded05: channel 05, 4 elements, folded)
    const char *output;
    testing::Design design;
    const char *optionLine;
};

class WrittenAndReadBack : public ::testing::TestWithParam<RoundTrip>
{
};

// What Korvatin writes, its own reader reads back to the SWR the simulation
// states for every frequency of the sweep.
TEST_P(WrittenAndReadBack, GivesTheSimulatedSwrAtEveryFrequency)
{
    const RoundTrip &c = GetParam();
    const ReadResult nec = ReadNecOutput(Fixture(c.output));
    ASSERT_TRUE(nec.output) << present::FailureText(nec.failure);
    const testing::Calculated calculated = testing::Calculate(c.design);
    const ModelResult modelled = ModelFromDesign(calculated.state, calculated.choices);
    ASSERT_TRUE(modelled.model) << present::FailureText(modelled.failure);
    const YagiModel &model = *modelled.model;
    // The reference the file must state: 75 ohm for the split dipole and 300 for the folded one,
    // as in the expected option lines.
    const double feedOhm = FeedImpedanceOhm(c.design.dipole);

    const std::string file = present::SimulatedTouchstone(model, *nec.output);
    const std::vector<std::string> lines = Lines(file);
    std::size_t option = 0;
    // Skips the leading comments, so the first other line has to be the option line. Whatever
    // follows it is counted as data below, so a stray comment or blank line there would break the
    // count.
    while (option < lines.size() && lines[option].starts_with("!"))
        ++option;
    ASSERT_LT(option, lines.size());
    EXPECT_EQ(lines[option], c.optionLine);
    EXPECT_NE(file.find(model.designLine), std::string::npos) << "the comments name the design";
    EXPECT_NE(file.find("NEC-2"), std::string::npos);
    EXPECT_EQ(lines.size() - option - 1, nec.output->sweep.size()) << "one line per frequency";

    const TouchstoneRead read = ReadTouchstone(file);
    ASSERT_TRUE(read.measurement) << present::TouchstoneReason(read);
    EXPECT_EQ(read.measurement->referenceOhm, feedOhm);
    // Asking for the SWR against the file's own reference means no change of reference enters the
    // comparison.
    const std::vector<SwrPoint> swr = MeasuredSwr(*read.measurement, feedOhm);
    ASSERT_EQ(swr.size(), nec.output->sweep.size());
    for (std::size_t i = 0; i < swr.size(); ++i) {
        const FrequencyResult &point = nec.output->sweep[i];
        // The limit is relative: at 200 MHz it allows 0.012 MHz.
        EXPECT_NEAR(swr[i].mhz, point.mhz, 6e-5 * point.mhz) << "as nec2c prints it";
        // Taken from the impedance without passing through the file, so digits lost in writing or
        // reading show up as a difference.
        const double simulated = Swr(point.z, feedOhm);
        EXPECT_NEAR(swr[i].swr, simulated, 1e-6 * simulated) << point.mhz << " MHz";
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, WrittenAndReadBack,
                         ::testing::Values(RoundTrip{"SplitUhf",
                                                     "split43.out",
                                                     {7, Spacing::b025, "43"},
                                                     "# MHz S RI R 75"},
                                           RoundTrip{"FoldedBandI",
                                                     "folded05.out",
                                                     {4, Spacing::b025, "05", DipoleKind::Folded},
                                                     "# MHz S RI R 300"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The same two points written as VNAs and other programs write them: at
// 100 MHz Γ = -0,5j, at 200 MHz Γ = -0,25, against the reference given.
struct Variant
{
    const char *name;
    std::string text;
    double referenceOhm;
};

class ReadVariant : public ::testing::TestWithParam<Variant>
{
};

// Every text must yield the same two reflections, so a new spelling needs only a new row with its
// reference.
TEST_P(ReadVariant, GivesTheSamePoints)
{
    const TouchstoneRead read = ReadTouchstone(GetParam().text);
    ASSERT_TRUE(read.measurement) << present::TouchstoneReason(read);
    EXPECT_EQ(read.measurement->referenceOhm, GetParam().referenceOhm);
    const std::vector<MeasuredPoint> &points = read.measurement->points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].mhz, 100, 1e-9);
    EXPECT_NEAR(points[1].mhz, 200, 1e-9);
    // The distance between the complex numbers checks size and angle at once, and does not care
    // whether an angle was written as 180 or -180.
    EXPECT_NEAR(std::abs(points[0].reflection - Complex(0, -0.5)), 0, 1e-9);
    EXPECT_NEAR(std::abs(points[1].reflection - Complex(-0.25, 0)), 0, 1e-9);
}

// The numbers are the two reflections converted: -6.0206 dB is a size of 0.5 and -12.0412 dB is
// 0.25. A normalised impedance of 0.6-0.8j gives (-0.4-0.8j)/(1.6-0.8j) = -0.5j, and 0.6 gives
// -0.4/1.6 = -0.25; the admittances are their reciprocals. Words left out of the option line fall
// back to GHz, S, MA and 50 ohm, the words may come in any order or case, and references of
// exactly 1 and 1000 ohm are still accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadVariant,
    ::testing::Values(
        Variant{"HzRealImaginary", "# Hz S RI R 50\n100000000 0 -0.5\n200000000 -0.25 0\n", 50},
        Variant{"HzExponentsUpperCase", "# HZ S RI R 50\n1.0E8 0.0e0 -5.0E-1\n2e8 -2.5e-01 0\n",
                50},
        Variant{"KhzMagnitudeAngle", "# kHz S MA R 50\n100000 0.5 -90\n200000 0.25 180\n", 50},
        Variant{"GhzDecibels", "# GHz S DB R 75\n0.1 -6.0205999133 -90\n0.2 -12.0411998266 180\n",
                75},
        Variant{"NoOptionLineIsGhzMagnitudeAngle50", "0.1 0.5 -90\n0.2 0.25 180\n", 50},
        Variant{"OnlyTheUnitGiven", "# MHz\n100 0.5 -90\n200 .25 180\n", 50},
        Variant{"LowerCaseInAnyOrder", "# r 300 ri mhz s\n100 0 -0.5\n200 -0.25 0\n", 300},
        Variant{"CommentsBlankLinesCrlfTabs",
                "\xEF\xBB\xBF! VNA export\r\n\r\n# MHz S RI R 50 ! options\r\n"
                "  100\t0\t-0.5 ! first\r\n!\r\n\r\n200 -0.25 +0 ",
                50},
        Variant{"CarriageReturnsAlone", "! VNA export\r# MHz S RI R 50\r100 0 -0.5\r\r200 -0.25 0\r",
                50},
        Variant{"LowestReference", "# MHz S RI R 1\n100 0 -0.5\n200 -0.25 0\n", 1},
        Variant{"HighestReference", "# MHz S RI R 1000\n100 0 -0.5\n200 -0.25 0\n", 1000},
        Variant{"NormalisedImpedance", "# MHz Z RI R 50\n100 0.6 -0.8\n200 0.6 0\n", 50},
        Variant{"NormalisedAdmittance", "# MHz Y RI\n100 0.6 0.8\n200 1.66666666667 0\n", 50}),
    [](const auto &info) { return std::string(info.param.name); });

// What cannot be read is refused with a Danish sentence that names the line
// where there is one.
struct Refusal
{
    const char *name;
    std::string text;
    int line; // 0: the sentence names no line
    // A fragment of the Danish sentence, enough to tell this reason from others without fixing the
    // whole wording.
    const char *said;
};

class RefusedFile : public ::testing::TestWithParam<Refusal>
{
};

TEST_P(RefusedFile, IsToldWithTheLine)
{
    const Refusal &c = GetParam();
    const TouchstoneRead read = ReadTouchstone(c.text);
    const std::string error = present::TouchstoneReason(read);
    EXPECT_FALSE(read.measurement);
    ASSERT_FALSE(error.empty());
    // The line number must open the sentence. A refusal of the file as a whole must not mention a
    // line at all, hence the search through the entire text.
    if (c.line > 0)
        EXPECT_TRUE(error.starts_with("Linje " + std::to_string(c.line) + ": ")) << error;
    else
        EXPECT_EQ(error.find("Linje"), std::string::npos) << error;
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        Refusal{"Empty", "", 0, "ingen målepunkter"},
        Refusal{"OnlyComments", "! nothing measured\n# MHz S RI R 50\n", 0, "ingen målepunkter"},
        Refusal{"AWord", "# MHz S RI R 50\n100 0 0\nfrekvens 0 0\n", 3, "ikke et tal"},
        Refusal{"DecimalComma", "# MHz S MA R 50\n100 0,5 -90\n", 2, "decimalpunktum"},
        Refusal{"NotANumber", "# MHz S RI R 50\n100 nan 0\n", 2, "ikke et tal"},
        Refusal{"FallingFrequency", "# MHz S RI R 50\n200 0 0\n100 0 0\n", 3, "stige"},
        Refusal{"RepeatedFrequency", "# MHz S RI R 50\n100 0 0\n\n100 0 0\n", 4, "stige"},
        Refusal{"NegativeFrequency", "# MHz S RI R 50\n-1 0 0\n", 2, "negativ"},
        Refusal{"TwoNumbers", "# MHz S RI R 50\n100 0\n", 2, "tre"},
        Refusal{"TwoPorts", "# MHz S RI R 50\n100 0 0 1 0 1 0 0 0\n", 2, "to porte"},
        Refusal{"TwoOptionLines", "# MHz S RI R 50\n# MHz S RI R 75\n100 0 0\n", 2,
                "indstillingslinje"},
        Refusal{"OptionLineAfterData", "100 0 0\n# MHz S RI R 50\n", 2, "før"},
        Refusal{"UnknownOption", "# MHz S XY R 50\n100 0 0\n", 1, "ukendt ord"},
        Refusal{"UnitTwice", "# MHz GHz\n100 0 0\n", 1, "to gange"},
        Refusal{"ReferenceWithoutValue", "# MHz S RI R\n100 0 0\n", 1, "referencemodstanden"},
        Refusal{"ReferenceZero", "# MHz S RI R 0\n100 0 0\n", 1, "referencemodstanden"},
        Refusal{"ReferenceAstronomical", "# MHz S RI R 1e30\n100 0 0\n", 1,
                "\"1e30\" ohm ligger uden for 1 til 1000 ohm"},
        Refusal{"ReferenceLargestDouble", "# MHz S RI R 1e308\n100 0 0\n", 1, "uden for 1 til 1000"},
        Refusal{"ReferenceJustAbove", "# MHz S RI R 1000.5\n100 0 0\n", 1, "uden for 1 til 1000"},
        Refusal{"ReferenceTiny", "# MHz S RI R 1e-30\n100 0 0\n", 1, "uden for 1 til 1000"},
        Refusal{"ReferenceSubnormal", "# MHz S RI R 4.9e-324\n100 0 0\n", 1,
                "uden for 1 til 1000"},
        Refusal{"ReferenceJustBelow", "# MHz S RI R 0.99\n100 0 0\n", 1, "uden for 1 til 1000"},
        Refusal{"CarriageReturnsNumberTheLines", "# MHz S RI R 50\r100 0 0\rfrekvens 0 0\r", 3,
                "ikke et tal"},
        Refusal{"OneLineWithoutPoints", "# MHz S RI R 50\n", 0,
                "ingen målepunkter: dens ene linje har ikke"},
        Refusal{"HybridParameters", "# MHz H RI R 50\n100 0 0\n", 1, "to porte"},
        Refusal{"TouchstoneTwo", "[Version] 2.0\n# MHz S RI R 50\n", 1, "Touchstone 2.0"},
        Refusal{"ShortedNormalisedImpedance", "# MHz Z RI R 50\n100 -1 0\n", 2,
                "kan ikke beregnes"},
        Refusal{"ReflectsMoreThanNoise", "# MHz S MA R 50\n100 1.06 45\n", 2,
                "|S11| 1,06, mere end 1"},
        Refusal{"JustAboveTheNoise", "# MHz S MA R 50\n100 0.5 0\n200 1.0500003 45\n", 3,
                "ved 200 MHz er |S11| 1,0500003, mere end 1"},
        Refusal{"GainInDecibels", "# MHz S DB R 50\n100 -10 0\n200 3 0\n", 3, "passiv antenne"},
        Refusal{"NegativeResistance", "# MHz Z RI R 50\n100 -0.5 0\n", 2, "passiv antenne"},
        Refusal{"HugeReflection", "# MHz S RI R 50\n100 1e60 0\n", 2, "|S11| 1e+60, mere end 1"},
        Refusal{"OnlyZeroFrequency", "# MHz S RI R 50\n0 0.1 0\n", 0, "kun målepunkter ved 0 Hz"},
        Refusal{"FrequencyBeyondAnyAnalyser", "# Hz S RI R 50\n1e308 0.1 0\n", 2, "1000 GHz"},
        Refusal{"FrequencyBeyondTheDoubles", "# GHz S RI R 50\n1e306 0.1 0\n", 2, "1000 GHz"},
        Refusal{"NegativeMagnitude", "# MHz S MA R 50\n100 0.2 10\n200 -0.5 45\n", 3,
                "størrelsen \"-0.5\" er negativ"},
        Refusal{"AbsurdlyLarge", std::string(kMaxTouchstoneBytes + 1, ' '), 0, "højst"}),
    [](const auto &info) { return std::string(info.param.name); });

// A word of megabytes is quoted by its beginning and its end, so that the
// message stays a sentence a window shows at once.
TEST(RefusedFile, QuotesALongWordCutShort)
{
    // Three mebibytes must stay within kMaxTouchstoneBytes, or the file would be refused for its
    // size and the quoting never reached.
    const std::string word(3 * 1024 * 1024, 'x');
    const std::string number = "-0." + std::string(3 * 1024 * 1024, '0') + "1";
    // The long word is tried as a frequency and in the option line, and the long number as a
    // negative frequency, because these are refused for different reasons.
    for (const std::string &text : {"# MHz S RI R 50\n" + word + " 0 0\n", "# MHz S " + word + "\n",
                                    "# MHz S RI R 50\n" + number + " 0 0\n"}) {
        const TouchstoneRead read = ReadTouchstone(text);
        ASSERT_FALSE(read.measurement);
        const std::string error = present::TouchstoneReason(read);
        // The size is in bytes, not characters. The failure message is itself cut to 400 so that a
        // regression does not print megabytes.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
        EXPECT_NE(error.find("…"), std::string::npos) << error.substr(0, 400);
    }
}

// What analysers write of standards and antennas: |S11| a little above 1
// where the calibration's noise lifts a near-total reflection, exactly 1 for
// an ideal open or short, a sweep from 0 Hz, and one far past the band. Each
// is read with its values as written; a size above 1 is held at 1 for the
// SWR (infinite) and told once.
struct AnalyserCase
{
    const char *name;
    std::string text;
    // The frequencies in MHz between which points are kept; an empty one sets no band of its own.
    ReadRange range;
    std::vector<std::pair<double, Complex>> points; // MHz and S11 as written
    // How many of the kept points have a size above 1. Exactly 1 does not count, nor does a point
    // passed over.
    int aboveOne;
    const char *note; // what the note says of the largest; nullptr: no note
};

Complex Ma(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

// Decibels of amplitude, so 20 to a factor of ten: 0.03 dB is 10^0.0015, about 1.0035.
Complex Db(double db, double degrees)
{
    return Ma(std::pow(10.0, db / 20), degrees);
}

class AnalyserFile : public ::testing::TestWithParam<AnalyserCase>
{
};

TEST_P(AnalyserFile, IsReadAsWrittenWithTheNoiseHeldAtOne)
{
    const AnalyserCase &c = GetParam();
    const TouchstoneRead read = ReadTouchstone(c.text, c.range);
    ASSERT_TRUE(read.measurement) << present::TouchstoneReason(read);
    const Measurement &m = *read.measurement;
    // Points passed over leave no gap, so index i means the same point in both lists from here on.
    ASSERT_EQ(m.points.size(), c.points.size());
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        EXPECT_NEAR(m.points[i].mhz, c.points[i].first, 1e-9);
        // Compared with the value as written, above 1 or not: holding at 1 belongs to the SWR
        // calculation and must not alter the stored points.
        EXPECT_NEAR(std::abs(m.points[i].reflection - c.points[i].second), 0, 1e-12)
            << m.points[i].mhz << " MHz";
    }
    EXPECT_EQ(m.aboveOne, c.aboveOne);
    const std::vector<std::string> notes = present::MeasurementNotes(m);
    if (c.note) {
        // One note in all, even where several points lie above 1.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
    } else {
        EXPECT_TRUE(notes.empty());
    }
    // References equal to the file's and different from it, so that both a direct SWR and one
    // converted through the impedance are covered.
    for (const double antennaOhm : {50.0, 75.0, 300.0}) {
        const std::vector<SwrPoint> swr = MeasuredSwr(m, antennaOhm);
        ASSERT_EQ(swr.size(), m.points.size());
        for (std::size_t i = 0; i < swr.size(); ++i) {
            // The small margin counts a reflection as total when rounding has put its size a hair
            // below 1.
            const bool all = std::abs(m.points[i].reflection) >= 1 - 1e-12;
            // Checked both ways: a total reflection must be infinite, and one just short of it,
            // such as 0.9998, must stay finite.
            EXPECT_EQ(std::isinf(swr[i].swr), all) << swr[i].mhz << " MHz against " << antennaOhm;
            // Needed beside the check above, since isinf is false for a NaN and a lossy point
            // could otherwise pass with one.
            EXPECT_FALSE(std::isnan(swr[i].swr));
        }
    }
}

// In the sweep from 0 Hz the first point, 0.02 dB, is above 1 but is passed over, so nothing is
// counted or noted. In the last case the sizes 1.3 and 1.2 would be refused inside the band; at 1
// and 3000 MHz they are merely skipped.
INSTANTIATE_TEST_SUITE_P(
    Files, AnalyserFile,
    ::testing::Values(
        AnalyserCase{"OpenStandardNoise",
                     "# GHz S MA R 50\n0.1 1.0001 -0.5\n0.2 1.0044 -1.0\n0.3 0.9998 -1.5\n",
                     {},
                     {{100, Ma(1.0001, -0.5)}, {200, Ma(1.0044, -1.0)}, {300, Ma(0.9998, -1.5)}},
                     2,
                     "i 2 målepunkter (højst 1,0044)"},
        AnalyserCase{"ShortStandardNoise",
                     "# MHz S RI R 50\n100 -1.002 0.0003\n200 -0.99 -0.14\n",
                     {},
                     {{100, {-1.002, 0.0003}}, {200, {-0.99, -0.14}}},
                     1,
                     "i ét målepunkt (højst 1,002)"},
        AnalyserCase{"BarelyAboveOne", "# MHz S MA R 50\n100 1.00004 0\n", {}, {{100, Ma(1.00004, 0)}}, 1,
                     "(højst 1,00004)"},
        AnalyserCase{"IdealReflections",
                     "# MHz S RI R 50\n100 1 0\n200 -1 0\n300 0 1\n",
                     {},
                     {{100, {1, 0}}, {200, {-1, 0}}, {300, {0, 1}}},
                     0,
                     nullptr},
        AnalyserCase{"SweepFromZeroHz",
                     "# Hz S DB R 50\n0 0.02 0\n100000000 -0.5 -90\n200000000 -10 45\n",
                     {},
                     {{100, Db(-0.5, -90)}, {200, Db(-10, 45)}},
                     0,
                     nullptr},
        AnalyserCase{"KilohertzDecibelsNoise",
                     "# kHz S DB R 75\n100000 0.03 10\n200000 -3 20\n",
                     {},
                     {{100, Db(0.03, 10)}, {200, Db(-3, 20)}},
                     1,
                     "(højst 1,0035)"},
        AnalyserCase{"FarPastTheBand",
                     "# MHz S MA R 50\n0 1 0\n1 1.3 0\n150 0.3 10\n250 0.4 20\n3000 1.2 30\n",
                     {100, 400},
                     {{150, Ma(0.3, 10)}, {250, Ma(0.4, 20)}},
                     0,
                     nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// Points passed over still keep the file honest: their frequencies rise
// and their numbers are numbers, and a file of nothing but them is refused.
TEST(AnalyserFile, PassesOverPointsButNotTheirFaults)
{
    const ReadRange band{100, 400};
    // 3000 MHz lies outside the band, yet 200 after it still counts as falling: the order is
    // checked over the whole file, not just the kept points.
    EXPECT_EQ(ReadTouchstone("# MHz S RI R 50\n3000 0 0\n200 0 0\n", band).refusal,
              TouchstoneRefusal::NotRising);
    EXPECT_EQ(ReadTouchstone("# MHz S RI R 50\n0 0 0\n0 0 0\n", band).refusal,
              TouchstoneRefusal::NotRising);
    // The negative size stands at 1 MHz, outside the band, and is refused even though a usable
    // point follows.
    EXPECT_EQ(ReadTouchstone("# MHz S MA R 50\n1 -0.5 0\n200 0 0\n", band).refusal,
              TouchstoneRefusal::NegativeMagnitude);
    // Both points are well formed but neither lies in the band, so the refusal concerns the file
    // as a whole and names the limits.
    const TouchstoneRead none = ReadTouchstone("# MHz S MA R 50\n0 1 0\n1000 1.3 0\n", band);
    EXPECT_FALSE(none.measurement);
    EXPECT_EQ(present::TouchstoneReason(none),
              "Filen indeholder ingen målepunkter mellem 100 og 400 MHz, omkring antennens "
              "frekvenser; punkter ved 0 Hz og langt derfra bruges ikke.");
}

// A reflection measured against one reference gives the SWR against
// another through the impedance behind it.
struct Reference
{
    const char *name;
    Complex z;
    double fileOhm, antennaOhm;
    double swr;
};

class OtherReference : public ::testing::TestWithParam<Reference>
{
};

TEST_P(OtherReference, GivesTheSwrOfTheImpedance)
{
    const Reference &c = GetParam();
    Measurement measured;
    measured.referenceOhm = c.fileOhm;
    // Builds the reflection an analyser with the file's reference would have recorded. For 150 ohm
    // measured at 50 it is 100/200 = 0.5; against 75 ohm the same impedance reflects a third, so
    // the SWR must come out as 2, not the 3 that 0.5 would give unconverted.
    measured.points = {{100, (c.z - c.fileOhm) / (c.z + c.fileOhm), 2}};
    const std::vector<SwrPoint> swr = MeasuredSwr(measured, c.antennaOhm);
    ASSERT_EQ(swr.size(), 1u);
    EXPECT_NEAR(swr[0].swr, c.swr, 1e-9);
}

// In the reactive case the reflection is 75j/(150+75j), of size 1/√5, which gives (√5+1)/(√5-1) =
// (3+√5)/2. The case with equal references checks that 25 against 75 ohm stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Impedances, OtherReference,
    ::testing::Values(Reference{"MatchedFolded", {300, 0}, 50, 300, 1},
                      Reference{"MatchedSplit", {75, 0}, 50, 75, 1},
                      Reference{"TwiceTheFeed", {150, 0}, 50, 75, 2},
                      Reference{"TwiceTheFoldedFeed", {600, 0}, 75, 300, 2},
                      Reference{"SameReference", {25, 0}, 75, 75, 3},
                      Reference{"Reactive", {75, 75}, 50, 75, (3 + std::sqrt(5.0)) / 2}),
    [](const auto &info) { return std::string(info.param.name); });

// A total reflection, or the noise a little above it, has an infinite SWR
// against any reference, never a number made of a division by nothing.
TEST(OtherReference, LeavesATotalReflectionTotal)
{
    // An open, a short, a pure reactance and noise above 1. The open is the hard one: its
    // impedance is infinite, so going through (1+Γ)/(1-Γ) divides by zero.
    for (const Complex gamma : {Complex(1, 0), Complex(-1, 0), Complex(0, 1), Ma(1.003, 30)})
        for (const double antennaOhm : {50.0, 75.0, 300.0}) {
            Measurement measured;
            measured.points = {{100, gamma, 2}};
            const std::vector<SwrPoint> swr = MeasuredSwr(measured, antennaOhm);
            ASSERT_EQ(swr.size(), 1u);
            EXPECT_TRUE(std::isinf(swr[0].swr)) << gamma << " against " << antennaOhm << ": " << swr[0].swr;
            // The reflection is held at 1 first, as 1.003 would otherwise not keep its size when
            // the reference changes. A lossless load has size 1 against any real reference; only
            // its angle moves.
            EXPECT_NEAR(std::abs(Rereferenced(HeldAtOne(gamma), 50, antennaOhm)), 1, 1e-12);
        }
}

// A hobby VNA's export: "# Hz S RI R 50", integer frequencies in Hz,
// exponents, CRLF, 401 points. The fixture holds a series RLC (R 270 ohm,
// L 955 nH, C 0,524 pF, resonant at 225 MHz); its SWR against the folded
// dipole's 300 ohm is computed here from those parts.
TEST(HobbyVnaExport, GivesTheSwrOfTheImpedancesItWasMadeFrom)
{
    constexpr double r = 270, l = 955e-9, c = 0.524e-12;
    const TouchstoneRead read = ReadTouchstone(Fixture("series_rlc_hz.s1p"));
    ASSERT_TRUE(read.measurement) << present::TouchstoneReason(read);
    EXPECT_EQ(read.measurement->referenceOhm, 50);
    const std::vector<SwrPoint> swr = MeasuredSwr(*read.measurement, 300);
    // Spread evenly, 401 points from 150 to 300 MHz lie 0.375 MHz apart, which puts one of them on
    // 225.
    ASSERT_EQ(swr.size(), 401u);
    EXPECT_EQ(swr.front().mhz, 150);
    EXPECT_EQ(swr.back().mhz, 300);
    double lowest = 1e9, lowestMHz = 0;
    for (const SwrPoint &point : swr) {
        const double w = 2 * std::numbers::pi * point.mhz * 1e6;
        // The frequency is in MHz, hence the factor 1e6. The coil's and the capacitor's reactances
        // have opposite signs and cancel at 1/(2π√(LC)), about 225 MHz.
        const double expected = SwrFromImpedance({r, w * l - 1 / (w * c)}, 300);
        EXPECT_NEAR(point.swr, expected, 1e-4 * expected) << point.mhz << " MHz";
        if (point.swr < lowest) {
            lowest = point.swr;
            lowestMHz = point.mhz;
        }
    }
    // The limit is slightly more than one step of the sweep, so the lowest point may fall on a
    // neighbour of 225.
    EXPECT_NEAR(lowestMHz, 225, 0.4) << "the best match at resonance";
    // At resonance only the 270 ohm remain, so the SWR is the plain ratio 300/270, about 1.11.
    EXPECT_NEAR(lowest, 300.0 / 270, 1e-4);
}

} // namespace
} // namespace korvatin::sim
