// `orbisk movie planetarium`: the real program with the real catalogue, the
// dialog's checks for bad values, and what the frames it writes show.
#include <gtest/gtest.h>

#include "../support/program_run.h"
#include "../support/scratch.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/colors.h"

namespace {

namespace fs = std::filesystem;

using obk::testing::ProgramRun;

// Takes the list by value, so the two leading words go into a copy and the caller's options follow
// them in their own order.
ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), {"movie", "planetarium"});
    return obk::testing::run_orbisk(args);
}

// Each option and its value are separate elements, as the program would receive them from a shell.
const std::vector<std::string> NEW_YORK = {"--lat",     "40:42:51N", "--lon",
                                           "74:00:23W", "--tz",      "-5"};

class PlanetariumCli : public ::testing::Test {
protected:
    // The fatal check keeps a test body from running with an empty path, where "film" would
    // resolve against the working directory.
    void SetUp() override {
        out = obk::testing::make_scratch_dir("orbisk_planetarium_cli");
        ASSERT_FALSE(out.empty());
    }
    void TearDown() override { fs::remove_all(out); }

    // Only builds the argument list; run() must be given the result. The options under test come
    // first, then the site, then frame count and output. The "film" directory is not created here,
    // so its existence afterwards tells what the program did.
    std::vector<std::string> film(std::vector<std::string> args, int frames = 1) const {
        args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
        args.insert(args.end(),
                    {"--frames", std::to_string(frames), "--out", (out / "film").string()});
        return args;
    }

    // The index must lie within PALETTE, as nothing checks it here. qRgb gives an opaque value, so
    // it equals only fully opaque pixels.
    static QRgb colour(int palette) {
        const obk::Rgb c = obk::PALETTE[static_cast<std::size_t>(palette)];
        return qRgb(c.red, c.green, c.blue);
    }

    // Pixels of `wanted` within `radius` of the scene's centre (375, 374).
    static int near_centre(const QImage& image, QRgb wanted, int radius) {
        // Scans a square, not a disc: radius 4 covers 9 x 9 = 81 pixels and radius 3 covers 49.
        // Only exact matches count, so blended edge pixels add nothing. The whole square must lie
        // inside the image.
        int count = 0;
        for (int y = 374 - radius; y <= 374 + radius; ++y) {
            for (int x = 375 - radius; x <= 375 + radius; ++x) {
                count += image.pixel(x, y) == wanted;
            }
        }
        return count;
    }

    fs::path out;
};

TEST_F(PlanetariumCli, RefusesWhatTheDialogRefuses) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is matched as a substring, so it may stop early, as the one for "Nowhere" does
    // before its closing bracket. The numeric cases sit just outside their limits: 65 above 64, 4
    // below 5, 91 above 90.
    const std::vector<Case> cases = {
        {{"--speed", "65"}, "--speed: Time speed must be between -64 and 64"},
        {{"--view-angle", "4"}, "--view-angle: View angle must be between 5\u00b0 and 90\u00b0"},
        {{"--view-angle", "91"}, "--view-angle: View angle must be between 5\u00b0 and 90\u00b0"},
        {{"--objects", ""}, "--objects: Select at least one item to view"},
        {{"--objects", "stars,comets"}, "--objects wants a list of sun-moon, planets and stars"},
        {{"--turbo"}, "--turbo: Turbo mode requires that you track a planet or star"},
        {{"--track", "moon", "--turbo"},
         "--turbo: Turbo mode requires that you track a planet or star"},
        {{"--track", "mars", "--free", "--turbo"},
         "--turbo: Turbo mode requires that you track a planet or star"},
        {{"--date", "2026-02-30"}, "--date: Invalid date"},
        {{"--star", "Nowhere"}, "--star: Select a star (not \"Nowhere\""},
        {{"--track", "earth"}, "--track wants sun, moon, mercury"},
        {{"--track", "sun", "--star", "Vega"}, "--track and --star each choose the body"},
        {{"--step", "1"}, "--step does not apply to this movie"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(film(c.args));
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find("orbisk movie planetarium: " + c.message), std::string::npos) << r.err;
        // A refusal must come before any output is made. The directory is not cleared between
        // cases, so one left by an earlier case would fail the later ones too.
        EXPECT_FALSE(fs::exists(out / "film")) << c.message;
    }
}

TEST_F(PlanetariumCli, TrackedJupiterSitsAtTheCentreOfEveryFrame) {
    const ProgramRun r = run(film(
        {"--date", "2026-12-20", "--time", "22:00", "--track", "jupiter", "--view-angle", "20"},
        3));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"frame-0001.png", "frame-0002.png", "frame-0003.png"}) {
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString((out / "film" / name).string()))) << name;
        // near_centre uses a fixed centre and reads pixels without a bounds check, so the size has
        // to be settled first.
        ASSERT_EQ(image.size(), QSize(1000, 750));
        // Jupiter: a disc of radius 4 in its colour (cyan) about the centre.
        EXPECT_GE(near_centre(image, colour(11), 4), 20) << name;
    }
}

TEST_F(PlanetariumCli, AStarOfTheDialogsListCanBeTracked) {
    // Betelgeuse by its name, then as the list shows it, both at the centre.
    for (const char* star : {"Betelgeuse", "ori/betelgeuse"}) {
        // Without this the second name could pass on the frame left by the first.
        fs::remove_all(out / "film");
        const ProgramRun r = run(film({"--date", "2026-12-20", "--time", "22:00", "--star", star,
                                       "--objects", "stars", "--view-angle", "60"}));
        ASSERT_EQ(r.status, 0) << r.err;
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString((out / "film" / "frame-0001.png").string())));
        EXPECT_GE(near_centre(image, colour(0), 3), 9) << star;
    }
}

TEST_F(PlanetariumCli, HelpListsIt) {
    // Calls run_orbisk directly because run() would put the movie's name before the option.
    const ProgramRun r = obk::testing::run_orbisk({"--help"});
    ASSERT_EQ(r.status, 0);
    bool listed = false;
    for (const std::string& line : r.lines) {
        listed =
            listed || line.find("planetarium [--track BODY | --star NAME]") != std::string::npos;
    }
    EXPECT_TRUE(listed);
}

}  // namespace
