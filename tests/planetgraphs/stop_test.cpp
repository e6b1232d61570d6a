// Stopping the Moon and planet graphs: the stop request seen at a poll ends
// the drawing at once, the curves drawn so far stay as they are and nothing
// more is drawn; in the workbench Esc does it to Planet Angle started from
// its dialog, with no message.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../graphs/graph_fixture.h"
#include "../shell/shell_fixture.h"
#include "drawing/graph_frame.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr int MERCURY = 3;
constexpr int VENUS = 4;
constexpr int JUPITER = 6;
constexpr int SATURN = 7;
constexpr int PLUTO = 10;

// Asks for a stop (as the Stop command does) at the n-th poll of the
// message queue and counts the polls.
class StoppingDesktop : public HeadlessDesktop {
public:
    bool peek_message(Message& message) override {
        if (++polls == stop_at) {
            shell().stop_requested = 1;
        }
        return HeadlessDesktop::peek_message(message);
    }
    int polls = 0;
    int stop_at = -1;
};

class StopTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        build_pens();
        context = std::make_unique<RecordingContext>(Size{1000, 750});
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_LOGICAL, 1000, 750, true);
    }
    void TearDown() override {
        surface.reset();
        context.reset();
        free_pens();
        reset_shell_state();
        set_desktop(nullptr);
    }
    // Segments drawn in the colour of `slot` below y = top (leaders to the
    // names above the plot left out).
    int segments_below(int slot, int top) const {
        int count = 0;
        for (const DrawCall& call : context->calls_of(DrawOp::polyline)) {
            if (call.pen.colour == PALETTE[static_cast<std::size_t>(slot_color(slot))] &&
                call.points.size() == 2 && call.points[0].y <= top && call.points[1].y <= top) {
                ++count;
            }
        }
        return count;
    }

    StoppingDesktop desk;
    std::unique_ptr<RecordingContext> context;
    std::optional<DrawSurface> surface;
};

SmallSet set_of(std::initializer_list<int> bodies) {
    SmallSet set = 0;
    for (const int body : bodies) {
        set = small_set_add(set, body);
    }
    return set;
}

TEST_F(StopTest, AStopAtAPollLeavesThePartialCurvesAndDrawsNothingMore) {
    const Location site = new_york();
    struct Case {
        const char* graph;
        std::function<void(DrawSurface&)> draw;
        int stop_at;  // the poll that sees the stop
        int slot;     // a curve and the segments it keeps
        int segments;
        int later_slot;  // a curve that must not be started; -1 none
        int top;         // the top of the plot
    };
    const Case cases[] = {
        // 2023: 53 samples a planet.  Stopped at Venus's 20th sample, Mercury
        // is whole, Venus has the 18 segments between its 19 samples and
        // Jupiter nothing.
        {"magnitude",
         [](DrawSurface& s) {
             graph_planet_magnitude(shell_run_control(), shell_graph_options(), 2023,
                                    set_of({MERCURY, VENUS, JUPITER}), s);
         },
         53 + 20, VENUS, 18, JUPITER, 670},
        {"magnitude, first curve",
         [](DrawSurface& s) {
             graph_planet_magnitude(shell_run_control(), shell_graph_options(), 2023,
                                    set_of({MERCURY, VENUS, JUPITER}), s);
         },
         53 + 20, MERCURY, 52, -1, 670},
        // The Moon's year: two priming polls, then the 100th day's poll.
        {"moon speed",
         [site](DrawSurface& s) {
             graph_moon_speed(shell_run_control(), shell_graph_options(), 2023, site, s);
         },
         102, SLOT_MOON, 98, -1, 686},
        {"moon illumination",
         [site](DrawSurface& s) {
             graph_moon_illumination(shell_run_control(), shell_graph_options(), 2023, 5, site, s);
         },
         11, SLOT_MOON, 9, -1, 686},
        // A 31-day month has 32 samples a planet.
        {"angle",
         [site](DrawSurface& s) {
             graph_planet_angle(shell_run_control(), shell_graph_options(), 2023, 3, VENUS,
                                set_of({JUPITER, SATURN, PLUTO}), site, s);
         },
         32 + 5, SATURN, 3, PLUTO, 670},
        // Stopped in the Sun's band: no planet is drawn at all.
        {"orbit",
         [](DrawSurface& s) {
             graph_planet_orbit(shell_run_control(), shell_graph_options(), 2023, set_of({VENUS}),
                                s);
         },
         10, VENUS, 0, -1, 670},
    };
    for (const Case& c : cases) {
        surface.reset();
        context = std::make_unique<RecordingContext>(Size{1000, 750});
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_LOGICAL, 1000, 750, true);
        reset_shell_state();
        desk.polls = 0;
        desk.stop_at = c.stop_at;
        c.draw(*surface);
        EXPECT_EQ(desk.polls, c.stop_at) << c.graph << ": no poll after the stop";
        EXPECT_EQ(segments_below(c.slot, c.top), c.segments) << c.graph;
        if (c.later_slot >= 0) {
            EXPECT_EQ(segments_below(c.later_slot, 1000), 0) << c.graph;
        }
    }
}

// ------------------------------------------------------ in the workbench

constexpr int PLANET_ANGLE = 17;
constexpr int VENUS_RADIO = 118;  // main planet radios: 114 + body
constexpr int MERCURY_BOX = 125;  // other planets: 122 + body
constexpr int MARS_BOX = 127;
constexpr int NEPTUNE_BOX = 131;
const Rgb MERCURY_DARK_RED = make_rgb(128, 0, 0);
const Rgb PLUTO_GREY = make_rgb(128, 128, 128);

struct AngleWatch {
    int calls = 0;
    int main_planet = 0;
    SmallSet planets = 0;
    int month = 0;
    int polls_before_escape = -1;
};
AngleWatch& angle_watch() {
    static AngleWatch w;
    return w;
}

class EscapeDesktop : public HeadlessDesktop {
public:
    bool peek_message(Message& message) override {
        if (angle_watch().polls_before_escape >= 0 &&
            polls++ == angle_watch().polls_before_escape) {
            press_key(KEY_ESCAPE);
            release_key(KEY_ESCAPE);
        }
        return HeadlessDesktop::peek_message(message);
    }
    int polls = 0;
};

TEST(PlanetAngleInTheWorkbench, EscMidDrawingLeavesPartialCurvesAndNoMessage) {
    EscapeDesktop desk;
    set_desktop(&desk);
    reset_shell_state();
    reset_colors();
    reset_command_table();
    discard_screen_image();
    angle_watch() = AngleWatch{};
    set_graph_function(PLANET_ANGLE, [](DrawSurface& s, RunControl& run,
                                        const GraphOptions& options, const CommandParams& p,
                                        Location l) {
        ++angle_watch().calls;
        angle_watch().main_planet = p.main_planet;
        angle_watch().planets = p.planets;
        angle_watch().month = p.month;
        graph_planet_angle(run, options, p.year, p.month, p.main_planet, p.planets, l, s);
    });
    WindowSpec desc{"Orbisk", CLIENT_W, CLIENT_H, menu_resource(), accelerator_resource()};
    auto* window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
    ASSERT_NE(window, nullptr);
    desk.run_pending();
    desk.clear_message_boxes();
    shell().location = new_york();
    command_params().year = 2024;
    command_params().month = 3;

    // Venus against the other seven less Mars and Neptune (Mercury, the
    // main planet the dialog opened with, comes back unchecked and is
    // checked again); Esc while the second curve (Jupiter's) is drawn:
    // Mercury's 32 polls, then 10.
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.press(VENUS_RADIO);
        d.press(MERCURY_BOX);
        d.press(MARS_BOX);
        d.press(NEPTUNE_BOX);
        d.press(DIALOG_OK);
    });
    angle_watch().polls_before_escape = desk.polls + 32 + 10;
    Message m;
    m.kind = MessageKind::command;
    m.wparam = PLANET_ANGLE;
    desk.post_message(m);
    desk.run_pending();

    EXPECT_EQ(angle_watch().calls, 1);
    EXPECT_EQ(angle_watch().main_planet, VENUS);
    EXPECT_EQ(angle_watch().month, 3);
    EXPECT_EQ(angle_watch().planets, set_of({MERCURY, JUPITER, SATURN, 8, PLUTO}));
    EXPECT_TRUE(desk.message_boxes().empty());
    EXPECT_EQ(shell().current_command, 0);  // stopped
    ASSERT_NE(screen_image(), nullptr);     // Stop keeps the picture

    // Mercury's curve is on the picture, Pluto's (the last) is not.
    std::unique_ptr<DeviceContext> dc = window->picture()->context();
    int mercury = 0;
    int pluto = 0;
    for (int y = 0; y < CLIENT_H; ++y) {
        for (int x = 0; x < CLIENT_W; ++x) {
            const Rgb pixel = dc->pixel(x, y);
            mercury += pixel == MERCURY_DARK_RED ? 1 : 0;
            pluto += pixel == PLUTO_GREY ? 1 : 0;
        }
    }
    EXPECT_GT(mercury, 200);
    EXPECT_EQ(pluto, 0);
    dc.reset();

    discard_screen_image();
    reset_command_table();
    reset_shell_state();
    set_desktop(nullptr);
}

}  // namespace
}  // namespace obk::testing
