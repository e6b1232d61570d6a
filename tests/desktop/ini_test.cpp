#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "../support/scratch.h"
#include "desktop/ini.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class IniFiles : public ::testing::Test {
protected:
    void SetUp() override { directory = obk::testing::make_scratch_dir("orbisk_ini"); }
    void TearDown() override { fs::remove_all(directory); }
    fs::path directory;
};

// Found by fuzzing: "Sun=14\r\r\n" read as "14\r", and once rewritten with
// line feeds read as "14": the same file gave two different values.
TEST(Ini, EveryCarriageReturnAtALineEndIsALineEnd) {
    const struct {
        const char* text;
        const char* sun;
    } cases[] = {
        {"[Orbisk]\r\r\nSun=14\r\r\n", "14"},
        {"[Orbisk]\nSun=14\r\r\r", "14"},
        {"[Orbisk]\nSun=1\r4\r\n", "1\r4"},  // inside a line it stays
        {"[Orbisk]\nSun=\r\n", ""},
    };
    for (const auto& c : cases) {
        const IniFile file = parse_ini(c.text);
        EXPECT_EQ(ini_value(file, "Orbisk", "Sun"), c.sun) << c.text;
        const std::string rewritten = format_ini(file);
        EXPECT_EQ(format_ini(parse_ini(rewritten)), rewritten) << c.text;
        EXPECT_EQ(ini_value(parse_ini(rewritten), "Orbisk", "Sun"), c.sun) << c.text;
    }
}

TEST(Ini, KeysAndSectionsIgnoreCaseAndBlanksStay) {
    IniFile file =
        parse_ini("; colours\r\n[Orbisk]\r\nSun=14\r\nJet Trails= 3 \r\n\r\n[other]\r\nsun=1\r\n");
    EXPECT_EQ(ini_value(file, "ORBISK", "sun"), "14");
    EXPECT_EQ(ini_value(file, "orbisk", "JET TRAILS"), " 3 ");
    EXPECT_EQ(ini_value(file, "other", "Sun"), "1");
    EXPECT_EQ(ini_value(file, "orbisk", "Moon"), std::nullopt);
    EXPECT_EQ(ini_value(file, "missing", "Sun"), std::nullopt);
    // A key with a blank before '=' is a different key.
    IniFile spaced = parse_ini("[s]\nkey =v\n");
    EXPECT_EQ(ini_value(spaced, "s", "key"), std::nullopt);
    EXPECT_EQ(ini_value(spaced, "s", "key "), "v");
}

TEST(Ini, SettingValuesKeepsEverythingElse) {
    IniFile file = parse_ini("; keep me\n[Orbisk]\nSun=14\n\n[Other]\nx=1\n");
    set_ini_value(file, "orbisk", "SUN", "9");   // replaced, the key keeps its spelling
    set_ini_value(file, "Orbisk", "Moon", "7");  // added at the end of its section
    set_ini_value(file, "New", "a b", " c ");    // a new section at the end
    EXPECT_EQ(format_ini(file),
              "; keep me\n[Orbisk]\nSun=9\nMoon=7\n\n[Other]\nx=1\n[New]\na b= c \n");
}

TEST_F(IniFiles, WriteReplacesTheFileAndReadsBack) {
    fs::path path = directory / "OBK.INI";
    std::ofstream(path) << "[Orbisk]\nSun=14\n";
    std::optional<IniFile> file = read_ini_file(path.string());
    ASSERT_TRUE(file);
    set_ini_value(*file, "Orbisk", "Sun", "2");
    ASSERT_TRUE(write_ini_file(path.string(), *file));
    EXPECT_EQ(read_all(path), "[Orbisk]\nSun=2\n");
    EXPECT_FALSE(fs::exists(directory / "OBK.INI.new"));
}

TEST_F(IniFiles, MissingFileReadsEmptyAndUnreadableGivesNothing) {
    std::optional<IniFile> missing = read_ini_file((directory / "none.ini").string());
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->lines.empty());
    EXPECT_FALSE(read_ini_file(directory.string()));
}

TEST_F(IniFiles, FailedWriteLeavesTheOldFile) {
    fs::path path = directory / "OBK.INI";
    std::ofstream(path) << "[Orbisk]\nSun=14\n";
    // The new file cannot be made: its name is taken by a directory.
    fs::create_directory(directory / "OBK.INI.new");
    IniFile changed = parse_ini("[Orbisk]\nSun=1\n");
    EXPECT_FALSE(write_ini_file(path.string(), changed));
    EXPECT_EQ(read_all(path), "[Orbisk]\nSun=14\n");
    EXPECT_TRUE(fs::is_directory(directory / "OBK.INI.new"));
    // A target that cannot be replaced (a directory) fails the same way.
    fs::create_directory(directory / "sub");
    EXPECT_FALSE(write_ini_file((directory / "sub").string(), changed));
    EXPECT_TRUE(fs::is_directory(directory / "sub"));
    EXPECT_FALSE(fs::exists(directory / "sub.new"));
}

}  // namespace
}  // namespace obk
