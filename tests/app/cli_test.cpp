/*
 * Runs the built program as a child process and checks its exit status and printed text. Each test
 * passes an argument string to run_orbisk, which collects both output streams before it reads the
 * status, so the tests see what a user at a terminal would.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs the built program (beside the data, in ORBISK_HOME) through the shell.
Outcome run_orbisk(const std::string& arguments, const std::string& environment = "") {
    const char* home = std::getenv("ORBISK_HOME");
    // The environment text comes before the program, so it can be a variable setting or an env
    // command.
    std::string command =
        environment + " \"" + std::string(home ? home : ".") + "/orbisk\" " + arguments + " 2>&1";
    Outcome result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.out += buffer.data();
    }
    int raw = ::pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, as does a failed popen.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

int lines(const std::string& text) {
    int n = 0;
    for (char c : text) {
        // Counts newlines, so a last line without one is not counted.
        n += c == '\n';
    }
    return n;
}

TEST(CommandLine, VersionAndHelp) {
    Outcome version = run_orbisk("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Orbisk 1.08\n");
    Outcome help = run_orbisk("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("orbisk report NAME [options]"), std::string::npos);
    EXPECT_NE(help.out.find("--intl KEY=VALUE"), std::string::npos);
}

TEST(CommandLine, BadArgumentsGiveOneLineAndStatusTwo) {
    for (const char* arguments : {"--bogus", "frobnicate", "--version extra"}) {
        Outcome run = run_orbisk(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(lines(run.out), 1) << arguments << ": " << run.out;
        // Searching backwards from position 0 can match only at the start.
        EXPECT_EQ(run.out.rfind("orbisk: ", 0), 0u) << run.out;
    }
}

TEST(CommandLine, WorkbenchWithoutADisplaySaysSo) {
    // Unsetting the variables makes the result the same on a machine that has a display.
    Outcome run = run_orbisk("", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lines(run.out), 1);
    EXPECT_NE(run.out.find("no display"), std::string::npos);
}

}  // namespace
