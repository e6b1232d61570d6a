// The Binary Star movie in the workbench: the shell's window procedure on
// the in-memory desktop, the real dialog, timer ticks, the movie keys, Stop
// and Copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/scratch.h"
#include "desktop/headless/headless.h"
#include "desktop/image/raster_drawing.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "format/format.h"
#include "location/city_database.h"
#include "movies/binary_star_movie.h"
#include "movies/movie_engine.h"
#include "reports/report_buffer.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// Runs the movie from menu command to clipboard through the shell's own window procedure, on a
// desktop held in memory. Posted messages, typed keys and timer ticks wait in that desktop until
// run_pending delivers them, so each step of a test acts first and then runs the queue. Time
// passes only when a test advances the clock, which makes the year shown after each tick exact.
// The shell, the movie and the image store keep global state, so the fixture resets them around
// each test.
constexpr int BINARY_STAR_COMMAND = 67;
constexpr int STOP = 100;
constexpr int COPY = 110;
constexpr int JET_TRAILS = 72;

class BinaryStarWorkbench : public ::testing::Test {
protected:
    // The desktop is installed before the resets and the window, so everything after it works on
    // the in-memory one. The fixed local time keeps the run independent of the real clock.
    void SetUp() override {
        directory = testing::make_scratch_dir("orbisk_movies_workbench");
        desk.set_program_directory(directory.string());
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        reset_command_table();
        reset_format_settings();
        discard_screen_image();
        reset_binary_movie();
        free_cities();
        reset_dialogs();
        desk.set_local_time(LocalDateTime{2024, 3, 15, 21, 30, 10});
        WindowSpec desc{"Orbisk", 640, 480, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        hide_scroll_bars(3);
        window->update();
        desk.run_pending();
        // Boxes raised while the window was being set up are dropped, so a test starts with an
        // empty list.
        desk.clear_message_boxes();
    }

    // Images and the report are released while the desktop is still installed. The report hangs
    // from the shell state, so it has to be freed before that state is reset.
    void TearDown() override {
        discard_screen_image();
        reset_movie_engine();
        report_free(shell().report);
        reset_command_table();
        reset_shell_state();
        free_cities();
        reset_dialogs();
        set_desktop(nullptr);
        std::filesystem::remove_all(directory);
    }

    void command(int id) {
        Message m;
        m.kind = MessageKind::command;
        m.wparam = static_cast<std::uint32_t>(id);
        desk.post_message(m);
        desk.run_pending();
    }

    // Binary Star for Sirius from 1990 at one year a tick, 30 degrees.
    void start_sirius() {
        // The script is queued before the command because command() runs the queue to its end, and
        // the dialog opens and must be answered within that run.
        desk.queue_dialog_script([](HeadlessDialog& d) {
            d.type_text(113, "1990");
            d.type_text(140, "1");
            d.type_text(142, "30");
            d.choose_entry(143, 4);
            d.press(DIALOG_OK);
        });
        command(BINARY_STAR_COMMAND);
    }

    // 250 milliseconds is the movie's timer interval with the focus, so one call gives one frame.
    void tick() {
        desk.advance_time(250);
        desk.run_pending();
    }

    // Where the window's surface puts the scene's centre, in pixels.
    Point scene_centre_pixel() {
        std::unique_ptr<DeviceContext> dc = window->context();
        DrawSurface surface{*dc};
        map_surface(surface, MAP_LOGICAL, 640, 480, true);
        // The scene is a square at the origin of the logical coordinates, so half its width serves
        // for both x and y; to_device then turns that point into pixels.
        int r = scene_width(surface) / 2;
        return dc->to_device(Point{r, r});
    }

    // Returned by value, so an image saved by a test keeps its pixels when later frames are drawn
    // on the window.
    QImage screen() const { return window->picture()->image(); }

    Rgb pixel(int x, int y) const {
        QRgb c = screen().pixel(x, y);
        return make_rgb(qRed(c), qGreen(c), qBlue(c));
    }

    std::filesystem::path directory;
    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(BinaryStarWorkbench, TicksDrawFramesAndTheKeysChangeTheNextOnes) {
    start_sirius();
    ASSERT_EQ(shell().current_command, BINARY_STAR_COMMAND);
    EXPECT_EQ(desk.timer_interval(1), 250u);
    EXPECT_EQ(shell().location.time_speed, 1);
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 30.0);

    // The first tick draws the starting year itself; the speed is added only from the second tick
    // on, giving 1990 and then 1991.
    tick();
    EXPECT_EQ(shell().frame_counter, 1u);
    EXPECT_EQ(binary_movie_year(), 1990);
    // The main star at the centre of the scene square.
    Point centre = scene_centre_pixel();
    EXPECT_EQ(pixel(centre.x, centre.y), PALETTE[12]);
    QImage first = screen();

    tick();
    EXPECT_EQ(binary_movie_year(), 1991);
    EXPECT_NE(screen(), first);

    // The new speed counts from the next tick: 1991 + 2 gives 1993, and after Reverse 1993 - 2
    // gives 1991.
    desk.type_key(KEY_F2);  // Speed Up
    desk.run_pending();
    EXPECT_EQ(shell().location.time_speed, 2);
    tick();
    EXPECT_EQ(binary_movie_year(), 1993);
    desk.type_key(KEY_F4);  // Reverse
    desk.run_pending();
    tick();
    EXPECT_EQ(binary_movie_year(), 1991);
    // The speed is signed, and Slow Down moves it further below zero, so a reversed movie runs
    // backwards faster: -2 becomes -4.
    desk.type_key(KEY_F3);  // Slow Down from -2
    desk.run_pending();
    EXPECT_EQ(shell().location.time_speed, -4);

    // Jet Trails: the check mark and a trails picture from the next tick.
    desk.type_key(KEY_F7);
    desk.run_pending();
    EXPECT_EQ(window->menu_item_checked(JET_TRAILS), true);
    EXPECT_EQ(image_slot(3), nullptr);
    tick();
    ASSERT_NE(image_slot(3), nullptr);
    tick();
    // Zoom with trails on starts them again.
    desk.type_key(KEY_F5);
    desk.run_pending();
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 20.0);
    EXPECT_EQ(image_slot(3), nullptr);
    EXPECT_EQ(movie_trails_surface(), nullptr);
    tick();
    EXPECT_NE(image_slot(3), nullptr);
    // Zooming back out restores the 30 degrees exactly. The trails picture exists again by now, so
    // the next F7 has one to release, and does so without waiting for a tick.
    desk.type_key(KEY_F6);
    desk.run_pending();
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 30.0);
    desk.type_key(KEY_F7);
    desk.run_pending();
    EXPECT_EQ(window->menu_item_checked(JET_TRAILS), false);
    EXPECT_EQ(image_slot(3), nullptr);
}

TEST_F(BinaryStarWorkbench, StopKeepsTheLastFrameWhichCopyPutsOnTheClipboard) {
    start_sirius();
    tick();
    tick();
    // Two ticks have drawn 1990 and 1991, so 1991 is the year that has to stand still after Stop.
    QImage last = screen();
    desk.type_key(KEY_ESCAPE);
    desk.run_pending();
    EXPECT_EQ(shell().current_command, 0);
    ASSERT_NE(screen_image(), nullptr);
    EXPECT_EQ(static_cast<RasterPicture*>(screen_image())->image(), last);

    // No more frames: the timer comes back with a key release, but ticks do
    // nothing; the speed keys still change the stored speed.
    desk.type_key(KEY_F2);
    desk.run_pending();
    EXPECT_EQ(shell().location.time_speed, 2);
    tick();
    tick();
    EXPECT_EQ(binary_movie_year(), 1991);
    EXPECT_EQ(screen(), last);

    // A repaint shows the kept image.
    window->invalidate(true);
    desk.run_pending();
    EXPECT_EQ(screen(), last);

    // No report is open, so Copy takes the picture branch, and the clipboard must hold the same
    // pixels as the last frame.
    command(COPY);
    ASSERT_NE(desk.clipboard_picture(), nullptr);
    EXPECT_EQ(static_cast<const RasterPicture*>(desk.clipboard_picture())->image(), last);
}

TEST_F(BinaryStarWorkbench, WithoutTheFocusTheMovieTicksEveryThirtySeconds) {
    start_sirius();
    tick();
    window->change_focus(false);
    desk.run_pending();
    EXPECT_EQ(desk.timer_interval(1), 30000u);
    // The thirty seconds count from the loss of focus: 29000 milliseconds bring no frame, and the
    // next 1000 complete the interval.
    desk.advance_time(29000);
    desk.run_pending();
    EXPECT_EQ(binary_movie_year(), 1990);
    desk.advance_time(1000);
    desk.run_pending();
    EXPECT_EQ(binary_movie_year(), 1991);
    window->change_focus(true);
    desk.run_pending();
    EXPECT_EQ(desk.timer_interval(1), 250u);
}

// The second start must drop the image kept by Stop and begin its counts afresh. One tick then
// gives frame 1 and the year 1990, where a continued movie would show frame 3 and 1992.
TEST_F(BinaryStarWorkbench, StopThenAnotherMovieStartsFromItsDialog) {
    start_sirius();
    tick();
    tick();
    command(STOP);
    start_sirius();
    EXPECT_EQ(screen_image(), nullptr);
    tick();
    EXPECT_EQ(shell().frame_counter, 1u);
    EXPECT_EQ(binary_movie_year(), 1990);
}

}  // namespace
}  // namespace obk
