/*
 * Installs each scope's desktop as the current one with fresh colours, and resets the colours
 * before removing it again.
 */
#include "fake_desktop.h"

#include "drawing/colors.h"

namespace obk::testing {

DesktopScope::DesktopScope() {
    set_desktop(&fake);
    reset_colors();
}

DesktopScope::~DesktopScope() {
    reset_colors();
    set_desktop(nullptr);
}

HeadlessScope::HeadlessScope() {
    set_desktop(&headless);
    reset_colors();
}

HeadlessScope::~HeadlessScope() {
    reset_colors();
    set_desktop(nullptr);
}

}  // namespace obk::testing
