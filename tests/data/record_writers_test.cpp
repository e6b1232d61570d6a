// The data formats' writers on records made by hand: quoting, escaping,
// folding and the time forms at the edges (rounding into the next day,
// half-hour offsets, no value).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "astro/calendar.h"
#include "format/record_writers.h"

namespace {

using namespace obk;

TEST(RecordWriters, TimesRoundToTheMinuteAtTheirOffset) {
    const JulianDay noon = julian_day(19.5, 3, 2024);  // 2024-03-19 12:00 UT
    // 11.995 hours after noon is 23:59.7, which must round to 00:00 with the date moved on as
    // well. In the next row 12:29:30 becomes 12:30, and 9:45 less is 02:45. The calendars differ
    // by five days in January 1000 and by ten in October 1582.
    const struct {
        double jd;
        double offset;
        const char* local;
        const char* utc;
    } cases[] = {
        {noon, 0.0, "2024-03-19T12:00+00:00", "20240319T120000Z"},
        {noon, -5.0, "2024-03-19T07:00-05:00", "20240319T120000Z"},
        {noon, 5.5, "2024-03-19T17:30+05:30", "20240319T120000Z"},
        {noon + 11.995 / 24.0, 0.0, "2024-03-20T00:00+00:00", "20240320T000000Z"},
        {noon + 29.5 / 1440.0, -9.75, "2024-03-19T02:45-09:45", "20240319T123000Z"},
        // Before the reform the reports' date is Julian, iCalendar's Gregorian.
        {julian_day(1.0, 1, 1000), 1.0, "1000-01-01T01:00+01:00", "10000106T000000Z"},
        {julian_day(4.5, 10, 1582), 0.0, "1582-10-04T12:00+00:00", "15821014T120000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(iso_local_time(Instant{c.jd, c.offset}), c.local);
        // The offset must not change the UTC form: the first three rows share one instant and
        // expect the same stamp.
        EXPECT_EQ(ics_utc_time(Instant{c.jd, c.offset}), c.utc);
    }
}

// Shared by the three tests below, whose expected strings spell out its contents, so a change here
// has to be carried into each of them.
RecordDocument awkward_document() {
    RecordDocument document;
    document.report = "test";
    document.parameters = {{"year", std::int64_t{2024}}, {"name", std::string("a \"b\"")}};
    Record first{"test", "odd", "Comma, \"quote\"; semicolon \\ back", {}};
    // Midnight UT at offset +1, so the local form reads 01:00 and the calendar 000000Z. One
    // instant fills two columns, time and time_jd.
    first.add("time", Instant{julian_day(1.0, 1, 2024), 1.0});
    first.add("text", std::string("line one\nline two, \xC3\xA9t\xC3\xA9"));
    // No value has a form of its own in each format: an empty cell in CSV, null in JSON, and no
    // entry in the calendar's DESCRIPTION.
    first.add("none", NoValue{});
    first.add("number", Number{-0.125, 3});
    // "SUMMARY:" with the 60 letters and the blank takes 69 octets. Each accented letter takes
    // two, so the fourth would end at 77 and the line has to be folded.
    Record second{"test", "date", std::string(60, 'x') + " \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", {}};
    second.add("date", CivilDate{2024, 3, 31});
    second.add("count", std::int64_t{-7});
    // The third record has neither title nor fields: CSV and JSON keep it, the calendar skips it.
    document.records = {first, second, Record{"test", "plain", "", {}}};
    return document;
}

TEST(RecordWriters, CsvQuotesWhatNeedsItAndKeepsOneColumnPerField) {
    const std::string csv = records_to_csv(awkward_document());
    // After report, kind and title come the fields of all records in the order they first appear.
    // Every row has the same ten columns, so the plain record ends in eight commas. Quotes are put
    // round the fields with a comma, a quote or a line feed, not round the others.
    EXPECT_EQ(csv, "report,kind,title,time,time_jd,text,none,number,date,count\r\n"
                   "test,odd,\"Comma, \"\"quote\"\"; semicolon \\ back\",2024-01-01T01:00+01:00,"
                   "2460310.500000,\"line one\nline two, \xC3\xA9t\xC3\xA9\",,-0.125,,\r\n"
                   "test,date," +
                       std::string(60, 'x') +
                       " \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9,,,,,,2024-03-31,-7\r\n"
                       "test,plain,,,,,,,,\r\n");
}

TEST(RecordWriters, JsonParsesBackWithTheSameValues) {
    const std::string json = records_to_json(awkward_document());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << json;
    const QJsonObject root = document.object();
    // The document sets no site, and the member is still written, as null.
    EXPECT_TRUE(root["site"].isNull());
    EXPECT_EQ(root["parameters"].toObject()["name"].toString(), "a \"b\"");
    const QJsonArray records = root["records"].toArray();
    ASSERT_EQ(records.size(), 3);
    const QJsonObject first = records[0].toObject();
    EXPECT_EQ(first["title"].toString(), "Comma, \"quote\"; semicolon \\ back");
    EXPECT_EQ(first["text"].toString(), QString::fromUtf8("line one\nline two, \xC3\xA9t\xC3\xA9"));
    EXPECT_TRUE(first["none"].isNull());
    EXPECT_DOUBLE_EQ(first["number"].toDouble(), -0.125);
    EXPECT_DOUBLE_EQ(first["time_jd"].toDouble(), 2460310.5);
    EXPECT_EQ(records[1].toObject()["date"].toString(), "2024-03-31");
    EXPECT_EQ(records[1].toObject()["count"].toInt(), -7);
}

TEST(RecordWriters, IcsFoldsAt75OctetsWithoutSplittingCharactersAndEscapes) {
    const std::string ics = records_to_ics(awkward_document(), "Test");
    std::string unfolded;
    std::size_t start = 0;
    while (start < ics.size()) {
        const std::size_t end = ics.find("\r\n", start);
        // Has to be an ASSERT: going on with npos would wrap start round to 1 and repeat the loop
        // forever.
        ASSERT_NE(end, std::string::npos);
        const std::string line = ics.substr(start, end - start);
        EXPECT_LE(line.size(), 75u);
        // A piece never starts inside a UTF-8 sequence.
        const std::size_t first = line.empty() || line[0] != ' ' ? 0 : 1;
        if (line.size() > first) {
            // Octets of the form 10xxxxxx continue a character: 0xA9 & 0xC0 is 0x80, while the
            // leading 0xC3 gives 0xC0. The blank of a continuation line is skipped first.
            EXPECT_NE(static_cast<unsigned char>(line[first]) & 0xC0, 0x80) << line;
        }
        if (first == 1) {
            unfolded += line.substr(1);
        } else {
            // Unfolded lines are joined by a plain line feed, so the searches below can end in \n
            // and match up to the end of a property.
            unfolded += (unfolded.empty() ? "" : "\n") + line;
        }
        start = end + 2;
    }
    EXPECT_NE(unfolded.find("SUMMARY:Comma\\, \"quote\"\\; semicolon \\\\ back\n"),
              std::string::npos)
        << unfolded;
    EXPECT_NE(unfolded.find("DTSTART:20240101T000000Z\n"), std::string::npos);
    // The fields are joined by a backslash and an n, two characters, as is the line break inside
    // the text. The time is not repeated here.
    EXPECT_NE(unfolded.find("DESCRIPTION:text: line one\\nline two\\, \xC3\xA9t\xC3\xA9\\nnumber: "
                            "-0.125\n"),
              std::string::npos)
        << unfolded;
    // A civil date without a time becomes an all-day event, marked by VALUE=DATE.
    EXPECT_NE(unfolded.find("DTSTART;VALUE=DATE:20240331\n"), std::string::npos);
    EXPECT_NE(
        unfolded.find("SUMMARY:" + std::string(60, 'x') + " \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\n"),
        std::string::npos);
    // Two titled records, two events; the untitled one is no event.
    std::size_t events = 0;
    // The step by one moves past the last match; without it find() would return the same place
    // again.
    for (std::size_t at = 0; (at = unfolded.find("BEGIN:VEVENT", at)) != std::string::npos; ++at) {
        ++events;
    }
    EXPECT_EQ(events, 2u);
}

}  // namespace
