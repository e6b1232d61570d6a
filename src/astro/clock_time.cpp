/*
 * Turns names and standard offsets into zone rules through one process-wide database pointer, and
 * converts a site's clock reading to UT. The pointer starts null and is borrowed, so the database
 * must outlive its use here. Lookups made before installation come back empty, while the
 * conversion uses the rule the site already carries.
 */
#include "astro/clock_time.h"

#include <cmath>

#include "astro/site.h"

namespace obk {

namespace {

const ZoneDatabase* installed = nullptr;

}  // namespace

void install_zone_database(const ZoneDatabase* database) {
    installed = database;
}

const ZoneDatabase* zone_database() {
    return installed;
}

const UtcOffsetRule* find_zone(const std::string& name) {
    if (installed == nullptr || !installed->available() || name.empty()) {
        return nullptr;
    }
    return installed->find(name);
}

std::vector<std::string> zones_with_standard_offset(double standard_hours, JulianDay ut) {
    std::vector<std::string> matching;
    if (installed == nullptr || !installed->available()) {
        return matching;
    }
    // Whole minutes are compared so that rounding in fractional hours cannot spoil a match: 5.5
    // becomes 330.
    const long wanted = std::lround(standard_hours * 60.0);
    for (const std::string& name : installed->names()) {
        const UtcOffsetRule* rule = installed->find(name);
        if (rule && std::lround(rule->standard_hours(ut) * 60.0) == wanted) {
            matching.push_back(name);
        }
    }
    return matching;
}

JulianDay ut_from_local(const Location& location, JulianDay local) {
    if (!location.zone) {
        return local - location.time_zone / 24.0;
    }
    const UtcOffsetRule& rule = *location.zone;
    // The offsets an hour either side of the reading: equal away from a
    // change; around one, the earlier offset that still fits is taken.
    const double before = rule.offset_hours(local - rule.standard_hours(local) / 24.0 - 1.0 / 24.0);
    const JulianDay with_before = local - before / 24.0;
    // An offset counts if it is in force at the instant it produces. When clocks go back from +1
    // to 0 at 01:00 UT, a reading of 01:30 gives 00:30 UT, the first of its two occurrences.
    if (rule.offset_hours(with_before) == before) {
        return with_before;
    }
    const double after = rule.offset_hours(with_before);
    const JulianDay with_after = local - after / 24.0;
    if (rule.offset_hours(with_after) == after) {
        return with_after;
    }
    // Neither offset fits a reading skipped by a forward change. If clocks go from 0 to +1 at
    // 01:00 UT, 01:30 is returned as 01:30 UT, which the clock shows as 02:30.
    return with_before;
}

}  // namespace obk
