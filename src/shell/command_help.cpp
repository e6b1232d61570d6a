#include "shell/command_help.h"

#include <sstream>
#include <vector>

namespace obk {

namespace {

const char* kind_word(CommandKind kind) {
    switch (kind) {
    case CommandKind::report:
        return "report";
    case CommandKind::graph:
        return "graph";
    case CommandKind::movie:
        return "movie";
    case CommandKind::action:
        break;
    }
    return "";
}

const char* output_words(CommandKind kind) {
    switch (kind) {
    case CommandKind::report:
        return " [--format text|csv|json|ics]";
    case CommandKind::graph:
        return " --out FILE.png [--size WxH]";
    case CommandKind::movie:
        return " --frames N --out DIR";
    case CommandKind::action:
        break;
    }
    return "";
}

// The accepted option words of a command, "site" spelled out.
std::string option_words(const CommandSpec& command) {
    std::istringstream in(std::string(command.command_line.options) + " " +
                          command.command_line.own);
    std::string text;
    for (std::string word; in >> word;) {
        if (word == "site") {
            word = "--site|--lat/--lon/--tz";
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

}  // namespace

bool command_kind_of(std::string_view word, CommandKind& kind) {
    for (const CommandKind k : {CommandKind::report, CommandKind::graph, CommandKind::movie}) {
        if (word == kind_word(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

std::string sub_command_help(CommandKind kind) {
    std::string text = std::string("Usage: orbisk ") + kind_word(kind) + " NAME [options]" +
                       output_words(kind) + "\n       orbisk " + kind_word(kind) +
                       " NAME --help\n\n";
    for (const CommandSpec& command : command_registry()) {
        if (command.kind != kind || command.command_line.name == nullptr) {
            continue;
        }
        std::string line = std::string("  ") + command.command_line.name;
        line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
        text += line + option_words(command) + "\n";
    }
    return text;
}

std::string command_help(const CommandSpec& command) {
    std::string text = std::string("Usage: orbisk ") + kind_word(command.kind) + " " +
                       command.command_line.name + " [options]" + output_words(command.kind) + "\n";
    const std::string options = option_words(command);
    text += "Options: " + (options.empty() ? std::string("none of its own") : options) + "\n";
    text += "Also: --intl KEY=VALUE (regional formats, repeatable)\n";
    if (command.kind == CommandKind::report && command.low_latitudes_only) {
        text += "Only for a site within 60 degrees of the equator.\n";
    }
    return text;
}

}  // namespace obk
