// What the workbench hands a generator: the run control over its window's
// message queue and Stop flag, and the graph options as the Display menu
// shows them.
#pragma once

#include "base/run_control.h"
#include "drawing/graph_frame.h"

namespace obk {

// poll_messages, the shell's Stop flag and the Esc key of the desktop.
class ShellRunControl final : public RunControl {
public:
    bool poll(bool redraw_aborts) override;
    bool stop_requested() const override;
    void request_stop() override;
    bool stop_key_pressed() override;
};

// The one the shell's commands use.
ShellRunControl& shell_run_control();

// True when the Display menu's "Tick Marks" item is checked at this moment;
// without a main window (the command line) the start-up choice, tick marks.
bool tick_marks_on();

// The graph options the menu shows now.
GraphOptions shell_graph_options();

}  // namespace obk
