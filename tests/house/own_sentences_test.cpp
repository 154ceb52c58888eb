// Every sentence the person reads is written in presentation/ (or, for the
// design inputs' names and refusals, in inputs/): a newcomer looking for one
// opens that folder and finds it. This reads the C++ sources everywhere else
// and finds the Danish string literals of four words or more.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal
{
    // Where the first piece opens, when several literals are joined.
    int line = 0;
    std::string text;
};

bool IsIdentifierChar(char c)
{
    // The cast is needed because isalnum is undefined for negative values, which the bytes of æ, ø
    // and å can be as plain char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of a C++ source, adjacent ones joined as the compiler
// joins them; comments and character literals are passed over.
std::vector<Literal> StringLiterals(std::string_view src)
{
    std::vector<Literal> found;
    bool joinable = false; // only blanks and comments since the last literal
    int line = 1;
    std::size_t i = 0;
    // A joined piece keeps the line of the first one. Without joining, "Dette stykke " and "kabel
    // skal have" would count two and three words, and both would slip under the limit of four.
    const auto add = [&](int at, std::string text) {
        if (joinable && !found.empty())
            found.back().text += text;
        else
            found.push_back({at, std::move(text)});
        joinable = true;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (src.substr(i, 2) == "//") {
            // Stops at the newline, not after it, so that the next round counts the line. An
            // unclosed comment makes find return npos, and min turns that into the end of the
            // source.
            i = std::min(src.find('\n', i), src.size());
        } else if (src.substr(i, 2) == "/*") {
            const std::size_t end = std::min(src.find("*/", i + 2), src.size());
            // The comment is skipped in one jump, so its newlines have to be counted here or later
            // findings would name too low a line.
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
            i = std::min(end + 2, src.size());
        } else if (c == 'R' && src.substr(i, 2) == "R\"" &&
                   (i == 0 || !IsIdentifierChar(src[i - 1]) || src[i - 1] == '8' ||
                    src[i - 1] == 'u' || src[i - 1] == 'L' || src[i - 1] == 'U')) {
            // Reached only when the R starts a token or follows an encoding prefix such as u8 or
            // L; a longer name ending in R is not taken for a raw string. This branch has to come
            // before the plain quote's, which would stop at the first inner quote mark.
            const std::size_t open = src.find('(', i + 2);
            if (open == std::string_view::npos)
                break;
            // The delimiter between the quote and the parenthesis is part of the end mark: R"x(
            // closes only at )x", so quote marks inside the text do no harm.
            const std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = std::min(src.find(close, open + 1), src.size());
            // Added before the newlines are counted, so the literal is placed at the line where it
            // opens.
            add(line, std::string(src.substr(open + 1, end - open - 1)));
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
            i = std::min(end + close.size(), src.size());
        } else if (c == '"') {
            std::string text;
            const int at = line;
            // A newline ends the literal as well, so an unpaired quote mark cannot swallow the
            // rest of the source.
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
                // Drops the backslash and keeps the character after it, so an escaped quote mark
                // becomes part of the text instead of ending it.
                if (src[i] == '\\' && i + 1 < src.size())
                    ++i;
                text += src[i];
            }
            ++i;
            add(at, std::move(text));
        } else if (c == '\'' &&
                   (i == 0 || !std::isxdigit(static_cast<unsigned char>(src[i - 1])))) {
            // Passing over '"' whole keeps its quote mark from opening a string. An apostrophe
            // after a hex digit never comes here, which leaves the separator in 1'000 alone.
            for (++i; i < src.size() && src[i] != '\'' && src[i] != '\n'; ++i)
                if (src[i] == '\\')
                    ++i;
            ++i;
            joinable = false;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c)))
                joinable = false;
            ++i;
        }
    }
    return found;
}

// Four words or more, and Danish: a letter of its own or one of the small
// words that English has not.
bool IsDanishSentence(const std::string &text)
{
    static const std::set<std::string> kDanishWords = {
        "og",  "er",    "af",   "til",  "med",    "den",   "det",   "ikke",  "skal",  "kan",
        "som", "eller", "fra",  "ved",  "har",    "en",    "et",    "denne", "dette", "mellem",
        "ud",  "om",    "hvis", "blev", "bliver", "ingen", "kunne", "ind",   "efter", "antennen"};
    std::istringstream words(text);
    int count = 0;
    bool danish = text.find("\xc3\xa6") != std::string::npos || // æ
                  text.find("\xc3\xb8") != std::string::npos || // ø
                  text.find("\xc3\xa5") != std::string::npos || // å
                  text.find("\xc3\x86") != std::string::npos || // Æ
                  text.find("\xc3\x98") != std::string::npos || // Ø
                  text.find("\xc3\x85") != std::string::npos;   // Å
    for (std::string word; words >> word;) {
        // Numbers and signs are not words: "Frekvensbånd: 218,27 - 236,45 MHz" counts two and is
        // no sentence, for all its å.
        if (std::none_of(word.begin(), word.end(),
                         [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            continue;
        ++count;
        std::string lower;
        // Strips punctuation and capitals before the lookup, so that "Er," still matches "er".
        for (char c : word)
            if (std::isalpha(static_cast<unsigned char>(c)))
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        danish = danish || kDanishWords.count(lower) > 0;
    }
    // "Et af tallene er for stort." has six words, three of them listed; "Opdater
    // Konstruktionstegning nu" has only three words and passes as a label.
    return count >= 4 && danish;
}

struct Finding
{
    std::string place; // folder/file.cpp:line
    std::string text;
};

std::string ReadWhole(const fs::path &file)
{
    // Read as raw bytes, so the line count and the UTF-8 letters stay as stored. A file that
    // cannot be opened gives an empty text and thus no findings.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where sentences may stand: presentation/ and inputs/ write them; tests
// hold them up against what the program writes; the option table's help
// is written with its options.
bool SentencesBelong(const std::string &relative)
{
    // Matches from the start of the path below the root, so a folder named tests/ deeper down is
    // not excused. The path must use forward slashes, which generic_string sees to.
    for (const char *own : {"presentation/", "inputs/", "tests/", "cli/options.cpp"})
        if (relative.rfind(own, 0) == 0)
            return true;
    return false;
}

std::vector<Finding> SentencesOutsidePresentation(const fs::path &root)
{
    std::vector<Finding> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path &file = it->path();
        const std::string relative = fs::relative(file, root).generic_string();
        // Build folders and hidden ones hold no sources of the program.
        if (it->is_directory() && (relative == "build" || relative[0] == '.')) {
            // Has to happen before the loop's ++it, which would otherwise step into the folder.
            // The path is relative to the root, so only a build or hidden folder directly below it
            // is left out.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || (file.extension() != ".cpp" && file.extension() != ".h") ||
            SentencesBelong(relative))
            continue;
        for (const Literal &literal : StringLiterals(ReadWhole(file)))
            if (IsDanishSentence(literal.text))
                found.push_back({relative + ":" + std::to_string(literal.line), literal.text});
    }
    std::sort(found.begin(), found.end(),
              [](const Finding &a, const Finding &b) { return a.place < b.place; });
    return found;
}

struct ScanRow
{
    const char *name;
    const char *source;
    // What the scan should report, in source order; empty where nothing should be found.
    std::vector<std::string> sentences;
};

class Scanning : public ::testing::TestWithParam<ScanRow>
{
};

TEST_P(Scanning, FindsTheDanishSentencesOfASource)
{
    // Repeats the two steps of SentencesOutsidePresentation on a source held in memory, so the
    // scanner and the sentence rule are tested without any files.
    std::vector<std::string> sentences;
    for (const Literal &literal : StringLiterals(GetParam().source))
        if (IsDanishSentence(literal.text))
            sentences.push_back(literal.text);
    EXPECT_EQ(sentences, GetParam().sentences);
}

// The rows that expect nothing matter as much as the others: comments, three words or an English
// sentence must not be reported. The last row has a quote mark as a character before the sentence
// and a digit separator after it; mistaking either would upset the pairing of quotes.
INSTANTIATE_TEST_SUITE_P(
    OwnSentences, Scanning,
    ::testing::Values(
        ScanRow{"Plain",
                R"(auto s = QStringLiteral("Et af tallene er for stort.");)",
                {"Et af tallene er for stort."}},
        ScanRow{"LettersAlone", "f(\"Bøj dipolen ned om\");", {"Bøj dipolen ned om"}},
        ScanRow{"Joined",
                "f(\"Dette stykke \"\n  // between\n  \"kabel skal have\");",
                {"Dette stykke kabel skal have"}},
        ScanRow{"Escaped",
                R"(f("Balun betyder \"BALanced\" til os");)",
                {"Balun betyder \"BALanced\" til os"}},
        ScanRow{"Raw", "f(R\"x(Det er ikke \"et\" tal)x\");", {"Det er ikke \"et\" tal"}},
        ScanRow{"ThreeWords", R"(f("Opdater Konstruktionstegning nu");)", {}},
        ScanRow{"English", R"(f("the gap of the split dipole is too wide");)", {}},
        ScanRow{
            "InComments", "// \"Det er ikke et tal\"\n/* \"Det er ikke et tal\" */ f('\"');", {}},
        ScanRow{
            "AfterACharacter", "f('\"', \"Det er ikke et tal\", 1'000);", {"Det er ikke et tal"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OwnSentences, StandInPresentationOrInputs)
{
    // The macro has to come from the build and name the root of the sources; a folder that does
    // not exist makes the iterator throw, so the test cannot pass by scanning nothing there.
    const std::vector<Finding> found = SentencesOutsidePresentation(KORVATIN_SOURCE_DIR);
    std::ostringstream strayed;
    // Gathers all the strays into one message, so a single run shows each place that needs moving.
    for (const Finding &f : found)
        strayed << f.place << ": " << f.text << '\n';
    EXPECT_TRUE(strayed.str().empty()) << "Sentences outside presentation/:\n" << strayed.str();
}

} // namespace
