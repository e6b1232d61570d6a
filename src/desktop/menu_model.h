// The state of a window's menu bar (popups, items, check marks, grayed
// items, the Close item) and the accelerator table, kept the same way by
// both desktops; the Qt desktop mirrors it onto its widgets.
// Items are found by command number, popups by position from 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace obk {

struct MenuItemState {
    int command = 0;
    std::string text;  // with "&" and the tab before the accelerator text
    bool separator = false;
    bool enabled = true;
    bool checked = false;
};

struct MenuPopupState {
    std::string text;
    bool enabled = true;
    std::vector<MenuItemState> items;
};

struct MenuModel {
    std::vector<MenuPopupState> popups;
    bool close_enabled = true;
};

MenuModel build_menu_model(const std::vector<MenuPopupSpec>& menu);

// The item with this command number (the first one), or null.
MenuItemState* find_menu_item(MenuModel& model, int command);
const MenuItemState* find_menu_item(const MenuModel& model, int command);
// The check mark and the enabled state of the item with this command
// number, or none when no item has it.
std::optional<bool> model_item_checked(const MenuModel& model, int command);
std::optional<bool> model_item_enabled(const MenuModel& model, int command);
// The enabled state of the popup at `position` (from 0), or none.
std::optional<bool> model_popup_enabled(const MenuModel& model, int position);
// The position of the popup that holds the command, or -1.
int popup_of_command(const MenuModel& model, int command);

// The text shown for an item: the part before the tab (mnemonic "&" kept),
// and the accelerator text after it (empty when there is none).
std::string menu_label(const std::string& text);
std::string menu_accelerator_text(const std::string& text);

// The command of the accelerator for a key, or 0.
int accelerator_command(const std::vector<AcceleratorSpec>& table, int virtual_key, bool control);

// The command a key going down gives through the accelerator table, or 0
// when no accelerator has the key or the menu grays its command (see
// accelerator_allowed).
int accelerated_command(const std::vector<AcceleratorSpec>& table, const MenuModel& model,
                        int virtual_key, bool control);

// True when a command reached by an accelerator may run: an item that is
// grayed, or that sits in a grayed popup, is not chosen by its key either.
// Commands without a menu item are allowed.
bool accelerator_allowed(const MenuModel& model, int command);

}  // namespace obk
