// File, Save Picture As and Save Report As: the window's graph or movie
// frame to a PNG, SVG or PDF file, and the report's lines to a text file.
#pragma once

#include <string>

namespace obk {

// The file kinds of Save Picture As, as the Save dialog lists them.
inline constexpr const char* PICTURE_FILTER_PNG = "PNG picture (*.png)";
inline constexpr const char* PICTURE_FILTER_SVG = "SVG drawing (*.svg)";
inline constexpr const char* PICTURE_FILTER_PDF = "PDF document (*.pdf)";

// A graph is drawn again as vectors for SVG and PDF; a movie frame and the
// Day/Night map keep their pixels.  A name without .png, .svg or .pdf is
// saved as PNG with ".png" added.
void save_picture_as();
// The report's lines in UTF-8, one a line.
void save_report_as();

// What the two commands write, for a file named `path` (tests).
bool save_picture_to(const std::string& path);
bool save_report_to(const std::string& path);

}  // namespace obk
