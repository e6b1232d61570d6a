// Doubles for the graphics tests: a drawing context that logs every
// primitive with the state it was drawn in, and a desktop that answers the
// few questions the graphics module asks.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace obk::testing {

// One primitive as it reached the context, in the context's current units.
struct Drawn {
    std::string kind;            // "polyline", "ellipse", "rectangle", "pixel", "text"
    std::vector<Point> points;   // polyline; ellipse/rectangle: two corners; pixel/text: one
    std::string text;
    Pen pen;
    Brush brush;
    Rgb colour{};                // pixel colour or text colour
    Rgb background{};
    bool transparent = false;
};

struct DrawState {
    Mapping mapping;
    Pen pen{PenStyle::solid, 1, make_rgb(0, 0, 0)};
    Brush brush{HATCH_SOLID, make_rgb(255, 255, 255)};
    Rgb text_colour = make_rgb(0, 0, 0);
    Rgb background = make_rgb(255, 255, 255);
    bool transparent = false;
    bool system_font = false;
};

// Device metrics of the font, in pixels.
struct FontPixels {
    int height = 16;
    int external_leading = 2;
    int max_char_width = 8;
};

// Logs primitives; maps logical <-> device with a uniform scale anchored at
// the device origin, as the desktop does.
class RecordingContext : public DeviceContext {
public:
    explicit RecordingContext(Size size, FontPixels font = {}) : size_(size), font_(font) {}

    std::vector<Drawn> drawn;
    DrawState state;
    int depth() const { return static_cast<int>(saved_.size()); }
    bool refuse_ellipse_always = false;

    Size device_size() const override { return size_; }
    bool set_mapping(const Mapping& mapping) override;
    Mapping mapping() const override { return state.mapping; }
    Point to_device(Point logical) const override;
    Point to_logical(Point device) const override;
    bool save_state() override;
    bool restore_state() override;
    bool select_system_font() override;
    bool select_font(const std::string&, int) override { return true; }
    TextMetrics text_metrics() const override;
    Size text_extent(const std::string& text) const override;
    void text_out(int x, int y, const std::string& text) override;
    void set_text_colour(Rgb colour) override { state.text_colour = colour; }
    void set_background_colour(Rgb colour) override { state.background = colour; }
    void set_background_transparent(bool transparent) override { state.transparent = transparent; }
    bool select_pen(const Pen& pen) override;
    Pen current_pen() const override { return state.pen; }
    bool select_brush(const Brush& brush) override;
    Brush current_brush() const override { return state.brush; }
    void polyline(const std::vector<Point>& points) override;
    bool ellipse(Rect box) override;
    void rectangle(Rect box) override;
    void set_pixel(int x, int y, Rgb colour) override;
    Rgb pixel(int, int) const override { return {}; }
    void fill(Rect, RasterOp) override {}
    bool block_copy(Rect, const DeviceContext&, Point, RasterOp) override { return true; }
    bool stretch_copy(Rect, const DeviceContext&, Rect, StretchMode) override { return true; }
    bool set_clip(Rect) override { return true; }
    bool clear_clip() override { return true; }
    const Picture* picture() const override { return nullptr; }

private:
    double scale() const;
    int to_units(int pixels) const;
    Drawn record(const std::string& kind) const;

    Size size_;
    FontPixels font_;
    std::vector<DrawState> saved_;
};

}  // namespace obk::testing
