// The desktop on Qt 6 Widgets: the main window keeps its own backing
// picture that every drawing goes into and that the widget only copies to
// the screen; Qt events become messages in our own queue (menus and
// accelerators, timer, keys, focus, size, close, scroll bars, menu
// activity); message boxes, dialogs built from templates, the clipboard, a
// help viewer, printers, regional settings from QLocale and a profile file.
#pragma once

#include <QObject>
#include <QPageLayout>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/image/raster_drawing.h"
#include "desktop/menu_model.h"
#include "desktop/message_queue.h"
#include "desktop/profile/qt_profile.h"

class QTimer;
class QWidget;
class QTextBrowser;
class QFileSystemWatcher;

namespace obk {

class QtWindow;
class QtDialog;

class QtDesktop : public QObject, public Desktop {
public:
    // Needs a QApplication.
    QtDesktop();
    ~QtDesktop() override;

    Window* create_main_window(const WindowSpec& desc, WindowProc procedure) override;
    Window* main_window() override;
    std::int32_t default_handling(Window& window, const Message& message) override;
    void post_message(const Message& message) override;
    std::int32_t send_message(const Message& message) override;
    bool peek_message(Message& message) override;
    bool get_message(Message& message) override;
    bool translate_accelerator(const Message& message) override;
    std::int32_t dispatch_message(const Message& message) override;
    void post_quit_message(int exit_code) override;
    bool set_timer(int id, unsigned milliseconds) override;
    void kill_timer(int id) override;
    MessageAnswer message_box(Window* owner, const std::string& text, const std::string& caption,
                              MessageIcon icon, MessageButtons buttons) override;
    int run_dialog(const DialogTemplate& dialog, DialogProc procedure) override;
    bool set_clipboard_text(const std::string& text) override;
    bool set_clipboard_picture(const Picture& picture) override;
    bool crlf_text() override;
    bool help(const std::string& help_file, HelpCommand command, int context,
              const std::string& keyword) override;
    std::string profile_string(const std::string& section, const std::string& key,
                               const std::string& fallback) override;
    std::string settings_string(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& fallback) override;
    bool write_settings_strings(
        const std::string& file, const std::string& section,
        const std::vector<std::pair<std::string, std::string>>& entries) override;
    bool write_settings_string(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& value) override;
    std::string program_directory() override;
    LocalDateTime local_time() override;
    std::optional<LocalDateTime> utc_time() override;
    std::uint32_t tick_count() override;
    void set_busy_cursor(bool busy) override;
    KeyState async_key_state(int virtual_key) override;
    Rgb system_colour(SystemColour which) override;
    std::unique_ptr<Picture> create_picture(int width, int height, bool monochrome) override;
    std::unique_ptr<Picture> load_picture(const std::string& path) override;
    TextMetrics system_font_metrics() override;
    std::vector<PrinterInfo> printers() override;
    std::optional<PrinterInfo> default_printer() override;
    bool printer_setup(const PrinterInfo& printer, Window* owner) override;
    std::vector<std::string> printer_fonts(const PrinterInfo& printer) override;
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo& printer,
                                              const std::string& document) override;
    std::string choose_save_file(const std::string& title,
                                 const std::vector<std::string>& filters) override;
    bool write_drawing_file(const std::string& path, int width, int height,
                            const std::function<void(DeviceContext&, Size)>& draw) override;
    std::optional<PrinterCapabilities> printer_capabilities(const PrinterInfo& printer) override;
    std::vector<PrinterFont> printer_face_fonts(const PrinterInfo& printer,
                                                const std::string& face) override;
    std::unique_ptr<Dialog> create_modeless_dialog(const DialogTemplate& dialog,
                                                   DialogProc procedure) override;

    // The window as a Qt window (tests and the dialogs use it).
    QtWindow* window() { return window_.get(); }
    const RasterFont& system_font() const { return font_; }
    // How the window and the pictures draw: the screen's pixel ratio, and
    // smoothly or not.
    std::shared_ptr<const RasterQuality> quality() const { return quality_; }
    void set_smooth_drawing(bool smooth) override { quality_->smooth = smooth; }
    // What waits to be handed out (tests watch a timer fire through it).
    const MessageQueue& message_queue() const { return queue_; }
    // The profile file read for overrides.
    std::string profile_path() const;

    // Used by the window, its widgets and the dialogs.
    void queue_message(const Message& message);
    void note_input();
    void note_key(int virtual_key, bool down);
    void set_menu_open(bool open);
    bool menu_open() const { return menu_open_; }
    void set_active_dialog(QtDialog* dialog) { active_dialog_ = dialog; }
    QtDialog* active_dialog() const { return active_dialog_; }
    // The dialog answered this F1 press itself: the help request message
    // the shell posts for the same press at the next idle moment is dropped.
    void note_help_key_served() { help_key_served_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool next_message(Message& message);

    std::unique_ptr<QtWindow> window_;
    std::vector<std::unique_ptr<QtWindow>> old_windows_;
    MessageQueue queue_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
    KeyStates keys_;
    bool menu_open_ = false;
    bool idle_sent_ = false;
    int busy_depth_ = 0;
    QtDialog* active_dialog_ = nullptr;
    bool help_key_served_ = false;
    RasterFont font_;
    int dots_per_inch_ = 96;
    std::shared_ptr<RasterQuality> quality_ = std::make_shared<RasterQuality>();
    std::unique_ptr<QTextBrowser> help_viewer_;
    std::unique_ptr<QFileSystemWatcher> profile_watcher_;
    // What each printer's setup dialog chose, by printer name.
    std::map<std::string, QPageLayout> page_layouts_;
};

}  // namespace obk
