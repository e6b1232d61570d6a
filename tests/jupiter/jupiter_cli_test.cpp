// `orbisk graph jupiter-moons` and `orbisk movie jupiter-side|jupiter-top`:
// the real program run as a user runs it, the pictures it writes, its
// refusals (one line, status 2).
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

// Fixture that gives each test a scratch directory of its own. GoogleTest calls TearDown even when
// an ASSERT ends the test body early, so the pictures written go with the directory in that case
// too.
class JupiterCli : public ::testing::Test {
protected:
    void SetUp() override { out = obk::testing::make_scratch_dir("orbisk_jupiter_cli"); }
    void TearDown() override { fs::remove_all(out); }

    static ProgramRun run(const std::vector<std::string>& args) {
        return obk::testing::run_orbisk(args);
    }

    // Counts the pixels in columns x0 up to but not including x1 whose colour equals the slot's
    // exactly; a negative x1 means the right edge. A blended edge pixel of nearly the same colour
    // is not counted.
    static int pixels_of(const QImage& image, int slot, int x0 = 0, int x1 = -1) {
        // The colour comes from the default slot table, so the counts mean something only for a
        // run that draws with the default colours.
        const obk::Rgb c = obk::PALETTE[static_cast<std::size_t>(
            obk::DEFAULT_COLOR_SLOTS[static_cast<std::size_t>(slot)].color)];
        // qRgb sets full opacity and pixel() returns the alpha as well, so a transparent pixel
        // never matches.
        const QRgb wanted = qRgb(c.red, c.green, c.blue);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = x0; x < (x1 < 0 ? image.width() : x1); ++x) {
                count += image.pixel(x, y) == wanted ? 1 : 0;
            }
        }
        return count;
    }

    fs::path out;
};

// The observing site, appended to the runs that must succeed; the refusal cases go without it.
const std::vector<std::string> GREENWICH = {"--lat", "51:28:38N", "--lon", "0:00:00W", "--tz", "0"};

TEST_F(JupiterCli, GraphOfAMonthWithTheChosenMoons) {
    std::vector<std::string> args = {
        "graph", "jupiter-moons", "--year",      "1992",  "--month",
        "12",    "--moons",       "io,callisto", "--out", (out / "dec.png").string()};
    args.insert(args.end(), GREENWICH.begin(), GREENWICH.end());
    const ProgramRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A missing or unreadable file gives a null image of size 0 by 0, so the size check below also
    // proves that the picture was written.
    QImage image((out / "dec.png").string().c_str());
    ASSERT_EQ(image.size(), QSize(1000, 750));
    EXPECT_GT(pixels_of(image, obk::SLOT_IO), 500);
    EXPECT_GT(pixels_of(image, obk::SLOT_CALLISTO), 500);
    // Europa and Ganymede were not asked for, so not one pixel may have their colours, in the
    // curves or anywhere else in the picture.
    EXPECT_EQ(pixels_of(image, obk::SLOT_IO + 1), 0);
    EXPECT_EQ(pixels_of(image, obk::SLOT_IO + 2), 0);
    EXPECT_GT(pixels_of(image, 6), 1000);  // Jupiter's band

    // Without numbers the picture differs only where numbers stood.
    args.insert(args.end(), {"--no-numbers"});
    // Index 9 is the value after --out. The site and --no-numbers were added at the end, so they
    // did not shift it; a new option put before --out would.
    args[9] = (out / "plain.png").string();
    ASSERT_EQ(run(args).status, 0);
    QImage plain((out / "plain.png").string().c_str());
    EXPECT_NE(plain, image);
    // Leaving the numbers out may uncover pixels of Io's curve but must not lose any, as it would
    // if the numbers were drawn in Io's colour.
    EXPECT_GE(pixels_of(plain, obk::SLOT_IO), pixels_of(image, obk::SLOT_IO));
}

TEST_F(JupiterCli, MovieFramesOfBothViews) {
    for (const char* view : {"jupiter-side", "jupiter-top"}) {
        // The scene is 750 units high, so 600 pixels give the 0.8 scale. Jupiter's radius of 13
        // units becomes 10.4 pixels, an area of about 340, just over the 300 asked for below. The
        // date matters too: a moon behind the planet is not drawn in the side view, and each moon
        // must show in each frame.
        std::vector<std::string> args = {
            "movie",  view,      "--date",   "1992-12-16", "--time",
            "00:00",  "--speed", "60",       "--frames",   "3",
            "--size", "800x600", "--trails", "--out",      (out / view).string()};
        args.insert(args.end(), GREENWICH.begin(), GREENWICH.end());
        const ProgramRun r = run(args);
        ASSERT_EQ(r.status, 0) << view << ": " << r.err;
        for (int k = 1; k <= 3; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", k);
            QImage frame((out / view / name).string().c_str());
            ASSERT_EQ(frame.size(), QSize(800, 600)) << view << " " << name;
            // At 0.8 pixels a unit the scene is 600 pixels wide: Jupiter and
            // the moons inside it, nothing of them in the panel.
            EXPECT_GT(pixels_of(frame, 6, 0, 600), 300) << view;
            EXPECT_EQ(pixels_of(frame, 6, 600, 800), 0) << view;
            for (int moon = 0; moon < 4; ++moon) {
                EXPECT_GT(pixels_of(frame, obk::SLOT_IO + moon, 0, 600), 0) << view << moon;
            }
        }
        // Frames are numbered from 1, so a fourth file would mean one more than --frames asked
        // for.
        EXPECT_FALSE(fs::exists(out / view / "frame-0004.png"));
    }
}

TEST_F(JupiterCli, RefusalsAreOneLineWithStatusTwo) {
    // All the cases share these two paths, and neither may ever appear. Output left by one case
    // would make the later ones fail as well, so look at the first failure.
    const std::string png = (out / "x.png").string();
    const std::string dir = (out / "frames").string();
    // Several values lie just past their limit, such as year 3001, month 13, 24:00 and speed 65,
    // so a bound that is off by one shows up here.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"graph", "jupiter-moons", "--year", "3001", "--month", "1", "--out", png},
         "Year must be between 1000 and 3000"},
        {{"graph", "jupiter-moons", "--year", "2000", "--month", "13", "--out", png},
         "Month must be between 1 and 12"},
        {{"graph", "jupiter-moons", "--moons", "titan", "--out", png}, "no moon named \"titan\""},
        {{"graph", "jupiter-moons", "--speed", "3", "--out", png}, "--speed does not apply"},
        {{"graph", "sunrise", "--no-numbers", "--out", png}, "--no-numbers"},
        {{"movie", "jupiter-side", "--date", "2000-02-30", "--frames", "1", "--out", dir},
         "Invalid date"},
        {{"movie", "jupiter-top", "--time", "24:00", "--frames", "1", "--out", dir},
         "Hours must be between 0 and 23"},
        {{"movie", "jupiter-top", "--speed", "65", "--frames", "1", "--out", dir},
         "Time speed must be between -64 and 64"},
        {{"movie", "jupiter-side", "--star", "Sirius", "--frames", "1", "--out", dir},
         "--star does not apply"},
        {{"movie", "binary-star", "--no-labels", "--frames", "1", "--out", dir},
         "--no-labels does not apply"},
        {{"movie", "jupiter-side", "--view-angle", "30", "--frames", "1", "--out", dir},
         "--view-angle does not apply"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        // The message need only occur somewhere in the error text, so words around it may change
        // freely.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
        // Exactly one newline: a usage text after the message would fail, and so would a message
        // without its line end.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(png));
        EXPECT_FALSE(fs::exists(dir));
    }
}

}  // namespace
