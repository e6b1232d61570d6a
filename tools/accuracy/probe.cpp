// orbisk_probe: the program's own raw results for the accuracy tools. Reads
// one request a line on standard input and writes one answer a line:
//   sun JD | moon JD | planet BODY JD | jupiter JD      (JD in UT)
//   seasons YEAR | phases YEAR | deltat YEAR        (delta T in seconds)
//   riseset BODY LAT LON ZONE YEAR MONTH DAY            (east, north positive)
//   cross ALTITUDE LAT LON ZONE YEAR MONTH DAY          (the Sun's centre)
// Angles in degrees (right ascension too), times as Julian Days (UT) or
// local hours; -1 where an event does not happen.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "astro/calendar.h"
#include "astro/jupiter.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/eclipse_search.h"
#include "shell/main_window.h"
#include "shell/shell_run_control.h"

namespace {

using namespace obk;

struct Moment {
    double hours;
    std::int16_t day, month, year;
};

Moment moment_of(JulianDay jd) {
    const CalendarDate date = calendar_from_jd(jd);
    const double whole = std::floor(date.day);
    return {(date.day - whole) * 24.0, static_cast<std::int16_t>(whole), date.month, date.year};
}

double signed_dec(double dec) {
    return dec > 180.0 ? dec - 360.0 : dec;
}

Location site_of(double latitude, double longitude, double zone) {
    Location location;
    location.latitude = std::fabs(latitude);
    location.lat_hemisphere = latitude < 0.0 ? LAT_SOUTH : LAT_NORTH;
    location.longitude = std::fabs(longitude);
    location.lon_hemisphere = longitude < 0.0 ? LON_WEST : LON_EAST;
    location.time_zone = zone;
    return location;
}

void answer(std::istringstream& in, DrawSurface& surface) {
    std::string what;
    in >> what;
    std::printf("%s", what.c_str());
    if (what == "sun" || what == "moon" || what == "planet" || what == "jupiter") {
        int body = what == "sun" ? BODY_SUN : BODY_MOON;
        if (what == "planet") {
            in >> body;
        }
        JulianDay jd = 0.0;
        in >> jd;
        const Moment m = moment_of(jd);
        double ra = 0.0, dec = 0.0;
        if (what == "sun") {
            double lon = 0.0, r = 0.0, sd = 0.0, anomaly = 0.0;
            sun_position(m.hours, m.day, m.month, m.year, true, &ra, &dec, &lon, &r, &sd, &anomaly);
            std::printf(" %.6f %.6f %.8f %.6f", 15.0 * ra, signed_dec(dec), r, 2.0 * sd * 3600.0);
        } else if (what == "moon") {
            double lon = 0.0, lat = 0.0, parallax = 0.0, sd = 0.0, illuminated = 0.0, u = 0.0;
            moon_position(m.hours, m.day, m.month, m.year, lon, lat, parallax, sd, illuminated, u,
                          ra, dec);
            std::printf(" %.6f %.6f %.6f %.6f", 15.0 * ra, signed_dec(dec), parallax,
                        2.0 * sd * 3600.0);
        } else if (what == "planet") {
            double delta = 0.0, illuminated = 0.0, elongation = 0.0, hlat = 0.0, hlon = 0.0;
            double radius = 0.0;
            planet_position(body, m.hours, m.day, m.month, m.year, true, ra, dec, delta,
                            illuminated, elongation, hlat, hlon, radius);
            std::printf(" %.6f %.6f %.8f %.3f %.4f", 15.0 * ra, signed_dec(dec), delta,
                        planet_magnitude(body, m.hours, m.day, m.month, m.year),
                        planet_angular_diameter(body, m.hours, m.day, m.month, m.year));
        } else {
            SatellitePlaces places;
            jupiter_satellites(jd, places);
            for (const SatellitePlace& p : places) {
                std::printf(" %.5f %.5f", p.x, p.y);
            }
        }
    } else if (what == "deltat") {
        int year = 0;
        in >> year;
        std::printf(" %.3f", delta_t_hours(static_cast<std::int16_t>(year)) * 3600.0);
    } else if (what == "seasons") {
        int year = 0;
        in >> year;
        std::array<JulianDay, 4> jd{};
        equinoxes_solstices(static_cast<std::int16_t>(year), jd);
        for (const JulianDay t : jd) {
            std::printf(" %.6f", t);
        }
    } else if (what == "phases") {
        int year = 0;
        in >> year;
        MoonPhaseList phases;
        EclipseMarkList marks;
        find_year_eclipses(surface, shell_run_control(), static_cast<std::int16_t>(year),
                           site_of(0.0, 0.0, 0.0), phases, marks, 0, false, 0.0, 1.0);
        for (int k = 0; k < phases.count; ++k) {
            const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
            std::printf(" p%d:%.6f", e.phase, e.true_time);
        }
        for (int k = 0; k < marks.count; ++k) {
            const EclipseMark& e = marks.marks[static_cast<std::size_t>(k)];
            std::printf(" %c:%.6f", e.kind == ECLIPSE_SOLAR ? 's' : 'l', e.maximum);
        }
    } else if (what == "riseset" || what == "cross") {
        double body_or_altitude = 0.0, latitude = 0.0, longitude = 0.0, zone = 0.0;
        int year = 0, month = 0, day = 0;
        in >> body_or_altitude >> latitude >> longitude >> zone >> year >> month >> day;
        double rise = -1.0, set = -1.0;
        const Location where = site_of(latitude, longitude, zone);
        const auto d = static_cast<std::int16_t>(day);
        const auto mo = static_cast<std::int16_t>(month);
        const auto y = static_cast<std::int16_t>(year);
        if (what == "riseset") {
            rise_set(static_cast<int>(body_or_altitude), d, mo, y, &rise, &set, where);
        } else {
            altitude_crossings(BODY_SUN, d, mo, y, body_or_altitude, &rise, &set, where);
        }
        std::printf(" %.6f %.6f", rise, set);
    } else {
        std::printf(" ?");
    }
    std::printf("\n");
}

}  // namespace

int main() {
    HeadlessDesktop desk;
    set_desktop(&desk);
    std::unique_ptr<Picture> picture = desk.create_picture(64, 64, false);
    std::unique_ptr<DeviceContext> context = picture->context();
    DrawSurface surface{*context};
    map_surface(surface, MAP_PIXELS, 64, 64, false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        answer(in, surface);
    }
    std::fflush(stdout);
    set_desktop(nullptr);
    return 0;
}
