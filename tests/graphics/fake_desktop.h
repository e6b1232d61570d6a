// A desktop for the graphics tests: settings in memory (optionally
// refusing writes), scripted message-box answers, a log of the boxes, help
// requests and busy-cursor changes.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../support/user_folders.h"
#include "desktop/desktop.h"
#include "desktop/headless/headless.h"

namespace obk::testing {

// A test sets the public fields to script the desktop and afterwards reads the logs in them. The
// settings, message boxes, help and busy cursor have working behaviour; the remaining calls give
// fixed, neutral results, so code that needs windows, timers or printing gets nothing useful here.
class FakeDesktop : public Desktop {
public:
    using Key = std::tuple<std::string, std::string, std::string>;  // file, section, key

    // Keys match exactly, including letter case and the full path of the file.
    std::map<Key, std::string> settings;
    std::vector<Key> written;        // keys in write order
    int fail_writes_after = -1;      // writes that still succeed; -1 always succeed
    std::vector<std::string> boxes;  // texts of message boxes, in order
    // Answers are used up from the front, one per box, whatever the box asks; once they run out,
    // each box gets ok.
    std::vector<MessageAnswer> answers;
    std::vector<int> help_contexts;
    bool help_fails = false;
    // A balance and not a flag: it returns to 0 only if each switch to the busy cursor was matched
    // by a switch back.
    int busy = 0;
    Rgb window = make_rgb(255, 255, 255);
    Rgb window_text = make_rgb(0, 0, 0);
    std::string directory = "/orbisk/";

    Window* create_main_window(const WindowSpec&, WindowProc) override { return nullptr; }
    Window* main_window() override { return nullptr; }
    std::int32_t default_handling(Window&, const Message&) override { return 0; }
    void post_message(const Message&) override {}
    std::int32_t send_message(const Message&) override { return 0; }
    bool peek_message(Message&) override { return false; }
    bool get_message(Message&) override { return false; }
    bool translate_accelerator(const Message&) override { return false; }
    std::int32_t dispatch_message(const Message&) override { return 0; }
    void post_quit_message(int) override {}
    bool set_timer(int, unsigned) override { return true; }
    void kill_timer(int) override {}
    MessageAnswer message_box(Window*, const std::string& text, const std::string&, MessageIcon,
                              MessageButtons) override {
        // Only the text is logged; the title, icon and buttons are dropped and cannot be checked.
        boxes.push_back(text);
        if (answers.empty()) {
            return MessageAnswer::ok;
        }
        const MessageAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // The procedure is never called. Tests on this desktop drive a dialog procedure directly with
    // a FakeDialog.
    int run_dialog(const DialogTemplate&, DialogProc) override { return -1; }
    bool set_clipboard_text(const std::string&) override { return true; }
    bool set_clipboard_picture(const Picture&) override { return true; }
    bool help(const std::string&, HelpCommand, int context, const std::string&) override {
        // The request is logged even when it is about to be refused.
        help_contexts.push_back(context);
        return !help_fails;
    }
    std::string profile_string(const std::string&, const std::string&,
                               const std::string& fallback) override {
        return fallback;
    }
    std::string settings_string(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& fallback) override {
        const auto found = settings.find({file, section, key});
        return found == settings.end() ? fallback : found->second;
    }
    bool write_settings_string(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& value) override {
        // The test for 0 comes before the countdown: with 3, the writes take it to 2, 1 and 0, and
        // the fourth is refused, as are later ones until the field is set again. A value of -1
        // passes both tests unchanged. A refused write leaves settings and written untouched.
        if (fail_writes_after == 0) {
            return false;
        }
        if (fail_writes_after > 0) {
            --fail_writes_after;
        }
        settings[{file, section, key}] = value;
        // Writing a key twice logs it twice, while settings keeps only the last value.
        written.push_back({file, section, key});
        return true;
    }
    std::string program_directory() override { return directory; }
    LocalDateTime local_time() override { return {}; }
    std::uint32_t tick_count() override { return 0; }
    void set_busy_cursor(bool on) override { busy += on ? 1 : -1; }
    KeyState async_key_state(int) override { return {}; }
    Rgb system_colour(SystemColour which) override {
        // Any colour other than the window's is answered with the text colour.
        return which == SystemColour::window ? window : window_text;
    }
    std::unique_ptr<Picture> create_picture(int, int, bool) override { return nullptr; }
    std::unique_ptr<Picture> load_picture(const std::string&) override { return nullptr; }
    TextMetrics system_font_metrics() override { return {16, 2, 8, 8}; }
    std::vector<PrinterInfo> printers() override { return {}; }
    std::optional<PrinterInfo> default_printer() override { return std::nullopt; }
    bool printer_setup(const PrinterInfo&, Window*) override { return false; }
    std::vector<std::string> printer_fonts(const PrinterInfo&) override { return {}; }
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo&, const std::string&) override {
        return nullptr;
    }
};

// Installs a desktop and scratch user folders for one test and puts the
// colour module back to its start-up state on both ends.
class DesktopScope {
public:
    // The members are complete before the constructor's body runs, so the desktop it installs
    // already exists.
    DesktopScope();
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // fake is still alive.
    ~DesktopScope();
    // Where the colour module keeps OBK.INI.
    std::string ini() const { return (user.config() / "OBK.INI").string(); }
    // Declared before the desktop, so the folders are set up first and go away last.
    UserFolders user;
    FakeDesktop fake;
};

// The same with the in-memory desktop of the program.
class HeadlessScope {
public:
    // Follows the same order as DesktopScope: install the desktop, then reset the colours.
    HeadlessScope();
    ~HeadlessScope();
    UserFolders user;
    HeadlessDesktop headless;
};

}  // namespace obk::testing
