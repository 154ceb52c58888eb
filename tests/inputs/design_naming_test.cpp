// A refused design names the option it refuses: by the command line's word,
// or, for the page, by the label of the field that holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inputs/design_arguments.h"

namespace korvatin {
namespace {

// One design that must be refused, with the option that both wordings of the refusal have to point
// to.
struct Refused
{
    const char *name;
    std::vector<std::string> words;
    std::string option; // the option the refusal is about
};

class RefusedDesignNaming : public ::testing::TestWithParam<Refused>
{
};

// Gives an empty string for an unknown option, which the test turns into a failure of its own.
std::string LabelOf(const std::string &option)
{
    const DesignOption *row = FindDesignOption(option);
    return row ? std::string(row->label) : std::string();
}

// The page's words, "--name=value", into the design's arguments.
DesignArguments ArgumentsOf(const std::vector<std::string> &words)
{
    DesignArguments arguments;
    for (const std::string &word : words) {
        const std::size_t separator = word.find('=');
        const DesignOption *row = FindDesignOption(word.substr(0, separator));
        // Only the "=" form is taken here, so a word without it is a mistake in the case. "--gap="
        // does pass, and stores an empty value.
        if (!row || separator == std::string::npos) {
            ADD_FAILURE() << "no design option and value in " << word;
            continue;
        }
        arguments.*row->slot = word.substr(separator + 1);
    }
    return arguments;
}

// Reads the same arguments twice, first with the default naming and then with Naming::Label. Both
// must refuse; only the wording may differ.
TEST_P(RefusedDesignNaming, NamesTheOptionOrTheFieldsLabelAndNoOtherOption)
{
    const Refused &c = GetParam();
    const DesignArguments arguments = ArgumentsOf(c.words);
    const std::string label = LabelOf(c.option);
    // An empty label would be found at position 0 of any message, and the label check below would
    // then prove nothing.
    ASSERT_FALSE(label.empty()) << c.option << " has a field on the page";

    const DesignInputsRead asTyped = ReadDesignArguments(arguments);
    EXPECT_FALSE(asTyped.inputs);
    EXPECT_NE(asTyped.error.find(c.option), std::string::npos) << asTyped.error;

    const DesignInputsRead onThePage = ReadDesignArguments(arguments, Naming::Label);
    EXPECT_FALSE(onThePage.inputs);
    EXPECT_NE(onThePage.error.find(label), std::string::npos) << onThePage.error;
    // Rules out every option word, not just the refused one. The values in the cases hold no
    // double hyphen, so a message that quotes one cannot fail here by accident.
    EXPECT_EQ(onThePage.error.find("--"), std::string::npos) << onThePage.error;
}

// Each case spoils one thing in an otherwise readable design, so that the refusal can be tied to
// one option. For a missing input it is the option that should have been given. An empty gap
// counts as a value that cannot be read, not as an option left out, and the span 05-12 is refused
// because channel 43 lies outside it.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedDesignNaming,
    ::testing::Values(
        Refused{"BothFrequencyInputs", {"--channel=43", "--frequency=600", "--elements=5"}, "--channel"},
        Refused{"NoFrequencyInput", {"--elements=5"}, "--frequency"},
        Refused{"UnknownChannel", {"--channel=99", "--elements=5"}, "--channel"},
        Refused{"UnreadableFrequency", {"--frequency=22a", "--elements=5"}, "--frequency"},
        Refused{"NoElementCount", {"--channel=43"}, "--elements"},
        Refused{"SpacingNotOffered", {"--channel=43", "--elements=6", "--spacing=0,15"}, "--spacing"},
        Refused{"UnknownDipole", {"--channel=43", "--elements=5", "--dipole=round"}, "--dipole"},
        Refused{"UnknownPolarisation", {"--channel=12C", "--elements=5", "--polarisation=up"},
                "--polarisation"},
        Refused{"RodWithAPoint", {"--channel=43", "--elements=5", "--rod=1.2"}, "--rod"},
        Refused{"EmptyGap", {"--channel=43", "--elements=5", "--gap="}, "--gap"},
        Refused{"UnreadableBoom", {"--channel=43", "--elements=5", "--boom=x"}, "--boom"},
        Refused{"UnknownMounting", {"--channel=43", "--elements=5", "--mounting=glued"}, "--mounting"},
        Refused{"VelocityFactorAboveOne", {"--channel=43", "--elements=5", "--velocity-factor=1,5"},
                "--velocity-factor"},
        Refused{"SpanWithoutTheChannel", {"--channel=43", "--elements=5", "--span=05-12"}, "--span"}),
    [](const ::testing::TestParamInfo<Refused> &info) { return info.param.name; });

} // namespace
} // namespace korvatin
