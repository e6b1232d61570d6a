// `orbisk movie binary-star`: the real program run as a user runs it, the
// PNG frames it writes, its standard error and exit status.
#include <gtest/gtest.h>

#include "../support/program_run.h"
#include "../support/scratch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/colors.h"

namespace {

namespace fs = std::filesystem;

using obk::testing::ProgramRun;

// Callers start their list with the movie's name, and "movie" is put in front here. The list is
// taken by value, so the insertion changes a copy and leaves the caller's vector alone.
ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), "movie");
    return obk::testing::run_orbisk(args);
}

class MovieCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The program makes the frame folder itself: a name inside a scratch folder.
        out = scratch / "frames";
    }

    // Measures how much of the companion is drawn by counting pixels that equal palette entry 9
    // exactly. A blended or slightly different blue does not count.
    int companion_pixels(const QImage& image) const {
        const obk::Rgb blue = obk::PALETTE[9];
        const QRgb wanted = qRgb(blue.red, blue.green, blue.blue);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == wanted;
            }
        }
        return count;
    }

    obk::testing::ScratchDir scratch{"orbisk_frames"};
    fs::path out;
};

TEST_F(MovieCli, WritesOneFramePerTickOfTheAskedSize) {
    ProgramRun r =
        run({"binary-star", "--star", "Procyon", "--year", "1927", "--speed", "1", "--view-angle",
             "45", "--frames", "12", "--trails", "--out", out.string(), "--size", "800x600"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The program's own messages begin with "orbisk movie", so the absence of "orbisk" means it
    // reported nothing. Other text on standard error is tolerated.
    EXPECT_EQ(r.err.find("orbisk"), std::string::npos) << r.err;
    std::vector<QImage> frames;
    for (int k = 1; k <= 12; ++k) {
        char name[32];
        // Numbering starts at 1 and is padded to four digits, so k = 1 gives frame-0001.png.
        std::snprintf(name, sizeof name, "frame-%04d.png", k);
        QImage image((out / name).string().c_str());
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(800, 600));
        frames.push_back(image);
    }
    // Together with the loop above, this pins the count at exactly 12 frames.
    EXPECT_FALSE(fs::exists(out / "frame-0013.png"));
    // Neighbouring frames must differ somewhere, which fails if the clock stands still. The index
    // is zero-based, hence k + 1 in the message.
    for (std::size_t k = 1; k < frames.size(); ++k) {
        EXPECT_NE(frames[k], frames[k - 1]) << "frame " << k + 1;
    }
    // With trails the companion's path grows from frame to frame.
    EXPECT_GT(companion_pixels(frames.back()), 3 * companion_pixels(frames.front()));

    // The same film without trails shows one companion in every frame.
    fs::path plain = out / "plain";
    // A subfolder keeps these PNGs apart from the first run's, which have the same names. The star
    // is given by number here and by name above.
    ASSERT_EQ(run({"binary-star", "--star", "7", "--year", "1927", "--speed", "1", "--view-angle",
                   "45", "--frames", "12", "--out", plain.string(), "--size", "800x600"})
                  .status,
              0);
    QImage last((plain / "frame-0012.png").string().c_str());
    // The first frame of the trails film serves as the measure of a single companion. The
    // tolerance is an integer quarter: 40 pixels there would allow 30 to 50 here.
    EXPECT_NEAR(companion_pixels(last), companion_pixels(frames.front()),
                companion_pixels(frames.front()) / 4);
}

TEST_F(MovieCli, BadRequestsGetTheDialogsMessagesAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The numeric rows for year and speed lie one step outside their limits. The bytes C2 B0 are
    // the degree sign in UTF-8.
    const Case cases[] = {
        {{"--year", "32001"}, "--year: Year must be between -4000 and 32000"},
        {{"--year", "-4001"}, "--year: Year must be between -4000 and 32000"},
        {{"--speed", "65"}, "--speed: Time speed must be between -64 and 64"},
        {{"--view-angle", "4"},
         "--view-angle: View angle must be between 5\xC2\xB0 and 90\xC2\xB0"},
        {{"--star", "Vega"}, "--star: Select a binary star"},
        {{"--star", "10"}, "--star: Select a binary star"},
        {{"--month", "3"}, "--month does not apply to this movie"},
        {{"--frames", "0"}, "--frames wants a number of frames from 1 to"},
        {{"--size", "800"}, "--size wants WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        // Each option is given once: a row's own --frames replaces the usual one.
        std::vector<std::string> args = {"binary-star", "--out", out.string()};
        if (c.args[0] != "--frames") {
            args.insert(args.end(), {"--frames", "2"});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = run(args);
        EXPECT_EQ(r.status, 2) << c.message;
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. A row may therefore stop early, as the --frames row does before its upper limit.
        EXPECT_EQ(r.err.rfind("orbisk movie binary-star: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // A refused request must not even create the folder. The rows share one path, so a folder
        // left by one row would fail the later ones too.
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
    // Neither --frames nor --out may be left out.
    EXPECT_EQ(run({"binary-star", "--out", out.string()}).status, 2);
    EXPECT_EQ(run({"binary-star", "--frames", "2"}).status, 2);
    // The arguments do not contain "binary-star", so the message itself must name that movie.
    ProgramRun unknown = run({"planetarium-of-mars", "--frames", "2", "--out", out.string()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("binary-star"), std::string::npos) << unknown.err;
}

TEST_F(MovieCli, StarsGoByNameInAnyCaseOrByNumber) {
    for (const char* star : {"alpha centauri", "ALPHA Centauri", "8"}) {
        // Clears the previous spelling's frame, which would otherwise satisfy the existence check
        // below.
        fs::remove_all(out);
        ProgramRun r = run({"binary-star", "--star", star, "--year", "2000", "--frames", "1",
                            "--out", out.string()});
        EXPECT_EQ(r.status, 0) << star << ": " << r.err;
        EXPECT_TRUE(fs::exists(out / "frame-0001.png")) << star;
    }
}

}  // namespace
