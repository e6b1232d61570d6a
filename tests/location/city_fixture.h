// The headless desktop with a scratch directory standing in for the
// program's data folder, and scratch user folders: each test writes its own
// CITIES.DAT as the user's copy (cities_path) or as the shipped one
// (shipped_path).
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch.h"
#include "../support/user_folders.h"
#include "desktop/headless/headless.h"
#include "format/format.h"
#include "location/city_database.h"
#include "location/set_location_dialog.h"

namespace obk::testing {

namespace fs = std::filesystem;

class CityFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = make_scratch_dir("obk-cities");
        ASSERT_FALSE(directory.empty());
        headless.set_program_directory(directory.string());
        fs::create_directories(user.data());
        set_desktop(&headless);
        free_cities();
        reset_format_settings();
    }
    void TearDown() override {
        free_cities();
        reset_format_settings();
        set_desktop(nullptr);
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    fs::path cities_path() const { return user.data() / "CITIES.DAT"; }
    fs::path new_path() const { return user.data() / "CITIES.NEW"; }
    fs::path shipped_path() const { return directory / "CITIES.DAT"; }

    void write_cities(const std::string& bytes) const {
        std::ofstream(cities_path(), std::ios::binary) << bytes;
    }
    std::string read_file(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string read_cities() const { return read_file(cities_path()); }

    // Loads the given file into the table and the Location.
    Location load(const std::string& bytes) {
        write_cities(bytes);
        Location location{};
        load_cities(location);
        return location;
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : headless.message_boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    std::vector<std::string> table_names() const {
        std::vector<std::string> names;
        for (const CityRecord& city : city_table().cities) {
            names.emplace_back(city.name);
        }
        return names;
    }

    UserFolders user;
    HeadlessDesktop headless;
    fs::path directory;
};

// Lines in the file's own format, as the program writes them.
inline const char* const NEW_YORK = "New York            |40|42|51|N| 74| 0|23|W|  10|-5.00\n";
inline const char* const PARIS = "Paris               |48|51|24|N|  2|21| 8|E|  35|1.00\n";
inline const char* const SYDNEY = "Sydney              |33|52| 4|S|151|12|26|E|  58|10.00\n";

}  // namespace obk::testing
