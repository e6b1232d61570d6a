// The Day/Night and Ecliptic movies in the workbench: the shell's window
// procedure on the in-memory desktop, the real dialogs, timer ticks, the
// movie keys and the Movies menu while they run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/scratch.h"
#include "astro/planets.h"
#include "desktop/headless/headless.h"
#include "desktop/image/raster_drawing.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "format/format.h"
#include "location/city_database.h"
#include "movies/day_night_movie.h"
#include "movies/ecliptic_movies.h"
#include "movies/movie_engine.h"
#include "reports/report_buffer.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// The same ids serve two purposes: command() posts them as a command message's wparam, and
// enabled() looks them up as menu items. The speed, reverse, trail and zoom ids are only looked up
// here; those actions are driven by function keys.
constexpr int DAY_NIGHT_COMMAND = 61;
constexpr int ECLIPTIC_TOP_COMMAND = 62;
constexpr int ECLIPTIC_SIDE_COMMAND = 63;
constexpr int ZOOM_IN = 70;
constexpr int ZOOM_OUT = 71;
constexpr int JET_TRAILS = 72;
constexpr int REVERSE = 73;
constexpr int SLOW_DOWN = 68;
constexpr int SPEED_UP = 69;
constexpr int STOP = 100;

// Runs the real window procedure on an in-memory desktop. A test queues its dialog script, posts a
// command, then advances the clock tick by tick and reads the movie time, the image slots or the
// screen.
class MovieWorkbench : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests side by side.
        directory = testing::make_scratch_dir("orbisk_daynight_workbench");
        // Each test gets its own copy of the map, because the bad-map test overwrites it and must
        // not touch the data folder.
        std::filesystem::copy_file(std::filesystem::path(ORBISK_DATA_DIR) / "WORLDMAP.pbm",
                                   directory / "WORLDMAP.pbm");
        desk.set_program_directory(directory.string());
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        reset_command_table();
        reset_format_settings();
        discard_screen_image();
        reset_day_night_movie();
        reset_ecliptic_movie();
        free_cities();
        reset_dialogs();
        // Differs from the moment type_moment() enters, so a movie that ignored the dialog and
        // started from the clock would miss start() by days.
        desk.set_local_time(LocalDateTime{2024, 3, 15, 21, 30, 10});
        WindowSpec desc{"Orbisk", 640, 480, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        hide_scroll_bars(3);
        // Start-up messages are handled here and their boxes dropped, so a test that counts
        // message boxes counts its own alone.
        window->update();
        desk.run_pending();
        desk.clear_message_boxes();
    }

    void TearDown() override {
        discard_screen_image();
        reset_movie_engine();
        report_free(shell().report);
        reset_command_table();
        reset_shell_state();
        free_cities();
        reset_dialogs();
        // The desktop is a member and dies after TearDown, so the global pointer to it is cleared
        // before it can dangle.
        set_desktop(nullptr);
        std::filesystem::remove_all(directory);
    }

    // The dialog opens inside run_pending(), so its script has to be queued before this call. On
    // return the command has been handled and its results can be checked.
    void command(int id) {
        Message m;
        m.kind = MessageKind::command;
        m.wparam = static_cast<std::uint32_t>(id);
        desk.post_message(m);
        desk.run_pending();
    }

    void key(int virtual_key) {
        desk.type_key(virtual_key);
        desk.run_pending();
    }

    // The tests count on one movie step per call, so expected times are the start plus one step
    // for each call after the first.
    void tick() {
        desk.advance_time(250);
        desk.run_pending();
    }

    // The dialog's date and time fields: 2024-03-20 12:00.
    static void type_moment(HeadlessDialog& d) {
        d.type_text(113, "2024");
        d.type_text(114, "3");
        d.type_text(115, "20");
        d.type_text(116, "12");
        d.type_text(117, "0");
    }

    // An item the menu does not have reads as disabled, so an EXPECT_FALSE on this also passes for
    // a missing item.
    bool enabled(int item) const { return window->menu_item_enabled(item).value_or(false); }

    // Day 20.5 is noon local time, and subtracting the zone gives UT: with a zone of -5, 12h
    // becomes 17h. The zone is read from the shell at the time of the call.
    JulianDay start() const {
        return julian_day(20.5, 3, 2024) - shell().location.time_zone / 24.0;
    }

    // Returned by value, so a frame kept by a test stays as it was while the window goes on
    // painting.
    QImage screen() const { return window->picture()->image(); }

    std::filesystem::path directory;
    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(MovieWorkbench, DayNightRunsByItsStepWhichTheSpeedKeysChange) {
    desk.queue_dialog_script([](HeadlessDialog& d) {
        type_moment(d);
        d.press(107);  // 1 Hour
        d.press(DIALOG_OK);
    });
    command(DAY_NIGHT_COMMAND);
    ASSERT_EQ(shell().current_command, DAY_NIGHT_COMMAND);
    EXPECT_EQ(shell().location.speed_step, STEP_HOUR);
    // No reverse, no zoom and no trails for the map; the speed keys stay.
    EXPECT_FALSE(enabled(REVERSE));
    EXPECT_FALSE(enabled(ZOOM_IN));
    EXPECT_FALSE(enabled(ZOOM_OUT));
    EXPECT_FALSE(enabled(JET_TRAILS));
    EXPECT_TRUE(enabled(SPEED_UP));
    EXPECT_TRUE(enabled(SLOW_DOWN));

    // The first tick shows the starting moment itself; stepping begins with the second.
    tick();
    EXPECT_NEAR(day_night_time(), start(), 1e-9);
    Picture* map = image_slot(DAY_NIGHT_IMAGE_SLOT);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->size(), (Size{640, 480}));
    QImage first = screen();
    tick();
    EXPECT_NEAR(day_night_time(), start() + 1.0 / 24.0, 1e-9);
    EXPECT_NE(screen(), first);
    // The same pointer, not just the same size: the scaled map is reused from tick to tick.
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), map);

    key(KEY_F2);  // Speed Up: 1 Day
    EXPECT_EQ(shell().location.speed_step, STEP_DAY);
    tick();
    EXPECT_NEAR(day_night_time(), start() + 1.0 / 24.0 + 1.0, 1e-9);
    key(KEY_F2);
    key(KEY_F2);
    key(KEY_F2);  // no step beyond 1 Month
    EXPECT_EQ(shell().location.speed_step, STEP_MONTH);
    // Four presses lead from 1 Month through week, day and hour to real time; the fifth checks
    // that the step stops there.
    for (int k = 0; k < 5; ++k) {
        key(KEY_F3);
    }
    EXPECT_EQ(shell().location.speed_step, STEP_REAL_TIME);
    // Real time: a tick a quarter of a second later adds what the clock says.
    JulianDay before = day_night_time();
    // Three ticks have taken the clock from 21:30:10 to 10.75 s, and this takes it to 11.5 s. Read
    // in whole seconds that is 10 and then 11, hence exactly one second of progress.
    desk.advance_time(750);
    desk.run_pending();
    EXPECT_NEAR(day_night_time(), before + 1.0 / 86400.0, 1e-7);

    // A resize starts the map again at the new size.
    window->resize(Size{800, 600});
    desk.run_pending();
    tick();
    ASSERT_NE(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT)->size(), (Size{800, 600}));
}

TEST_F(MovieWorkbench, ABadWorldMapIsNamedAndTheMovieDoesNotStart) {
    const std::filesystem::path map = directory / "WORLDMAP.pbm";
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    // The three files fail at different stages: the signature, the size in the header, and the
    // pixel data. A 640 x 350 bitmap needs 80 x 350 = 28000 bytes, and the last one has 10.
    const Case cases[] = {
        {"a PNG renamed", "\x89PNG\r\n", "not a PBM image"},
        {"100000 x 100000", "P4\n100000 100000\n", "a map of 100000 x 100000 pixels"},
        {"truncated", "P4\n640 350\n" + std::string(10, '\0'), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the command reads it.
        std::ofstream(map, std::ios::binary | std::ios::trunc) << c.bytes;
        const QImage before = screen();
        const std::size_t dialogs = desk.dialogs_run().size();
        desk.clear_message_boxes();
        command(DAY_NIGHT_COMMAND);
        ASSERT_EQ(desk.message_boxes().size(), 1u);
        const std::string& text = desk.message_boxes().front().text;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(text.rfind("Cannot use the world map of the Day/Night movie", 0), 0u) << text;
        EXPECT_NE(text.find(map.string() + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        // An unchanged count means the map was refused before the dialog opened; no script is
        // queued for one.
        EXPECT_EQ(desk.dialogs_run().size(), dialogs);
        EXPECT_EQ(shell().current_command, 0);
        EXPECT_TRUE(enabled(DAY_NIGHT_COMMAND));
        // A timer left running by the failed start would show up here as a filled slot or a
        // changed screen.
        tick();
        EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(MovieWorkbench, TheDialogsDayAndMonthReachTheTickInOrder) {
    // The program's own wiring from the dialog's fields to the tick; each
    // date would be the other one if day and month changed places anywhere
    // on the way.
    struct Case {
        const char* day;
        const char* month;
        double expected_day;
        int expected_month;
    };
    // The first two cases are each other's swap, and both are valid dates, so only the resulting
    // time can tell them apart. In the third, 20 cannot be a month. The half day is the 12h typed
    // below.
    const Case cases[] = {{"3", "4", 3.5, 4}, {"4", "3", 4.5, 3}, {"20", "1", 20.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "." + c.month);
        desk.queue_dialog_script([&c](HeadlessDialog& d) {
            d.type_text(113, "2024");
            d.type_text(114, c.month);
            d.type_text(115, c.day);
            d.type_text(116, "12");
            d.type_text(117, "0");
            d.press(107);  // 1 Hour
            d.press(DIALOG_OK);
        });
        command(DAY_NIGHT_COMMAND);
        ASSERT_EQ(shell().current_command, DAY_NIGHT_COMMAND);
        tick();
        const JulianDay expected =
            julian_day(c.expected_day, static_cast<std::int16_t>(c.expected_month), 2024) -
            shell().location.time_zone / 24.0;
        EXPECT_NEAR(day_night_time(), expected, 1e-9);
        // Ends this movie so that the next case opens a new dialog and its first tick shows its
        // own start.
        command(STOP);
    }
}

TEST_F(MovieWorkbench, EclipticTopRunsBySpeedDaysAndZooms) {
    desk.queue_dialog_script([](HeadlessDialog& d) {
        type_moment(d);
        d.type_text(140, "2");
        d.type_text(142, "30");
        d.press(DIALOG_OK);
    });
    command(ECLIPTIC_TOP_COMMAND);
    ASSERT_EQ(shell().current_command, ECLIPTIC_TOP_COMMAND);
    EXPECT_EQ(shell().location.time_speed, 2);
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 30.0);
    EXPECT_TRUE(enabled(ZOOM_IN));
    EXPECT_TRUE(enabled(REVERSE));
    EXPECT_TRUE(enabled(JET_TRAILS));

    tick();
    EXPECT_NEAR(ecliptic_movie_time(), start(), 1e-9);
    tick();
    EXPECT_NEAR(ecliptic_movie_time(), start() + 2.0, 1e-9);
    // Reverse changes the sign of the step: from start + 2 days, the next tick returns to start.
    key(KEY_F4);  // Reverse
    tick();
    EXPECT_NEAR(ecliptic_movie_time(), start(), 1e-9);

    key(KEY_F7);  // Jet Trails
    tick();
    EXPECT_NE(image_slot(TRAIL_IMAGE_SLOT), nullptr);
    // The slot is checked before another tick, so the zoom itself must drop the trails, drawn at
    // the old 30 degree scale. The tick after it makes a new picture.
    key(KEY_F5);  // Zoom In: the trails start again
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 20.0);
    EXPECT_EQ(image_slot(TRAIL_IMAGE_SLOT), nullptr);
    tick();
    EXPECT_NE(image_slot(TRAIL_IMAGE_SLOT), nullptr);
}

TEST_F(MovieWorkbench, EclipticSideHidesTheViewAngleAndHasNoZoom) {
    // Starts as true so that the check below fails if the script never runs.
    bool angle_shown = true;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        angle_shown = d.control(142) != nullptr && d.control(142)->shown;
        type_moment(d);
        d.press(130);  // the Earth off
        d.press(DIALOG_OK);
    });
    command(ECLIPTIC_SIDE_COMMAND);
    ASSERT_EQ(shell().current_command, ECLIPTIC_SIDE_COMMAND);
    EXPECT_FALSE(angle_shown);
    EXPECT_FALSE(small_set_has(command_params().planets, BODY_EARTH));
    EXPECT_FALSE(enabled(ZOOM_IN));
    EXPECT_FALSE(enabled(ZOOM_OUT));
    EXPECT_TRUE(enabled(REVERSE));
    tick();
    QImage first = screen();
    // No speed is typed in this test, so the frames differ only if the dialog's own speed moves
    // the planets.
    tick();
    EXPECT_NE(screen(), first);
}

}  // namespace
}  // namespace obk
