#include "shell/command_line_usage.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "shell/command_registry.h"

namespace obk {

namespace {

constexpr const char* GRAMMAR =
    "Usage:\n"
    "  orbisk                                  the workbench (needs a display)\n"
    "  orbisk report NAME [options]            a report on standard output\n"
    "  orbisk graph NAME  [options] --out F.png [--size WxH]\n"
    "  orbisk movie NAME  [options] --frames N --out DIR   one PNG per tick\n"
    "  orbisk report|graph|movie [NAME] --help  the options of one command\n"
    "  orbisk --help | --version\n";

constexpr const char* SHARED_OPTIONS =
    "Options: --year Y, --from Y --to Y, --months M1-M2, --month M,\n"
    "  --planets LIST (names or body numbers), --moons LIST,\n"
    "  --site NAME (a city of CITIES.DAT, default the current one)\n"
    "  or --lat 40:42:51N --lon 74:00:23W --tz -5 [--elev 10] [--name TEXT],\n"
    "  --date YYYY-MM-DD --time HH:MM, --speed N, --view-angle N,\n"
    "  --intl KEY=VALUE (regional formats, repeatable),\n"
    "  --format text|csv|json|ics (reports; ics for the reports of events)\n";

// Appends the blank-separated words of `text` to `words`.
void add_words(const char* text, std::vector<std::string>& words) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
}

// A line of the usage text being filled: words are added with a blank
// between them; a word that would pass USAGE_WIDTH starts a new line,
// indented by two blanks.
class FilledText {
public:
    explicit FilledText(const std::string& heading) : text_(heading), line_(heading.size()) {}

    void add(const std::string& word) {
        if (line_ > INDENT && line_ + 1 + word.size() > USAGE_WIDTH) {
            new_line();
        }
        if (line_ > INDENT) {
            text_ += ' ';
            ++line_;
        }
        text_ += word;
        line_ += word.size();
    }

    void new_line() {
        text_ += "\n  ";
        line_ = INDENT;
    }

    std::string text() const { return text_ + "\n"; }

private:
    static constexpr std::size_t INDENT = 2;
    std::string text_;
    std::size_t line_;
};

// The commands of a kind by name; a run of commands with the same options
// shows them once, after the last name, and each such group with options
// starts a line of its own.
std::string section(const std::string& heading, CommandKind kind) {
    std::vector<const CommandSpec*> listed;
    for (const CommandSpec& command : command_registry()) {
        if (command.kind == kind && command.command_line.name != nullptr) {
            listed.push_back(&command);
        }
    }
    FilledText text(heading);
    bool group_open = false;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const CommandLineSpec& line = listed[k]->command_line;
        if (!group_open && k > 0 && *line.usage != '\0') {
            text.new_line();
        }
        text.add(line.name);
        group_open = k + 1 < listed.size() &&
                     std::strcmp(listed[k + 1]->command_line.usage, line.usage) == 0;
        if (!group_open) {
            std::vector<std::string> words;
            add_words(line.usage, words);
            for (const std::string& word : words) {
                text.add(word);
            }
        }
    }
    return text.text();
}

}  // namespace

std::string command_line_usage() {
    return std::string(GRAMMAR) + "\n" + section("Reports:", CommandKind::report) +
           section("Graphs:", CommandKind::graph) + section("Movies:", CommandKind::movie) + "\n" +
           SHARED_OPTIONS;
}

}  // namespace obk
