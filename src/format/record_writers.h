// The data formats of a report's records (base/records.h): CSV (RFC 4180),
// one JSON document, and iCalendar (RFC 5545) for the records that are
// events.  Every format is UTF-8 with a dot for the decimal separator,
// whatever the regional settings.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/site.h"
#include "base/records.h"

namespace obk {

// What a data document says besides its records.
struct RecordDocument {
    std::string report;            // command-line name
    std::optional<Location> site;  // none: no site enters; its name Latin-1
    std::vector<std::pair<std::string, RecordValue>> parameters;  // as the run used them
    std::vector<Record> records;
};

// "2024-03-19T23:06-05:00": the instant's local time at its offset, to the
// nearest minute, in the calendar the reports use (Julian before 1582
// October 15).
std::string iso_local_time(const Instant& instant);

// "20240320T040600Z": the instant in UTC, to the nearest minute, in the
// Gregorian calendar also before 1582 (as iCalendar counts days).
std::string ics_utc_time(const Instant& instant);

// A value as one CSV or JSON field shows it (no quoting): numbers with
// their decimals, an instant as iso_local_time, a date as YYYY-MM-DD, no
// value as empty.
std::string record_value_text(const RecordValue& value);

// A header row of the column names of every record (in order of first
// appearance: report, kind, title, then each field; an instant field NAME
// also has NAME_jd, its UT Julian Day), then one row per record.  CRLF line
// ends, fields quoted when they hold a comma, quote or line end.
std::string records_to_csv(const RecordDocument& document);

// {"report", "site", "parameters", "records": [{report, kind, title,
// fields...}]} with the same fields as the CSV columns; no value is null.
// The site gives its standard offset and its named time zone (null for a
// fixed offset); each instant carries the offset in force at it.
std::string records_to_json(const RecordDocument& document);

// A VCALENDAR with one VEVENT per record that has a title: its first
// instant (UTC) or date (turned into the Gregorian calendar) as DTSTART, the title as SUMMARY, the
// other fields as DESCRIPTION, and a UID made of the time, report, kind and title, so that the same
// event has the same UID in every run.  Lines folded at 75 octets, CRLF line ends.
std::string records_to_ics(const RecordDocument& document, const std::string& product);

// True when at least one record is an event (has a title).
bool has_events(const std::vector<Record>& records);

}  // namespace obk
