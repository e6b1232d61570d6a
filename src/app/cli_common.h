// What the command line's report, graph and movie sub-commands share: the
// list of their names, picture sizes typed as WIDTHxHEIGHT, the off-screen
// window picture a graph or film is drawn on, and the borrowing of the
// process's desktop for one run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"
#include "drawing/surface.h"

namespace obk {

// Beyond this a picture is a typing error rather than a wish (pixels).
constexpr int CLI_LARGEST_SIDE = 10000;

// The names separated by single blanks.
std::string join_cli_names(const std::vector<std::string>& names);

// The whole word as a decimal integer (no sign but '-', no blanks).
bool parse_cli_int(const std::string& text, int& value);

// "WxH" (or "WXH") with both sides whole numbers of pixels from 1 to
// CLI_LARGEST_SIDE.
bool parse_picture_size(const std::string& text, int& width, int& height);

// The text with each control byte (below 0x20, and 0x7F) written as \xNN,
// so that a word typed by the user can be quoted in a one-line message
// without moving the terminal's cursor or changing its colours.
std::string printable(std::string_view text);

// The text with its ASCII letters made small, as the C locale does.
std::string cli_lower(std::string text);

// A picture of `width` by `height` pixels on `owner`, filled with the
// window's background colour and mapped as the shell maps its window, with
// a drawing surface on it.  A picture or context the desktop cannot make
// is the fatal error 693.
struct CliPicture {
    CliPicture(Desktop& owner, int width, int height);

    // Lets go of the surface and its context; the picture stays.
    void end_drawing();

    std::unique_ptr<Picture> picture;
    std::unique_ptr<DeviceContext> context;
    std::unique_ptr<DrawSurface> surface;
};

// Makes `borrowed` the process's desktop until the end of the scope, then
// calls `on_leave` (when set) and puts the previous desktop back.
class CliDesktopScope {
public:
    explicit CliDesktopScope(Desktop& borrowed, std::function<void()> on_leave = {});
    ~CliDesktopScope();
    CliDesktopScope(const CliDesktopScope&) = delete;
    CliDesktopScope& operator=(const CliDesktopScope&) = delete;

private:
    Desktop* previous_;
    std::function<void()> on_leave_;
};

}  // namespace obk
