// `orbisk report NAME --format csv|json|ics`: the files parsed back (our own
// RFC 4180 and RFC 5545 readers, Qt's JSON parser) and compared with the
// text report of the same run.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/program_run.h"

namespace {

using obk::testing::ProgramRun;
using Row = std::map<std::string, std::string>;

// Added to the runs of reports that take a site. The fixed short date pattern makes the text
// report print days as dd/MM/yyyy, the form text_form builds, so dates can be searched for in it
// as plain strings.
const std::vector<std::string> NEW_YORK = {"--site", "New York City", "--intl",
                                           "sShortDate=dd/MM/yyyy"};

// Puts back the line feed that separates the entries of run.lines. The CSV and calendar readers
// look for CRLF, so they rely on each entry still ending in its carriage return.
std::string joined(const ProgramRun& run) {
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    return text;
}

// Builds "report NAME", the caller's options, the New York options and last the format. An empty
// format leaves --format out, which gives the text report. args is taken by value, so the caller's
// vector can be used again for the next format.
ProgramRun report(const std::string& name, std::vector<std::string> args,
                  const std::string& format) {
    args.insert(args.begin(), {"report", name});
    args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
    if (!format.empty()) {
        args.insert(args.end(), {"--format", format});
    }
    return obk::testing::run_orbisk(args);
}

// RFC 4180: fields separated by commas, records by CRLF, quoted fields
// with doubled quotes.  The header row gives the keys.
std::vector<Row> parse_csv(const std::string& text) {
    // The table starts with one open record and each CRLF opens another, so complete input always
    // leaves an empty record at the end, which is dropped after the loop.
    std::vector<std::vector<std::string>> table(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, or its first half would
            // close the field. The quoted field "a ""b""" is read as a "b": each pair adds one
            // quote and skips its second character, and the last quote closes the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Commas and line breaks inside quotes are data, so a quoted field may span
                // several lines of the file.
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            table.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // The last field of a record has no comma after it, so the CRLF must store it before
            // the next record is opened. The extra step of i passes over the line feed.
            table.back().push_back(field);
            field.clear();
            table.emplace_back();
            ++i;
        } else {
            // A lone carriage return also ends up here and is kept as data. A lone line feed fails
            // the test, but reading goes on.
            EXPECT_NE(c, '\n') << "a bare line feed ends a CSV record";
            field += c;
        }
    }
    // Text after the last CRLF would leave a field or a started record here. Empty text passes and
    // gives no rows, because the loop below starts at 1 and never touches table[0].
    EXPECT_TRUE(table.back().empty() && field.empty()) << "the last record lacks its CRLF";
    table.pop_back();
    std::vector<Row> rows;
    for (std::size_t r = 1; r < table.size(); ++r) {
        EXPECT_EQ(table[r].size(), table[0].size()) << "row " << r;
        Row row;
        // A wrong field count is only reported above, and the test goes on, so the loop is bounded
        // by both sizes: a short row simply lacks its last keys and a long one loses its surplus
        // fields.
        for (std::size_t k = 0; k < table[0].size() && k < table[r].size(); ++k) {
            row[table[0][k]] = table[r][k];
        }
        rows.push_back(row);
    }
    return rows;
}

// RFC 5545: CRLF lines of at most 75 octets, a continuation starting with
// a blank; each VEVENT as its properties (parameters dropped from names).
std::vector<Row> parse_ics(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CRLF";
        // The expectation above does not stop the function. Without this break, start would become
        // npos + 2, which wraps round to 1, and the loop would never end.
        if (end == std::string::npos) {
            break;
        }
        const std::string line = text.substr(start, end - start);
        // Measured before unfolding and without the CRLF; size() counts octets, not characters,
        // which is what the limit is about.
        EXPECT_LE(line.size(), 75u) << line;
        if (!line.empty() && line[0] == ' ') {
            EXPECT_FALSE(lines.empty());
            // Just one blank belongs to the fold. A second one is part of the value and has to
            // stay.
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
        start = end + 2;
    }
    EXPECT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back(), "END:VCALENDAR");
    std::vector<Row> events;
    bool inside = false;
    for (const std::string& line : lines) {
        // Properties outside an event, such as those of the calendar itself, are passed over. Each
        // BEGIN opens a new Row, and the lines up to END fill it.
        if (line == "BEGIN:VEVENT") {
            EXPECT_FALSE(inside);
            inside = true;
            events.emplace_back();
        } else if (line == "END:VEVENT") {
            inside = false;
        } else if (inside) {
            const std::size_t colon = line.find(':');
            // The name ends at the colon or the semicolon, whichever comes first:
            // "DTSTART;VALUE=DATE:20240331" gives DTSTART with the value 20240331. A semicolon
            // inside the value lies after the colon and so does not matter.
            const std::string name = line.substr(0, std::min(colon, line.find(';')));
            // Values keep their backslash escapes, and a property repeated within an event
            // replaces the earlier one.
            events.back()[name] = line.substr(colon + 1);
        }
    }
    return events;
}

// "2024-03-19T22:01-05:00" -> "19/03/2024 22:01", as the text prints it.
std::string text_form(const std::string& iso) {
    // Cuts by fixed position, so the year needs four digits and the other parts two. The offset is
    // dropped without being applied: the result stays local time.
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " " +
           iso.substr(11, 5);
}

// Minutes since 2000-01-01 00:00 UTC of an ISO local time with its offset
// (Gregorian dates) or of an iCalendar UTC time.
long minutes_of(int year, int month, int day, int hour, int minute) {
    // Days from civil (H. Hinnant's algorithm).
    year -= month <= 2;
    // January and February count to the year before, which puts the leap day at the end of the
    // counted year. The shift by 399 makes the division round down for negative years too.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yoe = year - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 730425 moves day zero to 2000-01-01. That date becomes month 1 of year 1999, so era is 4,
    // yoe 399, doy 306 and doe 146037; 4 * 146097 + 146037 - 730425 is 0.
    const long days = era * 146097 + doe - 730425;
    return days * 1440 + hour * 60 + minute;
}

long iso_utc_minutes(const std::string& iso) {
    const long local = minutes_of(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)),
                                  std::stoi(iso.substr(8, 2)), std::stoi(iso.substr(11, 2)),
                                  std::stoi(iso.substr(14, 2)));
    // The sign stands at position 16, the offset's hours at 17 and its minutes at 20. The sign is
    // left out here and applied below.
    const long offset = std::stoi(iso.substr(17, 2)) * 60 + std::stoi(iso.substr(20, 2));
    // Local time west of Greenwich is behind UTC, so a minus offset is added: 22:01-05:00 gives
    // 03:01 of the next day. Counting in minutes carries over midnight without special care.
    return iso[16] == '-' ? local + offset : local - offset;
}

// Expects the form 20240320T030100Z. The seconds are not read, so comparisons with iso_utc_minutes
// are to the minute.
long ics_utc_minutes(const std::string& stamp) {
    EXPECT_EQ(stamp.size(), 16u) << stamp;
    EXPECT_EQ(stamp.back(), 'Z') << stamp;
    return minutes_of(std::stoi(stamp.substr(0, 4)), std::stoi(stamp.substr(4, 2)),
                      std::stoi(stamp.substr(6, 2)), std::stoi(stamp.substr(9, 2)),
                      std::stoi(stamp.substr(11, 2)));
}

// The expectations do not end the test: when parsing fails, the caller gets an empty object, and
// its own checks on members and record counts then fail as well.
QJsonObject parse_json(const ProgramRun& run) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(joined(run)), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// The CSV rows are the middle link: they are compared with the text first, then the JSON records
// and the calendar events are compared with them, index by index.
TEST(DataFormats, SeasonsOf2024AsTextCsvJsonAndIcsAgree) {
    const std::vector<std::string> years = {"--from", "2024", "--to", "2024"};
    const ProgramRun text = report("seasons", years, "");
    const ProgramRun csv = report("seasons", years, "csv");
    const ProgramRun json = report("seasons", years, "json");
    const ProgramRun ics = report("seasons", years, "ics");
    for (const ProgramRun* run : {&text, &csv, &json, &ics}) {
        // A failed run ends the test here with the program's error text, before its output goes to
        // a parser.
        ASSERT_EQ(run->status, 0) << run->err;
    }
    const std::vector<Row> rows = parse_csv(joined(csv));
    ASSERT_EQ(rows.size(), 4u);
    const char* kinds[] = {"march-equinox", "june-solstice", "september-equinox",
                           "december-solstice"};
    const char* abbreviations[] = {"MEQ: ", "JSO: ", "SEQ: ", "DSO: "};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[k].at("kind"), kinds[k]);
        const std::string& time = rows[k].at("time");
        // Position 16 starts the offset. It is -05:00 for all four events, the June and September
        // ones included, so no summer time is applied.
        EXPECT_EQ(time.substr(16), "-05:00");
        // The text line of the same event has the same local date and time.
        const std::string expected = abbreviations[k] + text_form(time);
        const std::string body = joined(text);
        EXPECT_NE(body.find(expected), std::string::npos) << expected;
        // Compared as a string, so the CSV must give the length of the season with the very digits
        // the text prints.
        EXPECT_NE(body.find(rows[k].at("season_days") + " days"), std::string::npos);
    }
    // The 2024 March equinox: 20 March, 03:06 UT (to the minute, the
    // program's own Sun theory gives 03:01).
    EXPECT_NEAR(static_cast<double>(iso_utc_minutes(rows[0].at("time"))),
                static_cast<double>(minutes_of(2024, 3, 20, 3, 6)), 10.0);

    const QJsonObject document = parse_json(json);
    EXPECT_EQ(document["report"].toString(), "seasons");
    EXPECT_EQ(document["site"].toObject()["name"].toString(), "New York City");
    EXPECT_EQ(document["site"].toObject()["utc_offset"].toString(), "-05:00");
    EXPECT_EQ(document["parameters"].toObject()["from"].toInt(), 2024);
    const QJsonArray records = document["records"].toArray();
    ASSERT_EQ(records.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const QJsonObject record = records[k].toObject();
        const Row& row = rows[static_cast<std::size_t>(k)];
        EXPECT_EQ(record["time"].toString().toStdString(), row.at("time"));
        // The tolerance is in days, about 0.09 seconds, and leaves room for the rounding of the
        // Julian day in the CSV.
        EXPECT_NEAR(record["time_jd"].toDouble(), std::stod(row.at("time_jd")), 1e-6);
        EXPECT_NEAR(record["season_days"].toDouble(), std::stod(row.at("season_days")), 1e-9);
    }

    const std::vector<Row> events = parse_ics(joined(ics));
    ASSERT_EQ(events.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ics_utc_minutes(events[k].at("DTSTART")), iso_utc_minutes(rows[k].at("time")));
        EXPECT_FALSE(events[k].at("SUMMARY").empty());
    }
    // The same run twice gives the same UIDs.
    const std::vector<Row> again = parse_ics(joined(report("seasons", years, "ics")));
    ASSERT_EQ(again.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        // Equal UIDs let a calendar program see the events of a second export as the ones it
        // already holds, so they must not depend on the run.
        EXPECT_EQ(again[k].at("UID"), events[k].at("UID"));
    }
}

// Every report that makes events: the CSV, the JSON and the calendar hold
// the same events, each event's local date (and, where it prints one, its
// time) is in the text report, and the calendar's UIDs are unique.
TEST(DataFormats, EveryEventReportGivesTheSameEventsInEveryFormat) {
    // A new event report needs a row here. Its options have to give at least one titled record, or
    // the test stops at the check for an empty list.
    const struct {
        const char* report;
        std::vector<std::string> args;
        bool text_has_minutes;  // the text prints the local time to the minute
    } cases[] = {
        {"lunar-eclipses", {"--from", "2025", "--to", "2026"}, false},
        {"solar-eclipses", {"--from", "2024", "--to", "2026"}, false},
        {"moon-apsides", {"--year", "2024"}, false},
        {"conj-opp", {"--year", "2024"}, false},
        {"planet-apsides", {"--from", "2020", "--to", "2030"}, false},
        {"meteor-showers", {"--year", "2024"}, false},
        {"easter", {"--from", "2020", "--to", "2030"}, false},
        {"calendar", {"--year", "2024", "--months", "3-4"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<std::string> args = c.args;
        if (std::string(c.report) == "easter") {
            // Easter has no site: its command refuses the site options.
            args.insert(args.end(), {"--intl", "sShortDate=dd/MM/yyyy"});
        }
        // Unlike report(), this leaves out the New York options for easter, which got its date
        // pattern in args above. The four runs differ in nothing but the format.
        const auto run = [&](const std::string& format) {
            std::vector<std::string> words = {"report", c.report};
            words.insert(words.end(), args.begin(), args.end());
            if (std::string(c.report) != "easter") {
                words.insert(words.end(), NEW_YORK.begin(), NEW_YORK.end());
            }
            if (!format.empty()) {
                words.insert(words.end(), {"--format", format});
            }
            return obk::testing::run_orbisk(words);
        };
        const ProgramRun text = run("");
        const ProgramRun csv = run("csv");
        const ProgramRun json = run("json");
        const ProgramRun ics = run("ics");
        for (const ProgramRun* r : {&text, &csv, &json, &ics}) {
            ASSERT_EQ(r->status, 0) << r->err;
        }
        const std::vector<Row> rows = parse_csv(joined(csv));
        std::vector<Row> titled;
        for (const Row& row : rows) {
            EXPECT_EQ(row.at("report"), c.report);
            // Only records with a title become calendar events. The others still count in the CSV
            // and JSON totals, so the two numbers are kept apart.
            if (!row.at("title").empty()) {
                titled.push_back(row);
            }
        }
        ASSERT_FALSE(titled.empty());
        const QJsonArray records = parse_json(json)["records"].toArray();
        ASSERT_EQ(static_cast<std::size_t>(records.size()), rows.size());
        std::size_t json_titled = 0;
        for (const auto& record : records) {
            // A missing or null title also turns into an empty string and is not counted.
            json_titled += record.toObject()["title"].toString().isEmpty() ? 0 : 1;
        }
        EXPECT_EQ(json_titled, titled.size());
        const std::vector<Row> events = parse_ics(joined(ics));
        // Events and titled rows are paired by index below, so the calendar must keep the order of
        // the CSV as well as the number.
        ASSERT_EQ(events.size(), titled.size());
        std::set<std::string> uids;
        const std::string body = joined(text);
        for (std::size_t k = 0; k < titled.size(); ++k) {
            const Row& row = titled[k];
            // insert() reports false in second when the UID was already there.
            EXPECT_TRUE(uids.insert(events[k].at("UID")).second) << events[k].at("UID");
            // parse_ics does not undo escapes, so this equality holds for titles without commas,
            // semicolons or backslashes.
            EXPECT_EQ(events[k].at("SUMMARY"), row.at("title"));
            // Takes "time" if the column exists and is filled, else "maximum", else nothing.
            // count() comes first because at() throws for an absent column. An empty result means
            // an event with a date alone, handled in the else branch.
            const std::string time = row.count("time") && !row.at("time").empty() ? row.at("time")
                                     : row.count("maximum") ? row.at("maximum")
                                                            : std::string();
            if (!time.empty()) {
                EXPECT_EQ(ics_utc_minutes(events[k].at("DTSTART")), iso_utc_minutes(time));
                const std::string local = text_form(time);
                // From "19/03/2024 22:01" this takes "22:01" when the text has minutes, otherwise
                // "19/03/2024". In the first case the date itself is not looked for.
                const std::string wanted =
                    c.text_has_minutes ? local.substr(11) : local.substr(0, 10);
                EXPECT_NE(body.find(wanted), std::string::npos) << wanted;
            } else {
                const std::string& date = row.at("date");
                // An event without a time has a DTSTART of eight digits: 2024-03-31 must appear as
                // 20240331, with no time and no Z.
                EXPECT_EQ(events[k].at("DTSTART"),
                          date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2));
                const std::string wanted =
                    date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
                EXPECT_NE(body.find(wanted), std::string::npos) << wanted;
            }
        }
    }
}

TEST(DataFormats, ReportsWithoutEventsRefuseIcsButGiveCsvAndJson) {
    for (const char* name : {"introduction", "planet-data"}) {
        const ProgramRun ics = obk::testing::run_orbisk({"report", name, "--format", "ics"});
        EXPECT_EQ(ics.status, 2);
        // A refusal must leave standard output empty, so that no partial calendar is taken for a
        // result.
        EXPECT_TRUE(ics.lines.empty());
        EXPECT_NE(ics.err.find("--format ics"), std::string::npos) << ics.err;

        const ProgramRun text = obk::testing::run_orbisk({"report", name});
        const ProgramRun csv = obk::testing::run_orbisk({"report", name, "--format", "csv"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        // One record per line of text but the page break, with the same text
        // (the decimal separator a dot either way here).
        const std::vector<Row> rows = parse_csv(joined(csv));
        ASSERT_EQ(rows.size() + 1, text.lines.size());
        // Record 0 is not compared. From 1 on, records and text lines share the same index, so the
        // one surplus line of the text is its last.
        for (std::size_t k = 1; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].at("text"), text.lines[k]);
        }
        const ProgramRun json = obk::testing::run_orbisk({"report", name, "--format", "json"});
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(static_cast<std::size_t>(parse_json(json)["records"].toArray().size()),
                  rows.size());
    }
    // An unknown format is refused for a report that does have events, and the message has to list
    // the accepted values in this order.
    const ProgramRun bad = obk::testing::run_orbisk({"report", "seasons", "--format", "xml"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.lines.empty());
    EXPECT_NE(bad.err.find("--format"), std::string::npos);
    EXPECT_NE(bad.err.find("text, csv, json, ics"), std::string::npos);
}

// iCalendar counts days in the Gregorian calendar also before 1582, while
// the reports (and CSV and JSON, which repeat their dates) keep the Julian
// one there.  Expected dates from Python's proleptic Gregorian datetime.
TEST(DataFormats, IcsDatesBeforeTheReformAreGregorian) {
    const std::vector<std::string> years = {"report", "easter", "--from", "1000",
                                            "--to",   "1001",   "--intl", "sShortDate=dd/MM/yyyy"};
    std::vector<std::string> as_ics = years;
    as_ics.insert(as_ics.end(), {"--format", "ics"});
    // Runs the program directly, since report() would add the site options that easter refuses.
    const ProgramRun easter = obk::testing::run_orbisk(as_ics);
    ASSERT_EQ(easter.status, 0) << easter.err;
    std::vector<std::string> dates;
    for (const Row& event : parse_ics(joined(easter))) {
        dates.push_back(event.at("DTSTART"));
    }
    // Julian 31 March 1000 and 13 April 1001, as the text report prints them.
    EXPECT_EQ(dates, (std::vector<std::string>{"10000406", "10010419"}));
    const std::string text = joined(obk::testing::run_orbisk(years));
    EXPECT_NE(text.find("31/03/1000"), std::string::npos);

    const ProgramRun seasons = report("seasons", {"--from", "1000", "--to", "1000"}, "ics");
    ASSERT_EQ(seasons.status, 0) << seasons.err;
    const std::vector<Row> events = parse_ics(joined(seasons));
    ASSERT_EQ(events.size(), 4u);
    // JD 2086381.463604, printed 14/03/1000 18:08 at UT - 5.
    EXPECT_EQ(events[0].at("DTSTART"), "10000320T230800Z");
}

}  // namespace
