#include "shell/smooth_drawing.h"

#include <string>

#include "base/errors.h"
#include "desktop/desktop.h"
#include "desktop/error_messages.h"
#include "desktop/user_settings.h"
#include "drawing/image_store.h"
#include "shell/main_window.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_MENU_ERROR = 860;
constexpr int MSG_CANNOT_KEEP_SMOOTH_DRAWING = 921;
constexpr int SMOOTH_DRAWING = 129;
constexpr const char* SETTING_KEY = "SmoothDrawing";

void show_choice(Window& window, bool smooth) {
    desktop().set_smooth_drawing(smooth);
    fail_if(!window.check_menu_item(SMOOTH_DRAWING, smooth), MSG_MENU_ERROR, MODULE, __LINE__);
}

}  // namespace

bool smooth_drawing_chosen() {
    return user_setting(SETTING_KEY, "1") != "0";
}

void apply_smooth_drawing(Window& window) {
    show_choice(window, smooth_drawing_chosen());
}

void toggle_smooth_drawing() {
    ShellState& s = shell();
    fail_if(s.window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    const bool smooth = !s.window->menu_item_checked(SMOOTH_DRAWING).value_or(true);
    show_choice(*s.window, smooth);
    // This run draws the chosen way even when it cannot be kept for the next.
    std::string error;
    if (!keep_user_setting(SETTING_KEY, smooth ? "1" : "0", error)) {
        show_message_with_detail(desktop().main_window(), MSG_CANNOT_KEEP_SMOOTH_DRAWING, error);
    }
    // A graph is drawn again at once; a movie's next frame is drawn anew.
    const int kind = view_kind_of(s.current_command);
    if ((kind == VIEW_GRAPH && s.report.line_count == 0) || kind == VIEW_MOVIE) {
        discard_screen_image();
        s.window->invalidate(true);
    }
}

}  // namespace obk
