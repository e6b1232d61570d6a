// Lines of CITIES.DAT the format reads but the program cannot use as they
// stand: values held in range, a last line cut short left out, control
// characters never shown, the cities past the limit left out, each load
// saying so once with the file and the first line concerned.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "../support/program_run.h"
#include "base/string_table.h"
#include "city_fixture.h"
#include "desktop/headless/headless_dialog.h"
#include "location/set_location_dialog.h"

namespace obk::testing {
namespace {

// The tests write a CITIES.DAT whose lines are out of range, cut short or past the size limit,
// load it, and compare the city table, the recorded message boxes and the modified flag with what
// each line should give. The table and the list of boxes both outlive a load, so tests that load
// several files empty them in between. A load reports through one box, which warning_detail turns
// into a plain string for searching. The last test runs the whole program instead, with
// ORBISK_HOME naming a scratch data folder, and reads the same warning from standard error.
constexpr const char* WARNING = "Some lines of the city location database were read with changes";

// The one box of the load, which must be the warning; empty when there is
// none or another.
std::string warning_detail(const std::vector<std::string>& boxes) {
    // rfind with position 0 can match only at the start, so this is a prefix test. A second box
    // also gives the empty string, so a caller that asserts a non-empty result has checked the
    // number of boxes too.
    if (boxes.size() != 1 || boxes[0].rfind(WARNING, 0) != 0) {
        return {};
    }
    return boxes[0];
}

TEST_F(CityFileTest, OddLinesLoadHeldInRangeWithOneWarning) {
    struct Case {
        const char* what;
        std::string line;  // the third line of the file, after Paris
        // A part of the message, not all of it: some cases leave out the line number, which the
        // loop checks for every case.
        const char* said;
        // The city kept (null: none), as it is written back.
        const char* kept;
    };
    // Degrees past the limit also clear the minutes and seconds: 95 10' becomes 90 0', since 90
    // 10' would still lie past the pole. With degrees in range only the smaller parts are held, so
    // 10 75' 60" becomes 10 59' 59". A short line is dropped only when it is the last one without
    // a line end; elsewhere its missing fields read as zero and west.
    const Case cases[] = {
        {"a last line cut short", "Ouagadougou         |12|21|58|N|  1|31",
         "line 3: the last line is cut short (only 7 of the 11 fields); it is left out", nullptr},
        {"a huge time zone", "Far                 |10| 0| 0|N|  5| 0| 0|E|  10|1e300\n",
         "line 3: a time zone of 1e+300 hours, taken as 14",
         "Far                 |10| 0| 0|N|  5| 0| 0|E|  10|14.00"},
        {"a zone far west", "West                |10| 0| 0|N|  5| 0| 0|W|  10|-99.5\n",
         "a time zone of -99.5 hours, taken as -12",
         "West                |10| 0| 0|N|  5| 0| 0|W|  10|-12.00"},
        {"control characters", "Bad\x1b[31mTown\x07|10| 0| 0|N|  5| 0| 0|E|  10|1.00\n",
         "line 3: control characters in the name, shown as '?'",
         "Bad?[31mTown?       |10| 0| 0|N|  5| 0| 0|E|  10|1.00"},
        {"a latitude past the pole", "Pole                |95|10| 0|N|  5| 0| 0|E|  10|1.00\n",
         "a latitude of 95 10' 0\", taken as 90 0' 0\"",
         "Pole                |90| 0| 0|N|  5| 0| 0|E|  10|1.00"},
        {"minutes and seconds past 59", "Sixty               |10|75|60|N|  5| 0| 0|E|  10|1.00\n",
         "a latitude of 10 75' 60\", taken as 10 59' 59\"",
         "Sixty               |10|59|59|N|  5| 0| 0|E|  10|1.00"},
        {"a longitude past 180", "Wide                |10| 0| 0|N|200| 0| 0|E|  10|1.00\n",
         "a longitude of 200 0' 0\", taken as 180 0' 0\"",
         "Wide                |10| 0| 0|N|180| 0| 0|E|  10|1.00"},
        {"negative degrees", "Minus               |-33| 0| 0|S|  5| 0| 0|E|  10|1.00\n",
         "a latitude of -33 0' 0\", taken as 0 0' 0\"",
         "Minus               | 0| 0| 0|S|  5| 0| 0|E|  10|1.00"},
        {"an elevation on no mountain", "High                |10| 0| 0|N|  5| 0| 0|E|30000|1.00\n",
         "an elevation of 30000 m, taken as 8900",
         "High                |10| 0| 0|N|  5| 0| 0|E|8900|1.00"},
        {"too few fields, not last", "Short|10|0|0|N\n", "line 3: only 5 of the 11 fields",
         "Short               |10| 0| 0|N|  0| 0| 0|W|   0|0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves the whole loop, so a box left from the case before would make two and
        // fail warning_detail.
        free_cities();
        headless.clear_message_boxes();
        load(std::string("Paris\n") + PARIS + c.line);
        const std::string detail = warning_detail(box_texts());
        ASSERT_FALSE(detail.empty()) << ::testing::PrintToString(box_texts());
        EXPECT_NE(detail.find(cities_path().string() + ", line 3: "), std::string::npos) << detail;
        EXPECT_NE(detail.find(c.said), std::string::npos) << detail;
        const std::vector<CityRecord>& cities = city_table().cities;
        // Asserted rather than expected, because cities[1] is read below and exists only when the
        // line was kept.
        ASSERT_EQ(cities.size(), c.kept == nullptr ? 1u : 2u);
        EXPECT_STREQ(cities[0].name, "Paris");
        if (c.kept != nullptr) {
            // Comparing the written form checks the held values, the replaced characters and the
            // padding of the name to 20 columns in one step.
            EXPECT_EQ(format_city_line(cities[1]), c.kept);
        }
        // Holding a value in range is not an edit: the table still counts as unchanged after the
        // load.
        EXPECT_FALSE(cities_modified());
    }
}

TEST_F(CityFileTest, ManyOddLinesGiveOneWarningNamingTheFirst) {
    load(std::string("Paris\n") + PARIS + NEW_YORK +
         "A|10|0|0|N|5|0|0|E|10|40\nB|99|0|0|N|5|0|0|E|10|1\nC|10|0|0|N|5|0|0|E|10|-40\n");
    const std::string detail = warning_detail(box_texts());
    ASSERT_FALSE(detail.empty()) << ::testing::PrintToString(box_texts());
    EXPECT_NE(detail.find(", line 4: a time zone of 40 hours, taken as 14 (3 odd lines in all)"),
              std::string::npos)
        << detail;
    EXPECT_EQ(city_table().count(), 5u);
}

TEST_F(CityFileTest, SoundFilesAndALastLineWithoutItsEndLoadSilently) {
    // The second text lacks only its final line end. All eleven fields are there, so it is not
    // taken for a line cut short.
    for (const std::string& bytes :
         {std::string("Paris\n") + PARIS + NEW_YORK,
          std::string("Paris\n") + PARIS +
              "Sydney              |33|52| 4|S|151|12|26|E|  58|10.00"}) {
        free_cities();
        headless.clear_message_boxes();
        load(bytes);
        EXPECT_TRUE(box_texts().empty()) << ::testing::PrintToString(box_texts());
        EXPECT_EQ(city_table().count(), 2u);
    }
}

// `count` cities "City 1", "City 2", ... in the file's format.
std::string numbered_cities(int count) {
    std::string text = "City 1\n";
    for (int k = 1; k <= count; ++k) {
        CityRecord city;
        copy_city_name(city.name, "City " + std::to_string(k));
        // The remainder keeps the latitude within 0 to 89, so no line earns a warning of its own;
        // City 1365 gets 15.
        city.lat_deg = static_cast<std::int16_t>(k % 90);
        city.lon_hemisphere = HEMISPHERE_EAST;
        text += format_city_line(city) + "\n";
    }
    return text;
}

TEST_F(CityFileTest, CitiesPastTheLimitAreLeftOutAndTheFileIsKept) {
    const std::string bytes = numbered_cities(1400);
    load(bytes);
    ASSERT_EQ(city_table().count(), CITY_LIMIT);
    EXPECT_STREQ(city_table().cities.back().name, "City 1365");
    const std::string detail = warning_detail(box_texts());
    EXPECT_NE(detail.find(cities_path().string() +
                          ", line 1367: the database holds at most 1365 cities; this line and "
                          "the ones after it are left out"),
              std::string::npos)
        << detail;
    // A save would lose the 35 cities left out: the file read stays.
    headless.clear_message_boxes();
    EXPECT_FALSE(save_cities());
    EXPECT_EQ(read_cities(), bytes);
    // The boxes were emptied before the save, so this one comes from the refusal and not from the
    // load.
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("it holds more than 1365 cities"), std::string::npos)
        << box_texts()[0];
    // No new city goes past the limit; a city there can still change.
    EXPECT_FALSE(store_city(false, "City 1400", 1, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST,
                            0.0, 0));
    EXPECT_EQ(city_table().count(), CITY_LIMIT);
    // A name already in the table takes no new place. City 7 is at index 6, and its latitude goes
    // from 7 to 1.
    EXPECT_TRUE(
        store_city(false, "City 7", 1, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST, 0.0, 0));
    EXPECT_EQ(city_table().cities[6].lat_deg, 1);
}

TEST_F(CityFileTest, TheShippedFilePastTheLimitSavesTheCitiesHeldOnly) {
    std::ofstream(shipped_path(), std::ios::binary) << numbered_cities(1366);
    Location site{};
    // No user's copy has been written in this test, so the load falls back to the shipped file,
    // one city over the limit.
    load_cities(site);
    ASSERT_EQ(city_table().count(), CITY_LIMIT);
    // The user's copy is new: nothing is lost by writing the cities held.
    ASSERT_TRUE(save_cities());
    // numbered_cities builds its lines with format_city_line, so the saved file can be compared
    // byte for byte.
    EXPECT_EQ(read_cities(), numbered_cities(1365));
}

TEST_F(CityFileTest, TheDialogRefusesANewCityWhenTheDatabaseIsFull) {
    // Exactly as many cities as fit: the table is full although nothing was left out.
    load(numbered_cities(1365));
    headless.clear_message_boxes();
    Location site{};
    headless.queue_dialog_script([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Brand New");
        // A new name sets the fields to zeros, which are valid entries, so the full table is the
        // only ground for refusing.
        dialog.press(DIALOG_OK);
        // Refused: the dialog stays open, the name focused.
        EXPECT_FALSE(dialog.ended());
        EXPECT_EQ(dialog.focused_control(), CONTROL_CITY_NAME);
        dialog.press(DIALOG_CANCEL);
    });
    run_set_location(site);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "The city location database is full: no more cities can be added");
    EXPECT_EQ(city_table().count(), CITY_LIMIT);
    EXPECT_EQ(find_city("Brand New"), nullptr);
    EXPECT_FALSE(cities_modified());
}

// The command line: the warning once on standard error, the report made,
// no control character in what it prints.
TEST(CityFileCommandLine, OddLinesAreWarnedOnStandardErrorAndNeverPrinted) {
    ScratchDir home{"orbisk_odd_cities"};
    // The program gets a copy of the whole data folder, so replacing CITIES.DAT below leaves the
    // real one alone.
    std::filesystem::copy(ORBISK_DATA_DIR, home.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::ofstream(home / "CITIES.DAT", std::ios::binary)
        << std::string("Bad\x1b]0;owned\x07Town\n") + PARIS +
               "Bad\x1b]0;owned\x07Town|10|0|0|N|5|0|0|E|10|1e300\n";
    const char* before = std::getenv("ORBISK_HOME");
    // Copied before setenv, which may change or free the text that getenv points to.
    const std::string kept = before != nullptr ? before : "";
    setenv("ORBISK_HOME", home.string().c_str(), 1);
    const ProgramRun r = run_orbisk({"report", "seasons", "--from", "2024", "--to", "2024"});
    if (before != nullptr) {
        setenv("ORBISK_HOME", kept.c_str(), 1);
    } else {
        // A variable that was not set must be removed again: an empty one is not the same to a
        // later getenv.
        unsetenv("ORBISK_HOME");
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "orbisk: " + (home / "CITIES.DAT").string() +
                         ", line 3: control characters in the name, shown as '?', a time zone "
                         "of 1e+300 hours, taken as 14\n");
    ASSERT_FALSE(r.lines.empty());
    // The escape and bell characters each become '?', while the printable characters between them
    // stay.
    EXPECT_EQ(r.lines[0].rfind("Bad?]0;owned?Town", 0), 0u) << r.lines[0];
    EXPECT_NE(r.lines[1].find("UT +  14.00 hours"), std::string::npos) << r.lines[1];
    for (const std::string& line : r.lines) {
        EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) {
            // With a signed char, bytes from 0x80 up would be negative and pass for control
            // characters below 0x20.
            const auto byte = static_cast<unsigned char>(ch);
            return (byte < 0x20 && ch != '\t' && ch != '\f' && ch != '\r') || byte == 0x7F;
        })) << ::testing::PrintToString(line);
    }
}

}  // namespace
}  // namespace obk::testing
