// The main window of the in-memory desktop: menus, scroll bars, focus and
// the invalid area as plain state, and a client area that is a raster
// picture or a log of every primitive drawn (for exact geometry checks).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "desktop/desktop.h"
#include "desktop/headless/recording.h"
#include "desktop/image/raster_drawing.h"
#include "desktop/invalid_area.h"
#include "desktop/menu_model.h"

namespace obk {

class HeadlessDesktop;

class HeadlessWindow : public Window {
public:
    HeadlessWindow(HeadlessDesktop& desktop, const WindowSpec& desc, WindowProc procedure);

    // Window
    Size client_size() const override { return client_; }
    void invalidate(bool erase) override;
    void invalidate_rect(Rect area, bool erase) override;
    void update() override;
    void scroll_contents(int dx, int dy) override;
    bool is_minimised() const override { return minimised_; }
    bool has_focus() const override { return focus_; }
    std::unique_ptr<DeviceContext> context() override;
    std::unique_ptr<DeviceContext> begin_paint() override;
    void set_scroll_range(ScrollBar bar, int minimum, int maximum, bool redraw) override;
    ScrollRange scroll_range(ScrollBar bar) const override;
    void set_scroll_position(ScrollBar bar, int position, bool redraw) override;
    int scroll_position(ScrollBar bar) const override;
    void set_scroll_page(ScrollBar bar, int page) override { pages_[static_cast<int>(bar)] = page; }
    int scroll_page(ScrollBar bar) const override { return pages_[static_cast<int>(bar)]; }
    bool scroll_bar_visible(ScrollBar bar) const override;
    bool enable_menu_popup(int position, bool enabled) override;
    bool enable_menu_item(int command, bool enabled) override;
    bool check_menu_item(int command, bool checked) override;
    std::optional<bool> menu_item_checked(int command) const override;
    std::optional<bool> menu_item_enabled(int command) const override;
    std::optional<bool> menu_popup_enabled(int position) const override;
    bool enable_close_item(bool enabled) override;
    bool close_item_enabled() const override { return menu_.close_enabled; }
    void redraw_menu_bar() override { ++menu_bar_redraws_; }
    bool set_focus() override;
    void destroy() override;
    void set_title_detail(const std::string& detail) override { title_detail_ = detail; }
    std::string title_detail() const override { return title_detail_; }
    void set_status_text(const std::string& text) override { status_text_ = text; }
    std::string status_text() const override { return status_text_; }
    void enable_input(bool enabled) override { input_enabled_ = enabled; }
    bool input_enabled() const override { return input_enabled_; }

    // Inspection and what a user or the desktop does to the window.
    const WindowSpec& desc() const { return spec_; }
    const MenuModel& menu() const { return menu_; }
    int menu_bar_redraws() const { return menu_bar_redraws_; }
    bool destroyed() const { return destroyed_; }
    bool invalid() const { return pending_.invalid; }
    Rect invalid_area() const { return pending_.area; }
    // The client-area picture (the raster window), or null (recording window).
    RasterPicture* picture() { return picture_.get(); }
    // Everything drawn on the recording window.
    const DrawLog& drawing() const { return *log_; }
    void clear_drawing() { log_->clear(); }
    // Sets the client size and sends the size message; the whole window
    // becomes invalid.
    void resize(Size client);
    void set_minimised(bool minimised) { minimised_ = minimised; }
    // Moves the focus in or out and sends focus gained or lost.
    void change_focus(bool gained);

    std::int32_t call(const Message& message);

private:
    friend class HeadlessDesktop;
    void validate();

    HeadlessDesktop& desktop_;
    WindowSpec spec_;
    WindowProc procedure_;
    MenuModel menu_;
    Size client_;
    std::unique_ptr<RasterPicture> picture_;
    std::shared_ptr<DrawLog> log_ = std::make_shared<DrawLog>();
    InvalidArea pending_;
    bool minimised_ = false;
    bool focus_ = true;
    bool destroyed_ = false;
    bool input_enabled_ = true;
    int menu_bar_redraws_ = 0;
    ScrollRange ranges_[2]{};
    int positions_[2]{};
    int pages_[2]{};
    std::string title_detail_;
    std::string status_text_;  // 0: the desktop's own
};

}  // namespace obk
