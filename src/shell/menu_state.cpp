/*
 * Grays the menus when a command starts and enables them again afterwards: first whole popups by
 * position, then single items by command number, then the close item. The bar is redrawn last,
 * once all changes are made. A change that the window refuses is fatal.
 */
#include "shell/menu_state.h"

#include <array>

#include "base/errors.h"

namespace obk {

namespace {

constexpr const char* MODULE = "menufcns";
constexpr int MSG_MENU_ERROR = 860;

constexpr int POPUP_MOVIES = 5;
// File, Display, Edit, Location, Reports, Graphs, Help; Stop (7) stays.
constexpr std::array<int, 7> OTHER_POPUPS = {0, 6, 1, 2, 3, 4, 8};
constexpr std::array<int, 7> MOVIE_ITEMS = {64, 65, 66, 62, 63, 61, 67};
constexpr int DAY_NIGHT = 61;
constexpr int ECLIPTIC_SIDE = 63;
constexpr int JUPITER_SIDE = 65;
constexpr int JUPITER_TOP = 66;

void change_popup(Window& window, int position, bool enable) {
    fail_if(!window.enable_menu_popup(position, enable), MSG_MENU_ERROR, MODULE, __LINE__);
}

void change_item(Window& window, int command, bool enable) {
    fail_if(!window.enable_menu_item(command, enable), MSG_MENU_ERROR, MODULE, __LINE__);
}

}  // namespace

void set_menu_state(ViewKind kind, int command, bool enable) {
    // Only graying is skipped for no view. Enabling goes on with any kind, since `enable` alone
    // satisfies each condition below.
    if (!enable && kind == VIEW_NONE) {
        return;
    }
    Window* window = desktop().main_window();
    fail_if(window == nullptr, MSG_MENU_ERROR, MODULE, __LINE__);
    bool movie = kind == VIEW_MOVIE;

    // A movie leaves its popup open so that the adjustments can be reached; the items that start
    // movies are grayed singly below.
    if (enable || !movie) {
        change_popup(*window, POPUP_MOVIES, enable);
    }
    for (int position : OTHER_POPUPS) {
        change_popup(*window, position, enable);
    }
    for (int item : MOVIE_ITEMS) {
        change_item(*window, item, enable);
    }
    if (enable || (movie && command == DAY_NIGHT)) {
        change_item(*window, 72, enable);
        change_item(*window, 73, enable);
    }
    // Movies 61, 63, 65 and 66 lose items 70 and 71; 62, 64 and 67 keep them.
    if (enable || (movie && command == ECLIPTIC_SIDE) || command == JUPITER_SIDE ||
        command == JUPITER_TOP || command == DAY_NIGHT) {
        change_item(*window, 70, enable);
        change_item(*window, 71, enable);
    }
    fail_if(!window->enable_close_item(enable), MSG_MENU_ERROR, MODULE, __LINE__);
    window->redraw_menu_bar();
}

}  // namespace obk
