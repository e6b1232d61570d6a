// The Moon Apsides report, run on the in-memory desktop as the shell runs
// it: published apsides, the local date and hour, the month boundaries, the
// layout, stop and the Almanac's share of the progress.
#include <cmath>
#include <string>
#include <vector>

#include "../eclipses/generator_fixture.h"
#include "reports/moon_apsides_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using MoonApsidesTest = GeneratorTest;

constexpr std::size_t FIRST_ROW = 7;  // site lines, title, empty, head, empty

// "MM/dd/yyyy    hh      Apogee     405984           0.4906°"
struct Apsis {
    std::string date;
    int hour;
    std::string kind;
    long distance;
    std::string diameter;
};

Apsis parse(const std::string& line) {
    Apsis a;
    a.date = line.substr(0, 10);
    a.hour = std::stoi(line.substr(14, 2));
    a.kind = line.substr(22, 7);
    a.distance = std::stol(line.substr(33, 6));
    a.diameter = line.substr(50);
    return a;
}

class ApsidesReport : public MoonApsidesTest {
protected:
    std::vector<std::string> run(const Location& site, int year, int first, int last) {
        report_free(buffer);
        report_moon_apsides(*surface, shell_run_control(), site, static_cast<std::int16_t>(year),
                            static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                            buffer, PHASE_MOON_APSIDES, false);
        const std::vector<std::string> all = lines();
        EXPECT_GE(all.size(), FIRST_ROW + 1);
        EXPECT_EQ(all.back(), "\f");
        return {all.begin() + FIRST_ROW, all.end() - 1};
    }
};

TEST_F(ApsidesReport, LayoutOfAOneMonthReport) {
    report_moon_apsides(*surface, shell_run_control(), make_site("Greenwich", 51.4779, 0.0, 0.0),
                        2016, 1, 1, buffer, PHASE_MOON_APSIDES, false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), FIRST_ROW + 3u + 1u);
    EXPECT_EQ(all[0].substr(0, 22), "Greenwich             ");
    EXPECT_EQ(all[3], centred("Moon Apsides Report for 01/01/2016 to 01/31/2016"));
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "Date          Hour    Apsis      Distance (km)    Diameter");
    EXPECT_EQ(all[6], "");
    // January 2016: apogees on the 2nd and the 30th, a perigee on the 15th.
    const char* kinds[3] = {"Apogee ", "Perigee", "Apogee "};
    const char* dates[3] = {"01/02/2016", "01/15/2016", "01/30/2016"};
    for (int k = 0; k < 3; ++k) {
        const std::string& line = all[FIRST_ROW + static_cast<std::size_t>(k)];
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 57u);
        EXPECT_EQ(line.substr(10, 4), "    ");
        EXPECT_EQ(line.substr(16, 6), "      ");
        EXPECT_EQ(line.substr(29, 4), "    ");
        EXPECT_EQ(line.substr(39, 11), "           ");
        const Apsis a = parse(line);
        EXPECT_EQ(a.date, dates[k]);
        EXPECT_EQ(a.kind, kinds[k]);
        EXPECT_EQ(line.back(), '\xB0');
        // The diameter is that of the printed distance, to its last digit.
        EXPECT_NEAR(std::stod(a.diameter),
                    358482800.0 / static_cast<double>(a.distance) / 3600.0 * 2.0, 0.00006);
    }
}

TEST_F(ApsidesReport, PublishedApsidesAtGreenwich) {
    // Instants UT and distances between the centres:
    // 1988 Oct 7, 20h30m TD (56 s after UT), parallax 3240.679": 405 977 km
    //   (Meeus, Astronomical Algorithms, 2nd ed., example 50.a);
    // 2011 Mar 19, 19h10m, 356 577 km and 2016 Nov 14, 11h23m, 356 509 km
    //   (F. Espenak, "Moon at Perigee and Apogee", astropixels.com), the
    //   nearest perigees of those decades.
    const struct {
        int year;
        int month;
        const char* kind;
        const char* date;
        double ut;
        long km;
    } published[] = {
        {1988, 10, "Apogee ", "10/07/1988", 20.5, 405977},
        {2011, 3, "Perigee", "03/19/2011", 19 + 10 / 60.0, 356577},
        {2016, 11, "Perigee", "11/14/2016", 11 + 23 / 60.0, 356509},
    };
    const Location greenwich = make_site("Greenwich", 51.4779, 0.0, 0.0);
    for (const auto& p : published) {
        bool found = false;
        for (const std::string& line : run(greenwich, p.year, p.month, p.month)) {
            const Apsis a = parse(line);
            if (a.date != p.date) {
                continue;
            }
            SCOPED_TRACE(line);
            found = true;
            EXPECT_EQ(a.kind, p.kind);
            // Hourly samples: the hour nearest the instant, or the next.
            EXPECT_LE(std::fabs(a.hour - p.ut), 1.0);
            EXPECT_NEAR(static_cast<double>(a.distance), static_cast<double>(p.km), 60);
        }
        EXPECT_TRUE(found) << p.date;
    }
}

TEST_F(ApsidesReport, LocalTimeShiftsTheDateAndHour) {
    // The perigee of 2016 January 15, 2h UT: 21h on the 14th at UT - 5, 12h
    // on the 15th at UT + 10. The apogee of 2015 January 9, 18h UT, is at
    // 23h45 at UT + 5.45 (Nepal), which rounds to the next day's hour 0.
    const struct {
        int year;
        double zone;
        const char* date;
        int hour;
    } cases[] = {
        {2016, 0.0, "01/15/2016", 2},   {2016, -5.0, "01/14/2016", 21},
        {2016, 10.0, "01/15/2016", 12}, {2015, 0.0, "01/09/2015", 18},
        {2015, 5.75, "01/10/2015", 0},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> rows =
            run(make_site("Site", 20.0, 0.0, c.zone), c.year, 1, 1);
        bool found = false;
        for (const std::string& line : rows) {
            const Apsis a = parse(line);
            EXPECT_GE(a.hour, 0);
            EXPECT_LE(a.hour, 23) << line;
            found = found || (a.date == c.date && a.hour == c.hour);
        }
        EXPECT_TRUE(found) << c.date << " " << c.hour << " at " << c.zone;
    }
}

TEST_F(ApsidesReport, MonthByMonthListsWhatTheWholeYearLists) {
    // Every apsis of the year belongs to exactly one month in local time,
    // also those at the turn of a month: the apogee of 2016 October 31, 20h
    // UT, whose 0h UT samples peak on November 1, and the perigee of 2016
    // January 1 at UT - 5, which falls on the last day of 2015.
    for (double zone : {0.0, -5.0, 5.5, 10.0}) {
        SCOPED_TRACE(zone);
        const Location site = make_site("Site", 30.0, 0.0, zone);
        const std::vector<std::string> year = run(site, 2016, 1, 12);
        std::vector<std::string> months;
        for (int m = 1; m <= 12; ++m) {
            for (const std::string& line : run(site, 2016, m, m)) {
                EXPECT_EQ(std::stoi(line.substr(0, 2)), m) << line;
                months.push_back(line);
            }
        }
        EXPECT_EQ(months, year);
        EXPECT_GE(year.size(), 26u);
        for (const std::string& line : year) {
            EXPECT_EQ(line.substr(6, 4), "2016") << line;
        }
    }
    bool october_31 = false;
    for (const std::string& line : run(make_site("Site", 30.0, 0.0, 0.0), 2016, 10, 10)) {
        october_31 = october_31 || line.substr(0, 10) == "10/31/2016";
    }
    EXPECT_TRUE(october_31);
}

TEST_F(ApsidesReport, DiameterOfAGivenDistance) {
    // 358482800 / 363300 / 3600 * 2 = 0.54819
    EXPECT_EQ(format_fixed(moon_apparent_diameter(363300.0), 1, 4), "0.5482");
    EXPECT_NEAR(moon_apparent_diameter(405977.0), 0.4906, 0.00005);
}

TEST_F(MoonApsidesTest, StopInTheDailyPassWritesNoApsis) {
    at_progress(10, [&] {
        Message stop;
        stop.kind = MessageKind::command;
        stop.wparam = STOP_COMMAND;
        desk.post_message(stop);
    });
    report_moon_apsides(*surface, shell_run_control(), make_site("Greenwich", 51.4779, 0.0, 0.0),
                        2016, 1, 12, buffer, PHASE_MOON_APSIDES, false);
    EXPECT_EQ(lines().size(), FIRST_ROW);
    EXPECT_EQ(page_breaks(), 0);
}

TEST_F(MoonApsidesTest, AlmanacFlagMapsProgressIntoItsShare) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_moon_apsides(*surface, shell_run_control(), make_site("Greenwich", 51.4779, 0.0, 0.0),
                        2016, 1, 1, buffer, PHASE_MOON_APSIDES, true);
    ASSERT_GT(shown.size(), 2u);
    EXPECT_EQ(shown.front().substr(19, 7), " 79.10%");
    EXPECT_EQ(shown.back().substr(19, 7), " 96.20%");
    double before = 0.0;
    for (const std::string& text : shown) {
        const double percent = std::stod(text.substr(19, 6));
        EXPECT_GE(percent, before) << text;
        before = percent;
    }
}

}  // namespace
}  // namespace obk::testing
