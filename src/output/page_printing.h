// Printing pages through the desktop's printers: a report's lines page by
// page in the chosen fixed-pitch printer font, or the window's picture
// scaled onto one page, while the modeless printing box offers Cancel.
// Sizes are printer pixels; pages and pictures up to 32767 pixels a side.
#pragma once

#include <functional>

#include "desktop/desktop.h"
#include "drawing/surface.h"
#include "output/printer.h"
#include "reports/report_buffer.h"

namespace obk {

// File, Print with a report: every line of `buffer` from row 3 of each page
// on; a page-break line ends its page.  Degree signs print as string 196
// on printers that take pictures of pages, as themselves on printers that
// take text.
void print_report(const ReportBuffer& buffer);

// Draws the window's picture again on a surface mapped over the area the
// picture is printed on.
using WindowRedraw = std::function<void(DrawSurface&)>;

// File, Print without a report: the window's client area on one page at
// the top left, as large as the page allows with its proportions kept,
// in the window's colours (inverted for the Day/Night map, `daynight`).
// With `redraw`, a printer that keeps vectors gets the picture drawn again
// at its own resolution instead of a copy of the window's pixels.
void print_window_image(bool daynight, const WindowRedraw& redraw = {});

// The printed size of a w x h pixel picture on a page of `printer`: the
// larger size that keeps its physical proportions and fits the page;
// 0 x 0 for an empty picture.
Size printed_image_size(int w, int h, const PrinterCapabilities& printer);

// The printing box and its abort procedure.  ABORT_PROC runs waiting
// messages (so the box works and the window repaints) and answers whether
// the job goes on.
void open_abort_dialog();
bool ABORT_PROC();
void close_abort_dialog();

const DialogTemplate& print_cancel_template();  // DIAL_PRINT_CANCEL
bool DIAL_PRINT_CANCEL(Dialog& dialog, const DialogEvent& event);

}  // namespace obk
