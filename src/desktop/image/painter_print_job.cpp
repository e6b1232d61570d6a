/*
 * Runs a whole document through one QPainter on a paged device, with a new context for the start
 * of each page. A drawing calls back into before_drawing, where a page break put off by next_page
 * takes place, so a last next_page leaves no blank sheet. finish and abort share done_: the first
 * of them ends the job and the other then does nothing.
 */
#include "desktop/image/painter_print_job.h"

#include <algorithm>

namespace obk {

PainterPrintJob::PainterPrintJob(std::unique_ptr<QPagedPaintDevice> device,
                                 const RasterFont& window_font, int window_dpi,
                                 std::function<bool(bool)> finished,
                                 std::function<void()> device_abort)
    : device_(std::move(device)), finished_(std::move(finished)),
      device_abort_(std::move(device_abort)), font_(window_font),
      window_dpi_(window_dpi > 0 ? window_dpi : 96) {
    ensure_gui_application();
    // A device of 1200 dots per inch and a window of 96 give 12.5 page pixels for one window
    // pixel.
    scale_ = static_cast<double>(device_->logicalDpiY()) / window_dpi_;
    started_ = painter_.begin(device_.get());
    fresh_context();
}

PainterPrintJob::~PainterPrintJob() {
    if (started_ && !done_) {
        abort();
    }
}

Size PainterPrintJob::page_size(const QPagedPaintDevice& device) {
    return Size{std::max(1, device.width()), std::max(1, device.height())};
}

void PainterPrintJob::fresh_context() {
    // The page starts in the pixel mapping with the printer's own font, the
    // window's proportions grown to the printer's resolution.
    context_ = std::make_unique<PainterContext>(painter_, page_size(*device_), scale_, font_,
                                                window_dpi_, [this] { before_drawing(); });
}

void PainterPrintJob::before_drawing() {
    if (page_pending_) {
        page_pending_ = false;
        // A failed page break stays in failed_: next_page then refuses and finish answers false.
        if (!device_->newPage()) {
            failed_ = true;
        }
    }
    drawn_ = true;
}

void PainterPrintJob::set_window_scale(double scale) {
    // Zero or less goes back to the device's own ratio. The value is kept for the contexts of
    // later pages too.
    scale_ = scale > 0 ? scale : static_cast<double>(device_->logicalDpiY()) / window_dpi_;
    context_->set_scale(scale_);
}

bool PainterPrintJob::next_page() {
    if (done_ || failed_) {
        return false;
    }
    if (drawn_) {
        page_pending_ = true;
        drawn_ = false;
    }
    fresh_context();
    return true;
}

bool PainterPrintJob::finish() {
    if (done_) {
        return false;
    }
    done_ = true;
    // end() stands first so that it runs even when the job has failed already.
    bool ok = painter_.end() && started_ && !failed_;
    context_.reset();
    return finished_ ? finished_(ok) && ok : ok;
}

void PainterPrintJob::abort() {
    if (done_) {
        return;
    }
    done_ = true;
    // The device hears of the abort while the painter is still active, before end() would complete
    // the document.
    if (device_abort_) {
        device_abort_();
    }
    painter_.end();
    if (finished_) {
        finished_(false);
    }
}

}  // namespace obk
