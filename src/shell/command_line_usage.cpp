#include "shell/command_line_usage.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "shell/command_options.h"
#include "shell/command_registry.h"

namespace obk {

namespace {

constexpr const char* GRAMMAR =
    "Usage:\n"
    "  orbisk                                  the workbench (needs a display)\n"
    "  orbisk report NAME [options]            a report on standard output,\n"
    "                                          or into a PDF file with --pdf F.pdf\n"
    "  orbisk graph NAME  [options] --out F.png|F.svg|F.pdf|- [--size WxH]\n"
    "                                          - is a PNG on standard output\n"
    "  orbisk movie NAME  [options] --frames N --out DIR|-   one PNG per tick\n"
    "  orbisk report|graph|movie [NAME] --help  the options of one command\n"
    "  orbisk --help | --version\n";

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

// Every option with what it means.
std::string options_text() {
    std::string text = "Options:\n";
    for (const OptionHelp& entry : command_line_options()) {
        text += option_help_lines(entry);
    }
    return text;
}

}  // namespace

std::string command_line_usage() {
    return std::string(GRAMMAR) + "\n" + section("Reports:", CommandKind::report) +
           section("Graphs:", CommandKind::graph) + section("Movies:", CommandKind::movie) + "\n" +
           options_text();
}

}  // namespace obk
