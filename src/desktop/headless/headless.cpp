/*
 * Simulates a desktop in memory. Simulated input posts messages to one queue; the program's loop
 * takes them out and passes them through translate_accelerator and dispatch_message to the
 * window's procedure. Window creation, menu notifications and send_message skip the queue and call
 * the procedure at once. The clock stands still until a caller moves it, and advance_time also
 * puts due timers into the queue. Message boxes and help requests are recorded, and settings live
 * either in a map or in ini files, depending on whether a settings directory is set.
 */
#include "desktop/headless/headless.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/paths.h"
#include "base/text.h"
#include "desktop/headless/headless_pixels.h"

namespace obk {

namespace {

// The month must be 1 to 12, as it indexes the table less one. February 2000 has 29 days because
// 400 divides the year; February 1900 has 28.
int days_in_month(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Carries the seconds up through minutes, hours and days, then walks the calendar month by month.
// 23:59:50 on 31 December 1999 plus 15 seconds becomes 00:00:05 on 1 January 2000.
void add_seconds(LocalDateTime& t, std::uint32_t seconds) {
    std::uint64_t total = static_cast<std::uint64_t>(t.second) + seconds;
    t.second = static_cast<int>(total % 60);
    total = total / 60 + static_cast<std::uint64_t>(t.minute);
    t.minute = static_cast<int>(total % 60);
    total = total / 60 + static_cast<std::uint64_t>(t.hour);
    t.hour = static_cast<int>(total % 24);
    std::uint64_t days = total / 24;
    while (days > 0) {
        int left = days_in_month(t.year, t.month) - t.day;
        if (days <= static_cast<std::uint64_t>(left)) {
            t.day += static_cast<int>(days);
            break;
        }
        // Reaching the first of the next month uses up the days left in this one and one more.
        // Five days from 30 January: two lead to 1 February, and the other three to 4 February.
        days -= static_cast<std::uint64_t>(left) + 1;
        t.day = 1;
        if (++t.month > 12) {
            t.month = 1;
            ++t.year;
        }
    }
}

}  // namespace

HeadlessDesktop::HeadlessDesktop() : program_directory_(program_directory_from_environment()) {}

HeadlessDesktop::~HeadlessDesktop() = default;

Window* HeadlessDesktop::create_main_window(const WindowSpec& desc, WindowProc procedure) {
    if (window_) {
        // The earlier window is kept rather than freed, so pointers to it that the program still
        // holds stay valid.
        old_windows_.push_back(std::move(window_));
    }
    window_ = std::make_unique<HeadlessWindow>(*this, desc, std::move(procedure));
    HeadlessWindow& w = *window_;
    // The procedure hears create, then size, then focus, with the whole window marked for painting
    // before the focus message. An answer of -1 to create refuses the window: it stays in window_
    // marked as destroyed, so main_window gives null.
    if (w.call(make_message(MessageKind::create)) == -1) {
        w.destroyed_ = true;
        return nullptr;
    }
    Message size = make_message(MessageKind::size);
    size.width = w.client_.width;
    size.height = w.client_.height;
    w.call(size);
    w.invalidate(true);
    w.call(make_message(MessageKind::focus_gained));
    return &w;
}

Window* HeadlessDesktop::main_window() {
    return window_ && !window_->destroyed() ? window_.get() : nullptr;
}

std::int32_t HeadlessDesktop::default_handling(Window& window, const Message& message) {
    return common_default_handling(window, message);
}

void HeadlessDesktop::note_key(const Message& message) {
    if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
        note_key_state(keys_, static_cast<int>(message.wparam),
                       message.kind == MessageKind::key_down);
    }
}

void HeadlessDesktop::post_message(const Message& message) {
    if (message.kind == MessageKind::dialog_help && active_dialog_ != nullptr) {
        active_dialog_->request_help();
        return;
    }
    if (message.kind == MessageKind::key_down && message.wparam == KEY_RETURN && menu_open_) {
        // Enter in an open menu chooses the highlighted item.
        int command = highlighted_;
        // The command was copied first because close_menu clears highlighted_.
        close_menu();
        // With nothing highlighted (0) or a disabled item the menu just closes. The Enter key
        // itself is not queued in either case.
        if (command != 0 && window_ && accelerator_allowed(window_->menu(), command)) {
            queue_.post(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
        }
        return;
    }
    // The key state changes when the key is posted, so async_key_state can run ahead of the
    // messages the program has handled.
    note_key(message);
    queue_.post(message);
}

std::int32_t HeadlessDesktop::send_message(const Message& message) {
    HeadlessWindow* w = window_.get();
    return w == nullptr ? 0 : w->call(message);
}

bool HeadlessDesktop::next_message(Message& message) {
    HeadlessWindow* w = window_.get();
    // The queue is told whether a live window has an area to repaint; a destroyed window counts as
    // having none.
    std::optional<Message> next = queue_.take(w != nullptr && !w->destroyed() && w->invalid());
    if (next) {
        message = *next;
    }
    return next.has_value();
}

// Takes the message out of the queue, as get_message does, but returns false when nothing waits
// instead of running the idle action.
bool HeadlessDesktop::peek_message(Message& message) {
    return next_message(message);
}

bool HeadlessDesktop::get_message(Message& message) {
    if (!next_message(message)) {
        // The idle action gets one turn per call; if the queue is still empty after it, the
        // exception ends what would be an endless wait.
        if (idle_action_) {
            idle_action_();
        }
        if (!next_message(message)) {
            throw std::logic_error(
                "headless desktop: get_message with nothing to deliver would wait for ever");
        }
    }
    // The quit message is still handed over in `message`, with the exit code in wparam; false only
    // tells the loop to end.
    return message.kind != MessageKind::quit;
}

bool HeadlessDesktop::translate_accelerator(const Message& message) {
    HeadlessWindow* w = window_.get();
    if (message.kind != MessageKind::key_down || w == nullptr || w->destroyed()) {
        return false;
    }
    // Ctrl is judged as of the moment this message was taken, not from keys_. type_control_key
    // posts all four key messages at once, so keys_ already has Ctrl released when the letter is
    // handled.
    const int command =
        accelerated_command(w->desc().accelerators, w->menu(), static_cast<int>(message.wparam),
                            queue_.key_down_when_taken(KEY_CONTROL));
    if (command == 0) {
        return false;
    }
    // The command is a direct call, so it runs before messages that are already waiting.
    w->call(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
    return true;
}

std::int32_t HeadlessDesktop::dispatch_message(const Message& message) {
    if (message.kind == MessageKind::quit) {
        return 0;
    }
    return send_message(message);
}

void HeadlessDesktop::post_quit_message(int exit_code) {
    queue_.request_quit(exit_code);
}

// The limit ends the run when handlers keep posting new messages.
int HeadlessDesktop::run_pending(int limit) {
    int handled = 0;
    Message m;
    while (handled < limit && peek_message(m)) {
        if (m.kind == MessageKind::quit) {
            // Peeking has already removed the quit message, so it is requested again with the same
            // exit code.
            post_quit_message(static_cast<int>(m.wparam));
            break;
        }
        if (!translate_accelerator(m)) {
            dispatch_message(m);
        }
        ++handled;
    }
    return handled;
}

bool HeadlessDesktop::set_timer(int id, unsigned milliseconds) {
    if (!timer_available_) {
        return false;
    }
    // Setting an id again replaces its interval and starts counting afresh from the current tick.
    timers_[id] = TimerState{milliseconds, tick_ + milliseconds};
    queue_.timer_set(id);
    return true;
}

void HeadlessDesktop::kill_timer(int id) {
    timers_.erase(id);
    queue_.timer_killed(id);
}

std::optional<unsigned> HeadlessDesktop::timer_interval(int id) const {
    auto found = timers_.find(id);
    if (found == timers_.end()) {
        return std::nullopt;
    }
    return found->second.interval;
}

void HeadlessDesktop::advance_time(std::uint32_t milliseconds) {
    tick_ += milliseconds;
    // Milliseconds short of a full second are kept for the next call, so small steps add up: three
    // steps of 400 move the clock by one second and leave 200.
    std::uint64_t carry = static_cast<std::uint64_t>(millisecond_carry_) + milliseconds;
    millisecond_carry_ = static_cast<std::uint32_t>(carry % 1000);
    add_seconds(now_, static_cast<std::uint32_t>(carry / 1000));
    for (auto& [id, timer] : timers_) {
        // The signed difference keeps the order right when the 32-bit tick wraps. A 10 ms timer
        // set at tick 4294967290 is due at 4; the difference is then -10, so it does not fire yet,
        // though the tick is the larger number.
        if (static_cast<std::int32_t>(tick_ - timer.due) >= 0) {
            queue_.timer_fired(id);
            // The next due time counts from the new tick, so a long step fires a timer once: a 100
            // ms timer moved on by 350 fires once and is due again 100 later. The minimum of 1
            // keeps a zero interval from being due again at the same tick.
            timer.due = tick_ + std::max(1u, timer.interval);
        }
    }
}

void HeadlessDesktop::press_key(int virtual_key) {
    if (window_ && !window_->input_enabled()) {
        return;
    }
    post_message(make_message(MessageKind::key_down, static_cast<std::uint32_t>(virtual_key)));
}

void HeadlessDesktop::release_key(int virtual_key) {
    if (window_ && !window_->input_enabled()) {
        return;
    }
    post_message(make_message(MessageKind::key_up, static_cast<std::uint32_t>(virtual_key)));
}

void HeadlessDesktop::type_key(int virtual_key) {
    press_key(virtual_key);
    release_key(virtual_key);
}

void HeadlessDesktop::type_control_key(int virtual_key) {
    press_key(KEY_CONTROL);
    press_key(virtual_key);
    release_key(virtual_key);
    release_key(KEY_CONTROL);
}

void HeadlessDesktop::open_menu(int position) {
    menu_open_ = true;
    highlighted_ = 0;
    send_message(make_message(MessageKind::menu_opened, static_cast<std::uint32_t>(position)));
}

void HeadlessDesktop::highlight_menu_item(int command) {
    highlighted_ = command;
    send_message(make_message(MessageKind::menu_selection, static_cast<std::uint32_t>(command), 0));
}

void HeadlessDesktop::menu_idle() {
    send_message(make_message(MessageKind::enter_idle, IDLE_FROM_MENU));
}

void HeadlessDesktop::close_menu() {
    // The menu counts as closed before the window hears of it, so an Enter posted from the
    // procedure is queued as an ordinary key.
    menu_open_ = false;
    highlighted_ = 0;
    send_message(make_message(MessageKind::menu_selection, 0, MENU_CLOSING));
}

bool HeadlessDesktop::choose_menu_item(int command) {
    HeadlessWindow* w = window_.get();
    if (w == nullptr || w->destroyed() || !w->input_enabled()) {
        return false;
    }
    int position = popup_of_command(w->menu(), command);
    // A negative position means that no popup holds the command. A grayed popup is refused before
    // the window hears anything.
    if (position < 0 || !w->menu().popups[static_cast<std::size_t>(position)].enabled) {
        return false;
    }
    open_menu(position);
    highlight_menu_item(command);
    // Asked only after the menu messages were sent, so items the procedure enables or grays as the
    // menu opens count. A grayed item is still highlighted, but its command is not posted.
    bool allowed = accelerator_allowed(w->menu(), command);
    close_menu();
    if (allowed) {
        queue_.post(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
    }
    return allowed;
}

bool HeadlessDesktop::press_close_button() {
    HeadlessWindow* w = window_.get();
    if (w == nullptr || w->destroyed() || !w->close_item_enabled() || !w->input_enabled()) {
        return false;
    }
    // Posted rather than sent, so the window hears of it only after the loop takes the message.
    queue_.post(make_message(MessageKind::close));
    return true;
}

MessageAnswer HeadlessDesktop::message_box(Window* owner, const std::string& text,
                                           const std::string& caption, MessageIcon icon,
                                           MessageButtons buttons) {
    MessageAnswer answer =
        buttons == MessageButtons::yes_no || buttons == MessageButtons::yes_no_cancel
            ? MessageAnswer::yes
            : MessageAnswer::ok;
    // A queued answer is used as it stands, even if the box has no such button.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    boxes_.push_back(MessageBoxRecord{owner != nullptr, text, caption, icon, buttons, answer});
    if (echo_) {
        echo_(boxes_.back());
    }
    return answer;
}

bool HeadlessDesktop::set_clipboard_text(const std::string& text) {
    if (!clipboard_available_) {
        return false;
    }
    clipboard_text_ = text;
    // The clipboard holds text or a picture, not both, so setting one drops the other.
    clipboard_picture_.reset();
    return true;
}

bool HeadlessDesktop::set_clipboard_picture(const Picture& picture) {
    if (!clipboard_available_) {
        return false;
    }
    clipboard_picture_ = picture.clone();
    clipboard_text_.reset();
    // If the clone is null, the clipboard ends up empty, because the text has gone by then.
    return clipboard_picture_ != nullptr;
}

bool HeadlessDesktop::help(const std::string& help_file, HelpCommand command, int context,
                           const std::string& keyword) {
    // The request is recorded even when help is set as unavailable and the call returns false.
    help_.push_back(HelpRecord{help_file, command, context, keyword});
    return help_available_;
}

void HeadlessDesktop::set_profile_string(const std::string& section, const std::string& key,
                                         const std::string& value) {
    set_ini_value(profile_, section, key, value);
}

bool HeadlessDesktop::load_profile_file(const std::string& path) {
    std::optional<IniFile> file = read_ini_file(path);
    if (!file) {
        return false;
    }
    std::string section;
    // Each entry goes under the last section line above it. Profile keys that the file does not
    // mention keep their values.
    for (const IniLine& line : file->lines) {
        if (line.is_section) {
            section = line.section;
        } else if (line.is_entry) {
            set_ini_value(profile_, section, line.key, line.value);
        }
    }
    return true;
}

std::string HeadlessDesktop::profile_string(const std::string& section, const std::string& key,
                                            const std::string& fallback) {
    if (std::optional<std::string> value = ini_value(profile_, section, key)) {
        return *value;
    }
    if (std::optional<std::string> value = printer_profile_string(*this, section, key)) {
        return *value;
    }
    return fallback;
}

std::string HeadlessDesktop::settings_path(const std::string& file) const {
    return path_in_directory(settings_directory_, file);
}

const IniFile* HeadlessDesktop::settings_file(const std::string& file) const {
    // Names are compared in lower case, so "Game.INI" and "game.ini" are one file. Null until
    // something is written in memory; files in a settings directory do not appear here.
    auto found = settings_.find(lower_case(file));
    return found == settings_.end() ? nullptr : &found->second;
}

std::string HeadlessDesktop::settings_string(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& fallback) {
    if (settings_directory_.empty()) {
        const IniFile* ini = settings_file(file);
        return ini == nullptr ? fallback : ini_value(*ini, section, key).value_or(fallback);
    }
    // The file is read again on each call, so a change made on disk shows at the next lookup.
    std::optional<IniFile> ini = read_ini_file(settings_path(file));
    return ini ? ini_value(*ini, section, key).value_or(fallback) : fallback;
}

bool HeadlessDesktop::write_settings_strings(
    const std::string& file, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& entries) {
    if (settings_directory_.empty()) {
        for (const auto& [key, value] : entries) {
            // The first write to a name creates its file in the map; an empty list of entries
            // creates nothing.
            set_ini_value(settings_[lower_case(file)], section, key, value);
        }
        return true;
    }
    const std::string path = settings_path(file);
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        // Nothing is written when the file cannot be read.
        return false;
    }
    for (const auto& [key, value] : entries) {
        set_ini_value(*ini, section, key, value);
    }
    // The entries are all changed in memory and written in one go, leaving the file's other
    // settings as they were read.
    return write_ini_file(path, *ini);
}

bool HeadlessDesktop::write_settings_string(const std::string& file, const std::string& section,
                                            const std::string& key, const std::string& value) {
    if (settings_directory_.empty()) {
        set_ini_value(settings_[lower_case(file)], section, key, value);
        return true;
    }
    std::string path = settings_path(file);
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        return false;
    }
    // Follows the same read, change and write steps as write_settings_strings, for a single key.
    set_ini_value(*ini, section, key, value);
    return write_ini_file(path, *ini);
}

void HeadlessDesktop::set_program_directory(const std::string& directory) {
    program_directory_ = with_trailing_slash(directory);
}

KeyState HeadlessDesktop::async_key_state(int virtual_key) {
    return take_key_state(keys_, virtual_key);
}

Rgb HeadlessDesktop::system_colour(SystemColour which) {
    // Any value other than window stands for the window text colour, here and in
    // set_system_colour.
    return which == SystemColour::window ? window_colour_ : window_text_colour_;
}

void HeadlessDesktop::set_system_colour(SystemColour which, Rgb colour) {
    (which == SystemColour::window ? window_colour_ : window_text_colour_) = colour;
}

std::unique_ptr<Picture> HeadlessDesktop::create_picture(int width, int height, bool monochrome) {
    return headless_new_picture(width, height, monochrome, font_);
}

std::unique_ptr<Picture> HeadlessDesktop::load_picture(const std::string& path) {
    return headless_load_picture(path, font_);
}

TextMetrics HeadlessDesktop::system_font_metrics() {
    // With a recording window the metrics are a fixed cell, so text layout does not change with
    // the font set by set_system_font.
    if (recording_window_) {
        return TextMetrics{RECORDING_CHAR_HEIGHT, 0, RECORDING_CHAR_WIDTH, RECORDING_CHAR_WIDTH};
    }
    return headless_font_metrics(font_);
}

}  // namespace obk
