// `orbisk movie day-night`: the frames the real program writes with the
// real world map, and the dialog's checks as one-line errors.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"

namespace {

namespace fs = std::filesystem;
using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

class DayNightCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The program makes the frame folder itself: a name inside a scratch folder.
        out = scratch / "frames";
    }

    static QImage frame(const fs::path& folder, int k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", k);
        return QImage((folder / name).string().c_str());
    }

    // The share of white pixels in the columns x0..x1-1 over the rows
    // y0..y1-1.
    static double white_share(const QImage& image, int x0, int x1, int y0, int y1) {
        int white = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                white += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            }
        }
        return static_cast<double>(white) / ((x1 - x0) * (y1 - y0));
    }

    obk::testing::ScratchDir scratch{"orbisk_frames"};
    fs::path out;
};

TEST_F(DayNightCli, TheLitHalfIsWhiteAndMovesWestByTheStep) {
    // London (time zone 0), the March equinox at noon: lit from about 88 W
    // to 92 E, the middle half of the map; one hour a frame.
    ProgramRun r = run_orbisk({"movie", "day-night", "--site", "London", "--date", "2024-03-20",
                               "--time", "12:00", "--step", "1", "--frames", "7", "--size",
                               "800x600", "--out", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    QImage first = frame(out, 1);
    ASSERT_EQ(first.size(), QSize(800, 600));
    // Rows 100..500 keep clear of the polar rows and the text lines.
    EXPECT_GT(white_share(first, 300, 500, 100, 500), 0.9);
    EXPECT_LT(white_share(first, 0, 150, 100, 500), 0.1);
    EXPECT_LT(white_share(first, 650, 800, 100, 500), 0.1);
    // Six hours later (frame 7) the middle of the map is in the evening
    // dark and the band has moved 90 degrees (200 pixels) west.
    QImage last = frame(out, 7);
    EXPECT_LT(white_share(last, 560, 640, 100, 500), 0.1);
    EXPECT_GT(white_share(last, 40, 360, 100, 500), 0.9);
    for (int k = 2; k <= 7; ++k) {
        EXPECT_NE(frame(out, k), frame(out, k - 1)) << k;
    }
}

TEST_F(DayNightCli, BadRequestsGetTheDialogsMessagesAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--date", "3001-01-01"}, "--date: Year must be between 1000 and 3000"},
        {{"--date", "2024-04-31"}, "--date: Invalid date"},
        {{"--date", "2024-04-32"}, "--date: Day must be between 1 and 31"},
        {{"--time", "7:75"}, "--time: Minutes must be between 0 and 59"},
        {{"--step", "5"}, "--step wants 0 (real time)"},
        {{"--step", "hour"}, "--step wants 0 (real time)"},
        {{"--speed", "2"}, "--speed does not apply to this movie"},
        {{"--view-angle", "20"}, "--view-angle does not apply to this movie"},
        {{"--trails"}, "--trails does not apply to this movie"},
        {{"--planets", "mars"}, "--planets does not apply to this movie"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"movie", "day-night", "--frames",
                                         "2",     "--out",     out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = run_orbisk(args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.err.rfind("orbisk movie day-night: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.args[0];
    }
}

// The program's data folder copied, the map replaced by a bad one: the
// movie is refused in one line naming the map and what is wrong with it.
TEST_F(DayNightCli, ABadWorldMapIsNamedAndNoFrameIsWritten) {
    const fs::path home = scratch / "home";
    fs::copy(ORBISK_DATA_DIR, home, fs::copy_options::recursive);
    const fs::path map = home / "WORLDMAP.pbm";
    struct Case {
        const char* what;
        std::string bytes;  // none: no file
        bool folder;
        const char* said;
    };
    const Case cases[] = {
        {"missing", "", false, "No such file or directory"},
        {"a folder", "", true, "Is a directory"},
        {"empty", "\n", false, "not a PBM image"},
        {"too small", "P4\n10 7\n" + std::string(14, '\0'), false, "a map of 10 x 7 pixels"},
        {"truncated", "P4\n640 350\n" + std::string(100, '\0'), false, "truncated (100 of the"},
    };
    const char* before = std::getenv("ORBISK_HOME");
    const std::string kept = before != nullptr ? before : "";
    setenv("ORBISK_HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(map, ignored);
        if (c.folder) {
            fs::create_directory(map);
        } else if (!c.bytes.empty()) {
            std::ofstream(map, std::ios::binary) << c.bytes;
        }
        ProgramRun r = run_orbisk(
            {"movie", "day-night", "--site", "London", "--frames", "2", "--out", out.string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("orbisk movie day-night: Cannot use the world map of the "
                              "Day/Night movie: " +
                                  map.string() + ": ",
                              0),
                  0u)
            << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(out));
    }
    if (before != nullptr) {
        setenv("ORBISK_HOME", kept.c_str(), 1);
    } else {
        unsetenv("ORBISK_HOME");
    }
}

}  // namespace
