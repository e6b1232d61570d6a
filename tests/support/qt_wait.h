// Waiting in Qt tests for what the test needs (a modal dialog is up, the
// focus is back in a field) instead of for a fixed time: the event loop
// looks every few milliseconds and the step runs as soon as the condition
// holds.  After a generous timeout the test fails and the modal window is
// closed, so that a run never hangs on a dialog nobody answers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>

namespace obk::testing {

inline void when(std::function<bool()> ready, std::function<void()> step,
                 const std::string& what = "the condition",
                 std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
    auto* timer = new QTimer;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, step, what, deadline] {
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            step();
        } else if (std::chrono::steady_clock::now() > deadline) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "timed out waiting for " << what;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        }
    });
    timer->start();
}

// Runs `step` once a modal window other than the one active now (the
// dialog, or a box over it) is up, shown and the active window (keys and
// the focus go to it).
inline void when_modal(std::function<void(QWidget*)> step) {
    QWidget* before = QApplication::activeModalWidget();
    when(
        [before] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal != nullptr && modal != before && modal->isVisible() &&
                   modal->isActiveWindow();
        },
        [step] { step(QApplication::activeModalWidget()); }, "a modal window");
}

}  // namespace obk::testing
