// printf-style text appended to a string, whole at any length.
#include "common/text_format.h"

#include <gtest/gtest.h>

#include <string>

// Formats onto a filled string, then with an empty result, then onto an empty string with a result
// of over 5000 characters.
TEST(TextFormat, AppendsTheWholeTextAfterWhatIsThere)
{
    std::string out = "head ";
    // 2.25 is exact in binary, a true tie, which rounds to the even digit: 2.2.
    append_format(out, "%d|%s|%.1f", -7, "x", 2.25);
    EXPECT_EQ(out, "head -7|x|2.2");

    append_format(out, "%s", "");
    EXPECT_EQ(out, "head -7|x|2.2") << "an empty text appends nothing";

    const std::string long_word(5000, 'w');
    std::string big;
    append_format(big, "<%s>%f", long_word.c_str(), -3.4e38);
    EXPECT_EQ(big, "<" + long_word + ">-339999999999999996123846586046231871488.000000");
    EXPECT_EQ(big.find('\0'), std::string::npos) << "no terminating zero is kept";
}
