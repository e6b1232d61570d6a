/*
 * Holds the table that explains the command-line options and works out which of them a command
 * takes. A command's registry text is split into words, with "site" expanded;
 * accepted_option_words adds the command's own words, those of its kind and --help, and options_of
 * keeps the table entries that match both the kind and one of these words. option_help_lines then
 * lays out a single entry in two columns. The table is constant and no function keeps state, so
 * calls may come in any order.
 */
#include "shell/command_options.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace obk {

namespace {

// Where an option's summary starts on its line, and where lines end.
constexpr std::size_t SUMMARY_COLUMN = 36;
// With the summary starting at column 36, each of its lines has 79 - 36 = 43 characters.
constexpr std::size_t LINE_WIDTH = 79;

// A site option added here is accepted by every command whose text says "site", but its help
// appears only once OPTIONS has an entry for it too.
constexpr const char* SITE_OPTIONS = "--site --lat --lon --tz --elev --name --dst";

// The array takes its length from the entries, which is why each one is written out as an
// OptionHelp. --out stands in two entries with different meanings, and the kinds mask decides
// which one a command shows.
constexpr std::array OPTIONS = {
    OptionHelp{"--year", FOR_ALL, "--year Y",
               "the year of a report, a graph or the Binary Star movie", ""},
    OptionHelp{"--from --to", FOR_REPORTS, "--from Y --to Y",
               "the first and the last year of a report of years", "--year Y is both."},
    OptionHelp{"--months --month", FOR_REPORTS | FOR_GRAPHS, "--months M1-M2 | --month M",
               "the months of a report of one year (1 to 12), or the month of a graph",
               "--month M is the range of that one month, and a graph of one month takes "
               "--months M-M as well."},
    OptionHelp{"--planets", FOR_ALL, "--planets LIST", "planets by name or body number", ""},
    OptionHelp{"--moons", FOR_GRAPHS | FOR_MOVIES, "--moons LIST",
               "Jupiter's moons (Io, Europa, Ganymede, Callisto or 0-3)", ""},
    OptionHelp{"--site", FOR_ALL, "--site NAME",
               "a city of the city database (CITIES.DAT); by default the current one", ""},
    OptionHelp{"--dst", FOR_ALL, "--dst",
               "with --site, the city's own time zone (CITIES.TZ) with daylight saving "
               "instead of its fixed standard offset",
               "Without a zone database on the computer the fixed offset stays and one line "
               "on standard error says so."},
    OptionHelp{"--lat --lon", FOR_ALL, "--lat 40:42:51N --lon 74:00:23W",
               "a site typed in instead of a city: degrees as D:M:S or decimals, with a "
               "hemisphere letter or a sign (not both); needs --tz",
               ""},
    OptionHelp{"--tz", FOR_ALL, "--tz HOURS | --tz ZONE",
               "the typed-in site's time zone: hours from UT (-12 to 12), or an IANA zone "
               "name such as Europe/London: times are then that zone's clock time, daylight "
               "saving included",
               "Offsets beyond 12 hours are accepted through a zone name; an unknown name is "
               "refused (status 2)."},
    OptionHelp{"--elev --name", FOR_ALL, "--elev METRES --name TEXT",
               "the typed-in site's elevation (-400 to 8900) and name (at most 20 characters)", ""},
    OptionHelp{"--date --time", FOR_MOVIES, "--date YYYY-MM-DD --time HH:MM",
               "the start of a movie; by default the computer's clock", ""},
    OptionHelp{"--speed --view-angle", FOR_MOVIES, "--speed N --view-angle N",
               "the time speed and the view angle of a movie, as its dialog takes them", ""},
    OptionHelp{"--main", FOR_GRAPHS, "--main PLANET", "the planet the angles are measured from",
               ""},
    OptionHelp{"--from-sun", FOR_GRAPHS, "--from-sun",
               "distances from the Sun instead of the Earth", ""},
    OptionHelp{"--no-numbers", FOR_GRAPHS, "--no-numbers", "the moons' curves without numbers", ""},
    OptionHelp{"--star", FOR_MOVIES, "--star NAME|INDEX",
               "the binary star (a name of the list or its number from 0), or the named star the "
               "Planetarium aims at",
               ""},
    OptionHelp{"--track", FOR_MOVIES, "--track BODY",
               "the body the Planetarium aims at (sun, moon, mercury ... pluto)", ""},
    OptionHelp{"--objects", FOR_MOVIES, "--objects sun-moon,planets,stars",
               "what the Planetarium shows", ""},
    OptionHelp{"--free --turbo", FOR_MOVIES, "--free --turbo",
               "the Planetarium's view fixed to the ground; its time 1000 times faster while "
               "it tracks a planet or a star",
               ""},
    OptionHelp{"--step", FOR_MOVIES, "--step 0-4",
               "the Day/Night step: real time, 1 hour, 1 day, 1 week or 1 month a tick", ""},
    OptionHelp{"--trails --no-labels", FOR_MOVIES, "--trails --no-labels",
               "the jet trails on; the bodies without their labels", ""},
    OptionHelp{"--format", FOR_REPORTS, "--format text|csv|json|ics",
               "the report as its text (the default), CSV, one JSON document or, for the "
               "reports of events, iCalendar; all UTF-8",
               "CSV follows RFC 4180 (a header row and one row per record); the JSON document "
               "holds the site, the parameters and the records; iCalendar events (RFC 5545) "
               "have their times in UTC.  Instants are ISO 8601 local times with their UTC "
               "offset, each with its UT Julian Day beside it; numbers have a dot for the "
               "decimal sign."},
    OptionHelp{"--pdf", FOR_REPORTS, "--pdf F.pdf",
               "the report printed into a PDF file instead of standard output", ""},
    OptionHelp{"--out", FOR_GRAPHS, "--out F.png|F.svg|F.pdf|-",
               "the picture's file, its kind by its extension; - writes a PNG on standard "
               "output",
               ""},
    OptionHelp{"--frames --out", FOR_MOVIES, "--frames N --out DIR|-",
               "N ticks (1 to 100000), one PNG file per tick into DIR; - writes the one frame "
               "of --frames 1 as a PNG on standard output",
               ""},
    OptionHelp{"--size", FOR_GRAPHS | FOR_MOVIES, "--size WxH",
               "the picture's size in pixels (1 to 10000 a side; 1000x750 by default)", ""},
    OptionHelp{"--intl", FOR_ALL, "--intl KEY=VALUE",
               "a regional format (decimal sign, time and date forms); repeatable", ""},
};

// The bit to test against OptionHelp::kinds. An action gives 0, which matches no entry, so
// options_of returns an empty list for it.
unsigned kind_bit(CommandKind kind) {
    switch (kind) {
    case CommandKind::report:
        return FOR_REPORTS;
    case CommandKind::graph:
        return FOR_GRAPHS;
    case CommandKind::movie:
        return FOR_MOVIES;
    case CommandKind::action:
        break;
    }
    return 0;
}

// The output options of a kind, and --intl, which every command takes.
const char* kind_options(CommandKind kind) {
    switch (kind) {
    case CommandKind::report:
        return "--format --pdf --intl";
    case CommandKind::graph:
        return "--out --size --intl";
    case CommandKind::movie:
        // The registry text of the movies names --intl as well; accepted_option_words drops the
        // repeat.
        return "--frames --out --size --intl";
    case CommandKind::action:
        break;
    }
    return "";
}

// Splits at white space of any length, so leading or doubled blanks make no empty words and an
// empty text gives an empty list.
std::vector<std::string> words_of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

// The span refers to the constant table and stays valid for the whole run.
std::span<const OptionHelp> command_line_options() {
    return OPTIONS;
}

// `text` must not be null, because it is turned into a std::string; a command without options
// passes an empty string.
std::vector<std::string> registry_option_words(const char* text) {
    std::vector<std::string> words;
    for (const std::string& word : words_of(text)) {
        // "--year site" becomes eight words: --year, then the seven of SITE_OPTIONS.
        if (word == "site") {
            const std::vector<std::string> site = words_of(SITE_OPTIONS);
            words.insert(words.end(), site.begin(), site.end());
        } else {
            words.push_back(word);
        }
    }
    return words;
}

// The order is the registry's words, the command's own, those of its kind, then --help.
std::vector<std::string> accepted_option_words(const CommandSpec& command) {
    std::vector<std::string> words = registry_option_words(command.command_line.options);
    for (const char* more : {command.command_line.own, kind_options(command.kind), "--help"}) {
        // The command's own words go through the same expansion, so "site" would work there too.
        const std::vector<std::string> extra = registry_option_words(more);
        words.insert(words.end(), extra.begin(), extra.end());
    }
    std::vector<std::string> unique;
    for (const std::string& word : words) {
        // Keeps the first occurrence and drops later ones, which preserves the order; sorting to
        // find repeats would lose it.
        if (std::find(unique.begin(), unique.end(), word) == unique.end()) {
            unique.push_back(word);
        }
    }
    return unique;
}

std::vector<const OptionHelp*> options_of(const CommandSpec& command) {
    // --help is among these words but has no table entry, so it is accepted without being listed.
    const std::vector<std::string> accepted = accepted_option_words(command);
    std::vector<const OptionHelp*> entries;
    for (const OptionHelp& entry : OPTIONS) {
        // The kind is tested before the words: a graph accepts --out, and without this test it
        // would also show the movies' --out entry with its frames and directory.
        if ((entry.kinds & kind_bit(command.kind)) == 0) {
            continue;
        }
        for (const std::string& word : words_of(entry.options)) {
            // One accepted word is enough to show the whole entry, so options described together
            // appear together.
            if (std::find(accepted.begin(), accepted.end(), word) != accepted.end()) {
                entries.push_back(&entry);
                // Without leaving the loop here, a command that takes both --from and --to would
                // list their shared entry twice.
                break;
            }
        }
    }
    return entries;
}

std::string option_help_lines(const OptionHelp& entry) {
    std::string text = std::string("  ") + entry.synopsis;
    std::size_t column = text.size();
    // `text` and `column` must change together, as the wrapping below relies on `column` being the
    // length of the current line.
    const auto new_line = [&] {
        text += "\n" + std::string(SUMMARY_COLUMN, ' ');
        column = SUMMARY_COLUMN;
    };
    // At least one blank must separate the columns. "  --year Y" has 10 characters and gets 26
    // blanks; a synopsis that reaches column 36 with its indent puts the summary on the next line.
    if (column + 1 > SUMMARY_COLUMN) {
        new_line();
    } else {
        text += std::string(SUMMARY_COLUMN - column, ' ');
        column = SUMMARY_COLUMN;
    }
    bool first = true;
    for (const std::string& word : words_of(entry.summary)) {
        // The 1 is the blank before the word. From column 70 a word of 8 characters ends at 79 and
        // stays; one of 9 wraps. The first word of a line is never wrapped, so a word too long for
        // the column gets a line of its own.
        if (!first && column + 1 + word.size() > LINE_WIDTH) {
            new_line();
            // The next word opens the new line and must not have a blank before it.
            first = true;
        }
        if (!first) {
            text += ' ';
            ++column;
        }
        text += word;
        column += word.size();
        first = false;
    }
    return text + "\n";
}

// Each text starts with a blank so that callers can append it directly after "[options]". The
// words repeat those of kind_options by hand, so a new output option has to go into both.
std::string output_synopsis(CommandKind kind) {
    switch (kind) {
    case CommandKind::report:
        return " [--format text|csv|json|ics | --pdf F.pdf]";
    case CommandKind::graph:
        return " --out F.png|F.svg|F.pdf|- [--size WxH]";
    case CommandKind::movie:
        return " --frames N --out DIR|- [--size WxH]";
    case CommandKind::action:
        break;
    }
    return "";
}

}  // namespace obk
