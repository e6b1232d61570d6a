/*
 * Starts the program on the given desktop and runs its message loop to the end. The title,
 * character width, menu and accelerators are gathered first, because the window is created from
 * all of them. A fatal error during start-up or inside the loop ends in the one handler below.
 */
#include "shell/program_entry.h"

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {

namespace {
constexpr const char* MODULE = "obk";
constexpr int STR_TITLE = 52;
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_ACCELERATORS = 694;
constexpr int MSG_WINDOW_ERROR = 695;
// The window is at least 72 x 54 character widths: 4 wide for 3 high (the
// desktop may make a first window larger, to suit its screen).
constexpr int WINDOW_WIDTH_CHARS = 72;
constexpr int WINDOW_HEIGHT_CHARS = 54;
}  // namespace

int program_entry(Desktop& d) {
    set_desktop(&d);
    try {
        std::string title = load_string(STR_TITLE);
        int w = d.system_font_metrics().max_char_width;
        fail_if(w <= 0, MSG_GDI_ERROR, MODULE, __LINE__);
        const std::vector<MenuPopupSpec>* menu = find_menu_resource("MENUS");
        fail_if(menu == nullptr, MSG_WINDOW_ERROR, MODULE, __LINE__);
        // The desktop takes the accelerators with the window.
        const std::vector<AcceleratorSpec>* accelerators =
            find_accelerator_resource("ACCELERATORS");
        fail_if(accelerators == nullptr, MSG_NO_ACCELERATORS, MODULE, __LINE__);

        // Both sides are multiples of the character width, which keeps the 4 to 3 shape: a width
        // of 10 gives 720 x 540 pixels.
        WindowSpec desc{title, WINDOW_WIDTH_CHARS * w, WINDOW_HEIGHT_CHARS * w, *menu,
                        *accelerators};
        desc.remember_place = true;
        desc.status_line = true;
        Window* window = d.create_main_window(desc, WNDPROC);
        fail_if(window == nullptr, MSG_WINDOW_ERROR, MODULE, __LINE__);
        hide_scroll_bars(3);
        window->update();

        Message message;
        while (d.get_message(message)) {
            // A key taken as an accelerator is not dispatched as well, or the window would receive
            // it a second time as a plain key.
            if (!d.translate_accelerator(message)) {
                d.dispatch_message(message);
            }
        }
        // The message that ended the loop carries the exit code.
        return static_cast<int>(message.wparam);
    } catch (const FatalError&) {
        d.post_quit_message(0);
        return 0;
    }
}

}  // namespace obk
