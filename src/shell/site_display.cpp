/*
 * Builds the site and report position texts from the shell state and puts them in the window's
 * title and status line.
 */
#include "shell/site_display.h"

#include <algorithm>
#include <cstring>

#include "shell/main_window.h"

namespace obk {

std::string site_name(const Location& location) {
    // A name that fills the whole array has no terminator, so the search and the length are both
    // bounded by its size.
    const char* end =
        static_cast<const char*>(std::memchr(location.name, '\0', sizeof location.name));
    std::string name(location.name, end == nullptr ? sizeof location.name
                                                   : static_cast<std::size_t>(end - location.name));
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

std::string site_status_text(const Location& location, const ReportBuffer& report, int rows) {
    std::string text = "Site: " + site_name(location);
    if (report.line_count > 0 && report.complete) {
        const std::int32_t first = std::min(report.top_line + 1, report.line_count);
        const std::int32_t last =
            std::min<std::int32_t>(report.line_count, report.top_line + std::max(1, rows));
        text += "   Lines " + std::to_string(first) + "-" + std::to_string(last) + " of " +
                std::to_string(report.line_count);
    }
    return text;
}

void show_site() {
    ShellState& s = shell();
    if (s.window == nullptr) {
        return;
    }
    s.window->set_title_detail(site_name(s.location));
    // One row is held back from the page, and an unset cell height must not be divided by.
    const int rows = s.cell_height > 0 ? s.window->client_size().height / s.cell_height - 1 : 1;
    s.window->set_status_text(site_status_text(s.location, s.report, rows));
}

}  // namespace obk
