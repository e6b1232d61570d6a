// The Planetarium in the workbench: the shell's window procedure on the
// in-memory desktop with a catalogue of 284 named stars built here, the
// real dialog, timer ticks, the scroll bars of the free view, the movie
// keys, Stop and Copy, and the refusal without a catalogue.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/scratch.h"
#include "astro/coords.h"
#include "base/string_table.h"
#include "desktop/headless/headless.h"
#include "desktop/image/raster_drawing.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "format/clock.h"
#include "format/format.h"
#include "location/city_database.h"
#include "movies/movie_engine.h"
#include "movies/planetarium_movie.h"
#include "movies/stars.h"
#include "reports/report_buffer.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

constexpr int PLANETARIUM_COMMAND = 64;
constexpr int COPY = 110;
constexpr int MSG_STARS_NOT_LOADED = 686;

// 300 stars spread over the sky, the first 284 named, all in Orion.
StarCatalogue sky_catalogue() {
    StarCatalogue c;
    for (int k = 0; k < 300; ++k) {
        StarRecord s;
        s.right_ascension = static_cast<float>((k * 37) % 240 / 10.0);
        s.declination = static_cast<float>((k * 53) % 170 - 85);
        s.vector = radec_to_vector(s.right_ascension, s.declination);
        s.radius = 2;
        s.name = static_cast<std::int16_t>(k < 284 ? 1 + k % 277 : 0);
        s.constellation = 59;
        c.stars.push_back(s);
    }
    return c;
}

class PlanetariumWorkbench : public ::testing::Test {
protected:
    void SetUp() override {
        directory = testing::make_scratch_dir("orbisk_planetarium_workbench");
        ASSERT_FALSE(directory.empty());
        desk.set_program_directory(directory.string());
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        reset_command_table();
        reset_format_settings();
        discard_screen_image();
        reset_planetarium_movie();
        free_cities();
        reset_dialogs();
        desk.set_local_time(LocalDateTime{2026, 1, 10, 3, 0, 0});
        WindowSpec desc{"Orbisk", 1000, 750, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        // In place of the STARS.DAT the start could not find here.
        install_star_catalogue(sky_catalogue());
        hide_scroll_bars(3);
        window->update();
        desk.run_pending();
        desk.clear_message_boxes();
    }

    void TearDown() override {
        discard_screen_image();
        reset_movie_engine();
        reset_planetarium_movie();
        report_free(shell().report);
        reset_command_table();
        reset_shell_state();
        free_cities();
        free_star_catalogue();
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

    void scroll(MessageKind kind, int code, int position) {
        Message m;
        m.kind = kind;
        m.wparam = static_cast<std::uint32_t>(code);
        m.lparam = position;
        desk.post_message(m);
        desk.run_pending();
    }

    // Planetarium of 2026 January 10, 03:00, Jupiter, view angle 5.
    void start(bool track) {
        desk.queue_dialog_script([track](HeadlessDialog& d) {
            d.type_text(113, "2026");
            d.type_text(114, "1");
            d.type_text(115, "10");
            d.type_text(116, "3");
            d.type_text(117, "0");
            d.type_text(150, "1");
            d.type_text(153, "5");
            d.press(136);  // Jupiter
            if (track) {
                d.press(142);
            }
            d.press(DIALOG_OK);
        });
        command(PLANETARIUM_COMMAND);
    }

    void tick() {
        desk.advance_time(250);
        desk.run_pending();
    }

    Point scene_centre_pixel() {
        std::unique_ptr<DeviceContext> dc = window->context();
        DrawSurface surface{*dc};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        const int r = scene_width(surface) / 2;
        return dc->to_device(Point{r, r});
    }

    QImage screen() const { return window->picture()->image(); }

    Rgb pixel(Point p) const {
        const QRgb c = screen().pixel(p.x, p.y);
        return make_rgb(qRed(c), qGreen(c), qBlue(c));
    }

    std::filesystem::path directory;
    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(PlanetariumWorkbench, TrackingShowsJupiterAtTheCentreWithoutScrollBars) {
    start(true);
    ASSERT_EQ(shell().current_command, PLANETARIUM_COMMAND);
    EXPECT_EQ(shell().location.time_speed, 1);
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 5.0);
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::horizontal));
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::vertical));
    tick();
    EXPECT_EQ(shell().frame_counter, 1u);
    EXPECT_EQ(pixel(scene_centre_pixel()), PALETTE[static_cast<std::size_t>(slot_color(6))]);
    EXPECT_EQ(planetarium_tracking(), TRACKING);

    // F5 stops at the narrowest view; F6 widens it by half.
    desk.type_key(KEY_F6);
    desk.run_pending();
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 7.5);
    tick();
    EXPECT_EQ(pixel(scene_centre_pixel()), PALETTE[static_cast<std::size_t>(slot_color(6))]);

    // Esc keeps the last frame, which Copy puts on the clipboard.
    const QImage last = screen();
    desk.type_key(KEY_ESCAPE);
    desk.run_pending();
    EXPECT_EQ(shell().current_command, 0);
    command(COPY);
    ASSERT_NE(desk.clipboard_picture(), nullptr);
    EXPECT_EQ(static_cast<const RasterPicture*>(desk.clipboard_picture())->image(), last);
}

TEST_F(PlanetariumWorkbench, TheFreeViewPansWithTheScrollBars) {
    start(false);
    ASSERT_EQ(shell().current_command, PLANETARIUM_COMMAND);
    ASSERT_TRUE(window->scroll_bar_visible(ScrollBar::horizontal));
    EXPECT_EQ(window->scroll_range(ScrollBar::horizontal).maximum, 360);
    EXPECT_EQ(window->scroll_position(ScrollBar::horizontal), 180);
    tick();
    EXPECT_EQ(planetarium_tracking(), FREE_VIEW_FIRST);
    tick();
    EXPECT_EQ(planetarium_tracking(), FREE_VIEW);
    const double azimuth = shell().location.view_azimuth;
    const double altitude = shell().location.view_altitude;

    // Dragging stops the timer; the thumb released 20 positions right of
    // the middle turns the azimuth by +20 degrees and starts it again.
    scroll(MessageKind::hscroll, SCROLL_THUMB_TRACK, 200);
    EXPECT_FALSE(desk.timer_interval(1).has_value());
    scroll(MessageKind::hscroll, SCROLL_THUMB_POSITION, 200);
    EXPECT_EQ(desk.timer_interval(1), 250u);
    EXPECT_DOUBLE_EQ(shell().location.view_azimuth, azimuth + 20.0);
    EXPECT_EQ(window->scroll_position(ScrollBar::horizontal), 180);
    // The arrow keys step by an eighth of the view angle.
    desk.type_key(KEY_UP);
    desk.run_pending();
    EXPECT_DOUBLE_EQ(shell().location.view_altitude, altitude + 5.0 / 8.0);
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 180);
    tick();
    // The next frame shows the panned view: Jupiter is no longer at the centre.
    EXPECT_NE(pixel(scene_centre_pixel()), PALETTE[static_cast<std::size_t>(slot_color(6))]);
    EXPECT_DOUBLE_EQ(shell().location.view_azimuth, azimuth + 20.0);
}

TEST_F(PlanetariumWorkbench, WithoutTheCatalogueTheCommandIsRefused) {
    free_star_catalogue();
    command(PLANETARIUM_COMMAND);
    ASSERT_FALSE(desk.message_boxes().empty());
    EXPECT_EQ(desk.message_boxes().back().text, load_string(MSG_STARS_NOT_LOADED));
    EXPECT_NE(shell().current_command, PLANETARIUM_COMMAND);
}

}  // namespace
}  // namespace obk
