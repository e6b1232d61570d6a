/*
 * Keeps a main window's state in memory and calls its window procedure directly when something
 * happens to it. Invalidations gather in pending_ until update() sends a paint message, whose
 * handler takes a context from begin_paint(), which also empties pending_. Drawing goes to the
 * raster picture if there is one, otherwise to the log. After destroy() the procedure is no longer
 * called and no contexts are given out.
 */
#include "desktop/headless/headless_window.h"

#include <algorithm>

#include "desktop/headless/headless.h"
#include "desktop/headless/headless_pixels.h"

namespace obk {

HeadlessWindow::HeadlessWindow(HeadlessDesktop& desktop, const WindowSpec& desc,
                               WindowProc procedure)
    : desktop_(desktop), spec_(desc), procedure_(std::move(procedure)),
      menu_(build_menu_model(desc.menu)), client_{desc.width, desc.height} {
    if (!desktop_.recording_window()) {
        // May still be null in a program without pictures; the window then logs its drawing as a
        // recording window does.
        picture_ = headless_window_picture(client_, desktop_.system_font());
    }
}

std::int32_t HeadlessWindow::call(const Message& message) {
    if (destroyed_ || !procedure_) {
        return 0;
    }
    return procedure_(*this, message);
}

void HeadlessWindow::invalidate(bool erase) {
    invalidate_rect(Rect{0, 0, client_.width, client_.height}, erase);
}

void HeadlessWindow::invalidate_rect(Rect area, bool erase) {
    add_invalid_area(pending_, area, client_, erase);
}

void HeadlessWindow::validate() {
    pending_ = InvalidArea{};
}

void HeadlessWindow::update() {
    // Sends one paint at most, and none when nothing is invalid. The area stays pending if the
    // handler doesn't call begin_paint().
    if (pending_.invalid && !destroyed_) {
        call(make_message(MessageKind::paint));
    }
}

void HeadlessWindow::scroll_contents(int dx, int dy) {
    // Only a picture can be shifted; a log keeps what was drawn where it was drawn.
    if (picture_) {
        headless_shift_picture(*picture_, dx, dy);
    }
    for (const Rect& strip : scroll_uncovered_strips(dx, dy, client_)) {
        // The uncovered strips hold no valid content after the shift, so they are erased at the
        // next paint.
        invalidate_rect(strip, true);
    }
}

std::unique_ptr<DeviceContext> HeadlessWindow::context() {
    if (destroyed_) {
        return nullptr;
    }
    if (!picture_) {
        return std::make_unique<RecordingContext>(client_, log_);
    }
    return headless_picture_context(*picture_);
}

std::unique_ptr<DeviceContext> HeadlessWindow::begin_paint() {
    if (destroyed_) {
        return nullptr;
    }
    // Must come before validate(), which resets both the area and the erase flag read here.
    if (picture_ && pending_.erase && pending_.invalid) {
        headless_fill_picture(*picture_, pending_.area,
                              desktop_.system_colour(SystemColour::window));
    }
    // Validated as the paint begins: an invalidation during the paint (a
    // resize while a graph is drawn) asks for the next one, and the paint's
    // own message loop sees no second paint.
    validate();
    return context();
}

void HeadlessWindow::set_scroll_range(ScrollBar bar, int minimum, int maximum, bool) {
    int b = static_cast<int>(bar);
    ranges_[b] = ScrollRange{minimum, maximum};
    // Brings the old position into the new range: 50 becomes 30 when the range shrinks to 0..30.
    // The inner max keeps the bounds in order, as std::clamp needs: a range of 5..2 gives position
    // 5.
    positions_[b] = std::clamp(positions_[b], minimum, std::max(minimum, maximum));
}

ScrollRange HeadlessWindow::scroll_range(ScrollBar bar) const {
    return ranges_[static_cast<int>(bar)];
}

void HeadlessWindow::set_scroll_position(ScrollBar bar, int position, bool) {
    int b = static_cast<int>(bar);
    // Clamped to the range in force now, so a new range has to be set before a position that lies
    // only in it.
    positions_[b] =
        std::clamp(position, ranges_[b].minimum, std::max(ranges_[b].minimum, ranges_[b].maximum));
}

int HeadlessWindow::scroll_position(ScrollBar bar) const {
    return positions_[static_cast<int>(bar)];
}

bool HeadlessWindow::scroll_bar_visible(ScrollBar bar) const {
    const ScrollRange& r = ranges_[static_cast<int>(bar)];
    // Only the range 0..0 hides the bar; 5..5 still counts as visible.
    return !(r.minimum == 0 && r.maximum == 0);
}

bool HeadlessWindow::enable_menu_popup(int position, bool enabled) {
    if (position < 0 || position >= static_cast<int>(menu_.popups.size())) {
        return false;
    }
    menu_.popups[static_cast<std::size_t>(position)].enabled = enabled;
    return true;
}

bool HeadlessWindow::enable_menu_item(int command, bool enabled) {
    MenuItemState* item = find_menu_item(menu_, command);
    if (item == nullptr) {
        return false;
    }
    item->enabled = enabled;
    return true;
}

bool HeadlessWindow::check_menu_item(int command, bool checked) {
    MenuItemState* item = find_menu_item(menu_, command);
    if (item == nullptr) {
        return false;
    }
    item->checked = checked;
    return true;
}

std::optional<bool> HeadlessWindow::menu_item_checked(int command) const {
    return model_item_checked(menu_, command);
}

std::optional<bool> HeadlessWindow::menu_item_enabled(int command) const {
    return model_item_enabled(menu_, command);
}

std::optional<bool> HeadlessWindow::menu_popup_enabled(int position) const {
    return model_popup_enabled(menu_, position);
}

bool HeadlessWindow::enable_close_item(bool enabled) {
    menu_.close_enabled = enabled;
    return true;
}

bool HeadlessWindow::set_focus() {
    // A new window already has the focus, so this sends nothing until the focus has been lost.
    if (!focus_) {
        change_focus(true);
    }
    return true;
}

void HeadlessWindow::change_focus(bool gained) {
    if (focus_ == gained) {
        return;
    }
    // Set before the message, so the procedure sees the new state, and a set_focus() call while it
    // handles focus gained sends no second message.
    focus_ = gained;
    call(make_message(gained ? MessageKind::focus_gained : MessageKind::focus_lost));
}

void HeadlessWindow::resize(Size client) {
    // The size and the picture change before the message, so the handler measures and draws on the
    // new area.
    client_ = client;
    if (picture_) {
        headless_resize_picture(*picture_, client, desktop_.system_colour(SystemColour::window));
    }
    Message m = make_message(MessageKind::size);
    m.width = client.width;
    m.height = client.height;
    // Packs the low 16 bits of the height above those of the width: 640 by 480 gives 0x01E00280.
    // The full values are in m.width and m.height.
    m.lparam = static_cast<std::int32_t>((client.height & 0xFFFF) << 16 | (client.width & 0xFFFF));
    call(m);
    // Comes after the message, so the whole window is due for painting even if the handler has
    // just painted.
    invalidate(true);
}

void HeadlessWindow::destroy() {
    if (destroyed_) {
        return;
    }
    // Sent before the flag is set, because call() drops messages to a destroyed window.
    call(make_message(MessageKind::destroy));
    destroyed_ = true;
    validate();
}

}  // namespace obk
