// Modal dialogs on Qt built from their templates: each control in its grid
// cell, radio buttons exclusive within their group, the default button
// pressed by Enter, Esc and the close button pressing DIALOG_CANCEL.  The
// dialog procedure talks to the controls by id only.
#pragma once

#include <QDialog>

#include <map>
#include <memory>

#include "desktop/desktop.h"
#include "desktop/headless/raster.h"

class QButtonGroup;

namespace obk {

class QtDesktop;

class QtDialog : public Dialog {
public:
    QtDialog(QtDesktop& desktop, const DialogTemplate& dialog, DialogProc procedure,
             QWidget* parent);
    ~QtDialog() override;

    // Runs the dialog modally; the result given to end().
    int run();
    QDialog* widget() { return dialog_.get(); }
    bool send(const DialogEvent& event);

    void set_caption(const std::string& caption) override;
    bool has_control(int id) const override;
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
    bool list_clear(int id) override;
    bool list_select(int id, int index) override;
    int list_selection(int id) const override;
    int list_count(int id) const override;
    std::optional<std::string> list_text(int id, int index) const override;
    int list_find(int id, const std::string& prefix) const override;
    std::unique_ptr<DeviceContext> swatch_context(int id) override;
    bool redraw(int id) override;
    void end(int result) override;

    // The swatch widget paints the picture its procedure drew.
    RasterPicture* swatch_picture(int id);

private:
    struct Control {
        ControlSpec spec;
        QWidget* widget = nullptr;
        std::unique_ptr<RasterPicture> swatch;
    };
    Control* find(int id);
    const Control* find(int id) const;

    QtDesktop& desktop_;
    DialogTemplate template_;
    DialogProc procedure_;
    std::unique_ptr<QDialog> dialog_;
    std::map<int, Control> controls_;
    std::map<int, QButtonGroup*> groups_;
    bool ended_ = false;
    int result_ = -1;
};

}  // namespace obk
