// Settings files in the ini format: "[section]" lines, "key=value" lines,
// anything else (comments, blank lines) kept as it stands.  Sections and keys
// are matched without regard to case; blanks in keys and values are part of
// them.  Files are replaced atomically: a new file is written, flushed and
// closed, then renamed over the old one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace obk {

// One line of an ini file; `key` is empty for section headers and other lines.
struct IniLine {
    std::string text;   // the whole line as written, without the line end
    std::string key;    // the text before the first '=' of a key line
    std::string value;  // the text after it
    bool is_entry = false;
    bool is_section = false;
    std::string section;  // the name of a "[section]" line
};

struct IniFile {
    std::vector<IniLine> lines;
};

IniFile parse_ini(const std::string& text);
std::string format_ini(const IniFile& file);

// Case-insensitive lookup; nullopt when the section or key is absent.
std::optional<std::string> ini_value(const IniFile& file, const std::string& section,
                                     const std::string& key);

// Replaces the value of the first matching key of the section, or adds the
// key at the end of the section, or adds the section at the end.
void set_ini_value(IniFile& file, const std::string& section, const std::string& key,
                   const std::string& value);

// Reads a file; a missing file reads as an empty one, an unreadable one
// (a directory, no permission) gives nullopt.
std::optional<IniFile> read_ini_file(const std::string& path);

// Replaces `path` by the file's text (base/file_replace.h: written beside
// as `path + ".new"`, flushed, closed, renamed over `path`).  False (and
// the old file untouched, errno the failed step's reason) when any step
// fails.
bool write_ini_file(const std::string& path, const IniFile& file);

}  // namespace obk
