// The movies' steps at a share of a 250 ms tick: the Day/Night steps, the
// binary star's fractional years and the ecliptic and Jupiter clocks.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "movies/binary_star_movie.h"
#include "movies/day_night_movie.h"
#include "movies/movie_engine.h"

namespace obk {
namespace {

// The shares of the four frame rates' intervals.
constexpr double SHARES[] = {1.0, 0.4, 0.16, 0.068};

TEST(FrameStep, StepShareIsTheIntervalOverTheQuarterSecond) {
    EXPECT_EQ(movie_step_share(250), 1.0);
    EXPECT_DOUBLE_EQ(movie_step_share(100), 0.4);
    EXPECT_DOUBLE_EQ(movie_step_share(40), 0.16);
    EXPECT_DOUBLE_EQ(movie_step_share(17), 0.068);
}

TEST(FrameStep, DayNightStepsTakeTheirShareOfTheWholeStep) {
    struct Case {
        int index;
        double days;  // one whole step from 15 March 2024, 12h
    };
    const Case cases[] = {{1, 1.0 / 24.0}, {2, 1.0}, {3, 7.0}, {4, 31.0}};
    const JulianDay jd = julian_day(15.5, 3, 2024);
    for (const Case& c : cases) {
        // A whole step is exactly what it has always been.
        EXPECT_EQ(day_night_step(jd, 0.0, 0.0, c.index, 1.0),
                  day_night_step(jd, 0.0, 0.0, c.index));
        for (double share : SHARES) {
            EXPECT_NEAR(day_night_step(jd, 0.0, 0.0, c.index, share) - jd, c.days * share, 1e-6)
                << "index " << c.index << " share " << share;
        }
    }
    // Real time follows the computer's clock whatever the share.
    EXPECT_NEAR(day_night_step(jd, 100.0, 100.25, 0, 0.068) - jd, 0.25, 1e-9);
}

TEST(FrameStep, BinaryYearsAdvanceByFractionsWithinTheirLimits) {
    EXPECT_DOUBLE_EQ(advance_binary_year(2000.0, 0.4), 2000.4);
    EXPECT_DOUBLE_EQ(advance_binary_year(2000.0, -0.068 * 8), 2000.0 - 0.544);
    EXPECT_EQ(advance_binary_year(31999.9, 0.4), LAST_BINARY_YEAR);
    EXPECT_EQ(advance_binary_year(-3999.9, -0.4), FIRST_BINARY_YEAR);
    // Whole years as the 4 frames per second movie has always stepped them.
    EXPECT_EQ(next_binary_year(2000, 8), 2008);
    EXPECT_EQ(next_binary_year(31990, 16), LAST_BINARY_YEAR);
    EXPECT_EQ(next_binary_year(-3990, -16), FIRST_BINARY_YEAR);
}

TEST(FrameStep, DateDrivenClocksStepTheirShare) {
    Location site;
    site.time_speed = 8;
    const JulianDay start = 2460385.0;
    struct Case {
        MovieKind kind;
        double per_tick;  // days at 4 frames per second
    };
    const Case cases[] = {{ECLIPTIC_TOP, 8.0}, {ECLIPTIC_SIDE, 8.0}, {JUPITER_TOP, 8.0 / 1440.0}};
    for (const Case& c : cases) {
        for (double share : SHARES) {
            MovieClock clock;
            tick_movie_clock(clock, c.kind, site, 0, start, 0.0, share);
            const int ticks = static_cast<int>(std::lround(1.0 / share));
            for (int frame = 1; frame <= ticks; ++frame) {
                tick_movie_clock(clock, c.kind, site, static_cast<std::uint32_t>(frame), start, 0.0,
                                 share);
            }
            EXPECT_NEAR((clock.ut - start) / (ticks * share), c.per_tick, 1e-6)
                << "kind " << c.kind << " share " << share;
        }
    }
}

}  // namespace
}  // namespace obk
