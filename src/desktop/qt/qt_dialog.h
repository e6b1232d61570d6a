// Modal dialogs on Qt built from their templates with Qt layouts: each
// control in its cell of its parent's grid (the dialog or a group box), the
// top-level push buttons in a row at the bottom, sizes in dialog units of the
// dialog's font (controls without a size get their natural one, swatches
// SWATCH_DEFAULT_SIZE units each way), a label's mnemonic moving to the next
// control, radio buttons exclusive in their group, Enter the default button,
// Esc and the close button DIALOG_CANCEL, F1 and the posted help request
// message the help_request event.  Text is ISO 8859-1 on our side.  Each
// control's widget is named "control_<id>".
#pragma once

#include <QImage>
#include <QSize>

#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "desktop/desktop.h"

class QButtonGroup;
class QDialog;
class QGridLayout;
class QWidget;

namespace obk {

class QtDesktop;

// The side of a swatch whose template gives no size, in dialog units.
inline constexpr int SWATCH_DEFAULT_SIZE = 20;

class QtDialog : public Dialog {
public:
    QtDialog(QtDesktop& desktop, const DialogTemplate& dialog, DialogProc procedure,
             QWidget* parent);
    ~QtDialog() override;

    // Builds the widgets; false when the template is malformed (an id used
    // twice, a control placed in a group box that does not come before it).
    bool build();
    // Sends init and runs the dialog modally: the result the procedure gave
    // to end().  An exception of the procedure closes the dialog and is
    // rethrown here, after Qt's event loop has been left.
    int run();
    QDialog* widget() { return widget_.get(); }

    // Hands an event to the procedure (nothing once the dialog has ended or
    // failed); true when the procedure handled it.
    bool send(const DialogEvent& event);
    // The help request: F1 in the dialog, or the help request message
    // posted to it.
    void request_help();
    // The picture of a swatch after its procedure painted it (null when the
    // procedure left it alone).
    QImage paint_swatch(int id);

    void set_caption(const std::string& caption) override;
    bool has_control(int id) const override { return find(id) != nullptr; }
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
    MessageAnswer message_box(const std::string& text, const std::string& caption, MessageIcon icon,
                              MessageButtons buttons) override;

private:
    struct Control {
        ControlSpec desc;
        QWidget* widget = nullptr;
    };
    const Control* find(int id) const;
    QWidget* create(const ControlSpec& desc, QWidget* parent);
    QSize dialog_units(int width, int height) const;

    QtDesktop& desktop_;
    DialogTemplate template_;
    DialogProc procedure_;
    std::unique_ptr<QDialog> widget_;
    // Controls by id; those without one (id <= 0) under -1 - their index.
    std::map<int, Control> controls_;
    std::map<std::pair<int, int>, QButtonGroup*> radio_groups_;  // (parent, group)
    std::map<int, QGridLayout*> grids_;                          // by group box id, 0 the dialog
    std::exception_ptr failure_;
    // The swatch being painted and the picture its procedure draws on.
    int painting_ = 0;
    std::unique_ptr<Picture> swatch_picture_;
    int quiet_ = 0;  // > 0 while the procedure itself changes a list
    bool ended_ = false;
    bool running_ = false;
    int result_ = -1;
};

}  // namespace obk
