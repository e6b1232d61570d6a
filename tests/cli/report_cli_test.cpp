// `orbisk report`: the real program run as a user runs it, its standard
// output, standard error and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;   // standard output, split at line feeds
    std::string err;                  // standard error
};

// Qt's own notes about a missing runtime directory are not the program's.
void give_qt_a_runtime_directory() {
    static std::string directory;
    if (directory.empty()) {
        char pattern[] = "/tmp/orbisk_cli_runtime_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        directory = made;
        setenv("XDG_RUNTIME_DIR", directory.c_str(), 1);
    }
}

// The build puts the program beside the test programs.
std::string program() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    EXPECT_GT(length, 0);
    std::string self(path, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
    return self.substr(0, self.rfind('/') + 1) + "orbisk";
}

// Runs the program with `args` (each quoted for the shell).
ProgramRun run(const std::vector<std::string>& args) {
    give_qt_a_runtime_directory();
    std::string command = "'" + program() + "' report";
    for (const std::string& a : args) {
        command += " '" + a + "'";
    }
    char err_path[] = "/tmp/orbisk_cli_err_XXXXXX";
    const int fd = mkstemp(err_path);
    EXPECT_GE(fd, 0);
    close(fd);
    command += std::string(" 2>'") + err_path + "'";

    ProgramRun result;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
        out.append(chunk, n);
    }
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        result.lines.push_back(line);
    }
    std::ifstream err_file(err_path);
    result.err.assign(std::istreambuf_iterator<char>(err_file), {});
    std::remove(err_path);
    return result;
}

TEST(ReportCli, EasterForTheWholeRangeWithDefaultRegionalSettings) {
    const ProgramRun r = run({"easter", "--from", "1000", "--to", "3000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.lines.size(), 2u + 2001u + 1u);
    EXPECT_EQ(r.lines[0], std::string(20, ' ') + "Dates of Easter Report for 1000 to 3000");
    EXPECT_EQ(r.lines[1], "");
    const std::regex date(R"(\d\d/\d\d/(\d{4}))");
    for (int year = 1000; year <= 3000; ++year) {
        std::smatch m;
        const std::string& line = r.lines[static_cast<std::size_t>(2 + year - 1000)];
        ASSERT_TRUE(std::regex_match(line, m, date)) << line;
        ASSERT_EQ(std::stoi(m[1]), year);
    }
    // Worked values: Easter 2000 fell on 23 April, 1818 on 22 March.
    EXPECT_EQ(r.lines[2 + 1000], "04/23/2000");
    EXPECT_EQ(r.lines[2 + 818], "03/22/1818");
    EXPECT_EQ(r.lines.back(), "\f");
}

TEST(ReportCli, RegionalSettingsComeFromIntlOptions) {
    const ProgramRun r = run({"easter", "--year", "2000", "--intl", "sshortdate=dd.MM.yyyy"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[2], "23.04.2000");

    const ProgramRun data = run({"planet-data", "--intl", "sDecimal=,"});
    ASSERT_EQ(data.status, 0) << data.err;
    ASSERT_GT(data.lines.size(), 10u);
    // The degree sign leaves as UTF-8.
    EXPECT_EQ(data.lines[10], "Mars          1,52       687    days         1,9\xC2\xB0             6794");
}

TEST(ReportCli, BadParametersGiveTheDialogsMessagesAndStatusTwo) {
    // (arguments, message expected on standard error)
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"easter", "--from", "999", "--to", "1000"}, "Year must be between 1000 and 3000"},
        {{"easter", "--from", "2000", "--to", "3001"}, "Year must be between 1000 and 3000"},
        {{"easter", "--from", "2000", "--to", "1999"}, "Stop year cannot be less than start year"},
        {{"easter", "--from", "20x0"}, "Invalid number"},
        {{"easter", "--from"}, "--from needs a value"},
        {{"easter", "--month", "3"}, "--month does not apply"},
        {{"easter", "--intl", "sshortdate"}, "KEY=VALUE"},
        {{"eastre"}, "unknown report"},
        {{}, "name a report"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.lines.empty()) << c.message;
    }
}

}  // namespace
