/*
 * Translates Qt key codes to the desktop's codes: letters, digits and F1 to F12 by their offset in
 * a contiguous range, the named keys one by one. The client view leaves a key that gives 0 to Qt.
 */
#include "desktop/qt/qt_keys.h"

#include <Qt>

#include "desktop/desktop.h"

namespace obk {

int virtual_key_of(int qt_key) {
    // Qt reports the key and not the character, so both cases of a letter give the capital: Key_C
    // is 2 past Key_A and becomes 'C'.
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        return 'A' + (qt_key - Qt::Key_A);
    }
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        return '0' + (qt_key - Qt::Key_0);
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) {
        return KEY_F1 + (qt_key - Qt::Key_F1);
    }
    switch (qt_key) {
    case Qt::Key_Backspace:
        return KEY_BACK;
    case Qt::Key_Tab:
        return KEY_TAB;
    // The main Enter key and the keypad's are two keys in Qt and one here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEY_RETURN;
    case Qt::Key_Shift:
        return KEY_SHIFT;
    case Qt::Key_Control:
        return KEY_CONTROL;
    case Qt::Key_Alt:
        return KEY_MENU;
    case Qt::Key_Escape:
        return KEY_ESCAPE;
    case Qt::Key_Space:
        return KEY_SPACE;
    case Qt::Key_PageUp:
        return KEY_PAGE_UP;
    case Qt::Key_PageDown:
        return KEY_PAGE_DOWN;
    case Qt::Key_End:
        return KEY_END;
    case Qt::Key_Home:
        return KEY_HOME;
    case Qt::Key_Left:
        return KEY_LEFT;
    case Qt::Key_Up:
        return KEY_UP;
    case Qt::Key_Right:
        return KEY_RIGHT;
    case Qt::Key_Down:
        return KEY_DOWN;
    case Qt::Key_Insert:
        return KEY_INSERT;
    case Qt::Key_Delete:
        return KEY_DELETE;
    default:
        return 0;
    }
}

}  // namespace obk
