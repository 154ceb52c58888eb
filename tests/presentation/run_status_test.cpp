#include <gtest/gtest.h>

#include "presentation/run_status.h"

namespace korvatin::present {
namespace {

// The status lines the window and the page show: seconds with the decimal
// comma, and the run under way counted without passing the search's limit.
struct StatusCase
{
    const char *name;
    std::string shown;
    std::string expected;
};

class RunStatusTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(RunStatusTest, SaysItInDanish)
{
    EXPECT_EQ(GetParam().shown, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunStatusTest,
    ::testing::Values(
        StatusCase{"Simulated", SimulatedStatus(0.44), "Simuleringen er færdig (0,4 s)."},
        StatusCase{"SimulatingSoFar", SimulatingStatus(3), "nec2c simulerer antennen ... 3 s"},
        StatusCase{"FirstRunCounted", CorrectingStatus(0, 72),
                   "Tilpasser længderne: kørsel 1 af højst 72"},
        StatusCase{"LastRunNotPassed", CorrectingStatus(72, 72),
                   "Tilpasser længderne: kørsel 72 af højst 72"},
        StatusCase{"Corrected", CorrectedStatus(48, 2.06),
                   "Længderne er tilpasset (48 kørsler med nec2c, 2,1 s)."},
        StatusCase{"CorrectionFailed", CorrectionFailedStatus("nec2c svarede ikke."),
                   "Tilpasningen mislykkedes: nec2c svarede ikke."}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
