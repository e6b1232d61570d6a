// The drawing state every context keeps the same way: the mapping, the pen,
// the brush, the colours, the font choice and the clip, and the stack of
// saved states.  Contexts differ in how they draw, not in what they remember.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace obk {

// The font a context draws text in: the desktop's fixed-pitch font, or a
// face at a height in points.
struct FontSelection {
    bool system = true;
    std::string face;  // empty for the system font
    int points = 0;
    friend bool operator==(const FontSelection&, const FontSelection&) = default;
};

class DrawingState {
public:
    explicit DrawingState(Rgb text = make_rgb(0, 0, 0), Rgb background = make_rgb(255, 255, 255));

    // False (and the mapping unchanged) when an extent is zero.
    bool set_mapping(const Mapping& mapping);
    const Mapping& mapping() const { return current_.mapping; }
    Point to_device(Point logical) const;
    Point to_logical(Point device) const;

    void save();
    bool restore();  // false when nothing is saved

    void select_system_font();
    bool select_font(const std::string& face, int height_points);  // false: no face or height
    const FontSelection& font() const { return current_.font; }

    void set_text_colour(Rgb colour) { current_.text = colour; }
    Rgb text_colour() const { return current_.text; }
    void set_background_colour(Rgb colour) { current_.background = colour; }
    Rgb background_colour() const { return current_.background; }
    void set_background_transparent(bool transparent) { current_.transparent = transparent; }
    bool background_transparent() const { return current_.transparent; }

    bool select_pen(const Pen& pen);  // false for a negative width
    const Pen& pen() const { return current_.pen; }
    bool select_brush(const Brush& brush);  // false for an unknown hatch
    const Brush& brush() const { return current_.brush; }

    // The clip in device pixels of the current mapping.
    void set_clip(Rect logical);
    void clear_clip() { current_.clip.reset(); }
    const std::optional<Rect>& clip() const { return current_.clip; }

private:
    struct Values {
        Mapping mapping;
        Pen pen;
        Brush brush{HATCH_SOLID, make_rgb(255, 255, 255)};
        Rgb text{};
        Rgb background{};
        bool transparent = false;
        FontSelection font;
        std::optional<Rect> clip;
    };

    Values current_;
    std::vector<Values> saved_;
};

}  // namespace obk
