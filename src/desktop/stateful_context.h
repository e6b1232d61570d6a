// A drawing context whose state (mapping, save and restore, font choice,
// colours, pen, brush, clip) is a DrawingState: the contexts derived from it
// implement only the drawing and the text measures.
#pragma once

#include <string>
#include <utility>

#include "desktop/desktop.h"
#include "desktop/drawing_state.h"

namespace obk {

// Hands each mapping, font, colour, pen, brush and clip call to one DrawingState held by value,
// which starts as the state given to the constructor. A setter here only changes that record, so a
// derived class has to read state() when it draws or measures for the change to show.
class StatefulContext : public DeviceContext {
public:
    explicit StatefulContext(DrawingState state = DrawingState()) : state_(std::move(state)) {}

    bool set_mapping(const Mapping& mapping) override { return state_.set_mapping(mapping); }
    Mapping mapping() const override { return state_.mapping(); }
    Point to_device(Point logical) const override { return state_.to_device(logical); }
    Point to_logical(Point device) const override { return state_.to_logical(device); }

    // True is fixed because save() gives no result here; restore_state() passes on the state's own
    // answer, so that is the one to check.
    bool save_state() override {
        state_.save();
        return true;
    }
    bool restore_state() override { return state_.restore(); }

    bool select_system_font() override {
        state_.select_system_font();
        return true;
    }
    bool select_font(const std::string& face, int height_points) override {
        return state_.select_font(face, height_points);
    }

    void set_text_colour(Rgb colour) override { state_.set_text_colour(colour); }
    void set_background_colour(Rgb colour) override { state_.set_background_colour(colour); }
    void set_background_transparent(bool transparent) override {
        state_.set_background_transparent(transparent);
    }
    bool select_pen(const Pen& pen) override { return state_.select_pen(pen); }
    Pen current_pen() const override { return state_.pen(); }
    bool select_brush(const Brush& brush) override { return state_.select_brush(brush); }
    Brush current_brush() const override { return state_.brush(); }

    // The box goes to the state unconverted, and true means recorded, not yet applied to a device.
    bool set_clip(Rect box) override {
        state_.set_clip(box);
        return true;
    }
    bool clear_clip() override {
        state_.clear_clip();
        return true;
    }

    const DrawingState& state() const { return state_; }
    Rgb text_colour() const { return state_.text_colour(); }
    Rgb background_colour() const { return state_.background_colour(); }
    bool background_transparent() const { return state_.background_transparent(); }

protected:
    // Overload resolution comes before the access check, so outside code holding a non-const
    // context gets this overload and does not compile; it needs a const reference to reach the
    // public one.
    DrawingState& state() { return state_; }

private:
    DrawingState state_;
};

}  // namespace obk
