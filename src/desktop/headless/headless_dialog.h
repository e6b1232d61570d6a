// A modal or modeless dialog of the in-memory desktop: its controls are
// plain state that a script reads and sets, and pressing a control sends
// the dialog procedure the event the desktop would send.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/headless/recording.h"

namespace obk {

class HeadlessDesktop;

struct ControlState {
    ControlSpec desc;
    std::string text;
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    int limit = 0;                     // 0: no limit
    std::vector<std::string> entries;  // lists and combos
    int selection = -1;
};

// A modal dialog in memory: its controls are state a script reads and sets,
// and the script "presses" controls, which sends the command event to the
// dialog procedure.
class HeadlessDialog : public Dialog {
public:
    HeadlessDialog(HeadlessDesktop& desktop, const DialogTemplate& dialog, DialogProc procedure);

    const std::string& caption() const { return caption_; }
    const DialogTemplate& dialog_template() const { return template_; }
    bool ended() const { return ended_; }
    int result() const { return result_; }
    const ControlState* control(int id) const;
    int focused_control() const { return focused_; }
    bool text_selected(int id) const { return selected_ == id; }

    // What a user does.  Each sends the event the desktop would send and
    // returns what the procedure returned.
    bool press(int id);                               // a button, radio button or check box
    bool type_text(int id, const std::string& text);  // replaces an edit's text
    bool choose_entry(int id, int index);             // a list selection
    bool double_click_entry(int id, int index);
    bool request_help();  // the help request message
    // The modal loop has nothing to do: the main window hears enter idle.
    void idle();

    void set_caption(const std::string& caption) override { caption_ = caption; }
    bool has_control(int id) const override { return control(id) != nullptr; }
    std::optional<std::string> text(int id) const override;
    bool set_text(int id, const std::string& text) override;
    bool set_checked(int id, bool checked) override;
    std::optional<bool> checked(int id) const override;
    bool enable(int id, bool enabled) override;
    bool show(int id, bool shown) override;
    bool focus(int id) override;
    bool select_all_text(int id) override;
    bool limit_text(int id, int characters) override;
    int list_add(int id, const std::string& entry) override;
    bool list_add_all(int id, const std::vector<std::string>& entries) override;
    bool list_clear(int id) override;
    bool list_select(int id, int index) override;
    int list_selection(int id) const override;
    int list_count(int id) const override;
    std::optional<std::string> list_text(int id, int index) const override;
    int list_find(int id, const std::string& prefix) const override;
    std::unique_ptr<DeviceContext> swatch_context(int id) override;
    bool redraw(int id) override;
    void end(int result) override;

    // The drawing of each swatch's last paint.
    const DrawLog* swatch_drawing(int id) const;

    // Sends an event to the dialog procedure (nothing once the dialog ended).
    bool send(const DialogEvent& event);

private:
    ControlState* find(int id);

    HeadlessDesktop& desktop_;
    DialogTemplate template_;
    DialogProc procedure_;
    std::string caption_;
    std::vector<ControlState> controls_;
    std::map<int, std::shared_ptr<DrawLog>> swatches_;
    int focused_ = 0;
    int selected_ = 0;
    bool ended_ = false;
    int result_ = -1;
};

// Plays the user's part in one dialog; it must end the dialog (usually by
// pressing DIALOG_OK or DIALOG_CANCEL).
using DialogScript = std::function<void(HeadlessDialog&)>;

}  // namespace obk
