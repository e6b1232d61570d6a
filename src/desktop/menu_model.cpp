/*
 * Builds the state of a menu bar from its description and answers questions about it by walking
 * popups and items in order. The item search and the popup search skip separators and stop at the
 * first match, so both speak of the same item even when a command number occurs twice. A key
 * passes through the accelerator table first and is then checked against the menu, with 0 standing
 * for no command.
 */
#include "desktop/menu_model.h"

namespace obk {

MenuModel build_menu_model(const std::vector<MenuPopupSpec>& menu) {
    MenuModel model;
    for (const MenuPopupSpec& popup : menu) {
        MenuPopupState state;
        state.text = popup.text;
        for (const MenuItemSpec& item : popup.items) {
            // The fourth value is the enabled state: items start enabled, while the check mark
            // comes from the description.
            state.items.push_back(
                MenuItemState{item.command, item.text, item.separator, true, item.checked});
        }
        model.popups.push_back(std::move(state));
    }
    return model;
}

MenuItemState* find_menu_item(MenuModel& model, int command) {
    for (MenuPopupState& popup : model.popups) {
        for (MenuItemState& item : popup.items) {
            // A separator also carries a command number (0 by default), which must not answer a
            // search.
            if (!item.separator && item.command == command) {
                return &item;
            }
        }
    }
    return nullptr;
}

const MenuItemState* find_menu_item(const MenuModel& model, int command) {
    // The cast lets both overloads share one search, which writes nothing.
    return find_menu_item(const_cast<MenuModel&>(model), command);
}

std::optional<bool> model_item_checked(const MenuModel& model, int command) {
    const MenuItemState* item = find_menu_item(model, command);
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->checked;
}

std::optional<bool> model_item_enabled(const MenuModel& model, int command) {
    const MenuItemState* item = find_menu_item(model, command);
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->enabled;
}

std::optional<bool> model_popup_enabled(const MenuModel& model, int position) {
    // The negative test must precede the conversion to size_t, which would turn -1 into a huge
    // index.
    if (position < 0 || position >= static_cast<int>(model.popups.size())) {
        return std::nullopt;
    }
    return model.popups[static_cast<std::size_t>(position)].enabled;
}

int popup_of_command(const MenuModel& model, int command) {
    for (std::size_t p = 0; p < model.popups.size(); ++p) {
        for (const MenuItemState& item : model.popups[p].items) {
            if (!item.separator && item.command == command) {
                return static_cast<int>(p);
            }
        }
    }
    return -1;
}

std::string menu_label(const std::string& text) {
    // Without a tab, find gives npos and the whole text is kept; "&Open\tCtrl+O" gives "&Open".
    return text.substr(0, text.find('\t'));
}

std::string menu_accelerator_text(const std::string& text) {
    std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

int accelerator_command(const std::vector<AcceleratorSpec>& table, int virtual_key, bool control) {
    for (const AcceleratorSpec& a : table) {
        // The control state must match exactly, so a Ctrl entry does not answer the plain key.
        if (a.virtual_key == virtual_key && a.control == control) {
            return a.command;
        }
    }
    return 0;
}

int accelerated_command(const std::vector<AcceleratorSpec>& table, const MenuModel& model,
                        int virtual_key, bool control) {
    const int command = accelerator_command(table, virtual_key, control);
    return command == 0 || !accelerator_allowed(model, command) ? 0 : command;
}

bool accelerator_allowed(const MenuModel& model, int command) {
    int popup = popup_of_command(model, command);
    if (popup < 0) {
        return true;
    }
    const MenuItemState* item = find_menu_item(model, command);
    // The item cannot be null here, since popup_of_command found it by the same test.
    return model.popups[static_cast<std::size_t>(popup)].enabled && item->enabled;
}

}  // namespace obk
