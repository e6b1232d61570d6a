// How the report generators hand their results to the buffer's record sink
// (reports/report_buffer.h) next to the lines they print.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/riseset.h"
#include "astro/site.h"
#include "base/records.h"
#include "reports/report_buffer.h"

namespace obk {

// True when the buffer has a record sink: a generator builds its records
// only then.
inline bool wants_records(const ReportBuffer& buffer) {
    return buffer.records != nullptr;
}

// Hands `record` to the buffer's sink, if any.
void report_record(ReportBuffer& buffer, Record record);

// The instant `jd` (UT) shown at the zone `time_zone` (hours).
inline Instant instant_at(JulianDay jd, double time_zone) {
    return Instant{jd, time_zone};
}

// The instant `jd` (UT) shown on the site's clock: with the offset in force
// at that instant (the fixed one where the site has no named zone).
inline Instant instant_at(JulianDay jd, const Location& location) {
    return Instant{jd, utc_offset_at(location, jd)};
}

// The instant of a day's rising, setting or crossing at the site, shown on
// its clock; no value where the day has none.
RecordValue event_instant(const DayEvent& event, const Location& location);

// A record of one line of fixed text (the introduction, the planet data).
void report_text_record(ReportBuffer& buffer, const char* report, const std::string& line);

}  // namespace obk
