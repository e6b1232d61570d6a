/*
 * Builds the menu bar and the accelerator table in memory and hands them out by name. The layout
 * is fixed here, while each item's text comes from the command registry through its number. Both
 * tables are made on the first request and then shared, so the pointers and references given out
 * stay valid until the program ends.
 */
#include "shell/menu_resources.h"

#include <cstring>

#include "shell/command_registry.h"

namespace obk {

namespace {

// A menu item as the command registry names it.
MenuItemSpec item(int command) {
    return MenuItemSpec{command, std::string(menu_text_of(command)), false, false};
}
MenuItemSpec checked_item(int command) {
    return MenuItemSpec{command, std::string(menu_text_of(command)), false, true};
}
// Command 0 and an empty text go with the separator flag, so a separator carries no command number
// to dispatch.
MenuItemSpec separator() {
    return MenuItemSpec{0, "", true, false};
}

// The order of the popups matters: set_menu_state grays them by position, with Movies at 5 and
// Stop at 7. A popup inserted before these would shift the positions it relies on.
std::vector<MenuPopupSpec> build_menus() {
    return {
        {"&File", {item(54), item(55), separator(), item(52), item(53), separator(), item(51)}},
        {"&Edit", {item(110)}},
        {"&Location", {item(130)}},
        {"&Reports",
         {item(80), item(81), item(82), item(83), separator(), item(84), item(85), separator(),
          item(86), item(87), item(88), item(89), separator(), item(90), item(91), item(92),
          separator(), item(93)}},
        {"&Graphs",
         {item(11), separator(), item(12), item(13), item(14), item(15), item(16), item(17),
          separator(), item(18), item(19), item(20), item(21), item(22), separator(), item(23),
          item(24)}},
        {"&Movies",
         {item(64), separator(), item(65), item(66), separator(), item(63), item(62), separator(),
          item(61), item(67), separator(), item(69), item(68), item(73), separator(), item(70),
          item(71), separator(), item(72)}},
        {"&Display",
         {checked_item(121), item(122), separator(), checked_item(129), separator(), item(120),
          separator(), checked_item(123), item(124), item(125), item(126)}},
        {"&Stop", {item(100)}},
        {"&Help", {item(31), item(32), item(33), item(35), separator(), item(36)}},
    };
}

}  // namespace

const std::vector<MenuPopupSpec>& menu_resource() {
    static const std::vector<MenuPopupSpec> menus = build_menus();
    return menus;
}

// The flag in each entry asks for the Ctrl key. Two entries may lead to one command: Ctrl+Insert
// and Ctrl+C both give 110.
const std::vector<AcceleratorSpec>& accelerator_resource() {
    static const std::vector<AcceleratorSpec> keys = {
        {KEY_F2, false, 69},
        {KEY_F3, false, 68},
        {KEY_F4, false, 73},
        {KEY_F5, false, 70},
        {KEY_F6, false, 71},
        {KEY_F7, false, 72},
        {KEY_ESCAPE, false, 100},
        {KEY_INSERT, true, 110},
        // The keys of today's desktops as well: copy, print, quit, save.
        {'C', true, 110},
        {'P', true, 52},
        {'Q', true, 51},
        {'S', true, 55},
    };
    return keys;
}

// The null test must come first, because strcmp may not be given a null pointer. The match is
// exact, so "menus" finds nothing.
const std::vector<MenuPopupSpec>* find_menu_resource(const char* name) {
    return name != nullptr && std::strcmp(name, "MENUS") == 0 ? &menu_resource() : nullptr;
}

const std::vector<AcceleratorSpec>* find_accelerator_resource(const char* name) {
    return name != nullptr && std::strcmp(name, "ACCELERATORS") == 0 ? &accelerator_resource()
                                                                     : nullptr;
}

}  // namespace obk
