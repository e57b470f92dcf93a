// Case-blind comparison of texts and the letter folding it rests on.
#include <gtest/gtest.h>

#include "text/text_ops.h"

namespace {

// Only a to z match across case. The pairs that differ in the case bit
// alone but are not letters ('@' and '`', '[' and '{', code page 437's
// bytes above 7Fh) stay different.
TEST(TextEqualNocase, FoldsOnlyTheLettersAToZ)
{
    struct Case { const char* a; const char* b; bool equal; };
    const Case cases[] = {
        {"status", "STATUS", true}, {"GetKey", "getkey", true}, {"", "", true},
        {"a", "A", true}, {"z", "Z", true}, {"say", "sa", false}, {"sa", "say", false},
        {"@", "`", false}, {"[", "{", false}, {"]", "}", false}, {"^", "~", false},
        {"\xC1", "\xE1", false}, {"\x81", "\xA1", false}, {"\xE1", "\xE1", true},
        {"a1", "A1", true}, {"1", "\x11", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_equal_nocase(c.a, c.b), c.equal) << "'" << c.a << "' '" << c.b << "'";
        EXPECT_EQ(text_equal_nocase(c.b, c.a), c.equal) << "'" << c.b << "' '" << c.a << "'";
    }
    for (int c = 0; c < 256; ++c) {
        char expected = c >= 'a' && c <= 'z' ? (char)(c - 32) : (char)c;
        EXPECT_EQ(fold_letter((u8)c), expected) << c;
    }
}

}  // namespace
