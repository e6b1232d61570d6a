// `orbisk graph`: the real program run as a user runs it: the PNG it writes
// (read back from the file's header) for the Sun, Moon and planet graphs,
// and its errors, one line with status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/scratch.h"

namespace {

struct GraphRun {
    int status = -1;
    std::string err;
};

std::string program_path() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    EXPECT_GT(length, 0);
    std::string self(path, static_cast<std::size_t>(length > 0 ? length : 0));
    return self.substr(0, self.rfind('/') + 1) + "orbisk";
}

class GraphCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = obk::testing::make_scratch_dir("orbisk_graph_cli");
        ASSERT_FALSE(directory.empty());
        std::filesystem::create_directories(directory / "runtime");
        // Qt notes a missing (or open) runtime directory on standard error otherwise.
        std::filesystem::permissions(directory / "runtime", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", (directory / "runtime").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    GraphRun run(const std::vector<std::string>& args) {
        std::string command = "'" + program_path() + "' graph";
        for (const std::string& a : args) {
            command += " '" + a + "'";
        }
        const std::string err_path = (directory / "err.txt").string();
        command += " 2>'" + err_path + "'";
        GraphRun result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        std::ifstream err_file(err_path);
        result.err.assign(std::istreambuf_iterator<char>(err_file), {});
        return result;
    }

    // Width and height from the PNG's IHDR chunk, or 0 x 0.
    static std::pair<int, int> png_size(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
            return {0, 0};
        }
        const auto be32 = [&](int at) {
            return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                   header[at + 3];
        };
        return {be32(16), be32(20)};
    }

    std::string out(const std::string& name) const { return (directory / name).string(); }

    std::filesystem::path directory;
};

const std::vector<std::string> NEW_YORK = {"--lat",     "40:42:51N", "--lon",
                                           "74:00:23W", "--tz",      "-5"};

TEST_F(GraphCliTest, EveryGraphForNewYork2024) {
    for (const char* name :
         {"equation-of-time", "day-length", "sun-angle", "sun-shadow", "sunrise"}) {
        std::vector<std::string> args = {name, "--year", "2024"};
        args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
        args.insert(args.end(), {"--out", out(std::string(name) + ".png")});
        const GraphRun r = run(args);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(png_size(out(std::string(name) + ".png")), std::make_pair(1000, 750)) << name;
    }
}

TEST_F(GraphCliTest, MoonAndPlanetGraphsWithTheirOptions) {
    const std::vector<std::vector<std::string>> runs = {
        {"moon-speed", "--year", "2024"},
        {"moon-illumination", "--year", "2024", "--month", "2"},
        {"planet-orbit", "--year", "2024", "--planets", "venus,mars,6"},
        {"planet-magnitude", "--year", "2024"},
        {"planet-illumination", "--year", "2024", "--planets", "mercury"},
        {"planet-diameter", "--year", "2024", "--planets", "Mars,Jupiter"},
        {"planet-distance", "--year", "2024", "--planets", "earth,mars"},
        {"planet-distance", "--from-sun", "--year", "2024", "--planets", "earth"},
        {"planet-angle", "--year", "2024", "--month", "3", "--main", "venus", "--planets",
         "jupiter,saturn"},
        {"planet-angle", "--year", "2024"},
    };
    int k = 0;
    for (std::vector<std::string> args : runs) {
        const std::string file = out("graph" + std::to_string(k++) + ".png");
        const bool with_site = args[0].rfind("moon", 0) == 0 || args[0] == "planet-angle";
        if (with_site) {
            args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
        }
        args.insert(args.end(), {"--out", file});
        const GraphRun r = run(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err, "") << args[0];
        EXPECT_EQ(png_size(file), std::make_pair(1000, 750)) << args[0];
    }
}

TEST_F(GraphCliTest, SizeOfThePicture) {
    std::vector<std::string> args = {"day-length", "--year", "2024",          "--size",
                                     "640x480",    "--out",  out("small.png")};
    args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
    const GraphRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(png_size(out("small.png")), std::make_pair(640, 480));
}

TEST_F(GraphCliTest, RefusalsAreOneLineWithStatusTwo) {
    // (arguments, a piece of the message)
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "name a graph"},
        {{"moon-sped", "--out", "x.png"}, "unknown graph \"moon-sped\""},
        // The planet graphs' own options and their dialogs' checks.
        {{"planet-orbit", "--planets", "earth,mars", "--out", "x.png"},
         "--planets: this graph draws Mercury to Pluto, not Earth"},
        {{"planet-distance", "--planets", "sun", "--out", "x.png"},
         "--planets: this graph draws Earth to Pluto, not Sun"},
        {{"planet-distance", "--planets", "earth", "--out", "x.png"}, "Select at least one planet"},
        {{"planet-angle", "--main", "mars", "--planets", "mars", "--out", "x.png"},
         "Select at least one planet"},
        {{"planet-angle", "--main", "moon", "--out", "x.png"}, "--main: no planet named \"moon\""},
        {{"planet-angle", "--main"}, "--main needs a value"},
        {{"planet-angle", "--month", "13", "--out", "x.png"}, "Month must be between 1 and 12"},
        {{"moon-illumination", "--month", "0", "--out", "x.png"}, "Month must be between 1 and 12"},
        {{"planet-orbit", "--from-sun", "--out", "x.png"}, "--from-sun does not apply"},
        {{"planet-magnitude", "--main", "venus", "--out", "x.png"}, "--main does not apply"},
        {{"planet-diameter", "--site", "Paris", "--out", "x.png"}, "--site does not apply"},
        {{"moon-speed", "--month", "3", "--out", "x.png"}, "--month does not apply"},
        {{"moon-speed", "--planets", "mars", "--out", "x.png"}, "--planets does not apply"},
        {{"planet-magnitude", "--year", "3001", "--out", "x.png"},
         "Year must be between 1000 and 3000"},
        {{"sunrise", "--year", "2024"}, "--out FILE.png is required"},
        {{"sunrise", "--out", "x.png", "--size", "0x10"}, "--size wants WIDTHxHEIGHT"},
        {{"sunrise", "--out", "x.png", "--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"sunrise", "--out"}, "--out needs a value"},
        {{"day-length", "--year", "999", "--out", "x.png"}, "Year must be between 1000 and 3000"},
        {{"day-length", "--planets", "mars", "--out", "x.png"}, "--planets does not apply"},
        {{"sun-shadow", "--lat", "60:30:00N", "--lon", "0:00:00W", "--tz", "0", "--out", "x.png"},
         "Latitude cannot be greater than 60\u00B0"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args) {
            if (a == "x.png") {
                a = out("x.png");
            }
        }
        const GraphRun r = run(args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(out("x.png"))) << c.message;
    }
    // Exactly 60 degrees is drawn.
    const GraphRun r = run({"sunrise", "--lat", "60:00:00N", "--lon", "0:00:00W", "--tz", "0",
                            "--out", out("sixty.png")});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(GraphCliTest, AnUnwritableFileIsAnError) {
    const GraphRun r = run({"sunrise", "--out", (directory / "no" / "such" / "x.png").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace
