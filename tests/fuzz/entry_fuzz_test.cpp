#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/channel_plan.h"
#include "tests/fuzz/entry_fuzz_target.h"

using korvatin::CheckEntryInput;

namespace {

std::string RunTarget(const std::string &input)
{
    return CheckEntryInput(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
}

// Inputs that reach the edges on purpose: the worked examples, numbers at the
// ends of what a double holds, numbers whose rounding overflows, and texts
// the entry check must refuse.
const std::vector<std::string> kSeeds = {
    std::string(1, '\x06') + "\n05\n0,8\n2,16\n0,6",
    std::string(1, '\x47') + "\n12C DAB1 (Nationalt)\n0,8\n2,16\n0,125",
    std::string(1, '\x80') + "100,1234\n\n0,8\n2,16\n0,6",
    std::string(1, '\x80') + "10000000000000000",                  // centre line overflows
    std::string(1, '\x80') + "0,0000000000001",                    // wavelength line overflows
    std::string(1, '\x80') + std::string(309, '9'),                // too large for a double
    std::string(1, '\x80') + "0," + std::string(400, '0') + "1",   // below every double
    std::string(1, '\x80') + "0," + std::string(315, '0') + "5",   // a subnormal frequency
    std::string(1, '\x0b') + "\n69\n" + std::string(20, '9') + "\n2,16\n0,6",
    std::string(1, '\x0b') + "\n02\n0,8\n" + std::string(300, '9') + "\n0,6",
    std::string(1, '\x44') + "\n21\n0,8\n2,16\n99999",             // gap wider than the dipole
    std::string(1, '\x00') + "12.5\n1,2,3\n-1\n 1\n1e3",
    std::string(1, '\x00') + ",\n,\n,\n,\n,",
    std::string(1, '\x00') + "5,\n5x\n,5\n00\n13",
    std::string(1, '\x00') + "\xc3\x98" "erne\nJylland\xff\nNationaltJylland\n\n",
};

// Random inputs that are mostly number-like, so that they get past the entry
// check and into the calculation, with enough noise to test the refusals.
std::string RandomInput(std::mt19937_64 &random)
{
    static const std::string numberish = "0123456789012345678901234567890123456789,,,,";
    static const std::string noise = ".-+ eE\xc3\xb8\n";
    std::string input(1, static_cast<char>(random() & 0xff));
    const int texts = static_cast<int>(random() % 6);
    for (int t = 0; t < texts; ++t) {
        if (t > 0)
            input += '\n';
        switch (random() % 8) {
        case 0: // a list item, maybe damaged
            input += korvatin::ChannelListItems[random() % korvatin::ChannelListItems.size()];
            if (random() % 2)
                input.back() = static_cast<char>(random() & 0xff);
            break;
        case 1: // raw bytes
            for (int i = static_cast<int>(random() % 12); i > 0; --i)
                input += static_cast<char>(random() & 0xff);
            break;
        case 2: // very long digit strings, to the ends of the double range
            input += std::string(random() % 400, static_cast<char>('0' + random() % 10));
            break;
        default: {
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) {
                input += random() % 16 ? numberish[random() % numberish.size()]
                                       : noise[random() % noise.size()];
            }
        }
        }
    }
    return input;
}

} // namespace

TEST(EntryFuzz, Seeds)
{
    for (const std::string &seed : kSeeds) {
        try {
            EXPECT_EQ(RunTarget(seed), "");
        } catch (const std::exception &e) {
            ADD_FAILURE() << "escaped: " << e.what();
        }
    }
}

// A bounded stand-in for the coverage-guided fuzzer: the same target, a fixed
// seed, so that a failure here is reproducible run after run.
TEST(EntryFuzz, SeededRandomInputs)
{
    std::mt19937_64 random(20261215);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        const std::string input = RandomInput(random);
        try {
            const std::string failure = RunTarget(input);
            if (!failure.empty()) {
                ADD_FAILURE() << "input " << i << ": " << failure;
                ++failures;
            }
        } catch (const std::exception &e) {
            ADD_FAILURE() << "input " << i << " escaped: " << e.what();
            ++failures;
        }
    }
}
