// A drawing context that draws nothing and logs every primitive with its
// arguments as given (in the context's current units) and the drawing
// state it was drawn with, for exact geometry checks.  Its fixed-pitch font
// has cells of RECORDING_CHAR_WIDTH x RECORDING_CHAR_HEIGHT device pixels
// and no external leading; text metrics and extents follow the mapping.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/stateful_context.h"

namespace obk {

constexpr int RECORDING_CHAR_WIDTH = 8;
constexpr int RECORDING_CHAR_HEIGHT = 16;

enum class DrawOp {
    polyline,
    ellipse,
    rectangle,
    text_out,
    set_pixel,
    fill,
    block_copy,
    stretch_copy,
    set_clip,
    clear_clip,
};

struct DrawCall {
    DrawOp op = DrawOp::polyline;
    // polyline: its points; ellipse, rectangle, fill, set_clip: the two
    // corners (left, top), (right, bottom); text_out, set_pixel: the point;
    // block_copy: the target corners, then the source origin;
    // stretch_copy: the target corners, then the source corners.
    std::vector<Point> points;
    std::string text;  // text_out
    Rgb colour{};      // set_pixel: its colour; text_out: the text colour
    Pen pen;
    Brush brush;
    Rgb background{};
    bool transparent = false;
    RasterOp raster_op = RasterOp::copy;  // fill, block_copy, stretch_copy
    StretchMode stretch_mode = StretchMode::delete_scans;
    Mapping mapping;
};

// One line per call, e.g. "rectangle (10,20) (30,40) pen 1 #000000 brush -1 #ffffff".
std::string describe(const DrawCall& call);

using DrawLog = std::vector<DrawCall>;

class RecordingContext : public StatefulContext {
public:
    // Logs into `log` (shared with other contexts of the same target when given).
    explicit RecordingContext(Size device_size,
                              std::shared_ptr<DrawLog> log = std::make_shared<DrawLog>());

    const DrawLog& calls() const { return *log_; }
    std::shared_ptr<DrawLog> log() const { return log_; }
    // The calls of one kind, in order.
    std::vector<DrawCall> calls_of(DrawOp op) const;

    Size device_size() const override { return size_; }

    TextMetrics text_metrics() const override;
    Size text_extent(const std::string& text) const override;
    void text_out(int x, int y, const std::string& text) override;

    void polyline(const std::vector<Point>& points) override;
    bool ellipse(Rect box) override;
    void rectangle(Rect box) override;
    void set_pixel(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override;  // the last colour set there, else white
    void fill(Rect box, RasterOp op) override;

    bool block_copy(Rect target, const DeviceContext& source, Point source_origin,
                    RasterOp op) override;
    bool stretch_copy(Rect target, const DeviceContext& source, Rect source_rect, StretchMode mode,
                      RasterOp op = RasterOp::copy) override;

    bool set_clip(Rect box) override;
    bool clear_clip() override;

    // Runs once when the context is destroyed (the end of a paint).
    void set_release_action(std::function<void()> action) { release_ = std::move(action); }
    ~RecordingContext() override {
        if (release_) {
            release_();
        }
    }

    const Picture* picture() const override { return nullptr; }

    std::string font_face() const { return state().font().face; }  // empty: the system font

private:
    DrawCall start(DrawOp op) const;

    Size size_;
    std::shared_ptr<DrawLog> log_;
    std::function<void()> release_;
    std::map<std::pair<int, int>, Rgb> pixels_;
};

}  // namespace obk
