// The cities' zones in CITIES.TZ beside CITIES.DAT: read with the cities,
// written by the save, CITIES.DAT itself in its own format.
#include <gtest/gtest.h>

#include "city_fixture.h"
#include "location/city_zones.h"
#include "location/site_clock.h"

namespace obk::testing {

namespace {

// These tests follow a city's zone name from CITIES.TZ through the loaded table and back to disk,
// and then the daylight-saving choice that decides whether zones are used. Loading reads both city
// files together and saving writes both, matched by city name, while CITIES.DAT keeps its old
// format. The zone database is installed globally through a pointer, so a test that installs its
// own must take it out again. The choice itself is stored apart from the cities, in OBK.INI in the
// user's configuration folder.
const char* const TWO_CITIES = "London\n"
                               "London              |51|30|31|N|  0| 7|33|W|  25|0.00\n"
                               "Kathmandu           |27|42|30|N| 85|19|14|E|1317|5.75\n";

TEST(CityZones, CompanionTextReadsAndWritesByName) {
    // Six lines leave two entries. The comment, the line without a bar and the empty zone are
    // skipped, and the second London does not replace the first. Blanks around a name and the
    // carriage return are trimmed.
    const CityZones zones =
        parse_city_zones("# comment\n"
                         "London|Europe/London\n"
                         "  kathmandu |Asia/Kathmandu\r\n"
                         "no bar here\n"
                         "LONDON|Europe/Paris\n"  // a second line for a city: the first wins
                         "Empty|\n");
    EXPECT_EQ(zone_of_city(zones, "london"), "Europe/London");
    EXPECT_EQ(zone_of_city(zones, "Kathmandu"), "Asia/Kathmandu");
    // A city without a zone gives the empty string, so callers need no separate test for a missing
    // entry.
    EXPECT_EQ(zone_of_city(zones, "Empty"), "");
    EXPECT_EQ(zones.size(), 2u);

    CityRecord a;
    copy_city_name(a.name, "Kathmandu");
    CityRecord b;
    copy_city_name(b.name, "Nowhere");
    CityRecord c;
    copy_city_name(c.name, "London");
    // The order and spelling come from the city records, not from the zones: Kathmandu leads and
    // gets its capital back. Nowhere has no zone and gets no line.
    EXPECT_EQ(format_city_zones({a, b, c}, zones),
              "# Time zones of the cities of CITIES.DAT: name|IANA zone\n"
              "Kathmandu|Asia/Kathmandu\n"
              "London|Europe/London\n");
    EXPECT_EQ(city_zone_file_path("/a/b/CITIES.DAT"), "/a/b/CITIES.TZ");
}

TEST_F(CityFileTest, ZonesAreReadBesideTheCitiesAndSavedWithThem) {
    // Written before the load, which reads the companion file along with the cities.
    std::ofstream(user.data() / "CITIES.TZ", std::ios::binary) << "London|Europe/London\n";
    load(TWO_CITIES);
    EXPECT_EQ(city_zone("London"), "Europe/London");
    EXPECT_EQ(city_zone("Kathmandu"), "");
    EXPECT_FALSE(cities_modified());

    // A zone is no field of the city's line, yet changing it must mark the table, or there would
    // seem to be nothing to save.
    set_city_zone("Kathmandu", "Asia/Kathmandu");
    EXPECT_TRUE(cities_modified());
    ASSERT_TRUE(save_cities());
    // CITIES.DAT keeps its eleven fields; the zones go to their own file.
    EXPECT_EQ(read_cities(), TWO_CITIES);
    EXPECT_EQ(read_file(user.data() / "CITIES.TZ"),
              "# Time zones of the cities of CITIES.DAT: name|IANA zone\n"
              "London|Europe/London\n"
              "Kathmandu|Asia/Kathmandu\n");

    free_cities();
    // This writes CITIES.DAT again with the same bytes and does not touch CITIES.TZ, so the zone
    // found next can only come from the file the save wrote.
    load(read_cities());
    EXPECT_EQ(city_zone("kathmandu"), "Asia/Kathmandu");

    // The command line's site reads them too.
    Location site{};
    std::string error;
    std::string zone;
    ASSERT_TRUE(site_from_city_file("Kathmandu", site, error, &zone)) << error;
    EXPECT_EQ(zone, "Asia/Kathmandu");
}

}  // namespace

}  // namespace obk::testing

namespace obk::testing {

namespace {

// A machine without a zone database.
class NoZoneDatabase final : public ZoneDatabase {
public:
    bool available() const override { return false; }
    const UtcOffsetRule* find(const std::string&) const override { return nullptr; }
    std::vector<std::string> names() const override { return {}; }
};

TEST_F(CityFileTest, WithoutAZoneDatabaseTheFixedOffsetStaysWithOneMessage) {
    const NoZoneDatabase none;
    // The pointer leads to a local object, so the last line of the test uninstalls it before the
    // object goes away.
    install_zone_database(&none);
    std::ofstream(user.data() / "CITIES.TZ", std::ios::binary) << "London|Europe/London\n";
    Location site = load(TWO_CITIES);
    std::string error;
    ASSERT_TRUE(set_daylight_saving_chosen(true, error)) << error;
    headless.clear_message_boxes();
    // Three rounds show that the message appears once and not at every use of the clock; the
    // offset stays at London's fixed 0.
    for (int k = 0; k < 3; ++k) {
        apply_site_clock(site);
        EXPECT_EQ(site.zone, nullptr);
        EXPECT_EQ(site.time_zone, 0.0);
    }
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "No time zone database on this computer; times use the fixed "
                               "offset"}));
    const UtcOffsetRule* rule = nullptr;
    EXPECT_EQ(look_up_zone("Europe/London", rule), ZoneLookup::no_database);
    install_zone_database(nullptr);
}

TEST_F(CityFileTest, TheDaylightSavingChoiceIsKeptOnAFirstRun) {
    // The settings on disk, in a configuration folder not yet made.
    headless.set_settings_directory(directory.string());
    // Makes sure the folder is missing, so that storing the choice has to create it.
    ASSERT_FALSE(fs::exists(user.config()));
    EXPECT_FALSE(daylight_saving_chosen());
    std::string error;
    ASSERT_TRUE(set_daylight_saving_chosen(true, error)) << error;
    EXPECT_TRUE(daylight_saving_chosen());
    // Read straight from the disk, so a value merely remembered in memory would not pass.
    std::ifstream in(user.config() / "OBK.INI", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("DaylightSaving=1"), std::string::npos) << text;
    ASSERT_TRUE(set_daylight_saving_chosen(false, error)) << error;
    EXPECT_FALSE(daylight_saving_chosen());
}

TEST_F(CityFileTest, AChoiceThatCannotBeKeptSaysWhy) {
    headless.set_settings_directory(directory.string());
    // A file where the configuration folder should be.
    fs::create_directories(user.config().parent_path());
    // A plain file holds the folder's path, so the folder cannot be made. Its parent is created
    // first because ofstream makes no folders.
    std::ofstream(user.config(), std::ios::binary) << "not a folder";
    std::string error;
    EXPECT_FALSE(set_daylight_saving_chosen(true, error));
    EXPECT_FALSE(error.empty());
    // The failed write must not leave the choice switched on for the rest of the run.
    EXPECT_FALSE(daylight_saving_chosen());
}

}  // namespace

}  // namespace obk::testing
