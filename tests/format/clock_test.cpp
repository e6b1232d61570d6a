#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/busy_cursor.h"
#include "desktop/desktop.h"
#include "format/clock.h"
#include "profile_desktop.h"

namespace obk {
namespace {

// Only the clock and the cursor answer; nothing else is asked of it here.
class ClockDesktop : public test::ProfileDesktop {
public:
    LocalDateTime now;
    std::optional<LocalDateTime> utc;
    std::vector<bool> cursor_calls;

    LocalDateTime local_time() override { return now; }
    std::optional<LocalDateTime> utc_time() override { return utc; }
    void set_busy_cursor(bool busy) override { cursor_calls.push_back(busy); }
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
