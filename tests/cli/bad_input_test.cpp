// Every option of every sub-command with a bad value: one line on standard
// error that names the option (and, where there is one, the range it
// takes), status 2, nothing on standard output and no file written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/scratch.h"

namespace {

namespace fs = std::filesystem;

// "@" in a row's words stands for a file or folder in the run's scratch
// folder; "NY" for a typed-in site.
const std::vector<std::string> NEW_YORK = {"--lat",     "40:42:51N", "--lon",
                                           "74:00:23W", "--tz",      "-5"};

// One refused command line. The words start at the sub-command, and the shorthand ones are
// expanded by the test before the program runs.
struct Case {
    std::vector<std::string> args;
    // Searched for as a substring, so a row may stop early where the rest of the text is of no
    // interest, as "--year: Year must be" does. It has to be long enough to tell the intended
    // refusal from another one about the same option.
    const char* message;  // a part of the one line on standard error
};

// Rows usually carry the other options their command needs, such as an output path or a site, so
// that the complaint is about the intended word and not about something absent. Many values lie
// just past a limit: 999 and 3001 for years from 1000 to 3000, 10001 for pixels, 100001 for
// frames. Limits depend on the command: year 3001 is refused for the sunrise graph, while the
// binary-star movie takes years up to 32000 and so is tried with 32001. Where --pdf or --out is
// followed by --year, the next option must not be swallowed as the file name.
const Case CASES[] = {
    // Years and their order.
    {{"report", "easter", "--year", "99999"}, "--year: Year must be between 1000 and 3000"},
    {{"report", "easter", "--year", "999"}, "--year: Year must be between 1000 and 3000"},
    {{"report", "easter", "--year", "20x4"}, "--year: Invalid number"},
    {{"report", "easter", "--from", "3001"}, "--from: Year must be between 1000 and 3000"},
    {{"report", "easter", "--from", "2000", "--to", "3001"},
     "--to: Year must be between 1000 and 3000"},
    {{"report", "seasons", "--from", "2025", "--to", "2024", "NY"},
     "--to: Stop year cannot be less than start year"},
    {{"graph", "sunrise", "--year", "3001", "--out", "@.png", "NY"},
     "--year: Year must be between 1000 and 3000"},
    {{"movie", "binary-star", "--year", "32001", "--frames", "1", "--out", "@"},
     "--year: Year must be between -4000 and 32000"},
    // Months and month ranges.
    {{"report", "calendar", "--month", "13", "NY"}, "--month: Month must be between 1 and 12"},
    {{"report", "calendar", "--months", "0-3", "NY"}, "--months: Month must be between 1 and 12"},
    {{"report", "calendar", "--months", "5-3", "NY"},
     "--months: Stop month cannot be less than start month"},
    {{"report", "conj-opp", "--months", "5-3", "NY"},
     "--months: Stop month cannot be less than start month"},
    {{"report", "calendar", "--months", "1-2-3", "NY"}, "--months: Invalid number"},
    {{"report", "calendar", "--month", "3", "--months", "3-4", "NY"}, "give one of them"},
    {{"graph", "moon-illumination", "--month", "13", "--out", "@.png", "NY"},
     "--month: Month must be between 1 and 12"},
    {{"graph", "moon-illumination", "--months", "1-3", "--out", "@.png", "NY"},
     "--months: this graph shows one month"},
    // Dates and times.
    {{"movie", "day-night", "--date", "2024-02-30", "--frames", "1", "--out", "@", "NY"},
     "--date: Invalid date"},
    {{"movie", "day-night", "--date", "2024-13-01", "--frames", "1", "--out", "@", "NY"},
     "--date: Month must be between 1 and 12"},
    {{"movie", "jupiter-top", "--date", "0999-01-01", "--frames", "1", "--out", "@", "NY"},
     "--date: Year must be between"},
    {{"movie", "day-night", "--date", "20240101", "--frames", "1", "--out", "@", "NY"},
     "--date: expected YYYY-MM-DD"},
    {{"movie", "day-night", "--time", "24:00", "--frames", "1", "--out", "@", "NY"},
     "--time: Hours must be between 0 and 23"},
    {{"movie", "planetarium", "--time", "12:60", "--frames", "1", "--out", "@", "NY"},
     "--time: Minutes must be between 0 and 59"},
    {{"movie", "day-night", "--time", "1200", "--frames", "1", "--out", "@", "NY"},
     "--time: expected HH:MM"},
    // Latitude and longitude.
    {{"report", "seasons", "--lat", "91N", "--lon", "0E", "--tz", "0"},
     "--lat: Latitude must be between 0\xC2\xB0 and 90\xC2\xB0"},
    {{"report", "seasons", "--lat", "-40N", "--lon", "0E", "--tz", "0"},
     "--lat: Invalid number (degrees from 0 to 90"},
    {{"report", "seasons", "--lat", "0x28", "--lon", "0E", "--tz", "0"}, "--lat: Invalid number"},
    {{"report", "seasons", "--lat", "--40", "--lon", "0E", "--tz", "0"}, "--lat: Invalid number"},
    {{"report", "seasons", "--lat", "40:61N", "--lon", "0E", "--tz", "0"},
     "--lat: Minutes must be between 0 and 59"},
    {{"report", "seasons", "--lat", "40N", "--lon", "181E", "--tz", "0"},
     "--lon: Longitude must be between 0\xC2\xB0 and 180\xC2\xB0"},
    {{"report", "seasons", "--lat", "40N", "--lon", "+74W", "--tz", "0"},
     "--lon: Invalid number (degrees from 0 to 180"},
    {{"report", "seasons", "--lat", "40N", "--tz", "0"}, "--lat, --lon and --tz together"},
    {{"graph", "sunrise", "--lat", "70N", "--lon", "0E", "--tz", "0", "--out", "@.png"},
     "--lat: Latitude cannot be greater than 60"},
    // Time zones, hours and names.
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "13"},
     "--tz: Time zone must be between -12 and 12 hours"},
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "0x5"},
     "--tz: Invalid number (hours from -12 to 12, or a zone name"},
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "Mars/Olympus"},
     "--tz: Unknown time zone \"Mars/Olympus\""},
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "0", "--dst"},
     "--dst needs a city (--site) or a zone (--tz ZONE)"},
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "0", "--elev", "9000"},
     "--elev: Elevation must be between -400 and 8900"},
    {{"report", "seasons", "--lat", "40N", "--lon", "0E", "--tz", "0", "--name",
      "a name of more than twenty"},
     "--name: a site name has at most 20 characters"},
    // Sites.
    {{"report", "seasons", "--site", "atlantis"}, "--site: unknown city \"atlantis\""},
    {{"report", "seasons", "--site", "Paris", "--lat", "40N", "--lon", "0E", "--tz", "0"},
     "--site and --lat/--lon cannot be used together"},
    // Formats and output paths.
    {{"report", "seasons", "--format", "xml", "NY"}, "--format: \"xml\" is not one of text, csv"},
    {{"report", "introduction", "--format", "ics"}, "--format ics is for the reports of events"},
    {{"report", "seasons", "--pdf", "--year", "2024", "NY"}, "--pdf needs a file name"},
    {{"report", "seasons", "--year", "5000", "--pdf", "@.pdf", "NY"}, "--year: Year must be"},
    {{"graph", "sunrise", "--year", "2024", "--out", "@.txt", "NY"},
     "--out names a .png, .svg or .pdf file or -"},
    {{"graph", "sunrise", "--year", "2024", "NY"}, "--out FILE.png is required"},
    {{"graph", "sunrise", "--out", "--year", "2024", "NY"}, "--out needs a value"},
    {{"movie", "day-night", "--frames", "1", "NY"}, "--out DIR is required"},
    {{"movie", "day-night", "--frames", "2", "--out", "-", "NY"},
     "--out - writes one frame to standard output"},
    // Sizes, frame counts and steps.
    {{"graph", "sunrise", "--size", "0x10", "--out", "@.png", "NY"},
     "--size wants WIDTHxHEIGHT in pixels (1 to 10000)"},
    {{"graph", "sunrise", "--size", "10001x10", "--out", "@.png", "NY"},
     "--size wants WIDTHxHEIGHT in pixels (1 to 10000)"},
    {{"movie", "day-night", "--size", "big", "--frames", "1", "--out", "@", "NY"},
     "--size wants WIDTHxHEIGHT"},
    {{"movie", "day-night", "--frames", "0", "--out", "@", "NY"},
     "--frames wants a number of frames from 1 to 100000"},
    {{"movie", "day-night", "--frames", "100001", "--out", "@", "NY"},
     "--frames wants a number of frames from 1 to 100000"},
    {{"movie", "day-night", "--out", "@", "NY"}, "--frames N is required"},
    {{"movie", "day-night", "--step", "5", "--frames", "1", "--out", "@", "NY"},
     "--step wants 0 (real time)"},
    // Speeds, view angles, bodies.
    {{"movie", "jupiter-side", "--speed", "99999", "--frames", "1", "--out", "@", "NY"},
     "--speed: Time speed must be between -64 and 64"},
    {{"movie", "ecliptic-top", "--view-angle", "4", "--frames", "1", "--out", "@", "NY"},
     "--view-angle: View angle must be between 5\xC2\xB0 and 90\xC2\xB0"},
    {{"movie", "binary-star", "--star", "Vega", "--frames", "1", "--out", "@"},
     "--star: Select a binary star"},
    {{"movie", "planetarium", "--track", "vulcan", "--frames", "1", "--out", "@", "NY"},
     "--track wants sun, moon"},
    {{"movie", "planetarium", "--objects", "comets", "--frames", "1", "--out", "@", "NY"},
     "--objects wants a list of sun-moon, planets and stars"},
    {{"movie", "planetarium", "--turbo", "--frames", "1", "--out", "@", "NY"},
     "--turbo: Turbo mode requires"},
    {{"movie", "ecliptic-top", "--planets", "moon", "--frames", "1", "--out", "@", "NY"},
     "--planets: the ecliptic views show the Earth to Pluto"},
    {{"graph", "planet-orbit", "--planets", "Vulcan", "--out", "@.png"},
     "--planets: no body named \"Vulcan\""},
    {{"graph", "planet-angle", "--main", "Earth", "--out", "@.png", "NY"},
     "--main: no planet named \"Earth\" (Mercury to Pluto)"},
    {{"graph", "jupiter-moons", "--moons", "Titan", "--out", "@.png", "NY"},
     "--moons: no moon named \"Titan\""},
    {{"report", "easter", "--intl", "sdecimal"}, "--intl: expected KEY=VALUE"},
    // Unknown, missing, misplaced and repeated options.
    {{"report", "easter", "--bogus", "1"}, "unknown option --bogus"},
    {{"report", "easter", "--year"}, "--year needs a value"},
    {{"report", "easter", "2024"}, "unexpected argument \"2024\""},
    {{"report", "easter", "--month", "3"}, "--month does not apply to this report"},
    {{"graph", "sunrise", "--main", "Mars", "--out", "@.png", "NY"},
     "--main does not apply to this graph"},
    {{"movie", "day-night", "--speed", "3", "--frames", "1", "--out", "@", "NY"},
     "--speed does not apply to this movie"},
    {{"report", "easter", "--year", "2024", "--year", "2025"}, "--year is given more than once"},
    {{"graph", "sunrise", "--out", "@.png", "--out", "@.svg", "NY"},
     "--out is given more than once"},
    {{"movie", "day-night", "--frames", "1", "--frames", "2", "--out", "@", "NY"},
     "--frames is given more than once"},
    {{"report", "nonsense"}, "unknown report \"nonsense\""},
    {{"graph", "nonsense"}, "unknown graph \"nonsense\""},
    {{"movie", "nonsense"}, "unknown movie \"nonsense\""},
    {{"--bogus"}, "unknown option '--bogus'"},
};

// Each row is expanded, run as a real process and judged by its status, both output streams and
// the folder it could have written to. For example, graph sunrise --year 3001 --out @.png NY
// becomes twelve words: the first five unchanged, then the path of result.png in the scratch
// folder, then the six words of the site. The checks are expectations and not assertions, so one
// wrong row still reports all its failures and the rows after it still run.
TEST(BadInput, OneLineStatusTwoAndNothingWritten) {
    for (const Case& c : CASES) {
        // Made anew inside the loop, because the last check wants an empty folder: a file left
        // behind by one row would otherwise be blamed on the rows after it.
        const obk::testing::ScratchDir folder("orbisk_bad_input");
        // Only a path is formed here and nothing is created, so whatever turns up in the folder
        // later comes from the program. A graph or report gets it with an extension, a movie gets
        // it bare as the folder for its frames.
        const std::string target = (folder / "result").string();
        std::vector<std::string> args;
        // Keeps the row as written in the table, with NY and @ unexpanded, so that a failure can
        // be found there by its words.
        std::string shown;
        for (const std::string& word : c.args) {
            shown += word + " ";
            // The whole word has to match, so a value that merely contains these letters is passed
            // on as it is. One word of the row turns into six arguments here: latitude, longitude
            // and time zone, each followed by its value.
            if (word == "NY") {
                args.insert(args.end(), NEW_YORK.begin(), NEW_YORK.end());
            } else if (word[0] == '@') {
                // What follows the @ is appended to the path: "@.svg" gives result.svg, and a lone
                // "@" gives plain result, since substr(1) of a one-character string is empty.
                args.push_back(target + word.substr(1));
            } else {
                // Also the way of the single "-" after --out, which must reach the program
                // unchanged because it stands for standard output.
                args.push_back(word);
            }
        }
        // Set before the run so that it covers every check below; the trace ends with this pass of
        // the loop.
        SCOPED_TRACE(shown);
        const obk::testing::ProgramRun run = obk::testing::run_orbisk(args);
        EXPECT_EQ(run.status, 2) << run.err;
        // Matters most for the row that asks for two frames on standard output: the refusal has to
        // come before any image data is sent.
        EXPECT_EQ(run.bytes, "");
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // for a prefix. The line must open with the program's name, and the message is looked for
        // separately.
        EXPECT_EQ(run.err.rfind("orbisk", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One newline in all, together with the next check that it is the last character, means
        // exactly one complete line. A usage text after the message, or a second complaint about
        // the same command line, would fail here.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.back(), '\n');
        // Looks at the folder itself and not just at the target path, so a temporary file under
        // another name, or an empty folder made for a movie's frames, also counts as written. It
        // has to run while the scratch folder object is still alive, within this pass of the loop.
        EXPECT_TRUE(fs::is_empty(folder.path())) << "a file was written";
    }
}

}  // namespace
