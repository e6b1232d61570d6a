/*
 * Drawing goes through a context that map_surface has to prepare first, because the text measures
 * and the primitives work in whatever units and font it selected. Primitives that choose their own
 * pen or brush do so between a save and a restore of the context's state, and a step that fails
 * under check_gdi is reported through fail_if. The rest are independent helpers: loaders that turn
 * an index or angle into a string number, in-place text edits, and bit sets held in one integer.
 */
#include "drawing/surface.h"

#include <algorithm>
#include <cstring>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "drawing/colors.h"

namespace obk {

namespace {

constexpr const char* MODULE = "graphics";
constexpr int MSG_NO_RESOURCES = 691;
constexpr int MSG_GDI_ERROR = 693;

// The caller passes its own line, since __LINE__ in here would give the same number for each
// failure.
void check_gdi(bool ok, long line) {
    fail_if(!ok, MSG_GDI_ERROR, MODULE, line);
}

std::string load_indexed(int index, int first, int count) {
    if (index < 0 || index >= count) {
        return {};
    }
    return load_string(first + index);
}

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// ------------------------------------------------------------ the surface

void map_surface(DrawSurface& surface, MapKind kind, int device_width, int device_height,
                 bool set_colours) {
    Mapping mapping;
    if (kind == MAP_LOGICAL) {
        mapping.kind = MappingKind::logical;
        mapping.extent = {LOGICAL_WIDTH, LOGICAL_HEIGHT};
        // The negative height turns y upward, and the origin moves down to match. On an 800 x 600
        // target the scale is 0.8: logical (0, 0) lands on device (0, 600) and (1000, 750) on
        // (800, 0).
        mapping.device_extent = {device_width, -device_height};
        mapping.device_origin = {0, device_height};
    } else {
        mapping.kind = MappingKind::pixels;
        mapping.extent = {1, 1};
        mapping.device_extent = {1, 1};
        mapping.device_origin = {0, 0};
    }
    check_gdi(surface.dc.set_mapping(mapping), __LINE__);
    // The kind is recorded only after the context took the mapping, so the two agree; text_box and
    // draw_label read it to tell which way y runs.
    surface.kind = kind;
    check_gdi(surface.dc.select_system_font(), __LINE__);
    if (set_colours) {
        surface.dc.set_background_colour(desktop().system_colour(SystemColour::window));
        surface.dc.set_text_colour(desktop().system_colour(SystemColour::window_text));
        select_palette_pen(surface, PEN_WINDOW_TEXT);
    }
}

int char_width(const DrawSurface& surface) {
    return surface.dc.text_metrics().max_char_width;
}

int line_height(const DrawSurface& surface) {
    const TextMetrics metrics = surface.dc.text_metrics();
    return metrics.height + metrics.external_leading;
}

int text_width(const DrawSurface& surface, const std::string& text) {
    return surface.dc.text_extent(text).width;
}

int text_height(const DrawSurface& surface, const std::string& text) {
    return surface.dc.text_extent(text).height;
}

Point scale_point(std::int16_t x, std::int16_t y, std::int16_t source_width,
                  std::int16_t source_height, std::int16_t target_width,
                  std::int16_t target_height) {
    // A minimised window has no size: nothing to scale rather than a trap.
    const std::int32_t sx = source_width == 0 ? 0 : std::int32_t{x} * target_width / source_width;
    const std::int32_t sy =
        source_height == 0 ? 0 : std::int32_t{y} * target_height / source_height;
    return {static_cast<int>(sx), static_cast<int>(sy)};
}

// ------------------------------------------------------------- primitives

void draw_line(DrawSurface& surface, int x1, int y1, int x2, int y2) {
    surface.dc.polyline({{x1, y1}, {x2, y2}});
}

void draw_frame(DrawSurface& surface, int x1, int y1, int x2, int y2, bool adjust, Rgb colour) {
    if (adjust) {
        // Device y grows downward, so subtracting 1 lifts the corner. Going through device units
        // makes that one row at whatever scale is set; a logical step of 1 could be less than a
        // pixel.
        Point corner = surface.dc.to_device({x1, y1});
        corner.y -= 1;
        corner = surface.dc.to_logical(corner);
        x1 = corner.x;
        y1 = corner.y;
    }
    check_gdi(surface.dc.save_state(), __LINE__);
    fail_if(!surface.dc.select_pen(Pen{PenStyle::solid, 1, colour}), MSG_NO_RESOURCES, MODULE,
            __LINE__);
    // The first corner is repeated because a polyline does not close itself.
    surface.dc.polyline({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    check_gdi(surface.dc.restore_state(), __LINE__);
}

void draw_circle(DrawSurface& surface, int cx, int cy, int r) {
    check_gdi(surface.dc.save_state(), __LINE__);
    // An ellipse is filled with the current brush, so a hollow one is needed to keep what lies
    // inside the circle.
    check_gdi(surface.dc.select_brush(Brush{HATCH_HOLLOW, {}}), __LINE__);
    surface.dc.ellipse({cx - r, cy + r, cx + r, cy - r});
    check_gdi(surface.dc.restore_state(), __LINE__);
}

void fill_rect(DrawSurface& surface, int left, int top, int right, int bottom, Rgb outline,
               Rgb fill) {
    check_gdi(surface.dc.save_state(), __LINE__);
    check_gdi(surface.dc.select_pen(Pen{PenStyle::solid, 1, outline}), __LINE__);
    check_gdi(surface.dc.select_brush(Brush{HATCH_SOLID, fill}), __LINE__);
    surface.dc.rectangle({left, top, right, bottom});
    check_gdi(surface.dc.restore_state(), __LINE__);
}

void draw_disc(DrawSurface& surface, int cx, int cy, int r, int palette_index, int hatch,
               bool transparent) {
    // An index outside the palette or an unknown hatch is a broken caller.
    check_gdi(palette_index >= 0 && palette_index < static_cast<int>(PALETTE.size()), __LINE__);
    check_gdi(hatch >= HATCH_SOLID && hatch <= HATCH_DIAGONAL_CROSS, __LINE__);
    const Rgb colour = PALETTE[static_cast<std::size_t>(palette_index)];
    // Saved ahead of the brush, pen and background mode, so the one restore at the end undoes all
    // three.
    check_gdi(surface.dc.save_state(), __LINE__);
    check_gdi(surface.dc.select_brush(Brush{hatch, colour}), __LINE__);
    select_palette_pen(surface, palette_index);
    surface.dc.set_background_transparent(transparent);
    if (!surface.dc.ellipse({cx - r, cy + r, cx + r, cy - r})) {
        surface.dc.set_pixel(cx, cy, colour);
    }
    check_gdi(surface.dc.restore_state(), __LINE__);
}

void draw_text_centred(DrawSurface& surface, int x, int y, const std::string& text) {
    // The half width is rounded down: a text 25 wide centred on 100 starts at 88.
    surface.dc.text_out(x - text_width(surface, text) / 2, y, text);
}

void draw_text_vertical(DrawSurface& surface, int x, int y, const std::string& text) {
    const int lh = line_height(surface);
    const auto count = static_cast<int>(text.size());
    const std::uint16_t column = static_cast<std::uint16_t>(lh * count);
    // With a line height of 16 and five characters the column is 80: the first top is y + 40, each
    // next one is 16 lower, and the last cell ends at y - 40. Moving down by subtracting is right
    // only where y runs upward.
    int top = y + column / 2;
    for (char c : text) {
        surface.dc.text_out(x, top, std::string(1, c));
        top -= lh;
    }
}

// ------------------------------------------------------------ text loaders

char direction_letter(int index) {
    // N, S, W, E in the order of the hemisphere codes.
    constexpr int STRINGS[] = {153, 157, 159, 155};
    if (index < 0 || index > 3) {
        return '\0';
    }
    const std::string text = load_string(STRINGS[index]);
    return text.empty() ? '\0' : text[0];
}

std::string phase_abbrev(int index) {
    // Strings 161 to 164. The seasons follow at 165 and the speeds at 169, so a larger count here
    // would read into the seasons.
    return load_indexed(index, 161, 4);
}

std::string season_abbrev(int index) {
    return load_indexed(index, 165, 4);
}

std::string speed_name(int index) {
    return load_indexed(index, 169, 5);
}

std::string compass_point(double azimuth) {
    // Normalising first lets the tests below cover a single turn: -90 becomes 270 and gives string
    // 159. The equality tests are exact, so 89.999 is still a quadrant, string 154.
    const double a = normalize_degrees(azimuth);
    int number;
    if (a == 0.0) {
        number = 153;
    } else if (a < 90.0) {
        number = 154;
    } else if (a == 90.0) {
        number = 155;
    } else if (a < 180.0) {
        number = 156;
    } else if (a == 180.0) {
        number = 157;
    } else if (a < 270.0) {
        number = 158;
    } else if (a == 270.0) {
        number = 159;
    } else {
        number = 160;
    }
    return load_string(number);
}

// ------------------------------------------------------------ text helpers

void centre_line(std::string& line) {
    // The length is made signed before the subtraction; unsigned, a line over 80 characters would
    // wrap to a huge count. A 20-character line gets 30 blanks.
    const int blanks = std::max(1, (80 - static_cast<int>(line.size())) / 2);
    line.insert(0, static_cast<std::size_t>(blanks), ' ');
}

void trim_blanks(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_white);
    text.erase(text.begin(), first);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_white);
    // base() of the reverse iterator points just past the last character to keep. A text of
    // nothing but white space is already empty here, and this erases nothing.
    text.erase(last.base(), text.end());
}

void remove_blanks(std::string& text) {
    std::erase_if(text, is_white);
}

void squeeze_blanks(std::string& text) {
    trim_blanks(text);
    std::string squeezed;
    squeezed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A white character is dropped when another follows it, so a blank and then a tab leave
        // the tab. Trimming first means no run is left at either end.
        if (is_white(text[i]) && i + 1 < text.size() && is_white(text[i + 1])) {
            continue;
        }
        squeezed.push_back(text[i]);
    }
    text = std::move(squeezed);
}

void copy_far_string(char* target, std::size_t target_size, const char* source) {
    if (target_size == 0) {
        return;
    }
    // The zero test above must come first, as target_size - 1 would wrap. With 4 bytes and
    // \"abcdef\" the length is min(6, 3) = 3, which stores \"abc\" and the terminator.
    const std::size_t length = std::min(std::strlen(source), target_size - 1);
    // memmove allows source and target to overlap, as when a text is shifted within its own
    // buffer.
    std::memmove(target, source, length);
    target[length] = '\0';
}

bool is_sign_char(char c) {
    return c == '+' || c == '-';
}

// ---------------------------------------------------------------- SmallSet

SmallSet small_set_bit(int n) {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined. The empty set
    // returned instead is what makes the functions below ignore such numbers.
    if (n < 0 || n >= 32) {
        return 0;
    }
    return SmallSet{1} << n;
}

bool small_set_has(SmallSet set, int n) {
    return (set & small_set_bit(n)) != 0;
}

SmallSet small_set_add(SmallSet set, int n) {
    return set | small_set_bit(n);
}

SmallSet small_set_remove(SmallSet set, int n) {
    // For a number out of range the mask is ~0, which keeps every bit.
    return set & ~small_set_bit(n);
}

}  // namespace obk
