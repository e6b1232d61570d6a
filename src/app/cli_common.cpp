/*
 * Small helpers for the sub-commands: strict reading of numbers and sizes, escaping text for the
 * terminal, a picture to draw on without a window, and a scope that makes another desktop current.
 * The last two depend on order, since a picture's surface rests on its context and a scope must
 * put back the desktop it found.
 */
#include "app/cli_common.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "base/errors.h"
#include "base/text.h"

namespace obk {

namespace {
constexpr int MSG_GDI_ERROR = 693;
}

std::string join_cli_names(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += joined.empty() ? "" : " ";
        joined += name;
    }
    return joined;
}

// The whole text must be the number: "12x", "+5" and " 5" are refused, as is a value too big for
// int. `value` can change even on failure, since "12x" stores 12 first.
bool parse_cli_int(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc{} && stop == end;
}

bool parse_picture_size(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    // "640x480" splits into 640 and 480. The split is at the first x, so "640x480x2" fails on its
    // second part.
    return parse_cli_int(text.substr(0, x), width) && parse_cli_int(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= CLI_LARGEST_SIDE && height <= CLI_LARGEST_SIDE;
}

std::string printable(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are kept, and UTF-8 survives.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

std::string cli_lower(std::string text) {
    return lower_case(std::move(text));
}

CliPicture::CliPicture(Desktop& owner, int width, int height)
    : picture(owner.create_picture(width, height, false)) {
    fail_if(picture == nullptr, MSG_GDI_ERROR, "cli", __LINE__);
    context = picture->context();
    fail_if(context == nullptr, MSG_GDI_ERROR, "cli", __LINE__);
    surface = std::make_unique<DrawSurface>(DrawSurface{*context});
    // The picture starts as the window does: its background colour all over.
    map_surface(*surface, MAP_PIXELS, width, height, true);
    fail_if(!context->select_brush(Brush{HATCH_SOLID, owner.system_colour(SystemColour::window)}),
            MSG_GDI_ERROR, "cli", __LINE__);
    context->fill(Rect{0, 0, width, height}, RasterOp::pattern);
    map_surface(*surface, MAP_LOGICAL, width, height, true);
}

void CliPicture::end_drawing() {
    // Released in the reverse order of their making; the picture itself remains.
    surface.reset();
    context.reset();
}

// The current desktop is asked for only if there is one; otherwise null is remembered and later
// restored.
CliDesktopScope::CliDesktopScope(Desktop& borrowed, std::function<void()> on_leave)
    : previous_(has_desktop() ? &desktop() : nullptr), on_leave_(std::move(on_leave)) {
    set_desktop(&borrowed);
}

CliDesktopScope::~CliDesktopScope() {
    // The callback runs while the borrowed desktop is still current, before the previous one
    // returns.
    if (on_leave_) {
        on_leave_();
    }
    set_desktop(previous_);
}

}  // namespace obk
