/*
 * Runs one named report without a user interface and writes its result as text, data records or a
 * PDF. run_report_command checks the words, finds the report's runner in a table keyed by command
 * number, and wraps the in-memory desktop in CliDesktop. The runner checks its own options, notes
 * the site and parameters in ReportRun, and calls the generator, which fills a ReportBuffer.
 * Ctrl+C travels from a signal flag through peek_message to the window procedure, which asks the
 * run control to stop. Output is written after the generator returns, so a stopped run still gives
 * what it had stored.
 */
#include "app/cli_report.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>

#include <unistd.h>

#include "app/cli.h"
#include "app/cli_common.h"
#include "app/cli_months.h"
#include "app/cli_options.h"
#include "app/cli_output.h"
#include "app/cli_planet_reports.h"
#include "app/cli_run_control.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "format/record_writers.h"
#include "location/city_database.h"
#include "orbisk_version.h"
#include "output/page_printing.h"
#include "output/printer.h"
#include "reports/calendar_report.h"
#include "reports/easter_report.h"
#include "reports/eclipse_reports.h"
#include "reports/eclipse_search.h"
#include "reports/meteor_report.h"
#include "reports/moon_apsides_report.h"
#include "reports/report_buffer.h"
#include "reports/seasons_report.h"
#include "reports/static_text_report.h"
#include "reports/twilight_report.h"
#include "shell/command_dispatch.h"
#include "shell/command_registry.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {

namespace {

// The same number is put into the message by peek_message and recognised by cli_window_procedure,
// so the two must agree.
constexpr int COMMAND_STOP = 100;
// The caption with this string number marks the first of the two boxes of a fatal error.
constexpr int STR_FATAL_CAPTION = 689;

// This is the kind of object that a signal handler may write while the interrupted code reads it.
// A plain bool or a container would not do.
volatile std::sig_atomic_t interrupt_requested = 0;

// Nothing but the flag is set here, because a handler may not allocate, lock or write to streams.
// Two signals before the next peek_message count as one Stop.
extern "C" void on_interrupt(int) {
    interrupt_requested = 1;
}

// The desktop of a command-line run: the in-memory desktop with the
// process's clock, message boxes written to the error stream, and Ctrl+C
// delivered as the Stop command.
class CliDesktop final : public Desktop {
public:
    // Both arguments are kept by reference, so they must outlive this object.
    CliDesktop(Desktop& base, std::ostream& err) : base_(base), err_(err) {}

    Window* create_main_window(const WindowSpec& desc, WindowProc procedure) override {
        return base_.create_main_window(desc, std::move(procedure));
    }
    Window* main_window() override { return base_.main_window(); }
    std::int32_t default_handling(Window& window, const Message& message) override {
        return base_.default_handling(window, message);
    }
    void post_message(const Message& message) override { base_.post_message(message); }
    std::int32_t send_message(const Message& message) override {
        return base_.send_message(message);
    }
    bool peek_message(Message& message) override {
        // The interrupt goes ahead of whatever waits in the base desktop's queue, so a stop is not
        // held up by other messages.
        if (interrupt_requested != 0) {
            // Clearing the flag makes one Ctrl+C give one Stop command, while interrupted_ stays
            // set so that the exit status can be chosen after the run.
            interrupt_requested = 0;
            interrupted_ = true;
            message = Message{MessageKind::command, COMMAND_STOP, 0, 0, 0};
            return true;
        }
        return base_.peek_message(message);
    }
    bool get_message(Message& message) override { return base_.get_message(message); }
    bool translate_accelerator(const Message& message) override {
        return base_.translate_accelerator(message);
    }
    std::int32_t dispatch_message(const Message& message) override {
        return base_.dispatch_message(message);
    }
    void post_quit_message(int exit_code) override { base_.post_quit_message(exit_code); }
    bool set_timer(int id, unsigned milliseconds) override {
        return base_.set_timer(id, milliseconds);
    }
    void kill_timer(int id) override { base_.kill_timer(id); }

    // A fatal error comes as two boxes, the message and then "module/line";
    // they make one line here.
    MessageAnswer message_box(Window*, const std::string& text, const std::string& caption,
                              MessageIcon, MessageButtons buttons) override {
        // The first box is only remembered. If it says "No memory" and the next one says
        // "cli/689", a single line "orbisk: No memory (cli/689)" is written.
        if (caption == load_string(STR_FATAL_CAPTION)) {
            pending_fatal_ = text;
        } else if (!pending_fatal_.empty()) {
            err_ << "orbisk: " << latin1_to_utf8(pending_fatal_) << " (" << latin1_to_utf8(text)
                 << ")\n";
            // Emptying the text ends the pair, so a later ordinary box gets a line of its own.
            pending_fatal_.clear();
        } else {
            err_ << "orbisk: " << latin1_to_utf8(text) << "\n";
        }
        // Nobody is there to answer: take the choice that changes nothing.
        switch (buttons) {
        case MessageButtons::ok:
            return MessageAnswer::ok;
        case MessageButtons::ok_cancel:
        case MessageButtons::yes_no_cancel:
            return MessageAnswer::cancel;
        case MessageButtons::yes_no:
            return MessageAnswer::no;
        }
        // The cases above return for each value they name; this line gives the function a result
        // for any other value.
        return MessageAnswer::ok;
    }
    int run_dialog(const DialogTemplate& dialog, DialogProc procedure) override {
        return base_.run_dialog(dialog, std::move(procedure));
    }
    bool set_clipboard_text(const std::string& text) override {
        return base_.set_clipboard_text(text);
    }
    bool crlf_text() override { return base_.crlf_text(); }
    bool set_clipboard_picture(const Picture& picture) override {
        return base_.set_clipboard_picture(picture);
    }
    bool help(const std::string& help_file, HelpCommand command, int context,
              const std::string& keyword) override {
        return base_.help(help_file, command, context, keyword);
    }
    std::string profile_string(const std::string& section, const std::string& key,
                               const std::string& fallback) override {
        return base_.profile_string(section, key, fallback);
    }
    std::string settings_string(const std::string& file, const std::string& section,
                                const std::string& key, const std::string& fallback) override {
        return base_.settings_string(file, section, key, fallback);
    }
    bool write_settings_string(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& value) override {
        return base_.write_settings_string(file, section, key, value);
    }
    bool write_settings_strings(
        const std::string& file, const std::string& section,
        const std::vector<std::pair<std::string, std::string>>& entries) override {
        return base_.write_settings_strings(file, section, entries);
    }
    std::string program_directory() override { return base_.program_directory(); }
    std::optional<LocalDateTime> utc_time() override { return base_.utc_time(); }
    // The clock is read here instead of being forwarded to the base desktop, because the current
    // year is the default for --year.
    LocalDateTime local_time() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
        return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour,        local.tm_min,     local.tm_sec};
    }
    std::uint32_t tick_count() override {
        // The steady clock does not jump when the system time is changed, so differences between
        // two ticks stay meaningful.
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days. Unsigned
        // subtraction of two ticks still gives the right interval across one wrap.
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void set_busy_cursor(bool busy) override { base_.set_busy_cursor(busy); }
    KeyState async_key_state(int virtual_key) override {
        return base_.async_key_state(virtual_key);
    }
    Rgb system_colour(SystemColour which) override { return base_.system_colour(which); }
    std::unique_ptr<Picture> create_picture(int width, int height, bool monochrome) override {
        return base_.create_picture(width, height, monochrome);
    }
    std::unique_ptr<Picture> load_picture(const std::string& path) override {
        return base_.load_picture(path);
    }
    TextMetrics system_font_metrics() override { return base_.system_font_metrics(); }
    std::vector<PrinterInfo> printers() override { return base_.printers(); }
    std::optional<PrinterInfo> default_printer() override { return base_.default_printer(); }
    bool printer_setup(const PrinterInfo& printer, Window* owner) override {
        return base_.printer_setup(printer, owner);
    }
    std::vector<std::string> printer_fonts(const PrinterInfo& printer) override {
        return base_.printer_fonts(printer);
    }
    std::unique_ptr<PrintJob> start_print_job(const PrinterInfo& printer,
                                              const std::string& document) override {
        return base_.start_print_job(printer, document);
    }
    std::optional<PrinterCapabilities> printer_capabilities(const PrinterInfo& printer) override {
        return base_.printer_capabilities(printer);
    }
    std::vector<PrinterFont> printer_face_fonts(const PrinterInfo& printer,
                                                const std::string& face) override {
        return base_.printer_face_fonts(printer, face);
    }
    std::unique_ptr<Dialog> create_modeless_dialog(const DialogTemplate& dialog,
                                                   DialogProc procedure) override {
        return base_.create_modeless_dialog(dialog, std::move(procedure));
    }

    // True from the first interrupt that peek_message delivered; it is not reset.
    bool interrupted() const { return interrupted_; }

private:
    Desktop& base_;
    std::ostream& err_;
    // Not empty only between the two boxes of a fatal error.
    std::string pending_fatal_;
    bool interrupted_ = false;
};

// What a report's run needs besides its options.
struct ReportRun {
    // The first three members are references to objects of run_report_command, so a ReportRun must
    // not be kept beyond that call.
    DrawSurface& surface;
    RunControl& control;
    ReportBuffer& buffer;
    int current_year;
    bool low_latitudes_only;  // the report's site must be within 60 degrees
    // What the run used, for the data formats' documents.
    std::optional<Location> site = std::nullopt;
    // Name and value pairs in the order they were noted. A runner that notes nothing leaves the
    // list empty.
    std::vector<std::pair<std::string, RecordValue>> parameters = {};
};

using ReportRunner = std::function<bool(const CliOptions&, ReportRun&, std::string& error)>;

// One row of report_table: a registry number joined to the code that checks the options and calls
// the generator.
struct CliReport {
    int command;  // the report's number in the registry
    ReportRunner run;
    bool events = false;  // its records include events (--format ics)
};

// The values are widened explicitly so that the RecordValue is built from a 64-bit integer and not
// from a std::int16_t.
void note_years(ReportRun& run, std::int16_t first, std::int16_t last) {
    run.parameters.emplace_back("from", std::int64_t{first});
    run.parameters.emplace_back("to", std::int64_t{last});
}

// The year-and-months counterpart of note_years, with the month numbers as the checks left them.
void note_months(ReportRun& run, std::int16_t year, std::int16_t first, std::int16_t last) {
    run.parameters.emplace_back("year", std::int64_t{year});
    run.parameters.emplace_back("first_month", std::int64_t{first});
    run.parameters.emplace_back("last_month", std::int64_t{last});
}

// This report needs no site, so run.site stays empty and the document carries none.
bool run_easter(const CliOptions& options, ReportRun& run, std::string& error) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    if (!check_year_range(options, run.current_year, first, last, error)) {
        return false;
    }
    note_years(run, first, last);
    report_dates_of_easter(run.surface, run.control, first, last, run.buffer, PHASE_EASTER, false);
    return true;
}

// The year and months of the year-and-months dialog: --year (default the
// current year) and --months M1-M2 or --month M (default 1-12), checked as the dialog
// checks them.
bool check_year_months(const CliOptions& options, int current_year, std::int16_t& year,
                       std::int16_t& first_month, std::int16_t& last_month, std::string& error) {
    // The checks differ from those of the planet reports only in the table passed first; the
    // shared function does the work for both.
    return checked_year_months(YEAR_MR_CHECKS, options, current_year, year, first_month, last_month,
                               error);
}

// The years of a report at a site: check_year_range, then the site.
bool years_at_site(const CliOptions& options, ReportRun& run, std::int16_t& first,
                   std::int16_t& last, Location& site, std::string& error) {
    // Years come before the site, so a command line wrong in both gets the message about the
    // years.
    if (!check_year_range(options, run.current_year, first, last, error) ||
        !resolve_cli_site(options, site, error)) {
        return false;
    }
    // Noted only after both checks pass, so a refused run leaves no half-filled parameters.
    note_years(run, first, last);
    run.site = site;
    return true;
}

// One year's months of a report at a site: check_year_months, then the site.
bool months_at_site(const CliOptions& options, ReportRun& run, std::int16_t& year,
                    std::int16_t& first, std::int16_t& last, Location& site, std::string& error) {
    if (!check_year_months(options, run.current_year, year, first, last, error) ||
        !resolve_cli_site(options, site, error)) {
        return false;
    }
    note_months(run, year, first, last);
    run.site = site;
    return true;
}

// The usual shape of a runner: locals filled by the checking helper, false with `error` set when
// it refuses, otherwise the generator and true. A generator's early stop is not reported here; the
// caller learns of it from CliDesktop::interrupted.
bool run_calendar(const CliOptions& options, ReportRun& run, std::string& error) {
    std::int16_t year = 0;
    std::int16_t first = 0;
    std::int16_t last = 0;
    Location site;
    if (!months_at_site(options, run, year, first, last, site, error)) {
        return false;
    }
    report_calendar(run.surface, run.control, year, first, last, site, run.buffer, PHASE_CALENDAR,
                    false);
    return true;
}

// Works like run_calendar, but over whole years, so it goes through years_at_site.
bool run_seasons(const CliOptions& options, ReportRun& run, std::string& error) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    Location site;
    if (!years_at_site(options, run, first, last, site, error)) {
        return false;
    }
    report_seasons(run.surface, run.control, first, last, site, run.buffer, PHASE_SEASONS, false);
    return true;
}

// Makes the runner for either kind of eclipse. `lunar` is captured by value because the returned
// function lives on in the table after this call has ended.
ReportRunner eclipses(bool lunar) {
    return [lunar](const CliOptions& options, ReportRun& run, std::string& error) {
        std::int16_t first = 0;
        std::int16_t last = 0;
        Location site;
        if (!years_at_site(options, run, first, last, site, error)) {
            return false;
        }
        // The flag selects both the kind of eclipse searched for and the phase that goes with it,
        // so the two cannot disagree.
        report_eclipses(run.surface, run.control, site, lunar, first, last, run.buffer,
                        lunar ? PHASE_LUNAR_ECLIPSES : PHASE_SOLAR_ECLIPSES, false);
        return true;
    };
}

// A report of one year's range of months at a site, called as the
// command table calls it.
using MonthsGenerator = void (*)(DrawSurface&, RunControl&, Location, std::int16_t, std::int16_t,
                                 std::int16_t, ReportBuffer&, int, bool);

// The workbench refuses a report that is only for low latitudes for a site farther
// than 60 degrees from the equator (message 123), and so does this.
constexpr double LOW_LATITUDE_LIMIT = 60.0;
// A number in the string table, whose text becomes the error message.
constexpr int MSG_LATITUDE_ABOVE_60 = 123;

// Wraps a generator that has the MonthsGenerator signature. The copies of `generator` and `phase`
// travel with the returned function, so adding such a report takes one more row in the table.
ReportRunner months_report(MonthsGenerator generator, int phase) {
    return [=](const CliOptions& options, ReportRun& run, std::string& error) {
        std::int16_t year = 0;
        std::int16_t first = 0;
        std::int16_t last = 0;
        Location site;
        if (!months_at_site(options, run, year, first, last, site, error)) {
            return false;
        }
        if (run.low_latitudes_only && site.latitude > LOW_LATITUDE_LIMIT) {
            error =
                site_option_prefix(options) + latin1_to_utf8(load_string(MSG_LATITUDE_ABOVE_60));
            return false;
        }
        generator(run.surface, run.control, site, year, first, last, run.buffer, phase, false);
        return true;
    };
}

// The Almanac: every report for one year and its months at one site.
bool run_almanac(const CliOptions& options, ReportRun& run, std::string& error) {
    // The helper writes straight into the fields of `params`, which the sections then read:
    // `month` is the first month and `stop_month` the last.
    CommandParams params;
    Location site;
    if (!months_at_site(options, run, params.year, params.month, params.stop_month, site, error)) {
        return false;
    }
    run_almanac_sections(run.surface, run.control, params, site, run.buffer);
    return true;
}

// Neither options nor error are used: this runner cannot refuse, and it leaves the site and the
// parameters empty.
ReportRunner static_text(int first, int last, int phase) {
    return [first, last, phase](const CliOptions&, ReportRun& run, std::string&) {
        report_static_text(run.surface, run.control, run.buffer, first, last, phase, false);
        return true;
    };
}

using PlanetReport = bool (*)(const CliOptions&, DrawSurface&, RunControl&, ReportBuffer&, int,
                              std::string&);

// Adapts the planet reports, which know nothing of ReportRun, to the signature of the table.
ReportRunner planet_report(PlanetReport report) {
    return [report](const CliOptions& options, ReportRun& run, std::string& error) {
        if (!report(options, run.surface, run.control, run.buffer, run.current_year, error)) {
            return false;
        }
        Location site;
        std::string unused;
        // The report has resolved the site for itself but does not hand it back, so it is resolved
        // again from the same options for the document. The generator has already run by now, so a
        // message from this call is not passed on.
        if (resolve_cli_site(options, site, unused)) {
            run.site = site;
        }
        return true;
    };
}

// How the command line runs each report of the registry: the options as
// the report's dialog would check them, then the generator.
const std::vector<CliReport>& report_table() {
    // Built on first use and kept until the process ends, which lets cli_report hand out pointers
    // into it. Rows that leave out the last value have `events` false and so refuse --format ics.
    static const std::vector<CliReport> table = {
        {80, static_text(700, 799, PHASE_INTRODUCTION)},
        {81, run_calendar, true},
        {82, run_seasons, true},
        {83, run_easter, true},
        {84, eclipses(true), true},
        {85, eclipses(false), true},
        {86, planet_report(run_cli_planet_view)},
        {87, planet_report(run_cli_planet_apsides), true},
        {88, planet_report(run_cli_conj_opp), true},
        {89, static_text(600, 640, PHASE_PLANET_DATA)},
        {90, months_report(report_moon_apsides, PHASE_MOON_APSIDES), true},
        {91, months_report(report_meteor_showers, PHASE_METEOR_SHOWERS), true},
        {92, months_report(report_twilight, PHASE_TWILIGHT)},
        {ALMANAC_COMMAND, run_almanac, true},
    };
    return table;
}

// Gives null for a registry command that has no row in the table; the caller then treats the name
// as unknown.
const CliReport* cli_report(const CommandSpec& command) {
    for (const CliReport& report : report_table()) {
        if (report.command == command.number) {
            return &report;
        }
    }
    return nullptr;
}

// The command line's window: the Stop command, whichever way it comes,
// ends the running generator at its next poll.
WindowProc cli_window_procedure(RunControl& control) {
    // `control` is captured by reference, so it must still exist whenever a message reaches the
    // window.
    return [&control](Window& window, const Message& message) -> std::int32_t {
        if (message.kind == MessageKind::command && message.wparam == COMMAND_STOP) {
            stop_command();
            control.request_stop();
            // Stop is dealt with completely here and does not go on to the default handling below.
            return 0;
        }
        return desktop().default_handling(window, message);
    };
}

// "--pdf FILE" anywhere after the report's name: taken out of `args`
// into `path`; false when the file is missing.
bool take_pdf_option(std::vector<std::string>& args, std::string& path, std::string& error) {
    // The search starts at 1 because args[0] is the report's name. It ends at the first --pdf
    // found.
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] != "--pdf") {
            continue;
        }
        // The length is tested first, so a --pdf at the very end does not read past the vector. A
        // following option word means the name was forgotten, as in "--pdf --year 2024".
        if (k + 1 >= args.size() || args[k + 1].empty() || is_option_word(args[k + 1])) {
            error = "--pdf needs a file name";
            return false;
        }
        path = args[k + 1];
        // Takes out the option and its value together: {NAME, --pdf, a.pdf, --year, 2024} becomes
        // {NAME, --year, 2024}. The path has to be copied before this, since the erase destroys
        // it.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(k),
                   args.begin() + static_cast<std::ptrdiff_t>(k + 2));
        return true;
    }
    return true;
}

// The report printed as File, Print prints it, on a printer that writes
// the PDF file `path`.
bool print_report_to_pdf(HeadlessDesktop& base, const ReportBuffer& buffer,
                         const std::string& path) {
    const std::string printer = "PDF file";
    // The printer has to exist on the desktop before it can be made the current one, which
    // print_report then uses.
    base.add_pdf_printer(printer, path);
    set_current_printer(printer);
    std::error_code error;
    // A file left from an earlier run would satisfy the existence test below even if nothing was
    // printed. The error code form does not throw on a file system error.
    std::filesystem::remove(path, error);
    print_report(buffer);
    return std::filesystem::exists(path, error);
}

void write_lines(const ReportBuffer& buffer, std::ostream& out) {
    // An empty buffer writes nothing, not even a blank line.
    for (std::int32_t k = 0; k < buffer.line_count; ++k) {
        out << latin1_to_utf8(report_line(buffer, k)) << '\n';
    }
    // One flush after the loop, as '\n' does not flush the stream for each line.
    out.flush();
}

}  // namespace

std::vector<std::string> cli_report_names() {
    return command_line_names(CommandKind::report);
}

int run_report_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                       std::ostream& out, std::ostream& err, bool progress_on_err) {
    if (args.empty()) {
        err << "orbisk report: name a report: " << join_cli_names(cli_report_names()) << "\n";
        return CLI_USAGE_ERROR;
    }
    const CommandSpec* command = find_command(CommandKind::report, args[0]);
    // A name can fail in two ways, by not being in the registry or by having no runner; both end
    // in the same message.
    const CliReport* report = command == nullptr ? nullptr : cli_report(*command);
    if (report == nullptr) {
        err << "orbisk report: unknown report \"" << printable(args[0])
            << "\" (known: " << join_cli_names(cli_report_names()) << ")\n";
        return CLI_USAGE_ERROR;
    }
    // Done on the words as typed, before --pdf is taken out, and only on those after the name.
    // `args` is not empty here, so begin() + 1 is valid.
    if (const std::string twice = repeated_option({args.begin() + 1, args.end()}); !twice.empty()) {
        err << "orbisk report " << command->command_line.name << ": " << printable(twice)
            << " is given more than once\n";
        return CLI_USAGE_ERROR;
    }
    CliOptions options;
    std::string error;
    std::string pdf_path;
    // A copy, because take_pdf_option removes words and `args` is const.
    std::vector<std::string> words = args;
    // --pdf must go first: the option parser then sees a list without it.
    if (!take_pdf_option(words, pdf_path, error) ||
        !parse_cli_options({words.begin() + 1, words.end()}, options, error)) {
        err << "orbisk report " << command->command_line.name << ": " << error << "\n";
        return CLI_USAGE_ERROR;
    }
    // The options the registry names for this report, to which the two that every report takes are
    // added.
    std::vector<std::string> accepted = cli_option_words(command->command_line.options);
    accepted.emplace_back("--intl");
    accepted.emplace_back("--format");
    if (const std::string option = unexpected_option(options, accepted); !option.empty()) {
        err << "orbisk report " << command->command_line.name << ": " << option
            << " does not apply to this report\n";
        return CLI_USAGE_ERROR;
    }
    const std::string format = options.format.value_or("text");
    // Refused before the desktop is set up, so no report is generated in vain.
    if (format == "ics" && !report->events) {
        err << "orbisk report " << command->command_line.name
            << ": --format ics is for the reports of events; this one takes text, csv or json\n";
        return CLI_USAGE_ERROR;
    }
    for (const auto& [key, value] : options.intl) {
        // The values must be in the base desktop's profile before the format settings are reset
        // below. CliDesktop passes its profile lookups on to the same base.
        base.set_profile_string("intl", key, utf8_to_latin1(value));
    }

    CliDesktop cli(base, err);
    // Declared after `cli` and so destroyed before it. The function passed in clears the progress
    // listener, which refers to local variables of this call and must not remain set after it.
    const CliDesktopScope borrowed(cli, [] { set_progress_listener(nullptr); });
    reset_format_settings();

    int status = 0;
    ReportBuffer buffer;
    RecordList records;
    // Records are collected only when a data format will need them; a text run leaves the buffer
    // without a record list.
    if (format != "text") {
        buffer.records = &records;
    }
    RecordDocument document;
    document.report = command->command_line.name;
    CliRunControl control;
    bool progress_shown = false;
    try {
        // Nobody sees this window: it stays minimised, so nothing is drawn,
        // but it has a picture for Stop to keep as the screen image.
        WindowSpec desc;
        desc.title = load_string(52);
        const TextMetrics font = cli.system_font_metrics();
        // Both sizes are multiples of the character width, which keeps the window at 4 to 3 with
        // any font: a width of 8 gives 576 by 432.
        desc.width = 72 * font.max_char_width;
        desc.height = 54 * font.max_char_width;
        // Stop grays and enables the menus as in the workbench.
        desc.menu = menu_resource();
        desc.accelerators = accelerator_resource();
        Window* window = cli.create_main_window(desc, cli_window_procedure(control));
        fail_if(window == nullptr, 695, "cli", __LINE__);
        base.run_pending();
        base.window()->set_minimised(true);
        // The surface is built on this context, so the context is declared first and released
        // last.
        std::unique_ptr<DeviceContext> context = window->context();
        fail_if(context == nullptr, 693, "cli", __LINE__);
        DrawSurface surface{*context};
        map_surface(surface, MAP_PIXELS, 0, 0, false);
        if (progress_on_err) {
            // The return character takes the cursor back to the start, so each text is written
            // over the one before. The flush is needed because no line end follows.
            set_progress_listener([&](const std::string& text) {
                err << '\r' << latin1_to_utf8(text) << std::flush;
                progress_shown = true;
            });
        }
        // `site` and `parameters` keep their default values here and are filled by the runner. The
        // year comes from the process's clock.
        ReportRun run{surface, control, buffer, cli.local_time().year, command->low_latitudes_only};
        if (!report->run(options, run, error)) {
            err << "orbisk report " << command->command_line.name << ": " << error << "\n";
            // A refusal leaves at once, so neither text nor an empty document reaches `out`.
            return CLI_USAGE_ERROR;
        }
        // Copied only after a complete call of the runner; a fatal error leaves the document
        // without site and parameters.
        document.site = run.site;
        document.parameters = run.parameters;
    } catch (const FatalError&) {
        // Nothing is printed here, since the text of a fatal error comes through
        // CliDesktop::message_box.
        status = CLI_USAGE_ERROR;
    }
    if (progress_shown) {
        // Goes back to the first column and erases to the end of the line, so that later output
        // does not mix with the last progress text.
        err << "\r\033[K" << std::flush;
    }
    // With --pdf a finished report goes to the file and not to `out`. After a stop or a fatal
    // error no PDF is made, and the branches below write what was stored to `out` instead.
    if (status == 0 && !pdf_path.empty() && !cli.interrupted()) {
        try {
            if (!print_report_to_pdf(base, buffer, pdf_path)) {
                err << "orbisk report " << command->command_line.name << ": cannot write "
                    << printable(pdf_path) << "\n";
                status = CLI_USAGE_ERROR;
            }
        } catch (const FatalError&) {
            status = CLI_USAGE_ERROR;
        }
    } else if (format == "text") {
        write_lines(buffer, out);
    } else {
        document.records = std::move(records.records);
        // Text was dealt with above, so what is neither csv nor json is written as ics.
        out << (format == "csv"    ? records_to_csv(document)
                : format == "json" ? records_to_json(document)
                                   : records_to_ics(document, "Orbisk " ORBISK_VERSION));
        out.flush();
    }
    // An interrupt changes only a successful status: a run that also failed keeps CLI_USAGE_ERROR.
    if (status == 0 && cli.interrupted()) {
        status = CLI_INTERRUPTED;
    }
    return status;
}

int report_main(const std::vector<std::string>& args) {
    // The empty braces zero the structure, so sa_flags is 0 and the handler stays installed after
    // the first Ctrl+C.
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    // Installed before the desktop is made and the report runs, so that an early Ctrl+C sets the
    // flag and does not kill the process.
    sigaction(SIGINT, &action, nullptr);
    const std::unique_ptr<HeadlessDesktop> base = make_command_line_desktop();
    const int status =
        run_report_command(args, *base, std::cout, std::cerr, isatty(fileno(stderr)) != 0);
    return finish_output(std::cout, std::cerr, "report", "standard output", status);
}

}  // namespace obk
