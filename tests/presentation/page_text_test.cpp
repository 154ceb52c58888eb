#include <gtest/gtest.h>

#include <set>
#include <string>

#include "presentation/page_text.h"

using namespace korvatin;

// The page writes each text where its key stands: a key given twice would
// put one text in two places, and an empty text leaves its place blank.
TEST(PageTextTest, EachPlaceOfThePageHasATextOfItsOwn)
{
    std::set<std::string> keys;
    for (const present::PageText &t : present::PageTexts()) {
        EXPECT_TRUE(keys.insert(t.key).second) << t.key << " twice";
        EXPECT_FALSE(t.text.empty()) << t.key;
    }
    EXPECT_FALSE(keys.empty());
}
