// Results as data: the values behind a report's lines as typed records, and
// the sink a generator hands them to.  The text of a report is one way of
// printing them; the command line's CSV, JSON and iCalendar writers are
// others.  An instant is kept as it was computed, a UT Julian Day, with the
// UTC offset of the site it is shown for, so that a later conversion (a
// named time zone, daylight saving) works on the instant and not on text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace obk {

// A moment: the Julian Day in UT and the offset (hours, local = UT +
// offset) of the zone the report shows it in.
struct Instant {
    double jd_ut = 0.0;
    double utc_offset_hours = 0.0;
};

// A whole local date with no time of day (Easter, a shower's maximum).
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// A number with the decimals the report prints it with.
struct Number {
    double value = 0.0;
    int decimals = 0;
};

// No value: a time that does not occur (a Moon that does not rise).
using NoValue = std::monostate;

using RecordValue = std::variant<NoValue, std::int64_t, Number, std::string, Instant, CivilDate>;

struct RecordField {
    std::string name;
    RecordValue value;
};

// One result.  `report` is the command-line name of the report that made
// it (an Almanac holds the records of all its sections), `kind` what it is
// ("march-equinox", "lunar-eclipse", "line").  An event has a title: its
// time is its first Instant or CivilDate field.
struct Record {
    std::string report;
    std::string kind;
    std::string title;
    std::vector<RecordField> fields;

    Record& add(std::string name, RecordValue value) {
        fields.push_back(RecordField{std::move(name), std::move(value)});
        return *this;
    }
    // The field called `name`, or null.
    const RecordValue* find(const std::string& name) const {
        for (const RecordField& field : fields) {
            if (field.name == name) {
                return &field.value;
            }
        }
        return nullptr;
    }
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void record(Record record) = 0;
};

// A sink that keeps every record in order.
class RecordList final : public RecordSink {
public:
    void record(Record record) override { records.push_back(std::move(record)); }
    std::vector<Record> records;
};

}  // namespace obk
