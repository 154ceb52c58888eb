// The trim in a builder's words: each element's total and what comes off
// each end, the folded dipole bent anew rather than cut, nothing below what
// a saw and a file can take off, and the down-lead as the fit saw it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/measurement_text.h"

namespace korvatin::present {
namespace {

// One measured antenna and the advice it should lead to. The texts are fragments to look for, not
// whole sentences.
struct AdviceCase
{
    const char *name;
    DipoleKind dipole;
    // Negative when the elements are too long and must be cut, positive when they are too short.
    // The trims below follow the same sign and give the change of the whole element in
    // millimetres.
    double percent;
    std::vector<sim::ElementTrim> trims;
    std::vector<std::string> said;    // each in some sentence
    std::vector<std::string> notSaid; // in none
};

class TrimAdviceTest : public ::testing::TestWithParam<AdviceCase>
{
};

// Puts every sentence on a line of its own, so a fragment is found whichever sentence holds it,
// but cannot match by accident across the end of one and the start of the next.
std::string Joined(const std::vector<std::string> &advice)
{
    std::string all;
    for (const std::string &sentence : advice)
        all += sentence + "\n";
    return all;
}

TEST_P(TrimAdviceTest, SaysWhatToCutFromEachEnd)
{
    const AdviceCase c = GetParam();
    sim::Comparison comparison;
    // Measured at the dipole itself, so the down-lead plays no part in these cases.
    comparison.at = sim::MeasuredAt::Dipole;
    comparison.dipole = c.dipole;
    comparison.bandLowMHz = 226.432;
    comparison.bandHighMHz = 227.968;
    comparison.trimPercent = c.percent;
    const std::string all = Joined(TrimAdvice(comparison, c.trims));
    for (const std::string &text : c.said)
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    for (const std::string &text : c.notSaid)
        EXPECT_EQ(all.find(text), std::string::npos) << text << "\n" << all;
}

// Three elements that are too long. The cut is halved between the ends: 13.2 mm off the reflector
// is 6.6 mm at each end.
const std::vector<sim::ElementTrim> kLong = {{"reflector", "Reflektor", -13.2},
                                             {"dipole", "Dipol", -12},
                                             {"director1", "Direktor 1", -11}};

// A folded dipole 12 mm too long loses 12 mm on both long sides, so its rod becomes 24 mm shorter,
// 12 mm at each end, and the bend marks move in by half of 12, 6 mm. Cuts under 1 mm an end are
// left alone: 1.6 mm in all is 0.8 mm an end, while 2.4 mm gives 1.2 and is made. In the last case
// the trims are still large, but -0.2 percent counts as the right length, so the percentage
// decides there.
INSTANTIATE_TEST_SUITE_P(
    Trims, TrimAdviceTest,
    ::testing::Values(
        AdviceCase{"SplitTooLong", DipoleKind::Split, -2.0, kLong,
                   {"Afkort hvert element med 2,0 %: reflektor 13,2 mm i alt, 6,6 mm i hver ende, ",
                    "dipol 12,0 mm i alt, 6,0 mm fra hver halvdels ydre ende",
                    "direktor 1 11,0 mm i alt, 5,5 mm i hver ende."},
                   {"foldede", "lad"}},
        AdviceCase{"FoldedTooLong", DipoleKind::Folded, -2.0, kLong,
                   {"Afkort hvert element med 2,0 %: reflektor 13,2 mm i alt, 6,6 mm i hver ende og "
                    "direktor 1",
                    "Den foldede dipol kan ikke afkortes i enderne ved mellemrummet",
                    "begge lange sider skal afkortes med 12,0 mm",
                    "Bøj en ny af en stang 24,0 mm kortere (12,0 mm i hver ende), med mærkerne for "
                    "bukkene 6,0 mm nærmere midten på hver side"},
                   {"dipol 12,0 mm i alt"}},
        AdviceCase{"FoldedTooShort", DipoleKind::Folded, 1.5,
                   {{"reflector", "Reflektor", 10}, {"dipole", "Dipol", 9}},
                   {"skær nye elementer 1,5 % længere (reflektor 10,0 mm mere i alt, 5,0 mm i hver ende)",
                    "Bøj en ny af en stang 18,0 mm længere (9,0 mm i hver ende), med mærkerne for "
                    "bukkene 4,5 mm længere fra midten"},
                   {"Afkort"}},
        AdviceCase{"BelowWhatCanBeCut", DipoleKind::Split, -0.4,
                   {{"reflector", "Reflektor", -1.0}, {"dipole", "Dipol", -0.9}},
                   {"under 1 mm i hver ende af hvert element", "lad elementerne være"},
                   {"Afkort"}},
        AdviceCase{"SomeBelowWhatCanBeCut", DipoleKind::Split, -0.7,
                   {{"reflector", "Reflektor", -2.4}, {"director1", "Direktor 1", -1.6}},
                   {"reflektor 2,4 mm i alt, 1,2 mm i hver ende",
                    "direktor 1 1,6 mm i alt (under 1 mm i hver ende: lad den være)"},
                   {}},
        AdviceCase{"Right", DipoleKind::Folded, -0.2, kLong,
                   {"elementerne har den rette længde"}, {"Afkort", "foldede"}}),
    [](const auto &info) { return std::string(info.param.name); });

// At the cable the advice says what the down-lead was found to lose and how
// long it looks, or that the loss is the declared cable's.
TEST(DownLeadAdviceTest, NamesTheDownLeadAsFoundOrDeclared)
{
    sim::Comparison comparison;
    comparison.at = sim::MeasuredAt::Cable;
    // The advice speaks of the middle of the band: (226.432 + 227.968) / 2 = 227.2 MHz.
    comparison.bandLowMHz = 226.432;
    comparison.bandHighMHz = 227.968;
    // The loss and length found by the fit, each shown with one decimal: 1,9 dB and 12,0 m.
    comparison.leadFit.lossDb = 1.94;
    comparison.leadFit.metres = 12.04;
    // No trims are passed, since only the sentence about the down-lead is looked at.
    std::string all = Joined(TrimAdvice(comparison, {}));
    EXPECT_NE(all.find("mister omkring 1,9 dB hver vej ved 227,2 MHz efter målingen, og dets "
                       "drejning af målingen svarer til 12,0 m skumisoleret TV-kabel."),
              std::string::npos)
        << all;
    // The same comparison, now with a declared cable of 12 m.
    comparison.lead = {kSolidPeCable, 12};
    comparison.leadFit.lossDeclared = true;
    // With a declared loss there is no fitted length. The 12 m in the sentence below must
    // therefore come from the declared cable, and it is written without decimals, unlike the
    // fitted 12,0 m.
    comparison.leadFit.metres.reset();
    all = Joined(TrimAdvice(comparison, {}));
    EXPECT_NE(all.find("hver vej ved 227,2 MHz, som 12 m massivt PE gør."), std::string::npos) << all;
}

} // namespace
} // namespace korvatin::present
