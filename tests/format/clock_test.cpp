#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/busy_cursor.h"
#include "desktop/desktop.h"
#include "format/clock.h"

namespace obk {
namespace {

// Only the clock and the cursor answer; nothing else is asked of it here.
class ClockDesktop : public Desktop {
public:
    LocalDateTime now;
    std::vector<bool> cursor_calls;

    LocalDateTime local_time() override { return now; }
    std::optional<LocalDateTime> utc;
    std::optional<LocalDateTime> utc_time() override { return utc; }
    void set_busy_cursor(bool busy) override { cursor_calls.push_back(busy); }

    Window* create_main_window(const WindowSpec&, WindowProc) override { return nullptr; }
    Window* main_window() override { return nullptr; }
    std::int32_t default_handling(Window&, const Message&) override { return 0; }
    void post_message(const Message&) override {}
    std::int32_t send_message(const Message&) override { return 0; }
    bool peek_message(Message&) override { return false; }
    bool get_message(Message&) override { return false; }
    bool translate_accelerator(const Message&) override { return false; }
    std::int32_t dispatch_message(const Message&) override { return 0; }
    void post_quit_message(int) override {}
    bool set_timer(int, unsigned) override { return false; }
    void kill_timer(int) override {}
    MessageAnswer message_box(Window*, const std::string&, const std::string&, MessageIcon,
                              MessageButtons) override {
        return MessageAnswer::ok;
    }
    int run_dialog(const DialogTemplate&, DialogProc) override { return -1; }
    bool set_clipboard_text(const std::string&) override { return false; }
    bool set_clipboard_picture(const Picture&) override { return false; }
    bool help(const std::string&, HelpCommand, int, const std::string&) override { return false; }
    std::string profile_string(const std::string&, const std::string&,
                               const std::string& fallback) override {
        return fallback;
    }
    std::string settings_string(const std::string&, const std::string&, const std::string&,
                                const std::string& fallback) override {
        return fallback;
    }
    bool write_settings_string(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        return false;
    }
    std::string program_directory() override { return "/"; }
    std::uint32_t tick_count() override { return 0; }
    KeyState async_key_state(int) override { return {}; }
    Rgb system_colour(SystemColour) override { return {}; }
    std::unique_ptr<Picture> create_picture(int, int, bool) override { return nullptr; }
    std::unique_ptr<Picture> load_picture(const std::string&) override { return nullptr; }
    TextMetrics system_font_metrics() override { return {}; }
    std::vector<PrinterInfo> printers() override { return {}; }
    std::optional<PrinterInfo> default_printer() override { return std::nullopt; }
    bool printer_setup(const PrinterInfo&, Window*) override { return false; }
    std::vector<std::string> printer_fonts(const PrinterInfo&) override { return {}; }
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo&, const std::string&) override {
        return nullptr;
    }
};

class DesktopClock : public ::testing::Test {
protected:
    ClockDesktop fake;
    Desktop* previous = nullptr;
    bool had_previous = false;

    void SetUp() override {
        had_previous = has_desktop();
        if (had_previous) {
            previous = &desktop();
        }
        set_desktop(&fake);
    }
    void TearDown() override { set_desktop(had_previous ? previous : nullptr); }
};

TEST_F(DesktopClock, NowIsTheClockReadingAsAJulianDay) {
    struct Case {
        LocalDateTime clock;
        double jd;
        const char* source;
    };
    const Case CASES[] = {
        {{2000, 1, 1, 12, 0, 0}, 2451545.0, "J2000.0"},
        {{1957, 10, 4, 19, 26, 24}, 2436116.31, "Meeus example 7.a"},
        {{1999, 12, 31, 23, 59, 59}, 2451544.5 - 1.0 / 86400.0, "one second before 2000"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.source);
        fake.now = c.clock;
        // One second is 1.16e-5 day; the reading must be good to a
        // hundredth of that.
        EXPECT_NEAR(now_julian_day(), c.jd, 1e-7);
    }
}

// A movie measures real time on UT: across the night the computer's clock
// falls back from summer time (local 01:59 EDT, then 01:00 EST one minute
// later) the elapsed reading advances one minute, not minus 59.
TEST_F(DesktopClock, ElapsedTimeIsMeasuredOnUtWhenTheDesktopKnowsIt) {
    fake.now = {2024, 11, 3, 1, 59, 0};
    fake.utc = LocalDateTime{2024, 11, 3, 5, 59, 0};
    const JulianDay before = elapsed_clock_day();
    const JulianDay local_before = now_julian_day();
    fake.now = {2024, 11, 3, 1, 0, 0};
    fake.utc = LocalDateTime{2024, 11, 3, 6, 0, 0};
    EXPECT_NEAR((elapsed_clock_day() - before) * 1440.0, 1.0, 1e-4);
    // The local reading went back 59 minutes.
    EXPECT_NEAR((now_julian_day() - local_before) * 1440.0, -59.0, 1e-4);
    // Without a UT reading the local one is all there is.
    fake.utc.reset();
    EXPECT_NEAR(elapsed_clock_day(), now_julian_day(), 1e-9);
}

TEST_F(DesktopClock, BusyCursorOnAndOff) {
    set_busy_cursor(1);
    set_busy_cursor(0);
    EXPECT_EQ(fake.cursor_calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace obk
