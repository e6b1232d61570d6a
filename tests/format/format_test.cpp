// Regional settings and the value formatters. Expected texts are the worked
// examples the formatting rules are defined with, unless a row says where
// else it comes from. "\xB0" is the degree sign of ISO 8859-1.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

#include "format/format.h"
#include "profile_desktop.h"

namespace obk {
namespace {

class FormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desktop_);
        reset_format_settings();
    }
    void TearDown() override {
        reset_format_settings();
        set_desktop(nullptr);
    }
    void set_intl(const std::string& key, const std::string& value) {
        desktop_.set_profile("intl", key, value);
    }
    // A new profile as if the desktop announced changed settings.
    void use_intl(std::initializer_list<std::pair<const char*, const char*>> settings) {
        desktop_.clear_profile();
        for (const auto& [key, value] : settings)
            set_intl(key, value);
        reset_format_settings();
    }

    test::ProfileDesktop desktop_;
};

TEST_F(FormatTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(intl_decimal_char(false), '.');
    EXPECT_TRUE(intl_leading_zero(false));
    EXPECT_FALSE(intl_time_leading_zero(false));
    EXPECT_EQ(intl_time_separator(false), ':');
    EXPECT_EQ(intl_date_separator(false), '/');
    EXPECT_EQ(intl_date_order(false), DATE_ORDER_MDY);
    bool day_two = false;
    bool month_two = false;
    intl_date_digits(false, day_two, month_two);
    EXPECT_TRUE(day_two);
    EXPECT_TRUE(month_two);
}

TEST_F(FormatTest, ShortDateSettingGivesSeparatorOrderAndDigits) {
    struct Case {
        const char* setting;
        char separator;
        int order;
        bool day_two;
        bool month_two;
    };
    const Case cases[] = {
        {"MM/dd/yyyy", '/', DATE_ORDER_MDY, true, true},
        {"dd.MM.yy", '.', DATE_ORDER_DMY, true, true},
        {"yy/MM/dd", '/', DATE_ORDER_YMD, true, true},
        {"yyyy-MM-dd", '-', DATE_ORDER_YMD, true, true},
        {"d/M/yy", '/', DATE_ORDER_DMY, false, false},
        {"M/d/yy", '/', DATE_ORDER_MDY, false, false},
        {"dd-yyyy-MM", '-', DATE_ORDER_DYM, true, true},
        {"MM yyyy dd", ' ', DATE_ORDER_MYD, true, true},
        {"yyyy.dd.MM", '.', DATE_ORDER_YDM, true, true},
        // Only letters: no separator character, so '/'.
        {"MMddyyyy", '/', DATE_ORDER_MDY, true, true},
        // The first character is not a date letter: it spoils the order.
        {".dd.MM.yyyy", '.', DATE_ORDER_MDY, true, true},
        // The first character counts whatever it is, and the order is
        // compared without regard to case ("DMy" is dmy).
        {"D/MM/yy", 'D', DATE_ORDER_DMY, false, true},
        // Letters are taken in exactly these cases: 'm' is a separator.
        {"mm/dd/yy", 'm', DATE_ORDER_MDY, true, false},
        // More than three fields match no order.
        {"dd/MM/yyyy/MM", '/', DATE_ORDER_MDY, true, true},
        {"", '/', DATE_ORDER_MDY, false, false},
        // Values are cut to 80 characters: the '.' at position 81 is gone.
        {"dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd.", '/',
         DATE_ORDER_MDY, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        use_intl({{"sshortdate", c.setting}});
        EXPECT_EQ(intl_date_separator(false), c.separator);
        EXPECT_EQ(intl_date_order(false), c.order);
        bool day_two = !c.day_two;
        bool month_two = !c.month_two;
        intl_date_digits(false, day_two, month_two);
        EXPECT_EQ(day_two, c.day_two);
        EXPECT_EQ(month_two, c.month_two);
    }
}

TEST_F(FormatTest, LeadingZeroFlagsAreTrueOnlyForTheNumberOne) {
    struct Case {
        const char* value;
        bool expected;
    };
    const Case cases[] = {
        {"1", true},  {"0", false},  {" 1", true},  {"+1", true}, {"1 ", true},   {"01", true},
        {"2", false}, {"11", false}, {"-1", false}, {"", false},  {"yes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        use_intl({{"iLzero", c.value}, {"itlzero", c.value}});
        EXPECT_EQ(intl_leading_zero(false), c.expected);
        EXPECT_EQ(intl_time_leading_zero(false), c.expected);
    }
}

TEST_F(FormatTest, EmptySeparatorSettingsFallBackToTheDefaults) {
    // An empty value would otherwise put a NUL into every number and time.
    use_intl({{"sdecimal", ""}, {"stime", ""}});
    EXPECT_EQ(intl_decimal_char(false), '.');
    EXPECT_EQ(intl_time_separator(false), ':');
    EXPECT_EQ(format_fixed(3.14159, 3, 2), "  3.14");
    EXPECT_EQ(format_hours_minutes(6.5), " 6:30");
}

TEST_F(FormatTest, SettingsAreCachedUntilReloaded) {
    struct Reader {
        const char* key;
        const char* first;
        const char* changed;
        std::function<std::string(bool)> read;
    };
    const auto digits = [](bool reload) {
        bool day_two = false;
        bool month_two = false;
        intl_date_digits(reload, day_two, month_two);
        return std::string{day_two ? 'D' : 'd', month_two ? 'M' : 'm'};
    };
    const Reader readers[] = {
        {"sdecimal", ",", ";", [](bool r) { return std::string(1, intl_decimal_char(r)); }},
        {"iLzero", "0", "1", [](bool r) { return std::to_string(intl_leading_zero(r)); }},
        {"itlzero", "1", "0", [](bool r) { return std::to_string(intl_time_leading_zero(r)); }},
        {"stime", ".", "h", [](bool r) { return std::string(1, intl_time_separator(r)); }},
        {"sshortdate", "dd.MM.yy", "yyyy-M-d",
         [](bool r) { return std::string(1, intl_date_separator(r)); }},
        {"sshortdate", "dd.MM.yy", "yyyy-M-d",
         [](bool r) { return std::to_string(intl_date_order(r)); }},
        {"sshortdate", "dd.MM.yy", "yyyy-M-d", digits},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.key);
        use_intl({{reader.key, reader.first}});
        const std::string first = reader.read(false);
        set_intl(reader.key, reader.changed);
        EXPECT_EQ(reader.read(false), first) << "read again without reload";
        const std::string changed = reader.read(true);
        EXPECT_NE(changed, first) << "reload reads the profile";
        EXPECT_EQ(reader.read(false), changed);
    }

    // The formatters use the cached values too.
    use_intl({{"sdecimal", ","}});
    EXPECT_EQ(format_fixed(3.14159, 3, 2), "  3,14");
    set_intl("sdecimal", ".");
    EXPECT_EQ(format_fixed(3.14159, 3, 2), "  3,14");
    intl_decimal_char(true);
    EXPECT_EQ(format_fixed(3.14159, 3, 2), "  3.14");
}

TEST_F(FormatTest, FormatFixed) {
    struct Case {
        double value;
        int width;
        int precision;
        const char* decimal;
        const char* leading_zero;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, 3, 2, ".", "1", "  3.14"},
        {0.25, 1, 2, ".", "1", "0.25"},
        {0.25, 1, 2, ".", "0", " .25"},
        {-0.5, 2, 1, ".", "1", "-0.5"},
        {-0.5, 2, 1, ".", "0", " -.5"},
        {1234.5, 2, 1, ".", "1", "12.5"},
        {7.0, 3, 0, ".", "1", "  7"},
        {7.0, 3, 0, ",", "1", "  7"},
        {3.14159, 3, 2, ",", "1", "  3,14"},
        {0.25, 1, 2, ",", "0", " ,25"},
        // Not from the worked examples: the cut keeps the sign, an integer
        // part that merely contains a 0 keeps it, a negative value that
        // rounds to zero keeps its sign, and the rounding is printf's
        // (2.675 is 2.67499999... in binary).
        {-1234.5, 3, 1, ".", "1", "-12.5"},
        {10.0, 3, 1, ".", "0", " 10.0"},
        {-0.04, 3, 1, ".", "0", "  -.0"},
        {-0.04, 3, 1, ".", "1", " -0.0"},
        {2.675, 1, 2, ".", "1", "2.67"},
        {-5.0, 6, 2, ".", "1", "    -5.00"},
        {0.5, 0, 1, ".", "0", ".5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " width " << c.width << " precision " << c.precision
                     << " sdecimal " << c.decimal << " iLzero " << c.leading_zero);
        use_intl({{"sdecimal", c.decimal}, {"iLzero", c.leading_zero}});
        EXPECT_EQ(format_fixed(c.value, c.width, c.precision), c.expected);
        std::string out = "old text";
        format_fixed(c.value, c.width, c.precision, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(FormatTest, FormatFixedIgnoresTheProcessLocale) {
    // The Qt front end runs with the user's C locale; a German one prints
    // "3,14" from printf, which must not bypass the regional setting.
    const char* german[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* name : german) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    use_intl({{"sdecimal", ";"}});
    const std::string text = format_fixed(3.14159, 3, 2);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "  3;14");
}

TEST_F(FormatTest, FormatDate) {
    struct Case {
        const char* setting;  // nullptr: no sshortdate key
        int day;
        int month;
        int year;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, 4, 7, 1992, "07/04/1992"},
        {"dd.MM.yyyy", 4, 7, 1992, "04.07.1992"},
        {"M/d/yy", 4, 7, 1992, " 7/ 4/1992"},
        {"yyyy-MM-dd", 4, 7, 1992, "1992-07-04"},
        {"d/M/yy", 4, 7, 1992, " 4/ 7/1992"},
        {".dd.MM.yyyy", 4, 7, 1992, "07.04.1992"},
        {"dd-yyyy-MM", 4, 7, 1992, "04-1992-07"},
        {"MM yyyy dd", 4, 7, 1992, "07 1992 04"},
        {"yyyy.dd.MM", 4, 7, 1992, "1992.04.07"},
        // "%4d" for the year whatever the setting.
        {"yy/MM/dd", 1, 1, 999, " 999/01/01"},
        {"MM/dd/yyyy", 31, 12, -44, "12/31/ -44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(default)");
        if (c.setting != nullptr) {
            use_intl({{"sshortdate", c.setting}});
        } else {
            use_intl({});
        }
        EXPECT_EQ(format_date(c.day, c.month, c.year), c.expected);
        std::string out;
        format_date(c.day, c.month, c.year, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(FormatTest, FormatMonthSpanEndsOnTheLastDayOfTheStopMonth) {
    // Month lengths and leap years as the Julian Day conversion gives them:
    // Gregorian from 1582 October 15, Julian before (1500 is a leap year).
    struct Case {
        int start_month;
        int stop_month;
        int year;
        const char* expected;
    };
    const Case cases[] = {
        {3, 5, 1992, "03/01/1992 to 05/31/1992"},
        {2, 2, 1992, "02/01/1992 to 02/29/1992"},
        {12, 12, 1991, "12/01/1991 to 12/31/1991"},
        {1, 11, 1991, "01/01/1991 to 11/30/1991"},
        {2, 2, 1900, "02/01/1900 to 02/28/1900"},
        {2, 2, 2000, "02/01/2000 to 02/29/2000"},
        {2, 2, 1500, "02/01/1500 to 02/29/1500"},
        {2, 2, 1700, "02/01/1700 to 02/28/1700"},
        {10, 10, 1582, "10/01/1582 to 10/31/1582"},
        {1, 2, -4, "01/01/  -4 to 02/29/  -4"},
        // A stop month past December ends the year.
        {1, 13, 1992, "01/01/1992 to 12/31/1992"},
        // Month 0 is the December before.
        {1, 0, 1992, "01/01/1992 to 12/31/1991"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start_month << "-" << c.stop_month << " " << c.year);
        EXPECT_EQ(format_month_span(c.start_month, c.stop_month, c.year), c.expected);
    }
    use_intl({{"sshortdate", "dd.MM.yyyy"}});
    EXPECT_EQ(format_month_span(4, 6, 1992), "01.04.1992 to 30.06.1992");
    std::string out;
    format_month_span(2, 2, 1992, out);
    EXPECT_EQ(out, "01.02.1992 to 29.02.1992");
}

TEST_F(FormatTest, FormatYearSpan) {
    EXPECT_EQ(format_year_span(1991, 1991), "1991");
    EXPECT_EQ(format_year_span(1991, 1992), "1991 to 1992");
    std::string out;
    format_year_span(1000, 3000, out);
    EXPECT_EQ(out, "1000 to 3000");
}

TEST_F(FormatTest, FormatHoursMinutes) {
    struct Case {
        double hours;
        const char* leading_zero;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {-1.0, "0", ":", "None "},
        {-1.0, "1", ".", "None "},
        {-2.25, "0", ":", " 2:15"},
        {23.999, "1", ":", "24:00"},
        {6.5, "0", ":", " 6:30"},
        {6.5, "1", ":", "06:30"},
        {6.5, "0", ".", " 6.30"},
        // Half a minute rounds up: 0.125 h is exactly 7.5 minutes.
        {0.125, "1", ":", "00:08"},
        {12.0 + 7.49 / 60.0, "0", ":", "12:07"},
        // Only exactly -1 means no time.
        {-1.0000001, "0", ":", " 1:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hours << " itlzero " << c.leading_zero << " stime " << c.separator);
        use_intl({{"itlzero", c.leading_zero}, {"stime", c.separator}});
        EXPECT_EQ(format_hours_minutes(c.hours), c.expected);
        std::string out;
        format_hours_minutes(c.hours, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(FormatTest, FormatDmsAndDm) {
    struct Case {
        double value;
        bool degrees;
        const char* dms;
        const char* dm;
    };
    const Case cases[] = {
        {-12.5, true,
         "-12\xB0"
         "30'00\"",
         "-12\xB0"
         "30'"},
        {5.2101, false, "  5h12m36s", "  5h12m"},
        // The seconds round to 60 and carry twice.
        {59.9999, true,
         " 60\xB0"
         "00'00\"",
         " 60\xB0"
         "00'"},
        {23.99999, false, " 24h00m00s", " 24h00m"},
        {0.0, true,
         " 0\xB0"
         "00'00\"",
         " 0\xB0"
         "00'0"},
        // The sign survives the rounding to zero.
        {-0.0001, true,
         "-0\xB0"
         "00'00\"",
         "-0\xB0"
         "00'0"},
        {-0.0001, false, "- 0h00m00s", "- 0h00m"},
        // Not from the worked examples: minutes are truncated in the short
        // form (12m59s stays 12m); angles of three digits.
        {5.2164, false, "  5h12m59s", "  5h12m"},
        {359.5, true,
         " 359\xB0"
         "30'00\"",
         " 359\xB0"
         "30"},
        {-7.25, false, "- 7h15m00s", "- 7h15m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << (c.degrees ? " degrees" : " hours"));
        EXPECT_EQ(format_dms(c.value, c.degrees), c.dms);
        EXPECT_EQ(format_dm(c.value, c.degrees), c.dm);
        std::string out;
        format_dms(c.value, c.degrees, out);
        EXPECT_EQ(out, c.dms);
        format_dm(c.value, c.degrees, out);
        EXPECT_EQ(out, c.dm);
    }
}

TEST_F(FormatTest, AnglesIgnoreTheRegionalSettings) {
    use_intl({{"sdecimal", ","}, {"stime", "."}, {"iLzero", "0"}, {"itlzero", "1"}});
    EXPECT_EQ(format_dms(5.2101, false), "  5h12m36s");
    EXPECT_EQ(format_dms(-12.5, true), "-12\xB0"
                                       "30'00\"");
}

}  // namespace
}  // namespace obk
