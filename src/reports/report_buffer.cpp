#include "reports/report_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "format/format.h"
#include "reports/report_strings.h"

namespace obk {

namespace {

constexpr const char* MODULE = "reports";

constexpr int MSG_INTERNAL_ERROR = 690;
constexpr int MSG_NO_REPORT_MEMORY = 696;
constexpr int STR_SITE_LINE = 683;
constexpr int STR_ZONE_LINE = 684;
constexpr int STR_NAMED_ZONE_LINE = 902;
constexpr int STR_DAYLIGHT_SAVING = 903;
constexpr int STR_STANDARD_TIME = 904;
constexpr int STR_PROGRESS = 131;
// The shortest time between two drawings of a changed progress line: about
// 20 a second, faster than the text can be read.
constexpr std::uint32_t PROGRESS_REDRAW_MS = 50;

struct ReportState {
    std::uint32_t progress_clock = 0;  // tick of the last call with fraction 0
    std::function<void(const std::string&)> progress_listener;
    // What the window shows on its bottom row, and since when; not valid
    // before the first drawing and after a paint that may have covered it.
    std::string drawn_progress;
    std::uint32_t drawn_at = 0;
    bool drawn_valid = false;
};

ReportState state;

void grow_storage(ReportBuffer& buffer, std::size_t slots) {
    try {
        buffer.storage.resize(slots * REPORT_SLOT_BYTES, '\0');
    } catch (const std::bad_alloc&) {
        fail_if(true, MSG_NO_REPORT_MEMORY, MODULE, __LINE__);
    } catch (const std::length_error&) {
        fail_if(true, MSG_NO_REPORT_MEMORY, MODULE, __LINE__);
    }
}

Window* main_window() {
    return desktop().main_window();
}

}  // namespace

const char* report_line(const ReportBuffer& buffer, std::int32_t k) {
    return buffer.storage.data() + static_cast<std::size_t>(k) * REPORT_SLOT_BYTES;
}

std::int32_t report_capacity(const ReportBuffer& buffer) {
    return static_cast<std::int32_t>(buffer.storage.size() / REPORT_SLOT_BYTES);
}

bool is_page_break(const char* line) {
    return line[0] == PAGE_BREAK_CHAR && line[1] == '\0';
}

void report_free(ReportBuffer& buffer) {
    // Swapping with an empty vector gives the memory back, not just the size.
    std::vector<char>().swap(buffer.storage);
    buffer.line_count = 0;
    buffer.top_line = 0;
    buffer.first_column = 0;
}

void report_append(DrawSurface& surface, const std::string& line, ReportBuffer& buffer) {
    fail_if(line.size() > static_cast<std::size_t>(REPORT_LINE_WIDTH), MSG_INTERNAL_ERROR, MODULE,
            __LINE__);
    // The text ends at its first NUL as it will when read back from its slot.
    const std::size_t length = std::strlen(line.c_str());

    if (buffer.line_count == 0 || buffer.storage.empty()) {
        grow_storage(buffer, REPORT_BLOCK_LINES);
    } else if ((buffer.line_count + 1) % REPORT_BLOCK_LINES == 0) {
        grow_storage(buffer,
                     static_cast<std::size_t>((buffer.line_count + 1) / REPORT_BLOCK_LINES) *
                             REPORT_BLOCK_LINES +
                         REPORT_BLOCK_LINES);
    }
    char* slot =
        buffer.storage.data() + static_cast<std::size_t>(buffer.line_count) * REPORT_SLOT_BYTES;
    std::memcpy(slot, line.c_str(), length);
    slot[length] = '\0';
    buffer.line_count += 1;

    Window* window = main_window();
    if (window == nullptr || window->is_minimised()) {
        return;
    }
    const int height = line_height(surface);
    const long y = static_cast<long>(buffer.line_count) * height;
    if (y <= window->client_size().height - 2L * height && !is_page_break(slot)) {
        surface.dc.text_out(char_width(surface), static_cast<int>(y), slot);
    }
}

void report_page_break(DrawSurface& surface, ReportBuffer& buffer) {
    report_append(surface, PAGE_BREAK_LINE, buffer);
}

void report_site_header(DrawSurface& surface, const Location& location, ReportBuffer& buffer) {
    char name[sizeof location.name + 1] = {};
    std::memcpy(name, location.name, sizeof location.name);
    const std::string latitude = format_dms(location.latitude, true);
    const std::string longitude = format_dms(location.longitude, true);
    report_append(surface,
                  fill_string(STR_SITE_LINE, name, latitude.c_str(),
                              direction_letter(location.lat_hemisphere), longitude.c_str(),
                              direction_letter(location.lon_hemisphere)),
                  buffer);
    if (location.zone) {
        // The zone's name and whether its present rules keep daylight
        // saving time; the times below follow the rules of their own dates.
        const std::string zone_name = location.zone->name();
        const bool dst = location.zone->has_daylight_saving();
        std::string line =
            fill_string(STR_NAMED_ZONE_LINE, zone_name.c_str(),
                        load_string(dst ? STR_DAYLIGHT_SAVING : STR_STANDARD_TIME).c_str(),
                        static_cast<int>(location.elevation));
        line.resize(std::min(line.size(), static_cast<std::size_t>(REPORT_LINE_WIDTH)));
        report_append(surface, line, buffer);
        report_append(surface, "", buffer);
        return;
    }
    const std::string zone = format_fixed(std::fabs(location.time_zone), 3, 2);
    report_append(surface,
                  fill_string(STR_ZONE_LINE, location.time_zone < 0.0 ? '-' : '+', zone.c_str(),
                              static_cast<int>(location.elevation)),
                  buffer);
    report_append(surface, "", buffer);
}

void report_month_span_heading(DrawSurface& surface, const Location& location, int title,
                               std::int16_t first_month, std::int16_t last_month, std::int16_t year,
                               ReportBuffer& buffer) {
    report_site_header(surface, location, buffer);
    std::string line = fill_string(title, format_month_span(first_month, last_month, year).c_str());
    centre_line(line);
    report_append(surface, line, buffer);
}

std::string progress_text(double fraction, bool estimate, double remaining_ms) {
    const std::string percent = format_fixed(fraction * 100.0, 3, 2);
    std::string minutes = "   ";
    std::string seconds = "  ";
    if (estimate) {
        // The mapped fraction of the last Almanac section can pass 1 by a
        // rounding step; no time is left then.
        const long s = std::max(0L, static_cast<long>(std::ceil(remaining_ms / 1000.0)));
        char text[24];
        std::snprintf(text, sizeof text, "%ld", s / 60);
        minutes = text;
        std::snprintf(text, sizeof text, "%02ld", s % 60);
        seconds = text;
    }
    return fill_string(STR_PROGRESS, percent.c_str(), minutes.c_str(), seconds.c_str());
}

void report_progress(DrawSurface& surface, int phase, bool almanac, double fraction) {
    if (almanac && phase >= 1 && phase <= 13) {
        const float low = ALMANAC_PHASE_BOUNDS[phase - 1];
        const float high = ALMANAC_PHASE_BOUNDS[phase];
        fraction = low + (high - low) * fraction;
    }
    Desktop& d = desktop();
    const std::uint32_t now = d.tick_count();
    if (fraction == 0.0) {
        state.progress_clock = now;
    }
    std::uint32_t elapsed = now - state.progress_clock;
    if (now < state.progress_clock) {
        elapsed = (UINT32_MAX - state.progress_clock) + now;
    }
    const bool estimate = fraction > 0.0;
    const double remaining =
        estimate ? static_cast<double>(elapsed) / fraction * (1.0 - fraction) : 0.0;

    Window* window = d.main_window();
    const bool drawn = window != nullptr && !window->is_minimised();
    if (!drawn && !state.progress_listener) {
        return;
    }
    const bool edge = fraction <= 0.0 || fraction >= 1.0;
    if (drawn && !state.progress_listener && state.drawn_valid && !edge &&
        now - state.drawn_at < PROGRESS_REDRAW_MS) {
        return;  // too soon to draw again: not even the text is needed
    }
    const std::string text = progress_text(fraction, estimate, remaining);
    if (state.progress_listener) {
        state.progress_listener(text);
    }
    if (!drawn) {
        return;
    }
    // The line is drawn again only when its text changed, at most every
    // PROGRESS_REDRAW_MS, except at the start and the end of the work and
    // after a paint: what a person can see is the same as drawing each one.
    if (state.drawn_valid) {
        if (text == state.drawn_progress) {
            return;
        }
        if (!edge && now - state.drawn_at < PROGRESS_REDRAW_MS) {
            return;
        }
    }
    state.drawn_progress = text;
    state.drawn_at = now;
    state.drawn_valid = true;
    const Size client = window->client_size();
    const int height = line_height(surface);
    const int width = char_width(surface);
    const int top = client.height - height;
    const Rgb background = d.system_colour(SystemColour::window);
    fill_rect(surface, width * (static_cast<int>(text.size()) + 1), top, client.width,
              client.height, background, background);
    surface.dc.text_out(width, top, text);
}

double progress_fraction(double lo, double hi, double x) {
    return hi > lo ? (x - lo) / (hi - lo) : 1.0;
}

double nested_progress_fraction(std::int32_t x1, std::int32_t lo1, std::int32_t hi1,
                                std::int32_t x2, std::int32_t lo2, std::int32_t hi2,
                                std::int32_t x3, std::int32_t lo3, std::int32_t hi3) {
    const auto shift = [](std::int32_t& x, std::int32_t lo, std::int32_t& hi) {
        if (lo != 1) {
            x = x - lo + 1;
            hi = hi - lo + 1;
        }
    };
    shift(x1, lo1, hi1);
    shift(x2, lo2, hi2);
    shift(x3, lo3, hi3);
    const std::int32_t done = (x1 - 1) * hi2 * hi3 + (x2 - 1) * hi3 + x3 - 1;
    const std::int32_t last = hi1 * hi2 * hi3 - 1;
    // A single step in every loop leaves nothing to divide by: it is all the
    // work, as progress_fraction counts an empty range.
    if (last <= 0) {
        return 1.0;
    }
    return static_cast<double>(done) / static_cast<double>(last);
}

void progress_line_covered() {
    state.drawn_valid = false;
}

void set_progress_listener(std::function<void(const std::string&)> listener) {
    state.progress_listener = std::move(listener);
}

void reset_report_state() {
    state = ReportState{};
}

}  // namespace obk
