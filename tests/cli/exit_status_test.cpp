// The command line's exit statuses, each in one table: success, usage
// errors (status 2, one line on standard error, nothing on standard
// output), a result that cannot be written (status 1) and the help of one
// sub-command or command.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the program with standard output sent to `out_path` (a scratch
// file when empty).
Outcome run(const std::vector<std::string>& args, const std::string& out_path = "") {
    obk::testing::hermetic_environment();
    const obk::testing::ScratchDir folder("orbisk_status");
    const std::string scratch = folder.path().string();
    const std::string out_file = out_path.empty() ? scratch + "/out" : out_path;
    std::string command = "'" + obk::testing::orbisk_program() + "'";
    for (const std::string& a : args) {
        command += " '" + a + "'";
    }
    command += " >'" + out_file + "' 2>'" + scratch + "/err'";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (out_path.empty()) {
        outcome.out = slurp(out_file);
    }
    outcome.err = slurp(scratch + "/err");
    return outcome;
}

TEST(ExitStatus, EveryOutcomeHasItsStatus) {
    const struct {
        std::vector<std::string> args;
        const char* out_path;  // "" a scratch file
        int status;
        const char* err_has;  // "" no message at all
        bool output;          // something on standard output
    } cases[] = {
        {{"report", "easter", "--year", "2024"}, "", 0, "", true},
        {{"report", "seasons", "--format", "json", "--from", "2024"}, "", 0, "", true},
        {{"report", "nonsense"}, "", 2, "unknown report", false},
        {{"report", "easter", "--year", "99999"}, "", 2, "--year", false},
        {{"report", "seasons", "--format", "xml"}, "", 2, "text, csv, json, ics", false},
        {{"report", "introduction", "--format", "ics"}, "", 2, "--format ics", false},
        {{"report", "easter", "--site", "Nairobi"}, "", 2, "--site", false},
        {{"report", "easter", "--year", "2024"}, "/dev/full", 1, "cannot write", false},
        {{"report", "seasons", "--format", "csv"}, "/dev/full", 1, "cannot write", false},
        {{"--help"}, "/dev/full", 1, "cannot write", false},
        {{"--version"}, "", 0, "", true},
        {{"report", "--help"}, "", 0, "", true},
        {{"report", "seasons", "--help"}, "", 0, "", true},
        {{"graph", "-h"}, "", 0, "", true},
        {{"movie", "day-night", "-h"}, "", 0, "", true},
        {{"graph", "nonsense", "--help"}, "", 2, "unknown name", false},
        {{"nonsense"}, "", 2, "unknown command", false},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown + "> " + c.out_path);
        const Outcome outcome = run(c.args, c.out_path);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (*c.err_has == '\0') {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_NE(outcome.err.find(c.err_has), std::string::npos) << outcome.err;
            // One line.
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        }
        if (*c.out_path == '\0') {
            EXPECT_EQ(!outcome.out.empty(), c.output) << outcome.out;
        }
    }
}

TEST(ExitStatus, OneCommandsHelpListsItsOwnOptions) {
    const Outcome seasons = run({"report", "seasons", "--help"});
    EXPECT_NE(seasons.out.find("orbisk report seasons"), std::string::npos);
    EXPECT_NE(seasons.out.find("--from"), std::string::npos);
    EXPECT_EQ(seasons.out.find("--months"), std::string::npos);
    const Outcome reports = run({"report", "--help"});
    for (const char* name : {"introduction", "almanac", "twilight", "seasons"}) {
        EXPECT_NE(reports.out.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(reports.out.find("day-length"), std::string::npos);
}

}  // namespace
