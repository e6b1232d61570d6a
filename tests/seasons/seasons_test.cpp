// The Seasons report, run on the in-memory desktop as the shell runs it.
#include <cmath>
#include <string>
#include <vector>

#include "../eclipses/generator_fixture.h"
#include "reports/seasons_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using SeasonsTest = GeneratorTest;

const Location GREENWICH = make_site("Greenwich", 51.4779, 0.0, 0.0);

// Minutes between "hh:mm" (hours may have a leading blank) and hours.
double minutes_apart(const std::string& hh_mm, double hours) {
    const int h = std::stoi(hh_mm.substr(0, 2));
    const int m = std::stoi(hh_mm.substr(3, 2));
    return std::fabs(h * 60 + m - hours * 60.0);
}

TEST_F(SeasonsTest, FiveYearsAgainstThePublishedInstants) {
    report_seasons(*surface, shell_run_control(), 1991, 1995, GREENWICH, buffer, PHASE_SEASONS,
                   false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 4u + 2u + 5u * 5u + 1u);
    EXPECT_EQ(all[0].substr(0, 22), "Greenwich             ");
    EXPECT_EQ(all[1].substr(0, 15), "Local Time = UT");
    EXPECT_EQ(all[2], "");
    EXPECT_EQ(all[3], "");
    EXPECT_EQ(all[4], centred("Seasons Report for 1991 to 1995"));
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all.back(), "\f");

    // Equinoxes and solstices 1991-1995, UT (U.S. Naval Observatory, "Earth's
    // Seasons"); the Sun theory is good to a few minutes.
    const struct {
        const char* date;
        double ut;
    } published[5][4] = {
        {{"03/21/1991", 3 + 2 / 60.0},
         {"06/21/1991", 21 + 19 / 60.0},
         {"09/23/1991", 12 + 48 / 60.0},
         {"12/22/1991", 8 + 54 / 60.0}},
        {{"03/20/1992", 8 + 48 / 60.0},
         {"06/21/1992", 3 + 14 / 60.0},
         {"09/22/1992", 18 + 43 / 60.0},
         {"12/21/1992", 14 + 43 / 60.0}},
        {{"03/20/1993", 14 + 41 / 60.0},
         {"06/21/1993", 9 + 0 / 60.0},
         {"09/23/1993", 0 + 22 / 60.0},
         {"12/21/1993", 20 + 26 / 60.0}},
        {{"03/20/1994", 20 + 28 / 60.0},
         {"06/21/1994", 14 + 48 / 60.0},
         {"09/23/1994", 6 + 19 / 60.0},
         {"12/22/1994", 2 + 23 / 60.0}},
        {{"03/21/1995", 2 + 14 / 60.0},
         {"06/21/1995", 20 + 34 / 60.0},
         {"09/23/1995", 12 + 13 / 60.0},
         {"12/22/1995", 8 + 17 / 60.0}},
    };
    const char* events[4] = {"MEQ", "JSO", "SEQ", "DSO"};
    const char* seasons[4] = {"Winter", "Spring", "Summer", "Autumn"};
    for (int y = 0; y < 5; ++y) {
        for (int k = 0; k < 4; ++k) {
            const std::string& line = all[static_cast<std::size_t>(6 + 5 * y + k)];
            SCOPED_TRACE(line);
            // "MEQ: 03/21/1991  3:02    Winter Length:     89.00 days"
            ASSERT_EQ(line.size(), 54u);
            EXPECT_EQ(line.substr(0, 5), std::string(events[k]) + ": ");
            EXPECT_EQ(line.substr(5, 10), published[y][k].date);
            EXPECT_LT(minutes_apart(line.substr(16, 5), published[y][k].ut), 5.0);
            EXPECT_EQ(line.substr(21, 4 + 6 + 9), "    " + std::string(seasons[k]) + " Length: ");
            EXPECT_EQ(line.substr(49), " days");
        }
        EXPECT_EQ(all[static_cast<std::size_t>(6 + 5 * y + 4)], "");
    }
    // Season lengths from the published instants of 1991: winter (to the
    // March equinox of 1992) 88.996, spring 92.762, summer 93.645, autumn
    // 89.838 days.
    const double lengths[4] = {88.996, 92.762, 93.645, 89.838};
    for (int k = 0; k < 4; ++k) {
        const std::string& line = all[static_cast<std::size_t>(6 + k)];
        EXPECT_EQ(line.substr(40, 3), "   ");
        EXPECT_NEAR(std::stod(line.substr(40, 9)), lengths[k], 0.015) << line;
    }
}

TEST_F(SeasonsTest, SingleYearEastOfGreenwich) {
    // 1993 December 21, 20:26 UT is December 22, 1:26 at UT + 5.
    const Location tashkent = make_site("Tashkent", 41.3, 69.27, 5.0);
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_seasons(*surface, shell_run_control(), 1993, 1993, tashkent, buffer, PHASE_SEASONS,
                   false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[1].substr(0, 26), "Local Time = UT +   5.00 h");
    EXPECT_EQ(all[4], centred("Seasons Report for 1993"));
    EXPECT_EQ(all[9].substr(0, 15), "DSO: 12/22/1993");
    EXPECT_LT(minutes_apart(all[9].substr(16, 5), 1 + 26 / 60.0), 5.0);
    EXPECT_EQ(all[10], "");
    EXPECT_EQ(all[11], "\f");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].substr(19, 7), "100.00%");
}

TEST_F(SeasonsTest, StopBetweenYearsKeepsTheFinishedYears) {
    at_progress(3, [&] {
        Message stop;
        stop.kind = MessageKind::command;
        stop.wparam = STOP_COMMAND;
        desk.post_message(stop);
    });
    report_seasons(*surface, shell_run_control(), 1991, 1995, GREENWICH, buffer, PHASE_SEASONS,
                   false);
    // Progress 1 is the start, 2 and 3 the first two years; the Stop is
    // seen at the poll before the third.
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 6u + 2u * 5u);
    EXPECT_EQ(all.back(), "");
    EXPECT_EQ(all[11].substr(0, 15), "MEQ: 03/20/1992");
}

TEST_F(SeasonsTest, RegionalFormatsShapeDatesTimesAndLengths) {
    desk.set_profile_string("intl", "sShortDate", "dd.MM.yyyy");
    desk.set_profile_string("intl", "sTime", ".");
    desk.set_profile_string("intl", "sDecimal", ",");
    reset_format_settings();
    report_seasons(*surface, shell_run_control(), 1991, 1991, GREENWICH, buffer, PHASE_SEASONS,
                   false);
    const std::string line = lines()[6];
    EXPECT_EQ(line.substr(0, 21), "MEQ: 21.03.1991  3.02");
    EXPECT_EQ(line.substr(40, 9), "    89,00");
}

TEST_F(SeasonsTest, SouthernSitesNameTheirOwnSeasons) {
    // At Sydney the December solstice begins summer and the June solstice
    // ends autumn; each line still carries the season its event ends (the
    // March line the one that begins at December's solstice).
    const Location sydney = make_site("Sydney", -33.8667, 151.2, 10.0);
    report_seasons(*surface, shell_run_control(), 2024, 2024, sydney, buffer, PHASE_SEASONS, false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 12u);
    const char* names[4] = {"Summer", "Autumn", "Winter", "Spring"};
    for (int k = 0; k < 4; ++k) {
        const std::string& line = all[static_cast<std::size_t>(6 + k)];
        EXPECT_EQ(line.substr(25, 15), std::string(names[k]) + " Length: ") << line;
    }
}

}  // namespace
}  // namespace obk::testing
