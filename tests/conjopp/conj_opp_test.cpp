// The Planet Conjunction/Opposition report on the in-memory desktop:
// published oppositions, conjunctions and transits, the names and tags, the
// local date and hour, the months kept, the layout, progress and Stop.
#include <cmath>
#include <string>
#include <vector>

#include "../planetview/planet_report_fixture.h"
#include "format/names.h"
#include "reports/conj_opp_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr SmallSet just(int body) {
    return SmallSet{1} << body;
}

struct Event {
    JulianDay local;   // the local date and the start of the hour printed
    std::string name;  // "Conjunction", "Superior Conjunction", ...
    std::string tag;   // "", "(Transit)" or "(Occultation)"
};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

class ConjOppTest : public PlanetReportTest {
protected:
    void run(int year, int first, int last, SmallSet planets, Location site = greenwich(),
             bool almanac = false) {
        report_planet_conj_opp(*surface, shell_run_control(), static_cast<std::int16_t>(year),
                               static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                               site, planets, buffer, PHASE_PLANET_CONJ_OPP, almanac);
    }
    void run_year(int year, int body, Location site = greenwich()) {
        report_free(buffer);
        run(year, 1, 12, just(body), site);
    }
    // The event lines of one planet's section, in the report's order.
    std::vector<Event> events_of(int body) const {
        std::vector<Event> out;
        bool inside = false;
        for (const std::string& line : lines()) {
            if (line == load_body_name(body)) {
                inside = true;
            } else if (inside && line.size() > 12 && date_at(line.substr(2)) != 0.0) {
                out.push_back({date_at(line.substr(2), std::stoi(line.substr(14, 2))),
                               trimmed(line.substr(21, 20)), trimmed(line.substr(43))});
            } else if (inside && !line.empty() && line[0] != ' ') {
                break;
            }
        }
        return out;
    }
};

TEST_F(ConjOppTest, PublishedEventsWithinTwoHours) {
    // (planet, event, tag, published UT): oppositions and conjunctions from
    // the USNO's Astronomical Phenomena, transits at their greatest phase
    // (Espenak, NASA transit catalogues).  The printed hour is the start of
    // the hour holding the best instant of the hourly scan.
    const struct {
        int body;
        const char* name;
        const char* tag;
        int year;
        int month;
        int day;
        double hour;
    } cases[] = {
        {BODY_MARS, "Opposition", "", 2003, 8, 28, 17.93},
        {BODY_MARS, "Opposition", "", 2018, 7, 27, 5.12},
        {BODY_MARS, "Opposition", "", 2020, 10, 13, 23.33},
        {BODY_MARS, "Opposition", "", 2022, 12, 8, 5.68},
        {BODY_JUPITER, "Opposition", "", 2019, 6, 10, 15.47},
        // Jupiter's descending node lies at heliocentric longitude 280.5
        // degrees, its inclination is 1.3 degrees (Meeus, table 31.A): behind
        // the Sun at 275 degrees it was 0.1 degree from the ecliptic, inside
        // the Sun's disc.
        {BODY_JUPITER, "Conjunction", "(Occultation)", 2019, 12, 27, 18.42},
        {BODY_MERCURY, "Inferior Conjunction", "(Transit)", 2003, 5, 7, 7.87},
        {BODY_MERCURY, "Inferior Conjunction", "(Transit)", 2016, 5, 9, 14.95},
        {BODY_MERCURY, "Inferior Conjunction", "(Transit)", 2019, 11, 11, 15.33},
        {BODY_VENUS, "Inferior Conjunction", "(Transit)", 2004, 6, 8, 8.33},
        {BODY_VENUS, "Inferior Conjunction", "(Transit)", 2012, 6, 6, 1.49},
    };
    for (const auto& c : cases) {
        run_year(c.year, c.body);
        const JulianDay published =
            julian_day(c.day + c.hour / 24.0, static_cast<std::int16_t>(c.month),
                       static_cast<std::int16_t>(c.year));
        int found = 0;
        for (const Event& e : events_of(c.body)) {
            if (std::fabs(e.local - published) < 5.0) {
                ++found;
                EXPECT_EQ(e.name, c.name) << c.year;
                EXPECT_EQ(e.tag, c.tag) << c.year;
                EXPECT_NEAR((e.local - published) * 24.0 + 0.5, 0.0, 2.0)
                    << load_body_name(c.body) << " " << c.year << " " << c.name;
            }
        }
        EXPECT_EQ(found, 1) << load_body_name(c.body) << " " << c.year << " " << c.name;
    }
}

TEST_F(ConjOppTest, MercuryOf2019SuperiorAndInferiorInTurnNeverOpposite) {
    // USNO: superior conjunctions Jan 30, May 21, Sep 4; inferior Mar 15,
    // Jul 21 (no transit: Mercury passed 3.5 and 5 degrees from the Sun) and
    // Nov 11, the transit.
    run_year(2019, BODY_MERCURY);
    const struct {
        int month;
        int day;
        const char* name;
        const char* tag;
    } expected[] = {
        {1, 30, "Superior Conjunction", ""}, {3, 15, "Inferior Conjunction", ""},
        {5, 21, "Superior Conjunction", ""}, {7, 21, "Inferior Conjunction", ""},
        {9, 4, "Superior Conjunction", ""},  {11, 11, "Inferior Conjunction", "(Transit)"},
    };
    const std::vector<Event> found = events_of(BODY_MERCURY);
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t k = 0; k < found.size(); ++k) {
        const JulianDay date =
            julian_day(expected[k].day, static_cast<std::int16_t>(expected[k].month), 2019);
        EXPECT_NEAR(found[k].local, date + 0.5, 1.0) << k;
        EXPECT_EQ(found[k].name, expected[k].name) << k;
        EXPECT_EQ(found[k].tag, expected[k].tag) << k;
    }
    // Below the title, which names both kinds.
    const std::vector<std::string> text = lines();
    for (std::size_t k = 4; k < text.size(); ++k) {
        EXPECT_EQ(text[k].find("Opposition"), std::string::npos) << text[k];
    }
}

TEST_F(ConjOppTest, VenusBehindTheSunIsAnOccultation) {
    // Venus's nodes lie at heliocentric longitudes 76.7 and 256.7 degrees
    // (Meeus, table 31.A); at the superior conjunctions of 2016 June 6 and
    // 2024 June 4 the Earth was within a few degrees of the line of nodes,
    // so Venus stood less than 0.1 degree from the ecliptic, inside the
    // Sun's disc of 0.26 degree radius.
    const struct {
        int year;
        int month;
        int day;
    } cases[] = {{2016, 6, 6}, {2024, 6, 4}};
    for (const auto& c : cases) {
        run_year(c.year, BODY_VENUS);
        const std::vector<Event> found = events_of(BODY_VENUS);
        ASSERT_EQ(found.size(), 1u) << c.year;
        EXPECT_EQ(std::floor(found[0].local - 0.5) + 0.5,
                  julian_day(c.day, static_cast<std::int16_t>(c.month),
                             static_cast<std::int16_t>(c.year)));
        EXPECT_EQ(found[0].name, "Superior Conjunction");
        EXPECT_EQ(found[0].tag, "(Occultation)");
    }
}

TEST_F(ConjOppTest, AnOppositionIsNeverTagged) {
    // Mars at its opposition of 1988 September 28 (USNO), a week after the
    // equinox: it stood 4 degrees south of the point opposite the Sun, at
    // the Sun's own declination within a tenth of a degree.
    run_year(1988, BODY_MARS);
    const std::vector<Event> found = events_of(BODY_MARS);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "Opposition");
    EXPECT_NEAR(found[0].local, julian_day(28.5, 9, 1988), 1.0);
    EXPECT_EQ(found[0].tag, "");
}

TEST_F(ConjOppTest, EventsAreDatedAndKeptInLocalTime) {
    // The search finds Mercury's inferior conjunction at 3h UT on 2020 July
    // 1.  Five hours west it is June 30, 22h: gone from the July report,
    // listed in June's.
    run(2020, 7, 7, just(BODY_MERCURY));
    std::vector<Event> found = events_of(BODY_MERCURY);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].local, julian_day(1.0 + 3.0 / 24.0, 7, 2020));

    report_free(buffer);
    run(2020, 7, 7, just(BODY_MERCURY), greenwich(-5.0));
    EXPECT_EQ(lines_after("Mercury"), (std::vector<std::string>{"", "  No Event", "\f"}));

    report_free(buffer);
    run(2020, 6, 6, just(BODY_MERCURY), greenwich(-5.0));
    found = events_of(BODY_MERCURY);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].local, julian_day(30.0 + 22.0 / 24.0, 6, 2020));
    EXPECT_EQ(found[0].name, "Inferior Conjunction");
}

TEST_F(ConjOppTest, TheHourMovesWithTheTimeZoneExactly) {
    // Every event found on the whole-hour scan keeps its instant in any
    // time zone: the local hour is the UT hour plus the zone, also where
    // the sum falls on a local midnight.
    run(2005, 3, 10, ~SmallSet{0});
    const std::vector<std::string> at_ut = lines();
    for (const double zone : {-12.0, -5.0, -3.0, 1.0, 4.0, 5.5, 12.0}) {
        report_free(buffer);
        run(2005, 3, 10, ~SmallSet{0}, greenwich(zone));
        const std::vector<std::string> local = lines();
        int compared = 0;
        for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
            const auto events = [&](const std::vector<std::string>& text) {
                std::vector<JulianDay> out;
                bool inside = false;
                for (const std::string& line : text) {
                    if (line == load_body_name(body)) {
                        inside = true;
                    } else if (inside && line.size() > 12 && date_at(line.substr(2)) != 0.0) {
                        out.push_back(date_at(line.substr(2), std::stoi(line.substr(14, 2))));
                    } else if (inside && !line.empty() && line[0] != ' ') {
                        break;
                    }
                }
                return out;
            };
            for (const JulianDay ut : events(at_ut)) {
                for (const JulianDay shifted : events(local)) {
                    if (std::fabs(shifted - ut) < 1.0) {
                        ++compared;
                        EXPECT_NEAR((shifted - ut) * 24.0, std::floor(zone), 1e-6)
                            << load_body_name(body) << " zone " << zone;
                    }
                }
            }
        }
        EXPECT_GE(compared, 10) << zone;
    }
}

TEST_F(ConjOppTest, LayoutHeadsOnlyBeforeAPlanetsFirstEvent) {
    // 2024: no event for Mars (conjunction 2023 Nov 18, opposition 2025
    // Jan 16); Jupiter's conjunction (May 18) before its opposition (Dec 7).
    run(2024, 1, 12, just(BODY_MARS) | just(BODY_JUPITER));
    const std::vector<std::string> text = lines();
    EXPECT_EQ(text[3],
              centred("Planet Conjunction/Opposition Report for 01/01/2024 to 12/31/2024"));
    const std::vector<std::string> expected_tail = {
        "", "", "", "Mars", "", "  No Event", "", "Jupiter", "", "  Date        Hour   Event", "",
    };
    ASSERT_GE(text.size(), 4u + expected_tail.size() + 3u);
    for (std::size_t k = 0; k < expected_tail.size(); ++k) {
        EXPECT_EQ(text[4 + k], expected_tail[k]) << k;
    }
    const std::size_t first = 4 + expected_tail.size();
    EXPECT_EQ(text[first].substr(0, 14) + text[first].substr(16),
              "  05/18/2024       Conjunction                        ");
    EXPECT_EQ(text[first + 1].substr(0, 14) + text[first + 1].substr(16),
              "  12/07/2024       Opposition                         ");
    EXPECT_EQ(text[first + 2], "\f");
    EXPECT_EQ(text.size(), first + 3);

    // In 2019 Jupiter's opposition (June 10) came before its conjunction
    // (December 27); the conjunctions are still listed first.
    run_year(2019, BODY_JUPITER);
    const std::vector<Event> jupiter = events_of(BODY_JUPITER);
    ASSERT_EQ(jupiter.size(), 2u);
    EXPECT_EQ(jupiter[0].name, "Conjunction");
    EXPECT_EQ(jupiter[1].name, "Opposition");
    EXPECT_GT(jupiter[0].local, jupiter[1].local);
}

TEST_F(ConjOppTest, ProgressOfTheDailyPassThenOfEachPlanet) {
    // January 2024: the search runs from December 30 to February 2, 35
    // days; the daily pass takes 69 % of the work, each planet b ends at
    // b / 10 x 31 % + 69 %.
    collect_percentages();
    run(2024, 1, 1, just(BODY_MERCURY) | just(BODY_PLUTO));
    ASSERT_EQ(percentages.size(), 1u + 35u + 2u + 1u);
    EXPECT_EQ(percentages[0], "  0.00%");
    EXPECT_EQ(percentages[1], "  0.00%");
    EXPECT_EQ(percentages[35], " 69.00%");
    EXPECT_EQ(percentages[36], " 78.30%");
    EXPECT_EQ(percentages[37], "100.00%");
    EXPECT_EQ(percentages[38], "100.00%");

    percentages.clear();
    report_free(buffer);
    run(2024, 1, 1, just(BODY_MERCURY) | just(BODY_PLUTO), greenwich(), true);
    ASSERT_EQ(percentages.size(), 39u);
    EXPECT_EQ(percentages[0], " 45.10%");
    EXPECT_EQ(percentages[35], " 68.42%");
    EXPECT_EQ(percentages[38], " 78.90%");
}

TEST_F(ConjOppTest, StopInTheDailyPassLeavesTitleOnly) {
    stop_at_progress(3);
    run(2024, 1, 12, ~SmallSet{0});
    EXPECT_EQ(lines().size(), 3u + 3u);
    EXPECT_EQ(shell().stop_requested, 1);
}

TEST_F(ConjOppTest, StopAfterAPlanetKeepsItsEventsWithoutPageBreak) {
    // December 2024, 35 days searched: the progress line after Mercury's
    // events (its inferior conjunction of December 6) is the 37th; the stop
    // is seen before Venus's section starts.
    stop_at_progress(37);
    run(2024, 12, 12, just(BODY_MERCURY) | just(BODY_VENUS));
    const std::vector<std::string> text = lines();
    EXPECT_EQ(lines_after("Mercury"),
              (std::vector<std::string>{"", "  Date        Hour   Event", "", text.back()}));
    EXPECT_NE(text.back().find("Inferior Conjunction"), std::string::npos);
    EXPECT_EQ(shell().stop_requested, 1);
}

TEST(AngleGap, ShortestWayRoundTheCircle) {
    // (a, b, gap): longitudes in (-180, 180] and a Sun's longitude moved by
    // 180 degrees, up to 360.
    const struct {
        double a;
        double b;
        double gap;
    } cases[] = {
        {10.0, 20.0, 10.0},     {-179.0, 179.0, 2.0}, {359.0, 1.0, 2.0},
        {350.0, -170.0, 160.0}, {0.0, 180.0, 180.0},  {300.0, -100.0, 40.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(angle_gap(c.a, c.b), c.gap) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(angle_gap(c.b, c.a), c.gap) << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace obk::testing
