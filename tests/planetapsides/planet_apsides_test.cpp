// The Planet Apsides report on the in-memory desktop: published apsides,
// the distances at them, the order of the lines, the years an apsis belongs
// to, the progress line and Stop.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../planetview/planet_report_fixture.h"
#include "astro/clock_time.h"
#include "format/names.h"
#include "reports/planet_apsides_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr SmallSet just(int body) {
    return SmallSet{1} << body;
}

struct Apsis {
    JulianDay date;    // the local date, 0h
    std::string kind;  // "Perihelion" or "Aphelion"
    double distance;   // AU
};

class PlanetApsidesTest : public PlanetReportTest {
protected:
    void run(int first, int last, SmallSet planets, Location site = greenwich(),
             bool almanac = false) {
        report_planet_apsides(*surface, shell_run_control(), static_cast<std::int16_t>(first),
                              static_cast<std::int16_t>(last), site, planets, buffer,
                              PHASE_PLANET_APSIDES, almanac);
    }
    // The apsis lines of one planet's section, in the report's order.
    std::vector<Apsis> apsides_of(int body) const {
        std::vector<Apsis> out;
        const std::vector<std::string> text = lines();
        const std::string name = load_body_name(body);
        bool inside = false;
        for (const std::string& line : text) {
            if (line == name) {
                inside = true;
            } else if (inside && line.rfind("  ", 0) == 0 && date_at(line.substr(2)) != 0.0) {
                out.push_back({date_at(line.substr(2)), line.substr(14, 10),
                               std::atof(line.substr(47, 5).c_str())});
            } else if (inside && line.rfind("  ", 0) != 0) {
                break;
            }
        }
        for (Apsis& a : out) {
            a.kind.erase(a.kind.find_last_not_of(' ') + 1);
        }
        return out;
    }
};

TEST_F(PlanetApsidesTest, PublishedApsidesWithinWhatTheFormulaCanMeet) {
    // (planet, year, kind, published date (UT), tolerance in days).  The
    // formula follows an unperturbed orbit: the Earth's is that of the
    // Earth-Moon barycentre, up to two days from the Earth's own; Jupiter
    // and Saturn are moved by each other by days to weeks.  Sources: USNO
    // Earth's seasons and apsides (2024 Jan 3 00:39, Jul 5 05:06 UT); NASA
    // Mars Exploration (perihelia 2018 Sep 16, 2020 Aug 3, 2022 Jun 21);
    // JPL Horizons (Jupiter aphelion 2017 Feb 17, perihelion 2023 Jan 21;
    // Saturn perihelion 2003 Jul 26, aphelion 2018 Apr 17).
    const struct {
        int body;
        int year;
        const char* kind;
        int month;
        int day;
        double days;
    } cases[] = {
        {BODY_EARTH, 2024, "Perihelion", 1, 3, 2.0},
        {BODY_EARTH, 2024, "Aphelion", 7, 5, 2.0},
        {BODY_MARS, 2018, "Perihelion", 9, 16, 1.0},
        {BODY_MARS, 2020, "Perihelion", 8, 3, 1.0},
        {BODY_MARS, 2022, "Perihelion", 6, 21, 1.0},
        {BODY_JUPITER, 2017, "Aphelion", 2, 17, 7.0},
        {BODY_JUPITER, 2023, "Perihelion", 1, 21, 7.0},
        {BODY_SATURN, 2003, "Perihelion", 7, 26, 30.0},
        {BODY_SATURN, 2018, "Aphelion", 4, 17, 30.0},
    };
    for (const auto& c : cases) {
        report_free(buffer);
        run(c.year, c.year, just(c.body));
        const JulianDay published = julian_day(c.day, static_cast<std::int16_t>(c.month),
                                               static_cast<std::int16_t>(c.year));
        int found = 0;
        for (const Apsis& a : apsides_of(c.body)) {
            if (a.kind == c.kind) {
                ++found;
                EXPECT_NEAR(a.date, published, c.days) << load_body_name(c.body) << " " << c.year;
            }
        }
        EXPECT_EQ(found, 1) << load_body_name(c.body) << " " << c.year << " " << c.kind;
    }
}

TEST_F(PlanetApsidesTest, DistancesAreThoseOfTheOrbitsEnds) {
    // (planet, perihelion and aphelion distances in AU, tolerance): a (1 - e)
    // and a (1 + e) of the NASA planetary fact sheets; the report prints two
    // decimals, Saturn's distance at the formula's instant is a few weeks
    // off its extreme.
    const struct {
        int body;
        double perihelion;
        double aphelion;
        double tolerance;
    } cases[] = {
        {BODY_EARTH, 0.98329, 1.01671, 0.006}, {BODY_MERCURY, 0.30750, 0.46670, 0.006},
        {BODY_VENUS, 0.71844, 0.72823, 0.006}, {BODY_MARS, 1.38133, 1.66602, 0.006},
        {BODY_JUPITER, 4.9501, 5.4588, 0.02},  {BODY_SATURN, 9.0412, 10.1238, 0.05},
    };
    run(2001, 2040, ~SmallSet{0});
    for (const auto& c : cases) {
        const std::vector<Apsis> found = apsides_of(c.body);
        ASSERT_FALSE(found.empty()) << load_body_name(c.body);
        for (const Apsis& a : found) {
            EXPECT_NEAR(a.distance, a.kind == "Perihelion" ? c.perihelion : c.aphelion, c.tolerance)
                << load_body_name(c.body) << " " << a.kind;
        }
    }
}

TEST_F(PlanetApsidesTest, LayoutPeriheliaBeforeAphelionAndNoApsis) {
    run(2024, 2024, just(BODY_MERCURY) | just(BODY_SATURN) | just(BODY_URANUS));
    const std::vector<std::string> text = lines();
    EXPECT_EQ(text[3], centred("Planet Apsides Report for 2024"));
    EXPECT_EQ(text[4], "");
    // Mercury: four perihelia, then four aphelia, each group in time order
    // (its period is 88 days).
    EXPECT_EQ(text[5], "");
    EXPECT_EQ(text[6], "Mercury");
    EXPECT_EQ(text[7].substr(0, 2) + text[7].substr(12),
              "    Perihelion   Distance from Sun:   0.31 AU");
    EXPECT_EQ(text[11].substr(0, 2) + text[11].substr(12),
              "    Aphelion     Distance from Sun:   0.47 AU");
    const std::vector<Apsis> mercury = apsides_of(BODY_MERCURY);
    ASSERT_EQ(mercury.size(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(mercury[k].kind, k < 4 ? "Perihelion" : "Aphelion");
        if (k % 4 != 0) {
            EXPECT_NEAR(mercury[k].date - mercury[k - 1].date, 87.97, 1.0);
        }
    }
    // Saturn's 29-year orbit has no apsis in 2024 (2018 aphelion, 2032
    // perihelion); Uranus is not a planet of this report.
    EXPECT_EQ(lines_after("Saturn"), (std::vector<std::string>{"  No Apsis", "\f"}));
    EXPECT_EQ(text.size(), 5u + 2u + 8u + 3u + 1u);
}

TEST_F(PlanetApsidesTest, EarthHasOnePerihelionAndOneAphelionEveryYear) {
    for (int year = 1000; year <= 3000; year += 250) {
        report_free(buffer);
        run(year, year, just(BODY_EARTH));
        const std::vector<Apsis> earth = apsides_of(BODY_EARTH);
        ASSERT_EQ(earth.size(), 2u) << year;
        EXPECT_EQ(earth[0].kind, "Perihelion");
        EXPECT_EQ(earth[1].kind, "Aphelion");
        // Half a year apart; the perihelion moves later in the calendar by a
        // day in about 58 years, so before 1800 it fell in late December,
        // after the aphelion of the same year.
        EXPECT_NEAR(std::fabs(earth[1].date - earth[0].date), 182.6, 3.0) << year;
    }
}

TEST_F(PlanetApsidesTest, AnApsisBelongsToTheYearOfItsUniversalTime) {
    // The formula puts the Earth's perihelion of cycle -39 at 1860 December
    // 31, 22h05 UT: 1861 January 1 at a site 5 hours east, still in the
    // report of 1860 (whose own perihelion fell on January 1 too).
    Location east = greenwich(5.0);
    run(1860, 1860, just(BODY_EARTH), east);
    const std::vector<Apsis> earth = apsides_of(BODY_EARTH);
    ASSERT_EQ(earth.size(), 3u);
    EXPECT_EQ(earth[0].date, julian_day(1.0, 1, 1860));
    EXPECT_EQ(earth[1].date, julian_day(1.0, 1, 1861));
    EXPECT_EQ(earth[2].kind, "Aphelion");
}

// Sydney's clock under the present New South Wales rules, for every year:
// UT + 10, and UT + 11 from 2h standard time on the first Sunday of
// October to the same on the first Sunday of April.
class SydneyClock : public UtcOffsetRule {
public:
    double offset_hours(JulianDay ut) const override {
        const JulianDay standard = ut + STANDARD / 24.0;
        const std::int16_t year = calendar_from_jd(standard).year;
        const bool summer = standard < change(4, year) || standard >= change(10, year);
        return summer ? STANDARD + 1.0 : STANDARD;
    }
    double standard_hours(JulianDay) const override { return STANDARD; }
    bool has_daylight_saving() const override { return true; }
    const std::string& name() const override { return name_; }

private:
    static constexpr double STANDARD = 10.0;
    // 2h standard time on the first Sunday of `month`, as a local Julian Day.
    static JulianDay change(std::int16_t month, std::int16_t year) {
        const JulianDay first = julian_day(1.0, month, year);
        const auto weekday = static_cast<int>(std::floor(first + 1.5)) % 7;  // 0 Sunday
        return first + (7 - weekday) % 7 + 2.0 / 24.0;
    }
    std::string name_ = "Australia/Sydney";
};

TEST_F(PlanetApsidesTest, ZonedSiteInSummerTimeBoundsItsYearsWithTheOffsetInForce) {
    // The Earth's perihelion of cycle -85 falls at 1814 December 31, 23h26
    // UT: 1815 January 1, 10h26 in Sydney's summer time. Like every apsis
    // it belongs to the year of its UT instant, in the 1814 report with
    // its local date; the bounds of the years are read with the summer
    // offset in force at them, as at a site fixed at UT + 11.
    const SydneyClock clock;
    Location sydney = greenwich(10.0);
    sydney.zone = &clock;
    const Location fixed = greenwich(11.0);
    const JulianDay first_of_1815 = julian_day(1.0, 1, 1815);
    for (int year : {1814, 1815}) {
        SCOPED_TRACE(year);
        report_free(buffer);
        run(year, year, just(BODY_EARTH), fixed);
        const std::vector<std::string> at_fixed = lines();
        report_free(buffer);
        run(year, year, just(BODY_EARTH), sydney);
        const std::vector<std::string> at_sydney = lines();
        int dated_1815 = 0;
        for (const Apsis& a : apsides_of(BODY_EARTH)) {
            dated_1815 += a.kind == "Perihelion" && a.date == first_of_1815 ? 1 : 0;
        }
        EXPECT_EQ(dated_1815, year == 1814 ? 1 : 0);
        ASSERT_EQ(at_sydney.size(), at_fixed.size());
        EXPECT_TRUE(std::equal(at_sydney.begin() + 2, at_sydney.end(), at_fixed.begin() + 2));
    }
}

TEST_F(PlanetApsidesTest, InTheAlmanacProgressRunsThroughItsShare) {
    collect_percentages();
    run(2024, 2024, ~SmallSet{0}, greenwich(), true);
    EXPECT_EQ(percentages.front(), " 44.30%");
    EXPECT_EQ(percentages.back(), " 45.10%");
}

TEST_F(PlanetApsidesTest, StopKeepsTheLinesMadeAndNoPageBreak) {
    // The Earth's cycles of 2024 run from 113 to 133; the perihelion of
    // cycle 124 is the twelfth, appended after the thirteenth progress line.
    stop_at_progress(13);
    run(2024, 2024, just(BODY_EARTH) | just(BODY_MARS));
    const std::vector<std::string> text = lines();
    ASSERT_EQ(text.size(), 5u + 2u + 1u);
    EXPECT_NE(text.back().find("Perihelion"), std::string::npos);
    EXPECT_EQ(shell().stop_requested, 1);
}

}  // namespace
}  // namespace obk::testing
