/*
 * Keeps one flag that a save sets and a restore requires; a restore leaves it set, so one save is
 * enough for any number of restores.
 */
#include "shell/mathchip.h"

#include "base/errors.h"

namespace obk {

namespace {

constexpr int MSG_INTERNAL_ERROR = 690;

struct MathState {
    bool saved = false;
};

MathState& state() {
    static MathState s;
    return s;
}

}  // namespace

void preserve_math_state(bool restore) {
    if (!restore) {
        state().saved = true;
        return;
    }
    fail_if(!state().saved, MSG_INTERNAL_ERROR, "mathchip", __LINE__);
}

void reset_math_state() {
    state() = MathState{};
}

}  // namespace obk
