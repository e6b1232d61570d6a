// Drawing on raster pictures (QImage, 32-bit RGB) for both desktops: the
// mapping is our own integer one (desktop/mapping.h) and Qt paints in device
// pixels without antialiasing, so one-pixel pens stay one pixel and copies
// with exclusive-or or inversion are exact.  Monochrome pictures hold only
// black and white: colours drawn on them become black or white.
//
// A picture for a high-resolution screen has `pixel_ratio` image pixels for
// each of its pixels: its size, its contexts' mappings and coordinates are
// in its own pixels, and lines, text and dots are drawn at the image's
// resolution (a one-pixel pen is one image pixel).  A picture may draw
// smoothly (antialiased lines, curves and text) while its quality setting
// says so; copies and inversions stay exact either way.
#pragma once

#include <QFont>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/image/qt_application.h"
#include "desktop/mapping.h"
#include "desktop/stateful_context.h"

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

// How a picture draws: image pixels per picture pixel, and smoothly or not.
// Shared by the pictures of one desktop, so a change reaches them all.
struct RasterQuality {
    double pixel_ratio = 1.0;
    bool smooth = false;
};

class RasterPicture : public Picture {
public:
    RasterPicture(int width, int height, bool monochrome, RasterFont font = {},
                  int dots_per_inch = 96, std::shared_ptr<const RasterQuality> quality = nullptr);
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
    double pixel_ratio() const { return pixel_ratio_; }
    bool smooth() const { return quality_ && quality_->smooth; }
    // New size; the old pixels stay at the top left, new ones get `fill`.
    void resize(Size size, Rgb fill);
    // Moves the pixels by (dx, dy); what is uncovered keeps its old pixels
    // (a window scrolling its contents repaints those strips).
    void shift(int dx, int dy);
    // Fills a rectangle of device pixels with one colour (a window erasing
    // the area it is about to paint).
    void fill_area(Rect area, Rgb colour);
    // A rectangle of the picture's pixels in image pixels, and back (the
    // smallest rectangle of picture pixels that covers it).
    Rect image_rect(Rect area) const;
    Rect picture_rect(Rect image_area) const;

private:
    QImage image_;
    Size size_;
    std::shared_ptr<const RasterQuality> quality_;
    double pixel_ratio_ = 1.0;
    bool monochrome_ = false;
    RasterFont font_;
    int dots_per_inch_ = 96;
};

// Loads a picture file (PNG, PBM, BMP ...); null when it cannot be read.
// A one-bit image becomes a monochrome picture.
std::unique_ptr<RasterPicture> load_raster_picture(const std::string& path, RasterFont font = {});

// The metrics of a raster font, in pixels.
TextMetrics raster_font_metrics(const RasterFont& font);

class RasterContext : public StatefulContext {
public:
    // Draws on `picture`; `changed` (when given) hears of every rectangle
    // of image pixels that was drawn on, so a window can show it.
    explicit RasterContext(RasterPicture& picture, RasterDefaults defaults = {},
                           std::function<void(const Rect&)> changed = {});

    Size device_size() const override;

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

    // Runs once when the context is destroyed (the end of a paint).
    void set_release_action(std::function<void()> action) { release_ = std::move(action); }
    ~RasterContext() override {
        if (release_) {
            release_();
        }
    }

    const Picture* picture() const override { return &picture_; }

private:
    bool copy_image(Rect target, const QImage& source, bool source_monochrome,
                    Rgb source_background, bool mirror_x, bool mirror_y, RasterOp op);
    QImage source_region(const DeviceContext& source, int x, int y, int w, int h, bool& monochrome,
                         Rgb& background) const;
    Rgb ink(Rgb colour) const;
    void changed(const Rect& device);
    // The mapping and clip onto the image's pixels.
    Mapping image_mapping() const;
    Point to_image(Point logical) const { return map_to_device(image_mapping(), logical); }
    std::optional<Rect> image_clip() const;
    QFont current_font() const;

    RasterPicture& picture_;
    std::function<void()> release_;
    std::function<void(const Rect&)> changed_;
};

}  // namespace obk
