/*
 * Holds the checked formatter to what snprintf writes, then tries it on the texts of the string
 * table. The same rules are reached in two ways: format_mismatch returns a reason, empty when all
 * fits, and format_checked returns no value on a mismatch, while format_text and fill_string turn
 * one into a fatal check. The last test walks the whole table, so a new string with an unsupported
 * conversion fails here.
 */
#include "base/text_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"

namespace obk {
namespace {

// What snprintf writes for the same format and values (the reference the
// checked filler must match byte for byte).
template <typename... Values>
std::string printf_text(const char* format, Values... values) {
    // Must hold the longest expected text, now 300 characters, since snprintf would cut anything
    // beyond 511 without an error here.
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

TEST(TextFormat, FillsLikePrintfByteForByte) {
    // One above the largest 32-bit int, so a filler that narrowed a long to int would print
    // another number.
    const long big = 2147483648L;
    struct Case {
        std::string filled;
        std::string expected;
    };
    // Among the less obvious cases, a '*' width of -6 means left-aligned in 6, and a '*' precision
    // of -1 counts as none, so 0.5 gives 0.500000. With %hd, 70000 wraps to 4464, and with %hhu,
    // 300 wraps to 44. The texts with an inner NUL have expectations written by hand: the value
    // ends at the NUL, so %5s pads "ab" with three spaces.
    const Case CASES[] = {
        {format_text("%2d%c", 7, '\xB0'), printf_text("%2d%c", 7, '\xB0')},
        {format_text("%-20s|", "Greenwich"), printf_text("%-20s|", "Greenwich")},
        {format_text("%s%% done", std::string("45")), printf_text("%s%% done", "45")},
        {format_text("%*d|%-*d|", 5, 42, 4, 7), printf_text("%*d|%-*d|", 5, 42, 4, 7)},
        {format_text("%*d", -6, 3), printf_text("%*d", -6, 3)},
        {format_text("%.*f", 2, 3.14159), printf_text("%.*f", 2, 3.14159)},
        {format_text("%.*f", -1, 0.5), printf_text("%.*f", -1, 0.5)},
        {format_text("%+08.3f", -2.5), printf_text("%+08.3f", -2.5)},
        {format_text("%e %G %g", 12345.678, 1e-10, 0.0001),
         printf_text("%e %G %g", 12345.678, 1e-10, 0.0001)},
        {format_text("%#x %X %o", 255, 48879u, 8), printf_text("%#x %X %o", 255, 48879u, 8)},
        {format_text("%x", -1), printf_text("%x", -1)},
        {format_text("%u", 4000000000u), printf_text("%u", 4000000000u)},
        {format_text("%ld %lu", big, 7ul), printf_text("%ld %lu", big, 7ul)},
        {format_text("%lld", -9000000000LL), printf_text("%lld", -9000000000LL)},
        {format_text("%hd %hhu", 70000, 300), printf_text("%hd %hhu", 70000, 300)},
        {format_text("%5.2s|", "abcdef"), printf_text("%5.2s|", "abcdef")},
        {format_text("%4d", static_cast<short>(-12)), printf_text("%4d", -12)},
        {format_text("%f", 1.5f), printf_text("%f", 1.5)},
        {format_text("%-200s|", "wide"), printf_text("%-200s|", "wide")},
        {format_text("%300d", 1), printf_text("%300d", 1)},
        {format_text("[%s]", std::string("ab\0cd", 5)), "[ab]"},
        {format_text("[%5s]", std::string("ab\0cd", 5)), "[   ab]"},
        {format_text("no conversion"), "no conversion"},
        {format_text(""), ""},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(c.filled, c.expected);
    }
}

TEST(TextFormat, TheStringTableTextsFillAsBefore) {
    // "Generating Report: %s%% complete (will finish in %s min, %s sec)"
    EXPECT_EQ(fill_string(131, "45", "2", "07"),
              printf_text(load_string(131).c_str(), "45", "2", "07"));
    // The check above takes its format from the table, so it would follow a changed entry; this
    // one pins the wording too.
    EXPECT_EQ(fill_string(131, "45", "2", "07"),
              "Generating Report: 45% complete (will finish in 2 min, 07 sec)");
    // "Local Time = UT %c %s hours  Elevation: %d meters"
    EXPECT_EQ(fill_string(684, '-', "5:00", 12),
              "Local Time = UT - 5:00 hours  Elevation: 12 meters");
}

TEST(TextFormat, AFilledStringEndsAtItsFirstNulAndIsCut) {
    EXPECT_EQ(fill_string(194, "1990\0 to 1999"), "Dates of Easter Report for 1990");
    // With the 27 characters before it, the text comes to 427, which has to stay above
    // FILLED_STRING_LIMIT for the cut to be tested.
    const std::string long_span(400, 'x');
    const std::string filled = fill_string(194, long_span.c_str());
    EXPECT_EQ(filled.size(), FILLED_STRING_LIMIT);
    EXPECT_EQ(filled, ("Dates of Easter Report for " + long_span).substr(0, FILLED_STRING_LIMIT));
}

struct Mismatch {
    std::string format;
    std::vector<FormatArgument> arguments;
    const char* reason;  // a part of the reason given
};

TEST(TextFormat, AConversionThatDoesNotMatchItsValueIsRefused) {
    // A typed variable passes the null as a const char*; a bare nullptr would have a type of its
    // own.
    const char* null_text = nullptr;
    // Values are used up from left to right, and a '*' takes one before its conversion does: in
    // the "%*d" case 2.0 is refused as the width before 1 is looked at. Too few values and values
    // left over are both mismatches.
    const Mismatch CASES[] = {
        {"%d", {format_argument(2.5)}, "was given a floating-point value"},
        {"%f", {format_argument(3)}, "was given an int"},
        {"%s", {format_argument(65)}, "was given an int"},
        {"%c", {format_argument("x")}, "was given a text"},
        {"%d", {format_argument(5L)}, "was given a long"},
        {"%ld", {format_argument(5)}, "was given an int"},
        {"%lld", {format_argument(5L)}, "was given a long"},
        {"%s", {format_argument(null_text)}, "was given a null text"},
        {"%d %d", {format_argument(1)}, "conversion 2 ('%d') has no value"},
        {"%d", {format_argument(1), format_argument(2)}, "1 value(s) left over"},
        {"none", {format_argument(1)}, "left over"},
        {"%*d", {format_argument(2.0), format_argument(1)}, "'*' width needs an int"},
        {"%.*f", {format_argument(2u), format_argument(1.0)}, "'*' precision needs an int"},
        {"%n", {format_argument(0)}, "'n' is not supported"},
        {"%p", {format_argument(0)}, "'p' is not supported"},
        {"%1$d", {format_argument(0)}, "'$' is not supported"},
        {"%Lf", {format_argument(1.0)}, "'L' is not supported"},
        {"%ls", {format_argument("x")}, "'ls' is not supported"},
        {"%zu", {format_argument(1ul)}, "'z' is not supported"},
        {"100%", {}, "ends inside a conversion"},
        {"%99999d", {format_argument(1)}, "above 9999"},
    };
    for (const Mismatch& c : CASES) {
        SCOPED_TRACE(c.format);
        const std::string why = format_mismatch(c.format, c.arguments);
        // An empty reason, meaning the format was accepted, contains none of these parts and so
        // fails too.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_FALSE(format_checked(c.format, c.arguments).has_value());
    }
}

TEST(TextFormat, MatchingValuesAreAccepted) {
    const std::vector<FormatArgument> values = {format_argument('-'), format_argument("5:00"),
                                                format_argument(12)};
    EXPECT_EQ(format_mismatch("%c %s %d", values), "");
    EXPECT_EQ(format_checked("%c %s %d", values), "- 5:00 12");
    // Either signedness of the right width is accepted, as printf does.
    EXPECT_EQ(format_mismatch("%d %x", std::vector{format_argument(1u), format_argument(-1)}), "");
}

std::vector<std::string> shown;

void record_failure(int message, const char* module, long line) {
    shown.push_back(std::to_string(message) + " " + module + "/" + std::to_string(line));
}

TEST(TextFormat, AMismatchFailsAsAFatalCheck) {
    // The handler is shared by the whole program, so it is put back before the ASSERT below, which
    // may leave the test early.
    const FatalHandler previous = fatal_handler();
    set_fatal_handler(&record_failure);
    shown.clear();
    EXPECT_THROW(format_text("%d meters", "twelve"), FatalError);
    // String 684 begins its values with %c, so the text "-" is refused where the character '-' is
    // accepted.
    EXPECT_THROW(fill_string(684, "-", "5:00", 12), FatalError);
    set_fatal_handler(previous);
    ASSERT_EQ(shown.size(), 2u);
    // Only the message number and module are compared, since the line after the slash moves
    // whenever the checking code is edited.
    EXPECT_EQ(shown[0].rfind("690 format/", 0), 0u) << shown[0];
}

TEST(TextFormat, EveryConversionOfTheStringTableIsOneTheFillerKnows) {
    // With no values at all, a supported conversion is refused only for its
    // missing value.
    int with_conversions = 0;
    // Tries every number of the 16-bit range, because the table has gaps and offers no list here.
    for (int number = 0; number <= 65535; ++number) {
        if (!has_string(number))
            continue;
        const std::string text = load_string(number);
        const std::string why = format_mismatch(text, {});
        // No reason without values means the text holds no conversion that needs one, though it
        // may hold %%.
        if (why.empty())
            continue;
        ++with_conversions;
        EXPECT_NE(why.find("has no value"), std::string::npos)
            << "string " << number << " \"" << text << "\": " << why;
    }
    // Without this floor, a table that failed to load would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(with_conversions, 20);
}

}  // namespace
}  // namespace obk
