// The command registry as the workbench reads it: every graph command draws
// the graph its menu item and its command-line name say, every command of
// the menus is in the registry, and the usage text lists every command-line
// name.
#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "desktop/headless/recording.h"
#include "shell/command_line_usage.h"
#include "shell/command_registry.h"
#include "shell_fixture.h"

namespace obk::testing {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, and the
// titles hold bytes above 127 such as the degree sign 0xB0.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The words of `text` in small letters, split at blanks and hyphens, with
// the menu's mnemonic marks, dots and the key after a tab dropped.
std::vector<std::string> words_of(std::string text) {
    // Without a tab, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\t'));
    std::string cleaned;
    for (char c : text) {
        // A hyphen must part two words, so it becomes a blank, while the marks vanish without one
        // and the letters around them close up: "Di&stance..." becomes "Distance", and
        // "Planet-Sun" becomes "Planet Sun".
        if (c == '-') {
            cleaned += ' ';
        } else if (c != '&' && c != '.' && c != ',') {
            cleaned += c;
        }
    }
    std::vector<std::string> words;
    std::istringstream in(lower(cleaned));
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// A word of a name stands for a word of a title when one begins the other
// or both begin alike for five letters: "illum" for "illuminated",
// "illumination" for "illuminated", "moon" for "moons".
bool stands_for(const std::string& word, const std::string& title_word) {
    // The comparison stops at the end of the shorter word, which keeps both indexes in range.
    const std::size_t shorter = std::min(word.size(), title_word.size());
    std::size_t common = 0;
    while (common < shorter && word[common] == title_word[common]) {
        ++common;
    }
    // "illumination" and "illuminated" share nine letters, so they match although neither begins
    // the other. "sun" against "sunrise" matches because the whole shorter word is used up. An
    // empty word would match everything, but words_of() yields none.
    return common == shorter || common >= 5;
}

// True when every word of `name` stands for some word of `title`.
bool name_says(const std::string& name, const std::string& title) {
    // Word order and extra title words do not count. The first name word without a partner decides
    // the answer, and a name without words would give true, so callers check separately that there
    // is something to compare.
    const std::vector<std::string> title_words = words_of(title);
    for (const std::string& word : words_of(name)) {
        if (std::none_of(title_words.begin(), title_words.end(),
                         [&](const std::string& t) { return stands_for(word, t); })) {
            return false;
        }
    }
    return true;
}

// The false rows show that one shared word is not enough: in "sun-angle" the word "sun" begins
// "sunrise", but "angle" finds no partner in the sunrise title, so the name is turned down.
TEST(NameSays, MatchesAbbreviationsAndTellsGraphsApart) {
    struct Case {
        const char* name;
        const char* title;
        bool says;
    };
    const Case cases[] = {
        {"Day &Length...", "Day Length Graph for 2024 (New York N)", true},
        {"day-length", "Day Length Graph for 2024 (New York N)", true},
        {"Day &Length...", "Sun Angle Graph for 2024 (New York N)", false},
        {"day-length", "Sun Angle Graph for 2024 (New York N)", false},
        {"Planet Illum. &Frac...", "Planet Illuminated Fraction Graph for 2024", true},
        {"planet-illumination", "Planet Illuminated Fraction Graph for 2024", true},
        {"Planet Di&stance...", "Planet-Sun Distance Graph for 2024", true},
        {"sun-angle", "Sunrise Graph for 2024 (New York N)", false},
        {"Moon An&gular Speed...", "Moon Illuminated Fraction Graph for March 2024", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(name_says(c.name, c.title), c.says) << c.name << " / " << c.title;
    }
}

// Adds to the shell fixture a fixed site and a way to read back the title a graph command draws,
// so that the tests compare names with real output and not with another table.
class RegistryTest : public ShellTest {
protected:
    // The title a graph command draws on the workbench: the registry's
    // command run as the menu runs it, its dialog confirmed with the year
    // (and the month where the dialog asks for one); then the shell's
    // drawing of the graph it now shows, as painting draws it, recorded.
    std::string workbench_title(const CommandSpec& graph) {
        // The rows are used in order, the year first and the month second, and each row also gives
        // the control to type into. Row 0 is read unchecked, so the command must have a non-empty
        // table.
        const std::span<const FieldCheck> table = validation_table(graph);
        // The script has to be queued before the command, since the dialog opens and closes inside
        // it. The span is captured by value, which copies only its pointer and size.
        desk.queue_dialog_script([table](HeadlessDialog& d) {
            d.type_text(table[0].control, "2024");
            if (table.size() > 1) {
                d.type_text(table[1].control, "3");
            }
            d.press(DIALOG_OK);
        });
        command(graph.number);
        // Had the dialog refused the typed values, the command would not have become the current
        // one, and the drawing below would be of something else.
        EXPECT_EQ(shell().current_command, graph.number);
        RecordingContext recording(Size{CLIENT_W, CLIENT_H});
        DrawSurface surface{recording};
        // The mapping has to be set before the drawing, because draw_graph() works on the surface
        // as it finds it.
        map_surface(surface, MAP_LOGICAL, CLIENT_W, CLIENT_H, true);
        draw_graph(shell().current_command, surface);
        std::string title;
        for (const DrawCall& call : recording.calls_of(DrawOp::text_out)) {
            // Other texts of the drawing, lacking "Graph for", are passed over. With no title at
            // all the result is empty, which the caller has to check; a second title fails here.
            if (call.text.find("Graph for") != std::string::npos) {
                EXPECT_TRUE(title.empty()) << "two titles: " << title << " / " << call.text;
                title = call.text;
            }
        }
        return title;
    }

    void open_site_window() {
        open_window();
        shell().location = new_york();
    }

    static Location new_york() {
        Location site;
        std::snprintf(site.name, sizeof site.name, "%s", "New York");
        // Below the 60 degrees above which the sun shadow and sunrise commands refuse to run, so
        // that every graph can be drawn for this site.
        site.latitude = 40.7;
        site.lat_hemisphere = LAT_NORTH;
        // The longitude is a plain magnitude with its side in the hemisphere field, whereas the
        // time zone carries its own sign.
        site.longitude = 74.0;
        site.lon_hemisphere = LON_WEST;
        site.time_zone = -5.0;
        return site;
    }
};

TEST_F(RegistryTest, EveryGraphCommandDrawsTheGraphItsNamesSay) {
    open_site_window();
    int graphs = 0;
    for (const CommandSpec& command : command_registry()) {
        if (command.kind != CommandKind::graph) {
            continue;
        }
        // Counted so that a registry without graphs cannot pass by skipping the whole loop. The
        // expected total has to change with every graph added or removed.
        ++graphs;
        SCOPED_TRACE(command.menu_text);
        const std::string title = workbench_title(command);
        ASSERT_FALSE(title.empty()) << "command " << command.number << " drew no title";
        EXPECT_NE(title.find("2024"), std::string::npos) << title;
        EXPECT_TRUE(name_says(command.menu_text, title))
            << "menu item \"" << command.menu_text << "\" drew \"" << title << "\"";
        // This has to stop the test, because name_says() would build a string from the null
        // pointer.
        ASSERT_NE(command.command_line.name, nullptr);
        EXPECT_TRUE(name_says(command.command_line.name, title))
            << "orbisk graph " << command.command_line.name << " draws \"" << title << "\"";
    }
    EXPECT_EQ(graphs, 14);
}

TEST_F(RegistryTest, DayLengthTitleNamesTheYearAndTheLatitude) {
    open_site_window();
    const CommandSpec* day_length = find_command(CommandKind::graph, "day-length");
    ASSERT_NE(day_length, nullptr);
    // 40.7 degrees, the degree sign in ISO 8859-1.
    EXPECT_EQ(workbench_title(*day_length), "Day Length Graph for 2024 ( 40\xB0"
                                            "42'00\" N)");
}

TEST(Registry, NumbersAndCommandLineNamesAreUniquePerKind) {
    std::set<int> numbers;
    std::set<std::pair<int, std::string>> names;
    for (const CommandSpec& command : command_registry()) {
        // The insert reports false in second when the number is already there.
        EXPECT_TRUE(numbers.insert(command.number).second) << command.number;
        if (command.command_line.name != nullptr) {
            // The key pairs the kind with the name, so the same name under two kinds would pass
            // here.
            EXPECT_TRUE(
                names.emplace(static_cast<int>(command.kind), command.command_line.name).second)
                << command.command_line.name;
            // Addresses are compared, so the lookup must return the registry's own entry and not
            // an equal one.
            EXPECT_EQ(find_command(command.kind, command.command_line.name), &command);
        }
        EXPECT_EQ(find_command(command.number), &command);
    }
    EXPECT_EQ(find_command(999), nullptr);
    EXPECT_EQ(find_command(CommandKind::graph, "calendar"), nullptr);  // a report
}

TEST(Registry, EachKindHasWhatItRuns) {
    for (const CommandSpec& command : command_registry()) {
        SCOPED_TRACE(command.number);
        switch (command.kind) {
        case CommandKind::report:
            // The Almanac runs the other reports' sections.
            EXPECT_EQ(command.report == nullptr, command.number == ALMANAC_COMMAND);
            break;
        case CommandKind::graph:
            EXPECT_NE(command.graph, nullptr);
            EXPECT_TRUE(command.dialog.has_value());
            // workbench_title() depends on this when it reads the first row.
            EXPECT_FALSE(validation_table(command).empty());
            break;
        case CommandKind::movie:
            EXPECT_TRUE(command.dialog.has_value());
            // Only the planetarium has no drawing; nor a command-line name.
            EXPECT_EQ(command.tick == nullptr, command.command_line.name == nullptr);
            break;
        case CommandKind::action:
            EXPECT_NE(command.action, nullptr);
            EXPECT_EQ(command.command_line.name, nullptr);
            break;
        }
    }
}

TEST(Registry, EveryMenuItemIsACommandOfTheRegistryWithItsText) {
    int items = 0;
    for (const MenuPopupSpec& popup : menu_resource()) {
        for (const MenuItemSpec& item : popup.items) {
            if (item.separator) {
                continue;
            }
            ++items;
            const CommandSpec* command = find_command(item.command);
            // Stops the test before the pointer is used for the text.
            ASSERT_NE(command, nullptr) << item.command;
            EXPECT_EQ(item.text, command->menu_text);
            EXPECT_FALSE(item.text.empty()) << item.command;
        }
    }
    // Every item was found in the registry above, so equal counts mean that no command lacks an
    // item, as long as no command is on the menus twice.
    EXPECT_EQ(items, static_cast<int>(command_registry().size()));
}

TEST(Registry, ValidationTablesAreTheDialogs) {
    const CommandSpec* calendar = find_command(CommandKind::report, "calendar");
    ASSERT_NE(calendar, nullptr);
    const std::span<const FieldCheck> table = validation_table(*calendar);
    ASSERT_EQ(table.size(), YEAR_MR_CHECKS.size());
    // The same address shows that the lookup hands out the dialog's own table, not a copy that
    // could drift from it.
    EXPECT_EQ(table.data(), YEAR_MR_CHECKS.data());
    EXPECT_EQ(table[0].minimum, 1000);
    EXPECT_EQ(table[0].maximum, 3000);
    const CommandSpec* introduction = find_command(CommandKind::report, "introduction");
    ASSERT_NE(introduction, nullptr);
    // A command with no fields to check gets an empty span, so callers must look at the size
    // before they read a row.
    EXPECT_TRUE(validation_table(*introduction).empty());
}

TEST(Usage, ListsEveryCommandLineNameOnceInLinesOfEightyColumns) {
    const std::string usage = command_line_usage();
    std::istringstream lines(usage);
    std::string line;
    std::vector<std::string> words;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), USAGE_WIDTH) << line;
        std::istringstream in(line);
        std::string word;
        // Splitting at blanks makes the count below one of whole words, so a name inside a longer
        // word is not counted.
        while (in >> word) {
            words.push_back(word);
        }
    }
    for (CommandKind kind : {CommandKind::report, CommandKind::graph, CommandKind::movie}) {
        for (const std::string& name : command_line_names(kind)) {
            // The words of all kinds are in one list, so a name used by two kinds would count
            // twice and fail here, although the uniqueness test lets it pass.
            EXPECT_EQ(std::count(words.begin(), words.end(), name), 1) << name;
        }
    }
    // Pins the layout as well: names with the same options stand together before one bracketed
    // list, and a continued line is indented by two blanks.
    EXPECT_NE(usage.find("\nGraphs: jupiter-moons (--year --month [--moons] [--no-numbers])\n"
                         "  equation-of-time day-length sun-angle sun-shadow sunrise (--year)\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("Reports: introduction calendar seasons easter"), std::string::npos);
    EXPECT_NE(usage.find("--intl KEY=VALUE"), std::string::npos);
}

}  // namespace
}  // namespace obk::testing
