/*
 * Writes what the main window shows to a file. Each Save As command asks for a name, hands it to
 * the matching save function and shows a message box when that returns false, so the save
 * functions themselves stay silent. A picture starts as a copy of the window's pixels. PNG saves
 * that copy, while SVG and PDF either stretch it onto the page or, for a graph, draw the graph
 * afresh.
 */
#include "shell/save_as.h"

#include <memory>

#include "base/file_replace.h"
#include "base/text.h"
#include "desktop/desktop.h"
#include "drawing/surface.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"

namespace obk {

namespace {

// The search stops at the last dot or slash, so a dot in a directory name does not count: "a.b/c"
// gives an empty string and "x/Plot.PNG" gives ".png", dot included.
std::string lower_extension(const std::string& path) {
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return std::string();
    }
    return lower_case(path.substr(dot));
}

void cannot_write(const std::string& path) {
    desktop().message_box(desktop().main_window(), "Cannot write " + path, "Orbisk",
                          MessageIcon::exclamation, MessageButtons::ok);
}

// The window's pixels as a picture of the client area.
std::unique_ptr<Picture> window_picture(Window& window, Size client) {
    std::unique_ptr<DeviceContext> source = window.context();
    std::unique_ptr<Picture> picture = desktop().create_picture(client.width, client.height, false);
    if (!source || !picture) {
        return nullptr;
    }
    std::unique_ptr<DeviceContext> target = picture->context();
    if (!target || !target->block_copy(Rect{0, 0, client.width, client.height}, *source,
                                       Point{0, 0}, RasterOp::copy)) {
        return nullptr;
    }
    return picture;
}

}  // namespace

bool save_picture_to(const std::string& path) {
    Window* window = desktop().main_window();
    if (window == nullptr) {
        return false;
    }
    const Size client = window->client_size();
    if (client.width <= 0 || client.height <= 0) {
        return false;
    }
    std::unique_ptr<Picture> pixels = window_picture(*window, client);
    if (!pixels) {
        return false;
    }
    const std::string ext = lower_extension(path);
    if (ext != ".svg" && ext != ".pdf") {
        return pixels->save_png(path);
    }
    const std::int16_t command = shell().current_command;
    // A graph command alone is not enough: with lines in the report buffer the pixels are used
    // instead.
    const bool graph = view_kind_of(command) == VIEW_GRAPH && shell().report.line_count == 0;
    // The callback below captures this and the other locals by reference, so it must run before
    // the function returns.
    std::unique_ptr<DeviceContext> source = pixels->context();
    return desktop().write_drawing_file(
        path, client.width, client.height, [&](DeviceContext& dc, Size page) {
            DrawSurface surface{dc};
            map_surface(surface, MAP_PIXELS, page.width, page.height, true);
            if (!graph) {
                dc.stretch_copy(Rect{0, 0, page.width, page.height}, *source,
                                Rect{0, 0, client.width, client.height}, StretchMode::delete_scans);
                return;
            }
            // The background is filled while one unit is still one page pixel; the logical mapping
            // for draw_graph is set only after that.
            dc.select_brush(Brush{HATCH_SOLID, desktop().system_colour(SystemColour::window)});
            dc.fill(Rect{0, 0, page.width, page.height}, RasterOp::pattern);
            map_surface(surface, MAP_LOGICAL, page.width, page.height, true);
            draw_graph(command, surface);
        });
}

bool save_report_to(const std::string& path) {
    const ReportBuffer& report = shell().report;
    std::string text;
    for (std::int32_t k = 0; k < report.line_count; ++k) {
        text += latin1_to_utf8(report_line(report, k));
        text += '\n';
    }
    // An empty result from replace_file means success.
    return !replace_file(path, text).has_value();
}

void save_picture_as() {
    std::string path = desktop().choose_save_file(
        "Save Picture As", {PICTURE_FILTER_PNG, PICTURE_FILTER_SVG, PICTURE_FILTER_PDF});
    if (path.empty()) {
        return;
    }
    const std::string ext = lower_extension(path);
    if (ext != ".png" && ext != ".svg" && ext != ".pdf") {
        // An unknown ending is kept, not replaced: "sky.bmp" becomes "sky.bmp.png".
        path += ".png";
    }
    if (!save_picture_to(path)) {
        cannot_write(path);
    }
}

void save_report_as() {
    if (shell().report.line_count == 0) {
        return;
    }
    const std::string path = desktop().choose_save_file("Save Report As", {"Text (*.txt)"});
    if (!path.empty() && !save_report_to(path)) {
        cannot_write(path);
    }
}

}  // namespace obk
