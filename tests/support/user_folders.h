// A scratch folder standing in for the user's home for one test: it makes
// XDG_DATA_HOME and XDG_CONFIG_HOME point inside it, and restores the
// variables and removes the folder when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "scratch.h"

namespace obk::testing {

class UserFolders {
public:
    UserFolders() {
        root_ = make_scratch_dir("obk-user");
        EXPECT_FALSE(root_.empty());
        data_ = save("XDG_DATA_HOME");
        config_ = save("XDG_CONFIG_HOME");
        point(root_ / "data", root_ / "config");
    }
    ~UserFolders() {
        restore("XDG_DATA_HOME", data_);
        restore("XDG_CONFIG_HOME", config_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // The scratch folder itself.
    const std::filesystem::path& root() const { return root_; }
    // The program's own folders inside the base folders.
    std::filesystem::path data() const { return base("XDG_DATA_HOME") / "orbisk"; }
    std::filesystem::path config() const { return base("XDG_CONFIG_HOME") / "orbisk"; }

    // Points the base folders elsewhere (inside root() or not).
    void point(const std::filesystem::path& data, const std::filesystem::path& config) {
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }

private:
    static std::optional<std::string> save(const char* name) {
        const char* value = ::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    static std::filesystem::path base(const char* name) {
        const char* value = ::getenv(name);
        return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
    }

    std::filesystem::path root_;
    std::optional<std::string> data_;
    std::optional<std::string> config_;
};

}  // namespace obk::testing
