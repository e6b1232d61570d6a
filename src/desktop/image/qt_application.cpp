#include "desktop/image/qt_application.h"

#include <QGuiApplication>

#include <memory>

namespace obk {

namespace {

struct GuiArguments {
    int argc = 3;
    char arg0[7] = "orbisk";
    char arg1[10] = "-platform";
    char arg2[10] = "offscreen";
    char* argv[4] = {arg0, arg1, arg2, nullptr};
};

}  // namespace

void ensure_gui_application() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    static GuiArguments arguments;
    // Made in the initialiser so that it is destroyed at exit before the
    // statics Qt creates while it starts.
    static const std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(arguments.argc, arguments.argv);
}

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace obk
