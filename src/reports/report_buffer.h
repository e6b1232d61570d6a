// The report engine: one buffer of report lines in 81-byte slots grown 100
// at a time, each line echoed and a progress line with the time left drawn
// on the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "astro/site.h"
#include "base/records.h"
#include "drawing/surface.h"

namespace obk {

inline constexpr int REPORT_LINE_WIDTH = 80;
inline constexpr int REPORT_SLOT_BYTES = REPORT_LINE_WIDTH + 1;
inline constexpr int REPORT_BLOCK_LINES = 100;

// The page-break line: the single form-feed character.
inline constexpr char PAGE_BREAK_CHAR = '\f';
inline constexpr const char* PAGE_BREAK_LINE = "\f";

// The lines of the current report with the viewer's scroll position.
// Line k is the NUL-terminated text in slot k, at byte 81 * k of `storage`;
// the storage is empty (absent) while the line count is 0.
struct ReportBuffer {
    std::int32_t line_count = 0;
    std::int32_t top_line = 0;      // the viewer's first line shown
    std::int16_t first_column = 0;  // the viewer's horizontal offset, 0..79
    std::vector<char> storage;      // zero-filled slots of REPORT_SLOT_BYTES
    std::int16_t complete = 0;      // set by the shell once the generator returned
    // Where the generator also hands the values behind its lines (none:
    // only the text is kept).  Not owned.
    RecordSink* records = nullptr;
};

// The text of line k (0 <= k < line_count).
const char* report_line(const ReportBuffer& buffer, std::int32_t k);
// Number of slots the storage holds now.
std::int32_t report_capacity(const ReportBuffer& buffer);
bool is_page_break(const char* line);

// Phase numbers of the report sections, in Almanac order.
inline constexpr int PHASE_INTRODUCTION = 1;
inline constexpr int PHASE_CALENDAR = 2;
inline constexpr int PHASE_SEASONS = 3;
inline constexpr int PHASE_EASTER = 4;
inline constexpr int PHASE_LUNAR_ECLIPSES = 5;
inline constexpr int PHASE_SOLAR_ECLIPSES = 6;
inline constexpr int PHASE_PLANET_VIEW_INFO = 7;
inline constexpr int PHASE_PLANET_APSIDES = 8;
inline constexpr int PHASE_PLANET_CONJ_OPP = 9;
inline constexpr int PHASE_PLANET_DATA = 10;
inline constexpr int PHASE_MOON_APSIDES = 11;
inline constexpr int PHASE_METEOR_SHOWERS = 12;
inline constexpr int PHASE_TWILIGHT = 13;

// Section k of the Almanac (phase k, 1..13) owns the share of the progress
// bar from element k - 1 to element k.  Single precision, as the shares
// have always been stored.
inline constexpr float ALMANAC_PHASE_BOUNDS[14] = {
    0.0f,   0.004f, 0.24f,  0.241f, 0.241f, 0.25f,  0.258f,
    0.443f, 0.451f, 0.789f, 0.791f, 0.962f, 0.989f, 1.0f,
};

// Releases the storage and sets the line count, top line and first column
// to 0; the complete flag is left alone.
void report_free(ReportBuffer& buffer);

// Stores a copy of `line` (at most 80 characters, else fatal 690 and the
// line is not stored) as the next line and echoes it on the main window:
// line n (counting from 1) is drawn on text row n of `surface` (pixel
// mapping with the fixed font) unless it would reach the last two rows,
// is the page-break line, or the window is minimised.
void report_append(DrawSurface& surface, const std::string& line, ReportBuffer& buffer);
void report_page_break(DrawSurface& surface, ReportBuffer& buffer);

// The two site lines (name, latitude and longitude; time zone and
// elevation) and an empty line.
void report_site_header(DrawSurface& surface, const Location& location, ReportBuffer& buffer);

// The site lines, then the title of a report over months `first_month` to
// `last_month` of `year`: string `title` (one %s) filled with the span of
// months, centred.
void report_month_span_heading(DrawSurface& surface, const Location& location, int title,
                               std::int16_t first_month, std::int16_t last_month, std::int16_t year,
                               ReportBuffer& buffer);

// Draws the progress line on the bottom row of the main window: the
// percentage done and the remaining time estimated from the desktop's
// millisecond tick since the last call with fraction 0.  `fraction` is the
// generator's own work done, 0..1; with `almanac` it is mapped into the
// share of section `phase`.
void report_progress(DrawSurface& surface, int phase, bool almanac, double fraction);

// Also hands every progress text to `listener` (none: empty), for front
// ends that show it elsewhere too, such as a terminal; it hears the text
// also while the window is minimised and nothing is drawn.
void set_progress_listener(std::function<void(const std::string&)> listener);

// The text of the progress line for a fraction of the whole work (already
// mapped) and, when there is an estimate, the remaining milliseconds.
std::string progress_text(double fraction, bool estimate, double remaining_ms);

// (x - lo) / (hi - lo) when hi > lo, else 1.
double progress_fraction(double lo, double hi, double x);

// Fraction done of three nested counters, outermost first; each range is
// shifted to start at 1.  Pass (1, 1, 1) for an inner loop a generator lacks.
double nested_progress_fraction(std::int32_t x1, std::int32_t lo1, std::int32_t hi1,
                                std::int32_t x2, std::int32_t lo2, std::int32_t hi2,
                                std::int32_t x3, std::int32_t lo3, std::int32_t hi3);

// Clears the progress clock (tests).
void reset_report_state();

}  // namespace obk
