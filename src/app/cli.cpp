/*
 * Turns the program's arguments into either a request for the workbench or a finished run with an
 * exit status. The first word is tested in a fixed order: built-in options, then the registered
 * sub-commands, then a request for their help, and only then does the command function get the
 * remaining words. Answers go to standard output and take their status from finish_output, while
 * usage errors go to standard error with EXIT_USAGE. The desktop made here for sub-commands keeps
 * the in-memory behaviour but replaces the clock, takes over the user's regional settings and
 * turns message boxes into lines of text.
 */
#include "app/cli.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <QDateTime>
#include <QLocale>

#include "app/cli_common.h"
#include "app/cli_completion.h"
#include "app/cli_manual.h"
#include "app/cli_output.h"
#include "base/errors.h"
#include "base/text.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "desktop/profile/qt_profile.h"
#include "orbisk_version.h"
#include "shell/command_help.h"
#include "shell/command_line_usage.h"
#include "shell/command_registry.h"

namespace obk {

namespace {

// The two parts are joined as adjacent literals, so ORBISK_VERSION must be a quoted string.
constexpr const char* VERSION_TEXT = "Orbisk " ORBISK_VERSION;

// A variable that is present but empty counts as not set, so running with DISPLAY= is the same as
// having no display.
bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

// Only the environment is looked at; no connection to a display is tried. QT_QPA_PLATFORM counts
// because it can name a platform that needs no display, such as offscreen.
bool display_available() {
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

std::string usage_text() {
    return command_line_usage();
}

// `status` is written only on the paths that return `done`; with `workbench` the caller's value
// stays as it was.
CommandLineAction run_command_line(int argc, char** argv, int& status) {
    if (argc <= 1) {
        if (!display_available()) {
            std::fprintf(stderr, "orbisk: no display for the workbench (DISPLAY is not set); "
                                 "see orbisk --help for the command line\n");
            status = EXIT_USAGE;
            return CommandLineAction::done;
        }
        return CommandLineAction::workbench;
    }
    std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::cout << usage_text();
        // Extra words do not suppress the help: `orbisk --help x` has argc 3, prints the text and
        // passes EXIT_USAGE on instead of 0.
        status = finish_output(std::cout, std::cerr, "--help", "standard output",
                               argc == 2 ? 0 : EXIT_USAGE);
        if (argc != 2) {
            std::fprintf(stderr, "orbisk: --help takes no arguments\n");
        }
        return CommandLineAction::done;
    }
    // Hidden words of the build: the completion scripts and the manual
    // page's lists, written from the registry.
    if (first == "--completion" || first == "--man-lists") {
        // --man-lists needs argc 2 and --completion argc 3. A wrong count gives an empty optional,
        // as does a shell that completion_script has no text for, so the one test below covers
        // both.
        const std::optional<std::string> text =
            first == "--man-lists"
                ? (argc == 2 ? std::optional<std::string>(manual_page_lists()) : std::nullopt)
                : (argc == 3 ? completion_script(argv[2]) : std::nullopt);
        if (!text) {
            std::fprintf(stderr, "orbisk: %s\n",
                         first == "--man-lists" ? "--man-lists takes no arguments"
                                                : "--completion wants bash or zsh");
            status = EXIT_USAGE;
            return CommandLineAction::done;
        }
        std::cout << *text;
        status = finish_output(std::cout, std::cerr, first, "standard output", 0);
        return CommandLineAction::done;
    }
    if (first == "--version") {
        if (argc != 2) {
            std::fprintf(stderr, "orbisk: --version takes no arguments\n");
            status = EXIT_USAGE;
            return CommandLineAction::done;
        }
        std::cout << VERSION_TEXT << "\n";
        status = finish_output(std::cout, std::cerr, "--version", "standard output", 0);
        return CommandLineAction::done;
    }
    SubCommand command = find_sub_command(first);
    if (command == nullptr) {
        // rfind with position 0 can match only at the start, so `--foo` is called an option and
        // `foo` a command. The word is the user's own, so control characters in it are escaped
        // before printing.
        std::fprintf(stderr, "orbisk: unknown %s '%s' (see orbisk --help)\n",
                     first.rfind('-', 0) == 0 ? "option" : "command", printable(first).c_str());
        status = EXIT_USAGE;
        return CommandLineAction::done;
    }
    // With argc 2 both ends of the range are equal and the list is empty, which the help test
    // below must allow for.
    std::vector<std::string> arguments(argv + 2, argv + argc);
    // `orbisk KIND --help` and `orbisk KIND NAME --help`.
    const auto is_help = [](const std::string& word) { return word == "--help" || word == "-h"; };
    // The starting value is only a placeholder: `kind` is used only after command_kind_of has
    // returned true. Help is looked for in the first two arguments alone; in `orbisk report
    // almanac --help` it is the second. A later --help is left to the command.
    CommandKind kind = CommandKind::action;
    if (command_kind_of(first, kind) && !arguments.empty() &&
        (is_help(arguments[0]) || (arguments.size() > 1 && is_help(arguments[1])))) {
        // Null stands for two cases here, plain `KIND --help` and an unknown name. The next test
        // ends the second, so a null further down means help for the whole kind.
        const CommandSpec* named =
            is_help(arguments[0]) ? nullptr : find_command(kind, arguments[0]);
        if (!is_help(arguments[0]) && named == nullptr) {
            std::fprintf(stderr, "orbisk %s: unknown name \"%s\" (see orbisk %s --help)\n",
                         first.c_str(), arguments[0].c_str(), first.c_str());
            status = EXIT_USAGE;
            return CommandLineAction::done;
        }
        std::cout << (named != nullptr ? command_help(*named) : sub_command_help(kind));
        status = finish_output(std::cout, std::cerr, first + " --help", "standard output", 0);
        return CommandLineAction::done;
    }
    // Only FatalError is turned into a status; other exceptions pass through to the caller.
    try {
        status = command(arguments);
    } catch (const FatalError&) {
        // The fatal error has been shown; unlike the workbench, which ends
        // with status 0, a script must see that the run failed.
        status = EXIT_USAGE;
    }
    return CommandLineAction::done;
}

namespace {

// The command line runs on the in-memory desktop, but with the computer's
// clock: "now" and the progress estimate are real there.
class CommandLineDesktop : public HeadlessDesktop {
public:
    std::optional<LocalDateTime> utc_time() override {
        // The clock is read once and then split, so that date and time belong to the same instant
        // even when midnight falls between the calls.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDate date = now.date();
        const QTime time = now.time();
        return LocalDateTime{date.year(), date.month(),  date.day(),
                             time.hour(), time.minute(), time.second()};
    }
    LocalDateTime local_time() override {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date = now.date();
        const QTime time = now.time();
        return LocalDateTime{date.year(), date.month(),  date.day(),
                             time.hour(), time.minute(), time.second()};
    }
    std::uint32_t tick_count() override {
        // The 64-bit millisecond count is cut to its low 32 bits and so wraps about every 49.7
        // days. Unsigned subtraction of two ticks still gives the right interval across one wrap.
        return static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
    }
};

}  // namespace

std::unique_ptr<HeadlessDesktop> make_command_line_desktop() {
    auto desktop = std::make_unique<CommandLineDesktop>();
    desktop->set_settings_directory(desktop->program_directory());
    // The regional settings the workbench would use: the system locale,
    // then the user's desktop profile over it.
    for (const char* key : {"sdecimal", "iLzero", "itlzero", "stime", "sshortdate"}) {
        // A key the locale gives no value for is skipped, which leaves the desktop's own setting
        // in place.
        if (std::optional<std::string> value = intl_from_locale(QLocale::system(), key)) {
            desktop->set_profile_string("intl", key, *value);
        }
    }
    desktop->load_profile_file(desktop_profile_path());
    // The text is converted to UTF-8 first, and printable then leaves those bytes alone but writes
    // a line break as \x0A, so a box of several lines stays one line.
    desktop->set_message_box_echo([](const MessageBoxRecord& box) {
        std::string line = box.caption.empty() ? box.text : box.caption + ": " + box.text;
        std::fprintf(stderr, "orbisk: %s\n", printable(latin1_to_utf8(line)).c_str());
    });
    return desktop;
}

}  // namespace obk
