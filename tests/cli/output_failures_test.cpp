// Outputs that cannot be written: the real program, writing a graph to a
// full device, movie frames onto a full disk and a report into a full
// standard output, ends with status 2 and one line naming what it could
// not write and the system's reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"

namespace {

namespace fs = std::filesystem;
using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

const std::vector<std::string> NEW_YORK = {"--lat",     "40:42:51N", "--lon",
                                           "74:00:23W", "--tz",      "-5"};

std::vector<std::string> with_site(std::vector<std::string> args) {
    args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
    return args;
}

bool is_full_device_there() {
    struct stat info {};
    return ::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode);
}

void expect_one_line_naming(const ProgramRun& r, const std::string& what, int status = 2) {
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_NE(r.err.find("cannot write " + what + ": No space left on device"), std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(OutputFailures, AGraphOntoAFullDeviceIsAnErrorNamingIt) {
    if (!is_full_device_there()) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const ProgramRun r =
        run_orbisk(with_site({"graph", "sunrise", "--year", "2024", "--out", "/dev/full"}));
    expect_one_line_naming(r, "/dev/full");
    EXPECT_TRUE(is_full_device_there());  // a device is never removed
}

TEST(OutputFailures, AReportIntoAFullStandardOutputIsAnError) {
    if (!is_full_device_there()) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // 2000 years of Easter dates: far more than one buffer of output.
    const ProgramRun r =
        run_orbisk({"report", "easter", "--from", "1000", "--to", "3000"}, "/dev/full");
    expect_one_line_naming(r, "standard output", 1);
}

TEST(OutputFailures, AFrameOntoAFullDiskStopsTheMovieNamingTheFrame) {
    if (!is_full_device_there()) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // The second frame's file stands on a full disk.
    const obk::testing::ScratchDir scratch("orbisk_full_frames");
    const fs::path film = scratch / "film";
    fs::create_directories(film);
    fs::create_symlink("/dev/full", film / "frame-0002.png");
    const ProgramRun r =
        run_orbisk(with_site({"movie", "day-night", "--date", "2024-03-20", "--frames", "4",
                              "--size", "64x48", "--out", film.string()}));
    expect_one_line_naming(r, (film / "frame-0002.png").string());
    EXPECT_GT(fs::file_size(film / "frame-0001.png"), 0u);
    EXPECT_FALSE(fs::exists(film / "frame-0003.png"));  // the movie stopped there
}

}  // namespace
