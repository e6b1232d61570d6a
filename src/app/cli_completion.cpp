/*
 * Builds each script as one string: fixed shell code with `case` arms generated between its
 * pieces. Both scripts decide by the position of the word being typed: first the kind, then a name
 * of that kind, then the options of that kind and name, except that a word after --out completes
 * as a file name. A kind or name that matches no arm leaves the word list empty, so nothing is
 * offered. Registry words go into the shell text unescaped, so they must hold no quotes, blanks or
 * other characters special to the shell.
 */
#include "app/cli_completion.h"

#include <algorithm>

#include "app/cli_options.h"
#include "shell/command_options.h"

namespace obk {

namespace {

// Sets the order of the kind arms in both scripts. `action` stays out because its word is empty,
// and an arm without a pattern is a shell syntax error.
constexpr CommandKind KINDS[] = {CommandKind::report, CommandKind::graph, CommandKind::movie};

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

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// The commands of the command line, in registry order.
std::vector<const CommandSpec*> listed_commands() {
    // The pointers are used after this function returns, so they rely on the registry's entries
    // staying in place.
    std::vector<const CommandSpec*> listed;
    for (const CommandSpec& command : command_registry()) {
        if (command.kind != CommandKind::action && command.command_line.name != nullptr) {
            listed.push_back(&command);
        }
    }
    return listed;
}

std::string bash_script() {
    std::string text = "# bash completion for orbisk, written by `orbisk --completion bash`.\n"
                       "_orbisk() {\n"
                       "    local cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
                       "    local prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                       "    local words=\"\"\n"
                       "    COMPREPLY=()\n"
                       "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
                       "        words=\"report graph movie --help --version\"\n"
                       "    elif [[ $COMP_CWORD -eq 2 ]]; then\n"
                       "        case \"${COMP_WORDS[1]}\" in\n";
    for (const CommandKind kind : KINDS) {
        text += std::string("        ") + kind_word(kind) + ") words=\"" +
                joined(command_line_names(kind)) + " --help\" ;;\n";
    }
    // The --out arm returns at once; otherwise the closing `compgen -W` would overwrite the file
    // names in COMPREPLY.
    text += "        esac\n"
            "    else\n"
            "        case \"$prev\" in\n"
            "        --out) COMPREPLY=($(compgen -f -- \"$cur\")); return 0 ;;\n"
            "        esac\n"
            "        case \"${COMP_WORDS[1]} ${COMP_WORDS[2]}\" in\n";
    // The pattern is kind and name in one quoted string, so a name used by two kinds still gets
    // the options of the right one.
    for (const CommandSpec* command : listed_commands()) {
        text += std::string("        \"") + kind_word(command->kind) + " " +
                command->command_line.name + "\") words=\"" +
                joined(command_option_words(*command)) + "\" ;;\n";
    }
    text += "        esac\n"
            "    fi\n"
            "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
            "}\n"
            "complete -F _orbisk orbisk\n";
    return text;
}

// CURRENT counts from 1 with the program's name included, so 2 here is the position bash calls 1.
// The list is called `words_of` because zsh keeps the typed line in `words`. `#compdef` must stay
// the first line for compinit to find it, and the closing call makes the first completion work
// when the file is autoloaded.
std::string zsh_script() {
    std::string text = "#compdef orbisk\n"
                       "# zsh completion for orbisk, written by `orbisk --completion zsh`.\n"
                       "_orbisk() {\n"
                       "    local -a words_of\n"
                       "    if (( CURRENT == 2 )); then\n"
                       "        words_of=(report graph movie --help --version)\n"
                       "    elif (( CURRENT == 3 )); then\n"
                       "        case $words[2] in\n";
    for (const CommandKind kind : KINDS) {
        text += std::string("        ") + kind_word(kind) + ") words_of=(" +
                joined(command_line_names(kind)) + " --help) ;;\n";
    }
    text += "        esac\n"
            "    elif [[ $words[CURRENT-1] == --out ]]; then\n"
            "        _files\n"
            "        return\n"
            "    else\n"
            "        case \"$words[2] $words[3]\" in\n";
    for (const CommandSpec* command : listed_commands()) {
        text += std::string("        \"") + kind_word(command->kind) + " " +
                command->command_line.name + "\") words_of=(" +
                joined(command_option_words(*command)) + ") ;;\n";
    }
    text += "        esac\n"
            "    fi\n"
            "    compadd -- $words_of\n"
            "}\n"
            "_orbisk \"$@\"\n";
    return text;
}

}  // namespace

std::vector<std::string> command_option_words(const CommandSpec& command) {
    return accepted_option_words(command);
}

// The shell's name must match exactly, in small letters.
std::optional<std::string> completion_script(std::string_view shell) {
    if (shell == "bash") {
        return bash_script();
    }
    if (shell == "zsh") {
        return zsh_script();
    }
    return std::nullopt;
}

}  // namespace obk
