// `orbisk movie ecliptic-top` and `ecliptic-side`: the frames the real
// program writes, and the dialog's checks as one-line errors.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"
#include "drawing/colors.h"

namespace {

namespace fs = std::filesystem;
using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

// Each test runs the real program through run_orbisk and then judges only what it left behind:
// exit status, error text and the PNG files read back from the disc. googletest builds a new
// fixture object for each test, so `scratch` and `out` are not shared between tests.
class EclipticCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The program makes the frame folder itself: a name inside a scratch folder.
        out = scratch / "frames";
    }

    // Frame numbers start at 1 and are padded to four digits, so k = 1 reads frame-0001.png. A
    // missing or unreadable file gives a null QImage rather than an error; pixels_of then counts
    // 0, as a null image has no rows.
    static QImage frame(const fs::path& folder, int k) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", k);
        return QImage((folder / name).string().c_str());
    }

    // Pixels of palette colour `index`.
    static int pixels_of(const QImage& image, int index) {
        const obk::Rgb c = obk::PALETTE[static_cast<std::size_t>(index)];
        // qRgb sets full opacity and the comparison is exact, so a pixel blended with its
        // neighbour's colour is not counted.
        const QRgb wanted = qRgb(c.red, c.green, c.blue);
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

TEST_F(EclipticCli, BothViewsWriteMovingFramesOfTheAskedSize) {
    for (const char* view : {"ecliptic-top", "ecliptic-side"}) {
        // A folder for each view keeps the second run's frames, and the check for a fifth one,
        // apart from the first's.
        fs::path folder = out / view;
        ProgramRun r =
            run_orbisk({"movie", view, "--date", "2024-03-20", "--time", "12:00", "--speed", "8",
                        "--view-angle", "10", "--planets", "mercury,venus,earth,mars", "--frames",
                        "4", "--size", "800x600", "--out", folder.string()});
        ASSERT_EQ(r.status, 0) << view << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        for (int k = 1; k <= 4; ++k) {
            QImage image = frame(folder, k);
            ASSERT_FALSE(image.isNull()) << view << " " << k;
            EXPECT_EQ(image.size(), QSize(800, 600));
            // The first frame has no predecessor. The later ones are compared as whole images, so
            // a change anywhere in the picture is enough.
            if (k > 1) {
                EXPECT_NE(image, frame(folder, k - 1)) << view << " " << k;
            }
            // Venus's green disc on every frame.
            EXPECT_GT(pixels_of(image, 10), 10) << view << " " << k;
        }
        EXPECT_FALSE(fs::exists(folder / "frame-0005.png"));
    }
}

// Frame 1 is the baseline: red that is the same in both frames cancels out, and the margin of 30
// is left for the outlines. Planet 5 is Mars, given by body number instead of name. At 16 days a
// frame, the eighth stands 7 x 16 = 112 days after the first.
TEST_F(EclipticCli, TrailsGrowAndLabelsCanBeLeftOut) {
    ProgramRun r = run_orbisk({"movie", "ecliptic-top", "--date", "2024-01-01", "--time", "00:00",
                               "--speed", "16", "--view-angle", "10", "--planets", "5", "--frames",
                               "8", "--trails", "--out", (out / "trails").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Mars is red, as the Sun's hatching is: its outlines add to them.
    EXPECT_GT(pixels_of(frame(out / "trails", 8), 12),
              pixels_of(frame(out / "trails", 1), 12) + 30);

    // This run and the next differ only in --no-labels and the output folder, so a difference
    // between the pictures comes from the labels.
    ASSERT_EQ(run_orbisk({"movie", "ecliptic-side", "--date", "2024-01-01", "--time", "00:00",
                          "--planets", "5", "--frames", "1", "--out", (out / "named").string()})
                  .status,
              0);
    ASSERT_EQ(run_orbisk({"movie", "ecliptic-side", "--date", "2024-01-01", "--time", "00:00",
                          "--planets", "5", "--frames", "1", "--no-labels", "--out",
                          (out / "plain").string()})
                  .status,
              0);
    EXPECT_NE(frame(out / "named", 1), frame(out / "plain", 1));
}

TEST_F(EclipticCli, BadRequestsGetTheDialogsMessagesAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Range cases sit just past a limit, such as -65 against -64; 2023-02-29 has a valid month but
    // no such day outside a leap year. The degree signs are UTF-8 here, two bytes each. An empty
    // message checks only the command's prefix.
    const Case cases[] = {
        {{"--date", "0999-01-01"}, "--date: Year must be between 1000 and 3000"},
        {{"--date", "2024-13-01"}, "--date: Month must be between 1 and 12"},
        {{"--date", "2023-02-29"}, "--date: Invalid date"},
        {{"--time", "24:00"}, "--time: Hours must be between 0 and 23"},
        {{"--time", "12:60"}, "--time: Minutes must be between 0 and 59"},
        {{"--speed", "-65"}, "--speed: Time speed must be between -64 and 64"},
        {{"--view-angle", "91"},
         "--view-angle: View angle must be between 5\xC2\xB0 and 90\xC2\xB0"},
        {{"--planets", "sun,mars"}, "--planets: the ecliptic views show the Earth to Pluto"},
        {{"--step", "2"}, "--step does not apply to this movie"},
        {{"--star", "Sirius"}, "--star does not apply to this movie"},
        {{"--year", "2000"}, "--year does not apply to this movie"},
        {{"--site", "Nowhere at all"}, ""},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so one bad option never carries over into the next run.
        std::vector<std::string> args = {"movie", "ecliptic-side", "--frames",
                                         "2",     "--out",         out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = run_orbisk(args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        // rfind from position 0 can match only at the start, which makes this a prefix test: text
        // after the expected message is allowed.
        EXPECT_EQ(r.err.rfind("orbisk movie ecliptic-side: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // `out` is the same path for every case, so a folder made by one of them would fail the
        // later ones too.
        EXPECT_FALSE(fs::exists(out)) << c.args[0];
    }
}

}  // namespace
