// The lunar-phase scan, the eclipse judges and the two eclipse reports,
// run on the in-memory desktop as the shell runs them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../support/test_run_control.h"
#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "generator_fixture.h"
#include "reports/eclipse_reports.h"
#include "reports/eclipse_search.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using EclipseTest = GeneratorTest;

const Location GREENWICH = make_site("Greenwich", 51.4779, 0.0, 0.0);

// Minutes between a report time "hh:mm" and hours.
double minutes_apart(const std::string& hh_mm, double hours) {
    const int h = std::stoi(hh_mm.substr(0, 2));
    const int m = std::stoi(hh_mm.substr(3, 2));
    return std::fabs(h * 60 + m - hours * 60.0);
}

// The text after a label such as "Time of maximum eclipse: ".
std::string after(const std::string& line, const std::string& label) {
    return line.compare(0, label.size(), label) == 0 ? line.substr(label.size()) : "";
}

// The block of lines of the eclipse dated `date` (the date line first).
std::vector<std::string> block_of(const std::vector<std::string>& lines, const std::string& date) {
    std::vector<std::string> block;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() >= date.size() &&
            lines[k].compare(lines[k].size() - date.size(), date.size(), date) == 0 &&
            lines[k].find("eclipse on") != std::string::npos) {
            for (std::size_t j = k; j < lines.size() && !lines[j].empty(); ++j) {
                block.push_back(lines[j]);
            }
            break;
        }
    }
    return block;
}

TEST(EclipseImpossible, DistanceOfTheMoonFromItsNode) {
    // F (degrees) -> impossible. Below 13.9 degrees from a node an eclipse is
    // certain, beyond 21 impossible; in between |sin F| > 0.36 decides,
    // which never holds there (sin 21 = 0.358), so that band stays possible.
    const struct {
        double F;
        bool impossible;
    } cases[] = {
        {0.0, false},    {13.9, false},  {166.1, false}, {180.0 + 13.9, false},
        {21.0, false},   {159.0, false}, {339.0, false}, {21.001, true},
        {158.999, true}, {90.0, true},   {270.0, true},  {201.001, true},
        {-10.0, false},  {370.0, false}, {-90.0, true},  {720.0 + 185.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eclipse_impossible(c.F), c.impossible) << "F = " << c.F;
    }
}

TEST_F(EclipseTest, PhaseScanFindsEachPhaseOnceInTimeOrder) {
    MoonPhaseList phases;
    scan_moon_phases(*surface, shell_run_control(), 2000, phases, PHASE_LUNAR_ECLIPSES, false, 0.0,
                     1.0);
    ASSERT_GT(phases.count, 56);
    ASSERT_LT(phases.count, 66);
    for (int k = 1; k < phases.count; ++k) {
        const MoonPhaseEvent& a = phases.events[k - 1];
        const MoonPhaseEvent& b = phases.events[k];
        // Consecutive principal phases are 6.5 to 8.5 days apart, in turn.
        EXPECT_GT(b.true_time - a.true_time, 6.0) << k;
        EXPECT_LT(b.true_time - a.true_time, 9.0) << k;
        EXPECT_EQ(b.phase, (a.phase + 1) % 4) << k;
    }
    // A week or more to spare at either end of the year.
    EXPECT_LT(phases.events[0].true_time, julian_day(1, 1, 2000) - 7.0);
    EXPECT_GT(phases.events[phases.count - 1].true_time, julian_day(1, 1, 2001) + 7.0);
    EXPECT_EQ(shell().stop_requested, 0);
}

TEST_F(EclipseTest, PhaseScanProgressAndEscape) {
    // An Esc pressed before the scan is forgotten.
    desk.press_key(KEY_ESCAPE);
    desk.release_key(KEY_ESCAPE);
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    MoonPhaseList phases;
    scan_moon_phases(*surface, shell_run_control(), 2000, phases, PHASE_LUNAR_ECLIPSES, false, 0.25,
                     0.5);
    EXPECT_EQ(shell().stop_requested, 0);
    ASSERT_EQ(shown.size(), 200u);
    // offset + scale x (4i + p) / 199.
    EXPECT_EQ(shown.front().substr(19, 7), " 25.00%");
    EXPECT_EQ(shown.back().substr(19, 7), " 75.00%");

    // Esc during the scan: the shell's Stop flag is set at once and the key
    // message is not taken from the queue.
    const int full_count = phases.count;
    set_progress_listener(nullptr);
    desk.run_pending();
    shell().stop_requested = 0;
    at_progress(10, [&] { desk.press_key(KEY_ESCAPE); });
    scan_moon_phases(*surface, shell_run_control(), 2000, phases, PHASE_LUNAR_ECLIPSES, false, 0.0,
                     1.0);
    EXPECT_EQ(shell().stop_requested, 1);
    EXPECT_LE(phases.count, 9);
    EXPECT_LT(phases.count, full_count);
    ASSERT_FALSE(desk.queue().empty());
    EXPECT_EQ(desk.queue().front().kind, MessageKind::key_down);
}

TEST_F(EclipseTest, PhaseScanAsksItsRunForTheStopKeyAndNeverPolls) {
    // (stop-key answers, stopped, key checks made: 1 before the scan and
    // one per phase of each of the 50 steps)
    struct Case {
        std::vector<bool> keys;
        bool stopped;
        std::size_t checks;
    };
    const Case cases[] = {
        {{}, false, 201},
        {{true}, false, 201},  // a press from before the scan is forgotten
        {{false, false, false, true}, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checks);
        TestRunControl run;
        run.stop_keys = c.keys;
        MoonPhaseList phases;
        scan_moon_phases(*surface, run, 2000, phases, PHASE_LUNAR_ECLIPSES, false, 0.0, 1.0);
        EXPECT_EQ(run.stop_requested(), c.stopped);
        EXPECT_EQ(run.key_checks, c.checks);
        EXPECT_EQ(run.polls, 0u);
        if (c.stopped) {
            // Stopped in the first step, after its first two phases.
            EXPECT_EQ(phases.count, 2);
        } else {
            EXPECT_GT(phases.count, 50);
        }
    }
    EXPECT_EQ(shell().stop_requested, 0);
}

TEST_F(EclipseTest, ListLimitsAreInternalErrors) {
    MoonPhaseList phases;
    MoonPhaseEvent event;
    for (int k = 0; k < 99; ++k) {
        event.true_time = 2451545.0 + k;
        add_moon_phase(event, phases);
    }
    // The same true time again is not a new phase.
    event.true_time = 2451545.0;
    add_moon_phase(event, phases);
    EXPECT_EQ(phases.count, 99);
    event.true_time = 2451545.0 + 99;
    EXPECT_THROW(add_moon_phase(event, phases), FatalError);
    ASSERT_FALSE(desk.message_boxes().empty());
    EXPECT_EQ(desk.message_boxes().front().text, load_string(690));
    EXPECT_EQ(desk.message_boxes().back().text.rfind("reports/", 0), 0u);

    // The 20th eclipse of a year: the new moon of the 1999 August 11 total
    // eclipse judged again and again.
    desk.clear_message_boxes();
    scan_moon_phases(*surface, shell_run_control(), 1999, phases, PHASE_SOLAR_ECLIPSES, false, 0.0,
                     1.0);
    const MoonPhaseEvent* august = nullptr;
    for (int k = 0; k < phases.count; ++k) {
        const CalendarDate d = calendar_from_jd(phases.events[k].true_time);
        if (phases.events[k].phase == PHASE_NEW_MOON && d.year == 1999 && d.month == 8) {
            august = &phases.events[k];
        }
    }
    ASSERT_NE(august, nullptr);
    EclipseMarkList marks;
    for (int k = 0; k < 19; ++k) {
        solar_eclipse(*surface, *august, 1999, true, marks, GREENWICH, buffer);
    }
    EXPECT_EQ(marks.count, 19);
    try {
        solar_eclipse(*surface, *august, 1999, true, marks, GREENWICH, buffer);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.module, "reports2");
    }
    EXPECT_EQ(buffer.line_count, 0);
}

struct SolarCase {
    const char* date;   // local date of maximum at Greenwich
    double maximum_ut;  // published greatest eclipse, hours UT
    const char* kind;   // the kind line
    const char* hemisphere;
};

// Greatest eclipse (UT) and kind from F. Espenak, NASA Eclipse Web Site,
// "Five Millennium Catalog of Solar Eclipses"; the hemisphere is the sign
// of the published gamma. The low-precision method is good to minutes.
const SolarCase SOLAR_CASES[] = {
    {"07/11/1991", 19.0 + 6.0 / 60, "Eclipse is total", "southern"},           // gamma -0.0041
    {"08/11/1999", 11.0 + 3.0 / 60, "Eclipse is total", "northern"},           // gamma 0.5062
    {"04/08/2005", 20.0 + 36.0 / 60, "Eclipse is annular-total", "southern"},  // -0.3473
    {"01/04/2011", 8.0 + 51.0 / 60, "Eclipse is partial, maximum magnitude =  0.86", "northern"},
    {"11/03/2013", 12.0 + 47.0 / 60, "Eclipse is annular-total", "northern"},  // 0.3272
    {"08/21/2017", 18.0 + 25.0 / 60, "Eclipse is total", "northern"},          // gamma 0.4367
    {"10/25/2022", 11.0 + 0.0 / 60, "Eclipse is partial, maximum magnitude =  0.86", "northern"},
    {"10/14/2023", 17.0 + 59.0 / 60, "Eclipse is annular", "northern"},  // gamma 0.3753
    {"04/08/2024", 18.0 + 17.0 / 60, "Eclipse is total", "northern"},    // gamma 0.3431
};

TEST_F(EclipseTest, SolarEclipsesOfKnownKindAndTime) {
    report_eclipses(*surface, shell_run_control(), GREENWICH, false, 1990, 2030, buffer,
                    PHASE_SOLAR_ECLIPSES, false);
    const std::vector<std::string> all = lines();
    EXPECT_EQ(all[3], centred("Solar Eclipse Report for 1990 to 2030"));
    for (const SolarCase& c : SOLAR_CASES) {
        SCOPED_TRACE(c.date);
        const std::vector<std::string> block = block_of(all, c.date);
        ASSERT_EQ(block.size(), 6u);
        EXPECT_EQ(block[0], std::string("Solar eclipse on ") + c.date);
        EXPECT_EQ(block[1].substr(0, 10), "Sun rise: ");
        EXPECT_EQ(block[2].substr(0, 10), "Sun set:  ");
        const std::string maximum = after(block[3], "Time of maximum eclipse: ");
        ASSERT_EQ(maximum.size(), 5u);
        EXPECT_LT(minutes_apart(maximum, c.maximum_ut), 10.0);
        EXPECT_EQ(block[4], c.kind);
        EXPECT_EQ(block[5],
                  std::string("Eclipse is visible in the ") + c.hemisphere + " hemisphere");
    }
    // 1990-2030 has two to five solar eclipses a year (Espenak: 95).
    const auto count = std::count_if(all.begin(), all.end(), [](const std::string& line) {
        return line.rfind("Solar eclipse on ", 0) == 0;
    });
    EXPECT_GE(count, 90);
    EXPECT_LE(count, 96);
    EXPECT_TRUE(is_page_break(all.back().c_str()));
}

TEST_F(EclipseTest, TotalLunarEclipseShowsFiveContactsInTimeOrder) {
    report_eclipses(*surface, shell_run_control(), GREENWICH, true, 2000, 2000, buffer,
                    PHASE_LUNAR_ECLIPSES, false);
    const std::vector<std::string> block = block_of(lines(), "01/21/2000");
    ASSERT_EQ(block.size(), 9u);
    EXPECT_EQ(block[0], "Lunar eclipse on 01/21/2000");
    EXPECT_EQ(block[1].substr(0, 11), "Moon rise: ");
    EXPECT_EQ(block[2].substr(0, 11), "Moon set:  ");
    // Umbral magnitude 1.325 (Espenak, NASA "Five Millennium Catalog of
    // Lunar Eclipses").
    EXPECT_EQ(block[3], "Magnitude:  1.33");
    // Contacts U1 03:01, U2 04:05, greatest 04:44, U3 05:22, U4 06:25 UT
    // (same source).
    const struct {
        const char* label;
        double ut;
    } contacts[] = {
        {"Partial phase begins:    ", 3.0 + 1.0 / 60},
        {"Total phase begins:      ", 4.0 + 5.0 / 60},
        {"Time of maximum eclipse: ", 4.0 + 44.0 / 60},
        {"Total phase ends:        ", 5.0 + 22.0 / 60},
        {"Partial phase ends:      ", 6.0 + 25.0 / 60},
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(contacts[k].label);
        const std::string time = after(block[4 + k], contacts[k].label);
        ASSERT_EQ(time.size(), 5u);
        EXPECT_LT(minutes_apart(time, contacts[k].ut), 10.0);
    }
}

TEST_F(EclipseTest, PartialLunarEclipseHasNoTotalPhase) {
    // 1999 July 28: umbral magnitude 0.397, greatest eclipse 11:34 UT.
    report_eclipses(*surface, shell_run_control(), GREENWICH, true, 1999, 1999, buffer,
                    PHASE_LUNAR_ECLIPSES, false);
    const std::vector<std::string> block = block_of(lines(), "07/28/1999");
    ASSERT_EQ(block.size(), 7u);
    EXPECT_EQ(block[3], "Magnitude:  0.40");
    EXPECT_EQ(block[4].substr(0, 25), "Partial phase begins:    ");
    EXPECT_LT(minutes_apart(after(block[5], "Time of maximum eclipse: "), 11.0 + 34.0 / 60), 10.0);
    EXPECT_EQ(block[6].substr(0, 25), "Partial phase ends:      ");
}

TEST_F(EclipseTest, YearWithoutUmbralLunarEclipse) {
    // 2002 had three penumbral lunar eclipses and no umbral one.
    report_eclipses(*surface, shell_run_control(), GREENWICH, true, 2002, 2002, buffer,
                    PHASE_LUNAR_ECLIPSES, false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].substr(0, 22), "Greenwich             ");
    EXPECT_EQ(all[1].substr(0, 15), "Local Time = UT");
    EXPECT_EQ(all[2], "");
    EXPECT_EQ(all[3], centred("Lunar Eclipse Report for 2002"));
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all[6], "\f");
}

TEST_F(EclipseTest, ContactsAcrossLocalMidnight) {
    // New York time (UT - 5): the eclipse of 2000 January 21 begins on the
    // evening of the 20th and ends after midnight; it is dated by its
    // maximum, 23:4x on the 20th.
    const Location new_york = make_site("New York", 40.7142, -74.0064, -5.0);
    report_eclipses(*surface, shell_run_control(), new_york, true, 2000, 2000, buffer,
                    PHASE_LUNAR_ECLIPSES, false);
    const std::vector<std::string> block = block_of(lines(), "01/20/2000");
    ASSERT_EQ(block.size(), 9u);
    const std::string begins = after(block[4], "Partial phase begins:    ");
    const std::string maximum = after(block[6], "Time of maximum eclipse: ");
    const std::string ends = after(block[8], "Partial phase ends:      ");
    EXPECT_EQ(begins.substr(0, 2), "22");
    EXPECT_EQ(maximum.substr(0, 2), "23");
    EXPECT_EQ(ends.substr(0, 3), " 1:");
}

TEST_F(EclipseTest, MaximumOnTheFirstOfJanuaryOfTheNextYear) {
    // The new moon of 1404 December 31, 23:57 (mean, Greenwich) brings an
    // eclipse whose maximum falls on 1405 January 1: it is reported in the
    // 1405 report, with the date of its maximum, and not in the 1404 one.
    report_eclipses(*surface, shell_run_control(), GREENWICH, false, 1404, 1404, buffer,
                    PHASE_SOLAR_ECLIPSES, false);
    EXPECT_TRUE(block_of(lines(), "01/01/1405").empty());
    EXPECT_EQ(block_of(lines(), "01/12/1404").size(), 6u);
    report_free(buffer);
    report_eclipses(*surface, shell_run_control(), GREENWICH, false, 1405, 1405, buffer,
                    PHASE_SOLAR_ECLIPSES, false);
    EXPECT_EQ(block_of(lines(), "01/01/1405").size(), 6u);
    EXPECT_EQ(block_of(lines(), "06/26/1405").size(), 6u);
}

const Location NEW_YORK = make_site("New York", 40.7142, -74.0064, -5.0);

struct YearEndCase {
    const char* site;  // "Greenwich" or "New York"
    bool lunar;
    int year;          // the year of the local date of maximum
    const char* date;  // that local date
};

// Eclipses with their maximum on 31 December or 1 January, most of them
// with their mean new or full moon on the other side of the year's end on
// the site's clock. The eclipse of 1173 January 1 at Greenwich is that of 1172
// December 31 in New York; the solar eclipse of 2214 December 31 in New
// York falls on 2215 January 1 at Greenwich.
const YearEndCase YEAR_END_CASES[] = {
    {"Greenwich", true, 1676, "01/01/1676"},  {"Greenwich", true, 2810, "12/31/2810"},
    {"Greenwich", true, 1173, "01/01/1173"},  {"New York", true, 1172, "12/31/1172"},
    {"Greenwich", true, 2048, "01/01/2048"},  {"New York", true, 2048, "01/01/2048"},
    {"Greenwich", false, 1805, "01/01/1805"}, {"Greenwich", false, 1842, "12/31/1842"},
    {"Greenwich", false, 2233, "12/31/2233"}, {"New York", false, 1405, "01/01/1405"},
    {"New York", false, 2214, "12/31/2214"},  {"Greenwich", false, 2215, "01/01/2215"},
    {"New York", false, 2605, "12/31/2605"},
};

TEST_F(EclipseTest, AnEclipseBelongsToTheYearOfItsLocalDate) {
    for (const YearEndCase& c : YEAR_END_CASES) {
        SCOPED_TRACE(std::string(c.site) + " " + c.date);
        const Location site = std::string(c.site) == "Greenwich" ? GREENWICH : NEW_YORK;
        for (int year = c.year - 1; year <= c.year + 1; ++year) {
            report_free(buffer);
            report_eclipses(*surface, shell_run_control(), site, c.lunar,
                            static_cast<std::int16_t>(year), static_cast<std::int16_t>(year),
                            buffer, c.lunar ? PHASE_LUNAR_ECLIPSES : PHASE_SOLAR_ECLIPSES, false);
            const std::vector<std::string> all = lines();
            const std::string date_line =
                std::string(c.lunar ? "Lunar" : "Solar") + " eclipse on " + c.date;
            EXPECT_EQ(std::count(all.begin(), all.end(), date_line), year == c.year ? 1 : 0)
                << year;

            // The Calendar's marks of the year hold it in the same year.
            MoonPhaseList phases;
            EclipseMarkList marks;
            find_year_eclipses(*surface, shell_run_control(), static_cast<std::int16_t>(year), site,
                               phases, marks, PHASE_CALENDAR, false, 0.0, 0.1);
            const int month = std::stoi(std::string(c.date).substr(0, 2));
            const int day = std::stoi(std::string(c.date).substr(3, 2));
            int marked = 0;
            for (int k = 0; k < marks.count; ++k) {
                const CalendarDate d =
                    calendar_from_jd(marks.marks[k].maximum + site.time_zone / 24.0);
                if (marks.marks[k].kind == (c.lunar ? ECLIPSE_LUNAR : ECLIPSE_SOLAR) &&
                    d.year == c.year && d.month == month && static_cast<int>(d.day) == day) {
                    ++marked;
                }
            }
            EXPECT_EQ(marked, year == c.year ? 1 : 0) << "marks of " << year;
        }
    }
}

// The eclipse blocks of a report: its lines after the title and the two
// empty lines below it, without the page break.
std::vector<std::string> eclipse_blocks(const std::vector<std::string>& lines) {
    std::vector<std::string> body(lines.begin() + 6, lines.end());
    if (!body.empty() && is_page_break(body.back().c_str())) {
        body.pop_back();
    }
    return body;
}

TEST_F(EclipseTest, YearsOfARangeReportAreThoseOfSingleYears) {
    const struct {
        const Location* site;
        bool lunar;
        int first, last;
    } cases[] = {
        {&GREENWICH, true, 1675, 1677},
        {&GREENWICH, true, 2809, 2811},
        {&NEW_YORK, false, 2213, 2216},
        {&NEW_YORK, true, 1171, 1174},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + (c.lunar ? " lunar" : " solar"));
        const int phase = c.lunar ? PHASE_LUNAR_ECLIPSES : PHASE_SOLAR_ECLIPSES;
        std::vector<std::string> joined;
        for (int year = c.first; year <= c.last; ++year) {
            report_free(buffer);
            report_eclipses(*surface, shell_run_control(), *c.site, c.lunar,
                            static_cast<std::int16_t>(year), static_cast<std::int16_t>(year),
                            buffer, phase, false);
            const std::vector<std::string> single = eclipse_blocks(lines());
            joined.insert(joined.end(), single.begin(), single.end());
        }
        report_free(buffer);
        report_eclipses(*surface, shell_run_control(), *c.site, c.lunar,
                        static_cast<std::int16_t>(c.first), static_cast<std::int16_t>(c.last),
                        buffer, phase, false);
        EXPECT_FALSE(joined.empty());
        EXPECT_EQ(eclipse_blocks(lines()), joined);
    }
}

TEST_F(EclipseTest, MarksOfTheYearForTheCalendar) {
    MoonPhaseList phases;
    EclipseMarkList marks;
    find_year_eclipses(*surface, shell_run_control(), 2000, GREENWICH, phases, marks,
                       PHASE_CALENDAR, false, 0.0, 0.1);
    // 2000: total lunar eclipses on January 21 and July 16, partial solar
    // eclipses on February 5, July 1, July
    // 31 and December 25; lunar marks first.
    const struct {
        std::uint8_t kind;
        int month, day;
    } expected[] = {
        {ECLIPSE_LUNAR, 1, 21}, {ECLIPSE_LUNAR, 7, 16}, {ECLIPSE_SOLAR, 2, 5},
        {ECLIPSE_SOLAR, 7, 1},  {ECLIPSE_SOLAR, 7, 31}, {ECLIPSE_SOLAR, 12, 25},
    };
    ASSERT_EQ(marks.count, 6);
    for (int k = 0; k < 6; ++k) {
        const CalendarDate d = calendar_from_jd(marks.marks[k].maximum);
        EXPECT_EQ(marks.marks[k].kind, expected[k].kind) << k;
        EXPECT_EQ(d.month, expected[k].month) << k;
        EXPECT_EQ(static_cast<int>(d.day), expected[k].day) << k;
    }
    EXPECT_EQ(buffer.line_count, 0);
}

TEST_F(EclipseTest, StopsBetweenYearsAndOnEscape) {
    // Stop chosen during the second year's scan, which does not poll: the
    // second year is finished, the third never begun, no page break.
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) {
        shown.push_back(text);
        if (shown.size() == 250) {
            Message stop;
            stop.kind = MessageKind::command;
            stop.wparam = STOP_COMMAND;
            desk.post_message(stop);
        }
    });
    report_eclipses(*surface, shell_run_control(), GREENWICH, false, 2000, 2002, buffer,
                    PHASE_SOLAR_ECLIPSES, false);
    std::vector<std::string> all = lines();
    EXPECT_FALSE(block_of(all, "12/25/2000").empty());
    EXPECT_FALSE(block_of(all, "12/14/2001").empty());
    EXPECT_TRUE(block_of(all, "06/10/2002").empty());
    EXPECT_FALSE(is_page_break(all.back().c_str()));
    // The progress of three years, a third each: 200 steps of the first,
    // the second's from 33.33%, nothing of the third.
    ASSERT_EQ(shown.size(), 400u);
    EXPECT_EQ(shown[0].substr(19, 7), "  0.00%");
    EXPECT_EQ(shown[200].substr(19, 7), " 33.33%");

    // Esc in the first scan: site lines and title only.
    report_free(buffer);
    desk.run_pending();
    reset_shell_state();
    at_progress(5, [&] { desk.press_key(KEY_ESCAPE); });
    report_eclipses(*surface, shell_run_control(), GREENWICH, false, 2000, 2000, buffer,
                    PHASE_SOLAR_ECLIPSES, false);
    all = lines();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[3], centred("Solar Eclipse Report for 2000"));
    EXPECT_EQ(shell().stop_requested, 1);
}

}  // namespace
}  // namespace obk::testing
