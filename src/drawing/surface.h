// The drawing surface of every picture and the small text and set helpers
// shared by reports, graphs, movies and dialogs: a 1000 x 750 logical plane at
// a uniform scale (or device pixels); coordinates within 16 bits either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/desktop.h"

namespace obk {

// ------------------------------------------------------------ the surface

enum MapKind { MAP_LOGICAL, MAP_PIXELS };

inline constexpr int LOGICAL_WIDTH = 1000;
inline constexpr int LOGICAL_HEIGHT = 750;

// A drawing target (the window, an off-screen picture, a printer page).
// The context carries the mapping, font, pen, brush, colours and clip; the
// surface only remembers which mapping map_surface gave it.  Whoever
// creates the context owns it and must keep it alive as long as the surface.
struct DrawSurface {
    DeviceContext& dc;
    MapKind kind = MAP_PIXELS;
};

// Hatch styles of draw_disc (the desktop's standard numbers).
inline constexpr int HATCH_HORIZONTAL = 0;
inline constexpr int HATCH_VERTICAL = 1;
inline constexpr int HATCH_FORWARD_DIAGONAL = 2;
inline constexpr int HATCH_BACKWARD_DIAGONAL = 3;
inline constexpr int HATCH_CROSS = 4;
inline constexpr int HATCH_DIAGONAL_CROSS = 5;
// HATCH_SOLID (-1) comes from the desktop.

// MAP_LOGICAL: logical 1000 x 750, uniform scale min(w / 1000, h / 750),
// (0, 0) at the bottom-left device corner, y upward; the unused strip is on
// the right (wide targets) or at the top (tall ones).  MAP_PIXELS: device
// pixels, (0, 0) top left, y downward; width and height are ignored.
// Either way the fixed-pitch system font is selected; with `set_colours`
// the background and text take the desktop's window colours and the pen
// becomes PEN_WINDOW_TEXT (build_pens must have run).
void map_surface(DrawSurface& surface, MapKind kind, int device_width, int device_height,
                 bool set_colours);

// Text measures in the surface's current units: the font's widest
// character, and character height plus external leading.
int char_width(const DrawSurface& surface);
int line_height(const DrawSurface& surface);
int text_width(const DrawSurface& surface, const std::string& text);
int text_height(const DrawSurface& surface, const std::string& text);

// (x * target_width / source_width, y * target_height / source_height) with
// 32-bit products, truncated toward zero; a source side of 0 gives 0 on
// that axis.  Pixels to pixels (printing a screen picture on a page).
Point scale_point(std::int16_t x, std::int16_t y, std::int16_t source_width,
                  std::int16_t source_height, std::int16_t target_width,
                  std::int16_t target_height);

// ------------------------------------------------------------- primitives
// All coordinates are in the surface's current units.  Primitives that pick
// a pen or brush of their own leave the surface's state as they found it.

// A straight line in the current pen.
void draw_line(DrawSurface& surface, int x1, int y1, int x2, int y2);

// The closed outline (x1,y1) (x2,y1) (x2,y2) (x1,y2) (x1,y1) in a solid
// one-pixel pen of `colour`.  With `adjust` the corner (x1, y1) is lifted one
// device row, so a frame from logical y = 0 (the row just below the target)
// stays visible.
void draw_frame(DrawSurface& surface, int x1, int y1, int x2, int y2, bool adjust, Rgb colour);

// Circle outline of radius r about (cx, cy) in the current pen; the inside
// is left untouched.
void draw_circle(DrawSurface& surface, int cx, int cy, int r);

// Rectangle with a one-pixel outline of `outline` and a solid `fill`.
void fill_rect(DrawSurface& surface, int left, int top, int right, int bottom, Rgb outline,
               Rgb fill);

// Disc of radius r about (cx, cy) in palette colour `palette_index` (0-15):
// brush solid for HATCH_SOLID, else hatched in `hatch` (0-5); outline in the
// shared palette pen of that index; hatch gaps transparent or opaque in the
// background colour.  A box the desktop cannot draw as an ellipse (radius 0)
// becomes the single pixel at (cx, cy).
void draw_disc(DrawSurface& surface, int cx, int cy, int r, int palette_index, int hatch,
               bool transparent);

// `text` with its horizontal middle at x and the top of its cell at y.
void draw_text_centred(DrawSurface& surface, int x, int y, const std::string& text);

// `text` written downward one character per line, vertically centred on y
// (the first cell's top at y + line_height * length / 2), each character at
// x; for titles of y axes on a MAP_LOGICAL surface.
void draw_text_vertical(DrawSurface& surface, int x, int y, const std::string& text);

// ------------------------------------------------------------ text loaders

// 0 'N', 1 'S', 2 'W', 3 'E' (latitude and longitude hemispheres); '\0'
// for any other index.
char direction_letter(int index);
// 0 "NM", 1 "FQ", 2 "FM", 3 "LQ"; empty for any other index.
std::string phase_abbrev(int index);
// 0 "MEQ", 1 "JSO", 2 "SEQ", 3 "DSO"; empty for any other index.
std::string season_abbrev(int index);
// 0 "Real Time", 1 "1 Hour", 2 "1 Day", 3 "1 Week", 4 "1 Month" (the
// Day/Night steps); empty for any other index.
std::string speed_name(int index);
// Azimuth in degrees (any value; normalised to [0, 360)): "N", "E", "S", "W"
// at exactly 0, 90, 180, 270, else the quadrant "NE", "SE", "SW", "NW".
std::string compass_point(double azimuth);

// ------------------------------------------------------------ text helpers
// White space is the C locale's: blank, tab, line feed, vertical tab, form
// feed, carriage return.  Texts are single-byte ISO 8859-1.

// Puts max(1, (80 - length) / 2) blanks in front of a report line (at most
// 80 characters; an 80-character line gets one blank and grows to 81).
void centre_line(std::string& line);
// Removes leading and trailing white space.
void trim_blanks(std::string& text);
// Removes every white-space character.
void remove_blanks(std::string& text);
// trim_blanks, then each run of white space shrinks to its last character.
void squeeze_blanks(std::string& text);
// Copies the NUL-terminated `source`, terminator included, into `target` of
// `target_size` bytes; a longer source is cut so that the terminator still
// fits.  Nothing is written when `target_size` is 0.
void copy_far_string(char* target, std::size_t target_size, const char* source);
// True for '+' and '-' only.
bool is_sign_char(char c);

// ---------------------------------------------------------------- SmallSet

// A set of the numbers 0-31: n is a member when bit n is set.
using SmallSet = std::uint32_t;

// The set holding only n; empty for n outside 0-31.
SmallSet small_set_bit(int n);
// False for n outside 0-31.
bool small_set_has(SmallSet set, int n);
// The set unchanged for n outside 0-31.
SmallSet small_set_add(SmallSet set, int n);
SmallSet small_set_remove(SmallSet set, int n);

}  // namespace obk
