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
// 0..360); other codes do nothing.  cell_width and cell_height are the fixed
// font's cell on the window, pixels.  The buffer must hold at least one line.
void report_scroll(ScrollDirection message, int code, int thumb_position, int cell_width,
                   int cell_height, ReportBuffer& buffer);

// Draws the visible lines on `surface` (the window's, pixel mapping with the
// fixed font and default colours) for a client area `client_height` pixels
// high; the bottom row (the bottom two while the report is being generated)
// stays free.
void report_paint(DrawSurface& surface, const ReportBuffer& buffer, int cell_height,
                  int client_height);

}  // namespace obk
