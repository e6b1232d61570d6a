// The Planet View Info report on the in-memory desktop: its layout, the
// seven-day steps through the months, the values of a well-observed date,
// a planet that never rises, the progress line and Stop.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "planet_report_fixture.h"
#include "reports/planet_view_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr SmallSet just(int body) {
    return SmallSet{1} << body;
}

class PlanetViewTest : public PlanetReportTest {
protected:
    void run(int year, int first, int last, SmallSet planets, Location site = greenwich(),
             bool almanac = false) {
        report_planet_view_info(*surface, shell_run_control(), static_cast<std::int16_t>(year),
                                static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                                site, planets, buffer, PHASE_PLANET_VIEW_INFO, almanac);
    }
    // The rows of the report: the lines that start with a date.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const std::string& line : lines()) {
            if (date_at(line) != 0.0) {
                out.push_back(line);
            }
        }
        return out;
    }
};

// The degrees of an angle field such as "-20°09'23\"" (sign kept).
double degrees_of(const std::string& field) {
    int d = 0;
    int m = 0;
    int s = 0;
    const std::size_t first = field.find_first_not_of(' ');
    const bool negative = field[first] == '-';
    std::sscanf(field.c_str() + first + (negative ? 1 : 0), "%d\xB0%d'%d", &d, &m, &s);
    const double value = d + m / 60.0 + s / 3600.0;
    return negative ? -value : value;
}

TEST_F(PlanetViewTest, SectionHasNameHeadsRowsAndPageBreak) {
    run(2024, 1, 1, just(BODY_MARS) | just(BODY_JUPITER));
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 3u + 2u + 2 * (4u + 5u + 1u));
    EXPECT_EQ(text[0].substr(0, 22), "Greenwich             ");
    EXPECT_EQ(text[3], centred("Planet View Info Report for 01/01/2024 to 01/31/2024"));
    EXPECT_EQ(text[4], "");
    EXPECT_EQ(text[5], centred("Mars"));
    EXPECT_EQ(text[6], "");
    EXPECT_EQ(text[7],
              "Date       Rise  Set     RA         Dec         Elongation   Ill Fr  DIST(AU)");
    EXPECT_EQ(text[8], "");
    // Days 1, 8, 15, 22 and 29 of a 31-day month.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(text[9 + k].substr(0, 10), format_date(1 + 7 * k, 1, 2024));
    }
    EXPECT_EQ(text[14], "\f");
    EXPECT_EQ(text[15], centred("Jupiter"));
    EXPECT_EQ(text.back(), "\f");
}

TEST_F(PlanetViewTest, StepsOfSevenDaysRunToTheLastDayOfTheLastMonth) {
    // (year, months, rows, the last row's date): leap and common Februaries,
    // a whole year, December ending on the 31st, and October 1582 whose
    // days 5 to 14 the Gregorian reform removed (1 + 7 days is the 18th).
    const struct {
        int year;
        int first;
        int last;
        std::size_t rows;
        const char* last_date;
    } cases[] = {
        {2024, 2, 2, 5, "02/29/2024"},   {2023, 2, 2, 4, "02/22/2023"},
        {2023, 1, 12, 53, "12/31/2023"}, {2024, 1, 12, 53, "12/30/2024"},
        {2024, 12, 12, 5, "12/29/2024"}, {1582, 10, 10, 3, "10/25/1582"},
    };
    for (const auto& c : cases) {
        report_free(buffer);
        run(c.year, c.first, c.last, just(BODY_SATURN));
        const std::vector<std::string> r = rows();
        ASSERT_EQ(r.size(), c.rows) << c.year << " " << c.first << "-" << c.last;
        EXPECT_EQ(r.back().substr(0, 10), c.last_date) << c.year;
    }
    report_free(buffer);
    run(1582, 10, 10, just(BODY_SATURN));
    EXPECT_EQ(rows()[1].substr(0, 10), "10/18/1582");
}

TEST_F(PlanetViewTest, FieldsStandInTheirColumnsWithSignedDeclinations) {
    run(2024, 1, 12, ~SmallSet{0});
    const std::vector<std::string> r = rows();
    ASSERT_EQ(r.size(), 8u * 53u);
    for (const std::string& row : r) {
        ASSERT_EQ(row.size(), 77u) << row;
        for (const std::size_t start : {11u, 17u}) {
            const std::string time = row.substr(start, 5);
            // Hours below 10 without their leading zero (the default setting).
            EXPECT_TRUE(time == "None " ||
                        (time[2] == ':' && (time[0] == ' ' || std::isdigit(time[0])) &&
                         std::isdigit(time[1]) && std::isdigit(time[4])))
                << row;
        }
        // Right ascension in hours of [0, 24), not an angle left unreduced.
        const int ra_hours = std::atoi(row.substr(24, 3).c_str());
        EXPECT_EQ(row.substr(27, 1), "h") << row;
        EXPECT_TRUE(ra_hours >= 0 && ra_hours < 24) << row;
        // Planets keep within the zodiac: a southern declination is shown
        // signed, never as 360 minus its size.
        const double dec = degrees_of(row.substr(36, 10));
        EXPECT_LE(std::fabs(dec), 29.0) << row;
        const double elongation = degrees_of(row.substr(47, 11));
        EXPECT_TRUE(elongation >= 0.0 && elongation <= 180.0) << row;
        const double fraction = std::atof(row.substr(61, 5).c_str());
        EXPECT_TRUE(fraction >= 0.0 && fraction <= 1.0) << row;
        EXPECT_GT(std::atof(row.substr(69, 8).c_str()), 0.5) << row;
    }
}

TEST_F(PlanetViewTest, MarsAtItsCloseApproachOf2003) {
    // Mars came within 0.372719 AU of the Earth on 2003 August 27, 9:51 UT,
    // the day before its opposition (JPL); at 0h UT on the 29th it was at
    // the same distance within a few ten-thousandths of an AU, nearly full,
    // opposite the Sun but about 6.5 degrees south of the ecliptic point, at
    // right ascension 22h37m, declination -15.8 degrees (Astronomical Almanac
    // 2003, to the minutes shown).
    run(2003, 8, 8, just(BODY_MARS));
    const std::string row = rows().at(4);
    ASSERT_EQ(row.substr(0, 10), "08/29/2003");
    EXPECT_NEAR(std::atof(row.substr(69, 8).c_str()), 0.3728, 0.0005) << row;
    EXPECT_GE(std::atof(row.substr(61, 5).c_str()), 0.995) << row;
    EXPECT_NEAR(degrees_of(row.substr(47, 11)), 173.5, 0.5) << row;
    EXPECT_EQ(row.substr(24, 7), " 22h37m") << row;
    EXPECT_NEAR(degrees_of(row.substr(36, 10)), -15.8, 0.2) << row;
}

TEST_F(PlanetViewTest, PlanetThatNeverRisesShowsNoneInBothColumns) {
    // At Longyearbyen, 78 degrees north, a body south of -12 degrees stays
    // below the horizon: Mars, at -13 to -16 degrees in August 2003.
    Location north = greenwich(1.0);
    north.latitude = 78.0 + 13.0 / 60.0;
    north.longitude = 15.0 + 39.0 / 60.0;
    run(2003, 8, 8, just(BODY_MARS), north);
    const std::vector<std::string> r = rows();
    ASSERT_EQ(r.size(), 5u);
    for (const std::string& row : r) {
        EXPECT_EQ(row.substr(10, 12), " None  None ") << row;
    }
}

TEST_F(PlanetViewTest, NoPlanetChosenLeavesSiteLinesAndTitleOnly) {
    // The Sun, the Moon and the Earth are never listed.
    run(2024, 1, 3, just(BODY_SUN) | just(BODY_MOON) | just(BODY_EARTH));
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 5u);
    EXPECT_NE(text[3].find("Planet View Info Report for 01/01/2024 to 03/31/2024"),
              std::string::npos);
    EXPECT_EQ(text[4], "");
}

TEST_F(PlanetViewTest, ProgressCountsEveryPlanetChosenOrNot) {
    // Pluto alone in January: the fraction starts past the seven planets
    // before it, (7 x 5 + k - 1) / (8 x 5 - 1) at step k.
    collect_percentages();
    run(2024, 1, 1, just(BODY_PLUTO));
    EXPECT_EQ(percentages, (std::vector<std::string>{"  0.00%", " 89.74%", " 92.31%", " 94.87%",
                                                     " 97.44%", "100.00%", "100.00%"}));
}

TEST_F(PlanetViewTest, InTheAlmanacProgressRunsThroughItsShare) {
    collect_percentages();
    run(2024, 1, 1, ~SmallSet{0}, greenwich(), true);
    ASSERT_EQ(percentages.size(), 1u + 8u * 5u + 1u);
    EXPECT_EQ(percentages.front(), " 25.80%");
    EXPECT_EQ(percentages.back(), " 44.30%");
    for (std::size_t k = 1; k < percentages.size(); ++k) {
        EXPECT_GE(std::atof(percentages[k].c_str()), std::atof(percentages[k - 1].c_str()));
    }
}

TEST_F(PlanetViewTest, StopKeepsTheRowsMadeAndNoPageBreak) {
    // The third progress line is that of the second row; the stop is seen
    // at the poll before the third.
    stop_at_progress(3);
    run(2024, 1, 1, just(BODY_MERCURY) | just(BODY_VENUS));
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 5u + 4u + 2u);
    EXPECT_EQ(text.back().substr(0, 10), "01/08/2024");
    EXPECT_EQ(shell().stop_requested, 1);
}

}  // namespace
}  // namespace obk::testing
