/*
 * Works out a first window size and keeps the frame's geometry between runs: saving stores Qt's
 * binary geometry as base64 under one key of an ini file, and restoring decodes the same key and
 * hands the bytes back to Qt.
 */
#include "desktop/qt/qt_geometry.h"

#include <QByteArray>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "base/user_files.h"
#include "desktop/ini.h"

namespace obk {

namespace {
constexpr const char* SECTION = "window";
constexpr const char* KEY = "geometry";
constexpr double SCREEN_SHARE = 0.6;
}  // namespace

QSize first_window_size(const QRect& available, const QSize& least) {
    // An available height of 1080 gives 648, and 648 * 4 / 3 gives a width of 864; multiplying
    // before the integer division keeps the 4 : 3 shape.
    const int height = static_cast<int>(available.height() * SCREEN_SHARE);
    const int width = height * 4 / 3;
    return QSize(std::max(width, least.width()), std::max(height, least.height()));
}

std::string window_settings_path() {
    return user_config_directory() + "window.ini";
}

bool restore_window_geometry(QWidget& frame) {
    const std::optional<IniFile> ini = read_ini_file(window_settings_path());
    if (!ini) {
        return false;
    }
    const std::optional<std::string> value = ini_value(*ini, SECTION, KEY);
    if (!value || value->empty()) {
        return false;
    }
    const QByteArray geometry = QByteArray::fromBase64(QByteArray::fromStdString(*value));
    return frame.restoreGeometry(geometry);
}

bool save_window_geometry(const QWidget& frame) {
    std::string error;
    if (!make_directories(user_config_directory(), error)) {
        return false;
    }
    const std::string path = window_settings_path();
    // Read before writing, so that the change goes into the file's existing content; when the read
    // fails, nothing is written.
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        return false;
    }
    set_ini_value(*ini, SECTION, KEY, frame.saveGeometry().toBase64().toStdString());
    return write_ini_file(path, *ini);
}

}  // namespace obk
