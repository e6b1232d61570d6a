/*
 * Parses ini text into a flat list of lines, looks up and edits entries in that list, and moves it
 * to and from disk. A section has no object of its own: it is the run of lines after its header up
 * to the next one, so lookups and edits scan in order and track whether they are inside. Output is
 * built from each line's `text` alone, so an edit must change `text` together with the parsed
 * fields.
 */
#include "desktop/ini.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "base/file_replace.h"

namespace obk {

namespace {

// Leading blanks are skipped only to classify the line; they stay in the key.
IniLine parse_line(const std::string& text) {
    IniLine line;
    line.text = text;
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == ';' || text[first] == '#') {
        return line;
    }
    if (text[first] == '[') {
        std::size_t close = text.find(']', first);
        // A '[' line without ']' stays plain text, neither section nor entry, even if it holds an
        // '='.
        if (close != std::string::npos) {
            line.is_section = true;
            line.section = text.substr(first + 1, close - first - 1);
        }
        return line;
    }
    // The first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    std::size_t equals = text.find('=');
    if (equals != std::string::npos) {
        line.is_entry = true;
        line.key = text.substr(0, equals);
        line.value = text.substr(equals + 1);
    }
    return line;
}

IniLine entry_line(const std::string& key, const std::string& value) {
    IniLine line;
    line.text = key + "=" + value;
    line.key = key;
    line.value = value;
    line.is_entry = true;
    return line;
}

}  // namespace

IniFile parse_ini(const std::string& text) {
    IniFile file;
    std::size_t start = 0;
    // A final line feed adds no empty line: for "a\n" `start` becomes 2, the size, and the loop
    // ends.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // Every carriage return at the end: a file whose line ends were
        // converted twice reads as it was meant, and reads the same again
        // once rewritten with line feeds.
        while (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        file.lines.push_back(parse_line(line));
        start = end + 1;
    }
    return file;
}

std::string format_ini(const IniFile& file) {
    std::string text;
    for (const IniLine& line : file.lines) {
        text += line.text;
        text += '\n';
    }
    return text;
}

std::optional<std::string> ini_value(const IniFile& file, const std::string& section,
                                     const std::string& key) {
    // Entries before the first header belong to no section and never match. `inside` is set again
    // at each header, so a section that appears twice is searched in both places.
    bool inside = false;
    for (const IniLine& line : file.lines) {
        if (line.is_section) {
            inside = equal_ignoring_case(line.section, section);
        } else if (inside && line.is_entry && equal_ignoring_case(line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

void set_ini_value(IniFile& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    bool inside = false;
    std::size_t insert_at = file.lines.size();
    bool section_found = false;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        IniLine& line = file.lines[i];
        if (line.is_section) {
            if (inside) {
                break;
            }
            inside = equal_ignoring_case(line.section, section);
            if (inside) {
                section_found = true;
                // For a section without entries the new key goes right below its header.
                insert_at = i + 1;
            }
        } else if (inside) {
            if (line.is_entry && equal_ignoring_case(line.key, key)) {
                // Keeps the key as the file spells it, whatever case the caller used.
                line = entry_line(line.key, value);
                return;
            }
            // New keys go after the section's last non-blank line, so the
            // blank line that separates sections stays where it is.
            if (line.text.find_first_not_of(" \t") != std::string::npos) {
                insert_at = i + 1;
            }
        }
    }
    if (!section_found) {
        IniLine header;
        header.text = "[" + section + "]";
        header.is_section = true;
        header.section = section;
        file.lines.push_back(header);
        file.lines.push_back(entry_line(key, value));
        return;
    }
    file.lines.insert(file.lines.begin() + static_cast<std::ptrdiff_t>(insert_at),
                      entry_line(key, value));
}

std::optional<IniFile> read_ini_file(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only a missing path counts as empty; other failures give nullopt, so a caller can tell
        // them from a file with no settings.
        if (errno == ENOENT) {
            return IniFile{};
        }
        return std::nullopt;
    }
    // Checked before opening, because opening a FIFO could block until a writer appears.
    if (!S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return parse_ini(text.str());
}

bool write_ini_file(const std::string& path, const IniFile& file) {
    if (const std::optional<FileReplaceError> error = replace_file(path, format_ini(file))) {
        // Set last, just before returning, so that no later call here overwrites it.
        errno = error->error_number;  // the failed step's, for the caller's message
        return false;
    }
    return true;
}

}  // namespace obk
