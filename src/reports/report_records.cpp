/*
 * Hands structured results to the buffer's optional record sink; without a sink a record is
 * dropped and only the printed lines remain.
 */
#include "reports/report_records.h"

#include <utility>

#include "base/text.h"

namespace obk {

void report_record(ReportBuffer& buffer, Record record) {
    if (buffer.records != nullptr) {
        buffer.records->record(std::move(record));
    }
}

RecordValue event_instant(const DayEvent& event, const Location& location) {
    // Hours of exactly -1 mark an event that does not happen on the date, so `ut` is not read.
    if (event.hours == -1.0) {
        return NoValue{};
    }
    return instant_at(event.ut, location);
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
