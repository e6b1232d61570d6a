// A print job on a paged paint device (a system printer or a PDF file):
// its pages are drawn through a QPainter at the device's resolution, so
// text stays text and lines stay lines.  A page is sent to the device only
// once something is drawn on it.
#pragma once

#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/image/painter_drawing.h"

namespace obk {

class PainterPrintJob : public PrintJob {
public:
    // `finished(ok)` runs once when the document ends (false: aborted or
    // failed) and may move the file into place; its answer is the job's.
    // `device_abort` (when given) tells the device to drop the job.
    PainterPrintJob(std::unique_ptr<QPagedPaintDevice> device, const RasterFont& window_font,
                    int window_dpi, std::function<bool(bool ok)> finished,
                    std::function<void()> device_abort = {});
    ~PainterPrintJob() override;

    bool ok() const { return started_; }
    DeviceContext& page() override { return *context_; }
    bool next_page() override;
    bool finish() override;
    void abort() override;
    bool draws_vectors() const override { return true; }
    void set_window_scale(double scale) override;

    // The pixels of a page of `device` at its resolution.
    static Size page_size(const QPagedPaintDevice& device);

private:
    void before_drawing();
    void fresh_context();

    std::unique_ptr<QPagedPaintDevice> device_;
    std::function<bool(bool)> finished_;
    std::function<void()> device_abort_;
    QPainter painter_;
    RasterFont font_;
    int window_dpi_ = 96;
    double scale_ = 1.0;  // page pixels per window pixel
    std::unique_ptr<PainterContext> context_;
    bool started_ = false;
    bool done_ = false;
    bool drawn_ = false;         // on the page being drawn
    bool page_pending_ = false;  // a page was drawn and ended: the next drawing starts a new one
    bool failed_ = false;
};

}  // namespace obk
