#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "nec/nec_output.h"
#include "presentation/refusal_text.h"

namespace korvatin::sim {
namespace {

// The fixtures are nec2c's own output for the deck of the same name beside
// them (nec2c -i name.nec -o name.out); truncated.out is yagi3.out cut off in
// its second frequency, as a run stopped half way leaves it; banner_only.nec
// is an empty deck, for which nec2c writes its banner and gives up.
std::string Fixture(const std::string &name)
{
    std::ifstream file(std::string(KORVATIN_NEC_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct SweepPoint
{
    double mhz, r, x, forward, back;
};

struct ReadCase
{
    const char *file;
    std::vector<SweepPoint> sweep; // as the file prints them, in frequency order
    double patternMHz;
    std::vector<PatternPoint> pattern;
};

class ReadOutputTest : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadOutputTest, ReadsEverySweepPointAndThePattern)
{
    const ReadCase &c = GetParam();
    const ReadResult read = ReadNecOutput(Fixture(c.file));
    ASSERT_TRUE(read.output) << present::FailureText(read.failure);
    const NecOutput &out = *read.output;
    ASSERT_EQ(out.sweep.size(), c.sweep.size());
    for (std::size_t i = 0; i < c.sweep.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(out.sweep[i].mhz, c.sweep[i].mhz);
        EXPECT_DOUBLE_EQ(out.sweep[i].z.r, c.sweep[i].r);
        EXPECT_DOUBLE_EQ(out.sweep[i].z.x, c.sweep[i].x);
        EXPECT_DOUBLE_EQ(out.sweep[i].forwardDbi, c.sweep[i].forward);
        EXPECT_DOUBLE_EQ(out.sweep[i].backDbi, c.sweep[i].back);
    }
    EXPECT_DOUBLE_EQ(out.patternMHz, c.patternMHz);
    ASSERT_EQ(out.pattern.size(), c.pattern.size());
    for (std::size_t i = 0; i < c.pattern.size(); ++i) {
        EXPECT_DOUBLE_EQ(out.pattern[i].phiDeg, c.pattern[i].phiDeg);
        EXPECT_DOUBLE_EQ(out.pattern[i].dbi, c.pattern[i].dbi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadOutputTest,
    ::testing::Values(
        ReadCase{"yagi3.out",
                 {{200, 20.211, -113.16, 0.11, 4.04},
                  {225, 7.7139, -24.545, 8.14, -15.89},
                  {250, 14.179, 98.102, 2.45, 4.57}},
                 225,
                 {{0, 8.14}, {45, 1.33}, {90, -999.99}, {135, -13.38}, {180, -15.89},
                  {225, -13.38}, {270, -999.99}, {315, 1.33}, {360, 8.14}}},
        // Six wires, the feed on tag 2; the partial gains are not -999.99 here.
        ReadCase{"folded3.out",
                 {{220, 62.104, -86.043, 7.25, -4.42}, {230, 20.157, 51.189, 8.70, -3.45}},
                 0,
                 {}}),
    [](const auto &info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

struct FailureCase
{
    const char *name;
    std::string text;
    std::string message; // a part of the Danish error
};

class ReadFailureTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(ReadFailureTest, TellsWhyThereIsNothingToShow)
{
    const ReadResult read = ReadNecOutput(GetParam().text);
    EXPECT_FALSE(read.output);
    const std::string error = present::FailureText(read.failure);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadFailureTest,
    ::testing::Values(
        FailureCase{"Empty", "", "nec2c skrev ingen resultater"},
        FailureCase{"BannerOnly", Fixture("banner_only.out"), "nec2c skrev ingen resultater"},
        FailureCase{"MissingSegment", Fixture("missing_segment.out"),
                    "\"NO SEGMENT HAS AN ITAG OF 1\""},
        FailureCase{"ZeroRadius", Fixture("zero_radius.out"), "\"GEOMETRY DATA CARD ERROR\""},
        FailureCase{"ZeroSegments", Fixture("zero_segments.out"), "kunne ikke regne på antennen"},
        FailureCase{"NotANumber", Fixture("zero_frequency.out"),
                    "ved 0 MHz er ufuldstændigt eller ikke brugbart"},
        FailureCase{"NoPattern", Fixture("no_pattern.out"),
                    "ved 230 MHz er ufuldstændigt eller ikke brugbart"},
        FailureCase{"Truncated", Fixture("truncated.out"),
                    "ved 225 MHz er ufuldstændigt eller ikke brugbart"},
        FailureCase{"NotNecOutput", "Segmentation fault\n", "\"Segmentation fault\""}),
    [](const auto &info) { return std::string(info.param.name); });

// The sweep's pattern from the front round to 270 degrees: the rear half's
// strongest lobe, which at 225 MHz stands off the boom's axis (235 degrees),
// 3,4 dB above the back; the polar pattern, to 360 degrees, is still told apart.
TEST(ReadOutputTest, ReadsTheStrongestLobeOfTheRearHalf)
{
    const ReadResult read = ReadNecOutput(Fixture("rear_half.out"));
    ASSERT_TRUE(read.output) << present::FailureText(read.failure);
    const std::vector<FrequencyResult> &sweep = read.output->sweep;
    ASSERT_EQ(sweep.size(), 3u);
    const double rear[] = {4.04, -12.48, 4.57};
    const double back[] = {4.04, -15.89, 4.57};
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        EXPECT_DOUBLE_EQ(sweep[i].rearDbi, rear[i]) << sweep[i].mhz;
        EXPECT_DOUBLE_EQ(sweep[i].backDbi, back[i]) << sweep[i].mhz;
    }
    EXPECT_NEAR(FrontToRear(sweep[1]), 8.14 + 12.48, 1e-9);
    EXPECT_NEAR(FrontToBack(sweep[1]), 8.14 + 15.89, 1e-9);
    EXPECT_EQ(read.output->patternMHz, 225);
    EXPECT_EQ(read.output->pattern.size(), 9u);
}

// The same three elements stood upright: the sweep's card turns theta in
// the vertical plane of the elements, read as the angle from the front
// (90 - theta), so the front, back and rear figures are the level antenna's
// (rear_half.out); at the centre the card turning phi is the horizontal
// plane (now across the elements, with no null at the sides), the card
// turning theta the vertical one.
TEST(ReadOutputTest, ReadsTheUprightAntennasPlanesByTheAngleThatTurns)
{
    const ReadResult upright = ReadNecOutput(Fixture("upright3.out"));
    const ReadResult level = ReadNecOutput(Fixture("rear_half.out"));
    ASSERT_TRUE(upright.output) << present::FailureText(upright.failure);
    ASSERT_TRUE(level.output) << present::FailureText(level.failure);
    ASSERT_EQ(upright.output->sweep.size(), level.output->sweep.size());
    for (std::size_t i = 0; i < level.output->sweep.size(); ++i) {
        const FrequencyResult &a = upright.output->sweep[i], &b = level.output->sweep[i];
        EXPECT_EQ(a.mhz, b.mhz);
        EXPECT_EQ(a.z.r, b.z.r);
        EXPECT_EQ(a.z.x, b.z.x);
        EXPECT_EQ(a.forwardDbi, b.forwardDbi);
        EXPECT_EQ(a.backDbi, b.backDbi);
        EXPECT_EQ(a.rearDbi, b.rearDbi) << a.mhz;
    }
    EXPECT_EQ(upright.output->patternMHz, 225);
    const std::vector<std::pair<double, double>> horizontal = {
        {0, 8.14},    {45, 5.17},   {90, -1.26}, {135, -9.04}, {180, -15.89},
        {225, -9.04}, {270, -1.26}, {315, 5.17}, {360, 8.14}};
    const std::vector<std::pair<double, double>> vertical = {
        {0, 8.14},     {45, 1.33},     {90, -999.99}, {135, -13.38}, {180, -15.89},
        {225, -13.38}, {270, -999.99}, {315, 1.33},   {360, 8.14}};
    for (const auto &[cut, expected] : {std::pair{&upright.output->pattern, horizontal},
                                        std::pair{&upright.output->elevation, vertical}}) {
        ASSERT_EQ(cut->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_DOUBLE_EQ((*cut)[i].phiDeg, expected[i].first) << i;
            EXPECT_DOUBLE_EQ((*cut)[i].dbi, expected[i].second) << i;
        }
    }
    EXPECT_TRUE(level.output->elevation.empty()) << "an older deck's one plane";
}

TEST(ReadOutputTest, OrdersTheSweepByFrequencyAndReadsWindowsLineEnds)
{
    // Two runs of the same deck, the second's blocks before the first's.
    const std::string yagi = Fixture("yagi3.out");
    const auto second = yagi.find("FREQUENCY : 2.5000E+02");
    const auto firstBlock = yagi.rfind('\n', yagi.find("FREQUENCY : 2.0000E+02"));
    const auto secondBlock = yagi.rfind('\n', second);
    std::string reordered = yagi.substr(0, firstBlock) + yagi.substr(secondBlock) +
                            yagi.substr(firstBlock, secondBlock - firstBlock);
    std::string crlf;
    for (char c : reordered) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const ReadResult read = ReadNecOutput(crlf);
    ASSERT_TRUE(read.output) << present::FailureText(read.failure);
    ASSERT_EQ(read.output->sweep.size(), 3u);
    EXPECT_EQ(read.output->sweep[0].mhz, 200);
    EXPECT_EQ(read.output->sweep[1].mhz, 225);
    EXPECT_EQ(read.output->sweep[2].mhz, 250);
    EXPECT_EQ(read.output->pattern.size(), 9u);
}

} // namespace
} // namespace korvatin::sim
