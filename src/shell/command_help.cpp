/*
 * Builds the help of a whole sub-command and of a single command as finished strings; the caller
 * decides where they go. Names come from the command registry, and option words and descriptions
 * from the option table, so a command added there appears here without a change.
 */
#include "shell/command_help.h"

#include <algorithm>
#include <vector>

#include "shell/command_options.h"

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

// The accepted option words of a command, "site" spelled out.
std::string option_words(const CommandSpec& command) {
    std::string text;
    // The joined text is a temporary, but registry_option_words returns strings of its own, so the
    // loop does not depend on it.
    for (const std::string& word : registry_option_words(
             (std::string(command.command_line.options) + " " + command.command_line.own)
                 .c_str())) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

}  // namespace

bool command_kind_of(std::string_view word, CommandKind& kind) {
    // action is left out because its kind_word is empty and would match an empty `word`.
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
                       output_synopsis(kind) + "\n       orbisk " + kind_word(kind) +
                       " NAME --help\n\n";
    for (const CommandSpec& command : command_registry()) {
        if (command.kind != kind || command.command_line.name == nullptr) {
            continue;
        }
        std::string line = std::string("  ") + command.command_line.name;
        // Pads to column 22: "  seasons" grows from 9 to 22 characters, while a longer line still
        // gets one blank before its options.
        line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
        text += line + option_words(command) + "\n";
    }
    return text;
}

// The command needs a command-line name, since a null one cannot be appended to a string.
std::string command_help(const CommandSpec& command) {
    std::string text = std::string("Usage: orbisk ") + kind_word(command.kind) + " " +
                       command.command_line.name + " [options]" + output_synopsis(command.kind) +
                       "\n";
    if (command.low_latitudes_only) {
        text += "Only for a site within 60 degrees of the equator.\n";
    }
    text += "\nOptions:\n";
    for (const OptionHelp* entry : options_of(command)) {
        text += option_help_lines(*entry);
    }
    return text;
}

}  // namespace obk
