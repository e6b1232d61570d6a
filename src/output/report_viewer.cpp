#include "output/report_viewer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/errors.h"

namespace obk {

namespace {

constexpr const char* MODULE = "scrltext";
constexpr int MSG_INTERNAL_ERROR = 690;
constexpr int THUMB_RANGE = 360;
// A page step so large that the thumb takes the whole track.
constexpr int MAX_THUMB_PAGE = 1 << 24;

// Whole cells that fit in `extent` pixels.  A window smaller than one cell
// still counts one, so that a line-down or line-right step can never move
// the position past the last line or column.
int whole_cells(int extent, int cell) {
    if (cell <= 0) {
        return 1;
    }
    return std::max(1, extent / cell);
}

int thumb_to_position(int thumb, std::int32_t last) {
    return static_cast<int>(static_cast<double>(thumb) / THUMB_RANGE * last);
}

// One axis of the view: the position, its last value, a page, and the
// content move of one line step.
struct Axis {
    std::int32_t position;
    std::int32_t last;
    std::int32_t page;
};

// Applies a scroll code to `axis`; returns false for codes that do nothing.
bool step(Axis& axis, int code, int thumb, Window& window, int dx, int dy) {
    switch (code) {
    case SCROLL_LINE_UP:
        if (axis.position > 0) {
            axis.position -= 1;
            window.scroll_contents(dx, dy);
        }
        return true;
    case SCROLL_LINE_DOWN:
        if (axis.position < axis.last) {
            axis.position += 1;
            window.scroll_contents(-dx, -dy);
        }
        return true;
    case SCROLL_PAGE_UP:
        axis.position = std::max<std::int32_t>(0, axis.position - axis.page);
        return true;
    case SCROLL_PAGE_DOWN:
        axis.position = std::min(axis.last, axis.position + axis.page);
        return true;
    case SCROLL_THUMB_POSITION:
    case SCROLL_THUMB_TRACK:  // the text follows the thumb while it is dragged
        axis.position = thumb_to_position(thumb, axis.last);
        return true;
    default:
        return false;
    }
}

}  // namespace

void report_scroll(ScrollDirection message, int code, int thumb_position, int cell_width,
                   int cell_height, ReportBuffer& buffer) {
    Window& window = *desktop().main_window();
    const Size client = window.client_size();
    const bool vertical = message == ScrollDirection::vertical;
    const ScrollBar bar = vertical ? ScrollBar::vertical : ScrollBar::horizontal;

    Axis axis{};
    if (vertical) {
        const int rows = whole_cells(client.height, cell_height);
        axis = Axis{buffer.top_line, std::max<std::int32_t>(0, buffer.line_count - rows), rows - 1};
    } else {
        const int columns = std::min(REPORT_LINE_WIDTH, whole_cells(client.width, cell_width));
        axis = Axis{buffer.first_column, REPORT_LINE_WIDTH - columns, columns - 1};
    }
    const std::int32_t before = axis.position;
    const bool handled = vertical ? step(axis, code, thumb_position, window, 0, cell_height)
                                  : step(axis, code, thumb_position, window, cell_width, 0);
    if (!handled) {
        return;
    }
    const bool thumb = code == SCROLL_THUMB_POSITION || code == SCROLL_THUMB_TRACK;
    if (thumb) {
        window.set_scroll_position(bar, thumb_position, true);
    }

    if (vertical) {
        fail_if(axis.position < 0 || axis.position > buffer.line_count - 1, MSG_INTERNAL_ERROR,
                MODULE, __LINE__);
        buffer.top_line = axis.position;
    } else {
        fail_if(axis.position < 0 || axis.position > REPORT_LINE_WIDTH - 1, MSG_INTERNAL_ERROR,
                MODULE, __LINE__);
        buffer.first_column = static_cast<std::int16_t>(axis.position);
    }
    if (axis.position == before) {
        return;
    }
    if (!thumb && axis.last > 0) {
        window.set_scroll_position(
            bar,
            static_cast<int>(static_cast<std::int64_t>(axis.position) * THUMB_RANGE / axis.last),
            true);
    }
    window.invalidate(true);
    window.update();
}

int report_thumb_page(int shown, std::int32_t last) {
    if (last <= 0) {
        return MAX_THUMB_PAGE;  // all of it shown: the thumb fills the track
    }
    // page / (range + page) = shown / (shown + last), rounded up so that a
    // thumb is never smaller than its share.
    const std::int64_t page = (static_cast<std::int64_t>(THUMB_RANGE) * shown + last - 1) / last;
    return static_cast<int>(std::min<std::int64_t>(page, MAX_THUMB_PAGE));
}

void report_set_thumb_pages(Window& window, const ReportBuffer& buffer, int cell_width,
                            int cell_height) {
    const Size client = window.client_size();
    const int rows = whole_cells(client.height, cell_height);
    const int columns = std::min(REPORT_LINE_WIDTH, whole_cells(client.width, cell_width));
    window.set_scroll_page(
        ScrollBar::vertical,
        report_thumb_page(rows, std::max<std::int32_t>(0, buffer.line_count - rows)));
    window.set_scroll_page(ScrollBar::horizontal,
                           report_thumb_page(columns, REPORT_LINE_WIDTH - columns));
}

void report_paint(DrawSurface& surface, const ReportBuffer& buffer, int cell_height,
                  int client_height) {
    const Window* window = desktop().main_window();
    if ((window != nullptr && window->is_minimised()) || buffer.line_count == 0) {
        return;
    }
    const int height = line_height(surface);
    if (height <= 0) {
        return;
    }
    const std::int32_t rows = cell_height > 0 ? client_height / cell_height : 0;
    const std::int32_t candidate = buffer.line_count - rows + 1;
    std::int32_t index = buffer.top_line;
    if (candidate >= 0 && candidate < index) {
        index = candidate;
    }
    const int bottom = client_height - (buffer.complete ? height : 2 * height);
    // Scrolled to the end of a finished report, the last line that has text
    // must be on the page.  The last top line leaves room for one row more
    // than the rows painted when the height is a whole number of rows, and
    // a stopped report has no page break to spare, so start lower then.
    const std::int32_t painted = bottom > height ? (bottom - 1) / height : 0;
    const std::int32_t last_top = std::max<std::int32_t>(0, buffer.line_count - std::max(1, rows));
    std::int32_t last_text = buffer.line_count - 1;
    if (last_text > 0 && is_page_break(report_line(buffer, last_text))) {
        --last_text;
    }
    if (buffer.complete && painted > 0 && buffer.top_line >= last_top &&
        index + painted <= last_text) {
        index = last_text - painted + 1;
    }
    const int x = char_width(surface);
    for (int y = height; index < buffer.line_count && y < bottom; y += height, ++index) {
        const char* line = report_line(buffer, index);
        const std::size_t length = std::strlen(line);
        const std::size_t cut = static_cast<std::size_t>(std::max<int>(0, buffer.first_column));
        const char* shown = is_page_break(line) || length <= cut ? "" : line + cut;
        surface.dc.text_out(x, y, shown);
    }
}

}  // namespace obk
