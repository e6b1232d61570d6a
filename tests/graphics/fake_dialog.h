// A dialog for driving dialog procedures directly: one list box, swatch
// controls that hand out recording contexts, and logs of what the
// procedure asked for.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "recording.h"

namespace obk::testing {

class FakeDialog : public Dialog {
public:
    explicit FakeDialog(const DialogTemplate& dialog) {
        for (const ControlSpec& control : dialog.controls) {
            controls.insert(control.id);
        }
    }

    std::set<int> controls;
    std::map<int, std::vector<std::string>> lists;
    std::map<int, int> selections;
    int list_capacity = 1000;
    std::vector<int> redraws;
    int focused = 0;
    bool ended = false;
    int result = 0;
    Size swatch_size{20, 20};
    // The context handed out at the last swatch_paint of each swatch.
    std::map<int, RecordingContext*> painted;

    void set_caption(const std::string&) override {}
    bool has_control(int id) const override { return controls.count(id) != 0; }
    std::optional<std::string> text(int) const override { return std::nullopt; }
    bool set_text(int id, const std::string&) override { return has_control(id); }
    bool set_checked(int id, bool) override { return has_control(id); }
    std::optional<bool> checked(int) const override { return std::nullopt; }
    bool enable(int id, bool) override { return has_control(id); }
    bool show(int id, bool) override { return has_control(id); }
    bool focus(int id) override {
        focused = id;
        return has_control(id);
    }
    bool select_all_text(int id) override { return has_control(id); }
    bool limit_text(int id, int) override { return has_control(id); }
    int list_add(int id, const std::string& entry) override {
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
        selections[id] = index;
        return has_control(id);
    }
    int list_selection(int id) const override {
        const auto found = selections.find(id);
        return found == selections.end() ? -1 : found->second;
    }
    int list_count(int id) const override {
        const auto found = lists.find(id);
        return found == lists.end() ? -1 : static_cast<int>(found->second.size());
    }
    std::optional<std::string> list_text(int id, int index) const override {
        const auto found = lists.find(id);
        if (found == lists.end() || index < 0 ||
            index >= static_cast<int>(found->second.size())) {
            return std::nullopt;
        }
        return found->second[static_cast<std::size_t>(index)];
    }
    int list_find(int, const std::string&) const override { return -1; }
    std::unique_ptr<DeviceContext> swatch_context(int id) override {
        if (!has_control(id)) {
            return nullptr;
        }
        kept_.push_back(std::make_unique<RecordingContext>(swatch_size));
        painted[id] = kept_.back().get();
        return std::make_unique<Forwarding>(*kept_.back());
    }
    bool redraw(int id) override {
        redraws.push_back(id);
        return has_control(id);
    }
    void end(int value) override {
        ended = true;
        result = value;
    }

private:
    // Hands the procedure a context it may destroy while the test keeps
    // reading what was drawn.
    class Forwarding : public DeviceContext {
    public:
        explicit Forwarding(RecordingContext& target) : t_(target) {}
        Size device_size() const override { return t_.device_size(); }
        bool set_mapping(const Mapping& m) override { return t_.set_mapping(m); }
        Mapping mapping() const override { return t_.mapping(); }
        Point to_device(Point p) const override { return t_.to_device(p); }
        Point to_logical(Point p) const override { return t_.to_logical(p); }
        bool save_state() override { return t_.save_state(); }
        bool restore_state() override { return t_.restore_state(); }
        bool select_system_font() override { return t_.select_system_font(); }
        bool select_font(const std::string& f, int h) override { return t_.select_font(f, h); }
        TextMetrics text_metrics() const override { return t_.text_metrics(); }
        Size text_extent(const std::string& s) const override { return t_.text_extent(s); }
        void text_out(int x, int y, const std::string& s) override { t_.text_out(x, y, s); }
        void set_text_colour(Rgb c) override { t_.set_text_colour(c); }
        void set_background_colour(Rgb c) override { t_.set_background_colour(c); }
        void set_background_transparent(bool b) override { t_.set_background_transparent(b); }
        bool select_pen(const Pen& p) override { return t_.select_pen(p); }
        Pen current_pen() const override { return t_.current_pen(); }
        bool select_brush(const Brush& b) override { return t_.select_brush(b); }
        Brush current_brush() const override { return t_.current_brush(); }
        void polyline(const std::vector<Point>& p) override { t_.polyline(p); }
        bool ellipse(Rect r) override { return t_.ellipse(r); }
        void rectangle(Rect r) override { t_.rectangle(r); }
        void set_pixel(int x, int y, Rgb c) override { t_.set_pixel(x, y, c); }
        Rgb pixel(int x, int y) const override { return t_.pixel(x, y); }
        void fill(Rect r, RasterOp op) override { t_.fill(r, op); }
        bool block_copy(Rect r, const DeviceContext& s, Point o, RasterOp op) override {
            return t_.block_copy(r, s, o, op);
        }
        bool stretch_copy(Rect r, const DeviceContext& s, Rect sr, StretchMode m) override {
            return t_.stretch_copy(r, s, sr, m);
        }
        bool set_clip(Rect r) override { return t_.set_clip(r); }
        bool clear_clip() override { return t_.clear_clip(); }
        const Picture* picture() const override { return t_.picture(); }

    private:
        RecordingContext& t_;
    };

    std::vector<std::unique_ptr<RecordingContext>> kept_;
};

}  // namespace obk::testing
