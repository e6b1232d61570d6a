// Runs the real orbisk program beside the test program, as a user runs it:
// its exit status, its standard output split at line feeds and its
// standard error.  The run sees no profile of the user, the C locale, a
// private runtime directory and empty user folders, so that nothing depends on the machine.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scratch.h"

namespace obk::testing {

struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output, split at line feeds
    std::string bytes;               // standard output as written (a picture, say)
    std::string err;                 // standard error
};

// The private folder of this test program's runs, removed at its exit.
inline const ScratchDir& runtime_directory() {
    static const ScratchDir directory("orbisk_cli_runtime");
    return directory;
}

inline void hermetic_environment() {
    static std::string directory;
    if (directory.empty()) {
        directory = runtime_directory().string();
        ASSERT_FALSE(directory.empty());
        setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
        setenv("ORBISK_PROFILE", (directory + "/no-profile.ini").c_str(), 1);
        // No city or colour the user saved: empty user folders of the run's own.
        setenv("XDG_DATA_HOME", (directory + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (directory + "/config").c_str(), 1);
        setenv("LC_ALL", "C", 1);
    }
}

// The build puts the program beside the test programs.
inline std::string orbisk_program() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    EXPECT_GT(length, 0);
    std::string self(path, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    return self.substr(0, self.rfind('/') + 1) + "orbisk";
}

// `args` are the words after the program's name, each quoted for the shell.
// With `stdout_to`, standard output goes to that file (a device, say)
// instead of into the result's lines.
inline ProgramRun run_orbisk(const std::vector<std::string>& args,
                             const std::string& stdout_to = "") {
    hermetic_environment();
    std::string command = "'" + orbisk_program() + "'";
    for (const std::string& a : args) {
        command += " '" + a + "'";
    }
    std::string err_path = (runtime_directory() / "stderr_XXXXXX").string();
    const int fd = mkstemp(err_path.data());
    EXPECT_GE(fd, 0);
    close(fd);
    command += std::string(" 2>'") + err_path + "'";
    if (!stdout_to.empty()) {
        command += " >'" + stdout_to + "'";
    }

    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    for (std::size_t n = 0;
         pipe != nullptr && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, n);
    }
    const int raw = pipe != nullptr ? pclose(pipe) : -1;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    result.bytes = out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    std::ifstream err_file(err_path);
    result.err.assign(std::istreambuf_iterator<char>(err_file), {});
    std::remove(err_path.c_str());
    return result;
}

}  // namespace obk::testing
