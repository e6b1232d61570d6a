// The Meteor Showers report, run on the in-memory desktop as the shell runs
// it: the layout of its columns, the dates of maximum, the month boundaries,
// the Sun's longitude it is built on, stop and the Almanac's share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../eclipses/generator_fixture.h"
#include "reports/meteor_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr std::size_t FIRST_ROW = 8;  // site lines, title, two empty, head, empty

const Location GREENWICH = make_site("Greenwich", 51.4779, 0.0, 0.0);

// "MM/dd/yyyy  Name                ZHR  RA      DEC   Illum. Frac.  Longitude"
struct Row {
    std::string date;
    std::string name;
    std::string zhr;
    std::string ra;
    std::string dec;
    double fraction;
    int longitude;
};

Row parse(const std::string& line) {
    Row r;
    r.date = line.substr(0, 10);
    r.name = line.substr(12, 18);
    r.zhr = line.substr(32, 2);
    r.ra = line.substr(36, 7);
    r.dec = line.substr(45, 4);
    r.fraction = std::stod(line.substr(51, 4));
    r.longitude = std::stoi(line.substr(65, 3));
    return r;
}

std::string padded(const std::string& name) {
    return name + std::string(18 - name.size(), ' ');
}

class MeteorTest : public GeneratorTest {
protected:
    std::vector<std::string> run(const Location& site, int year, int first, int last) {
        report_free(buffer);
        report_meteor_showers(*surface, shell_run_control(), site, static_cast<std::int16_t>(year),
                              static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                              buffer, PHASE_METEOR_SHOWERS, false);
        const std::vector<std::string> all = lines();
        EXPECT_GE(all.size(), FIRST_ROW + 1);
        EXPECT_EQ(all.back(), "\f");
        return {all.begin() + FIRST_ROW, all.end() - 1};
    }

    const std::string* find(const std::vector<std::string>& rows, const std::string& name) {
        for (const std::string& line : rows) {
            if (line.substr(12, 18) == padded(name)) {
                return &line;
            }
        }
        return nullptr;
    }
};

TEST_F(MeteorTest, JanuaryListsTheQuadrantids) {
    report_meteor_showers(*surface, shell_run_control(), GREENWICH, 2024, 1, 1, buffer,
                          PHASE_METEOR_SHOWERS, false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), FIRST_ROW + 1u + 1u);
    EXPECT_EQ(all[3], centred("Meteor Showers Report for 01/01/2024 to 01/31/2024"));
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all[6], "Date        Meteor Shower       ZHR  RA      DEC   Illum. Frac.  Longitude");
    EXPECT_EQ(all[7], "");
    const std::string& line = all[FIRST_ROW];
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), 69u);
    // The International Meteor Organization's 2024 calendar has the maximum
    // on January 4 at 9h UT (solar longitude 283.15 degrees, J2000); the
    // table's 283.4 is reached some hours later, nearest to 0h on the 5th.
    EXPECT_EQ(line.substr(0, 12), "01/05/2024  ");
    EXPECT_EQ(line.substr(12, 20), padded("Quadrantids") + "  ");
    EXPECT_EQ(line.substr(32, 4), "80  ");
    EXPECT_EQ(line.substr(36, 9), " 15h28m  ");
    EXPECT_EQ(line.substr(45, 6), " 50\xB0  ");
    EXPECT_EQ(line.substr(55, 10), std::string(10, ' '));
    EXPECT_EQ(line.substr(65), "284\xB0");
}

TEST_F(MeteorTest, RowsWithoutRadiantOrRate) {
    const std::vector<std::string> rows = run(GREENWICH, 2024, 1, 12);
    // Every shower of the table has its maximum once a year.
    ASSERT_EQ(rows.size(), 28u);
    // Table order, repeated names included.
    EXPECT_EQ(parse(rows[0]).name, padded("Quadrantids"));
    EXPECT_EQ(parse(rows[8]).name, padded("Capricornids"));
    EXPECT_EQ(parse(rows[9]).name, padded("Capricornids"));
    EXPECT_EQ(parse(rows[11]).name, padded("Capricornids"));
    EXPECT_EQ(parse(rows[27]).name, padded("Puppids-Velids"));
    // Capricornids of 106 degrees: no radiant.
    EXPECT_EQ(rows[8].substr(36, 13), std::string(13, ' ')) << rows[8];
    EXPECT_EQ(parse(rows[8]).longitude, 106);
    // Piscids of 200 degrees: no rate.
    EXPECT_EQ(parse(rows[20]).zhr, "??") << rows[20];
    EXPECT_EQ(parse(rows[20]).ra, "  1h44m");
    EXPECT_EQ(parse(rows[20]).dec, " 14\xB0");
    EXPECT_EQ(parse(rows[24]).dec, "-48\xB0");
    std::vector<std::string> dates;
    for (const std::string& line : rows) {
        const Row r = parse(line);
        EXPECT_GE(r.fraction, 0.0);
        EXPECT_LE(r.fraction, 1.0);
        // The Sun comes within a degree of each longitude on some day.
        const double table = METEOR_SHOWERS[&line - rows.data()].longitude;
        EXPECT_LE(std::fabs(r.longitude - table), 1.5) << line;
        dates.push_back(r.date);
    }
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
}

TEST_F(MeteorTest, DatesOfMaximumAndTheMoon) {
    // Maxima of the IMO's 2024 calendar (UT): Perseids August 12, 13h-16h
    // (140.0 degrees); Geminids December 14, 1h (262.2). The Moon: first
    // quarter 2024 August 12, 15h19m UT and full Moon December 15, 9h02m
    // UT (U.S. Naval Observatory phases), so about 0.55 and 0.97 at 0h UT
    // of the listed days.
    const struct {
        double zone;
        const char* name;
        const char* date;
        double fraction;
    } cases[] = {
        {0.0, "Perseids", "08/13/2024", 0.55},
        {-5.0, "Perseids", "08/12/2024", 0.50},  // 19h on the 12th, local
        {0.0, "Geminids", "12/14/2024", 0.97},
        {10.0, "Geminids", "12/14/2024", 0.99},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> rows =
            run(make_site("Site", 40.0, 0.0, c.zone), 2024, 8, 12);
        const std::string* line = find(rows, c.name);
        ASSERT_NE(line, nullptr) << c.name;
        SCOPED_TRACE(*line);
        EXPECT_EQ(parse(*line).date, c.date);
        EXPECT_NEAR(parse(*line).fraction, c.fraction, 0.04);
    }
}

TEST_F(MeteorTest, MonthByMonthListsWhatTheWholeYearLists) {
    // A maximum near the turn of a month belongs to the month of its local
    // date, and to one month only: the Piscis Australids, nearest at 0h UT
    // on 2024 July 31, are on July 31 at UT + 10 and on July 30 at UT - 5.
    for (double zone : {0.0, -5.0, 10.0}) {
        SCOPED_TRACE(zone);
        const Location site = make_site("Site", 40.0, 0.0, zone);
        std::vector<std::string> year = run(site, 2024, 1, 12);
        std::vector<std::string> months;
        for (int m = 1; m <= 12; ++m) {
            for (const std::string& line : run(site, 2024, m, m)) {
                EXPECT_EQ(std::stoi(line.substr(0, 2)), m) << line;
                months.push_back(line);
            }
        }
        std::sort(year.begin(), year.end());
        std::sort(months.begin(), months.end());
        EXPECT_EQ(months, year);
    }
    const Location east = make_site("Site", -30.0, 150.0, 10.0);
    const std::vector<std::string> july = run(east, 2024, 7, 7);
    const std::string* piscis = find(july, "Piscis Australids");
    ASSERT_NE(piscis, nullptr);
    EXPECT_EQ(piscis->substr(0, 10), "07/31/2024");
    EXPECT_EQ(find(run(east, 2024, 8, 8), "Piscis Australids"), nullptr);
    // The alpha-Capricornids are nearest at 0h UT on August 2; west of
    // Greenwich their date is August 1, which a July report must not claim
    // from the nearest day it happens to hold.
    const Location west = make_site("Site", 40.0, -75.0, -5.0);
    EXPECT_EQ(find(run(west, 2024, 7, 7), "alpha-Capricornids"), nullptr);
    const std::vector<std::string> august = run(west, 2024, 8, 8);
    const std::string* capricornids = find(august, "alpha-Capricornids");
    ASSERT_NE(capricornids, nullptr);
    EXPECT_EQ(capricornids->substr(0, 10), "08/01/2024");
}

TEST_F(MeteorTest, ShowersOutsideTheRangeAreDropped) {
    // February and March hold no maximum of the table; the Quadrantids of
    // early January and the Virginids of mid-April are beyond 2 degrees of
    // the days computed around the range.
    EXPECT_TRUE(run(GREENWICH, 2024, 2, 3).empty());
    // The Lyrids (April 22) are one degree of longitude a day away from the
    // day before May: out of reach of the 2-degree test too.
    const std::vector<std::string> may = run(GREENWICH, 2024, 5, 5);
    EXPECT_EQ(find(may, "Lyrids"), nullptr);
    EXPECT_NE(find(may, "eta-Aquarids"), nullptr);
}

TEST_F(MeteorTest, SunLongitudeReferredToTheEquinoxOf2000) {
    // From the U.S. Naval Observatory's instants of 2024 (March equinox
    // March 20, 3h06m UT; June solstice June 20, 20h51m UT), the Sun's
    // longitude of date at 0h UT of those days is 0 - 3.1 h x 0.0411 and
    // 90 - 20.85 h x 0.0397 degrees; less 24 years x 0.01396 of precession.
    EXPECT_NEAR(sun_longitude_2000(20, 3, 2024, 2024), 360.0 - 0.127 - 0.335, 0.02);
    EXPECT_NEAR(sun_longitude_2000(20, 6, 2024, 2024), 90.0 - 0.828 - 0.335, 0.02);
    // The precession taken off is that of the report's year.
    EXPECT_NEAR(sun_longitude_2000(20, 6, 2024, 2000) - sun_longitude_2000(20, 6, 2024, 2024),
                24 * 0.01396, 1e-9);
}

TEST_F(MeteorTest, StopInTheShowerPassKeepsTheListedShowers) {
    // The daily pass of a leap year has 366 + 4 steps; the stop is seen in
    // the shower pass, after the Quadrantids and the Virginids.
    at_progress(1 + 370 + 2, [&] {
        Message stop;
        stop.kind = MessageKind::command;
        stop.wparam = STOP_COMMAND;
        desk.post_message(stop);
    });
    report_meteor_showers(*surface, shell_run_control(), GREENWICH, 2024, 1, 12, buffer,
                          PHASE_METEOR_SHOWERS, false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), FIRST_ROW + 2u);
    EXPECT_EQ(all[FIRST_ROW].substr(12, 11), "Quadrantids");
    EXPECT_EQ(all[FIRST_ROW + 1].substr(12, 9), "Virginids");
    EXPECT_EQ(page_breaks(), 0);
}

TEST_F(MeteorTest, AlmanacFlagMapsProgressIntoItsShare) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_meteor_showers(*surface, shell_run_control(), GREENWICH, 2024, 1, 1, buffer,
                          PHASE_METEOR_SHOWERS, true);
    // Start, 35 days, 28 showers, end.
    ASSERT_EQ(shown.size(), 1u + 35u + 28u + 1u);
    EXPECT_EQ(shown.front().substr(19, 7), " 96.20%");
    // The last day of the daily pass: 0.962 + 0.027 * 0.66.
    EXPECT_EQ(shown[35].substr(19, 7), " 97.98%");
    EXPECT_EQ(shown.back().substr(19, 7), " 98.90%");
}

TEST_F(MeteorTest, FullYearsKeepTheShowersNearTheirEnds) {
    // A year and four days of daily longitudes pass a shower's longitude
    // twice; in these years the Sun came nearer on a day outside the range
    // and the full year lost the shower that its month lists.
    const Location new_york = make_site("New York City", 40.7142, -74.0058, -5.0);
    const struct {
        int year;
        const char* shower;
        int month;
        const char* date;
    } cases[] = {
        {1750, "Quadrantids", 12, "12/31/1750"},
        {1802, "Quadrantids", 1, "01/01/1802"},
        {2300, "Puppids-Velids", 12, "12/29/2300"},
        {2700, "Ursids", 1, "01/01/2700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        std::string listed;
        for (const std::string& line : run(new_york, c.year, c.month, c.month)) {
            if (line.substr(12, 18) == padded(c.shower) && line.substr(0, 10) == c.date) {
                listed = line;
            }
        }
        ASSERT_FALSE(listed.empty());
        const std::vector<std::string> year = run(new_york, c.year, 1, 12);
        EXPECT_NE(std::find(year.begin(), year.end(), listed), year.end());
        EXPECT_EQ(year.size(), 28u);
    }
}

}  // namespace
}  // namespace obk::testing
