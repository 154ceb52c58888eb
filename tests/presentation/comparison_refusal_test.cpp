// Why a measurement cannot be compared, worded from the refusal's kind and
// figures: the frequencies trimmed with the decimal comma, the band named as
// the model names it, the Touchstone reader's own sentence passed on as it
// stands.

#include <gtest/gtest.h>

#include <string>

#include "presentation/measurement_text.h"

namespace korvatin::present {
namespace {

struct RefusalCase
{
    const char *name;
    sim::ComparisonRefusal refusal;
    const char *text;
};

sim::ComparisonRefusal Refusal(sim::CompareRefusal kind)
{
    sim::ComparisonRefusal refusal;
    refusal.kind = kind;
    return refusal;
}

sim::ComparisonRefusal NotCovered()
{
    sim::ComparisonRefusal refusal = Refusal(sim::CompareRefusal::NotCovered);
    refusal.firstMHz = 224.5;
    refusal.lastMHz = 229.07;
    refusal.bandText = "DAB-blok 12C";
    refusal.bandLowMHz = 226.432;
    refusal.bandHighMHz = 227.968;
    return refusal;
}

class ComparisonRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(ComparisonRefusalTest, WordsTheKindWithItsFigures)
{
    EXPECT_EQ(ComparisonRefusalText(GetParam().refusal), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ComparisonRefusalTest,
    ::testing::Values(
        RefusalCase{"None", {}, ""},
        RefusalCase{"NoPoints", Refusal(sim::CompareRefusal::NoPoints),
                    "Filen indeholder ingen målepunkter."},
        RefusalCase{"NotCovered", NotCovered(),
                    "Målingen går fra 224,5 til 229,07 MHz, men antennen bedømmes over DAB-blok "
                    "12C, 226,432 til 227,968 MHz. Mål hele båndet med VNA'en, og sammenlign "
                    "igen."},
        RefusalCase{"TooFewSimulated", Refusal(sim::CompareRefusal::TooFewSimulated),
                    "Simuleringen har for få frekvenser at sammenligne med."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace korvatin::present
