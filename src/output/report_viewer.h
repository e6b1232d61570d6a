// The report viewer: the report buffer as a page of fixed-font text, moved
// by lines, pages and the scroll-bar thumbs (0..360, proportional to the
// position in the text).  Any window size, down to none at all.
#pragma once

#include <cstdint>

#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// Which scroll bar a request comes from.
enum class ScrollDirection { horizontal, vertical };

// Handles one scroll request on the main window: codes SCROLL_LINE_UP (0,
// line left), SCROLL_LINE_DOWN (1, line right), SCROLL_PAGE_UP (2),
// SCROLL_PAGE_DOWN (3) and SCROLL_THUMB_POSITION (4, `thumb_position`
// 0..360) and SCROLL_THUMB_TRACK (5, the same while the thumb is dragged);
// other codes do nothing.  cell_width and cell_height are the fixed
// font's cell on the window, pixels.  The buffer must hold at least one line.
void report_scroll(ScrollDirection message, int code, int thumb_position, int cell_width,
                   int cell_height, ReportBuffer& buffer);

// The thumb size of a bar whose page shows `shown` cells of which the
// position can move `last` more: the page step on the 0..360 range for
// which the thumb's share of the track is shown / (shown + last).
int report_thumb_page(int shown, std::int32_t last);
// Sets both bars' page steps for the buffer on the window's client size.
void report_set_thumb_pages(Window& window, const ReportBuffer& buffer, int cell_width,
                            int cell_height);

// Draws the visible lines on `surface` (the window's, pixel mapping with the
// fixed font and default colours) for a client area `client_height` pixels
// high; the bottom row (the bottom two while the report is being generated)
// stays free.
void report_paint(DrawSurface& surface, const ReportBuffer& buffer, int cell_height,
                  int client_height);

}  // namespace obk
