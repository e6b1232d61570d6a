// The Set Location dialog on the headless desktop: what it shows, the name
// list's notifications, the checks of OK and Save, and what ends up stored.
#include <functional>

#include "astro/clock_time.h"
#include "base/errors.h"
#include "city_fixture.h"
#include "desktop/error_messages.h"
#include "desktop/zones/qt_zones.h"
#include "dialogs/command_dialogs.h"
#include "location/city_database.h"
#include "shell/main_window.h"

#include <algorithm>
#include <fstream>

namespace obk::testing {
namespace {

// These tests play a user in the Set Location dialog and check what it shows and what it leaves in
// the Location and the city table. A script is queued first, then run_set_location opens the
// dialog, which plays the script; the results are checked after it returns. Within a script the
// city name comes first, because a new name clears the fields and a known one fills them. OK
// changes the Location and the table in memory, Save also writes the file, and Cancel leaves both
// as they were. A second fixture further down repeats the set-up with a real zone database.
class SetLocationTest : public CityFileTest {
protected:
    void SetUp() override {
        // The base goes first: it makes the scratch folders, installs the headless desktop and
        // empties the table that load then fills.
        CityFileTest::SetUp();
        // Paris is current although it is second in the file, and Kathmandu comes last and
        // unpadded. This lets tests tell sorted order from file order and see the line padded
        // again on saving.
        site = load(std::string("Paris\n") + NEW_YORK + PARIS + SYDNEY +
                    "Kathmandu|27|42|5|N|85|19|0|E|1337|5.75\n");
        // Values the scripts never enter, set away from zero so that a test can see them survive
        // OK.
        site.view_angle = 30;
        site.time_speed = 4;
    }

    // Runs the dialog as Location, Set Location does, with `script` playing
    // the user.
    int run(std::function<void(HeadlessDialog&)> script) {
        // Queued before the call, since run_set_location returns only once the dialog has closed.
        headless.queue_dialog_script(std::move(script));
        return run_set_location(site);
    }

    static std::string text(const HeadlessDialog& dialog, int control) {
        // The pointer is followed without a test, so the control must exist in the dialog.
        return dialog.control(control)->text;
    }
    static bool checked(const HeadlessDialog& dialog, int control) {
        return dialog.control(control)->checked;
    }
    // The fields in the order lat deg, min, sec, lon deg, min, sec, elevation, zone.
    static std::vector<std::string> fields(const HeadlessDialog& dialog) {
        std::vector<std::string> values;
        for (int control :
             {CONTROL_LAT_DEG, CONTROL_LAT_MIN, CONTROL_LAT_SEC, CONTROL_LON_DEG, CONTROL_LON_MIN,
              CONTROL_LON_SEC, CONTROL_ELEVATION, CONTROL_TIME_ZONE}) {
            values.push_back(text(dialog, control));
        }
        return values;
    }
    // Types the values in the order in which fields() reads them. There are eight controls, so
    // more than eight values would run past the array. Call it after typing the name, which would
    // otherwise overwrite the fields.
    static void fill(HeadlessDialog& dialog, const std::vector<std::string>& values) {
        const int controls[] = {CONTROL_LAT_DEG,   CONTROL_LAT_MIN,  CONTROL_LAT_SEC,
                                CONTROL_LON_DEG,   CONTROL_LON_MIN,  CONTROL_LON_SEC,
                                CONTROL_ELEVATION, CONTROL_TIME_ZONE};
        for (std::size_t i = 0; i < values.size(); ++i) {
            dialog.type_text(controls[i], values[i]);
        }
    }

    Location site{};
};

// What fields() gives for a name not in the table: minutes and seconds have two digits and the
// zone two decimals, while degrees and elevation are not padded.
const std::vector<std::string> ZEROS = {"0", "00", "00", "0", "00", "00", "0", "0.00"};

TEST_F(SetLocationTest, OpensWithSortedNamesAndTheCurrentCityShown) {
    run([](HeadlessDialog& dialog) {
        EXPECT_EQ(dialog.caption(), "Set Location");
        const ControlState* names = dialog.control(CONTROL_CITY_NAME);
        EXPECT_EQ(names->desc.kind, ControlKind::combo);
        EXPECT_EQ(names->limit, 20);
        EXPECT_EQ(names->entries,
                  (std::vector<std::string>{"Kathmandu", "New York", "Paris", "Sydney"}));
        // An index into the sorted list, where Paris is third; in the file it is second.
        EXPECT_EQ(names->selection, 2);
        EXPECT_EQ(names->text, "Paris");
        EXPECT_EQ(dialog.focused_control(), CONTROL_CITY_NAME);
        EXPECT_EQ(fields(dialog),
                  (std::vector<std::string>{"48", "51", "24", "2", "21", "08", "35", "1.00"}));
        EXPECT_TRUE(checked(dialog, CONTROL_NORTH));
        EXPECT_FALSE(checked(dialog, CONTROL_SOUTH));
        EXPECT_TRUE(checked(dialog, CONTROL_EAST));
        EXPECT_FALSE(checked(dialog, CONTROL_WEST));
        dialog.press(DIALOG_CANCEL);
    });
}

TEST_F(SetLocationTest, TimeZoneIsShownInTheRegionalFormat) {
    // Set before the dialog opens, so that the first field it fills already uses the comma.
    headless.set_profile_string("intl", "sdecimal", ",");
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Kathmandu");
        EXPECT_EQ(text(dialog, CONTROL_TIME_ZONE), "5,75");
        dialog.type_text(CONTROL_CITY_NAME, "New York");
        EXPECT_EQ(text(dialog, CONTROL_TIME_ZONE), "-5,00");
        dialog.press(DIALOG_CANCEL);
    });
}

TEST_F(SetLocationTest, NewNameClearsTheFieldsAndAKnownNameFillsThem) {
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Atlantis");
        EXPECT_EQ(fields(dialog), ZEROS);
        EXPECT_TRUE(checked(dialog, CONTROL_NORTH));
        // A new city starts as north and west, so scripts for eastern cities have to press East.
        EXPECT_TRUE(checked(dialog, CONTROL_WEST));

        // The name is matched without regard to case or the blanks around it.
        dialog.type_text(CONTROL_CITY_NAME, "  sydney ");
        EXPECT_EQ(fields(dialog),
                  (std::vector<std::string>{"33", "52", "04", "151", "12", "26", "58", "10.00"}));
        EXPECT_TRUE(checked(dialog, CONTROL_SOUTH));
        EXPECT_TRUE(checked(dialog, CONTROL_EAST));

        // The same name again (other case and blanks) leaves the fields alone.
        dialog.type_text(CONTROL_ELEVATION, "77");
        dialog.type_text(CONTROL_CITY_NAME, "SYDNEY");
        EXPECT_EQ(text(dialog, CONTROL_ELEVATION), "77");

        // Entry 1 of the sorted list is New York; in file order it would be Paris.
        dialog.choose_entry(CONTROL_CITY_NAME, 1);
        EXPECT_EQ(fields(dialog),
                  (std::vector<std::string>{"40", "42", "51", "74", "00", "23", "10", "-5.00"}));
        EXPECT_TRUE(checked(dialog, CONTROL_NORTH));
        EXPECT_TRUE(checked(dialog, CONTROL_WEST));
        dialog.press(DIALOG_CANCEL);
    });
}

TEST_F(SetLocationTest, RadioButtonsGiveTheHemispheresOfTheStoredCity) {
    const int result = run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Ushuaia");
        fill(dialog, {"54", "48", "0", "68", "18", "0", "-4", "-3"});
        dialog.press(CONTROL_SOUTH);
        // East and then West shows that the buttons of a pair switch each other off, and that this
        // pair leaves South alone.
        dialog.press(CONTROL_EAST);
        dialog.press(CONTROL_WEST);
        EXPECT_TRUE(checked(dialog, CONTROL_SOUTH));
        EXPECT_FALSE(checked(dialog, CONTROL_NORTH));
        EXPECT_TRUE(checked(dialog, CONTROL_WEST));
        EXPECT_FALSE(checked(dialog, CONTROL_EAST));
        dialog.press(DIALOG_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(command_params().cancelled);
    EXPECT_STREQ(site.name, "Ushuaia");
    EXPECT_EQ(site.lat_hemisphere, LAT_SOUTH);
    EXPECT_EQ(site.lon_hemisphere, LON_WEST);
    // The angle stays positive and the hemisphere is kept apart: 54 + 48/60 = 54.8 south. Such
    // fractions have no exact binary form, hence the small tolerance.
    EXPECT_NEAR(site.latitude, 54.8, 1e-12);
    EXPECT_NEAR(site.longitude, 68.3, 1e-12);
    EXPECT_EQ(site.elevation, -4);
    EXPECT_EQ(site.time_zone, -3.0);
    // The dialog's result is laid over the existing Location, so values it did not ask for must
    // remain.
    EXPECT_EQ(site.view_angle, 30);
    EXPECT_EQ(site.time_speed, 4);
    // A new city is appended, so the table keeps the order of entry while the dialog's list is
    // sorted.
    const CityRecord& added = city_table().cities.back();
    EXPECT_STREQ(added.name, "Ushuaia");
    EXPECT_EQ(added.lat_hemisphere, HEMISPHERE_SOUTH);
    EXPECT_EQ(added.lon_hemisphere, HEMISPHERE_WEST);
    EXPECT_EQ(city_table().count(), 5u);
    EXPECT_EQ(current_city_name(), "Ushuaia");
    // OK changes only the table in memory; the flag tells that the file is now behind.
    EXPECT_TRUE(cities_modified());
}

TEST_F(SetLocationTest, EachBadEntryGetsItsMessageFocusAndSelection) {
    // Valid entries for a new city; each case changes one control.
    const std::vector<std::string> valid = {"59", "54", "50", "10", "45", "9", "23", "1"};
    struct Case {
        int control;
        const char* text;
        const char* message;  // null: accepted
        // Zero in the accepted cases, which return before it is read.
        int focused;
    };
    // The limits themselves pass: -400 and 8900 metres are accepted, -401 and 8901 are not. The
    // elevation 40000, too large for a signed 16-bit number, is called invalid rather than out of
    // range. Trailing letters are refused in an integer (12a) but allowed after the time zone's
    // number (3h), while nan is refused.
    const Case cases[] = {
        {CONTROL_CITY_NAME, "", "Must enter location name", CONTROL_CITY_NAME},
        {CONTROL_CITY_NAME, "  \t ", "Must enter location name", CONTROL_CITY_NAME},
        {CONTROL_LAT_DEG, "90", "Latitude must be between 0\xB0 and 90\xB0", CONTROL_LAT_DEG},
        {CONTROL_LAT_DEG, "91", "Latitude must be between 0\xB0 and 90\xB0", CONTROL_LAT_DEG},
        {CONTROL_LAT_DEG, "-1", "Latitude must be between 0\xB0 and 90\xB0", CONTROL_LAT_DEG},
        {CONTROL_LAT_MIN, "60", "Minutes must be between 0 and 59", CONTROL_LAT_MIN},
        {CONTROL_LAT_SEC, "60", "Seconds must be between 0 and 59", CONTROL_LAT_SEC},
        {CONTROL_LON_DEG, "181", "Longitude must be between 0\xB0 and 180\xB0", CONTROL_LON_DEG},
        {CONTROL_LON_DEG, "180", "Longitude must be between 0\xB0 and 180\xB0", CONTROL_LON_DEG},
        {CONTROL_LON_MIN, "-1", "Minutes must be between 0 and 59", CONTROL_LON_MIN},
        {CONTROL_LON_SEC, "75", "Seconds must be between 0 and 59", CONTROL_LON_SEC},
        {CONTROL_ELEVATION, "-400", nullptr, 0},
        {CONTROL_ELEVATION, "8900", nullptr, 0},
        {CONTROL_ELEVATION, "-401", "Elevation must be between -400 and 8900 meters",
         CONTROL_ELEVATION},
        {CONTROL_ELEVATION, "8901", "Elevation must be between -400 and 8900 meters",
         CONTROL_ELEVATION},
        {CONTROL_ELEVATION, "", "Invalid number", CONTROL_ELEVATION},
        {CONTROL_ELEVATION, "12a", "Invalid number", CONTROL_ELEVATION},
        {CONTROL_ELEVATION, "40000", "Invalid number", CONTROL_ELEVATION},
        {CONTROL_LAT_DEG, " 12 ", nullptr, 0},
        {CONTROL_TIME_ZONE, "-12", nullptr, 0},
        {CONTROL_TIME_ZONE, "12", nullptr, 0},
        {CONTROL_TIME_ZONE, "12.5", "Time zone must be between -12 and 12 hours",
         CONTROL_TIME_ZONE},
        {CONTROL_TIME_ZONE, "-12.25", "Time zone must be between -12 and 12 hours",
         CONTROL_TIME_ZONE},
        {CONTROL_TIME_ZONE, "abc", "Invalid number", CONTROL_TIME_ZONE},
        {CONTROL_TIME_ZONE, "", "Invalid number", CONTROL_TIME_ZONE},
        {CONTROL_TIME_ZONE, "nan", "Invalid number", CONTROL_TIME_ZONE},
        {CONTROL_TIME_ZONE, "3h", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " = \"" + c.text + "\"");
        // Each case starts from a table holding Paris alone; an Oslo stored by an accepted case
        // would upset the count of 1 below.
        free_cities();
        headless.clear_message_boxes();
        load(std::string("Paris\n") + PARIS);
        // Taken anew for each case, because an accepted one leaves Oslo in site. The load above
        // returns its Location without assigning it to site.
        Location before = site;
        run([&](HeadlessDialog& dialog) {
            dialog.type_text(CONTROL_CITY_NAME, "Oslo");
            fill(dialog, valid);
            // The figure 90 is within the field's own range, so the refusal has to come from the
            // minutes and seconds on top of it.
            if (c.control == CONTROL_LAT_DEG && c.message != nullptr &&
                std::string(c.text) == "90") {
                dialog.type_text(CONTROL_LAT_SEC, "1");  // 90 degrees and one second
            }
            if (c.control == CONTROL_LON_DEG && std::string(c.text) == "180") {
                // With the 9 seconds from the valid entries this makes 180 1' 9", just past the
                // date line.
                dialog.type_text(CONTROL_LON_MIN, "1");
            }
            // Typed after fill, which would otherwise put the valid entry back.
            dialog.type_text(c.control, c.text);
            dialog.press(DIALOG_OK);
            if (c.message == nullptr) {
                EXPECT_TRUE(dialog.ended());
                EXPECT_TRUE(headless.message_boxes().empty());
                // Leaves the script only; the checks after run() still follow.
                return;
            }
            EXPECT_FALSE(dialog.ended());
            // Comparing the whole list also proves that a single box was shown.
            EXPECT_EQ(box_texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(dialog.focused_control(), c.focused);
            EXPECT_TRUE(dialog.text_selected(c.focused));
            EXPECT_EQ(city_table().count(), 1u);
            EXPECT_FALSE(cities_modified());
            // A refused OK keeps the dialog open, so the script has to close it.
            dialog.press(DIALOG_CANCEL);
        });
        if (c.message != nullptr) {
            EXPECT_STREQ(site.name, before.name);
            EXPECT_EQ(site.latitude, before.latitude);
        } else {
            EXPECT_STREQ(site.name, "Oslo");
        }
    }
}

TEST_F(SetLocationTest, PoleAndDateLineAreAcceptedExactly) {
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Pole");
        // The full 90 and 180 degrees pass only with zero minutes and seconds. The zone of 12 is
        // likewise the highest accepted without a zone name.
        fill(dialog, {"90", "0", "0", "180", "00", "0", "2835", "12"});
        dialog.press(DIALOG_OK);
        EXPECT_TRUE(dialog.ended());
    });
    // Whole degrees with nothing added are exact in a double, so no tolerance is needed.
    EXPECT_EQ(site.latitude, 90.0);
    EXPECT_EQ(site.longitude, 180.0);
    EXPECT_EQ(site.time_zone, 12.0);
}

TEST_F(SetLocationTest, ChecksRunInOrderAndOnlyTheFirstFailureIsShown) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
        const char* name;
        const char* message;
        int focused;
    };
    // Most cases hold several bad entries, and the message shows which check came first. The name
    // leads, then each integer field in dialog order, then the time zone, and last the rules that
    // join fields. So 90 1' passes the separate checks of 90 and 1, and the zone of 13 is reported
    // before the pole.
    const Case cases[] = {
        {"name before fields",
         {"x", "x", "x", "x", "x", "x", "x", "x"},
         "",
         "Must enter location name",
         CONTROL_CITY_NAME},
        {"table order",
         {"0", "0", "0", "0", "99", "0", "9000", "x"},
         "A",
         "Minutes must be between 0 and 59",
         CONTROL_LON_MIN},
        {"integers before the time zone",
         {"0", "0", "0", "0", "0", "0", "9000", "x"},
         "A",
         "Elevation must be between -400 and 8900 meters",
         CONTROL_ELEVATION},
        {"time zone before the pole rule",
         {"90", "1", "0", "0", "0", "0", "0", "13"},
         "A",
         "Time zone must be between -12 and 12 hours",
         CONTROL_TIME_ZONE},
        {"pole before date line",
         {"90", "0", "1", "180", "1", "0", "0", "0"},
         "A",
         "Latitude must be between 0\xB0 and 90\xB0",
         CONTROL_LAT_DEG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the boxes need clearing, since no case gets as far as storing a city.
        headless.clear_message_boxes();
        run([&](HeadlessDialog& dialog) {
            dialog.type_text(CONTROL_CITY_NAME, c.name);
            fill(dialog, c.values);
            dialog.press(DIALOG_OK);
            EXPECT_EQ(box_texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(dialog.focused_control(), c.focused);
            dialog.press(DIALOG_CANCEL);
        });
    }
}

TEST_F(SetLocationTest, RegionalDecimalCommaIsReadInTheTimeZone) {
    headless.set_profile_string("intl", "sdecimal", ",");
    // The point is still read when the comma is the regional sign. Chennai is new in the first
    // round and a known city in the second.
    for (const char* zone : {"5,5", "5.5"}) {
        run([&](HeadlessDialog& dialog) {
            dialog.type_text(CONTROL_CITY_NAME, "Chennai");
            fill(dialog, {"13", "5", "2", "80", "16", "12", "6", zone});
            dialog.press(CONTROL_EAST);
            dialog.press(DIALOG_OK);
        });
        EXPECT_EQ(site.time_zone, 5.5) << zone;
    }
}

TEST_F(SetLocationTest, LongNameIsStoredWithItsFirstTwentyCharacters) {
    run([](HeadlessDialog& dialog) {
        // Set as pasted text, past the list's own limit.
        dialog.set_text(CONTROL_CITY_NAME, "Llanfairpwllgwyngyllgogerychwyrn");
        fill(dialog, {"53", "13", "24", "4", "12", "0", "50", "0"});
        dialog.press(DIALOG_OK);
    });
    // The first 20 characters, the width of the name column in CITIES.DAT, end after "gwyngyll".
    // The Location and the table must cut at the same place, or the current city would not be
    // found by its name.
    EXPECT_STREQ(site.name, "Llanfairpwllgwyngyll");
    EXPECT_STREQ(city_table().cities.back().name, "Llanfairpwllgwyngyll");
}

TEST_F(SetLocationTest, EditingAKnownCityUpdatesItAndKeepsItCurrent) {
    run([](HeadlessDialog& dialog) {
        dialog.choose_entry(CONTROL_CITY_NAME, 3);  // Sydney
        dialog.type_text(CONTROL_ELEVATION, "60");
        dialog.press(DIALOG_OK);
    });
    // Still four cities: the entry was changed in place rather than added a second time.
    EXPECT_EQ(city_table().count(), 4u);
    EXPECT_EQ(find_city("Sydney")->elevation, 60);
    EXPECT_EQ(current_city_name(), "Sydney");
    EXPECT_TRUE(cities_modified());
    EXPECT_STREQ(site.name, "Sydney");
    EXPECT_EQ(site.elevation, 60);
}

TEST_F(SetLocationTest, OkWithoutChangesMarksNothingForExactZones) {
    // Whole and quarter hours survive the single-precision reading exactly;
    // 5.45 hours does not, so its city is stored again and marked.
    struct Case {
        const char* line;
        bool modified;
    };
    const Case cases[] = {
        {"Paris|48|51|24|N|2|21|8|E|35|1.00", false},
        {"Kathmandu|27|42|5|N|85|19|0|E|1337|5.75", false},
        {"Somewhere|10|0|0|N|80|0|0|E|0|5.45", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        free_cities();
        // The text before the first bar becomes the first line of the file, which makes the case's
        // only city the current one.
        load(std::string(c.line).substr(0, std::string(c.line).find('|')) + "\n" + c.line + "\n");
        // OK is pressed with the fields as the dialog filled them, so any change comes from
        // turning the values into text and back.
        run([](HeadlessDialog& dialog) { dialog.press(DIALOG_OK); });
        EXPECT_EQ(cities_modified(), c.modified);
        EXPECT_EQ(city_table().count(), 1u);
    }
}

TEST_F(SetLocationTest, CancelAfterAFailedOkChangesNothing) {
    const Location before = site;
    const int result = run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Oslo");
        // All entries are valid but the zone of 15 hours, so the check that fails comes after the
        // others have passed and would show a city stored too early.
        fill(dialog, {"59", "54", "50", "10", "45", "9", "23", "15"});
        dialog.press(DIALOG_OK);
        EXPECT_FALSE(dialog.ended());
        dialog.press(DIALOG_CANCEL);
    });
    // 0 for Cancel, where OK gives 1; command_params() carries the same answer.
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(command_params().cancelled);
    EXPECT_STREQ(site.name, before.name);
    EXPECT_EQ(site.latitude, before.latitude);
    EXPECT_EQ(site.longitude, before.longitude);
    EXPECT_EQ(site.lon_hemisphere, before.lon_hemisphere);
    EXPECT_EQ(site.time_zone, before.time_zone);
    EXPECT_EQ(site.elevation, before.elevation);
    EXPECT_EQ(city_table().count(), 4u);
    EXPECT_EQ(current_city_name(), "Paris");
    EXPECT_FALSE(cities_modified());
}

TEST_F(SetLocationTest, SaveWritesTheFileAtOnce) {
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Oslo");
        fill(dialog, {"59", "54", "50", "10", "45", "9", "23", "1"});
        dialog.press(CONTROL_EAST);
        // Save stores the entry as OK does and closes the dialog as well, but also writes the
        // file.
        dialog.press(CONTROL_SAVE);
        EXPECT_TRUE(dialog.ended());
    });
    EXPECT_FALSE(cities_modified());
    // Oslo is now the current city and heads the file. The old cities keep their places,
    // Kathmandu's line gets its columns, and the new city goes last.
    EXPECT_EQ(read_cities(), std::string("Oslo\n") + NEW_YORK + PARIS + SYDNEY +
                                 "Kathmandu           |27|42| 5|N| 85|19| 0|E|1337|5.75\n"
                                 "Oslo                |59|54|50|N| 10|45| 9|E|  23|1.00\n");
}

TEST_F(SetLocationTest, MissingFileThenSaveCreatesItWithNoNameAndTheEditedCity) {
    free_cities();
    // The set-up wrote this file. It must go, as must the loaded table, for the load to find
    // nothing.
    fs::remove(cities_path());
    load_cities(site);
    // The shipped folder has no CITIES.DAT either, so the load fails with this message and the
    // dialog then starts from a city called "No name".
    ASSERT_EQ(box_texts(), std::vector<std::string>{"Cannot load city location database"});
    run([](HeadlessDialog& dialog) {
        EXPECT_EQ(dialog.control(CONTROL_CITY_NAME)->text, "No name");
        dialog.type_text(CONTROL_CITY_NAME, "Oslo");
        fill(dialog, {"59", "54", "50", "10", "45", "9", "23", "1"});
        dialog.press(CONTROL_EAST);
        dialog.press(CONTROL_SAVE);
    });
    // The "No name" entry is a city like the others and is saved with its zeros, ahead of Oslo.
    EXPECT_EQ(read_cities(), "Oslo\n"
                             "No name             | 0| 0| 0|N|  0| 0| 0|W|   0|0.00\n"
                             "Oslo                |59|54|50|N| 10|45| 9|E|  23|1.00\n");
}

TEST_F(SetLocationTest, HelpOpensItsTopicAndAFailureIsFatal) {
    run([](HeadlessDialog& dialog) {
        dialog.request_help();
        dialog.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(headless.help_requests().size(), 1u);
    const HelpRecord& help = headless.help_requests()[0];
    EXPECT_EQ(help.command, HelpCommand::context);
    EXPECT_EQ(help.context, 300);
    // The help file is looked for in the program's folder, not among the user's files.
    EXPECT_EQ(help.file, (directory / "obk.hlp").string());

    headless.set_help_available(false);
    // The exception passes out through run_set_location, so this script needs no Cancel.
    EXPECT_THROW(run([](HeadlessDialog& dialog) { dialog.request_help(); }), FatalError);
    // The message is recorded before the exception leaves, so the user sees the reason.
    EXPECT_EQ(box_texts().front(), "Help error");
}

}  // namespace
}  // namespace obk::testing

namespace obk::testing {
namespace {

// The daylight-saving check box and the zone names, with the machine's
// zone database (skipped without one).
class SetLocationZoneTest : public CityFileTest {
protected:
    void SetUp() override {
        CityFileTest::SetUp();
        // Installed before the load, and before available() decides whether the test can run.
        install_zone_database(&zones);
        if (!zones.available()) {
            // Skipping returns from SetUp and the test body is not run, but TearDown still is, so
            // the database is taken out in that case too.
            GTEST_SKIP() << "no time zone database on this machine";
        }
        std::ofstream(user.data() / "CITIES.TZ", std::ios::binary) << "London|Europe/London\n";
        site = load("London\nLondon              |51|30|31|N|  0| 7|33|W|  25|0.00\n"
                    "Kathmandu           |27|42|30|N| 85|19|14|E|1317|5.75\n");
    }
    void TearDown() override {
        // The database is a member of this fixture and is destroyed with it, so the global pointer
        // has to be cleared first.
        install_zone_database(nullptr);
        CityFileTest::TearDown();
    }
    int run(std::function<void(HeadlessDialog&)> script) {
        headless.queue_dialog_script(std::move(script));
        return run_set_location(site);
    }

    QtZoneDatabase zones;
    Location site{};
};

TEST_F(SetLocationZoneTest, CheckBoxIsKeptAndTheCityZoneIsApplied) {
    // London has a zone in CITIES.TZ, but with daylight saving off it is not applied to the
    // Location.
    EXPECT_EQ(site.zone, nullptr);
    run([](HeadlessDialog& dialog) {
        const ControlState* box = dialog.control(CONTROL_DAYLIGHT_SAVING);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->desc.kind, ControlKind::check);
        EXPECT_EQ(box->desc.text, "Use &daylight saving time");
        EXPECT_FALSE(box->checked);  // off by default
        const ControlState* list = dialog.control(CONTROL_ZONE_NAME);
        EXPECT_EQ(list->text, "Europe/London");
        // Only zones of standard offset 0 are offered.
        const auto& names = list->entries;
        // Lisbon shares London's standard offset of 0, while Paris is an hour ahead and so must be
        // missing from the list.
        EXPECT_NE(std::find(names.begin(), names.end(), "Europe/Lisbon"), names.end());
        EXPECT_EQ(std::find(names.begin(), names.end(), "Europe/Paris"), names.end());
        dialog.press(CONTROL_DAYLIGHT_SAVING);
        dialog.press(DIALOG_OK);
    });
    // The zone is applied by the same OK that switches the box on; no new load is needed.
    ASSERT_NE(site.zone, nullptr);
    EXPECT_EQ(site.zone->name(), "Europe/London");
    // The choice is looked up in the settings file itself, under the user's configuration folder.
    EXPECT_EQ(headless.settings_string((user.config() / "OBK.INI").string(), "Orbisk",
                                       "DaylightSaving", ""),
              "1");
    // Reopened: the box is on.
    run([](HeadlessDialog& dialog) {
        EXPECT_TRUE(dialog.control(CONTROL_DAYLIGHT_SAVING)->checked);
        dialog.press(DIALOG_CANCEL);
    });
}

TEST_F(SetLocationZoneTest, UnknownZoneIsRefusedNamingItWithTheFieldSelected) {
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_ZONE_NAME, "Europe/Atlantis");
        dialog.press(DIALOG_OK);
        // OK was refused: the zone field has the focus, and the script must cancel.
        EXPECT_EQ(dialog.focused_control(), CONTROL_ZONE_NAME);
        dialog.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(headless.message_boxes().size(), 1u);
    EXPECT_EQ(headless.message_boxes()[0].text, "Unknown time zone \"Europe/Atlantis\"");
    // The refused name must not replace the zone the city already had.
    EXPECT_EQ(city_zone("London"), "Europe/London");
}

TEST_F(SetLocationZoneTest, ANewCityGetsItsZoneAndMayLieBeyondTwelveHours) {
    run([](HeadlessDialog& dialog) {
        dialog.type_text(CONTROL_CITY_NAME, "Kiritimati");
        // Only the degrees are typed; the minutes, seconds and elevation stay at the zeros that
        // the new name brought.
        dialog.type_text(CONTROL_LAT_DEG, "1");
        dialog.type_text(CONTROL_LON_DEG, "157");
        dialog.press(CONTROL_WEST);
        // Without a zone name even 12.5 hours is refused. Here 14 is the real standard offset of
        // the zone typed next, and OK accepts it.
        dialog.type_text(CONTROL_TIME_ZONE, "14.00");
        dialog.type_text(CONTROL_ZONE_NAME, "Pacific/Kiritimati");
        dialog.press(DIALOG_OK);
    });
    EXPECT_TRUE(headless.message_boxes().empty());
    // The zone is stored with the new city under its name, as it would be for one read from
    // CITIES.TZ.
    EXPECT_EQ(city_zone("Kiritimati"), "Pacific/Kiritimati");
    EXPECT_EQ(site.time_zone, 14.0);
}

}  // namespace
}  // namespace obk::testing
