// A refused design names the option it refuses: by the command line's word,
// or, for the page, by the label of the field that holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/design_arguments.h"
#include "cli/options.h"

namespace korvatin::cli {
namespace {

// The words are a whole command line, since the test adds none of its own.
struct Refused
{
    const char *name;
    std::vector<std::string> words;
    std::string option; // the option the refusal is about
};

class RefusedDesignNaming : public ::testing::TestWithParam<Refused>
{
};

// Returns the label of the first row whose name equals the option, dashes included, or an empty
// string when no row matches.
std::string LabelOf(const std::string &option)
{
    for (const OptionRow &row : Options())
        if (row.name == option)
            return std::string(row.label);
    return {};
}

// The same parsed arguments are turned into a design twice, once with the default naming and once
// with Naming::Label, so the two messages differ only by how the option is named. Parsing itself
// must succeed, which places the refusal in DesignFromArguments.
TEST_P(RefusedDesignNaming, NamesTheOptionOrTheFieldsLabelAndNoOtherOption)
{
    const Refused &c = GetParam();
    const ParsedArguments parsed = ParseArguments(c.words);
    ASSERT_EQ(parsed.error, "");
    const std::string label = LabelOf(c.option);
    // An empty label would be found at position 0 of any message, and the search for it below
    // would then pass without checking anything.
    ASSERT_FALSE(label.empty()) << c.option << " has a field on the page";

    const DesignResult asTyped = DesignFromArguments(parsed.arguments);
    EXPECT_FALSE(asTyped.design);
    EXPECT_NE(asTyped.error.find(c.option), std::string::npos) << asTyped.error;

    const DesignResult onThePage = DesignFromArguments(parsed.arguments, Naming::Label);
    EXPECT_FALSE(onThePage.design);
    EXPECT_NE(onThePage.error.find(label), std::string::npos) << onThePage.error;
    // No double dash anywhere means that no option is named by its command line word, neither the
    // refused one nor another.
    EXPECT_EQ(onThePage.error.find("--"), std::string::npos) << onThePage.error;
}

// Where the channel and the element count are not the subject, they are given as plain values, so
// that the refusal is about the row's own option. Some rows are refused for a combination:
// --spacing=0,15 is refused here with 6 elements, and the span 05-12 because channel 43 lies
// outside it.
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
} // namespace korvatin::cli
