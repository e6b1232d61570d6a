/*
 * Prints a report as pages of text, or the window as one scaled picture. Both routes open the
 * printer, prepare the font or picture, disable the window behind a modeless cancel box, start a
 * job, draw and finish. The box's procedure, ABORT_PROC and the page loop share printer_state: a
 * cancel sets print_aborted, and the next ABORT_PROC call reports it. Ordinary ways out after
 * open_abort_dialog pass through close_abort_dialog, directly or by printing_failed, because that
 * gives the window its input back.
 */
#include "output/page_printing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "base/text_format.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "output/printer_state.h"

namespace obk {

namespace {

constexpr const char* MODULE = "printer";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_WINDOW_ERROR = 695;
constexpr int MSG_NO_DIALOG = 698;
constexpr int MSG_NO_FONT = 857;
constexpr unsigned char DEGREE_SIGN = 0xB0;

// A font made for a page: the printer's own fixed-pitch font when the
// description names no face, else the face at the description's height.
struct PageFont {
    bool system = true;
    std::string face;
    int points = 0;
};

std::optional<PageFont> create_page_font(const FontDescription& font, int dots_per_inch) {
    PageFont page_font;
    // strnlen bounds the read, since a face name that fills its array has no terminating zero.
    std::string face(font.face_name, strnlen(font.face_name, sizeof font.face_name));
    if (face.empty()) {
        return page_font;
    }
    if (dots_per_inch <= 0 || font.height <= 0) {
        return std::nullopt;
    }
    page_font.system = false;
    page_font.face = face;
    // Dots to points, rounded to nearest: 40 dots at 300 per inch give (2880 + 150) / 300 = 10.
    // Two dots give 294 / 300 = 0, which counts as no font.
    page_font.points = (font.height * 72 + dots_per_inch / 2) / dots_per_inch;
    if (page_font.points < 1) {
        return std::nullopt;
    }
    return page_font;
}

void select_page_font(DeviceContext& page, const PageFont& font) {
    bool selected =
        font.system ? page.select_system_font() : page.select_font(font.face, font.points);
    fail_if(!selected, MSG_GDI_ERROR, MODULE, __LINE__);
}

void show_progress(std::int32_t index, std::int32_t count) {
    Dialog* box = printer_state().abort_dialog.get();
    // A cancel ends the box yet leaves the pointer set until close_abort_dialog, so the flag is
    // tested as well.
    if (box == nullptr || printer_state().print_aborted) {
        return;
    }
    double percent = count > 0 ? static_cast<double>(index) / count * 100.0 : 0.0;
    box->set_text(CTL_PRINT_PROGRESS, fill_string(MSG_PRINT_PROGRESS, format_fixed(percent, 3, 2)));
}

// The end of a page: the printer receives it, and while it spools the
// abort procedure runs; a cancelled job fails here.
bool end_page(PrintJob& job) {
    if (!job.next_page()) {
        return false;
    }
    return ABORT_PROC();
}

// One page of the report from line `index` on; false when the printer
// failed or the job was cancelled.
bool print_report_page(PrintJob& job, const PageFont& font, const ReportBuffer& buffer, int lh,
                       std::int32_t& index) {
    const std::string replacement = load_string(MSG_DEGREE_REPLACEMENT);
    const char degree_replacement = replacement.empty() ? ' ' : replacement[0];
    DrawSurface surface{job.page(), MAP_PIXELS};
    // -1 asks for measuring; lh is a copy, so each page measures for itself.
    if (lh == -1) {
        lh = line_height(surface);
    }
    const int page_height = job.page().device_size().height;
    int y = 3 * lh;
    bool page_break = false;
    while (index < buffer.line_count && !page_break) {
        show_progress(index, buffer.line_count);
        const char* text = report_line(buffer, index);
        // Tested before the height check, so a mark right after a full page ends that page and
        // does not produce an empty one. The index moves past the mark, or the next page would
        // stop on it at once.
        if (is_page_break(text)) {
            page_break = true;
            ++index;
            continue;
        }
        // Keeps the line's foot above the page edge: with lh = 50 and a height of 3300, lines
        // start from y = 150 to 3200, 62 in all.
        if (y + lh >= page_height) {
            break;
        }
        std::string line(text);
        if (!job.draws_vectors()) {
            std::replace(line.begin(), line.end(), static_cast<char>(DEGREE_SIGN),
                         degree_replacement);
        }
        job.page().text_out(char_width(surface), y, line);
        ++index;
        y += lh;
    }
    show_progress(index, buffer.line_count);
    if (!end_page(job)) {
        return false;
    }
    select_page_font(job.page(), font);
    return true;
}

// Common end for a job that did not start (null), a printer failure and a cancel, so the message
// appears after cancelling too. Closing the box also enables the window.
void printing_failed(PrintJob* job) {
    if (job != nullptr) {
        job->abort();
    }
    show_message(printing_owner(), MSG_CANNOT_PRINT, false);
    close_abort_dialog();
}

}  // namespace

// ---------------------------------------------------------- printing box

const DialogTemplate& print_cancel_template() {
    static const DialogTemplate dialog{
        "DIAL_PRINT_CANCEL",
        "Orbisk",
        {
            {CTL_PRINT_PROGRESS, ControlKind::label, "Printing", 0, 0},
            {DIALOG_CANCEL, ControlKind::default_button, "&Cancel", 1, 0},
        },
    };
    return dialog;
}

bool DIAL_PRINT_CANCEL(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        return true;
    // Any command counts as Cancel; its id is not examined. The Dialog object is left for
    // close_abort_dialog to destroy, as this procedure is still running on it.
    case DialogEventKind::command: {
        PrinterState& s = printer_state();
        s.print_aborted = true;
        if (Window* window = printing_owner()) {
            window->enable_input(true);
        }
        dialog.end(DIALOG_CANCEL);
        return true;
    }
    default:
        return false;
    }
}

// The window is disabled before the box exists: a Cancel pressed while the
// box appears gives it back, and nothing may take it away again.
void open_abort_dialog() {
    PrinterState& s = printer_state();
    // A flag left over from a cancelled job would make ABORT_PROC refuse the new one at once.
    s.print_aborted = false;
    if (Window* window = printing_owner()) {
        window->enable_input(false);
    }
    s.abort_dialog = desktop().create_modeless_dialog(print_cancel_template(), DIAL_PRINT_CANCEL);
    fail_if(!s.abort_dialog, MSG_NO_DIALOG, MODULE, __LINE__);
}

// Dispatches waiting messages so that a press of Cancel can reach the box during printing, and
// returns false once the job is cancelled. Each dispatch may set the flag, so the loop tests it
// before taking another message.
bool ABORT_PROC() {
    PrinterState& s = printer_state();
    Desktop& d = desktop();
    Message message;
    while (!s.print_aborted && d.peek_message(message)) {
        // The quit message is put back for the next reader of the queue, and the break keeps this
        // loop from fetching it again. It does not count as a cancel: the result stays true.
        if (message.kind == MessageKind::quit) {
            d.post_quit_message(static_cast<int>(message.wparam));
            break;
        }
        d.dispatch_message(message);
    }
    return !s.print_aborted;
}

void close_abort_dialog() {
    PrinterState& s = printer_state();
    // Without a cancel the box must still exist; its absence is then an error.
    fail_if(!s.print_aborted && !s.abort_dialog, MSG_WINDOW_ERROR, MODULE, __LINE__);
    if (Window* window = printing_owner()) {
        window->enable_input(true);
    }
    s.abort_dialog.reset();
}

// ------------------------------------------------------------- printing

void print_report(const ReportBuffer& buffer) {
    PrinterState& s = printer_state();
    int lh = -1;
    std::optional<PrinterSurface> surface = open_printer(false);
    if (!surface) {
        return;
    }
    const PrinterCapabilities& caps = surface->capabilities;
    // Fits the font to the page: its height is eight tenths of the line pitch, so lh = 50 gives
    // 40, and a width of 10 at old height 20 becomes 20. s is a reference, so the new sizes stay
    // in printer_state. Other fonts leave lh at -1 and are measured on the page.
    if (s.font_truetype || (s.font_device_scalable && caps.scalable_text)) {
        lh = caps.page.height / SCALED_LINES_PER_PAGE;
        const std::int16_t old_height = s.printer_font.height;
        s.printer_font.height =
            static_cast<std::int16_t>(mul_div(static_cast<std::int16_t>(lh), 8, 10));
        s.printer_font.width =
            old_height != 0 ? static_cast<std::int16_t>(
                                  mul_div(s.printer_font.height, s.printer_font.width, old_height))
                            : 0;
    }
    if (s.printer_font.pitch_and_family == 0) {
        s.printer_font.pitch_and_family = FIXED_PITCH;
    }
    std::optional<PageFont> font = create_page_font(s.printer_font, caps.dots_per_inch_y);
    // Checked before the box opens, while the window still takes input.
    fail_if(!font, MSG_NO_FONT, MODULE, __LINE__);

    open_abort_dialog();
    std::unique_ptr<PrintJob> job =
        desktop().start_print_job(surface->printer, load_string(MSG_PRINT_DOCUMENT));
    if (!job) {
        printing_failed(nullptr);
        return;
    }
    select_page_font(job->page(), *font);

    std::int32_t index = 0;
    while (index < buffer.line_count) {
        if (!print_report_page(*job, *font, buffer, lh, index)) {
            printing_failed(job.get());
            return;
        }
    }
    if (!ABORT_PROC() || !job->finish()) {
        printing_failed(job.get());
        return;
    }
    close_abort_dialog();
}

// Finds the largest size that fits the page in the window's proportions, allowing for dots that
// are not square. With equal aspects, 640 x 480 on a 2400 x 3300 page has ratios 3.75 and 6.875;
// the smaller gives 2400 x 1800. Fractions are cut off, so a side can come out as 0.
Size printed_image_size(int w, int h, const PrinterCapabilities& printer) {
    if (w <= 0 || h <= 0 || printer.aspect_x <= 0 || printer.aspect_y <= 0) {
        return Size{0, 0};
    }
    const double ax = printer.aspect_x;
    const double ay = printer.aspect_y;
    const double sx = ax * printer.page.width / w;
    const double sy = ay * printer.page.height / h;
    const double scale = std::min(sx, sy);
    return Size{static_cast<int>(scale * w / ax), static_cast<int>(scale * h / ay)};
}

namespace {

// The picture drawn again on a page that keeps vectors, over the printed
// area at the top left, in the window's colours.
bool redraw_on_page(PrintJob& job, const WindowRedraw& redraw, int window_width, Size printed) {
    // Page dots per window pixel, such as 2400 / 640 = 3.75; the caller makes sure that
    // window_width is not 0.
    job.set_window_scale(static_cast<double>(printed.width) / window_width);
    DrawSurface page{job.page(), MAP_PIXELS};
    map_surface(page, MAP_PIXELS, printed.width, printed.height, true);
    if (!page.dc.select_brush(Brush{HATCH_SOLID, desktop().system_colour(SystemColour::window)})) {
        return false;
    }
    page.dc.set_clip(Rect{0, 0, printed.width, printed.height});
    page.dc.fill(Rect{0, 0, printed.width, printed.height}, RasterOp::pattern);
    // The background was filled in pixels; the redraw works in logical units, held to the printed
    // area by the clip.
    map_surface(page, MAP_LOGICAL, printed.width, printed.height, true);
    redraw(page);
    page.dc.clear_clip();
    return true;
}

}  // namespace

void print_window_image(bool daynight, const WindowRedraw& redraw) {
    std::optional<PrinterSurface> surface = open_printer(true);
    if (!surface) {
        return;
    }
    Window* window = printing_owner();
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    std::unique_ptr<DeviceContext> window_dc = window->context();
    fail_if(!window_dc, MSG_GDI_ERROR, MODULE, __LINE__);
    const Size client = window->client_size();
    const int w = std::max(0, client.width);
    const int h = std::max(0, client.height);
    DrawSurface window_surface{*window_dc, MAP_PIXELS};
    map_surface(window_surface, MAP_PIXELS, w, h, false);

    // The image is kept inverted so that the one copy to the page that
    // inverts again gives the window's colours.
    std::unique_ptr<Picture> image = desktop().create_picture(w + 1, h + 1, false);
    fail_if(!image, MSG_GDI_ERROR, MODULE, __LINE__);
    std::unique_ptr<DeviceContext> image_dc = image->context();
    fail_if(!image_dc, MSG_GDI_ERROR, MODULE, __LINE__);
    // The picture is one pixel larger each way, so an empty client area does not ask for a picture
    // of size 0. The spare column and row stay black.
    image_dc->fill(Rect{0, 0, w + 1, h + 1}, RasterOp::black);
    if (w > 0 && h > 0) {
        fail_if(!image_dc->block_copy(Rect{0, 0, w, h}, *window_dc, Point{0, 0},
                                      RasterOp::invert_source),
                MSG_GDI_ERROR, MODULE, __LINE__);
    }

    const PrinterCapabilities& caps = surface->capabilities;
    const Size printed = printed_image_size(w, h, caps);
    const int pw = printed.width;
    const int ph = printed.height;

    open_abort_dialog();
    std::unique_ptr<PrintJob> job =
        desktop().start_print_job(surface->printer, load_string(MSG_PRINT_DOCUMENT));
    if (!job) {
        printing_failed(nullptr);
        return;
    }

    // A Day/Night window is printed from its picture even where the job keeps vectors.
    if (redraw && !daynight && job->draws_vectors() && w > 0 && h > 0) {
        if (!redraw_on_page(*job, redraw, w, printed) || !ABORT_PROC() || !job->finish()) {
            printing_failed(job.get());
            return;
        }
        close_abort_dialog();
        return;
    }

    // The desktop hands over whole pages: one band covering the page.
    const Rect band{0, 0, caps.page.width, caps.page.height};
    const Rect part{std::max(band.left, 0), std::max(band.top, 0), std::min(band.right, pw),
                    std::min(band.bottom, ph)};
    // Also guards the divisions by pw and ph, which are 0 for an empty window: the job then
    // finishes with nothing drawn.
    if (part.right > part.left && part.bottom > part.top) {
        const int bx = part.left;
        const int by = part.top;
        const int bw = part.right - part.left;
        const int bh = part.bottom - part.top;
        const Point source =
            scale_point(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by),
                        static_cast<std::int16_t>(pw), static_cast<std::int16_t>(ph),
                        static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
        // The 64-bit product avoids overflow. A full width gives 2400 * 640 / 2400 + 1 = 641, one
        // past the window, which the spare column covers.
        const int source_w = static_cast<int>(static_cast<std::int64_t>(bw) * w / pw) + 1;
        const int source_h = static_cast<int>(static_cast<std::int64_t>(bh) * h / ph) + 1;
        std::unique_ptr<Picture> band_image = desktop().create_picture(bw, bh, false);
        fail_if(!band_image, MSG_GDI_ERROR, MODULE, __LINE__);
        std::unique_ptr<DeviceContext> band_dc = band_image->context();
        if (!band_dc) {
            printing_failed(job.get());
            return;
        }
        fail_if(!band_dc->stretch_copy(
                    Rect{0, 0, bw, bh}, *image_dc,
                    Rect{source.x, source.y, source.x + source_w, source.y + source_h},
                    StretchMode::delete_scans, RasterOp::copy),
                MSG_GDI_ERROR, MODULE, __LINE__);
        // The plain copy puts the Day/Night picture on the page with its colours still inverted.
        fail_if(!job->page().block_copy(Rect{bx, by, bx + bw, by + bh}, *band_dc, Point{0, 0},
                                        daynight ? RasterOp::copy : RasterOp::invert_source),
                MSG_GDI_ERROR, MODULE, __LINE__);
    }
    if (!ABORT_PROC() || !job->finish()) {
        printing_failed(job.get());
        return;
    }
    close_abort_dialog();
}

}  // namespace obk
