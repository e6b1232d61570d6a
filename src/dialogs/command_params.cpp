/*
 * Supplies start values for CommandParams and repairs stored values that no longer fit together.
 * Both clock readers turn the current instant into a Julian Day and pass it to fields_of, so the
 * split into day, hour and minute is done in one place. The site reader falls back to the plain
 * desktop reader when UT is not available.
 */
#include "dialogs/command_params.h"

#include <cmath>
#include <utility>

#include "astro/calendar.h"
#include "desktop/desktop.h"
#include "format/clock.h"

namespace obk {

void set_command_defaults(CommandParams& params, const Location& site) {
    params = CommandParams{};
    read_site_clock_fields(site, params.day, params.month, params.year, params.hour, params.minute);
    // These copies must follow the clock reading, because the reset above leaves year at 0.
    params.stop_year = params.year;
    params.binary_year = params.year;
}

namespace {

// Splits one count of seconds. A fractional day of 15.520833 (12:30) gives 1341000 seconds: day
// 15, remainder 45000, hour 12, and 1800 / 60 = minute 30.
void fields_of(JulianDay jd, std::int16_t& day, std::int16_t& month, std::int16_t& year,
               std::int16_t& hour, std::int16_t& minute) {
    double fractional_day = 0.0;
    calendar_from_jd(jd, fractional_day, month, year);
    // The clock counts whole seconds, but the Julian Day round trip can
    // leave 12:30:00 a hair below its second (12:29:59.99999); counting the
    // seconds to the nearest one first keeps 12:30 and still drops 23:59:59
    // to 23:59.
    const long long seconds = std::llround(fractional_day * 86400.0);
    day = static_cast<std::int16_t>(seconds / 86400);
    const long long of_day = seconds % 86400;
    hour = static_cast<std::int16_t>(of_day / 3600);
    minute = static_cast<std::int16_t>(of_day % 3600 / 60);
}

}  // namespace

void read_clock_fields(std::int16_t& day, std::int16_t& month, std::int16_t& year,
                       std::int16_t& hour, std::int16_t& minute) {
    fields_of(now_julian_day(), day, month, year, hour, minute);
}

void read_site_clock_fields(const Location& site, std::int16_t& day, std::int16_t& month,
                            std::int16_t& year, std::int16_t& hour, std::int16_t& minute) {
    const std::optional<LocalDateTime> utc = desktop().utc_time();
    if (!utc) {
        read_clock_fields(day, month, year, hour, minute);
        return;
    }
    const double h = utc->hour + utc->minute / 60.0 + utc->second / 3600.0;
    // The time goes in as a fraction of the day: 18:30:00 gives h = 18.5 and adds 0.770833 to the
    // day.
    const JulianDay ut = julian_day(utc->day + h / 24.0, static_cast<std::int16_t>(utc->month),
                                    static_cast<std::int16_t>(utc->year));
    fields_of(local_from_ut(site, ut), day, month, year, hour, minute);
}

void fix_day(CommandParams& params) {
    if (is_valid_date(params.day, params.month, params.year) == 0) {
        params.day = 1;
    }
}

void order_range(std::int16_t& first, std::int16_t& second) {
    if (second < first) {
        std::swap(first, second);
    }
}

}  // namespace obk
