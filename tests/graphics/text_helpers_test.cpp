// Text loaders, report-line helpers and the small sets.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/surface.h"

namespace obk {
namespace {

// Only an azimuth that lands exactly on 0, 90, 180 or 270 after reduction to one turn gets a
// single letter; 90.0001 is already SE. The tiny negative -1e-15 expects N rather than NW, because
// 360 - 1e-15 rounds to exactly 360 in a double.
TEST(CompassPoint, QuadrantsAndExactPointsAfterNormalising) {
    struct Case {
        double azimuth;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "N"},    {360.0, "N"},    {-360.0, "N"}, {1.0, "NE"},   {89.0, "NE"},  {90.0, "E"},
        {-270.0, "E"}, {90.0001, "SE"}, {179.9, "SE"}, {180.0, "S"},  {180.5, "SW"}, {270.0, "W"},
        {-90.0, "W"},  {359.9, "NW"},   {-0.5, "NW"},  {725.0, "NE"}, {-1e-15, "N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compass_point(c.azimuth), c.expected) << c.azimuth;
    }
}

TEST(TextLoaders, IndexedTextsAndTheirRanges) {
    EXPECT_EQ(direction_letter(0), 'N');
    EXPECT_EQ(direction_letter(1), 'S');
    EXPECT_EQ(direction_letter(2), 'W');
    EXPECT_EQ(direction_letter(3), 'E');
    // An index outside the table gives a null character here, and an empty text from the string
    // loaders below, for negative indexes too.
    EXPECT_EQ(direction_letter(4), '\0');
    EXPECT_EQ(phase_abbrev(0), "NM");
    EXPECT_EQ(phase_abbrev(3), "LQ");
    EXPECT_EQ(season_abbrev(1), "JSO");
    EXPECT_EQ(season_abbrev(3), "DSO");
    EXPECT_EQ(speed_name(0), "Real Time");
    EXPECT_EQ(speed_name(4), "1 Month");
    EXPECT_EQ(speed_name(5), "");
    EXPECT_EQ(phase_abbrev(-1), "");
}

TEST(CentreLine, BlanksInFrontOfReportLines) {
    struct Case {
        std::size_t length;
        std::size_t blanks;
    };
    // Blanks are half of what is left of 80 columns, rounded down, but at least one: 77 leaves 3
    // and gets 1, 76 leaves 4 and gets 2. A full line of 80 therefore grows to 81.
    const Case cases[] = {{80, 1}, {79, 1}, {78, 1}, {77, 1}, {76, 2}, {10, 35}, {0, 40}};
    for (const Case& c : cases) {
        std::string line(c.length, 'x');
        centre_line(line);
        EXPECT_EQ(line, std::string(c.blanks, ' ') + std::string(c.length, 'x')) << c.length;
    }
}

TEST(BlankHelpers, WhiteSpaceOfTheCLocaleOnly) {
    struct Case {
        const char* input;
        const char* trimmed;
        const char* removed;
        const char* squeezed;
    };
    const Case cases[] = {
        {"  New   York \t", "New   York", "NewYork", "New York"},
        {"\r\n\v\fa\t \tb\n", "a\t \tb", "ab", "a\tb"},
        {"x \ty", "x \ty", "xy", "x\ty"},
        {"", "", "", ""},
        {" \t ", "", "", ""},
        // A no-break space (0xA0) is a character of the name, not a blank.
        {"\xA0S\xA0o ", "\xA0S\xA0o", "\xA0S\xA0o", "\xA0S\xA0o"},
    };
    for (const Case& c : cases) {
        // Each helper edits its argument in place, so each gets its own copy. Squeezing also trims
        // both ends and keeps the last blank of a run: space then tab becomes a tab.
        std::string t = c.input, r = c.input, s = c.input;
        trim_blanks(t);
        remove_blanks(r);
        squeeze_blanks(s);
        EXPECT_EQ(t, c.trimmed) << c.input;
        EXPECT_EQ(r, c.removed) << c.input;
        EXPECT_EQ(s, c.squeezed) << c.input;
    }
}

TEST(CopyFarString, LargeBlocksAndTargetsTooSmall) {
    // 99,999 letters and the terminator, more than a 16-bit length can count.
    std::vector<char> source(100000, 'a');
    source.back() = '\0';
    std::vector<char> target(100000, 'z');
    copy_far_string(target.data(), target.size(), source.data());
    EXPECT_EQ(std::strlen(target.data()), source.size() - 1);
    EXPECT_EQ(target[99998], 'a');

    char small[4] = {'z', 'z', 'z', 'z'};
    copy_far_string(small, sizeof small, "Jupiter");
    EXPECT_STREQ(small, "Jup");
    // With size 0 not even a terminator is written, so the text of the previous call stays.
    copy_far_string(small, 0, "no room");
    EXPECT_STREQ(small, "Jup");
}

TEST(SignChar, OnlyPlusAndMinus) {
    EXPECT_TRUE(is_sign_char('+'));
    EXPECT_TRUE(is_sign_char('-'));
    for (char c : std::string(" 0x.\xB1")) {
        EXPECT_FALSE(is_sign_char(c)) << static_cast<int>(c);
    }
}

TEST(SmallSet, MembersZeroToThirtyOne) {
    EXPECT_EQ(small_set_bit(0), 1u);
    EXPECT_EQ(small_set_bit(31), 0x80000000u);
    // Shifting a 32-bit value by 32 or more is undefined in C++, so members out of range must give
    // an empty mask.
    EXPECT_EQ(small_set_bit(32), 0u);
    EXPECT_EQ(small_set_bit(40), 0u);
    EXPECT_EQ(small_set_bit(255), 0u);
    EXPECT_EQ(small_set_bit(-1), 0u);
    EXPECT_FALSE(small_set_has(0xFFFFFFFFu, 40));
    EXPECT_TRUE(small_set_has(0xFFFFFFFFu, 31));

    SmallSet planets = 0;
    planets = small_set_add(planets, 3);
    planets = small_set_add(planets, 10);
    // Member 40 must leave the set unchanged; a shift count wrapped modulo 32 would add member 8
    // instead.
    planets = small_set_add(planets, 40);
    EXPECT_EQ(planets, (1u << 3) | (1u << 10));
    planets = small_set_remove(planets, 3);
    EXPECT_FALSE(small_set_has(planets, 3));
    EXPECT_TRUE(small_set_has(planets, 10));
    EXPECT_EQ(small_set_remove(planets, 40), planets);
}

}  // namespace
}  // namespace obk
