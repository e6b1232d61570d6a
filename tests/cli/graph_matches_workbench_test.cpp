// `orbisk graph NAME` draws what the workbench's command of that name draws:
// for every graph of the command registry, the PNG the real program writes
// and the workbench window's picture after the command ran with the same
// year, month and site are the same pixels.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../shell/shell_fixture.h"
#include "../support/program_run.h"
#include "../support/scratch.h"
#include "shell/command_registry.h"

namespace obk::testing {
namespace {

constexpr int YEAR = 2024;
constexpr int MONTH = 3;

// The site on the command line and in the workbench: whole degrees, so
// both read the same numbers.
Location site() {
    Location location;
    location.latitude = 40.0;
    location.lat_hemisphere = LAT_NORTH;
    location.longitude = 74.0;
    location.lon_hemisphere = LON_WEST;
    location.time_zone = -5.0;
    location.view_angle = 90.0;
    return location;
}

bool has_option(const CommandSpec& graph, const std::string& word) {
    return (" " + std::string(graph.command_line.options) + " ").find(" " + word + " ") !=
           std::string::npos;
}

class GraphMatchesWorkbench : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scratch = obk::testing::make_scratch_dir("orbisk_graph");
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override {
        std::filesystem::remove_all(scratch);
        ShellTest::TearDown();
    }

    // The command line's picture of `graph`.
    std::unique_ptr<Picture> command_line_picture(const CommandSpec& graph) {
        const std::string out =
            (scratch / (std::string(graph.command_line.name) + ".png")).string();
        std::vector<std::string> args = {"graph", graph.command_line.name, "--year",
                                         std::to_string(YEAR)};
        if (has_option(graph, "--month")) {
            args.insert(args.end(), {"--month", std::to_string(MONTH)});
        }
        if (has_option(graph, "site")) {
            args.insert(args.end(), {"--lat", "40N", "--lon", "74W", "--tz", "-5"});
        }
        args.insert(
            args.end(),
            {"--size", std::to_string(CLIENT_W) + "x" + std::to_string(CLIENT_H), "--out", out});
        const ProgramRun run = run_orbisk(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return desk.load_picture(out);
    }

    // The workbench window's picture after the menu command of `graph`, its
    // dialog confirmed with the same year and month.
    void run_workbench_command(const CommandSpec& graph) {
        const std::span<const FieldCheck> table = validation_table(graph);
        const bool month = has_option(graph, "--month");
        desk.queue_dialog_script([table, month](HeadlessDialog& d) {
            d.type_text(table[0].control, std::to_string(YEAR));
            if (month) {
                d.type_text(table[1].control, std::to_string(MONTH));
            }
            d.press(DIALOG_OK);
        });
        command(graph.number);
    }

    // Pixels of the two pictures that differ.
    int differing_pixels(Picture& a, Picture& b) {
        std::unique_ptr<DeviceContext> da = a.context();
        std::unique_ptr<DeviceContext> db = b.context();
        int count = 0;
        for (int y = 0; y < CLIENT_H; ++y) {
            for (int x = 0; x < CLIENT_W; ++x) {
                count += da->pixel(x, y) == db->pixel(x, y) ? 0 : 1;
            }
        }
        return count;
    }

    // Pixels that are not the window's background.
    int drawn_pixels(Picture& picture) {
        std::unique_ptr<DeviceContext> dc = picture.context();
        const Rgb background = dc->pixel(0, 0);
        int count = 0;
        for (int y = 0; y < CLIENT_H; ++y) {
            for (int x = 0; x < CLIENT_W; ++x) {
                count += dc->pixel(x, y) == background ? 0 : 1;
            }
        }
        return count;
    }

    std::filesystem::path scratch;
};

TEST_F(GraphMatchesWorkbench, EveryGraphIsTheSamePictureAsItsWorkbenchCommand) {
    open_window();
    int graphs = 0;
    for (const CommandSpec& graph : command_registry()) {
        if (graph.kind != CommandKind::graph) {
            continue;
        }
        ++graphs;
        SCOPED_TRACE(graph.command_line.name);
        shell().location = site();
        run_workbench_command(graph);
        ASSERT_EQ(shell().current_command, graph.number);
        ASSERT_NE(window->picture(), nullptr);
        ASSERT_EQ(window->picture()->size(), (Size{CLIENT_W, CLIENT_H}));
        EXPECT_GT(drawn_pixels(*window->picture()), 1000);

        const std::unique_ptr<Picture> picture = command_line_picture(graph);
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->size(), (Size{CLIENT_W, CLIENT_H}));
        EXPECT_EQ(differing_pixels(*picture, *window->picture()), 0);
    }
    EXPECT_EQ(graphs, 14);
}

}  // namespace
}  // namespace obk::testing
