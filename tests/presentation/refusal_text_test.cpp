// Why a simulation gives no figures, worded from the kind and its figures:
// the figures land in the sentence with the decimal comma and the report's
// rounding, and what the person typed or nec2c said is quoted as given.

#include <gtest/gtest.h>

#include <string>

#include "presentation/refusal_text.h"

namespace korvatin::present {
namespace {

using sim::FailureKind;

struct Worded
{
    const char *name;
    sim::SimulationFailure failure;
    const char *text;
};

// Starts from Failure(kind) and lets fill set the figures of that case. A plain function pointer
// takes the lambdas only as long as they capture nothing.
sim::SimulationFailure With(FailureKind kind, void (*fill)(sim::SimulationFailure &))
{
    sim::SimulationFailure failure = sim::Failure(kind);
    fill(failure);
    return failure;
}

class FailureTextTest : public ::testing::TestWithParam<Worded>
{
};

TEST_P(FailureTextTest, WordsTheKindWithItsFigures)
{
    EXPECT_EQ(FailureText(GetParam().failure), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureTextTest,
    ::testing::Values(
        Worded{"NoFailure", {}, ""},
        Worded{"UnusableLength",
               With(FailureKind::UnusableLength,
                    [](sim::SimulationFailure &f) {
                        // The length chosen here becomes the part's name in the sentence,
                        // Reflektoren, and the negative figure is shown with its sign, -1,5 cm.
                        f.length = sim::ModelLength::Reflector;
                        f.cm = -1.5;
                    }),
               "Antennen kan ikke simuleres: Reflektoren (-1,5 cm) er ikke et brugbart mål. "
               "Vælg en anden frekvens eller andre mål."},
        Worded{"RodsTooThickForSpacing",
               With(FailureKind::RodsTooThickForSpacing,
                    [](sim::SimulationFailure &f) {
                        // For this kind cm is the rods' diameter and otherCm the spacing between
                        // the elements; exchanging them would exchange the figures in the
                        // sentence.
                        f.cm = 1.25;
                        f.otherCm = 2.5;
                    }),
               "Antennen kan ikke simuleres: rørene (1,25 cm) er for tykke til afstanden mellem "
               "elementerne (2,5 cm). Afstanden skal være mindst to rørdiametre."},
        Worded{"BandTooWide",
               With(FailureKind::BandNotServed,
                    [](sim::SimulationFailure &f) {
                        // The band 47 to 862 MHz contains the centre 227.36, so it is called too
                        // wide; the limits are 227.36 * 0.7 = 159.152 and 227.36 * 1.3 = 295.568
                        // MHz. A band of the same kind that misses the centre gets another clause,
                        // in BandRefusalTest.
                        f.bandText = "kanal 02 til 69";
                        f.bandLowMHz = 47;
                        f.bandHighMHz = 862;
                        f.mhz = 227.36;
                    }),
               "Antennen kan ikke simuleres: spændet kanal 02 til 69 (47 MHz til 862 MHz) er "
               "bredere, end antennen kan tjene: elementerne er skåret til 227,36 MHz, og "
               "spændet skal ligge mellem 159,152 MHz og 295,568 MHz (30 % under og over). "
               "Længere nede er reflektoren for kort til at reflektere, længere oppe er "
               "direktorerne længere end en halv bølgelængde og leder ikke."},
        Worded{"ProgramMissing",
               With(FailureKind::ProgramMissing, [](sim::SimulationFailure &f) { f.said = "nec2c"; }),
               "Simuleringen kunne ikke begynde: programmet \"nec2c\" blev ikke fundet eller kunne "
               "ikke startes. Installer pakken nec2c (sudo apt install nec2c)."},
        Worded{"StartDiskFull",
               With(FailureKind::StartDiskFull, [](sim::SimulationFailure &f) { f.said = "/tmp"; }),
               "Simuleringen kunne ikke begynde: der er ikke plads på disken, hvor den midlertidige "
               "mappe \"/tmp\" ligger. Frigør plads der, og prøv igen."},
        Worded{"ExitCodeWithLastWords",
               With(FailureKind::ExitCode,
                    [](sim::SimulationFailure &f) {
                        // What number means depends on the kind: an exit code here, megabytes for
                        // ResultTooLarge, runs of nec2c for CorrectionTimeLimit.
                        f.number = 3;
                        // Quoted as it stands. ExitCodeSilent leaves it unset, and the sentence on
                        // the last message then falls away. For ProgramMissing the same field
                        // holds the program's name, and for StartDiskFull a folder.
                        f.said = "last words";
                    }),
               "nec2c stoppede med fejlkode 3. Dens sidste besked var: \"last words\"."},
        Worded{"ExitCodeSilent",
               With(FailureKind::ExitCode, [](sim::SimulationFailure &f) { f.number = 1; }),
               "nec2c stoppede med fejlkode 1."},
        Worded{"ResultTooLarge",
               With(FailureKind::ResultTooLarge, [](sim::SimulationFailure &f) { f.number = 64; }),
               "nec2c's resultatfil var større end 64 MB, hvad ingen af Korvatins antenner giver."},
        Worded{"Incomplete",
               With(FailureKind::Incomplete, [](sim::SimulationFailure &f) { f.mhz = 227.36; }),
               "Resultatet fra nec2c ved 227,36 MHz er ufuldstændigt eller ikke brugbart."},
        Worded{"CorrectionTimeLimit",
               With(FailureKind::CorrectionTimeLimit,
                    [](sim::SimulationFailure &f) {
                        // The limit goes in as seconds and the runs made as number, and both must
                        // reach the sentence.
                        f.seconds = 180;
                        f.number = 42;
                    }),
               "Tilpasningen af længderne var ikke færdig efter 180 sekunder (42 kørsler med "
               "nec2c), så den blev afbrudt."}),
    [](const auto &info) { return std::string(info.param.name); });

// The band's clause follows the refusal of the antenna, and is the clause
// the span's own refusal gives.
TEST(BandRefusalTest, TheSpanRefusalsClauseAfterTheAntennas)
{
    // The same kind as BandTooWide, but 227.36 MHz lies above the band's upper edge of 195 MHz, so
    // the clause speaks of a centre that is not covered and gives no 30 % limits.
    sim::SimulationFailure missed = sim::Failure(FailureKind::BandNotServed);
    missed.bandText = "kanal 05 til 07";
    missed.bandLowMHz = 174;
    missed.bandHighMHz = 195;
    missed.mhz = 227.36;
    const std::string why = BandClause(missed);
    EXPECT_EQ(why, "spændet kanal 05 til 07 (174 MHz til 195 MHz) omfatter ikke antennens "
                   "centerfrekvens, 227,36 MHz; vælg et spænd med antennens kanal.");
    // For this kind FailureText puts its opening before the clause, so a change to the clause's
    // wording shows in both.
    EXPECT_EQ(FailureText(missed), "Antennen kan ikke simuleres: " + why);
    // A kind that is not about the band has no clause and gives an empty text, not the refusal's
    // own words.
    EXPECT_EQ(BandClause(sim::Failure(FailureKind::Crashed)), "");
}

} // namespace
} // namespace korvatin::present
