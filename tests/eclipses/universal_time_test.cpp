// Phase and eclipse instants are universal time: the lunation theory's
// dynamical time less the program's delta T (30 minutes in the year 1000).
#include <cmath>

#include "astro/calendar.h"
#include "generator_fixture.h"
#include "reports/eclipse_search.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using UniversalTimeTest = GeneratorTest;

// Julian Days, UT. Phases: PyEphem 4.1.4 next_new_moon / next_full_moon
// from January 1 (its delta T is 26 minutes in 1000). Eclipse: Astronomy
// Engine 2.1.19 SearchGlobalSolarEclipse, peak.ut + 2451545.
constexpr double NEW_MOON_1000 = 2086316.1298898;
constexpr double FULL_MOON_1000 = 2086330.3475066;
constexpr double NEW_MOON_2024 = 2460320.9981694;
constexpr double FULL_MOON_2024 = 2460335.2457994;
constexpr double TOTAL_SOLAR_1000 = 2086404.867623;

const MoonPhaseEvent* first_after(const MoonPhaseList& phases, int phase, JulianDay after) {
    for (int k = 0; k < phases.count; ++k) {
        const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
        if (e.phase == phase && e.true_time > after) {
            return &e;
        }
    }
    return nullptr;
}

TEST_F(UniversalTimeTest, PhasesAgainstPyEphem) {
    const struct {
        int year;
        int phase;
        double ut;
        double minutes;  // the theory's own error, with delta T models apart
    } cases[] = {
        {1000, PHASE_NEW_MOON, NEW_MOON_1000, 12.0},
        {1000, PHASE_FULL_MOON, FULL_MOON_1000, 12.0},
        {2024, PHASE_NEW_MOON, NEW_MOON_2024, 3.0},
        {2024, PHASE_FULL_MOON, FULL_MOON_2024, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        MoonPhaseList phases;
        scan_moon_phases(*surface, shell_run_control(), static_cast<std::int16_t>(c.year), phases,
                         PHASE_LUNAR_ECLIPSES, false, 0.0, 1.0);
        const MoonPhaseEvent* e =
            first_after(phases, c.phase, julian_day(1.0, 1, static_cast<std::int16_t>(c.year)));
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR((e->true_time - c.ut) * 1440.0, 0.0, c.minutes);
    }
}

TEST_F(UniversalTimeTest, EclipseMaximumAgainstAstronomyEngine) {
    MoonPhaseList phases;
    EclipseMarkList marks;
    find_year_eclipses(*surface, shell_run_control(), 1000,
                       make_site("Greenwich", 51.4779, 0.0, 0.0), phases, marks,
                       PHASE_SOLAR_ECLIPSES, false, 0.0, 1.0);
    const EclipseMark* found = nullptr;
    for (int k = 0; k < marks.count; ++k) {
        const EclipseMark& m = marks.marks[static_cast<std::size_t>(k)];
        if (m.kind == ECLIPSE_SOLAR && std::fabs(m.maximum - TOTAL_SOLAR_1000) < 0.5) {
            found = &m;
        }
    }
    ASSERT_NE(found, nullptr);
    // Left in dynamical time it would be half an hour late.
    EXPECT_NEAR((found->maximum - TOTAL_SOLAR_1000) * 1440.0, 0.0, 8.0);
}

}  // namespace
}  // namespace obk::testing
