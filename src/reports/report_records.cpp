#include "reports/report_records.h"

#include <utility>

#include "base/text.h"

namespace obk {

void report_record(ReportBuffer& buffer, Record record) {
    if (buffer.records != nullptr) {
        buffer.records->record(std::move(record));
    }
}

RecordValue local_instant(std::int16_t day, std::int16_t month, std::int16_t year, double hours,
                          double time_zone) {
    if (hours == -1.0) {
        return NoValue{};
    }
    const JulianDay midnight = julian_day(static_cast<double>(day), month, year);
    return Instant{midnight + (hours - time_zone) / 24.0, time_zone};
}

void report_text_record(ReportBuffer& buffer, const char* report, const std::string& line) {
    if (!wants_records(buffer)) {
        return;
    }
    Record record{report, "line", "", {}};
    record.add("text", latin1_to_utf8(line));
    report_record(buffer, std::move(record));
}

}  // namespace obk
