// How the report generators hand their results to the buffer's record sink
// (reports/report_buffer.h) next to the lines they print.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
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

// The instant of local clock time `hours` on a local date at the zone
// `time_zone`; no value for a time the report prints as none (-1).
RecordValue local_instant(std::int16_t day, std::int16_t month, std::int16_t year, double hours,
                          double time_zone);

// A record of one line of fixed text (the introduction, the planet data).
void report_text_record(ReportBuffer& buffer, const char* report, const std::string& line);

}  // namespace obk
