/*
 * Turns option words into DesignArguments, has ReadDesignArguments make inputs or an error of
 * them, and for some tests goes on to a simulation model. ArgumentsOf and DesignOf carry the first
 * steps for every test here. A result holds its inputs or its model only on success, so the tests
 * assert on it before they look inside. The parameterised suites put a valid base design in front
 * of each case's own words, so a case states just what it varies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/refusal_text.h"
#include "engine/number_text.h"
#include "inputs/design_arguments.h"
#include "nec/design_model.h"

using namespace korvatin;

namespace {

// The words as the command line takes them, "--name value" or "--name=value".
DesignArguments ArgumentsOf(const std::vector<std::string> &words)
{
    DesignArguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t separator = words[i].find('=');
        // Without a "=" the separator is npos, and substr then gives the whole word as the name.
        const DesignOption *row = FindDesignOption(words[i].substr(0, separator));
        // A bare name needs a word after it to be its value, so as the last word it fails here
        // instead of reading past the end.
        if (!row || (separator == std::string::npos && i + 1 == words.size())) {
            ADD_FAILURE() << "no design option and value in " << words[i];
            continue;
        }
        // row->slot is a pointer to a member and binds before ".*", so the table row picks the
        // field to fill. The ++i uses up the value's word; without it the loop would look the
        // value up as an option. With "=", everything after the first one is kept, spaces
        // included: "--velocity-factor= 0,66" stores " 0,66".
        arguments.*row->slot =
            separator == std::string::npos ? words[++i] : words[i].substr(separator + 1);
    }
    return arguments;
}

DesignInputsRead DesignOf(const std::vector<std::string> &words)
{
    return ReadDesignArguments(ArgumentsOf(words));
}

struct BuildCase
{
    const char *name;
    std::vector<std::string> words;
    // Compared exactly, so the text must be read to the same double as the literal here.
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
    // A channel and an element count are the least a design is read from; a case with no words of
    // its own therefore shows the defaults.
    std::vector<std::string> words = {"--channel", "37", "--elements", "5"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const DesignInputsRead result = DesignOf(words);
    ASSERT_TRUE(result.inputs) << result.error;
    EXPECT_EQ(result.inputs->build.boomDiameterCm, c.boomCm);
    EXPECT_EQ(result.inputs->build.velocityFactor, c.velocityFactor);
    EXPECT_EQ(result.inputs->build.mounting, c.mounting);
}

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
    const DesignInputsRead fine =
        DesignOf({"--channel", "37", "--elements", "5", "--spacing", "0,20"});
    ASSERT_TRUE(fine.inputs) << fine.error;
    const sim::ModelResult model = sim::SimulationModel(*fine.inputs);
    ASSERT_TRUE(model.model) << present::FailureText(model.failure);
    // Both sides come from the same inputs and must agree to the last bit. The check below keeps
    // two zeros from passing as agreement.
    EXPECT_EQ(model.model->spacingCm, DesignNumbers(*fine.inputs).spacingCm);
    EXPECT_GT(model.model->spacingCm, 0);

    const DesignInputsRead huge =
        DesignOf({"--frequency", "10000000000000000", "--elements", "5"});
    // The reader takes this frequency, so the overflow below is the model's own refusal and not a
    // reading error.
    ASSERT_TRUE(huge.inputs) << huge.error;
    EXPECT_EQ(sim::SimulationModel(*huge.inputs).failure.kind, sim::FailureKind::Overflow);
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
    std::vector<std::string> words = {"--elements", "5"};
    words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
    const DesignInputsRead result = DesignOf(words);
    ASSERT_TRUE(result.inputs) << result.error;
    const sim::ModelResult model = sim::SimulationModel(*result.inputs);
    ASSERT_TRUE(model.model) << present::FailureText(model.failure);
    EXPECT_EQ(model.model->polarisation, GetParam().expected);
}

// 227,36 is the centre of block 12C in MHz, yet typed as a frequency it gives a level mounting:
// the choice follows how the design was named, not where it lies in the band. In the last case the
// span ends are DAB blocks, but channel 12 still decides.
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

// A plain test beside the parameterised suite of the same name; the cases above run as
// Words/PolarisationTest, so the two do not collide. The Danish word for vertical is refused,
// since the option takes the English words, and the whole message is compared, quoted word
// included.
TEST(PolarisationTest, RefusesAWordThatIsNeitherWay)
{
    const DesignInputsRead result =
        DesignOf({"--channel", "12C", "--elements", "5", "--polarisation", "lodret"});
    EXPECT_FALSE(result.inputs);
    EXPECT_EQ(result.error, "--polarisation \"lodret\": polarisationen skal være horizontal "
                            "(elementerne vandrette) eller vertical (elementerne lodrette).");
}

} // namespace
