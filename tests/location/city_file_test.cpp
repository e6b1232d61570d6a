// CITIES.DAT: reading, the table, the current city, saving and its failures.
#include <stdlib.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "city_fixture.h"

namespace obk::testing {
namespace {

// The first line matches the city without regard to case. The site takes the spelling of the city
// line, "Sydney", while current_city_name keeps the text of the first line, "sydney".
TEST_F(CityFileTest, FirstLineNamesTheCurrentCityAndSetsTheSite) {
    const Location site = load(std::string("sydney\n") + NEW_YORK + SYDNEY);
    EXPECT_STREQ(site.name, "Sydney");
    EXPECT_EQ(current_city_name(), "sydney");
    // Degrees, minutes and seconds are joined into one positive number, 33 + 0.8667 + 0.0011 =
    // 33.8678; south is told by the hemisphere alone.
    EXPECT_NEAR(site.latitude, 33 + 52 / 60.0 + 4 / 3600.0, 1e-12);
    EXPECT_EQ(site.lat_hemisphere, LAT_SOUTH);
    EXPECT_NEAR(site.longitude, 151 + 12 / 60.0 + 26 / 3600.0, 1e-12);
    EXPECT_EQ(site.lon_hemisphere, LON_EAST);
    EXPECT_EQ(site.time_zone, 10.0);
    EXPECT_EQ(site.elevation, 58);
    EXPECT_FALSE(cities_modified());
    EXPECT_TRUE(headless.message_boxes().empty());
}

TEST_F(CityFileTest, UnknownFirstLineMakesTheFirstCityCurrentUnmodified) {
    const Location site = load(std::string("Atlantis\n") + PARIS + NEW_YORK);
    EXPECT_STREQ(site.name, "Paris");
    EXPECT_EQ(current_city_name(), "Paris");
    EXPECT_FALSE(cities_modified());
    ask_save_cities();
    EXPECT_TRUE(headless.message_boxes().empty());
}

TEST_F(CityFileTest, SiteFieldsOnlyAreSetLeavingTheViewAlone) {
    write_cities(std::string("Paris\n") + PARIS);
    Location site{};
    site.view_angle = 45;
    site.time_speed = -8;
    site.turbo = 1;
    load_cities(site);
    EXPECT_STREQ(site.name, "Paris");
    EXPECT_EQ(site.view_angle, 45);
    EXPECT_EQ(site.time_speed, -8);
    EXPECT_EQ(site.turbo, 1);
}

TEST_F(CityFileTest, EmptyOrBlankNameEndsTheListAndTheNextSaveDropsTheRest) {
    // Four ways to end the list: a bare line end, a CRLF, blanks only, and a blank name before
    // otherwise good fields. New York stands after each and must not be read.
    for (const char* end : {"\n", "\r\n", "   \n", "  |10|0|0|N|0|0|0|W|0|0\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(end)));
        free_cities();
        load(std::string("Paris\n") + PARIS + end + NEW_YORK);
        EXPECT_EQ(table_names(), std::vector<std::string>{"Paris"});
        // No edit was made, yet save_cities rewrites the file from the table: the mark matters to
        // ask_save_cities, not here.
        ASSERT_TRUE(save_cities());
        EXPECT_EQ(read_cities(), std::string("Paris\n") + PARIS);
    }
}

TEST_F(CityFileTest, FileWithoutCitiesFallsBackToNoName) {
    // In turn: a first line with no city after it, a blank line that ends the list before "Lost"
    // is reached, and an empty file.
    for (const char* file : {"Paris\n",
                             "Paris\n\n"
                             "Lost|1|2|3|N|4|5|6|E|7|8\n",
                             ""}) {
        SCOPED_TRACE(file);
        free_cities();
        const Location site = load(file);
        EXPECT_EQ(table_names(), std::vector<std::string>{"No name"});
        EXPECT_STREQ(site.name, "No name");
        EXPECT_EQ(current_city_name(), "No name");
        EXPECT_EQ(site.lon_hemisphere, LON_WEST);
        EXPECT_FALSE(cities_modified());
    }
    // A file that can be read but holds no city is no error, so no box appears, unlike with a
    // missing file.
    EXPECT_TRUE(headless.message_boxes().empty());
}

TEST_F(CityFileTest, MissingOrUnreadableFileShowsMessageAndLeavesNoName) {
    // Missing, then a directory where the file should be (opens, cannot be read).
    for (bool directory_instead : {false, true}) {
        free_cities();
        headless.clear_message_boxes();
        if (directory_instead) {
            fs::create_directory(cities_path());
        }
        Location site{};
        load_cities(site);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Cannot load city location database"});
        EXPECT_EQ(table_names(), std::vector<std::string>{"No name"});
        EXPECT_STREQ(site.name, "No name");
        EXPECT_EQ(site.latitude, 0.0);
        EXPECT_EQ(site.lat_hemisphere, LAT_NORTH);
        EXPECT_EQ(site.lon_hemisphere, LON_WEST);
    }
}

TEST_F(CityFileTest, SameNameTwiceLoadsTwiceAndAnEditChangesTheFirstOnly) {
    load(std::string("Paris\n") + PARIS + "PARIS|33|39|40|N| 95|33|19|W| 180|-6.00\n");
    ASSERT_EQ(table_names(), (std::vector<std::string>{"Paris", "PARIS"}));
    // The edit looks its city up by name without regard to case and takes the first match, so the
    // elevation 99 lands in cities[0] and the new spelling replaces the old one.
    store_city(false, "paris", 48, 51, 24, HEMISPHERE_NORTH, 2, 21, 8, HEMISPHERE_EAST, 1.0, 99);
    const std::vector<CityRecord>& cities = city_table().cities;
    ASSERT_EQ(cities.size(), 2u);
    EXPECT_STREQ(cities[0].name, "paris");
    EXPECT_EQ(cities[0].elevation, 99);
    EXPECT_EQ(cities[1].elevation, 180);
    EXPECT_EQ(cities[1].lon_deg, 95);
    EXPECT_TRUE(cities_modified());
    EXPECT_EQ(current_city_name(), "Paris");
}

TEST_F(CityFileTest, NamesAreFoundWithoutRegardToCaseAfterSqueezing) {
    load(std::string("Paris\n") + NEW_YORK + PARIS + "M\xFCnchen|48|8|0|N|11|35|0|E|519|1.00\n");
    struct Case {
        const char* query;
        const char* found;  // null: not found
    };
    // Queries are in ISO 8859-1, the encoding of names in the table, so 0xDC and 0xFC are the two
    // cases of one letter. Blanks at the ends are dropped before comparing.
    const Case cases[] = {
        {"New York", "New York"},
        {"  new   york  ", "New York"},
        {"NEW YORK", "New York"},
        {"new \t york", "New York"},  // a run shrinks to its last character, a blank
        {"new\tyork", nullptr},       // a single tab stays a tab
        {"New Yor", nullptr},
        {"M\xDCNCHEN", "M\xFCnchen"},  // accented capitals of ISO 8859-1
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const CityRecord* city = find_city(c.query);
        if (c.found == nullptr) {
            EXPECT_EQ(city, nullptr);
        } else {
            ASSERT_NE(city, nullptr);
            EXPECT_STREQ(city->name, c.found);
        }
    }
}

TEST_F(CityFileTest, LongNamesAreCutToTwentyCharacters) {
    // 25 characters, in the first line and in a city line; the cut leaves no
    // trailing blank, so the stored name is found again by its own text.
    const std::string name25 = "Abcdefghijklmnopqrs tuvwx";
    const Location site = load(name25 + "\n" + name25 + "|1|2|3|N|4|5|6|E|7|1.5\n" +
                               "Twenty characters ok plus more|0|0|0|N|0|0|0|W|0|0\n");
    // The 20th character of the first name is a blank, so the cut at 20 leaves 19 letters. The
    // second name fills all 20.
    EXPECT_EQ(table_names(),
              (std::vector<std::string>{"Abcdefghijklmnopqrs", "Twenty characters ok"}));
    EXPECT_STREQ(site.name, "Abcdefghijklmnopqrs");
    // All 25 characters are given again with the values already stored. The name is cut the same
    // way and finds its city, so nothing is added, and equal values do not set the mark.
    store_city(false, name25, 1, 2, 3, HEMISPHERE_NORTH, 4, 5, 6, HEMISPHERE_EAST, 1.5, 7);
    EXPECT_EQ(city_table().count(), 2u);
    EXPECT_FALSE(cities_modified());
}

TEST_F(CityFileTest, SavedLinesHaveTheRecordFormat) {
    // The written form: "%-20s|%2d|%2d|%2d|%c|%3d|%2d|%2d|%c|%4d|%2.2f".
    struct Case {
        CityRecord city;
        const char* line;
    };
    // A record lists the time zone before the elevation, but the line has them the other way
    // round: {-5.0, 10} becomes "  10|-5.00". In the last case latitude code 3 comes out as S and
    // longitude code 0 as E, and 0.125, halfway between two values, rounds to the even 0.12.
    const Case cases[] = {
        {{"New York", 40, 42, 51, 0, 74, 0, 23, 2, -5.0, 10},
         "New York            |40|42|51|N| 74| 0|23|W|  10|-5.00"},
        {{"Kathmandu", 27, 42, 5, 0, 85, 19, 0, 3, 5.75, 1337},
         "Kathmandu           |27|42| 5|N| 85|19| 0|E|1337|5.75"},
        {{"Ushuaia", 54, 48, 0, 1, 68, 18, 0, 2, -3.0, -4},
         "Ushuaia             |54|48| 0|S| 68|18| 0|W|  -4|-3.00"},
        {{"Twenty characters ok", 0, 0, 0, 0, 180, 0, 0, 3, 12.0, 0},
         "Twenty characters ok| 0| 0| 0|N|180| 0| 0|E|   0|12.00"},
        // Codes other than south/west are written as north/east.
        {{"Odd codes", 1, 0, 0, 3, 1, 0, 0, 0, 0.125, 0},
         "Odd codes           | 1| 0| 0|S|  1| 0| 0|E|   0|0.12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_city_line(c.city), c.line);
    }
}

// Puts the C library's numbers in a locale with a decimal comma: an installed
// one, else one compiled into `directory` from the system's locale sources.
// False when the system has neither.
bool use_comma_locale(const fs::path& directory) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            return true;
        }
    }
    const fs::path compiled = directory / "locales";
    fs::create_directories(compiled);
    // localedef may end with warnings (status 1) and still write the locale.
    const std::string command = "localedef -c -i de_DE -f UTF-8 '" +
                                (compiled / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // Only a process that could not be created counts as failure here; whether a usable locale was
    // written is decided by setlocale below.
    if (std::system(command.c_str()) == -1) {
        return false;
    }
    ::setenv("LOCPATH", compiled.c_str(), 1);
    // The C library consults LOCPATH during this call, so the variable is set just around it; the
    // locale stays loaded afterwards.
    const bool found = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    ::unsetenv("LOCPATH");
    return found;
}

TEST_F(CityFileTest, SavingWritesADecimalPointUnderACommaLocale) {
    headless.set_profile_string("intl", "sdecimal", ",");
    // Copied into a string, because a later setlocale call may overwrite the text the pointer
    // leads to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma_locale = use_comma_locale(directory);
    char sample[16];
    // Shows whether the locale took effect: without it a pass could mean that printf wrote a point
    // anyway.
    std::snprintf(sample, sizeof sample, "%.2f", 5.75);
    load(std::string("Kathmandu\n") + "Kathmandu|27|42|5|N|85|19|0|E|1337|5.75\n");
    store_city(false, "Kathmandu", 27, 42, 5, HEMISPHERE_NORTH, 85, 19, 0, HEMISPHERE_EAST, 5.75,
               1400);
    // The result is kept and asserted later: a failed ASSERT returns at once and would leave the
    // comma locale set for the tests that follow.
    const bool saved = save_cities();
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (comma_locale) {
        EXPECT_STREQ(sample, "5,75") << "the locale really writes a comma";
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(read_cities(), "Kathmandu\nKathmandu           |27|42| 5|N| 85|19| 0|E|1400|5.75\n");
    if (!comma_locale) {
        GTEST_SKIP() << "only the regional setting was a comma: this system has no C locale "
                        "with a decimal comma";
    }
}

TEST_F(CityFileTest, SaveReplacesTheFileAndClearsTheMark) {
    load(std::string("Paris\n") + NEW_YORK + PARIS);
    // A name not in the table is added at the end and becomes the current city, so Oslo is both
    // the first line and the last city of the saved file.
    store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0, 23);
    EXPECT_EQ(current_city_name(), "Oslo");
    ASSERT_TRUE(cities_modified());
    ASSERT_TRUE(save_cities());
    EXPECT_FALSE(cities_modified());
    // The new text is written to CITIES.NEW first, which must be gone once the save is done, and
    // the busy cursor must be off again.
    EXPECT_FALSE(fs::exists(new_path()));
    EXPECT_FALSE(headless.busy_cursor());
    EXPECT_EQ(read_cities(), std::string("Oslo\n") + NEW_YORK + PARIS +
                                 "Oslo                |59|54|50|N| 10|45| 9|E|  23|1.00\n");
    EXPECT_TRUE(headless.message_boxes().empty());
}

TEST_F(CityFileTest, FailedSaveLeavesTheFileByteForByteAndTheMarkSet) {
    // Each way of failing is real for root as well as for a user.
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& dat, const fs::path& fresh);
        bool available;
        int error;  // the system's reason, named in the box with the file
    };
    // Opening a directory for writing gives EISDIR; /dev/full opens normally and fails on the
    // write with ENOSPC, so both the open and the write step are covered.
    const Case cases[] = {
        {"a directory stands where CITIES.NEW must be created",
         [](const fs::path&, const fs::path& fresh) { fs::create_directory(fresh); }, true, EISDIR},
        {"writing fails: CITIES.NEW leads to a full device",
         [](const fs::path&, const fs::path& fresh) { fs::create_symlink("/dev/full", fresh); },
         fs::exists("/dev/full"), ENOSPC},
    };
    const std::string original = std::string("Paris\n") + PARIS + "Lyon|45|45|0|N|4|50|0|E|173|1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.available) {
            continue;
        }
        free_cities();
        headless.clear_message_boxes();
        // Removes what the previous case put there; for a symbolic link this deletes the link and
        // not the device.
        fs::remove_all(new_path());
        load(original);
        store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0,
                   23);
        // The obstacle is set up after the load and the edit, so that the save is the step that
        // meets it.
        c.prepare(cities_path(), new_path());
        EXPECT_FALSE(save_cities());
        EXPECT_EQ(box_texts(),
                  std::vector<std::string>{"Cannot save city location database\n\n" +
                                           new_path().string() + ": " + std::strerror(c.error)});
        EXPECT_EQ(read_cities(), original);
        EXPECT_TRUE(cities_modified());
        EXPECT_FALSE(headless.busy_cursor());
    }
}

TEST_F(CityFileTest, ADirectoryStandingAtCitiesDatIsLeftAlone) {
    load(std::string("Paris\n") + PARIS);
    store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0, 23);
    // A non-empty directory now stands where the file was: it is not the
    // file the cities came from, so it is left alone, whatever inode
    // number it happens to get.
    fs::remove(cities_path());
    fs::create_directory(cities_path());
    std::ofstream(cities_path() / "keep") << "kept";
    EXPECT_FALSE(save_cities());
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Cannot save city location database\n\n" +
                                                    cities_path().string() +
                                                    ": not read whole when it was loaded, so it "
                                                    "is not replaced"});
    EXPECT_EQ(read_file(cities_path() / "keep"), "kept");
    EXPECT_FALSE(fs::exists(new_path()));
    EXPECT_TRUE(cities_modified());
}

TEST_F(CityFileTest, AskSaveAsksOnlyWhenModifiedAndSavesOnYes) {
    const std::string original = std::string("Paris\n") + PARIS;
    load(original);
    ask_save_cities();
    EXPECT_TRUE(headless.message_boxes().empty());

    store_city(false, "Paris", 48, 51, 24, HEMISPHERE_NORTH, 2, 21, 8, HEMISPHERE_EAST, 1.0, 36);
    ASSERT_TRUE(cities_modified());
    // The answer has to be queued before the call that shows the box. No leaves file and mark
    // alone, so the next ask_save_cities asks again.
    headless.queue_answer(MessageAnswer::no);
    ask_save_cities();
    ASSERT_EQ(headless.message_boxes().size(), 1u);
    const MessageBoxRecord& box = headless.message_boxes()[0];
    EXPECT_EQ(box.text, "Save city location database?");
    EXPECT_EQ(box.caption, "Orbisk");
    EXPECT_EQ(box.icon, MessageIcon::question);
    EXPECT_EQ(box.buttons, MessageButtons::yes_no);
    EXPECT_EQ(read_cities(), original);
    EXPECT_TRUE(cities_modified());

    headless.queue_answer(MessageAnswer::yes);
    ask_save_cities();
    EXPECT_EQ(headless.message_boxes().size(), 2u);
    EXPECT_EQ(read_cities(), "Paris\nParis               |48|51|24|N|  2|21| 8|E|  36|1.00\n");
    EXPECT_FALSE(cities_modified());
}

TEST_F(CityFileTest, HemisphereLettersMapByIndexAndOthersGiveNorthOrWest) {
    struct Case {
        const char* line;
        int lat_code;
        int lon_code;
        const char* written;  // the letters as saved again
    };
    // The first character decides, in either case: "South" counts as S. The codes are N 0, S 1, W
    // 2 and E 3. An unknown, empty or missing letter gives 0 for the latitude and 2 for the
    // longitude. W as latitude keeps code 2 but is written S, so the saved letter differs from the
    // one read.
    const Case cases[] = {
        {"A|1|0|0|N|1|0|0|W|0|0", 0, 2, "N W"},
        {"A|1|0|0|s|1|0|0|e|0|0", 1, 3, "S E"},
        {"A|1|0|0|South|1|0|0|East|0|0", 1, 3, "S E"},
        // Any of the four letters is taken for either coordinate.
        {"A|1|0|0|W|1|0|0|N|0|0", 2, 0, "S E"},
        {"A|1|0|0|X|1|0|0|?|0|0", 0, 2, "N W"},
        {"A|1|0|0| N|1|0|0||0|0", 0, 2, "N W"},
        {"A|1|0|0", 0, 2, "N W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CityRecord city;
        ASSERT_TRUE(parse_city_line(c.line, city));
        EXPECT_EQ(city.lat_hemisphere, c.lat_code);
        EXPECT_EQ(city.lon_hemisphere, c.lon_code);
        const std::string line = format_city_line(city);
        // The fixed widths put the letters at known places: 20 + 3 * 3 + 1 = 30 for the latitude,
        // and 31 + 4 + 3 + 3 + 1 = 42 for the longitude. The braces make a one-character string,
        // so that + joins text.
        EXPECT_EQ(std::string{line[30]} + " " + line[42], c.written) << line;
    }
}

TEST_F(CityFileTest, MissingAndNonNumericFieldsReadAsZero) {
    struct Case {
        const char* line;
        CityRecord expected;
    };
    // Each number is read up to the first character that does not fit: "  +4x" gives 4, "3.9" in
    // an integer field 3, "-7 m" -7. A field without a number gives 0 and does not shift the ones
    // after it. Values beyond 16 bits stop at the limit, so 99999 becomes 32767 and does not wrap
    // to -31073.
    const Case cases[] = {
        {"Lone name", {"Lone name", 0, 0, 0, 0, 0, 0, 0, 2, 0.0, 0}},
        {"A|12|x|3", {"A", 12, 0, 3, 0, 0, 0, 0, 2, 0.0, 0}},
        {"A|40|42|51|N| 74| 0|23|W|abc|zz", {"A", 40, 42, 51, 0, 74, 0, 23, 2, 0.0, 0}},
        // Read as far as a number goes, blanks and a sign allowed in front.
        {"A|  +4x|-2|3.9|N|7|0|0|E|  -7 m| -3.5 h", {"A", 4, -2, 3, 0, 7, 0, 0, 3, -3.5, -7}},
        {"A|1|1|1|N|1|1|1|E|10|+5.5", {"A", 1, 1, 1, 0, 1, 1, 1, 3, 5.5, 10}},
        {"A|1|1|1|N|1|1|1|E|10|.5", {"A", 1, 1, 1, 0, 1, 1, 1, 3, 0.5, 10}},
        {"A|1|1|1|N|1|1|1|E|10|2e1", {"A", 1, 1, 1, 0, 1, 1, 1, 3, 20.0, 10}},
        // Words are not numbers, and numbers are held to 16 bits.
        {"A|1|1|1|N|1|1|1|E|10|nan", {"A", 1, 1, 1, 0, 1, 1, 1, 3, 0.0, 10}},
        {"A|1|1|1|N|1|1|1|E|10|-inf", {"A", 1, 1, 1, 0, 1, 1, 1, 3, 0.0, 10}},
        {"A|99999|-99999|0|N|0|0|0|W|123456789|0",
         {"A", 32767, -32768, 0, 0, 0, 0, 0, 2, 0.0, 32767}},
        {"A|1|2|3|N|4|5|6|E|7|8|extra|fields", {"A", 1, 2, 3, 0, 4, 5, 6, 3, 8.0, 7}},
        {"A||||||||||", {"A", 0, 0, 0, 0, 0, 0, 0, 2, 0.0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CityRecord city;
        ASSERT_TRUE(parse_city_line(c.line, city));
        EXPECT_EQ(city, c.expected) << format_city_line(city);
    }
}

// In the table a name has one byte per character. Each line is decoded on its own, so UTF-8 and
// ISO 8859-1 lines can share a file.
TEST_F(CityFileTest, NamesAreReadAsUtf8OrLatin1AndWrittenAsUtf8) {
    // The first line carries a byte-order mark and the file has CRLF line ends.
    load("\xEF\xBB\xBFZ\xC3\xBCrich\r\n"
         "Z\xC3\xBCrich|47|22|0|N|8|33|0|E|408|1.00\r\n"           // UTF-8
         "S\xE3o Paulo|23|33|0|S|46|38|0|W|760|-3.00\r\n"          // ISO 8859-1
         "\xE6\x9D\xB1\xE4\xBA\xAC|35|41|0|N|139|41|0|E|40|9\r\n"  // UTF-8 beyond ISO 8859-1
         "Bad \xC3 utf|0|0|0|N|0|0|0|W|0|0\r\n");                  // a lone lead byte: ISO 8859-1
    // The two characters outside ISO 8859-1 become one question mark each. In "Bad" the byte C3 is
    // followed by a blank, which is not valid UTF-8, so the line is taken as ISO 8859-1 and the
    // byte kept.
    EXPECT_EQ(table_names(),
              (std::vector<std::string>{"Z\xFCrich", "S\xE3o Paulo", "??", "Bad \xC3 utf"}));
    EXPECT_EQ(current_city_name(), "Z\xFCrich");
    EXPECT_STREQ(find_city("z\xFCrich")->name, "Z\xFCrich");
    ASSERT_TRUE(save_cities());
    const std::string saved = read_cities();
    // Eight bytes: the accented letter takes two, and the byte-order mark is not written back.
    EXPECT_EQ(saved.substr(0, 8), "Z\xC3\xBCrich\n");
    // The name is padded to 20 characters before it is encoded: 9 characters and 11 blanks, which
    // is 21 bytes in the file.
    EXPECT_NE(saved.find("\nS\xC3\xA3o Paulo           |23|33| 0|S| 46|38| 0|W| 760|-3.00\n"),
              std::string::npos);
    EXPECT_NE(saved.find("\n??                  |35|"), std::string::npos);
    EXPECT_NE(saved.find("\nBad \xC3\x83 utf           |"), std::string::npos);
    EXPECT_EQ(saved.find('\r'), std::string::npos);
}

TEST_F(CityFileTest, BarInANameCannotSplitTheSavedLine) {
    load(std::string("Paris\n") + PARIS);
    // With the bar kept, the reader would take "Paris" as the name and "Texas" as the latitude,
    // and the other fields would move along by one. It comes back as a slash instead.
    store_city(false, "Paris|Texas", 33, 39, 40, HEMISPHERE_NORTH, 95, 33, 19, HEMISPHERE_WEST,
               -6.0, 180);
    ASSERT_TRUE(save_cities());
    free_cities();
    Location site{};
    load_cities(site);
    EXPECT_STREQ(site.name, "Paris/Texas");
    EXPECT_EQ(site.elevation, 180);
    EXPECT_EQ(site.time_zone, -6.0);
}

TEST_F(CityFileTest, ShippedDatabaseLoadsAndSavesBackUnchanged) {
    std::ifstream in(fs::path(ORBISK_DATA_DIR) / "CITIES.DAT", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    const Location site = load(shipped.str());
    EXPECT_GE(city_table().count(), 250u);
    EXPECT_EQ(std::string(site.name), current_city_name());
    // By reference, because the loop compares addresses: find_city returns the first match, so a
    // second city of the same name would get the address of the first and fail.
    for (const CityRecord& city : city_table().cities) {
        SCOPED_TRACE(city.name);
        EXPECT_EQ(find_city(city.name), &city) << "names are unique";
        EXPECT_LE(city.lat_deg, 90);
        EXPECT_LE(city.lon_deg, 180);
        EXPECT_TRUE(city.lat_min >= 0 && city.lat_min < 60 && city.lon_sec >= 0 &&
                    city.lon_sec < 60);
        // The dialog accepts -12 to 12 hours, so every shipped city can be chosen.
        EXPECT_TRUE(city.time_zone >= -12 && city.time_zone <= 12);
    }
    ASSERT_TRUE(save_cities());
    // Equal byte for byte, so the shipped file has to be kept in the written form, with its
    // padding, two decimals and plain line ends.
    EXPECT_EQ(read_cities(), shipped.str());
}

TEST_F(CityFileTest, SiteForTheCommandLineComesFromTheFile) {
    write_cities(std::string("Paris\n") + NEW_YORK + PARIS +
                 "Z\xC3\xBCrich|47|22|0|N|8|33|0|E|408|1.00\n");
    Location site{};
    std::string error;
    ASSERT_TRUE(site_from_city_file("  new york ", site, error));
    EXPECT_STREQ(site.name, "New York");
    EXPECT_EQ(site.time_zone, -5.0);
    ASSERT_TRUE(site_from_city_file("", site, error));
    EXPECT_STREQ(site.name, "Paris");
    // C3 9C is decoded to DC before the search, which then matches the stored FC without regard to
    // case.
    ASSERT_TRUE(site_from_city_file("Z\xC3\x9CRICH", site, error));  // UTF-8 from the terminal
    EXPECT_STREQ(site.name, "Z\xFCrich");

    EXPECT_FALSE(site_from_city_file("Atlantis", site, error));
    EXPECT_NE(error.find("unknown city \"Atlantis\""), std::string::npos) << error;
    EXPECT_NE(error.find("CITIES.DAT"), std::string::npos) << error;
    fs::remove(cities_path());
    EXPECT_FALSE(site_from_city_file("Paris", site, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    // These lookups leave the table empty and show no box; the reason goes back in the error
    // string.
    EXPECT_EQ(city_table().count(), 0u);
    EXPECT_TRUE(headless.message_boxes().empty());
}

TEST_F(CityFileTest, FirstSaveCopiesTheShippedFileToTheUserAndLeavesItAlone) {
    const std::string shipped = std::string("Paris\n") + PARIS;
    std::ofstream(shipped_path(), std::ios::binary) << shipped;
    // With no user folder the load falls back on the shipped file, and the save has to create the
    // folder.
    fs::remove_all(user.data().parent_path());  // a user who never saved
    Location site{};
    load_cities(site);
    EXPECT_STREQ(site.name, "Paris");
    store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0, 23);
    ASSERT_TRUE(save_cities());
    EXPECT_EQ(read_file(shipped_path()), shipped) << "the program's folder is never written";
    const std::string saved =
        std::string("Oslo\n") + PARIS + "Oslo                |59|54|50|N| 10|45| 9|E|  23|1.00\n";
    EXPECT_EQ(read_cities(), saved);
    EXPECT_FALSE(fs::exists(directory / "CITIES.NEW"));

    // From now on the user's copy is the one read, whatever the shipped one says.
    std::ofstream(shipped_path(), std::ios::binary) << std::string("Nowhere\n") + NEW_YORK;
    free_cities();
    load_cities(site);
    EXPECT_STREQ(site.name, "Oslo");
    EXPECT_EQ(table_names(), (std::vector<std::string>{"Paris", "Oslo"}));
    std::string error_text;
    // The command-line lookup picks the user's copy by the same rule.
    ASSERT_TRUE(site_from_city_file("", site, error_text));
    EXPECT_STREQ(site.name, "Oslo");
}

TEST_F(CityFileTest, UserFolderThatCannotBeMadeIsNamedWithTheReason) {
    const std::string shipped = std::string("Paris\n") + PARIS;
    std::ofstream(shipped_path(), std::ios::binary) << shipped;
    // A file stands where the base folder should be.
    const fs::path blocker = user.root() / "blocker";
    std::ofstream(blocker) << "not a folder";
    // Both folders lie below a regular file, so making them fails with ENOTDIR, whoever runs the
    // test. Loading still works, from the shipped file.
    user.point(blocker / "data", blocker / "config");
    Location site{};
    load_cities(site);
    store_city(false, "Oslo", 59, 54, 50, HEMISPHERE_NORTH, 10, 45, 9, HEMISPHERE_EAST, 1.0, 23);
    EXPECT_FALSE(save_cities());
    EXPECT_EQ(box_texts(),
              std::vector<std::string>{"Cannot save city location database\n\n" + blocker.string() +
                                       ": " + std::strerror(ENOTDIR)});
    EXPECT_EQ(headless.message_boxes().front().caption, "Orbisk - Error");
    EXPECT_TRUE(cities_modified()) << "the edit is kept for another try";
    EXPECT_EQ(table_names(), (std::vector<std::string>{"Paris", "Oslo"}));
    EXPECT_EQ(read_file(shipped_path()), shipped);
}

}  // namespace
}  // namespace obk::testing
