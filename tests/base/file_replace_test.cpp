#include "../support/scratch.h"
#include "base/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace obk {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        folder = obk::testing::make_scratch_dir("orbisk_replace");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder;
};

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOne) {
    const std::string target = path("OBK.INI");
    EXPECT_FALSE(replace_file(target, "[Orbisk]\nColor0=255\n").has_value());
    EXPECT_EQ(contents(target), "[Orbisk]\nColor0=255\n");
    EXPECT_FALSE(replace_file(target, std::string("a\0b", 3)).has_value());
    EXPECT_EQ(contents(target), std::string("a\0b", 3));
    EXPECT_FALSE(fs::exists(target + ".new"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(FileReplace, UsesTheTemporaryNameItIsGiven) {
    const std::string target = path("CITIES.DAT");
    write(target, "old\n");
    EXPECT_FALSE(replace_file(target, "new\n", path("CITIES.NEW")).has_value());
    EXPECT_EQ(contents(target), "new\n");
    EXPECT_FALSE(fs::exists(path("CITIES.NEW")));
}

TEST_F(FileReplace, ADirectoryInTheWayOfTheTargetStaysAndNothingIsLeftBeside) {
    const std::string target = path("OBK.INI");
    fs::create_directory(target);
    write(target + "/inside", "kept");
    const std::optional<FileReplaceError> error = replace_file(target, "lost\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileReplaceError::Step::rename);
    EXPECT_EQ(error->error_number, EISDIR);
    EXPECT_EQ(error->reason(target), "cannot replace " + target + ": " + std::strerror(EISDIR));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(contents(target + "/inside"), "kept");
    EXPECT_FALSE(fs::exists(target + ".new"));
}

TEST_F(FileReplace, AFailedCreateLeavesTheOldFile) {
    const std::string target = path("OBK.INI");
    write(target, "old\n");
    // The temporary cannot be made: a directory stands in its place.
    fs::create_directory(target + ".new");
    const std::optional<FileReplaceError> error = replace_file(target, "new\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileReplaceError::Step::open);
    EXPECT_EQ(error->error_number, EISDIR);
    EXPECT_EQ(error->reason(target + ".new"),
              "cannot create " + target + ".new: " + std::strerror(EISDIR));
    EXPECT_EQ(contents(target), "old\n");
    EXPECT_TRUE(fs::is_directory(target + ".new"));
}

TEST_F(FileReplace, AMissingFolderIsReported) {
    const std::string target = path("gone/OBK.INI");
    const std::optional<FileReplaceError> error = replace_file(target, "new\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileReplaceError::Step::open);
    EXPECT_EQ(error->error_number, ENOENT);
    EXPECT_FALSE(fs::exists(path("gone")));
}

TEST_F(FileReplace, AReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    const std::string target = path("OBK.INI");
    write(target, "old\n");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::optional<FileReplaceError> error = replace_file(target, "new\n");
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileReplaceError::Step::open);
    EXPECT_EQ(error->error_number, EACCES);
    EXPECT_EQ(contents(target), "old\n");
}

}  // namespace
}  // namespace obk
