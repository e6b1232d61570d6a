/*
 * Writes a document of records as CSV, JSON or iCalendar text. CSV and JSON both flatten a record
 * into named cells with record_cells; CSV then lines the cells up under the columns of all records
 * together, while JSON gives each record its own names. The calendar writer works on the fields
 * directly and makes events only of records that have a title and a date or instant. All three
 * take the text of field values from record_value_text, so a change there shows in every format.
 */
#include "format/record_writers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "astro/calendar.h"
#include "base/text.h"

namespace obk {

namespace {

constexpr double MINUTES_PER_DAY = 1440.0;
constexpr std::size_t ICS_LINE_OCTETS = 75;

// Fixed-point text with `decimals` digits after a dot, never a comma.
std::string fixed(double value, int decimals) {
    // to_chars ignores the process locale, which keeps the dot a dot. A negative number of
    // decimals is taken as 0.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                      decimals < 0 ? 0 : decimals);
    return std::string(text, result.ptr);
}

std::string two(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

// The width counts the sign, so year -44 gives -044.
std::string four(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%04ld", value);
    return text;
}

// The calendar date and the minute of the day of a moment `offset_hours`
// from UT, rounded to the nearest minute.
struct MinuteTime {
    long year = 0;
    long month = 0;
    long day = 0;
    long minute = 0;  // 0..1439
};

// The reports' calendar is Julian before 1582 October 15; iCalendar's is
// the Gregorian one throughout.
enum class Calendar { reports, gregorian };

MinuteTime minute_time(double jd_ut, double offset_hours, Calendar calendar = Calendar::reports) {
    // Minutes since the JD epoch's midnight (JD - 0.5).
    const double minutes = std::round((jd_ut + offset_hours / 24.0 + 0.5) * MINUTES_PER_DAY);
    // The whole count is rounded before it is split, so 23:59:40 becomes 00:00 of the next day and
    // never minute 1440. floor keeps the minute in range for negative counts too. JD 2451545.0 at
    // offset 0 leaves half a day, minute 720, which is 12:00.
    const double days = std::floor(minutes / MINUTES_PER_DAY);
    MinuteTime t;
    t.minute = static_cast<long>(minutes - days * MINUTES_PER_DAY);
    // days - 0.5 is the Julian day of the midnight that begins the date.
    const CalendarDate date = calendar == Calendar::gregorian ? gregorian_from_jd(days - 0.5)
                                                              : calendar_from_jd(days - 0.5);
    t.year = date.year;
    t.month = date.month;
    // The day comes back with a fraction, and at midnight it can fall just short of a whole
    // number; the small addition keeps 14.9999999999 from becoming 14.
    t.day = static_cast<long>(std::floor(date.day + 1e-9));
    return t;
}

std::string offset_text(double hours) {
    // Rounding to whole minutes before the split means that 60 can't appear after the colon. -3.5
    // gives 210 minutes and so -03:30.
    const long minutes = std::lround(std::fabs(hours) * 60.0);
    return std::string(hours < 0.0 ? "-" : "+") + two(minutes / 60) + ":" + two(minutes % 60);
}

std::string date_text(long year, long month, long day) {
    return four(year) + "-" + two(month) + "-" + two(day);
}

// The column names a record gives, in order.
std::vector<std::string> record_columns(const Record& record) {
    std::vector<std::string> names;
    for (const RecordField& field : record.fields) {
        names.push_back(field.name);
        // An instant fills two columns, its local time and its Julian day. record_cells must form
        // the same names, because records_to_csv finds the cells by them.
        if (std::holds_alternative<Instant>(field.value)) {
            names.push_back(field.name + "_jd");
        }
    }
    return names;
}

// The record's cells by column name (report, kind, title first).
std::vector<std::pair<std::string, RecordValue>> record_cells(const Record& record) {
    std::vector<std::pair<std::string, RecordValue>> cells = {
        {"report", record.report}, {"kind", record.kind}, {"title", record.title}};
    for (const RecordField& field : record.fields) {
        cells.emplace_back(field.name, field.value);
        if (const Instant* instant = std::get_if<Instant>(&field.value)) {
            // Six decimals of a day resolve about 0.09 second, finer than the minute shown in the
            // local time.
            cells.emplace_back(field.name + "_jd", Number{instant->jd_ut, 6});
        }
    }
    return cells;
}

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    // Quotes inside the text are doubled: the text 5" lens, new becomes "5"" lens, new".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass the test for
        // control characters; the unsigned copy lets such bytes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string json_value(const RecordValue& value) {
    if (std::holds_alternative<NoValue>(value)) {
        return "null";
    }
    // Integers and numbers go out bare; text, instants and dates are left for the quoted form
    // below.
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<Number>(value)) {
        return record_value_text(value);
    }
    return json_string(record_value_text(value));
}

std::string ics_escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // These three have a meaning of their own in calendar text, and a raw newline would end
        // the content line. Apply this to the value alone and before ics_line, whose own line ends
        // must stay unescaped.
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// One content line folded at 75 octets (never inside a UTF-8 character),
// each piece ended by CRLF.
std::string ics_line(const std::string& line) {
    std::string out;
    std::size_t start = 0;
    std::size_t room = ICS_LINE_OCTETS;
    // A line of 160 octets goes out as pieces of 75, 74 and 11, the last two with a blank in
    // front.
    while (line.size() - start > room) {
        std::size_t cut = start + room;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
        // starts it.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out += line.substr(start, cut - start) + "\r\n ";
        start = cut;
        room = ICS_LINE_OCTETS - 1;  // the blank that starts the next piece counts
    }
    return out + line.substr(start) + "\r\n";
}

// Letters and digits kept, everything else one dash (for UIDs).
std::string slug(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (!out.empty() && out.back() != '-') {
            // A dash is added only after a letter or digit, so runs shrink to one and none comes
            // first: "Sun - Moon, 2" gives sun-moon-2. Text without letters or digits gives an
            // empty string.
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') {
        out.pop_back();
    }
    return out;
}

}  // namespace

std::string iso_local_time(const Instant& instant) {
    // The offset both shifts the clock and is written at the end, so the text still names the same
    // moment: 12:00 UT at -3.5 gives 08:30-03:30.
    const MinuteTime t = minute_time(instant.jd_ut, instant.utc_offset_hours);
    return date_text(t.year, t.month, t.day) + "T" + two(t.minute / 60) + ":" + two(t.minute % 60) +
           offset_text(instant.utc_offset_hours);
}

std::string ics_utc_time(const Instant& instant) {
    // The Gregorian calendar is asked for here, so an early instant can show another date than in
    // iso_local_time. The seconds are 00 because the time is already rounded to the minute.
    const MinuteTime t = minute_time(instant.jd_ut, 0.0, Calendar::gregorian);
    return four(t.year) + two(t.month) + two(t.day) + "T" + two(t.minute / 60) +
           two(t.minute % 60) + "00Z";
}

std::string record_value_text(const RecordValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*integer);
    }
    if (const auto* number = std::get_if<Number>(&value)) {
        return fixed(number->value, number->decimals);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* instant = std::get_if<Instant>(&value)) {
        return iso_local_time(*instant);
    }
    if (const auto* date = std::get_if<CivilDate>(&value)) {
        return date_text(date->year, date->month, date->day);
    }
    // A NoValue ends here and leaves an empty CSV cell; JSON writes null and the calendar skips
    // the field before getting this far.
    return {};
}

std::string records_to_csv(const RecordDocument& document) {
    // These three are set here because record_columns leaves them out. The other names follow in
    // the order in which they first appear in the records.
    std::vector<std::string> columns = {"report", "kind", "title"};
    for (const Record& record : document.records) {
        for (const std::string& name : record_columns(record)) {
            bool known = false;
            for (const std::string& column : columns) {
                known = known || column == name;
            }
            if (!known) {
                columns.push_back(name);
            }
        }
    }
    std::string out;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        out += (k == 0 ? "" : ",") + csv_field(columns[k]);
    }
    out += "\r\n";
    for (const Record& record : document.records) {
        const auto cells = record_cells(record);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            std::string text;
            // The first cell of that name wins, so the leading report, kind and title come before
            // a field named the same. A column that the record lacks stays empty, which gives
            // every row the same number of fields.
            for (const auto& [name, value] : cells) {
                if (name == columns[k]) {
                    text = record_value_text(value);
                    break;
                }
            }
            out += (k == 0 ? "" : ",") + csv_field(text);
        }
        out += "\r\n";
    }
    return out;
}

std::string records_to_json(const RecordDocument& document) {
    std::string out = "{\n  \"report\": " + json_string(document.report) + ",\n  \"site\": ";
    if (document.site) {
        const Location& s = *document.site;
        // The hemisphere is stored apart from the value; the output carries it as a sign, with
        // south and west negative.
        const double latitude = s.lat_hemisphere == LAT_SOUTH ? -s.latitude : s.latitude;
        const double longitude = s.lon_hemisphere == LON_WEST ? -s.longitude : s.longitude;
        // The site's name is in the program's character set (Latin-1).
        const std::string name(s.name, strnlen(s.name, sizeof s.name));
        // The name is converted because the JSON text is UTF-8. strnlen above stops at the end of
        // the array, so a name that fills it needs no NUL.
        out += "{\"name\": " + json_string(latin1_to_utf8(name)) +
               ", \"latitude\": " + fixed(latitude, 6) + ", \"longitude\": " + fixed(longitude, 6) +
               ", \"utc_offset\": " + json_string(offset_text(s.time_zone)) +
               ", \"utc_offset_hours\": " + fixed(s.time_zone, 2) + ", \"time_zone\": " +
               (s.zone != nullptr ? json_string(s.zone->name()) : std::string("null")) +
               ", \"elevation_m\": " + std::to_string(s.elevation) + "}";
    } else {
        out += "null";
    }
    out += ",\n  \"parameters\": {";
    for (std::size_t k = 0; k < document.parameters.size(); ++k) {
        out += (k == 0 ? "" : ", ") + json_string(document.parameters[k].first) + ": " +
               json_value(document.parameters[k].second);
    }
    out += "},\n  \"records\": [";
    for (std::size_t r = 0; r < document.records.size(); ++r) {
        out += r == 0 ? "\n    {" : ",\n    {";
        const auto cells = record_cells(document.records[r]);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            out += (k == 0 ? "" : ", ") + json_string(cells[k].first) + ": " +
                   json_value(cells[k].second);
        }
        out += "}";
    }
    // Without records the bracket closes on the line that opened it; otherwise it gets a line of
    // its own.
    out += document.records.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Looks at titles only. records_to_ics also wants a date or instant, so true does not promise that
// an event is written.
bool has_events(const std::vector<Record>& records) {
    for (const Record& record : records) {
        if (!record.title.empty()) {
            return true;
        }
    }
    return false;
}

std::string records_to_ics(const RecordDocument& document, const std::string& product) {
    std::string out;
    out += ics_line("BEGIN:VCALENDAR");
    out += ics_line("VERSION:2.0");
    out += ics_line("PRODID:-//Orbisk//" + product + "//EN");
    out += ics_line("CALSCALE:GREGORIAN");
    for (const Record& record : document.records) {
        if (record.title.empty()) {
            continue;
        }
        const RecordField* when = nullptr;
        // The first instant or date in field order becomes the start of the event, so the order of
        // the fields matters.
        for (const RecordField& field : record.fields) {
            if (std::holds_alternative<Instant>(field.value) ||
                std::holds_alternative<CivilDate>(field.value)) {
                when = &field;
                break;
            }
        }
        if (when == nullptr) {
            continue;
        }
        std::string start;
        std::string stamp;
        if (const Instant* instant = std::get_if<Instant>(&when->value)) {
            stamp = ics_utc_time(*instant);
            start = "DTSTART:" + stamp;
        } else {
            const CivilDate& civil = std::get<CivilDate>(when->value);
            // A civil date goes through the Julian day to reach the Gregorian calendar that the
            // file declares.
            const CalendarDate date =
                gregorian_from_jd(julian_day(civil.day, static_cast<std::int16_t>(civil.month),
                                             static_cast<std::int16_t>(civil.year)));
            stamp = four(date.year) + two(date.month) + two(static_cast<long>(date.day));
            start = "DTSTART;VALUE=DATE:" + stamp;
            // DTSTAMP needs a time of day, so midnight is added, but only after start has taken
            // the bare date.
            stamp += "T000000Z";
        }
        std::string description;
        for (const RecordField& field : record.fields) {
            // Addresses are compared, so just the field that gave the start is left out; further
            // dates still appear in the description.
            if (&field == when || std::holds_alternative<NoValue>(field.value)) {
                continue;
            }
            // The line breaks stay raw here and are escaped once, when the DESCRIPTION line is
            // built.
            description += (description.empty() ? "" : "\n") + field.name + ": " +
                           record_value_text(field.value);
        }
        out += ics_line("BEGIN:VEVENT");
        // Made from the record's content alone, so another export repeats the same UID. Records
        // need a different start, report, kind or title to get UIDs of their own.
        out += ics_line("UID:" + stamp + "-" + slug(record.report) + "-" + slug(record.kind) + "-" +
                        slug(record.title) + "@orbisk");
        // The event's own time, so that the same run gives the same file.
        out += ics_line("DTSTAMP:" + stamp);
        out += ics_line(start);
        out += ics_line("SUMMARY:" + ics_escape(record.title));
        if (!description.empty()) {
            out += ics_line("DESCRIPTION:" + ics_escape(description));
        }
        // Marks the event as not taking up time, so that calendars do not show its owner as busy.
        out += ics_line("TRANSP:TRANSPARENT");
        out += ics_line("END:VEVENT");
    }
    out += ics_line("END:VCALENDAR");
    return out;
}

}  // namespace obk
