// A desktop that only has a profile: the sections and keys a test sets, keys
// matched without regard to case as on the real desktop. Every other part of
// the desktop is an inert test double (no window, no messages, no printers).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "desktop/desktop.h"

namespace obk::test {

// Keeps test-set values in a map that the code under test reads through the Desktop interface.
// Storing, erasing and reading build the map key with the same lowering, so a value stored under
// one spelling is found under another. The other overrides touch no state and give fixed answers,
// with null for windows, pictures and print jobs. Values stay until erased or cleared, so an
// instance shared between tests carries them over.
class ProfileDesktop : public Desktop {
public:
    void set_profile(const std::string& section, const std::string& key, const std::string& value) {
        // Assignment replaces an earlier value, so setting "Intl"/"Key" and then "INTL"/"KEY"
        // leaves one entry holding the second value. The value's own case is kept.
        profile_[{lower(section), lower(key)}] = value;
    }
    void erase_profile(const std::string& section, const std::string& key) {
        // Erasing an absent key does nothing. Afterwards a lookup gives the caller's fallback,
        // unlike storing an empty string.
        profile_.erase({lower(section), lower(key)});
    }
    void clear_profile() { profile_.clear(); }

    std::string profile_string(const std::string& section, const std::string& key,
                               const std::string& fallback) override {
        const auto found = profile_.find({lower(section), lower(key)});
        // Only a missing entry gives the fallback; a stored empty string comes back empty.
        return found == profile_.end() ? fallback : found->second;
    }

    Window* create_main_window(const WindowSpec&, WindowProc) override { return nullptr; }
    Window* main_window() override { return nullptr; }
    std::int32_t default_handling(Window&, const Message&) override { return 0; }
    void post_message(const Message&) override {}
    std::int32_t send_message(const Message&) override { return 0; }
    bool peek_message(Message&) override { return false; }
    // False on the first call ends a loop that runs while messages arrive.
    bool get_message(Message&) override { return false; }
    bool translate_accelerator(const Message&) override { return false; }
    std::int32_t dispatch_message(const Message&) override { return 0; }
    void post_quit_message(int) override {}
    bool set_timer(int, unsigned) override { return false; }
    void kill_timer(int) override {}
    MessageAnswer message_box(Window*, const std::string&, const std::string&, MessageIcon,
                              MessageButtons) override {
        return MessageAnswer::ok;
    }
    int run_dialog(const DialogTemplate&, DialogProc) override { return -1; }
    bool set_clipboard_text(const std::string&) override { return false; }
    bool set_clipboard_picture(const Picture&) override { return false; }
    bool help(const std::string&, HelpCommand, int, const std::string&) override { return false; }
    std::string settings_string(const std::string&, const std::string&, const std::string&,
                                const std::string& fallback) override {
        // The fallback comes back even for a key just passed to write_settings_string, which
        // stores nothing; the profile map is not consulted.
        return fallback;
    }
    bool write_settings_string(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {
        return false;
    }
    std::string program_directory() override { return "./"; }
    LocalDateTime local_time() override { return {}; }
    // The count stands still, so code waiting for ticks to advance would not finish here.
    std::uint32_t tick_count() override { return 0; }
    void set_busy_cursor(bool) override {}
    KeyState async_key_state(int) override { return {}; }
    Rgb system_colour(SystemColour) override { return {}; }
    std::unique_ptr<Picture> create_picture(int, int, bool) override { return nullptr; }
    std::unique_ptr<Picture> load_picture(const std::string&) override { return nullptr; }
    TextMetrics system_font_metrics() override { return {}; }
    std::vector<PrinterInfo> printers() override { return {}; }
    std::optional<PrinterInfo> default_printer() override { return std::nullopt; }
    bool printer_setup(const PrinterInfo&, Window*) override { return false; }
    std::vector<std::string> printer_fonts(const PrinterInfo&) override { return {}; }
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo&, const std::string&) override {
        return nullptr;
    }

private:
    // Changes only ASCII letters, whatever the locale: 'D' is 68 - 65 + 97 = 100, 'd'. Other bytes
    // pass unchanged.
    static std::string lower(std::string text) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }

    // The pair keeps section and key apart, so "ab"/"c" and "a"/"bc" remain different entries.
    std::map<std::pair<std::string, std::string>, std::string> profile_;
};

}  // namespace obk::test
