/*
 * Holds the menu bar and the accelerator table with their texts written out in place. Each table
 * is built on the first request, kept for the rest of the run and found by its name. Menu items
 * and keys meet only in the command number, so a key works through its accelerator entry and not
 * through the shortcut shown in the menu text.
 */
#include "shell/resources.h"

#include <cstring>

namespace obk {

namespace {

// In the text, an ampersand marks the letter that selects the item from the keyboard, and a tab
// sets off the shortcut shown beside it.
MenuItemSpec item(int command, const char* text) {
    return MenuItemSpec{command, text, false, false};
}
// The last flag makes the item start with its check mark set, as for command 121.
MenuItemSpec checked_item(int command, const char* text) {
    return MenuItemSpec{command, text, false, true};
}
MenuItemSpec separator() {
    return MenuItemSpec{0, "", true, false};
}

// Popups are known by their position in this list, counted from 0, so their order must agree with
// the positions in menu_state.cpp. Changing a shortcut here alters only what is displayed; the
// accelerator table needs the same change.
std::vector<MenuPopupSpec> build_menus() {
    return {
        {"&File",
         {item(52, "&Print"), item(53, "P&rinter Setup..."), separator(), item(51, "E&xit")}},
        {"&Edit", {item(110, "&Copy\tCtrl+Ins")}},
        {"&Location", {item(130, "&Set Location...")}},
        {"&Reports",
         {item(80, "&Introduction"), item(81, "&Calendar..."), item(82, "Seaso&ns..."),
          item(83, "Dates of &Easter..."), separator(), item(84, "L&unar Eclipses..."),
          item(85, "&Solar Eclipses..."), separator(), item(86, "Planet &View Info..."),
          item(87, "Planet &Apsides..."), item(88, "&Planet Conj/Opp..."), item(89, "Planet &Data"),
          separator(), item(90, "&Moon Apsides..."), item(91, "Meteor S&howers..."),
          item(92, "&Twilight..."), separator(), item(93, "A&lmanac...")}},
        {"&Graphs",
         {item(11, "&Jupiter Moons Orbit..."), separator(), item(12, "Planet &Orbit..."),
          item(13, "Planet &Magnitude..."), item(14, "Planet Illum. &Frac..."),
          item(15, "Planet &Diameter..."), item(16, "Planet Di&stance..."),
          item(17, "Planet &Angle..."), separator(), item(18, "E&quation of Time..."),
          item(19, "Day &Length..."), item(20, "Sun A&ngle..."), item(21, "Sun Shado&w..."),
          item(22, "Sun&rise..."), separator(), item(23, "Moon An&gular Speed..."),
          item(24, "Moon Ill&um. Frac...")}},
        {"&Movies",
         {item(64, "&Planetarium..."), separator(), item(65, "&Jupiter Moons Side..."),
          item(66, "Jupiter &Moons Top..."), separator(), item(63, "&Ecliptic Side..."),
          item(62, "Ec&liptic Top..."), separator(), item(61, "Da&y/Night..."),
          item(67, "&Binary Star..."), separator(), item(69, "Speed &Up\tF2"),
          item(68, "Slow &Down\tF3"), item(73, "&Reverse Time Speed\tF4"), separator(),
          item(70, "Zoom &In\tF5"), item(71, "Zoom &Out\tF6"), separator(),
          item(72, "Jet &Trails\tF7")}},
        {"&Display",
         {checked_item(121, "&Tick Marks"), item(122, "&Grid Lines"), separator(),
          item(120, "&Assign Colors...")}},
        {"&Stop", {item(100, "&Stop Command\tEsc")}},
        {"&Help",
         {item(31, "&Index"), item(32, "&Keyboard"), item(33, "&Commands"), item(35, "&Using Help"),
          separator(), item(36, "&About...")}},
    };
}

}  // namespace

const std::vector<MenuPopupSpec>& menu_resource() {
    static const std::vector<MenuPopupSpec> menus = build_menus();
    return menus;
}

// The flag is true where Ctrl must be held, as for Insert. Each entry matches a shortcut shown in
// the menus: F2 gives 69, whose item ends in "\tF2".
const std::vector<AcceleratorSpec>& accelerator_resource() {
    static const std::vector<AcceleratorSpec> keys = {
        {KEY_F2, false, 69}, {KEY_F3, false, 68}, {KEY_F4, false, 73},      {KEY_F5, false, 70},
        {KEY_F6, false, 71}, {KEY_F7, false, 72}, {KEY_ESCAPE, false, 100}, {KEY_INSERT, true, 110},
    };
    return keys;
}

// The result points to the shared table, so callers must not delete it. A null name gives null
// without reaching strcmp.
const std::vector<MenuPopupSpec>* find_menu_resource(const char* name) {
    return name != nullptr && std::strcmp(name, "MENUS") == 0 ? &menu_resource() : nullptr;
}

const std::vector<AcceleratorSpec>* find_accelerator_resource(const char* name) {
    return name != nullptr && std::strcmp(name, "ACCELERATORS") == 0 ? &accelerator_resource()
                                                                     : nullptr;
}

}  // namespace obk
