// Drawing through a QPainter on any paint device (a printer, a PDF or SVG
// file): lines, curves and text stay vectors in the device's own
// resolution, text is real text in a real font, and pictures copied onto
// the device are drawn as images.  The mapping is our integer one; `scale`
// is the number of device pixels for one pixel of the window the drawing
// was made for, so pens, fonts and dots keep their proportions.  A vector
// device cannot be read back: pixel() answers white and the copies that
// combine with what is drawn already (exclusive-or, inverting the target)
// draw their source plainly.
#pragma once

#include <QPainter>

#include <functional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/image/raster_drawing.h"
#include "desktop/stateful_context.h"

namespace obk {

class PainterContext : public StatefulContext {
public:
    // Draws with `painter` (already begun on its device) on a device of
    // `size` pixels.  `font` is the window's fixed-pitch font in window
    // pixels and `window_dpi` the window's resolution; `changed` (when
    // given) hears of every drawing.
    PainterContext(QPainter& painter, Size size, double scale, RasterFont font, int window_dpi,
                   std::function<void()> changed = {});

    Size device_size() const override { return size_; }

    TextMetrics text_metrics() const override;
    Size text_extent(const std::string& text) const override;
    void text_out(int x, int y, const std::string& text) override;

    void polyline(const std::vector<Point>& points) override;
    bool ellipse(Rect box) override;
    void rectangle(Rect box) override;
    void set_pixel(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override;
    void fill(Rect box, RasterOp op) override;

    bool block_copy(Rect target, const DeviceContext& source, Point source_origin,
                    RasterOp op) override;
    bool stretch_copy(Rect target, const DeviceContext& source, Rect source_rect, StretchMode mode,
                      RasterOp op = RasterOp::copy) override;

    const Picture* picture() const override { return nullptr; }

    // The scale for the drawings that follow (device pixels per window pixel).
    void set_scale(double scale) { scale_ = scale; }
    double scale() const { return scale_; }

private:
    QFont current_font() const;
    QPen pen_of(const Pen& pen) const;
    void begin_drawing();
    bool draw_source(Rect target, const DeviceContext& source, Rect source_rect, RasterOp op);

    QPainter& painter_;
    Size size_;
    double scale_ = 1.0;
    RasterFont font_;
    int window_dpi_ = 96;
    std::function<void()> changed_;
};

}  // namespace obk
