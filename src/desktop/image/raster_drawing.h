// Drawing on raster pictures (QImage, 32-bit RGB) for both desktops: the
// mapping is our own integer one (desktop/mapping.h) and Qt paints in device
// pixels without antialiasing, so one-pixel pens stay one pixel and copies
// with exclusive-or or inversion are exact.  Monochrome pictures hold only
// black and white: colours drawn on them become black or white.
#pragma once

#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/image/qt_application.h"

namespace obk {

// The fixed-pitch font of a desktop, in device pixels.
struct RasterFont {
    std::string family = "DejaVu Sans Mono";
    int pixel_size = 13;
};

// The colours of a fresh context (the desktop's defaults).
struct RasterDefaults {
    Rgb text = make_rgb(0, 0, 0);
    Rgb background = make_rgb(255, 255, 255);
};

class RasterPicture : public Picture {
public:
    RasterPicture(int width, int height, bool monochrome, RasterFont font = {},
                  int dots_per_inch = 96);
    // Takes an image (converted to 32-bit RGB); monochrome ones keep only
    // black and white.
    RasterPicture(const QImage& image, bool monochrome, RasterFont font = {},
                  int dots_per_inch = 96);

    Size size() const override;
    bool monochrome() const override { return monochrome_; }
    std::unique_ptr<DeviceContext> context() override;
    std::unique_ptr<Picture> clone() const override;
    bool save_png(const std::string& path) const override;
    std::optional<std::string> png_bytes() const override;
    bool save_palette_png(const std::string& path) const override;

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    const RasterFont& font() const { return font_; }
    int dots_per_inch() const { return dots_per_inch_; }
    // New size; the old pixels stay at the top left, new ones get `fill`.
    void resize(Size size, Rgb fill);
    // Moves the pixels by (dx, dy); what is uncovered keeps its old pixels
    // (a window scrolling its contents repaints those strips).
    void shift(int dx, int dy);
    // Fills a rectangle of device pixels with one colour (a window erasing
    // the area it is about to paint).
    void fill_area(Rect area, Rgb colour);

private:
    QImage image_;
    bool monochrome_ = false;
    RasterFont font_;
    int dots_per_inch_ = 96;
};

// Loads a picture file (PNG, PBM, BMP ...); null when it cannot be read.
// A one-bit image becomes a monochrome picture.
std::unique_ptr<RasterPicture> load_raster_picture(const std::string& path, RasterFont font = {});

// The metrics of a raster font, in pixels.
TextMetrics raster_font_metrics(const RasterFont& font);

class RasterContext : public DeviceContext {
public:
    // Draws on `picture`; `changed` (when given) hears of every device
    // rectangle that was drawn on, so a window can show it.
    explicit RasterContext(RasterPicture& picture, RasterDefaults defaults = {},
                           std::function<void(const Rect&)> changed = {});

    Size device_size() const override;
    bool set_mapping(const Mapping& mapping) override;
    Mapping mapping() const override { return state_.mapping; }
    Point to_device(Point logical) const override;
    Point to_logical(Point device) const override;

    bool save_state() override;
    bool restore_state() override;

    bool select_system_font() override;
    bool select_font(const std::string& face, int height_points) override;
    TextMetrics text_metrics() const override;
    Size text_extent(const std::string& text) const override;
    void text_out(int x, int y, const std::string& text) override;

    void set_text_colour(Rgb colour) override { state_.text = colour; }
    void set_background_colour(Rgb colour) override { state_.background = colour; }
    void set_background_transparent(bool transparent) override { state_.transparent = transparent; }
    bool select_pen(const Pen& pen) override;
    Pen current_pen() const override { return state_.pen; }
    bool select_brush(const Brush& brush) override;
    Brush current_brush() const override { return state_.brush; }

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

    bool set_clip(Rect box) override;
    bool clear_clip() override;

    // Runs once when the context is destroyed (the end of a paint).
    void set_release_action(std::function<void()> action) { release_ = std::move(action); }
    ~RasterContext() override {
        if (release_) {
            release_();
        }
    }

    const Picture* picture() const override { return &picture_; }

    Rgb text_colour() const { return state_.text; }
    Rgb background_colour() const { return state_.background; }
    bool background_transparent() const { return state_.transparent; }

private:
    struct FontChoice {
        bool system = true;
        std::string face;
        int points = 0;
    };
    struct State {
        Mapping mapping;
        Pen pen;
        Brush brush{HATCH_SOLID, make_rgb(255, 255, 255)};
        Rgb text{};
        Rgb background{};
        bool transparent = false;
        FontChoice font;
        std::optional<Rect> clip;  // device pixels
    };

    bool copy_image(Rect target, const QImage& source, bool source_monochrome,
                    Rgb source_background, bool mirror_x, bool mirror_y, RasterOp op);
    QImage source_region(const DeviceContext& source, int x, int y, int w, int h, bool& monochrome,
                         Rgb& background) const;
    Rgb ink(Rgb colour) const;
    void changed(const Rect& device);

    RasterPicture& picture_;
    State state_;
    std::vector<State> saved_;
    std::function<void()> release_;
    std::function<void(const Rect&)> changed_;
};

}  // namespace obk
