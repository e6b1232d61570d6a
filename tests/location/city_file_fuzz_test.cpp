// Damaged city files: random and truncated lines load without crashing,
// reading past a line or hanging, and what is read is always a usable city.
// The same test also runs built with the address and undefined-behaviour
// sanitizers (test_location_sanitized).
#include <algorithm>
#include <random>

#include "city_fixture.h"

namespace obk::testing {
namespace {

// A fixed seed makes each run with the same standard library produce the same lines, so the index
// printed on a failure leads back to the same input. The second test adds 1 to get a different
// stream.
constexpr unsigned SEED = 20260101;
constexpr int LINES = 4000;

// Bytes that matter to the reader, and any byte at all.
std::string random_line(std::mt19937& random) {
    // The lone zero byte is built with std::string(1, '\0'), because a literal holding it would be
    // read as an empty string.
    static const std::string PIECES[] = {"|",
                                         "||",
                                         "-",
                                         "+",
                                         ".",
                                         " ",
                                         "\t",
                                         "\r",
                                         "9",
                                         "12",
                                         "99999",
                                         "N",
                                         "s",
                                         "W",
                                         "e",
                                         "1e308",
                                         "nan",
                                         "\xC3",
                                         "\xC3\xBC",
                                         "\xE6\x9D\xB1",
                                         "\xF4\x90\x80\x80",
                                         "\xEF\xBB\xBF",
                                         std::string(1, '\0'),
                                         "New York"};
    // Counts pieces, not bytes: 40 pieces of "New York" would make 320 bytes, and 0 gives an empty
    // line.
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(PIECES) - 1);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string line;
    for (int i = length(random); i > 0; --i) {
        if (kind(random) == 0) {
            char c = static_cast<char>(byte(random));
            // A newline would split the line in two, so it becomes a bar, which the reader also
            // treats specially. The caller adds the line ends itself.
            line += c == '\n' ? '|' : c;
        } else {
            line += PIECES[piece(random)];
        }
    }
    return line;
}

// A well-formed line cut anywhere.
std::string truncated_line(std::mt19937& random) {
    // Cut lengths run from 1 to 53: 3 leaves "Oua", 20 leaves the padded name without fields, and
    // 53 leaves the line whole.
    const std::string whole = "Ouagadougou         |12|21|58|N|  1|31| 5|W| 305|0.00";
    std::uniform_int_distribution<std::size_t> cut(1, whole.size());
    return whole.substr(0, cut(random));
}

// Holds for a line just parsed as well as for a city of the table. Number ranges are left out,
// because parse_city_line can return values such as 32767 degrees.
void expect_usable(const CityRecord& city) {
    const std::string name = city.name;
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), CITY_NAME_LENGTH);
    EXPECT_EQ(name.find('|'), std::string::npos);
    EXPECT_NE(name.back(), ' ');
    EXPECT_TRUE(city.lat_hemisphere >= 0 && city.lat_hemisphere <= 3);
    EXPECT_TRUE(city.lon_hemisphere >= 0 && city.lon_hemisphere <= 3);
}

// A city of the table: every value one the program can use, no control
// character in the name.
void expect_held_in_range(const CityRecord& city) {
    EXPECT_TRUE(city.lat_deg >= 0 && city.lat_deg <= 90) << city.lat_deg;
    EXPECT_TRUE(city.lon_deg >= 0 && city.lon_deg <= 180) << city.lon_deg;
    for (std::int16_t part : {city.lat_min, city.lat_sec, city.lon_min, city.lon_sec}) {
        EXPECT_TRUE(part >= 0 && part <= 59) << part;
    }
    EXPECT_TRUE(city.elevation >= -400 && city.elevation <= 8900) << city.elevation;
    EXPECT_TRUE(city.time_zone >= -12.0 && city.time_zone <= 14.0) << city.time_zone;
    const std::string name = city.name;
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) {
        // Plain char may be signed: 0xFC would then compare as -4 and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') ||
               (byte >= 0x7F && byte < 0xA0);
    })) << ::testing::PrintToString(name);
}

TEST_F(CityFileTest, RandomAndTruncatedLinesParseIntoUsableCities) {
    std::mt19937 random(SEED);
    for (int i = 0; i < LINES; ++i) {
        const std::string raw = i % 3 == 0 ? truncated_line(random) : random_line(random);
        const std::string line = decode_city_text(raw);
        CityRecord city;
        if (!parse_city_line(line, city)) {
            continue;
        }
        expect_usable(city);
        // What is written reads back as the same line: a saved file is stable.
        const std::string written = format_city_line(city);
        CityRecord again;
        ASSERT_TRUE(parse_city_line(written, again)) << written;
        // The texts are compared, not the records, since writing loses detail: a time zone of
        // 0.125 becomes 0.12, and a latitude code of 2 is written S and read back as 1.
        EXPECT_EQ(format_city_line(again), written);
        // The EXPECT checks above let the loop run on, so the first bad line stops the test here
        // with its raw bytes.
        if (::testing::Test::HasFailure()) {
            FAIL() << "line " << i << ": " << ::testing::PrintToString(raw);
        }
    }
}

TEST_F(CityFileTest, RandomFilesLoadAndSaveWithoutCrashing) {
    std::mt19937 random(SEED + 1);
    for (int file = 0; file < 20; ++file) {
        std::string bytes;
        for (int i = 0; i < LINES / 20; ++i) {
            bytes += (i % 4 == 0 ? truncated_line(random) : random_line(random));
            bytes += i % 7 == 0 ? "\r\n" : "\n";
        }
        if (file % 2 == 1) {
            bytes.resize(bytes.size() / 2);  // ends in the middle of a line
        }
        free_cities();
        const Location site = load(bytes);
        // Even a file with no usable city leaves the "No name" entry, so an empty table is a
        // failure.
        ASSERT_GE(city_table().count(), 1u);
        for (const CityRecord& city : city_table().cities) {
            expect_usable(city);
            expect_held_in_range(city);
        }
        // The first line is random too, so the site must still end up naming a city of the table.
        EXPECT_NE(find_city(site.name), nullptr);
        ASSERT_TRUE(save_cities());
        // The saved file loads into the same table.
        const std::vector<CityRecord> saved = city_table().cities;
        // The table is emptied so that the comparison sees what came from the disk, which is why
        // the cities were copied first.
        free_cities();
        Location reloaded{};
        load_cities(reloaded);
        ASSERT_EQ(city_table().count(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(format_city_line(city_table().cities[i]), format_city_line(saved[i]));
        }
    }
}

}  // namespace
}  // namespace obk::testing
