#include "app/cli_manual.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "shell/command_options.h"
#include "shell/command_registry.h"

namespace obk {

namespace {

// Text as roff prints it: a minus is "\-", a backslash "\e".
std::string roff(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    return out;
}

// The shared options of a command in words, "site" as "the site".
std::string shared_options(const char* options) {
    std::istringstream in(options);
    std::string text;
    for (std::string word; in >> word;) {
        if (word == "--intl") {
            continue;  // every command takes it
        }
        text += text.empty() ? "" : (word == "site" ? ", " : " ");
        text += word == "site" ? "the site" : word;
    }
    return text;
}

// What the page says of a command's options: the registry's usage text, or
// the options it accepts.
std::string described_options(const CommandLineSpec& line) {
    if (*line.usage != '\0') {
        return line.usage;
    }
    std::string text = shared_options(line.options);
    if (*line.own != '\0') {
        text += std::string(text.empty() ? "" : "; ") + line.own;
    }
    return text.empty() ? "no options" : "(" + text + ")";
}

bool same_options(const CommandSpec& x, const CommandSpec& y) {
    const CommandLineSpec& a = x.command_line;
    const CommandLineSpec& b = y.command_line;
    return x.low_latitudes_only == y.low_latitudes_only && std::strcmp(a.options, b.options) == 0 &&
           std::strcmp(a.own, b.own) == 0 && std::strcmp(a.usage, b.usage) == 0;
}

// One section: a run of commands with the same options is one paragraph.
std::string section(const char* heading, CommandKind kind) {
    std::vector<const CommandSpec*> listed;
    for (const CommandSpec& command : command_registry()) {
        if (command.kind == kind && command.command_line.name != nullptr) {
            listed.push_back(&command);
        }
    }
    std::string text = std::string(".SH ") + heading + "\n";
    for (std::size_t k = 0; k < listed.size();) {
        std::string names;
        std::size_t end = k;
        while (end < listed.size() && same_options(*listed[end], *listed[k])) {
            names += (names.empty() ? "" : " ") + roff(listed[end]->command_line.name);
            ++end;
        }
        text += ".TP\n.B " + names + "\n" + roff(described_options(listed[k]->command_line)) +
                (listed[k]->low_latitudes_only ? "; only within 60 degrees of the equator" : "") +
                ".\n";
        k = end;
    }
    return text;
}

// Every option of the command line, as the help lists them.
std::string options_section() {
    std::string text = ".SH OPTIONS\n";
    for (const OptionHelp& entry : command_line_options()) {
        std::string summary = entry.summary;
        if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z') {
            summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
        }
        text += ".TP\n.B " + roff(entry.synopsis) + "\n" + roff(summary) + ".\n";
        if (*entry.detail != '\0') {
            text += roff(entry.detail) + "\n";
        }
    }
    return text;
}

}  // namespace

std::string manual_page_lists() {
    return section("REPORTS", CommandKind::report) + section("GRAPHS", CommandKind::graph) +
           section("MOVIES", CommandKind::movie) + options_section();
}

}  // namespace obk
