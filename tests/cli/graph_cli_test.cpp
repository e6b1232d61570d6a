// `orbisk graph`: the real program run as a user runs it: the PNG it writes
// (read back from the file's header) and its errors, one line with status 2.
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
        directory = std::filesystem::temp_directory_path() /
                    ("orbisk_graph_cli_" + std::to_string(getpid()));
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

const std::vector<std::string> NEW_YORK = {"--lat", "40:42:51N", "--lon", "74:00:23W",
                                           "--tz", "-5"};

TEST_F(GraphCliTest, EveryGraphForNewYork2024) {
    for (const char* name : {"equation-of-time", "day-length", "sun-angle", "sun-shadow",
                             "sunrise"}) {
        std::vector<std::string> args = {name, "--year", "2024"};
        args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
        args.insert(args.end(), {"--out", out(std::string(name) + ".png")});
        const GraphRun r = run(args);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_EQ(png_size(out(std::string(name) + ".png")), std::make_pair(1000, 750)) << name;
    }
}

TEST_F(GraphCliTest, SizeOfThePicture) {
    std::vector<std::string> args = {"day-length", "--year", "2024", "--size", "640x480",
                                     "--out", out("small.png")};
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
        {{"moon-speed", "--out", "x.png"}, "unknown graph \"moon-speed\""},
        {{"sunrise", "--year", "2024"}, "--out FILE.png is required"},
        {{"sunrise", "--out", "x.png", "--size", "0x10"}, "--size wants WIDTHxHEIGHT"},
        {{"sunrise", "--out", "x.png", "--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"sunrise", "--out"}, "--out needs a value"},
        {{"day-length", "--year", "999", "--out", "x.png"}, "Year must be between 1000 and 3000"},
        {{"day-length", "--planets", "mars", "--out", "x.png"}, "--planets does not apply"},
        {{"sun-shadow", "--lat", "60:30:00N", "--lon", "0:00:00W", "--tz", "0", "--out",
          "x.png"},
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
