/*
 * Plays dialogs in memory: a user action first changes the control's record, then sends the dialog
 * procedure an event, and the procedure works on the same records through the Dialog methods until
 * it calls end(). A modal run keeps the dialog on the stack, sends init, lets the next queued
 * script or a press of cancel act as the user, and insists that the dialog has ended before
 * returning its result. A modeless dialog belongs to the caller, while the desktop keeps a plain
 * pointer that the dialog's destructor removes.
 */
#include "desktop/headless/headless_dialog.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"
#include "desktop/headless/headless.h"
#include "desktop/list_merge.h"

namespace obk {

namespace {

// A modeless dialog leaves the desktop's list when it is destroyed.
class HeadlessModelessDialog : public HeadlessDialog {
public:
    using HeadlessDialog::HeadlessDialog;
    HeadlessModelessDialog(const HeadlessModelessDialog&) = delete;
    HeadlessModelessDialog& operator=(const HeadlessModelessDialog&) = delete;
    // Uses owner_ unchecked, so set_owner() has to run before the dialog can be destroyed, and the
    // desktop has to outlive it.
    ~HeadlessModelessDialog() override { owner_->forget_modeless_dialog(this); }
    void set_owner(HeadlessDesktop& owner) { owner_ = &owner; }

private:
    HeadlessDesktop* owner_ = nullptr;
};

}  // namespace

// Works on copies of the template and its controls. controls_ is filled only here, so pointers
// from find() stay valid as long as the dialog does.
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
        // Controls with id -1 can't be looked up, so several may share it. For other duplicate ids
        // the first in template order wins.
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
    // Once the dialog has ended, events are dropped and false comes back, the same answer as when
    // the procedure returns false. The second test avoids calling an empty function, which would
    // throw.
    if (ended_ || !procedure_) {
        return false;
    }
    return procedure_(*this, event);
}

bool HeadlessDialog::press(int id) {
    ControlState* c = find(id);
    // OK and cancel reach the procedure even when the template has no such control; other unknown
    // ids are refused.
    if (c == nullptr && id != DIALOG_OK && id != DIALOG_CANCEL) {
        return false;
    }
    if (c != nullptr) {
        // A disabled or hidden control refuses the press: its state stays and no event is sent.
        if (!c->enabled || !c->shown) {
            return false;
        }
        if (c->desc.kind == ControlKind::radio) {
            // Clears the whole group, the pressed button included, before checking that one. With
            // buttons 1, 2 and 3 in a group and 1 checked, pressing 3 leaves only 3 checked.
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
    // Sent after the state has changed, so a procedure that asks for checked(id) gets the new
    // value.
    return send(DialogEvent{DialogEventKind::command, id, NOTIFY_CLICKED});
}

bool HeadlessDialog::type_text(int id, const std::string& text) {
    ControlState* c = find(id);
    if (c == nullptr || !c->enabled) {
        return false;
    }
    // The limit counts bytes: with limit 5, "abcdefg" is stored as "abcde". It applies to typed
    // text only; set_text() stores its text whole.
    c->text = c->limit > 0 && static_cast<int>(text.size()) > c->limit
                  ? text.substr(0, static_cast<std::size_t>(c->limit))
                  : text;
    return send(DialogEvent{DialogEventKind::command, id, EDIT_CHANGED});
}

bool HeadlessDialog::choose_entry(int id, int index) {
    // Index -1 is accepted too: it removes the selection and still sends the event. For a combo,
    // the text is already updated when the procedure hears of it.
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
    // Goes through the desktop rather than send(), so it is passed on even after this dialog has
    // ended.
    desktop_.send_message(make_message(MessageKind::enter_idle, IDLE_FROM_DIALOG));
}

std::optional<std::string> HeadlessDialog::text(int id) const {
    const ControlState* c = control(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    return c->text;
}

// Like the other setters below, changes the record without sending an event, so the procedure can
// call it while handling one and not be entered again.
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
    // Other radio buttons of the group keep their state, unlike with press().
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
    // Only one control is remembered, so text_selected() turns false for the one selected before.
    selected_ = id;
    return true;
}

bool HeadlessDialog::limit_text(int id, int characters) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    // Text already in the control is not shortened; the limit counts from the next type_text().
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
        // Finds the place after entries with an equal lower-case key, so equal entries keep the
        // order they were added in. Adding "Apple" to "apple", "Pear" gives index 1. The search
        // needs the list to be in this order already.
        at = std::upper_bound(c->entries.begin(), c->entries.end(), entry,
                              [](const std::string& a, const std::string& b) {
                                  return lower_case(a) < lower_case(b);
                              });
    }
    // Taken before the insertion, which may invalidate the iterator.
    int index = static_cast<int>(at - c->entries.begin());
    c->entries.insert(at, entry);
    // Keeps the same entry selected: with selection 2, an insertion at 1 makes it 3. No selection,
    // -1, stays below every index and is left alone.
    if (c->selection >= index) {
        ++c->selection;
    }
    return index;
}

bool HeadlessDialog::list_add_all(int id, const std::vector<std::string>& entries) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    // Appending moves no existing entry, so the selection index still fits.
    if (!c->desc.sorted) {
        c->entries.insert(c->entries.end(), entries.begin(), entries.end());
        return true;
    }
    // Sorted by the lower-case keys, each made once.
    using Keyed = std::pair<std::string, std::string>;
    std::vector<Keyed> kept;
    kept.reserve(c->entries.size());
    for (std::string& entry : c->entries) {
        // The key is complete before the pair is built, so moving the string out of the entry
        // can't spoil it.
        kept.emplace_back(lower_case(entry), std::move(entry));
    }
    std::vector<Keyed> added;
    added.reserve(entries.size());
    for (const std::string& entry : entries) {
        added.emplace_back(lower_case(entry), entry);
    }
    // The new entries are passed in the caller's order, not sorted here. The merged list comes
    // back in kept, and the returned index replaces the selection.
    c->selection = merge_sorted_entries(
        kept, std::move(added), [](const Keyed& a, const Keyed& b) { return a.first < b.first; },
        c->selection);
    // The old strings were moved out above, so they are dropped before the merged ones go in.
    c->entries.clear();
    for (Keyed& entry : kept) {
        c->entries.push_back(std::move(entry.second));
    }
    return true;
}

bool HeadlessDialog::list_clear(int id) {
    ControlState* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->entries.clear();
    // The old index would point past the empty list. A combo's text stays as it was.
    c->selection = -1;
    return true;
}

bool HeadlessDialog::list_select(int id, int index) {
    ControlState* c = find(id);
    // The size is compared as an int: against the unsigned size, -1 would turn into a huge number
    // and be refused.
    if (c == nullptr || index < -1 || index >= static_cast<int>(c->entries.size())) {
        return false;
    }
    c->selection = index;
    // A combo shows the chosen entry as its text; removing the selection leaves the text alone.
    if (c->desc.kind == ControlKind::combo && index >= 0) {
        c->text = c->entries[static_cast<std::size_t>(index)];
    }
    return true;
}

int HeadlessDialog::list_selection(int id) const {
    const ControlState* c = control(id);
    // -1 means either no such control or nothing selected.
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
    // The log stays in swatches_ after the context is gone, so swatch_drawing() can read it.
    // Further contexts for the same swatch share it until redraw() clears it.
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
        // Cleared before the paint event, so that the log doesn't pile up earlier paints. There is
        // no log until the swatch has first been given a context.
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
    // The first result stands; later calls change nothing.
    if (!ended_) {
        ended_ = true;
        result_ = result;
    }
}

// ------------------------------------------------- running them on the desktop

int HeadlessDesktop::run_dialog(const DialogTemplate& dialog, DialogProc procedure) {
    if (!dialogs_available_) {
        return -1;
    }
    dialogs_run_.push_back(dialog.name);
    // An installed runner replaces the whole run below: no script is used up and active_dialog_ is
    // not set.
    if (dialog_runner_) {
        return dialog_runner_(dialog, std::move(procedure));
    }
    HeadlessDialog running(*this, dialog, std::move(procedure));
    // Restores the previous dialog on return and on a throw. If dialog A opens B, the slot goes
    // from A to B and back to A. Declared after running, it is destroyed first, so the slot never
    // outlasts the dialog it points to.
    struct Active {
        HeadlessDialog*& slot;
        HeadlessDialog* previous;
        ~Active() { slot = previous; }
    } active{active_dialog_, active_dialog_};
    active_dialog_ = &running;

    running.send(DialogEvent{DialogEventKind::init, 0, 0});
    // The procedure may end the dialog during init; the next script then stays queued for a later
    // dialog.
    if (!running.ended()) {
        if (!scripts_.empty()) {
            DialogScript script = std::move(scripts_.front());
            // Removed before it runs, so a dialog opened from within this script takes the
            // following one.
            scripts_.pop_front();
            script(running);
        } else {
            running.press(DIALOG_CANCEL);
        }
    }
    // Also reached without a script, when the procedure doesn't end the dialog on cancel.
    if (!running.ended()) {
        throw std::logic_error("headless desktop: dialog " + dialog.name +
                               " was left open by its script");
    }
    return running.result();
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
    // Needed before init is sent: if the procedure throws, the destructor already uses the owner.
    box->set_owner(*this);
    // Listed before init, so the desktop already knows the dialog while its procedure runs.
    modeless_.push_back(box.get());
    box->send(DialogEvent{DialogEventKind::init, 0, 0});
    return box;
}

}  // namespace obk
