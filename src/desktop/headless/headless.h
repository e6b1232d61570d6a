// The desktop in memory, for tests and the command line: a message queue
// that tests fill, a main window whose menus, scroll bars and pictures are
// plain state, message boxes that record what they showed and answer from a
// script, dialogs run by scripts, a manual clock, and profile and settings
// from maps (or ini files when asked).  It reads no real clock and no file
// of the user unless told to.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/headless/headless_dialog.h"
#include "desktop/headless/headless_printing.h"
#include "desktop/headless/headless_window.h"
#include "desktop/headless/recording.h"
#include "desktop/image/raster_drawing.h"
#include "desktop/ini.h"
#include "desktop/message_queue.h"

namespace obk {

class HeadlessDesktop;

// ----------------------------------------------------------------- records

struct MessageBoxRecord {
    bool owned = false;  // shown with an owner window
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
    MessageAnswer answer = MessageAnswer::ok;
};

struct HelpRecord {
    std::string file;
    HelpCommand command = HelpCommand::index;
    int context = 0;
    std::string keyword;
};

// ------------------------------------------------------------------ desktop

class HeadlessDesktop : public Desktop {
public:
    HeadlessDesktop();
    ~HeadlessDesktop() override;

    // ---- Desktop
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
    std::string program_directory() override { return program_directory_; }
    LocalDateTime local_time() override { return now_; }
    std::uint32_t tick_count() override { return tick_; }
    void set_busy_cursor(bool busy) override { busy_ = busy; }
    KeyState async_key_state(int virtual_key) override;
    Rgb system_colour(SystemColour which) override;
    std::unique_ptr<Picture> create_picture(int width, int height, bool monochrome) override;
    std::unique_ptr<Picture> load_picture(const std::string& path) override;
    TextMetrics system_font_metrics() override;
    std::vector<PrinterInfo> printers() override { return printers_; }
    std::optional<PrinterInfo> default_printer() override { return default_printer_; }
    bool printer_setup(const PrinterInfo& printer, Window* owner) override;
    std::vector<std::string> printer_fonts(const PrinterInfo& printer) override;
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo& printer,
                                              const std::string& document) override;
    std::optional<PrinterCapabilities> printer_capabilities(const PrinterInfo& printer) override;
    std::vector<PrinterFont> printer_face_fonts(const PrinterInfo& printer,
                                                const std::string& face) override;
    std::unique_ptr<Dialog> create_modeless_dialog(const DialogTemplate& dialog,
                                                   DialogProc procedure) override;

    // ---- the window
    HeadlessWindow* window() { return window_.get(); }
    // Window contexts log into the window's drawing instead of painting a
    // picture (set before the window is created).
    void use_recording_window(bool recording) { recording_window_ = recording; }
    bool recording_window() const { return recording_window_; }

    // ---- the queue
    const std::deque<Message>& queue() const { return queue_.waiting(); }
    const MessageQueue& message_queue() const { return queue_; }
    // Handles every waiting message the way the program's loop does
    // (accelerators, then dispatch); returns how many it handled.  Stops at
    // the quit message, which stays for get_message.
    int run_pending(int limit = 100000);
    bool quit_posted() const { return queue_.quit_requested(); }
    int exit_code() const { return queue_.exit_code(); }
    // Called by get_message when nothing waits; it may post messages or
    // advance the clock.  Without one (or when it adds nothing) get_message
    // throws std::logic_error, because a real desktop would wait for ever.
    void set_idle_action(std::function<void()> action) { idle_action_ = std::move(action); }

    // ---- keys: posts key down/up and keeps the asynchronous key state;
    // a window whose input is disabled hears no keys, menus or close button
    void press_key(int virtual_key);
    void release_key(int virtual_key);
    void type_key(int virtual_key);          // press and release
    void type_control_key(int virtual_key);  // with Ctrl held

    // ---- menus as a user works them
    // Opens popup `position` (menu opened), highlights `command` (menu
    // selection), closes the menu and posts the command when the item and
    // its popup are enabled.  False when it is grayed or absent.
    bool choose_menu_item(int command);
    void open_menu(int position);
    void highlight_menu_item(int command);
    void menu_idle();   // enter idle from the menu
    void close_menu();  // menu selection "closing"
    bool menu_open() const { return menu_open_; }
    // The window's close button (closing is refused while the Close item is grayed).
    bool press_close_button();

    // ---- timer and clock
    struct TimerState {
        unsigned interval = 0;
        std::uint32_t due = 0;
    };
    const std::map<int, TimerState>& timers() const { return timers_; }
    std::optional<unsigned> timer_interval(int id) const;
    void set_timer_available(bool available) { timer_available_ = available; }
    // Moves the clock and the tick on; due timers fire (at most one
    // pending message each).
    void advance_time(std::uint32_t milliseconds);
    void set_local_time(const LocalDateTime& now) { now_ = now; }
    void set_tick_count(std::uint32_t tick) { tick_ = tick; }
    bool busy_cursor() const { return busy_; }

    // ---- message boxes
    const std::vector<MessageBoxRecord>& message_boxes() const { return boxes_; }
    void clear_message_boxes() { boxes_.clear(); }
    // Hears of every box as it is shown (the command line prints them).
    void set_message_box_echo(std::function<void(const MessageBoxRecord&)> echo) {
        echo_ = std::move(echo);
    }
    // The answers of the next boxes, in order; without one, OK or Yes.
    void queue_answer(MessageAnswer answer) { answers_.push_back(answer); }

    // ---- dialogs
    // The scripts of the next dialogs, in order.  A dialog without a script
    // is cancelled (DIALOG_CANCEL is pressed).
    void queue_dialog_script(DialogScript script) { scripts_.push_back(std::move(script)); }
    // Replaces the running of every dialog (a hook for other dialog models).
    void set_dialog_runner(std::function<int(const DialogTemplate&, DialogProc)> runner) {
        dialog_runner_ = std::move(runner);
    }
    const std::vector<std::string>& dialogs_run() const { return dialogs_run_; }
    HeadlessDialog* active_dialog() { return active_dialog_; }
    // The modeless dialogs that exist now, oldest first.
    const std::vector<HeadlessDialog*>& modeless_dialogs() const { return modeless_; }
    void set_dialogs_available(bool available) { dialogs_available_ = available; }

    // ---- clipboard and help
    const std::optional<std::string>& clipboard_text() const { return clipboard_text_; }
    const Picture* clipboard_picture() const { return clipboard_picture_.get(); }
    void set_clipboard_available(bool available) { clipboard_available_ = available; }
    const std::vector<HelpRecord>& help_requests() const { return help_; }
    void set_help_available(bool available) { help_available_ = available; }

    // ---- profile, settings and files
    void set_profile_string(const std::string& section, const std::string& key,
                            const std::string& value);
    // Reads a profile ini file whose keys override the map; false when unreadable.
    bool load_profile_file(const std::string& path);
    // Settings files are kept in memory unless a directory is given; a
    // relative file name is then taken in that directory.
    void set_settings_directory(const std::string& directory) { settings_directory_ = directory; }
    const IniFile* settings_file(const std::string& file) const;
    void set_program_directory(const std::string& directory);
    void set_system_colour(SystemColour which, Rgb colour);

    // ---- fonts and pictures
    const RasterFont& system_font() const { return font_; }
    void set_system_font(const RasterFont& font) { font_ = font; }

    // ---- printers
    // Every printer has the same capabilities and fonts.  The profile's
    // "windows" device, "devices" and "printerports" answer from this list
    // unless the profile itself holds the key.
    void set_printers(std::vector<PrinterInfo> printers,
                      std::optional<PrinterInfo> default_printer);
    // The faces are the fonts' faces in order of first appearance.
    void set_printer_fonts(std::vector<PrinterFont> fonts) { printer_fonts_ = std::move(fonts); }
    void set_page_size(Size pixels, int dots_per_inch);
    void set_printer_capabilities(const PrinterCapabilities& capabilities);
    // Jobs that are refused when they start (the printer is off line).
    void set_printer_refuses_jobs(bool refuses) { refuse_jobs_ = refuses; }
    const std::vector<PrintedDocument>& printed() const { return printed_; }
    int printer_setups() const { return printer_setups_; }
    // Hears of every page the printer received, with the number of pages so
    // far, while the job runs (a user pressing Cancel meanwhile).
    void set_page_action(std::function<void(int)> action) { page_action_ = std::move(action); }
    void page_printed(int pages) {
        if (page_action_) {
            page_action_(pages);
        }
    }
    void forget_modeless_dialog(HeadlessDialog* dialog);

    // Used by the window, dialogs and print jobs.
    void note_key(const Message& message);
    void finish_document(PrintedDocument document) { printed_.push_back(std::move(document)); }
    Size page_size() const { return capabilities_.page; }
    int page_dpi() const { return capabilities_.dots_per_inch_y; }

private:
    bool next_message(Message& message);
    std::string settings_path(const std::string& file) const;

    std::unique_ptr<HeadlessWindow> window_;
    std::vector<std::unique_ptr<HeadlessWindow>> old_windows_;
    bool recording_window_ = false;
    MessageQueue queue_;
    std::function<void()> idle_action_;
    std::map<int, TimerState> timers_;
    bool timer_available_ = true;
    std::uint32_t tick_ = 0;
    std::uint32_t millisecond_carry_ = 0;
    LocalDateTime now_{2000, 1, 1, 0, 0, 0};
    bool busy_ = false;
    KeyStates keys_;  // as the keys were posted
    bool menu_open_ = false;
    int highlighted_ = 0;
    std::vector<MessageBoxRecord> boxes_;
    std::deque<MessageAnswer> answers_;
    std::function<void(const MessageBoxRecord&)> echo_;
    std::deque<DialogScript> scripts_;
    std::function<int(const DialogTemplate&, DialogProc)> dialog_runner_;
    std::vector<std::string> dialogs_run_;
    HeadlessDialog* active_dialog_ = nullptr;
    bool dialogs_available_ = true;
    std::optional<std::string> clipboard_text_;
    std::unique_ptr<Picture> clipboard_picture_;
    bool clipboard_available_ = true;
    std::vector<HelpRecord> help_;
    bool help_available_ = true;
    IniFile profile_;
    std::string settings_directory_;
    std::map<std::string, IniFile> settings_;  // by lower-case file name
    std::string program_directory_;
    Rgb window_colour_ = make_rgb(255, 255, 255);
    Rgb window_text_colour_ = make_rgb(0, 0, 0);
    RasterFont font_;
    std::vector<PrinterInfo> printers_;
    std::optional<PrinterInfo> default_printer_;
    std::vector<PrinterFont> printer_fonts_;
    PrinterCapabilities capabilities_{Size{850, 1100}, 100, 100, 1, 1, true, true};
    bool refuse_jobs_ = false;
    std::function<void(int)> page_action_;
    std::vector<HeadlessDialog*> modeless_;
    std::vector<PrintedDocument> printed_;
    int printer_setups_ = 0;
};

}  // namespace obk
