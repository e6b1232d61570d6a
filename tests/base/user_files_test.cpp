// Where the installed program finds its data and keeps the user's files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../support/user_folders.h"
#include "base/paths.h"
#include "base/user_files.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

// Each base folder comes from its own XDG variable when that holds an absolute path, and otherwise
// from the home folder. An empty value counts as unset, and the result ends in exactly one slash
// whether or not the variable did.
TEST(UserFiles, BaseFoldersFollowTheVariablesOrTheHomeFolder) {
    testing::UserFolders scratch;
    const std::string home = ::getenv("HOME") != nullptr ? ::getenv("HOME") : "";
    struct Case {
        const char* data;    // XDG_DATA_HOME, nullptr unset
        const char* config;  // XDG_CONFIG_HOME
        std::string want_data;
        std::string want_config;
    };
    const Case cases[] = {
        {"/srv/u/share", "/srv/u/etc", "/srv/u/share/orbisk/", "/srv/u/etc/orbisk/"},
        {"/srv/u/share/", "/srv/u/etc/", "/srv/u/share/orbisk/", "/srv/u/etc/orbisk/"},
        {nullptr, nullptr, home + "/.local/share/orbisk/", home + "/.config/orbisk/"},
        {"", "", home + "/.local/share/orbisk/", home + "/.config/orbisk/"},
        // A relative value is not a base folder at all.
        {"rel/share", "rel/etc", home + "/.local/share/orbisk/", home + "/.config/orbisk/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)"));
        // The last argument of setenv makes it overwrite, which matters because the rows before
        // have already set these variables.
        c.data ? ::setenv("XDG_DATA_HOME", c.data, 1) : ::unsetenv("XDG_DATA_HOME");
        c.config ? ::setenv("XDG_CONFIG_HOME", c.config, 1) : ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(user_data_directory(), c.want_data);
        EXPECT_EQ(user_config_directory(), c.want_config);
    }
}

// The order of steps matters: the build folder is looked up while it has no share/orbisk, and the
// installed prefix only after that folder has been created.
TEST(UserFiles, DataIsInShareOrbiskOfAnyPrefixElseBesideTheProgram) {
    testing::UserFolders scratch;
    const fs::path prefix = scratch.root() / "opt" / "orbisk";
    fs::create_directories(prefix / "bin");
    fs::create_directories(scratch.root() / "build" / "bin");
    // A build folder: the data stands beside the program.
    EXPECT_EQ(data_directory_beside((scratch.root() / "build" / "bin").string()),
              (scratch.root() / "build" / "bin").string() + "/");
    // An installed program: ../share/orbisk/ of its own prefix.
    fs::create_directories(prefix / "share" / "orbisk");
    // The ".." stays in the result unresolved, so the comparison is of text and not of the folder
    // it leads to.
    EXPECT_EQ(data_directory_beside((prefix / "bin").string()),
              (prefix / "bin").string() + "/../share/orbisk/");
    EXPECT_EQ(data_directory_beside((prefix / "bin").string() + "/"),
              (prefix / "bin").string() + "/../share/orbisk/");
}

TEST(UserFiles, OrbiskHomeStillNamesThePortableDataFolder) {
    const char* saved = ::getenv("ORBISK_HOME");
    // Copied before the variable changes, since setenv may invalidate the pointer getenv gave.
    // After that, the pointer only tells whether the variable was set at all.
    const std::string before = saved != nullptr ? saved : "";
    ::setenv("ORBISK_HOME", "/media/stick/orbisk", 1);
    EXPECT_EQ(program_directory_from_environment(), "/media/stick/orbisk/");
    saved != nullptr ? ::setenv("ORBISK_HOME", before.c_str(), 1) : ::unsetenv("ORBISK_HOME");
}

TEST(UserFiles, FoldersAreMadeWithTheirParentsOrTheBlockingOneNamed) {
    testing::UserFolders scratch;
    std::string error;
    const fs::path deep = scratch.root() / "a" / "b" / "orbisk";
    ASSERT_TRUE(make_directories(deep.string() + "/", error)) << error;
    EXPECT_TRUE(fs::is_directory(deep));
    // The mask keeps the nine permission bits, which must be exactly 0700: the owner has full
    // access, group and others none.
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(make_directories(deep.string(), error)) << "an existing folder is fine";

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next call meets it as a parent.
    std::ofstream(scratch.root() / "file") << "x";
    EXPECT_FALSE(make_directories((scratch.root() / "file" / "orbisk").string(), error));
    // The message names the parent that is a plain file, not the folder that was asked for.
    EXPECT_EQ(error, (scratch.root() / "file").string() + ": " + std::strerror(ENOTDIR));
}

}  // namespace
}  // namespace obk
