// The help document beside the program: a page for every topic the program
// opens (menu commands, dialogs, the Help menu's keywords), links that lead
// somewhere, pages well-formed enough for the help viewer; and the About
// box with the program icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch.h"
#include "desktop/headless/headless.h"
#include "desktop/headless/recording.h"
#include "dialogs/command_dialogs.h"
#include "dialogs/templates.h"
#include "drawing/colors.h"
#include "location/set_location_dialog.h"
#include "shell/command_dispatch.h"
#include "shell/help_and_about.h"
#include "shell/main_window.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

// Pages are checked in the data directory itself; only TheBuildPutsTheDocumentBesideTheProgram
// looks at the copies beside the program.
const fs::path HELP_DIR = fs::path(ORBISK_DATA_DIR) / "help";

// Reads the bytes unchanged, since binary mode keeps line ends as stored. A file that cannot be
// opened gives an empty string rather than an error, so a missing file shows up as a failed search
// or comparison in the caller.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes the .html files directly in HELP_DIR, without going into subdirectories. The order of a
// directory_iterator is unspecified, so the list is sorted to report failures in the same order on
// every machine.
std::vector<fs::path> help_pages() {
    std::vector<fs::path> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(HELP_DIR)) {
        if (entry.path().extension() == ".html") {
            pages.push_back(entry.path());
        }
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file the help viewer shows for a request: the index, a keyword, a
// context number or the page about using help.
std::string page_of(const HelpRecord& request) {
    // A keyword and a context number both become a file name: keyword "keys" gives "keys.html",
    // context 1005 gives "1005.html".
    switch (request.command) {
    case HelpCommand::index:
        return "index.html";
    case HelpCommand::keyword:
        return request.keyword + ".html";
    case HelpCommand::context:
        return std::to_string(request.context) + ".html";
    case HelpCommand::help_on_help:
        return "help.html";
    case HelpCommand::quit:
        break;
    }
    return "";
}

// Installs a headless desktop that records help requests instead of showing them, so a test can
// trigger help and then ask last_page() which file the viewer would open.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        // Set after reset_shell_state(), so the reset cannot undo it.
        shell().help_file_path = program_file_path("obk.hlp");
    }
    void TearDown() override {
        reset_help();
        reset_shell_state();
        // Done last: the desktop is a member of the fixture and is destroyed after TearDown, so
        // the global pointer must not outlive it.
        set_desktop(nullptr);
    }

    // The page the last help request asked for.
    std::string last_page() const {
        if (desk.help_requests().empty()) {
            // Names no page, so a file check on it fails and the message shows that help was not
            // requested.
            return "<no help request>";
        }
        return page_of(desk.help_requests().back());
    }

    // GoogleTest builds a new fixture for each test, so the list of requests starts empty every
    // time.
    HeadlessDesktop desk;
};

// ------------------------------------------------------------- topics

TEST_F(HelpTest, EveryMenuCommandWithAContextHasItsPage) {
    // A set, because several commands may share one topic.
    std::set<int> contexts;
    for (int command = 0; command < 200; ++command) {
        int context = help_context_of(command);
        // -1 marks a command number without a help topic, including numbers in the range that no
        // menu uses.
        if (context == -1) {
            continue;
        }
        contexts.insert(context);
        EXPECT_TRUE(fs::exists(HELP_DIR / (std::to_string(context) + ".html")))
            << "command " << command << " opens topic " << context;
    }
    // Guards the loop above: if help_context_of answered -1 for every number, no page would have
    // been checked and the test would pass for nothing.
    EXPECT_FALSE(contexts.empty());
}

TEST_F(HelpTest, TheHelpMenuOpensExistingPages) {
    for (int command : {31, 32, 33, 35}) {
        run_command(command);
        std::string page = last_page();
        EXPECT_TRUE(fs::exists(HELP_DIR / page)) << "Help command " << command << ": " << page;
    }
}

TEST_F(HelpTest, F1InEveryDialogOpensAnExistingPage) {
    struct Case {
        std::string name;
        const DialogTemplate* dialog;
        DialogProc procedure;
    };
    std::vector<Case> cases = {
        {"DIAL_ABOUT", &about_template(), DIAL_ABOUT},
        {"DIAL_SET_LOCATION", &set_location_template(), DIAL_SET_LOCATION},
        {"DIAL_ASSIGN_COLORS", &assign_colors_template(), DIAL_ASSIGN_COLORS},
    };
    // Entry i must belong to the dialog with CommandDialog value i, because the loop below pairs
    // template and procedure by index alone. A new command dialog needs its procedure at the same
    // position here; a short list would compile and leave empty procedures at the end.
    const DialogProc procedures[COMMAND_DIALOG_COUNT] = {
        DIAL_YEAR,         DIAL_YEAR_MONTH,     DIAL_YEAR_MR,  DIAL_YEAR_RANGE, DIAL_PLANETS,
        DIAL_PLANET_ANGLE, DIAL_PLANET_APSIDES, DIAL_JM_GRAPH, DIAL_DN_MOVIE,   DIAL_EC_MOVIES,
        DIAL_JM_MOVIES,    DIAL_PL_MOVIE,       DIAL_BS_MOVIE};
    for (int i = 0; i < COMMAND_DIALOG_COUNT; ++i) {
        const DialogTemplate& t = command_dialog_template(static_cast<CommandDialog>(i));
        // Only the address is stored, so the template has to live on after this loop body.
        cases.push_back({t.name, &t, procedures[i]});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up over all the dialogs. Comparing with the count taken before shows that
        // this dialog made exactly one request, so last_page() below is its own and not the
        // previous dialog's.
        std::size_t before = desk.help_requests().size();
        HeadlessDialog dialog(desk, *c.dialog, c.procedure);
        dialog.request_help();
        ASSERT_EQ(desk.help_requests().size(), before + 1);
        EXPECT_EQ(desk.help_requests().back().command, HelpCommand::context);
        EXPECT_TRUE(fs::exists(HELP_DIR / last_page())) << last_page();
    }
}

TEST_F(HelpTest, TheContentsLinkEveryTopicOfTheMenus) {
    const std::string index = read_file(HELP_DIR / "index.html");
    for (int command = 0; command < 200; ++command) {
        int context = help_context_of(command);
        if (context != -1) {
            // The opening quote is part of the search, so topic 5 is not found inside
            // href="1005.html". The links in the index must therefore be written exactly like
            // this, in lower case and without spaces around the equals sign.
            EXPECT_NE(index.find("href=\"" + std::to_string(context) + ".html\""),
                      std::string::npos)
                << "topic " << context;
        }
    }
    for (const char* page : {"keys.html", "commands.html", "1005.html", "101.html"}) {
        EXPECT_NE(index.find(std::string("href=\"") + page + "\""), std::string::npos) << page;
    }
}

// ---------------------------------------------------------- the pages

// Every href and src of every page names a page of the document (or an
// anchor on one); nothing points outside it.
TEST_F(HelpTest, EveryLinkLeadsToAPageOrAnchorOfTheDocument) {
    // Group 2 is the value; only values in double quotes are seen. The raw string needs its own
    // delimiter because the pattern contains a parenthesis followed by a quote, which would end a
    // plain one.
    const std::regex attribute(R"re(\b(href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    const std::regex anchor_name(R"re(\b(name|id)\s*=\s*"([^"]*)")re", std::regex::icase);
    // Anchors of every page are collected before any link is checked, since a link may point to a
    // page that comes later in the list.
    std::map<std::string, std::set<std::string>> anchors;
    for (const fs::path& page : help_pages()) {
        // The regex iterators point into this string, so it must be a named variable that lives as
        // long as the loop.
        const std::string text = read_file(page);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), anchor_name);
             it != std::sregex_iterator(); ++it) {
            anchors[page.filename().string()].insert((*it)[2]);
        }
    }
    for (const fs::path& page : help_pages()) {
        const std::string text = read_file(page);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute);
             it != std::sregex_iterator(); ++it) {
            std::string target = (*it)[2];
            SCOPED_TRACE(page.filename().string() + " -> " + target);
            ASSERT_FALSE(target.empty());
            // A colon would mean a scheme such as http: or mailto:.
            EXPECT_EQ(target.find(':'), std::string::npos) << "points outside the document";
            // "keys.html#top" splits into file "keys.html" and fragment "top"; without a # the
            // whole target is the file.
            std::string file = target.substr(0, target.find('#'));
            std::string fragment =
                target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
            // A target such as "#top" refers to the page it stands on.
            if (file.empty()) {
                file = page.filename().string();
            }
            EXPECT_EQ(file.find('/'), std::string::npos);
            EXPECT_TRUE(fs::exists(HELP_DIR / file));
            if (!fragment.empty()) {
                // A page without anchors gets an empty set from operator[], so the count is 0 and
                // the link is reported.
                EXPECT_TRUE(anchors[file].count(fragment) == 1) << "no anchor " << fragment;
            }
        }
    }
}

// The tags a page opens are closed in order, so the viewer lays it out as
// written; a page has a title and a heading, and no scripts or styles that
// fetch anything.
TEST_F(HelpTest, PagesAreBalancedHtmlWithTitleAndHeading) {
    // These elements have no end tag, so they never go on the stack of open tags.
    const std::set<std::string> empty_elements = {"br",    "hr",  "meta", "img",  "link",
                                                  "input", "col", "area", "base", "param"};
    // Group 1 is the slash of an end tag, group 2 the name. A letter must follow, so a doctype
    // line is not taken for a tag.
    const std::regex tag(R"(<(/?)([A-Za-z][A-Za-z0-9]*)([^>]*)>)");
    for (const fs::path& page : help_pages()) {
        SCOPED_TRACE(page.filename().string());
        std::string text = read_file(page);
        // As a signed char, a byte from 128 up would be negative and pass the comparison; hence
        // unsigned char.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 128; }))
            << "characters beyond ASCII are written as entities";
        // The tag pattern does not know comments and would count tags inside one as real.
        EXPECT_EQ(text.find("<!--"), std::string::npos);
        // A stack of the tags still open. In "<p><b></p>" the end tag finds b on top instead of p
        // and is reported.
        std::vector<std::string> open;
        std::set<std::string> seen;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
             it != std::sregex_iterator(); ++it) {
            std::string name = lower((*it)[2]);
            bool closing = (*it)[1].length() > 0;
            // Recorded before the empty elements are skipped, so that the ban on link below still
            // sees it.
            seen.insert(name);
            if (empty_elements.count(name) == 1) {
                continue;
            }
            if (!closing) {
                open.push_back(name);
            } else if (open.empty() || open.back() != name) {
                ADD_FAILURE() << "</" << name << "> closes "
                              << (open.empty() ? std::string("nothing") : "<" + open.back() + ">")
                              << " at offset " << it->position();
                // After one mismatch the stack is out of step and each further end tag could fail
                // too, so only the first is reported.
                break;
            } else {
                open.pop_back();
            }
        }
        EXPECT_TRUE(open.empty()) << "unclosed <" << (open.empty() ? "" : open.back()) << ">";
        for (const char* needed : {"html", "head", "title", "body", "h1"}) {
            EXPECT_EQ(seen.count(needed), 1u) << "no <" << needed << ">";
        }
        for (const char* banned : {"script", "style", "iframe", "object", "embed", "link"}) {
            EXPECT_EQ(seen.count(banned), 0u) << "<" << banned << ">";
        }
    }
}

TEST_F(HelpTest, TheBuildPutsTheDocumentBesideTheProgram) {
    const char* home = std::getenv("ORBISK_HOME");
    if (home == nullptr || *home == '\0') {
        GTEST_SKIP() << "ORBISK_HOME names the program's directory";
    }
    // Compares in one direction: each page needs an identical copy, while extra files beside the
    // program go unnoticed. A missing copy reads as empty text and so differs from its page.
    for (const fs::path& page : help_pages()) {
        fs::path copy = fs::path(home) / "help" / page.filename();
        EXPECT_EQ(read_file(copy), read_file(page)) << copy;
    }
}

// ------------------------------------------------------------ About box

TEST_F(HelpTest, AboutBoxDrawsTheProgramIconAndEndsWithOk) {
    // The expected size and background come from the icon file itself, so a different icon needs
    // no new numbers here.
    std::unique_ptr<Picture> icon = desk.load_picture(program_file_path("ICON.png"));
    ASSERT_NE(icon, nullptr) << "ICON.png beside the program";
    const Size size = icon->size();
    const Rgb corner = icon->context()->pixel(0, 0);

    HeadlessDialog about(desk, about_template(), DIAL_ABOUT);
    ASSERT_TRUE(about.send(DialogEvent{DialogEventKind::init, 0, 0}));
    EXPECT_EQ(about.control(110)->text, "Orbisk v. 1.08");
    ASSERT_NE(about.control(115), nullptr);
    EXPECT_NE(about.control(115)->text.find("MIT licence"), std::string::npos);
    // The OK button carries the id DIALOG_CANCEL, which is why the test presses that id and
    // expects it as the result.
    EXPECT_EQ(about_template().controls.back().id, DIALOG_CANCEL) << "OK comes last";
    ASSERT_TRUE(about.send(DialogEvent{DialogEventKind::swatch_paint, 114, 0}));
    const DrawLog* drawing = about.swatch_drawing(114);
    ASSERT_NE(drawing, nullptr);
    std::vector<DrawCall> copies, fills;
    for (const DrawCall& call : *drawing) {
        if (call.op == DrawOp::block_copy) {
            copies.push_back(call);
        } else if (call.op == DrawOp::fill) {
            fills.push_back(call);
        }
    }
    // The whole icon, once, over a background in the icon's own colour.
    ASSERT_EQ(copies.size(), 1u);
    // The difference of the two corners is compared, so the icon must be copied at its own size
    // but may stand anywhere in the control.
    EXPECT_EQ(copies[0].points[1].x - copies[0].points[0].x, size.width);
    EXPECT_EQ(copies[0].points[1].y - copies[0].points[0].y, size.height);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brush.colour, corner);

    about.press(DIALOG_CANCEL);
    EXPECT_TRUE(about.ended());
    EXPECT_EQ(about.result(), DIALOG_CANCEL);
}

TEST_F(HelpTest, AboutBoxCreditsTheSourcesOfTheData) {
    HeadlessDialog about(desk, about_template(), DIAL_ABOUT);
    ASSERT_TRUE(about.send(DialogEvent{DialogEventKind::init, 0, 0}));
    const struct {
        int control;
        const char* source;
        const char* licence;
    } credits[] = {
        {111, "d3-celestial by Olaf Frohn", "BSD-3-Clause"},
        {112, "GeoNames", "CC BY 3.0"},
        {113, "Natural Earth", "public domain"},
    };
    for (const auto& c : credits) {
        ASSERT_NE(about.control(c.control), nullptr) << c.source;
        const std::string& text = about.control(c.control)->text;
        EXPECT_NE(text.find(c.source), std::string::npos) << text;
        EXPECT_NE(text.find(c.licence), std::string::npos) << text;
        EXPECT_LE(text.size(), 80u) << text;
    }
    EXPECT_NE(about.control(111)->text.find("Hipparcos"), std::string::npos);
    about.press(DIALOG_CANCEL);
}

TEST_F(HelpTest, AboutBoxWithoutItsIconStillOpensAndLeavesTheControlToTheDesktop) {
    const testing::ScratchDir empty("orbisk_no_icon");
    // Joining an empty name leaves a separator at the end of the directory path.
    desk.set_program_directory((empty / "").string());
    HeadlessDialog about(desk, about_template(), DIAL_ABOUT);
    ASSERT_TRUE(about.send(DialogEvent{DialogEventKind::init, 0, 0}));
    // False means the dialog did not handle the paint event; a missing icon is no error, so no
    // message box may appear either.
    EXPECT_FALSE(about.send(DialogEvent{DialogEventKind::swatch_paint, 114, 0}));
    EXPECT_TRUE(desk.message_boxes().empty());
    about.press(DIALOG_CANCEL);
    EXPECT_TRUE(about.ended());
}

}  // namespace
}  // namespace obk
