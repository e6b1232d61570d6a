// How a long computation (a report, a graph, a movie tick, a search) hands
// control back to the program that runs it, without knowing that program:
// the workbench pumps its window's messages, the command line checks for
// Ctrl+C, a test counts calls.  One thread; `poll` may re-enter the caller's
// message handling but never runs another computation of the same kind.
#pragma once

namespace obk {

class RunControl {
public:
    virtual ~RunControl() = default;

    // Handles whatever waits (painting, the Stop command, movie keys)
    // without waiting.  True means stop now: the user chose Stop or, when
    // `redraw_aborts` is set, the picture must be drawn again from the start.
    virtual bool poll(bool redraw_aborts) = 0;

    // The user asked to stop; stays set until the runner clears it.
    virtual bool stop_requested() const = 0;
    virtual void request_stop() = 0;

    // For a loop too quick to poll between its steps: true when the user
    // has pressed the stop key (Esc) since the last call, without handling
    // anything else.  A loop calls it once before it starts, so that a press
    // from before is not taken for a request to stop it.
    virtual bool stop_key_pressed() = 0;
};

}  // namespace obk
