// A dialog for driving dialog procedures directly: list boxes, swatch
// controls that hand out recording contexts, and logs of what the
// procedure asked for.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/headless/recording.h"

namespace obk::testing {

// Stands in for a dialog without running one: calls change or log state but send no message back
// to the procedure, so the test has to send notifications and paint requests itself. Most calls
// report failure for an id that the template does not have.
class FakeDialog : public Dialog {
public:
    // Only the ids are kept from the template; kinds, texts and positions play no part here.
    explicit FakeDialog(const DialogTemplate& dialog) {
        for (const ControlSpec& control : dialog.controls) {
            controls.insert(control.id);
        }
    }

    std::set<int> controls;
    std::map<int, std::vector<std::string>> lists;
    // Tests write here directly to act as the user; a list without an entry counts as having no
    // selection, which is reported as -1.
    std::map<int, int> selections;
    // Lowering this makes list_add fail, to test how a procedure handles a list that refuses
    // entries.
    int list_capacity = 1000;
    std::vector<int> redraws;
    int focused = 0;
    bool ended = false;
    int result = 0;
    Size swatch_size{20, 20};
    // What the last swatch_paint of each swatch drew.
    std::map<int, std::shared_ptr<DrawLog>> painted;

    void set_caption(const std::string&) override {}
    bool has_control(int id) const override { return controls.count(id) != 0; }
    std::optional<std::string> text(int) const override { return std::nullopt; }
    bool set_text(int id, const std::string&) override { return has_control(id); }
    bool set_checked(int id, bool) override { return has_control(id); }
    std::optional<bool> checked(int) const override { return std::nullopt; }
    bool enable(int id, bool) override { return has_control(id); }
    bool show(int id, bool) override { return has_control(id); }
    bool focus(int id) override {
        // The id is recorded even if there is no such control and the call returns false.
        focused = id;
        return has_control(id);
    }
    bool select_all_text(int id) override { return has_control(id); }
    bool limit_text(int id, int) override { return has_control(id); }
    int list_add(int id, const std::string& entry) override {
        // The control is checked first, because lists[id] would create an empty list for an
        // unknown id.
        if (!has_control(id) || static_cast<int>(lists[id].size()) >= list_capacity) {
            return -1;
        }
        lists[id].push_back(entry);
        return static_cast<int>(lists[id].size()) - 1;
    }
    bool list_clear(int id) override {
        lists[id].clear();
        return has_control(id);
    }
    bool list_select(int id, int index) override {
        // The index is not checked against the list's contents.
        selections[id] = index;
        return has_control(id);
    }
    int list_selection(int id) const override {
        const auto found = selections.find(id);
        return found == selections.end() ? -1 : found->second;
    }
    int list_count(int id) const override {
        const auto found = lists.find(id);
        // A list that was never filled or cleared gives -1; one that was cleared gives 0.
        return found == lists.end() ? -1 : static_cast<int>(found->second.size());
    }
    std::optional<std::string> list_text(int id, int index) const override {
        const auto found = lists.find(id);
        if (found == lists.end() || index < 0 || index >= static_cast<int>(found->second.size())) {
            return std::nullopt;
        }
        return found->second[static_cast<std::size_t>(index)];
    }
    int list_find(int, const std::string&) const override { return -1; }
    std::unique_ptr<DeviceContext> swatch_context(int id) override {
        if (!has_control(id)) {
            return nullptr;
        }
        // A new log for each request, so painted holds only the latest drawing. The log is shared
        // with the context and can still be read after the procedure has released it.
        painted[id] = std::make_shared<DrawLog>();
        return std::make_unique<RecordingContext>(swatch_size, painted[id]);
    }
    bool redraw(int id) override {
        // Repeated requests are all kept in order; nothing is painted until the test sends
        // swatch_paint.
        redraws.push_back(id);
        return has_control(id);
    }
    void end(int value) override {
        // Nothing is closed and later messages still work; ended also stays true if the test sends
        // init again.
        ended = true;
        result = value;
    }
};

}  // namespace obk::testing
