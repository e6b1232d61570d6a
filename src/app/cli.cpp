#include "app/cli.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include <QDateTime>
#include <QLocale>

#include "app/cli_common.h"
#include "desktop/qt/qt_desktop.h"
#include "shell/errors.h"

namespace obk {

namespace {

constexpr const char* VERSION_TEXT = "Orbisk 1.08";

std::map<std::string, SubCommand>& registry() {
    static std::map<std::string, SubCommand> commands;
    return commands;
}

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Message boxes are single-byte text; the terminal wants UTF-8.
std::string utf8_of_latin1(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

SubCommandRegistration::SubCommandRegistration(const char* name, SubCommand run) {
    registry()[name] = run;
}

SubCommand find_sub_command(const std::string& name) {
    auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

bool display_available() {
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

std::string usage_text() {
    return "Usage:\n"
           "  orbisk                                  the workbench (needs a display)\n"
           "  orbisk report NAME [options]            a report on standard output\n"
           "  orbisk graph NAME  [options] --out F.png [--size WxH]\n"
           "  orbisk movie NAME  [options] --frames N --out DIR   one PNG per tick\n"
           "  orbisk --help | --version\n"
           "\n"
           "Reports: introduction calendar seasons easter lunar-eclipses solar-eclipses\n"
           "  planet-view planet-apsides conj-opp planet-data moon-apsides meteor-showers\n"
           "  twilight almanac\n"
           "Graphs: jupiter-moons (--year --month [--moons] [--no-numbers]) equation-of-time\n"
           "  day-length sun-angle sun-shadow sunrise (--year)\n"
           "Movies: binary-star --star NAME|INDEX [--trails] (--year --speed --view-angle)\n"
           "  jupiter-side jupiter-top [--trails] [--no-labels] (--date --time --speed --moons)\n"
           "  ecliptic-top, ecliptic-side [--trails] [--no-labels] (--date --time --speed\n"
           "  --view-angle --planets, the site)\n"
           "  day-night --step 0-4 (real time, 1 hour, 1 day, 1 week, 1 month; --date --time,\n"
           "  the site)\n"
           "  planetarium [--track BODY | --star NAME] [--free] [--objects sun-moon,planets,\n"
           "  stars] [--turbo] [--trails] [--no-labels] (--date --time --speed --view-angle,\n"
           "  the site); one frame per 250 ms tick of the clock\n"
           "\n"
           "Options: --year Y, --from Y --to Y, --months M1-M2, --month M,\n"
           "  --planets LIST (names or body numbers), --moons LIST,\n"
           "  --site NAME (a city of CITIES.DAT, default the current one)\n"
           "  or --lat 40:42:51N --lon 74:00:23W --tz -5 [--elev 10] [--name TEXT],\n"
           "  --date YYYY-MM-DD --time HH:MM, --speed N, --view-angle N,\n"
           "  --intl KEY=VALUE (regional formats, repeatable)\n";
}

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
        std::fputs(usage_text().c_str(), stdout);
        status = argc == 2 ? 0 : EXIT_USAGE;
        if (argc != 2) {
            std::fprintf(stderr, "orbisk: --help takes no arguments\n");
        }
        return CommandLineAction::done;
    }
    if (first == "--version") {
        if (argc != 2) {
            std::fprintf(stderr, "orbisk: --version takes no arguments\n");
            status = EXIT_USAGE;
            return CommandLineAction::done;
        }
        std::printf("%s\n", VERSION_TEXT);
        status = 0;
        return CommandLineAction::done;
    }
    SubCommand command = find_sub_command(first);
    if (command == nullptr) {
        std::fprintf(stderr, "orbisk: unknown %s '%s' (see orbisk --help)\n",
                     first.rfind("-", 0) == 0 ? "option" : "command", printable(first).c_str());
        status = EXIT_USAGE;
        return CommandLineAction::done;
    }
    std::vector<std::string> arguments(argv + 2, argv + argc);
    try {
        status = command(arguments);
    } catch (const FatalError&) {
        // The fatal error has been shown; like the workbench, the program
        // then ends with status 0.
        status = 0;
    }
    return CommandLineAction::done;
}

namespace {

// The command line runs on the in-memory desktop, but with the computer's
// clock: "now" and the progress estimate are real there.
class CommandLineDesktop : public HeadlessDesktop {
public:
    LocalDateTime local_time() override {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate date = now.date();
        const QTime time = now.time();
        return LocalDateTime{date.year(), date.month(),  date.day(),
                             time.hour(), time.minute(), time.second()};
    }
    std::uint32_t tick_count() override {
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
        if (std::optional<std::string> value = intl_from_locale(QLocale::system(), key)) {
            desktop->set_profile_string("intl", key, *value);
        }
    }
    desktop->load_profile_file(desktop_profile_path());
    desktop->set_message_box_echo([](const MessageBoxRecord& box) {
        std::string line = box.caption.empty() ? box.text : box.caption + ": " + box.text;
        std::fprintf(stderr, "orbisk: %s\n", printable(utf8_of_latin1(line)).c_str());
    });
    return desktop;
}

}  // namespace obk
