// Validation tables, check_fields and the field helpers, on dialogs built
// from small templates of edit fields.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"
#include "dialog_fixture.h"

namespace obk::test {
namespace {

// One documented row: the id of an edit field, the smallest and largest value it accepts, both
// included, and the number of the string shown when a value lies outside.
struct Row {
    int control;
    int minimum;
    int maximum;
    int message;
};

// Pairs the documented rows with the table the program uses. The table is referred to by pointer,
// not copied, so it has to outlive this object.
struct ExpectedTable {
    const char* name;
    std::vector<Row> rows;
    const FieldCheck* table;
    std::size_t size;
};

// The template takes N from the array's type, so tables of different lengths end up as one struct
// type and fit in one vector.
template <std::size_t N>
ExpectedTable expect(const char* name, std::vector<Row> rows,
                     const std::array<FieldCheck, N>& table) {
    return ExpectedTable{name, std::move(rows), table.data(), N};
}

// The validation tables as the dialogs' documentation gives them.
std::vector<ExpectedTable> expected_tables() {
    // The five date and time rows shared by several movie dialogs. Year, month, day, hour and
    // minute have messages 53 to 57.
    const std::vector<Row> date_time = {{113, 1000, 3000, 53},
                                        {114, 1, 12, 54},
                                        {115, 1, 31, 55},
                                        {116, 0, 23, 56},
                                        {117, 0, 59, 57}};
    // Adds a dialog's own rows after the shared ones. It works on a copy, so date_time stays
    // unchanged for the next call.
    auto with = [&date_time](std::vector<Row> more) {
        std::vector<Row> rows = date_time;
        rows.insert(rows.end(), more.begin(), more.end());
        return rows;
    };
    // The order of this list matters: a later test takes DIAL_DN_MOVIE from it by index 8.
    return {
        expect("DIAL_YEAR", {{113, 1000, 3000, 53}}, YEAR_CHECKS),
        expect("DIAL_YEAR_MONTH", {{113, 1000, 3000, 53}, {115, 1, 12, 54}}, YEAR_MONTH_CHECKS),
        expect("DIAL_YEAR_MR", {{113, 1000, 3000, 53}, {115, 1, 12, 54}, {117, 1, 12, 54}},
               YEAR_MR_CHECKS),
        expect("DIAL_YEAR_RANGE", {{115, 1000, 3000, 53}, {117, 1000, 3000, 53}},
               YEAR_RANGE_CHECKS),
        expect("DIAL_PLANETS", {{113, 1000, 3000, 53}, {115, 1, 12, 54}, {117, 1, 12, 54}},
               PLANETS_CHECKS),
        expect("DIAL_PLANET_ANGLE", {{113, 1000, 3000, 53}, {115, 1, 12, 54}}, PLANET_ANGLE_CHECKS),
        expect("DIAL_PLANET_APSIDES", {{128, 1000, 3000, 53}, {130, 1000, 3000, 53}},
               PLANET_APSIDES_CHECKS),
        expect("DIAL_JM_GRAPH", {{113, 1000, 3000, 53}, {114, 1, 12, 54}}, JM_GRAPH_CHECKS),
        expect("DIAL_DN_MOVIE", date_time, DN_MOVIE_CHECKS),
        expect("DIAL_JM_MOVIES", with({{140, -64, 64, 60}}), JM_MOVIES_CHECKS),
        expect("DIAL_EC_MOVIES", with({{140, -64, 64, 60}, {142, 5, 90, 61}}), EC_MOVIES_CHECKS),
        expect("DIAL_PL_MOVIE", with({{150, -64, 64, 60}, {153, 5, 90, 61}}), PL_MOVIE_CHECKS),
        expect("DIAL_BS_MOVIE", {{113, -4000, 32000, 105}, {140, -64, 64, 60}, {142, 5, 90, 61}},
               BS_MOVIE_CHECKS),
        expect("DIAL_SET_LOCATION",
               {{117, 0, 90, 110},
                {118, 0, 59, 112},
                {120, 0, 59, 113},
                {127, 0, 180, 111},
                {128, 0, 59, 112},
                {130, 0, 59, 113},
                {138, -400, 8900, 115}},
               SET_LOCATION_CHECKS),
    };
}

DialogTemplate fields_template(const std::vector<Row>& rows) {
    DialogTemplate dialog;
    dialog.name = "FIELDS";
    for (const Row& row : rows) {
        ControlSpec desc;
        desc.id = row.control;
        desc.kind = ControlKind::edit;
        dialog.controls.push_back(desc);
    }
    return dialog;
}

// Adds to the desktop fixture a dialog built from rows and a checker that turns what check_fields
// did into one number. A test can then compare that number with the message it expects.
class FieldsTest : public DialogTest {
protected:
    // A dialog of plain edit fields whose procedure does nothing.
    HeadlessDialog fields(const std::vector<Row>& rows) {
        return HeadlessDialog(desk, fields_template(rows),
                              [](Dialog&, const DialogEvent&) { return false; });
    }

    // check_fields on a copy of `table`; the number of the message shown
    // (compared by its text), 0 for none.
    int check(HeadlessDialog& dialog, const FieldCheck* table, std::size_t size, int expected = 0) {
        // check_fields writes each parsed number into the table's value member, so it gets a copy
        // and the shared table stays untouched.
        std::vector<FieldCheck> copy(table, table + size);
        desk.clear_message_boxes();
        bool failed = false;
        check_fields(dialog, static_cast<int>(size), copy.data(), failed);
        const int shown = static_cast<int>(desk.message_boxes().size());
        EXPECT_EQ(failed, shown == 1);
        EXPECT_LE(shown, 1);
        if (shown == 0) {
            for (std::size_t k = 0; k < size; ++k) {
                std::int16_t typed = 0;
                EXPECT_TRUE(parse_field_integer(*dialog.text(copy[k].control), typed));
                EXPECT_EQ(copy[k].value, typed);
            }
            return 0;
        }
        EXPECT_EQ(desk.message_boxes()[0].caption, "Orbisk - Error");
        const std::string& text = desk.message_boxes()[0].text;
        // A wrong message gives -1, which no caller expects, so the caller's comparison fails.
        return text == load_string(expected) ? expected : -1;
    }
};

// Starts with every field at its minimum, which must pass, then moves one field at a time to
// minimum - 1, maximum and maximum + 1. For field 113 of DIAL_YEAR these are 999, 3000 and 3001,
// giving messages 53, 0 and 53.
TEST_F(FieldsTest, EveryTableMatchesItsDocumentedRowsAtTheirBoundaries) {
    for (const ExpectedTable& expected : expected_tables()) {
        SCOPED_TRACE(expected.name);
        ASSERT_EQ(expected.size, expected.rows.size());
        for (std::size_t k = 0; k < expected.size; ++k) {
            EXPECT_EQ(expected.table[k].control, expected.rows[k].control) << "row " << k;
        }
        HeadlessDialog dialog = fields(expected.rows);
        for (const Row& row : expected.rows) {
            dialog.set_text(row.control, std::to_string(row.minimum));
        }
        EXPECT_EQ(check(dialog, expected.table, expected.size), 0);
        for (const Row& row : expected.rows) {
            SCOPED_TRACE(row.control);
            const std::string minimum = std::to_string(row.minimum);
            for (const auto& [typed, message] :
                 std::vector<std::pair<int, int>>{{row.minimum - 1, row.message},
                                                  {row.maximum, 0},
                                                  {row.maximum + 1, row.message}}) {
                dialog.set_text(row.control, std::to_string(typed));
                EXPECT_EQ(check(dialog, expected.table, expected.size, message), message) << typed;
                if (message != 0) {
                    EXPECT_EQ(dialog.focused_control(), row.control);
                    EXPECT_TRUE(dialog.text_selected(row.control));
                }
            }
            // Back to a valid value, so that the next field is the only one that can fail.
            dialog.set_text(row.control, minimum);
        }
    }
}

// Two messages separate two kinds of error. 32767 and -32768 are the limits of 16 bits, so they
// are numbers and fail only the range; one step further, 32768 and -32769 are not accepted as
// numbers. Blanks around the digits and a plus sign are allowed; blanks inside, separators and
// exponents are not.
TEST_F(FieldsTest, TextThatIsNotASixteenBitIntegerIsAnInvalidNumber) {
    // (text of the binary star year, message): 59 "Invalid number",
    // 105 the year range of DIAL_BS_MOVIE.
    const std::vector<std::pair<std::string, int>> cases = {
        {"-4000", 0},  {"32000", 0},  {"32001", 105},      {"32767", 105},
        {"32768", 59}, {"40000", 59}, {"-32768", 105},     {"-32769", 59},
        {"", 59},      {"   ", 59},   {"1,992", 59},       {"1992a", 59},
        {"19 92", 59}, {"+1992", 0},  {"  1992  ", 0},     {"-", 59},
        {"0x10", 59},  {"1e3", 59},   {"999999999999", 59}};
    const std::vector<Row> rows = {{113, -4000, 32000, 105}, {140, -64, 64, 60}, {142, 5, 90, 61}};
    HeadlessDialog dialog = fields(rows);
    dialog.set_text(140, "64");
    dialog.set_text(142, "90");
    for (const auto& [text, message] : cases) {
        dialog.set_text(113, text);
        EXPECT_EQ(check(dialog, BS_MOVIE_CHECKS.data(), BS_MOVIE_CHECKS.size(), message), message)
            << '"' << text << '"';
    }
}

// Rows are checked in table order and the first failure ends the check. Month 13 in field 114 is
// reported, though the day, hour and minute fields are wrong as well.
TEST_F(FieldsTest, OnlyTheFirstFailingRowIsReported) {
    HeadlessDialog dialog = fields(expected_tables()[8].rows);  // DIAL_DN_MOVIE
    dialog.set_text(113, "1992");
    dialog.set_text(114, "13");
    dialog.set_text(115, "x");
    dialog.set_text(116, "99");
    dialog.set_text(117, "");
    EXPECT_EQ(check(dialog, DN_MOVIE_CHECKS.data(), DN_MOVIE_CHECKS.size(), 54), 54);
    EXPECT_EQ(dialog.focused_control(), 114);
    EXPECT_TRUE(dialog.text_selected(114));
}

// The message for the user comes first, here string 58. Moving to control 999 then fails, which
// shows two more boxes and throws FatalError.
TEST_F(FieldsTest, FieldErrorOnAMissingControlIsFatal) {
    HeadlessDialog dialog = fields({{113, 0, 1, 53}});
    EXPECT_THROW(field_error(dialog, 999, 58, true), FatalError);
    const std::vector<std::string> texts = box_texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Invalid date");
    EXPECT_EQ(texts[1], "Dialog box error");
    EXPECT_EQ(texts[2].rfind("dial/", 0), 0u) << texts[2];
}

// With a comma as separator a point is accepted too, but with a point the comma ends the number:
// 5,5 gives 5. Text without a leading number fails, and so does 1e60, which is beyond the
// single-precision limit of about 3.4e38.
TEST_F(FieldsTest, RealFieldsReadTheRegionalSeparatorAndStopAtALetter) {
    // (decimal separator, text, expected value or NaN for failure); the
    // values are the single-precision numbers nearest to the text.
    const double fails = std::nan("");
    struct Case {
        const char* separator;
        const char* text;
        double value;
    };
    // 0.1 goes through float because the nearest single-precision number, about 0.10000000149, is
    // not equal to the double 0.1.
    const std::vector<Case> cases = {
        {",", "5,5", 5.5},   {",", "5.5", 5.5},   {",", "-12,25", -12.25},
        {".", "5.5", 5.5},   {".", "5,5", 5.0},   {".", "  +7.75", 7.75},
        {".", "5h30", 5.0},  {".", "h5", fails},  {".", "", fails},
        {".", "-", fails},   {".", ".5", 0.5},    {".", "0.1", static_cast<double>(0.1f)},
        {".", "nan", fails}, {".", "inf", fails}, {".", "1e60", fails},
        {".", "1e3", 1000.0}};
    HeadlessDialog dialog = fields({{136, 0, 0, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " \"" + c.text + "\"");
        desk.set_profile_string("intl", "sDecimal", c.separator);
        // Has the format code read the separator again after the profile changed.
        intl_decimal_char(true);
        dialog.set_text(136, c.text);
        // No case yields -99, so finding it afterwards shows that a refused text left value alone.
        double value = -99.0;
        bool failed = false;
        read_real_field(dialog, 136, value, failed);
        EXPECT_EQ(failed, std::isnan(c.value));
        EXPECT_EQ(value, std::isnan(c.value) ? -99.0 : c.value);
    }
}

// Width 6 with 2 decimals would put a blank before -5.00, which has five characters; the field
// shows it without. A comma as separator turns 5.5 into 5,50.
TEST_F(FieldsTest, RealFieldsAreShownWithoutBlanksInTheRegionalFormat) {
    HeadlessDialog dialog = fields({{136, 0, 0, 0}});
    show_real_field(dialog, -5.0, 6, 2, 136);
    EXPECT_EQ(*dialog.text(136), "-5.00");
    desk.set_profile_string("intl", "sDecimal", ",");
    intl_decimal_char(true);
    show_real_field(dialog, 5.5, 6, 2, 136);
    EXPECT_EQ(*dialog.text(136), "5,50");
}

// A doubled letter in the short date pattern asks for a leading zero, a single one for a blank: MM
// gives 07, M gives " 7". Month and day are decided separately, as d.MM.yy shows, and the hour
// follows iTLZero. Year and minutes do not vary.
TEST_F(FieldsTest, DateAndTimeFieldsFollowTheRegionalDigits) {
    // (sshortdate, itlzero, month, day, hour) as shown for 4 July 1992 09:05.
    struct Case {
        const char* short_date;
        const char* hour_zero;
        const char* month;
        const char* day;
        const char* hour;
    };
    const std::vector<Case> cases = {{"MM/dd/yyyy", "0", "07", "04", " 9"},
                                     {"M/d/yy", "1", " 7", " 4", "09"},
                                     {"dd.MM.yyyy", "1", "07", "04", "09"},
                                     {"d.MM.yy", "0", "07", " 4", " 9"}};
    const DialogTemplate& dn = command_dialog_template(CommandDialog::dn_movie);
    HeadlessDialog dialog(desk, dn, [](Dialog&, const DialogEvent&) { return false; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.short_date);
        desk.set_profile_string("intl", "sShortDate", c.short_date);
        desk.set_profile_string("intl", "iTLZero", c.hour_zero);
        bool day_two_digits = false;
        bool month_two_digits = false;
        intl_date_digits(true, day_two_digits, month_two_digits);
        intl_time_leading_zero(true);
        // The arguments run day, year, month, hour, minute.
        show_date_time_fields(dialog, 4, 1992, 7, 9, 5);
        EXPECT_EQ(*dialog.text(113), "1992");
        EXPECT_EQ(*dialog.text(114), c.month);
        EXPECT_EQ(*dialog.text(115), c.day);
        EXPECT_EQ(*dialog.text(116), c.hour);
        EXPECT_EQ(*dialog.text(117), "05");
    }
}

// The second number is the width: 8 in width 3 gets two blanks, while -64 fills its three places
// exactly.
TEST_F(FieldsTest, SmallNumbersKeepTheirWidths) {
    HeadlessDialog dialog = fields({{140, 0, 0, 0}, {142, 0, 0, 0}});
    show_number_field(dialog, 8, 3, 140);
    show_number_field(dialog, 5, 2, 142);
    EXPECT_EQ(*dialog.text(140), "  8");
    EXPECT_EQ(*dialog.text(142), " 5");
    show_number_field(dialog, -64, 3, 140);
    EXPECT_EQ(*dialog.text(140), "-64");
}

// Box 130 stands for bit 2, so bit n belongs to box 128 + n: bit 5 to 133, bit 10 to 138. Bits 1
// and 11 have no box and must be missing from the set read back.
TEST_F(FieldsTest, CheckBoxesMapToSetMembersFromTheirFirstBit) {
    DialogTemplate dialog;
    for (int id = 130; id <= 138; ++id) {
        ControlSpec desc;
        desc.id = id;
        desc.kind = ControlKind::check;
        dialog.controls.push_back(desc);
    }
    HeadlessDialog boxes(desk, dialog, [](Dialog&, const DialogEvent&) { return false; });
    const SmallSet set = small_set_bit(2) | small_set_bit(5) | small_set_bit(10) |
                         small_set_bit(11) | small_set_bit(1);
    set_check_boxes(boxes, set, 2, 10, 130);
    EXPECT_TRUE(checked_of(boxes, 130));
    EXPECT_FALSE(checked_of(boxes, 131));
    EXPECT_TRUE(checked_of(boxes, 133));
    EXPECT_TRUE(checked_of(boxes, 138));
    // Argument order differs from set_check_boxes: here the first box stands between the first and
    // last bit.
    EXPECT_EQ(read_check_boxes(boxes, 2, 130, 10),
              small_set_bit(2) | small_set_bit(5) | small_set_bit(10));
    // Bits 0 to 9 need ten boxes, 130 to 139, and 139 does not exist.
    EXPECT_THROW(set_check_boxes(boxes, set, 0, 9, 130), FatalError);
}

// An impossible day becomes 1, not the last day of the month: 31 April turns into 1 April. The
// month is left alone.
TEST(FixDay, ADayThatIsNotInItsMonthBecomesOne) {
    // (day, month, year, day after): February 1900 has 28 days (Gregorian),
    // February 1500 29 (Julian calendar), October 1582 lost the 5th-14th.
    const std::vector<std::array<int, 4>> cases = {
        {31, 2, 1992, 1},   {29, 2, 1992, 29}, {29, 2, 1900, 1},
        {29, 2, 1500, 29},  {31, 4, 1992, 1},  {30, 4, 1992, 30},
        {31, 12, 1992, 31}, {10, 10, 1582, 1}, {15, 10, 1582, 15}};
    for (const auto& [day, month, year, after] : cases) {
        CommandParams params;
        params.day = static_cast<std::int16_t>(day);
        params.month = static_cast<std::int16_t>(month);
        params.year = static_cast<std::int16_t>(year);
        fix_day(params);
        EXPECT_EQ(params.day, after) << day << "/" << month << "/" << year;
        EXPECT_EQ(params.month, month);
    }
}

// Seconds are cut off, so 06:00:59 reads as 6:00. The loop below then covers all 1440 minutes of a
// day.
TEST_F(DialogTest, TheClockGivesWholeMinutesWithoutRounding) {
    // (clock time, hour, minute); 23:59:59 must not become the next day.
    const std::vector<std::array<int, 5>> cases = {
        {23, 59, 59, 23, 59}, {0, 0, 0, 0, 0}, {12, 30, 0, 12, 30}, {6, 0, 59, 6, 0}};
    for (const auto& [h, m, s, hour, minute] : cases) {
        desk.set_local_time(LocalDateTime{2024, 2, 29, h, m, s});
        std::int16_t day = 0, month = 0, year = 0, hh = 0, mm = 0;
        read_clock_fields(day, month, year, hh, mm);
        EXPECT_EQ(day, 29);
        EXPECT_EQ(month, 2);
        EXPECT_EQ(year, 2024);
        EXPECT_EQ(hh, hour) << h << ":" << m << ":" << s;
        EXPECT_EQ(mm, minute) << h << ":" << m << ":" << s;
    }
    // Every minute of a day, on the minute: never one minute early.
    for (int t = 0; t < 24 * 60; ++t) {
        desk.set_local_time(LocalDateTime{1999, 12, 31, t / 60, t % 60, 0});
        std::int16_t day = 0, month = 0, year = 0, hh = 0, mm = 0;
        read_clock_fields(day, month, year, hh, mm);
        // Day, hour and minute go into one number, 312359 for the last minute, and the assert
        // stops at the first wrong one.
        ASSERT_EQ(day * 10000 + hh * 100 + mm, 31 * 10000 + (t / 60) * 100 + t % 60);
    }
}

// SetUp has already filled params for 1992, so the defaults are set again after the clock moves.
// star starts at 12 to show that it is reset to -1 too.
TEST_F(DialogTest, DefaultsComeFromTheClockAndTheTable) {
    desk.set_local_time(LocalDateTime{2031, 3, 9, 17, 45, 30});
    params.star = 12;
    set_command_defaults(params, Location{});
    EXPECT_EQ(params.year, 2031);
    EXPECT_EQ(params.month, 3);
    EXPECT_EQ(params.day, 9);
    EXPECT_EQ(params.hour, 17);
    EXPECT_EQ(params.minute, 45);
    EXPECT_EQ(params.stop_year, 2031);
    EXPECT_EQ(params.binary_year, 2031);
    EXPECT_EQ(params.stop_month, 12);
    EXPECT_EQ(params.time_speed, 64);
    EXPECT_EQ(params.view_angle, 90);
    EXPECT_EQ(params.star, -1);
    // Runs to 12, past the highest member of both sets, and also covers 0 and 1 below the planets.
    // sky_objects has 0 to 11 without the Earth, body 2.
    for (int body = 0; body <= 12; ++body) {
        EXPECT_EQ(small_set_has(params.planets, body), body >= 2 && body <= 10) << body;
        EXPECT_EQ(small_set_has(params.sky_objects, body), body <= 11 && body != 2) << body;
    }
    EXPECT_EQ(params.moons, 0xFFFFu);
    EXPECT_EQ(params.dn_step, 4);
    EXPECT_EQ(params.main_planet, 3);
    EXPECT_EQ(params.tracked_body, 0);
    EXPECT_EQ(params.free_view, 1);
    EXPECT_TRUE(params.label_moons);
    EXPECT_TRUE(params.label_planets);
    EXPECT_FALSE(params.turbo);
}

}  // namespace
}  // namespace obk::test
