/*
 * Runs replace_file on real files in a scratch folder and checks both outcomes: the target holds
 * the new bytes, or it is unchanged and the returned error names the step that failed. Failures
 * come from real obstacles, such as a directory in the way, or from functions put into the shared
 * table that file_calls() returns. That table outlives a test, so reset_file_calls() has to follow
 * each injection. Further tests cover symbolic links and file permissions.
 */
#include "../support/scratch.h"
#include "base/file_io.h"
#include "base/file_replace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace obk {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        folder = obk::testing::make_scratch_dir("orbisk_replace");
        // A fatal failure here skips the test body. With an empty folder, path() would give names
        // relative to the working directory and the tests would write there.
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        // Puts the real calls back even if a test ended before doing so itself.
        reset_file_calls();
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    static std::string contents(const std::string& file) {
        // Binary mode keeps CR LF pairs and NUL bytes as they are. A missing file reads as an
        // empty string, the same as an empty one.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write(const std::string& file, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the bytes are in the file
        // before the caller goes on.
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder;
};

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOne) {
    const std::string target = path("OBK.INI");
    EXPECT_FALSE(replace_file(target, "[Orbisk]\nColor0=255\n").has_value());
    EXPECT_EQ(contents(target), "[Orbisk]\nColor0=255\n");
    // The explicit length of 3 keeps the NUL and the b; built from the bare literal, the string
    // would be just "a".
    EXPECT_FALSE(replace_file(target, std::string("a\0b", 3)).has_value());
    EXPECT_EQ(contents(target), std::string("a\0b", 3));
    EXPECT_FALSE(fs::exists(target + ".new"));
    // Counting the entries also catches a leftover under some other name than target.new.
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
    // The error is dereferenced below, so an empty optional has to end the test here.
    ASSERT_TRUE(error.has_value());
    // Writing the temporary succeeds in this case; the directory is met only when the file is
    // renamed over it.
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
    // What already stood at the temporary name was not made by this call, so the cleanup after a
    // failure must not remove it.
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
    // Permission bits do not stop the superuser, so the expected EACCES would not come.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    const std::string target = path("OBK.INI");
    write(target, "old\n");
    // Read and execute let names in the folder be looked up, but without write no entry can be
    // created.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::optional<FileReplaceError> error = replace_file(target, "new\n");
    // Restored before the assertions, because a failed ASSERT returns at once and the teardown
    // could not empty a read-only folder.
    fs::permissions(folder, fs::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->step, FileReplaceError::Step::open);
    EXPECT_EQ(error->error_number, EACCES);
    EXPECT_EQ(contents(target), "old\n");
}

// Faults injected through the file seam at each step of a replacement
// (a kill before the rename leaves the same as a failure there): the old
// file survives byte for byte, nothing is left beside it, and the reason
// names the file and the system's error.
ssize_t full_disk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
int failed_sync(int) {
    errno = EIO;
    return -1;
}
int failed_close(int fd) {
    ::close(fd);
    // Set after the real close, which may change errno itself. The descriptor is truly closed, so
    // the injected failure leaks none.
    errno = EIO;
    return -1;
}
int failed_rename(const char*, const char*) {
    // EXDEV is what rename reports when the two names lie on different file systems.
    errno = EXDEV;
    return -1;
}
int read_only(const char*, int, mode_t) {
    errno = EROFS;
    return -1;
}

TEST_F(FileReplace, EveryFailedStepKeepsTheOldFileByteForByte) {
    // Each lambda swaps one entry of the call table and leaves the others real, so the steps
    // before the fault truly run. A failed sync counts as part of the write step.
    const struct {
        const char* fault;
        void (*inject)(FileCalls&);
        FileReplaceError::Step step;
        const char* reason;
    } cases[] = {
        {"read-only", [](FileCalls& c) { c.open = read_only; }, FileReplaceError::Step::open,
         "cannot create "},
        {"full disk", [](FileCalls& c) { c.write = full_disk; }, FileReplaceError::Step::write,
         "cannot write "},
        {"failed sync", [](FileCalls& c) { c.fsync = failed_sync; }, FileReplaceError::Step::write,
         "cannot write "},
        {"failed close", [](FileCalls& c) { c.close = failed_close; },
         FileReplaceError::Step::close, "cannot close "},
        {"failed rename", [](FileCalls& c) { c.rename = failed_rename; },
         FileReplaceError::Step::rename, "cannot replace "},
    };
    const std::string target = path("OBK.INI");
    // The 24 bytes are 18 of text with CR LF ends, a NUL, the 4 of "tail" and the literal's own
    // closing NUL, so a comparison that stopped at a NUL or changed line ends would not pass.
    const std::string old(std::string("[Orbisk]\r\nSun=14\r\n\0tail", 24));
    for (const auto& c : cases) {
        // Written anew each round, so that one failed case cannot spoil the next.
        write(target, old);
        reset_file_calls();
        c.inject(file_calls());
        const std::optional<FileReplaceError> error = replace_file(target, "[Orbisk]\nSun=1\n");
        reset_file_calls();
        ASSERT_TRUE(error.has_value()) << c.fault;
        EXPECT_EQ(error->step, c.step) << c.fault;
        EXPECT_EQ(contents(target), old) << c.fault;
        EXPECT_FALSE(fs::exists(target + ".new")) << c.fault;
        const std::string reason = error->reason(target);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(reason.rfind(c.reason + target + ": ", 0), 0u) << reason;
        EXPECT_NE(reason.find(std::strerror(error->error_number)), std::string::npos) << reason;
    }
}

TEST_F(FileReplace, ALinkedFileIsReplacedWhereItIsAndTheLinkStays) {
    fs::create_directories(folder / "real");
    const std::string real = path("real/CITIES.DAT");
    write(real, "old\n");
    // A relative link target is resolved from the folder holding the link, so this leads to
    // real/CITIES.DAT inside the scratch folder.
    fs::create_symlink("real/CITIES.DAT", folder / "CITIES.DAT");
    EXPECT_FALSE(replace_file(path("CITIES.DAT"), "new\n", path("CITIES.NEW")).has_value());
    EXPECT_TRUE(fs::is_symlink(folder / "CITIES.DAT"));
    EXPECT_EQ(contents(real), "new\n");
    // Neither the temporary name given, beside the link, nor the default one, beside the real
    // file, may be left.
    EXPECT_FALSE(fs::exists(folder / "CITIES.NEW"));
    EXPECT_FALSE(fs::exists(real + ".new"));
}

TEST_F(FileReplace, ThePermissionsOfTheOldFileStay) {
    const std::string target = path("OBK.INI");
    // The modes are 0600 and 0644. The default mode of a newly created file could equal at most
    // one of them, so passing both means the old mode was carried over.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read}) {
        write(target, "old\n");
        fs::permissions(target, mode, fs::perm_options::replace);
        EXPECT_FALSE(replace_file(target, "new\n").has_value());
        EXPECT_EQ(fs::status(target).permissions(), mode);
        EXPECT_EQ(contents(target), "new\n");
    }
}

}  // namespace
}  // namespace obk
