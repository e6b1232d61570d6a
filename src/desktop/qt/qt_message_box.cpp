/*
 * Shows a message box and blocks until it is answered. The icon and button set are mapped to Qt's,
 * exec() runs the box in an event loop of its own, and the standard button it returns is mapped
 * back to the program's answer.
 */
#include "desktop/qt/qt_message_box.h"

#include <QMessageBox>

#include "desktop/image/qt_application.h"

namespace obk {

MessageAnswer run_message_box(QWidget* parent, const std::string& text, const std::string& caption,
                              MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(latin1(caption));
    box.setText(latin1(text));
    // While the box is up, the application's other windows take no input, even when the box has no
    // parent.
    box.setWindowModality(Qt::ApplicationModal);
    switch (icon) {
    case MessageIcon::none:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageButtons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::ok_cancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::yes_no:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::yes_no_cancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec() keeps handling events, so timers and repaints go on before it returns.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageAnswer::cancel;
    case QMessageBox::Yes:
        return MessageAnswer::yes;
    case QMessageBox::No:
        return MessageAnswer::no;
    case QMessageBox::Ok:
        return MessageAnswer::ok;
    // The answer is one the box offered: a yes_no box has no Cancel button and gives no, while
    // ok_cancel and yes_no_cancel give cancel.
    default:
        // Closed by Esc or the frame: the box's escape answer.
        return buttons == MessageButtons::ok       ? MessageAnswer::ok
               : buttons == MessageButtons::yes_no ? MessageAnswer::no
                                                   : MessageAnswer::cancel;
    }
}

}  // namespace obk
