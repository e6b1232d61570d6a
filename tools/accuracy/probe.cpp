// orbisk_probe: the program's own raw results for the accuracy tools. Reads
// one request a line on standard input and writes one answer a line:
//   sun JD | moon JD | planet BODY JD | jupiter JD      (JD in UT)
//   seasons YEAR | phases YEAR | deltat YEAR        (delta T in seconds)
//   riseset BODY LAT LON ZONE YEAR MONTH DAY            (east, north positive)
//   cross ALTITUDE LAT LON ZONE YEAR MONTH DAY          (the Sun's centre)
//   eclipses YEAR                  "l:TYPE:JD:PARTIAL:TOTAL" (semi-durations,
//                                  minutes) and "s:TYPE:JD", as the reports
//   moonapsides YEAR               "a|p:JD:KM" (apogee, perigee)
//   planetapsides FIRST LAST       "BODY:q|Q:JD" (perihelion, aphelion)
//   conjopp YEAR                   "BODY:c|i|s|o:JD" (conjunction, inferior,
//                                  superior, opposition)
// The reports are made at Greenwich with the zone 0: their dates are UT.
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
#include <variant>
#include <vector>

#include "astro/calendar.h"
#include "astro/jupiter.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/conj_opp_report.h"
#include "reports/eclipse_search.h"
#include "reports/moon_apsides_report.h"
#include "reports/planet_apsides_report.h"
#include "shell/main_window.h"
#include "shell/shell_run_control.h"

namespace {

using namespace obk;

// A date split the way the position routines take it: hours of the day apart from the whole day,
// month and year.
struct Moment {
    double hours;
    std::int16_t day, month, year;
};

// The calendar day carries the time as its fraction. JD 2451545.25 is January 1.75, 2000, which
// gives day 1 and 0.75 * 24 = 18 hours. No time scale is changed, so UT stays UT.
Moment moment_of(JulianDay jd) {
    const CalendarDate date = calendar_from_jd(jd);
    const double whole = std::floor(date.day);
    return {(date.day - whole) * 24.0, static_cast<std::int16_t>(whole), date.month, date.year};
}

// Brings a declination given on a 0 to 360 circle back to a signed angle: 350 becomes -10, while
// 20 stays as it is.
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

// The UT Julian Day of a record's field, or -1 when it has none.
double field_jd(const Record& record, const char* name) {
    const RecordValue* value = record.find(name);
    // get_if gives null for a value of another type, so a missing field and a field that is no
    // Instant both end as -1.
    const Instant* instant = value ? std::get_if<Instant>(value) : nullptr;
    return instant ? instant->jd_ut : -1.0;
}

// A number may be stored as a Number or as a whole std::int64_t, and both are accepted. Anything
// else, or no field, gives -1.
double field_number(const Record& record, const char* name) {
    const RecordValue* value = record.find(name);
    if (const Number* number = value ? std::get_if<Number>(value) : nullptr) {
        return number->value;
    }
    if (const std::int64_t* whole = value ? std::get_if<std::int64_t>(value) : nullptr) {
        return static_cast<double>(*whole);
    }
    return -1.0;
}

std::string field_text(const Record& record, const char* name) {
    const RecordValue* value = record.find(name);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    // The dash keeps the place of a missing text, so the parts between the colons of an answer do
    // not shift.
    return text ? *text : std::string("-");
}

// The body number of a planet's name in a record.
int body_named(const std::string& name) {
    // The position in this table is the number returned, so the order matters: "Mars" gives 5. The
    // match is exact, including case, and the loop bound below must follow the table's length.
    static const char* const names[] = {"Sun",     "Moon",   "Earth",  "Mercury", "Venus", "Mars",
                                        "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
    for (int k = 0; k < 11; ++k) {
        if (name == names[k]) {
            return k;
        }
    }
    return -1;
}

// The records of one report, made into a buffer of its own.
template <typename Make>
std::vector<Record> report_records(Make make) {
    RecordList list;
    ReportBuffer buffer;
    // The list has to be attached before the report is made, since the records are collected
    // through this pointer. They are returned as a copy, because list and buffer end with this
    // call.
    buffer.records = &list;
    make(buffer);
    return list.records;
}

void answer_report(const std::string& what, std::istringstream& in, DrawSurface& surface) {
    const Location greenwich = site_of(0.0, 0.0, 0.0);
    // The first number is the year, or the first year of the range for planetapsides. It stays 0
    // when the request has none.
    int first = 0;
    in >> first;
    const auto year = static_cast<std::int16_t>(first);
    if (what == "eclipses") {
        MoonPhaseList phases;
        EclipseMarkList marks;
        // One scan of the year's phases serves both passes of the loop below. Lunar eclipses are
        // written before solar ones, so the answer as a whole is not in date order.
        scan_moon_phases(surface, shell_run_control(), year, phases, 0, false, 0.0, 1.0);
        for (const int kind : {ECLIPSE_LUNAR, ECLIPSE_SOLAR}) {
            for (const Record& r : report_records([&](ReportBuffer& buffer) {
                     evaluate_eclipses(surface, year, phases, false, marks, greenwich, kind,
                                       buffer);
                 })) {
                const double maximum = field_jd(r, "maximum");
                if (kind == ECLIPSE_SOLAR) {
                    std::printf(" s:%s:%.6f", field_text(r, "type").c_str(), maximum);
                    // A solar entry has just its type and time, so the semi-durations below are
                    // worked out for lunar eclipses alone.
                    continue;
                }
                // Days from the start of totality to maximum, times 1440, give minutes: 0.025 day
                // is 36. Without a start of totality field_jd gives -1, and subtracting that would
                // yield a huge duration, so 0 is written instead.
                const double total = r.find("total_begins") && field_jd(r, "total_begins") > 0.0
                                         ? (maximum - field_jd(r, "total_begins")) * 1440.0
                                         : 0.0;
                std::printf(" l:%s:%.6f:%.3f:%.3f", field_text(r, "type").c_str(), maximum,
                            (maximum - field_jd(r, "partial_begins")) * 1440.0, total);
            }
        }
    } else if (what == "moonapsides") {
        for (const Record& r : report_records([&](ReportBuffer& buffer) {
                 // Months 1 to 12 cover the whole year.
                 report_moon_apsides(surface, shell_run_control(), greenwich, year, 1, 12, buffer,
                                     0, false);
             })) {
            std::printf(" %c:%.6f:%.0f", r.kind == "apogee" ? 'a' : 'p', field_jd(r, "time"),
                        field_number(r, "distance_km"));
        }
    } else if (what == "planetapsides") {
        int last = 0;
        in >> last;
        SmallSet planets = 0;
        // Adding bodies by counting relies on the body constants being consecutive from BODY_EARTH
        // to BODY_SATURN.
        for (int body = BODY_EARTH; body <= BODY_SATURN; ++body) {
            planets = small_set_add(planets, body);
        }
        for (const Record& r : report_records([&](ReportBuffer& buffer) {
                 report_planet_apsides(surface, shell_run_control(), year,
                                       static_cast<std::int16_t>(last), greenwich, planets, buffer,
                                       0, false);
             })) {
            std::printf(" %d:%c:%.6f", body_named(field_text(r, "planet")),
                        r.kind == "perihelion" ? 'q' : 'Q', field_jd(r, "time"));
        }
    } else {
        // The set starts at Mercury, which leaves out the Earth, the place from which conjunctions
        // and oppositions are seen.
        SmallSet planets = 0;
        for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
            planets = small_set_add(planets, body);
        }
        for (const Record& r : report_records([&](ReportBuffer& buffer) {
                 report_planet_conj_opp(surface, shell_run_control(), year, 1, 12, greenwich,
                                        planets, buffer, 0, false);
             })) {
            // A kind that matches none of the three names is written as a plain conjunction, 'c'.
            const char kind = r.kind == "opposition"             ? 'o'
                              : r.kind == "inferior-conjunction" ? 'i'
                              : r.kind == "superior-conjunction" ? 's'
                                                                 : 'c';
            std::printf(" %d:%c:%.6f", body_named(field_text(r, "planet")), kind,
                        field_jd(r, "time"));
        }
    }
}

// Echoes the request's name, then adds each value after a space and ends the line once, whatever
// the request. A caller can therefore pair answers with requests line by line.
void answer(std::istringstream& in, DrawSurface& surface) {
    std::string what;
    in >> what;
    std::printf("%s", what.c_str());
    if (what == "sun" || what == "moon" || what == "planet" || what == "jupiter") {
        // For planet the body number comes before the Julian Day and replaces this starting value.
        int body = what == "sun" ? BODY_SUN : BODY_MOON;
        if (what == "planet") {
            in >> body;
        }
        JulianDay jd = 0.0;
        in >> jd;
        // The Sun, Moon and planet routines take the split date, while the Jupiter branch uses the
        // Julian Day directly.
        const Moment m = moment_of(jd);
        double ra = 0.0, dec = 0.0;
        if (what == "sun") {
            double lon = 0.0, r = 0.0, sd = 0.0, anomaly = 0.0;
            sun_position(m.hours, m.day, m.month, m.year, true, &ra, &dec, &lon, &r, &sd, &anomaly);
            // Right ascension comes in hours, so 6 h is written as 90 degrees. The semi-diameter
            // in degrees becomes a full diameter in arcseconds: 0.25 gives 2 * 0.25 * 3600 = 1800.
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
            // Magnitude and diameter come from calls of their own, given the same moment as the
            // position so that all the values belong together.
            std::printf(" %.6f %.6f %.8f %.3f %.4f", 15.0 * ra, signed_dec(dec), delta,
                        planet_magnitude(body, m.hours, m.day, m.month, m.year),
                        planet_angular_diameter(body, m.hours, m.day, m.month, m.year));
        } else {
            SatellitePlaces places;
            jupiter_satellites(jd, places);
            // One x and y pair for each satellite, in the order of the array.
            for (const SatellitePlace& p : places) {
                std::printf(" %.5f %.5f", p.x, p.y);
            }
        }
    } else if (what == "deltat") {
        int year = 0;
        in >> year;
        // Hours to seconds: 0.0175 h is 63 s.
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
        // This call fills both lists. The phases are written first, tagged with their phase
        // number, and the eclipse marks follow as 's' or 'l'.
        find_year_eclipses(surface, shell_run_control(), static_cast<std::int16_t>(year),
                           site_of(0.0, 0.0, 0.0), phases, marks, 0, false, 0.0, 1.0);
        // The lists are read up to their count, not to the size of their storage.
        for (int k = 0; k < phases.count; ++k) {
            const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
            std::printf(" p%d:%.6f", e.phase, e.true_time);
        }
        for (int k = 0; k < marks.count; ++k) {
            const EclipseMark& e = marks.marks[static_cast<std::size_t>(k)];
            std::printf(" %c:%.6f", e.kind == ECLIPSE_SOLAR ? 's' : 'l', e.maximum);
        }
    } else if (what == "riseset" || what == "cross") {
        // The first number is a body for riseset and an altitude for cross, so it is read as a
        // double to keep fractions and cast back to a whole number for riseset.
        double body_or_altitude = 0.0, latitude = 0.0, longitude = 0.0, zone = 0.0;
        int year = 0, month = 0, day = 0;
        in >> body_or_altitude >> latitude >> longitude >> zone >> year >> month >> day;
        // Both start at -1, the answer for an event that does not happen.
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
    } else if (what == "eclipses" || what == "moonapsides" || what == "planetapsides" ||
               what == "conjopp") {
        answer_report(what, in, surface);
    } else {
        // An unknown or empty request still gets its line, marked with a question mark.
        std::printf(" ?");
    }
    std::printf("\n");
}

}  // namespace

int main() {
    HeadlessDesktop desk;
    // The desktop is installed before anything is drawn or reported, and removed at the end while
    // desk still exists.
    set_desktop(&desk);
    // The report routines need a surface to work with, so a small picture stands behind it. The
    // surface refers to the context and the context comes from the picture, so they are declared
    // in that order and destroyed in reverse.
    std::unique_ptr<Picture> picture = desk.create_picture(64, 64, false);
    std::unique_ptr<DeviceContext> context = picture->context();
    DrawSurface surface{*context};
    map_surface(surface, MAP_PIXELS, 64, 64, false);
    std::string line;
    while (std::getline(std::cin, line)) {
        // A fresh stream for each line keeps spare or unreadable words from running into the next
        // request.
        std::istringstream in(line);
        answer(in, surface);
    }
    // Output to a pipe is usually held in a buffer, so answers may not appear until here. A caller
    // should send its requests and close the input rather than wait for each answer.
    std::fflush(stdout);
    set_desktop(nullptr);
    return 0;
}
