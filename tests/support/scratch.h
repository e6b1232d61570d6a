// Scratch folders for tests.  Each is made by mkdtemp under the system's
// temporary folder (TMPDIR), so its name is unique on the machine: two test
// runs at once, or two tests of one run side by side, never share or delete
// each other's files.  A ScratchDir removes its folder and everything in it
// when it goes.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

namespace obk::testing {

// A new empty folder "<temp>/<prefix>_XXXXXX" of this caller's own.
inline std::filesystem::path make_scratch_dir(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
        return {};
    }
    return pattern;
}

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "orbisk_test")
        : path_(make_scratch_dir(prefix)) {}
    ~ScratchDir() { remove(); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    std::string string() const { return path_.string(); }

    void remove() {
        if (!path_.empty()) {
            std::error_code ignored;
            // A test may have left a folder without write permission.
            std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(path_, ignored);
        }
    }

private:
    std::filesystem::path path_;
};

// Waits for `condition` to hold, calling `pump` (for instance the event
// loop) between looks; false when `timeout` passes first.  The wait is
// generous because a loaded machine may be slow, yet a condition met
// early ends it at once.
inline bool wait_until(
    const std::function<bool()>& condition, const std::function<void()>& pump = [] {},
    std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pump();
        std::this_thread::yield();
    }
    return true;
}

}  // namespace obk::testing
