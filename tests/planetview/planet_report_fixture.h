// What the planet report tests share: the report fixture of the engine
// tests, a site at Greenwich, reading a report's dates back, collecting
// the progress line's percentages and stopping a generator mid-way.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../reports/report_fixture.h"
#include "astro/calendar.h"
#include "astro/planets.h"

namespace obk::testing {

// The Royal Observatory, on the meridian, at UT.
inline Location greenwich(double time_zone = 0.0) {
    Location site;
    std::strncpy(site.name, "Greenwich", sizeof site.name - 1);
    site.lat_hemisphere = LAT_NORTH;
    site.lon_hemisphere = LON_EAST;
    site.latitude = 51.0 + 28.0 / 60.0 + 38.0 / 3600.0;
    site.longitude = 0.0;
    site.time_zone = time_zone;
    site.elevation = 46;
    return site;
}

// The Julian Day of the "MM/DD/YYYY" date (the default regional format)
// at the start of `text`, plus `hours`; 0 when it is no such date.
inline JulianDay date_at(const std::string& text, double hours = 0.0) {
    int month = 0;
    int day = 0;
    int year = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d", &month, &day, &year) != 3) {
        return 0.0;
    }
    return julian_day(day + hours / 24.0, static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year));
}

// A title or name centred in 80 columns as the reports centre them.
inline std::string centred(const std::string& text) {
    return std::string(static_cast<std::size_t>((80 - static_cast<int>(text.size())) / 2), ' ') +
           text;
}

class PlanetReportTest : public ReportTest {
protected:
    // The percentage of every progress line drawn from now on.
    void collect_percentages() {
        set_progress_listener(
            [this](const std::string& text) { percentages.push_back(text.substr(19, 7)); });
    }

    // Stop (Esc) is posted at the `step`-th progress line; the generator
    // sees it at its next poll.
    void stop_at_progress(int step) {
        open_window(30, 8, 80, false);
        set_progress_listener([this, step](const std::string&) {
            if (++progress_steps == step) {
                desk.post_message(Message{MessageKind::command, STOP_COMMAND, 0, 0, 0});
            }
        });
    }

    // The lines after the first line equal to `line`.
    std::vector<std::string> lines_after(const std::string& line) const {
        const std::vector<std::string> text = lines();
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (text[k] == line) {
                return {text.begin() + static_cast<long>(k) + 1, text.end()};
            }
        }
        return {};
    }

    std::vector<std::string> percentages;
    int progress_steps = 0;
};

}  // namespace obk::testing
