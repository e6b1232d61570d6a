/*
 * Checks the conversions between ISO 8859-1 and UTF-8 and the case rules built on single Latin-1
 * bytes. The conversion tests go from all byte values at once to chosen strings, good and
 * malformed, and ask the validity check about the same input. The case tests cover whole-string
 * equality, prefixes, lower-casing and the folding of one character. The tests share no state, so
 * their order does not matter.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace obk {
namespace {

TEST(Text, EveryLatin1ByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string utf8 = latin1_to_utf8(all);
    // Bytes 1 to 127 stay one byte long and 128 to 255 take two, so 255 characters become 127 +
    // 256 = 383 bytes.
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
    EXPECT_TRUE(is_valid_utf8(utf8));
    EXPECT_EQ(utf8_to_latin1(utf8), all);
}

TEST(Text, Latin1BecomesUtf8) {
    EXPECT_EQ(latin1_to_utf8("12\xB0 N"), "12\xC2\xB0 N");
    EXPECT_EQ(latin1_to_utf8("Z\xFCrich"), "Z\xC3\xBCrich");
    EXPECT_EQ(latin1_to_utf8(""), "");
}

TEST(Text, Utf8BecomesLatin1WithAQuestionMarkForWhatItCannotHold) {
    struct Case {
        const char* utf8;
        const char* latin1;
        bool valid;
        const char* what;
    };
    const Case CASES[] = {
        {"S\xC3\xA3o Paulo", "S\xE3o Paulo", true, "two-byte letter"},
        {"45\xC2\xB0", "45\xB0", true, "degree sign"},
        {"5 \xE2\x82\xAC", "5 ?", true, "euro sign: outside ISO 8859-1"},
        {"\xF0\x9F\x8C\x99!", "?!", true, "four-byte moon: outside ISO 8859-1"},
        {"a\x80z", "a?z", false, "lone continuation byte"},
        {"\xC0\xAF", "??", false, "overlong slash"},
        {"\xE0\x80\xAF", "???", false, "three-byte overlong"},
        {"\xED\xA0\x80", "???", false, "surrogate"},
        {"\xF4\x90\x80\x80", "????", false, "above U+10FFFF"},
        {"x\xC3", "x?", false, "sequence cut at the end"},
        {"\xC3(", "?(", false, "lead byte without its continuation"},
        {"\xFF\xFE", "??", false, "bytes that never occur in UTF-8"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8_to_latin1(c.utf8), c.latin1);
        EXPECT_EQ(is_valid_utf8(c.utf8), c.valid);
    }
}

TEST(Text, CaseIsIgnoredForLatin1Letters) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // The sign pairs, sharp s with y diaeresis, and "[" with "{" all differ by 0x20, just as a
    // capital and its small letter do, so folding by that bit alone would fail here.
    const Case CASES[] = {
        {"OBK.INI", "obk.ini", true},
        {"intl", "INTL", true},
        {"\xC9vora", "\xE9VORA", true},  // E acute, both cases
        {"\xD7", "\xF7", false},         // multiplication and division signs
        {"\xDF", "\xFF", false},         // sharp s is no capital of y diaeresis
        {"abc", "abcd", false},          // lengths differ
        {"abc", "abd", false},
        {"[", "{", false},  // only letters fold
        {"", "", true},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(equal_ignoring_case(c.a, c.b), c.equal);
        EXPECT_EQ(equal_ignoring_case(c.b, c.a), c.equal);
    }
}

TEST(Text, PrefixAndLowerCase) {
    EXPECT_TRUE(starts_with_ignoring_case("Frankfurt am Main", "FRANK"));
    EXPECT_TRUE(starts_with_ignoring_case("Oslo", ""));
    EXPECT_FALSE(starts_with_ignoring_case("Os", "Oslo"));
    EXPECT_FALSE(starts_with_ignoring_case("Bern", "Berl"));
    EXPECT_EQ(lower_case("Z\xDCRICH [CH] \xD7 1"), "z\xFCrich [ch] \xD7 1");
    EXPECT_EQ(fold_case('Q'), 'q');
    EXPECT_EQ(fold_case('q'), 'q');
    EXPECT_EQ(fold_case('\xC0'), '\xE0');
    EXPECT_EQ(fold_case('\xD7'), '\xD7');
}

}  // namespace
}  // namespace obk
