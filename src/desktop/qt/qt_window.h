// The main window on Qt: a QMainWindow with the menu bar built from the
// menu table, the client view that shows the backing picture, and the two
// scroll bars on the right and at the bottom.
#pragma once

#include <QMainWindow>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/image/raster_drawing.h"
#include "desktop/invalid_area.h"
#include "desktop/menu_model.h"

class QAction;
class QMenu;
class QScrollBar;
class QLabel;

namespace obk {

class QtDesktop;
class QtWindow;

// Copies the backing picture to the screen; its keys become messages.
class ClientView : public QWidget {
public:
    ClientView(QtWindow& window, QWidget* parent);
    int screen_paints() const { return screen_paints_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QtWindow& window_;
    int screen_paints_ = 0;
    QPoint wheel_rest_;  // eighths of a degree not yet turned into lines
};

class MainFrame : public QMainWindow {
public:
    explicit MainFrame(QtWindow& window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QtWindow& window_;
};

class QtWindow : public Window {
public:
    QtWindow(QtDesktop& desktop, const WindowSpec& desc, WindowProc procedure);
    ~QtWindow() override;

    Size client_size() const override;
    void invalidate(bool erase) override;
    void invalidate_rect(Rect area, bool erase) override;
    void update() override;
    void scroll_contents(int dx, int dy) override;
    bool is_minimised() const override;
    bool has_focus() const override;
    std::unique_ptr<DeviceContext> context() override;
    std::unique_ptr<DeviceContext> begin_paint() override;
    void set_scroll_range(ScrollBar bar, int minimum, int maximum, bool redraw) override;
    ScrollRange scroll_range(ScrollBar bar) const override;
    void set_scroll_position(ScrollBar bar, int position, bool redraw) override;
    int scroll_position(ScrollBar bar) const override;
    void set_scroll_page(ScrollBar bar, int page) override;
    int scroll_page(ScrollBar bar) const override;
    int page_step(int b) const;
    // Line steps of a turned wheel or a touchpad swipe, as the scroll bar's
    // arrows would send them; nothing when the bar is hidden.
    void wheel_lines(ScrollBar bar, int lines);
    bool scroll_bar_visible(ScrollBar bar) const override;
    bool enable_menu_popup(int position, bool enabled) override;
    bool enable_menu_item(int command, bool enabled) override;
    bool check_menu_item(int command, bool checked) override;
    std::optional<bool> menu_item_checked(int command) const override;
    std::optional<bool> menu_item_enabled(int command) const override;
    std::optional<bool> menu_popup_enabled(int position) const override;
    bool enable_close_item(bool enabled) override;
    bool close_item_enabled() const override { return menu_.close_enabled; }
    void redraw_menu_bar() override;
    bool set_focus() override;
    void destroy() override;
    void set_title_detail(const std::string& detail) override;
    std::string title_detail() const override { return title_detail_; }
    void set_status_text(const std::string& text) override;
    std::string status_text() const override { return status_text_; }
    void enable_input(bool enabled) override;
    bool input_enabled() const override;

    // Inspection (tests) and the widgets' side.
    MainFrame* frame() { return frame_.get(); }
    ClientView* client() { return client_; }
    QMenuBar* menu_bar();
    QScrollBar* scroll_bar(ScrollBar bar) { return bars_[static_cast<int>(bar)]; }
    QAction* action_of(int command) const;
    QMenu* popup(int position) const;
    RasterPicture& picture() { return picture_; }
    const MenuModel& menu() const { return menu_; }
    const WindowSpec& desc() const { return spec_; }
    bool invalid() const { return pending_.invalid; }
    bool destroyed() const { return destroyed_; }
    QtDesktop& desktop() { return desktop_; }

    std::int32_t call(const Message& message);
    void client_resized(Size size);
    void show_and_settle();

private:
    void build_menus();
    void scroll_action(ScrollBar bar, int action);
    void scroll_released(ScrollBar bar);
    void validate();

    QtDesktop& desktop_;
    WindowSpec spec_;
    WindowProc procedure_;
    MenuModel menu_;
    std::unique_ptr<MainFrame> frame_;
    ClientView* client_ = nullptr;
    QScrollBar* bars_[2]{};
    std::vector<QMenu*> popups_;
    std::map<int, QAction*> actions_;
    RasterPicture picture_;
    InvalidArea pending_;
    bool destroyed_ = false;
    ScrollRange ranges_[2]{};
    int positions_[2]{};
    int pages_[2]{};
    std::string title_detail_;
    std::string status_text_;
    QLabel* status_label_ = nullptr;  // owned by the status bar  // 0: a tenth of the range
};

}  // namespace obk
