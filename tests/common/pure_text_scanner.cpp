// The scanner behaves like C formatted input on a text stream.
#include "common/text_scanner.h"

#include <gtest/gtest.h>

#include <climits>

// Feeds short strings to TextScanner and checks the value, the returned flag and, through the next
// read, where the scanner stopped. The reads of one scanner share a position, so the order of
// calls in a test matters: a refused number must leave its text for read_word. The cases cover the
// end indicator, number syntax and saturation, literal matching, and the limits on lines and
// words.
TEST(TextScanner, EndOfFileIndicatorLikeACStream)
{
    TextScanner s("12 word");
    int v = 0;
    std::string w;
    EXPECT_TRUE(s.read_int(v));
    EXPECT_EQ(v, 12);
    // The space after 12 stopped the number, so the end has not been touched yet.
    EXPECT_FALSE(s.at_end());
    EXPECT_TRUE(s.read_word(w));
    EXPECT_EQ(w, "word");
    EXPECT_TRUE(s.at_end());  // the word ran into the end of the file
    EXPECT_FALSE(s.read_word(w));

    TextScanner empty("");
    EXPECT_FALSE(empty.at_end());  // nothing read yet
    EXPECT_FALSE(empty.read_word(w));
    EXPECT_TRUE(empty.at_end());
}

TEST(TextScanner, NumbersAsFormattedInputReadsThem)
{
    TextScanner s("-7 +8 99999999999 -99999999999 x 1 .5 -2e3 +0.25 abc");
    int i = 0;
    float f = 0;
    std::string w;
    ASSERT_TRUE(s.read_int(i));
    EXPECT_EQ(i, -7);
    ASSERT_TRUE(s.read_int(i));
    EXPECT_EQ(i, 8);
    ASSERT_TRUE(s.read_int(i));
    EXPECT_EQ(i, INT_MAX);
    ASSERT_TRUE(s.read_int(i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_FALSE(s.read_int(i));  // "x" is left for the next read
    ASSERT_TRUE(s.read_word(w));
    EXPECT_EQ(w, "x");
    ASSERT_TRUE(s.read_float(f));
    EXPECT_EQ(f, 1.0f);
    ASSERT_TRUE(s.read_float(f));
    EXPECT_EQ(f, 0.5f);
    ASSERT_TRUE(s.read_float(f));
    EXPECT_EQ(f, -2000.0f);
    ASSERT_TRUE(s.read_float(f));
    EXPECT_EQ(f, 0.25f);
    // A refused float consumes no letters: read_word still gets the whole of "abc".
    EXPECT_FALSE(s.read_float(f));
    ASSERT_TRUE(s.read_word(w));
    EXPECT_EQ(w, "abc");
}

TEST(TextScanner, LinesAndLiteralsAreBounded)
{
    const std::string long_line(150, 'a');
    TextScanner s("first\n" + long_line + "\nlast");
    std::string line;
    ASSERT_TRUE(s.read_line(line));
    EXPECT_EQ(line, "first\n");
    ASSERT_TRUE(s.read_line(line));
    // Of the 150 characters 99 are kept; the other 51 and the newline are skipped, or the next
    // read would not give "last".
    EXPECT_EQ(line, std::string(99, 'a'));  // rest dropped
    ASSERT_TRUE(s.read_line(line));
    // A last line without a newline still counts as a line; only the call after it fails.
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(s.read_line(line));

    TextScanner p("x=3,y=  4");
    int x = 0, y = 0;
    // The blank in ", y=" matches even though the text has none there, and read_int skips the two
    // blanks before 4.
    EXPECT_TRUE(p.match("x=") && p.read_int(x) && p.match(", y=") && p.read_int(y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    TextScanner q("a:b");
    EXPECT_FALSE(q.match("a;"));
}

TEST(TextScanner, OverlongWordKeepsItsHeadAndStaysOneWord)
{
    TextScanner s(std::string(60, 'w') + " next");
    std::string w;
    bool truncated = false;
    ASSERT_TRUE(s.read_word(w, TextScanner::WORD_MAX, &truncated));
    // 51 of the 60 characters are kept and the other 9 consumed, so the next read starts at
    // "next".
    EXPECT_EQ(w, std::string(51, 'w'));
    EXPECT_TRUE(truncated);
    ASSERT_TRUE(s.read_word(w, TextScanner::WORD_MAX, &truncated));
    EXPECT_EQ(w, "next");
    // The flag still held true from the first word, so read_word must also clear it.
    EXPECT_FALSE(truncated);
}

// Numbers at and around the 32- and 64-bit limits saturate to the int range, with or without a
// sign, and however many digits follow: the digits are consumed whole and nothing overflows on
// the way (a sanitizer build reports any overflow).
TEST(TextScanner, IntegersSaturateAtEveryLimit)
{
    struct Case {
        const char* text;
        int expected;
    };
    // Cutting a value to its low bits would show here: 4294967296 is 2^32 and 18446744073709551616
    // is 2^64, and both would give 0 instead of INT_MAX.
    const Case cases[] = {
        {"2147483646", INT_MAX - 1},
        {"2147483647", INT_MAX},
        {"+2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"4294967295", INT_MAX},
        {"4294967296", INT_MAX},
        {"-2147483647", INT_MIN + 1},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-4294967296", INT_MIN},
        {"9223372036854775807", INT_MAX},
        {"9223372036854775808", INT_MAX},
        {"9223372036854775815", INT_MAX},
        {"18446744073709551615", INT_MAX},
        {"18446744073709551616", INT_MAX},
        {"-9223372036854775807", INT_MIN},
        {"-9223372036854775808", INT_MIN},
        {"-9223372036854775809", INT_MIN},
        {"-18446744073709551616", INT_MIN},
        {"+99999999999999999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999999999999999", INT_MIN},
        {"00000000000000000000000000000000000042", 42},
        {"-0000000000000000000000000000002147483648", INT_MIN},
        {"0", 0},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        TextScanner s(std::string(c.text) + " next");
        int value = 0;
        std::string word;
        ASSERT_TRUE(s.read_int(value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        ASSERT_TRUE(s.read_word(word)) << c.text;
        EXPECT_EQ(word, "next") << c.text;  // every digit was consumed
    }
}
