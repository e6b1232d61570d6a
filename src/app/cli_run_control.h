// The command line's run control: a poll hands every waiting message of the
// process's desktop to its window (Ctrl+C arrives there as the Stop command,
// which calls request_stop), and the Stop flag is this object's own.
#pragma once

#include "base/run_control.h"

namespace obk {

class CliRunControl final : public RunControl {
public:
    // Dispatches the waiting messages (through the accelerator table) and
    // never waits; a quit message is put back for the caller's loop.
    // Nothing on the command line asks for a redraw, so `redraw_aborts`
    // changes nothing.
    bool poll(bool redraw_aborts) override;
    bool stop_requested() const override { return stopped_; }
    void request_stop() override { stopped_ = true; }
    // The Esc key as the desktop reports it.
    bool stop_key_pressed() override;

private:
    bool stopped_ = false;
};

}  // namespace obk
