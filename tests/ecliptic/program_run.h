// Runs the real orbisk program beside the test program, as a user runs it,
// and keeps its exit status and standard error.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace obk::testing {

struct ProgramRun {
    int status = -1;
    std::string err;
};

// The build puts the program beside the test programs.
inline std::string orbisk_program() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    EXPECT_GT(length, 0);
    std::string self(path, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    return self.substr(0, self.rfind('/') + 1) + "orbisk";
}

inline ProgramRun run_orbisk(const std::vector<std::string>& args) {
    static std::string runtime;
    if (runtime.empty()) {
        char pattern[] = "/tmp/orbisk_film_runtime_XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        runtime = made != nullptr ? made : "/tmp";
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    std::string command = "'" + orbisk_program() + "'";
    for (const std::string& a : args) {
        command += " '" + a + "'";
    }
    char err_path[] = "/tmp/orbisk_film_err_XXXXXX";
    const int fd = mkstemp(err_path);
    EXPECT_GE(fd, 0);
    close(fd);
    command += std::string(" >/dev/null 2>'") + err_path + "'";
    const int raw = std::system(command.c_str());
    ProgramRun result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::ifstream err_file(err_path);
    result.err.assign(std::istreambuf_iterator<char>(err_file), {});
    std::remove(err_path);
    return result;
}

}  // namespace obk::testing
