#include "desktop/headless/headless.h"

#include <QPainter>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/paths.h"
#include "base/text.h"

namespace obk {

namespace {

int days_in_month(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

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
        days -= static_cast<std::uint64_t>(left) + 1;
        t.day = 1;
        if (++t.month > 12) {
            t.month = 1;
            ++t.year;
        }
    }
}

class HeadlessPrintJob : public PrintJob {
public:
    HeadlessPrintJob(HeadlessDesktop& desktop, const std::string& printer,
                     const std::string& document)
        : desktop_(desktop) {
        record_.printer = printer;
        record_.document = document;
        new_page();
    }
    ~HeadlessPrintJob() override {
        if (!done_) {
            abort();
        }
    }
    DeviceContext& page() override { return *context_; }
    bool next_page() override {
        if (done_) {
            return false;
        }
        desktop_.page_printed(static_cast<int>(record_.pages.size()));
        new_page();
        return true;
    }
    bool finish() override {
        if (done_) {
            return false;
        }
        bool last_drawn = drawn_;
        end_document(true);
        if (last_drawn) {
            desktop_.page_printed(static_cast<int>(desktop_.printed().back().pages.size()));
        }
        return true;
    }
    void abort() override {
        if (!done_) {
            end_document(false);
        }
    }

private:
    void new_page() {
        Size size = desktop_.page_size();
        record_.pages.push_back(std::make_unique<RasterPicture>(
            size.width, size.height, false, desktop_.system_font(), desktop_.page_dpi()));
        drawn_ = false;
        context_ = std::make_unique<RasterContext>(*record_.pages.back(), RasterDefaults{},
                                                   [this](const Rect&) { drawn_ = true; });
    }
    // The page begun last and never drawn on is not printed.
    void end_document(bool finished) {
        context_.reset();
        if (!record_.pages.empty() && !drawn_) {
            record_.pages.pop_back();
        }
        done_ = true;
        record_.finished = finished;
        desktop_.finish_document(std::move(record_));
    }

    HeadlessDesktop& desktop_;
    PrintedDocument record_;
    std::unique_ptr<RasterContext> context_;
    bool drawn_ = false;
    bool done_ = false;
};

// A modeless dialog leaves the desktop's list when it is destroyed.
class HeadlessModelessDialog : public HeadlessDialog {
public:
    using HeadlessDialog::HeadlessDialog;
    HeadlessModelessDialog(const HeadlessModelessDialog&) = delete;
    HeadlessModelessDialog& operator=(const HeadlessModelessDialog&) = delete;
    ~HeadlessModelessDialog() override { owner_->forget_modeless_dialog(this); }
    void set_owner(HeadlessDesktop& owner) { owner_ = &owner; }

private:
    HeadlessDesktop* owner_ = nullptr;
};

}  // namespace

// ================================================================ dialogs

HeadlessDialog::HeadlessDialog(HeadlessDesktop& desktop, const DialogTemplate& dialog,
                               DialogProc procedure)
    : desktop_(desktop), template_(dialog), procedure_(std::move(procedure)),
      caption_(dialog.caption) {
    for (const ControlSpec& desc : dialog.controls) {
        ControlState state;
        state.desc = desc;
        state.text = desc.text;
        controls_.push_back(std::move(state));
    }
}

const ControlState* HeadlessDialog::control(int id) const {
    for (const ControlState& c : controls_) {
        if (c.desc.id == id && id != -1) {
            return &c;
        }
    }
    return nullptr;
}

ControlState* HeadlessDialog::find(int id) {
    return const_cast<ControlState*>(static_cast<const HeadlessDialog*>(this)->control(id));
}

bool HeadlessDialog::send(const DialogEvent& event) {
    if (ended_ || !procedure_) {
        return false;
    }
    return procedure_(*this, event);
}

bool HeadlessDialog::press(int id) {
    ControlState* c = find(id);
    if (c == nullptr && id != DIALOG_OK && id != DIALOG_CANCEL) {
        return false;
    }
    if (c != nullptr) {
        if (!c->enabled || !c->shown) {
            return false;
        }
        if (c->desc.kind == ControlKind::radio) {
            for (ControlState& other : controls_) {
                if (other.desc.kind == ControlKind::radio && other.desc.group == c->desc.group) {
                    other.checked = false;
                }
            }
            c->checked = true;
        } else if (c->desc.kind == ControlKind::check) {
            c->checked = !c->checked;
        }
    }
    return send(DialogEvent{DialogEventKind::command, id, NOTIFY_CLICKED});
}

bool HeadlessDialog::type_text(int id, const std::string& text) {
    ControlState* c = find(id);
    if (c == nullptr || !c->enabled) {
        return false;
    }
    c->text = c->limit > 0 && static_cast<int>(text.size()) > c->limit
                  ? text.substr(0, static_cast<std::size_t>(c->limit))
                  : text;
    return send(DialogEvent{DialogEventKind::command, id, EDIT_CHANGED});
}

bool HeadlessDialog::choose_entry(int id, int index) {
    if (!list_select(id, index)) {
        return false;
    }
    return send(DialogEvent{DialogEventKind::command, id, LIST_SELECTION_CHANGED});
}

bool HeadlessDialog::double_click_entry(int id, int index) {
    if (!list_select(id, index)) {
        return false;
    }
    return send(DialogEvent{DialogEventKind::command, id, LIST_DOUBLE_CLICK});
}

bool HeadlessDialog::request_help() {
    return send(DialogEvent{DialogEventKind::help_request, 0, 0});
}

void HeadlessDialog::idle() {
    desktop_.send_message(make_message(MessageKind::enter_idle, IDLE_FROM_DIALOG));
}

std::optional<std::string> HeadlessDialog::text(int id) const {
    const ControlState* c = control(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    return c->text;
}

bool HeadlessDialog::set_text(int id, const std::string& text) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->text = text;
    return true;
}

bool HeadlessDialog::set_checked(int id, bool checked) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->checked = checked;
    return true;
}

std::optional<bool> HeadlessDialog::checked(int id) const {
    const ControlState* c = control(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    return c->checked;
}

bool HeadlessDialog::enable(int id, bool enabled) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->enabled = enabled;
    return true;
}

bool HeadlessDialog::show(int id, bool shown) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->shown = shown;
    return true;
}

bool HeadlessDialog::focus(int id) {
    if (find(id) == nullptr) {
        return false;
    }
    focused_ = id;
    return true;
}

bool HeadlessDialog::select_all_text(int id) {
    if (find(id) == nullptr) {
        return false;
    }
    selected_ = id;
    return true;
}

bool HeadlessDialog::limit_text(int id, int characters) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->limit = characters;
    return true;
}

int HeadlessDialog::list_add(int id, const std::string& entry) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return -1;
    }
    auto at = c->entries.end();
    if (c->desc.sorted) {
        at = std::upper_bound(c->entries.begin(), c->entries.end(), entry,
                              [](const std::string& a, const std::string& b) {
                                  return lower_case(a) < lower_case(b);
                              });
    }
    int index = static_cast<int>(at - c->entries.begin());
    c->entries.insert(at, entry);
    if (c->selection >= index) {
        ++c->selection;
    }
    return index;
}

bool HeadlessDialog::list_clear(int id) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->entries.clear();
    c->selection = -1;
    return true;
}

bool HeadlessDialog::list_select(int id, int index) {
    ControlState* c = find(id);
    if (c == nullptr || index < -1 || index >= static_cast<int>(c->entries.size())) {
        return false;
    }
    c->selection = index;
    if (c->desc.kind == ControlKind::combo && index >= 0) {
        c->text = c->entries[static_cast<std::size_t>(index)];
    }
    return true;
}

int HeadlessDialog::list_selection(int id) const {
    const ControlState* c = control(id);
    return c == nullptr ? -1 : c->selection;
}

int HeadlessDialog::list_count(int id) const {
    const ControlState* c = control(id);
    return c == nullptr ? -1 : static_cast<int>(c->entries.size());
}

std::optional<std::string> HeadlessDialog::list_text(int id, int index) const {
    const ControlState* c = control(id);
    if (c == nullptr || index < 0 || index >= static_cast<int>(c->entries.size())) {
        return std::nullopt;
    }
    return c->entries[static_cast<std::size_t>(index)];
}

int HeadlessDialog::list_find(int id, const std::string& prefix) const {
    const ControlState* c = control(id);
    if (c == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < c->entries.size(); ++i) {
        if (starts_with_ignoring_case(c->entries[i], prefix)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::unique_ptr<DeviceContext> HeadlessDialog::swatch_context(int id) {
    const ControlState* c = control(id);
    if (c == nullptr || c->desc.kind != ControlKind::swatch) {
        return nullptr;
    }
    std::shared_ptr<DrawLog>& log = swatches_[id];
    if (!log) {
        log = std::make_shared<DrawLog>();
    }
    return std::make_unique<RecordingContext>(Size{32, 16}, log);
}

bool HeadlessDialog::redraw(int id) {
    const ControlState* c = control(id);
    if (c == nullptr) {
        return false;
    }
    if (c->desc.kind == ControlKind::swatch) {
        if (auto found = swatches_.find(id); found != swatches_.end()) {
            found->second->clear();
        }
        send(DialogEvent{DialogEventKind::swatch_paint, id, 0});
    }
    return true;
}

const DrawLog* HeadlessDialog::swatch_drawing(int id) const {
    auto found = swatches_.find(id);
    return found == swatches_.end() ? nullptr : found->second.get();
}

void HeadlessDialog::end(int result) {
    if (!ended_) {
        ended_ = true;
        result_ = result;
    }
}

// ================================================================= window

HeadlessWindow::HeadlessWindow(HeadlessDesktop& desktop, const WindowSpec& desc,
                               WindowProc procedure)
    : desktop_(desktop), spec_(desc), procedure_(std::move(procedure)),
      menu_(build_menu_model(desc.menu)), client_{desc.width, desc.height} {
    if (!desktop_.recording_window()) {
        picture_ = std::make_unique<RasterPicture>(client_.width, client_.height, false,
                                                   desktop_.system_font());
        picture_->image().fill(QColor(255, 255, 255));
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
    if (pending_.invalid && !destroyed_) {
        call(make_message(MessageKind::paint));
    }
}

void HeadlessWindow::scroll_contents(int dx, int dy) {
    if (picture_) {
        QImage before = picture_->image().copy();
        QPainter painter(&picture_->image());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(dx, dy, before);
    }
    for (const Rect& strip : scroll_uncovered_strips(dx, dy, client_)) {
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
    return std::make_unique<RasterContext>(*picture_);
}

std::unique_ptr<DeviceContext> HeadlessWindow::begin_paint() {
    if (destroyed_) {
        return nullptr;
    }
    if (picture_ && pending_.erase && pending_.invalid) {
        Rgb colour = desktop_.system_colour(SystemColour::window);
        QPainter painter(&picture_->image());
        painter.fillRect(QRect(pending_.area.left, pending_.area.top,
                               pending_.area.right - pending_.area.left,
                               pending_.area.bottom - pending_.area.top),
                         QColor(colour.red, colour.green, colour.blue));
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
    positions_[b] = std::clamp(positions_[b], minimum, std::max(minimum, maximum));
}

ScrollRange HeadlessWindow::scroll_range(ScrollBar bar) const {
    return ranges_[static_cast<int>(bar)];
}

void HeadlessWindow::set_scroll_position(ScrollBar bar, int position, bool) {
    int b = static_cast<int>(bar);
    positions_[b] =
        std::clamp(position, ranges_[b].minimum, std::max(ranges_[b].minimum, ranges_[b].maximum));
}

int HeadlessWindow::scroll_position(ScrollBar bar) const {
    return positions_[static_cast<int>(bar)];
}

bool HeadlessWindow::scroll_bar_visible(ScrollBar bar) const {
    const ScrollRange& r = ranges_[static_cast<int>(bar)];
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
    if (!focus_) {
        change_focus(true);
    }
    return true;
}

void HeadlessWindow::change_focus(bool gained) {
    if (focus_ == gained) {
        return;
    }
    focus_ = gained;
    call(make_message(gained ? MessageKind::focus_gained : MessageKind::focus_lost));
}

void HeadlessWindow::resize(Size client) {
    client_ = client;
    if (picture_) {
        picture_->resize(client, desktop_.system_colour(SystemColour::window));
    }
    Message m = make_message(MessageKind::size);
    m.width = client.width;
    m.height = client.height;
    m.lparam = static_cast<std::int32_t>((client.height & 0xFFFF) << 16 | (client.width & 0xFFFF));
    call(m);
    invalidate(true);
}

void HeadlessWindow::destroy() {
    if (destroyed_) {
        return;
    }
    call(make_message(MessageKind::destroy));
    destroyed_ = true;
    validate();
}

// ================================================================ desktop

HeadlessDesktop::HeadlessDesktop() : program_directory_(program_directory_from_environment()) {
    ensure_gui_application();
}

HeadlessDesktop::~HeadlessDesktop() = default;

Window* HeadlessDesktop::create_main_window(const WindowSpec& desc, WindowProc procedure) {
    if (window_) {
        old_windows_.push_back(std::move(window_));
    }
    window_ = std::make_unique<HeadlessWindow>(*this, desc, std::move(procedure));
    HeadlessWindow& w = *window_;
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
        close_menu();
        if (command != 0 && window_ && accelerator_allowed(window_->menu(), command)) {
            queue_.push_back(
                make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
        }
        return;
    }
    note_key(message);
    if (message.kind == MessageKind::quit) {
        post_quit_message(static_cast<int>(message.wparam));
        return;
    }
    queue_.push_back(message);
}

std::int32_t HeadlessDesktop::send_message(const Message& message) {
    HeadlessWindow* w = window_.get();
    return w == nullptr ? 0 : w->call(message);
}

bool HeadlessDesktop::next_message(Message& message) {
    if (!queue_.empty()) {
        message = queue_.front();
        queue_.pop_front();
        // The key state as of the message being handled (accelerators read it).
        if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
            queued_keys_[static_cast<int>(message.wparam)] = message.kind == MessageKind::key_down;
        }
        return true;
    }
    if (quit_) {
        quit_ = false;
        message = make_message(MessageKind::quit, static_cast<std::uint32_t>(exit_code_));
        return true;
    }
    HeadlessWindow* w = window_.get();
    if (w != nullptr && !w->destroyed() && w->invalid()) {
        message = make_message(MessageKind::paint);
        return true;
    }
    for (auto& [id, timer] : timers_) {
        if (timer.fired) {
            timer.fired = false;
            message = make_message(MessageKind::timer, static_cast<std::uint32_t>(id));
            return true;
        }
    }
    return false;
}

bool HeadlessDesktop::peek_message(Message& message) {
    return next_message(message);
}

bool HeadlessDesktop::get_message(Message& message) {
    if (!next_message(message)) {
        if (idle_action_) {
            idle_action_();
        }
        if (!next_message(message)) {
            throw std::logic_error(
                "headless desktop: get_message with nothing to deliver would wait for ever");
        }
    }
    return message.kind != MessageKind::quit;
}

bool HeadlessDesktop::translate_accelerator(const Message& message) {
    HeadlessWindow* w = window_.get();
    if (message.kind != MessageKind::key_down || w == nullptr || w->destroyed()) {
        return false;
    }
    const int command =
        accelerated_command(w->desc().accelerators, w->menu(), static_cast<int>(message.wparam),
                            queued_keys_[KEY_CONTROL]);
    if (command == 0) {
        return false;
    }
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
    quit_ = true;
    exit_code_ = exit_code;
}

int HeadlessDesktop::run_pending(int limit) {
    int handled = 0;
    Message m;
    while (handled < limit && peek_message(m)) {
        if (m.kind == MessageKind::quit) {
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
    timers_[id] = TimerState{milliseconds, tick_ + milliseconds, false};
    return true;
}

void HeadlessDesktop::kill_timer(int id) {
    timers_.erase(id);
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
    std::uint64_t carry = static_cast<std::uint64_t>(millisecond_carry_) + milliseconds;
    millisecond_carry_ = static_cast<std::uint32_t>(carry % 1000);
    add_seconds(now_, static_cast<std::uint32_t>(carry / 1000));
    for (auto& [id, timer] : timers_) {
        if (static_cast<std::int32_t>(tick_ - timer.due) >= 0) {
            timer.fired = true;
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
    if (position < 0 || !w->menu().popups[static_cast<std::size_t>(position)].enabled) {
        return false;
    }
    open_menu(position);
    highlight_menu_item(command);
    bool allowed = accelerator_allowed(w->menu(), command);
    close_menu();
    if (allowed) {
        queue_.push_back(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
    }
    return allowed;
}

bool HeadlessDesktop::press_close_button() {
    HeadlessWindow* w = window_.get();
    if (w == nullptr || w->destroyed() || !w->close_item_enabled() || !w->input_enabled()) {
        return false;
    }
    queue_.push_back(make_message(MessageKind::close));
    return true;
}

MessageAnswer HeadlessDesktop::message_box(Window* owner, const std::string& text,
                                           const std::string& caption, MessageIcon icon,
                                           MessageButtons buttons) {
    MessageAnswer answer =
        buttons == MessageButtons::yes_no || buttons == MessageButtons::yes_no_cancel
            ? MessageAnswer::yes
            : MessageAnswer::ok;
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

int HeadlessDesktop::run_dialog(const DialogTemplate& dialog, DialogProc procedure) {
    if (!dialogs_available_) {
        return -1;
    }
    dialogs_run_.push_back(dialog.name);
    if (dialog_runner_) {
        return dialog_runner_(dialog, std::move(procedure));
    }
    HeadlessDialog running(*this, dialog, std::move(procedure));
    struct Active {
        HeadlessDialog*& slot;
        HeadlessDialog* previous;
        ~Active() { slot = previous; }
    } active{active_dialog_, active_dialog_};
    active_dialog_ = &running;

    running.send(DialogEvent{DialogEventKind::init, 0, 0});
    if (!running.ended()) {
        if (!scripts_.empty()) {
            DialogScript script = std::move(scripts_.front());
            scripts_.pop_front();
            script(running);
        } else {
            running.press(DIALOG_CANCEL);
        }
    }
    if (!running.ended()) {
        throw std::logic_error("headless desktop: dialog " + dialog.name +
                               " was left open by its script");
    }
    return running.result();
}

bool HeadlessDesktop::set_clipboard_text(const std::string& text) {
    if (!clipboard_available_) {
        return false;
    }
    clipboard_text_ = text;
    clipboard_picture_.reset();
    return true;
}

bool HeadlessDesktop::set_clipboard_picture(const Picture& picture) {
    if (!clipboard_available_) {
        return false;
    }
    clipboard_picture_ = picture.clone();
    clipboard_text_.reset();
    return clipboard_picture_ != nullptr;
}

bool HeadlessDesktop::help(const std::string& help_file, HelpCommand command, int context,
                           const std::string& keyword) {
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
    auto found = settings_.find(lower_case(file));
    return found == settings_.end() ? nullptr : &found->second;
}

std::string HeadlessDesktop::settings_string(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& fallback) {
    if (settings_directory_.empty()) {
        const IniFile* ini = settings_file(file);
        return ini == nullptr ? fallback : ini_value(*ini, section, key).value_or(fallback);
    }
    std::optional<IniFile> ini = read_ini_file(settings_path(file));
    return ini ? ini_value(*ini, section, key).value_or(fallback) : fallback;
}

bool HeadlessDesktop::write_settings_strings(
    const std::string& file, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& entries) {
    if (settings_directory_.empty()) {
        for (const auto& [key, value] : entries) {
            set_ini_value(settings_[lower_case(file)], section, key, value);
        }
        return true;
    }
    const std::string path = settings_path(file);
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        return false;
    }
    for (const auto& [key, value] : entries) {
        set_ini_value(*ini, section, key, value);
    }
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
    return which == SystemColour::window ? window_colour_ : window_text_colour_;
}

void HeadlessDesktop::set_system_colour(SystemColour which, Rgb colour) {
    (which == SystemColour::window ? window_colour_ : window_text_colour_) = colour;
}

std::unique_ptr<Picture> HeadlessDesktop::create_picture(int width, int height, bool monochrome) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto picture = std::make_unique<RasterPicture>(width, height, monochrome, font_);
    if (picture->image().isNull()) {
        return nullptr;
    }
    return picture;
}

std::unique_ptr<Picture> HeadlessDesktop::load_picture(const std::string& path) {
    return load_raster_picture(path, font_);
}

TextMetrics HeadlessDesktop::system_font_metrics() {
    if (recording_window_) {
        return TextMetrics{RECORDING_CHAR_HEIGHT, 0, RECORDING_CHAR_WIDTH, RECORDING_CHAR_WIDTH};
    }
    return raster_font_metrics(font_);
}

void HeadlessDesktop::set_printers(std::vector<PrinterInfo> printers,
                                   std::optional<PrinterInfo> default_printer) {
    printers_ = std::move(printers);
    default_printer_ = std::move(default_printer);
}

void HeadlessDesktop::set_page_size(Size pixels, int dots_per_inch) {
    capabilities_.page = pixels;
    capabilities_.dots_per_inch_x = dots_per_inch;
    capabilities_.dots_per_inch_y = dots_per_inch;
}

void HeadlessDesktop::set_printer_capabilities(const PrinterCapabilities& capabilities) {
    capabilities_ = capabilities;
}

void HeadlessDesktop::forget_modeless_dialog(HeadlessDialog* dialog) {
    modeless_.erase(std::remove(modeless_.begin(), modeless_.end(), dialog), modeless_.end());
}

std::unique_ptr<Dialog> HeadlessDesktop::create_modeless_dialog(const DialogTemplate& dialog,
                                                                DialogProc procedure) {
    if (!dialogs_available_) {
        return nullptr;
    }
    auto box = std::make_unique<HeadlessModelessDialog>(*this, dialog, std::move(procedure));
    box->set_owner(*this);
    modeless_.push_back(box.get());
    box->send(DialogEvent{DialogEventKind::init, 0, 0});
    return box;
}

namespace {

bool known_printer(const std::vector<PrinterInfo>& printers, const PrinterInfo& printer) {
    return std::any_of(printers.begin(), printers.end(),
                       [&](const PrinterInfo& p) { return p.name == printer.name; });
}

}  // namespace

bool HeadlessDesktop::printer_setup(const PrinterInfo& printer, Window*) {
    if (!known_printer(printers_, printer)) {
        return false;
    }
    ++printer_setups_;
    return true;
}

std::vector<std::string> HeadlessDesktop::printer_fonts(const PrinterInfo& printer) {
    std::vector<std::string> faces;
    if (known_printer(printers_, printer)) {
        for (const PrinterFont& font : printer_fonts_) {
            if (std::find(faces.begin(), faces.end(), font.face) == faces.end()) {
                faces.push_back(font.face);
            }
        }
    }
    return faces;
}

std::vector<PrinterFont> HeadlessDesktop::printer_face_fonts(const PrinterInfo& printer,
                                                             const std::string& face) {
    std::vector<PrinterFont> fonts;
    if (known_printer(printers_, printer)) {
        std::copy_if(printer_fonts_.begin(), printer_fonts_.end(), std::back_inserter(fonts),
                     [&](const PrinterFont& font) { return font.face == face; });
    }
    return fonts;
}

std::optional<PrinterCapabilities>
HeadlessDesktop::printer_capabilities(const PrinterInfo& printer) {
    if (!known_printer(printers_, printer)) {
        return std::nullopt;
    }
    return capabilities_;
}

std::unique_ptr<PrintJob> HeadlessDesktop::start_print_job(const PrinterInfo& printer,
                                                           const std::string& document) {
    if (!known_printer(printers_, printer) || refuse_jobs_) {
        return nullptr;
    }
    return std::make_unique<HeadlessPrintJob>(*this, printer.name, document);
}

}  // namespace obk
