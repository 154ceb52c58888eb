/*
 * Checks that command line words become a design, and that a simulation model can be made from
 * that design. Each test goes through DesignOf, which parses the words and then reads the parsed
 * arguments into a result that carries a design or an error. The parameterised suites append the
 * words of one table row to a fixed set, so a row holds just what it varies. The design or model
 * is asserted to be present before its contents are read, with the error text as the failure
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/design_arguments.h"
#include "cli/options.h"
#include "engine/number_text.h"

using namespace korvatin;

namespace {

// A parse error is recorded with EXPECT, since ASSERT's bare return does not compile in a function
// that returns a value. The design is therefore still read after such a failure.
cli::DesignResult DesignOf(std::vector<std::string> words)
{
    const cli::ParsedArguments parsed = cli::ParseArguments(words);
    EXPECT_EQ(parsed.error, "");
    return cli::DesignFromArguments(parsed.arguments);
}

struct BuildCase
{
    const char *name;
    std::vector<std::string> words;
    double boomCm, velocityFactor;
    BoomMounting mounting;
};

class BuildInputsTest : public ::testing::TestWithParam<BuildCase>
{
};

// The boom and the cable are typed numbers, read as the windows read them:
// the spaces around them do not count.
TEST_P(BuildInputsTest, ReadsTheBuildAsTheWindowsDo)
{
    const BuildCase &c = GetParam();
    std::vector<std::string> words = {"--cutlist", "--channel", "37", "--elements", "5"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const cli::DesignResult result = DesignOf(words);
    ASSERT_TRUE(result.design) << result.error;
    // The doubles are compared exactly, so "0,66" has to be read to the very same double as the
    // literal 0.66.
    EXPECT_EQ(result.design->build.boomDiameterCm, c.boomCm);
    EXPECT_EQ(result.design->build.velocityFactor, c.velocityFactor);
    EXPECT_EQ(result.design->build.mounting, c.mounting);
}

// The rows that leave out --boom expect 0, and those that leave out --velocity-factor expect 0.82.
// GoogleTest builds test names from the last argument, so a row's name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Words, BuildInputsTest,
    ::testing::Values(
        BuildCase{"Defaults", {}, 0, 0.82, BoomMounting::Above},
        BuildCase{"BoomWithSpaces", {"--boom", " 2 "}, 2, 0.82, BoomMounting::Above},
        BuildCase{"FactorWithSpaces", {"--velocity-factor= 0,66"}, 0, 0.66, BoomMounting::Above},
        BuildCase{"Through",
                  {"--boom", "1,5", "--mounting", "through"},
                  1.5,
                  0.82,
                  BoomMounting::Through},
        BuildCase{"Insulated", {"--mounting=insulated"}, 0, 0.82, BoomMounting::Insulated}),
    [](const auto &info) { return std::string(info.param.name); });

// A model is made from the design's inputs without a report having run, and
// a design whose report would stop at a number too large to round gets the
// report's own message.
TEST(SimulationModelTest, NeedsNoReportAndRefusesWhatTheReportCannotRound)
{
    const cli::DesignResult fine =
        DesignOf({"--simulate", "--channel", "37", "--elements", "5", "--spacing", "0,20"});
    ASSERT_TRUE(fine.design) << fine.error;
    const sim::ModelResult model = cli::SimulationModel(*fine.design);
    ASSERT_TRUE(model.model) << model.error;
    EXPECT_EQ(model.model->spacingCm, cli::DesignNumbers(*fine.design).spacingCm);
    // Without this the equality above would also hold if both spacings were 0.
    EXPECT_GT(model.model->spacingCm, 0);

    const cli::DesignResult huge =
        DesignOf({"--simulate", "--frequency", "10000000000000000", "--elements", "5"});
    // The frequency is accepted as a design; the refusal has to come from SimulationModel.
    ASSERT_TRUE(huge.design) << huge.error;
    EXPECT_EQ(cli::SimulationModel(*huge.design).error, kOverflowMessage);
}


struct PolarisationCase
{
    const char *name;
    std::vector<std::string> words;
    Polarisation expected;
};

class PolarisationTest : public ::testing::TestWithParam<PolarisationCase>
{
};

// A DAB block is mounted upright unless the person says otherwise, a TV
// channel and a typed frequency level; --polarisation overrides either, and
// a span does not change the mounting.
TEST_P(PolarisationTest, MountsTheModelAsToldOrAsItsChannelIsSent)
{
    std::vector<std::string> words = {"--simulate", "--elements", "5"};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    const cli::DesignResult result = DesignOf(words);
    ASSERT_TRUE(result.design) << result.error;
    const sim::ModelResult model = cli::SimulationModel(*result.design);
    ASSERT_TRUE(model.model) << model.error;
    EXPECT_EQ(model.model->polarisation, GetParam().expected);
}

// In the last row channel 12 is still expected to be horizontal, although both ends of its span,
// 11C and 13B, are written like the DAB block 12C that gives vertical.
INSTANTIATE_TEST_SUITE_P(
    Words, PolarisationTest,
    ::testing::Values(
        PolarisationCase{"DabBlock", {"--channel", "12C"}, Polarisation::Vertical},
        PolarisationCase{"TvChannel", {"--channel", "11"}, Polarisation::Horizontal},
        PolarisationCase{"Frequency", {"--frequency", "227,36"}, Polarisation::Horizontal},
        PolarisationCase{"DabBlockLevel",
                         {"--channel", "12C", "--polarisation", "horizontal"},
                         Polarisation::Horizontal},
        PolarisationCase{"TvChannelUpright",
                         {"--channel", "37", "--polarisation=vertical"},
                         Polarisation::Vertical},
        PolarisationCase{"DabSpanFromTv",
                         {"--channel", "12", "--span", "11C-13B"},
                         Polarisation::Horizontal}),
    [](const auto &info) { return std::string(info.param.name); });

// This stands outside the table because the parameterised test asserts that a design exists, and
// here there must be none.
TEST(PolarisationTest, RefusesAWordThatIsNeitherWay)
{
    const cli::DesignResult result =
        DesignOf({"--simulate", "--channel", "12C", "--elements", "5", "--polarisation", "lodret"});
    EXPECT_FALSE(result.design);
    EXPECT_EQ(result.error, "--polarisation \"lodret\": polarisationen skal være horizontal "
                            "(elementerne vandrette) eller vertical (elementerne lodrette).");
}

} // namespace
