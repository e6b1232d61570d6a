// The Sun graphs in the workbench: the shell's window procedure on the
// in-memory desktop runs the Graphs menu commands with the real graphs, so
// the menus are grayed while a graph draws, the drawing is kept as the
// screen image only when it finished undisturbed, later paints copy it, a
// resize draws it again, and Esc leaves a partial curve without a message.
#include <algorithm>

#include "../shell/shell_fixture.h"
#include "graph_fixture.h"
#include "graphs/sun_graphs.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr int DAY_LENGTH = 19;
constexpr int SUN_SHADOW = 21;
constexpr int YEAR_FIELD = 113;
constexpr int GRAPHS_POPUP = 4;

const Rgb SUN_RED = make_rgb(255, 0, 0);

// What the real Day Length graph saw while it drew.
struct Watch {
    int calls = 0;
    bool graphs_menu_enabled = true;
    int polls_before_escape = -1;  // Esc arrives at this poll (-1 never)
};
Watch& watch() {
    static Watch w;
    return w;
}

// Counts the message pump's questions and presses Esc at the chosen one, as
// a user would in the middle of the drawing.
class EscapeDesktop : public HeadlessDesktop {
public:
    bool peek_message(Message& message) override {
        if (watch().polls_before_escape >= 0 && polls_++ == watch().polls_before_escape) {
            press_key(KEY_ESCAPE);
            release_key(KEY_ESCAPE);
        }
        return HeadlessDesktop::peek_message(message);
    }
    int polls_ = 0;
};

class WorkbenchTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        watch() = Watch{};
        set_graph_function(DAY_LENGTH, [](DrawSurface& s, RunControl& run,
                                          const GraphOptions& options, const CommandParams& p,
                                          Location l) {
            ++watch().calls;
            watch().graphs_menu_enabled =
                desktop().main_window()->menu_popup_enabled(GRAPHS_POPUP).value_or(true);
            graph_day_length(run, options, p.year, l, s);
        });
    }

    void choose_with_year(int id, int year) {
        desk.queue_dialog_script([year](HeadlessDialog& d) {
            d.type_text(YEAR_FIELD, std::to_string(year));
            d.press(DIALOG_OK);
        });
        command(id);
    }

    // Red pixels of the window picture: the Sun's curve.
    int red_pixels() {
        std::unique_ptr<DeviceContext> dc = window->picture()->context();
        const Size size = window->picture()->size();
        int count = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                count += dc->pixel(x, y) == SUN_RED ? 1 : 0;
            }
        }
        return count;
    }
    // The rightmost column holding a red pixel, or -1.
    int rightmost_red() {
        std::unique_ptr<DeviceContext> dc = window->picture()->context();
        const Size size = window->picture()->size();
        for (int x = size.width - 1; x >= 0; --x) {
            for (int y = 0; y < size.height; ++y) {
                if (dc->pixel(x, y) == SUN_RED) {
                    return x;
                }
            }
        }
        return -1;
    }
};

TEST_F(WorkbenchTest, GraphDrawnGrayedThenKeptAndRepaintedFromItsImage) {
    open_window();
    shell().location = new_york();
    choose_with_year(DAY_LENGTH, 2024);

    EXPECT_EQ(watch().calls, 1);
    EXPECT_FALSE(watch().graphs_menu_enabled);  // grayed while drawing
    EXPECT_TRUE(popup_enabled(GRAPHS_POPUP));   // and enabled afterwards
    EXPECT_EQ(shell().current_command, DAY_LENGTH);
    ASSERT_NE(screen_image(), nullptr);
    EXPECT_EQ(screen_image()->size(), (Size{CLIENT_W, CLIENT_H}));
    const int drawn = red_pixels();
    EXPECT_GT(drawn, 400);
    EXPECT_TRUE(box_texts().empty());

    // A later paint copies the image: the graph is not computed again and
    // the picture comes back as it was.
    {
        std::unique_ptr<DeviceContext> dc = window->picture()->context();
        dc->fill(Rect{0, 0, CLIENT_W, CLIENT_H}, RasterOp::white);
    }
    EXPECT_EQ(red_pixels(), 0);
    window->invalidate(true);
    desk.run_pending();
    EXPECT_EQ(watch().calls, 1);
    EXPECT_EQ(red_pixels(), drawn);
}

TEST_F(WorkbenchTest, ResizeDrawsTheGraphAgainAtTheNewSize) {
    open_window();
    shell().location = new_york();
    choose_with_year(DAY_LENGTH, 2024);
    const int narrow = rightmost_red();
    ASSERT_GT(narrow, 0);

    window->resize(Size{960, 720});
    desk.run_pending();
    // The first paint after the size message gives up at once (the resize
    // asks for a redraw); the next one draws the whole curve on the larger
    // plane, reaching past the old client width (the margins follow the
    // font, so the curve does not simply scale).
    EXPECT_EQ(watch().calls, 3);
    ASSERT_NE(screen_image(), nullptr);
    EXPECT_EQ(screen_image()->size(), (Size{960, 720}));
    EXPECT_GT(rightmost_red(), CLIENT_W + 200);
    EXPECT_LT(narrow, CLIENT_W);
}

TEST_F(WorkbenchTest, NoImageIsKeptFromADrawingWithoutTheFocus) {
    open_window();
    shell().location = new_york();
    window->change_focus(false);
    desk.run_pending();
    choose_with_year(DAY_LENGTH, 2024);
    EXPECT_EQ(watch().calls, 1);
    EXPECT_EQ(screen_image(), nullptr);
    EXPECT_GT(red_pixels(), 400);
}

TEST_F(WorkbenchTest, SunShadowAboveSixtyDegreesIsRefused) {
    open_window();
    shell().location = new_york();
    shell().location.latitude = 60.5;
    command(SUN_SHADOW);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Latitude cannot be greater than 60\xB0"});
    EXPECT_EQ(red_pixels(), 0);
    // 60 itself is drawn.
    desk.clear_message_boxes();
    shell().location.latitude = 60.0;
    choose_with_year(SUN_SHADOW, 2024);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_GT(red_pixels(), 400);
}

// Esc in the middle of the curve: the graph returns at its next poll, what
// was drawn stays (and is kept by Stop as the screen image), no message.

TEST(EscapeDuringDrawing, LeavesAPartialCurveAndNoMessage) {
    EscapeDesktop desk;
    set_desktop(&desk);
    reset_shell_state();
    reset_colors();
    reset_command_table();
    discard_screen_image();
    watch() = Watch{};
    set_graph_function(DAY_LENGTH, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                      const CommandParams& p, Location l) {
        ++watch().calls;
        graph_day_length(run, options, p.year, l, s);
    });
    WindowSpec desc{"Orbisk", CLIENT_W, CLIENT_H, menu_resource(), accelerator_resource()};
    auto* window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
    ASSERT_NE(window, nullptr);
    desk.run_pending();
    desk.clear_message_boxes();
    shell().location = new_york();
    command_params().year = 2024;

    // The command's dialog and the first half of the samples (53 in all).
    desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
    watch().polls_before_escape = desk.polls_ + 30;
    Message m;
    m.kind = MessageKind::command;
    m.wparam = DAY_LENGTH;
    desk.post_message(m);
    desk.run_pending();

    EXPECT_EQ(watch().calls, 1);
    EXPECT_TRUE(desk.message_boxes().empty());
    EXPECT_EQ(shell().current_command, 0);  // stopped
    ASSERT_NE(screen_image(), nullptr);     // Stop keeps the picture
    std::unique_ptr<DeviceContext> dc = window->picture()->context();
    int leftmost = CLIENT_W;
    int rightmost = -1;
    for (int y = 0; y < CLIENT_H; ++y) {
        for (int x = 0; x < CLIENT_W; ++x) {
            if (dc->pixel(x, y) == SUN_RED) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    // The curve starts at the left edge of the plot and ends well before
    // its right edge (x = 944 logical units at 0.64 pixel each).
    EXPECT_LT(leftmost, 60);
    EXPECT_GT(rightmost, 100);
    EXPECT_LT(rightmost, 500);
    dc.reset();

    discard_screen_image();
    reset_command_table();
    reset_shell_state();
    set_desktop(nullptr);
}

}  // namespace
}  // namespace obk::testing
