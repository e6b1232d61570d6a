// Command handling and the command table: refusals, F1 help on menu items,
// report, graph and movie commands with their dialogs, the menu state while
// they run, and the commands that act at once.
#include "shell_fixture.h"

#include "shell/help_and_about.h"
#include "shell/menu_state.h"
#include "shell/movie_timer.h"

namespace obk::testing {
namespace {

// Command numbers of the registry and the menus. The tables below also use bare numbers, so a
// renumbering has to be carried through both.
constexpr int INTRODUCTION = 80;
constexpr int SEASONS = 82;
constexpr int TWILIGHT = 92;
constexpr int ALMANAC = 93;
constexpr int PLANET_ORBIT = 12;
constexpr int PLANET_DISTANCE = 16;
constexpr int SUN_SHADOW = 21;
constexpr int SUNRISE = 22;
constexpr int DAY_NIGHT = 61;
constexpr int ECLIPTIC_TOP = 62;
constexpr int PLANETARIUM = 64;

// ------------------------------------------------------------ refusals

TEST_F(ShellTest, LatitudeAboveSixtyRefusesTheShadowAndSunriseGraphsOnly) {
    open_window();
    command(INTRODUCTION);
    const std::int32_t lines = shell().report.line_count;
    // Without this the later comparisons of line counts would also hold for a report that was
    // never made.
    ASSERT_GT(lines, 0);

    struct Case {
        double latitude;
        int command;
        bool refused;
    };
    // 60 degrees itself is accepted; the Twilight report takes any site.
    const Case cases[] = {
        {60.5, SUN_SHADOW, true}, {60.5, SUNRISE, true},     {60.5, TWILIGHT, false},
        {90.0, TWILIGHT, false},  {60.0, SUN_SHADOW, false}, {60.0, SUNRISE, false},
        {60.0, TWILIGHT, false},  {60.5, SEASONS, false},    {90.0, SUNRISE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.command << " at " << c.latitude);
        // Each case starts from the same report and current command, whatever the case before it
        // did, and from an empty list of message boxes.
        command(INTRODUCTION);
        desk.clear_message_boxes();
        std::size_t dialogs_before = desk.dialogs_run().size();
        shell().location.latitude = c.latitude;
        // No script is queued, so a dialog that opens counts as cancelled. That is enough to tell
        // a refusal from an acceptance: 60.5 degrees with the shadow graph gives one box and no
        // dialog, with the Twilight report no box and one dialog.
        command(c.command);
        if (c.refused) {
            EXPECT_EQ(box_texts(),
                      std::vector<std::string>{"Latitude cannot be greater than 60\xB0"});
            // The refusal comes before the dialog, so the user is not asked for values that cannot
            // be used.
            EXPECT_EQ(desk.dialogs_run().size(), dialogs_before);
            EXPECT_EQ(shell().report.line_count, lines);
            EXPECT_EQ(shell().current_command, INTRODUCTION);
        } else {
            EXPECT_TRUE(desk.message_boxes().empty());
            EXPECT_EQ(desk.dialogs_run().size(), dialogs_before + 1);
            // The dialog was cancelled: the report stays.
            EXPECT_EQ(shell().report.line_count, lines);
        }
    }
}

TEST_F(ShellTest, PlanetariumWithoutStarsRefusesAtEveryAttempt) {
    // The argument opens the window without a star database, which is reported once at the start
    // and again by each attempt below.
    open_window(false);
    EXPECT_EQ(box_texts().back(), "Cannot load star database");
    command(INTRODUCTION);
    const std::int32_t lines = shell().report.line_count;
    desk.clear_message_boxes();
    command(PLANETARIUM);
    // The second attempt shows that a refusal leaves no state behind that would silence the next
    // one or let it through.
    command(PLANETARIUM);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"Star database not loaded", "Star database not loaded"}));
    EXPECT_TRUE(desk.dialogs_run().empty());
    EXPECT_EQ(shell().report.line_count, lines);
    EXPECT_EQ(shell().current_command, INTRODUCTION);
}

// ---------------------------------------------------------------- help

TEST_F(ShellTest, F1OnAHighlightedItemShowsItsTopicInsteadOfRunningIt) {
    open_window();
    desk.open_menu(3);
    desk.highlight_menu_item(TWILIGHT);
    // The order matters: the key is noted first, the idle step then sees it with the item still
    // highlighted, and the pending messages carry out what was asked for.
    desk.note_key(Message{MessageKind::key_down, KEY_F1});
    desk.menu_idle();
    desk.run_pending();
    EXPECT_TRUE(desk.dialogs_run().empty());
    ASSERT_FALSE(desk.help_requests().empty());
    EXPECT_EQ(desk.help_requests().back().command, HelpCommand::context);
    // The table in HelpContextsFollowTheMenu gives 400 for command 80 and 413 for command 93;
    // Twilight, 92, lies twelve after 80 and has 412.
    EXPECT_EQ(desk.help_requests().back().context, 412);
    // The flag must be clear again, or the choice below would show help instead of opening its
    // dialog.
    EXPECT_EQ(shell().help_pending, 0);
    // The next choice runs normally.
    command_cancel(TWILIGHT);
    EXPECT_EQ(desk.dialogs_run().size(), 1u);
}

TEST_F(ShellTest, F1OnAPopupTitleLeavesHelpPendingForTheNextCommand) {
    open_window();
    desk.open_menu(3);
    desk.note_key(Message{MessageKind::key_down, KEY_F1});
    desk.menu_idle();
    desk.run_pending();
    // With the popup open but no item highlighted there is no topic to show yet, so the request is
    // kept in this flag.
    EXPECT_EQ(shell().help_pending, 1);
    EXPECT_TRUE(desk.help_requests().empty());

    // An accelerator chooses the next command: its topic, not its action.
    std::int16_t speed = shell().location.time_speed;
    desk.type_key(KEY_F2);
    desk.run_pending();
    // An unchanged speed, together with the topic below, shows that the key's command was turned
    // into a help request. The flag is used up by that one command.
    EXPECT_EQ(shell().location.time_speed, speed);
    ASSERT_FALSE(desk.help_requests().empty());
    EXPECT_EQ(desk.help_requests().back().context, 607);
    EXPECT_EQ(shell().help_pending, 0);
}

TEST_F(ShellTest, F1InADialogAsksTheDialogForItsHelp) {
    open_window();
    std::size_t help_while_open = 0;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        // An idle step without a key comes first, so that the request counted later can only stem
        // from F1.
        d.idle();
        EXPECT_TRUE(desk.help_requests().empty()) << "no F1, no help";
        desk.note_key(Message{MessageKind::key_down, KEY_F1});
        d.idle();
        // The count is taken inside the script, since after the dialog has closed it could no
        // longer be told whether the help came while it was open.
        help_while_open = desk.help_requests().size();
        d.press(DIALOG_CANCEL);
    });
    command(36);
    EXPECT_EQ(help_while_open, 1u);
    ASSERT_FALSE(desk.help_requests().empty());
    EXPECT_EQ(desk.help_requests().back().context, 905);
}

TEST_F(ShellTest, HelpContextsFollowTheMenu) {
    struct Case {
        int command;
        int context;
    };
    // Commands may share a topic, as 65 and 66 do, and -1 stands for a command without one, which
    // includes command 0.
    const Case cases[] = {{52, 100}, {130, 300}, {80, 400},  {93, 413}, {11, 500}, {24, 513},
                          {65, 602}, {66, 602},  {62, 604},  {63, 604}, {72, 612}, {100, 800},
                          {36, 905}, {123, 704}, {126, 704}, {34, -1},  {0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(help_context_of(c.command), c.context) << c.command;
    }
}

// ------------------------------------------------------ report commands

TEST_F(ShellTest, CancelledDialogsLeaveTheReportAndMenusAsTheyWere) {
    open_window();
    command(INTRODUCTION);
    const std::int32_t lines = shell().report.line_count;
    ASSERT_GT(lines, 0);
    const int shown = shell().current_command;
    // The list mixes reports, a graph and a movie, since each kind has its own way into its dialog
    // and all of them must leave the shown report alone until OK.
    for (int cancelled : {SEASONS, ALMANAC, TWILIGHT, PLANET_ORBIT, ECLIPTIC_TOP}) {
        SCOPED_TRACE(cancelled);
        // Starts as false, so that a command which never opens its dialog fails the check as well.
        bool report_kept_during_dialog = false;
        desk.queue_dialog_script([&](HeadlessDialog& d) {
            report_kept_during_dialog = shell().report.line_count == lines;
            d.press(DIALOG_CANCEL);
        });
        command(cancelled);
        EXPECT_TRUE(report_kept_during_dialog);
        EXPECT_EQ(shell().report.line_count, lines);
        EXPECT_EQ(shell().report.complete, 1);
        EXPECT_EQ(shell().current_command, shown);
        EXPECT_TRUE(popup_enabled(3));
        EXPECT_TRUE(popup_enabled(5));
        EXPECT_TRUE(window->close_item_enabled());
        for (ScrollBar bar : {ScrollBar::horizontal, ScrollBar::vertical}) {
            EXPECT_EQ(window->scroll_range(bar).maximum, 360);
        }
        // The first report line is still on the window's second row.
        bool inked = false;
        // The second text row runs from one cell height up to, but not including, two. One pixel
        // that is not white in its left half is enough, and both loops then end.
        for (int y = shell().cell_height; y < 2 * shell().cell_height && !inked; ++y) {
            for (int x = 0; x < CLIENT_W / 2 && !inked; ++x) {
                inked = window_pixel(x, y) != WHITE;
            }
        }
        EXPECT_TRUE(inked);
    }
    // Cancelling a dialog must not look like a request to stop, which could otherwise cut short
    // the next run.
    EXPECT_EQ(shell().stop_requested, 0) << "nothing was stopped";
}

TEST_F(ShellTest, ReportDialogsGetTheirCaptionsAndPlanetOptions) {
    open_window();
    struct Case {
        int command;
        std::string dialog;
        std::string caption;
        std::int16_t earth, months, distance;
    };
    // A value of -1 marks a dialog without planet options, and the checks on them are then
    // skipped. For the others the three flags must be set anew by each command: 86 wants months
    // but no Earth, while Planet Distance wants Earth and distance but no months.
    const Case cases[] = {
        {81, "DIAL_YEAR_MR", "Calendar", -1, -1, -1},
        {85, "DIAL_YEAR_RANGE", "Solar Eclipses", -1, -1, -1},
        {86, "DIAL_PLANETS", "Planet View Info", 0, 1, 0},
        {88, "DIAL_PLANETS", "Planet Conj/Opp", 0, 1, 0},
        {PLANET_ORBIT, "DIAL_PLANETS", "Planet Orbit", 0, 0, 0},
        {PLANET_DISTANCE, "DIAL_PLANETS", "Planet Distance", 1, 0, 1},
        {24, "DIAL_YEAR_MONTH", "Moon Illum. Frac.", -1, -1, -1},
        {63, "DIAL_EC_MOVIES", "Ecliptic Side", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string caption;
        desk.queue_dialog_script([&](HeadlessDialog& d) {
            // The caption can only be read while the dialog is open, so the script copies it out.
            caption = d.caption();
            d.press(DIALOG_CANCEL);
        });
        command(c.command);
        ASSERT_FALSE(desk.dialogs_run().empty());
        EXPECT_EQ(desk.dialogs_run().back(), c.dialog);
        EXPECT_EQ(caption, c.caption);
        const CommandParams& p = command_params();
        if (c.earth >= 0) {
            EXPECT_EQ(p.show_earth, c.earth);
            EXPECT_EQ(p.show_months, c.months);
            EXPECT_EQ(p.show_distance, c.distance);
        }
    }
}

TEST_F(ShellTest, DatesOfEasterRunsOverTheChosenYears) {
    open_window();
    // The parameters have to be filled in before the command, since the dialog is confirmed
    // without anything being typed and the run takes the values that are already there.
    command_params().year = 2024;
    command_params().stop_year = 2026;
    command_ok(83);
    EXPECT_EQ(shell().current_command, 83);
    EXPECT_EQ(shell().report.complete, 1);
    std::string text;
    for (std::int32_t k = 0; k < shell().report.line_count; ++k) {
        text += report_line(shell().report, k);
        text += '\n';
    }
    EXPECT_NE(text.find("2025"), std::string::npos) << text;
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    // With 2026 present and 2027 absent, the stop year is shown to be the last year included.
    EXPECT_EQ(text.find("2027"), std::string::npos) << text;
}

TEST_F(ShellTest, CalendarSeasonsAndEclipseCommandsRunTheirGenerators) {
    // (command, a text the report for 2024 must hold)
    const std::vector<std::pair<int, std::string>> cases = {
        {81, "January"},     // the calendar of the chosen month
        {82, "2024"},        // the seasons of the chosen year
        {84, "09/18/2024"},  // the partial lunar eclipse of 2024 Sep 18
        {85, "04/08/2024"},  // the total solar eclipse of 2024 Apr 8
    };
    open_window();
    for (const auto& [command_id, wanted] : cases) {
        // The commands share one set of parameters and may change it, so all four values are set
        // again for each case.
        command_params().year = 2024;
        command_params().stop_year = 2024;
        command_params().month = 1;
        command_params().stop_month = 1;
        command_ok(command_id);
        EXPECT_EQ(shell().current_command, command_id);
        std::string text;
        for (std::int32_t k = 0; k < shell().report.line_count; ++k) {
            // The line end keeps the end of one line and the start of the next from forming a
            // wanted text between them.
            text += report_line(shell().report, k);
            text += '\n';
        }
        EXPECT_GT(shell().report.line_count, 6) << command_id << "\n" << text;
        // Each of these reports must close with a line holding only a form feed, so that what
        // follows it begins on a new page.
        EXPECT_EQ(std::string(report_line(shell().report, shell().report.line_count - 1)), "\f")
            << command_id;
        EXPECT_NE(text.find(wanted), std::string::npos) << command_id << "\n" << text;
    }
}

TEST_F(ShellTest, AlmanacRunsItsSectionsForOneYearOverEveryPlanet) {
    open_window();
    command_params().year = 2030;
    // A stop year ten years later is set on purpose: the Almanac has to pull it back to the start
    // year, and the check below reads 2030 from the parameters themselves.
    command_params().stop_year = 2040;
    command_ok(ALMANAC);
    EXPECT_EQ(shell().current_command, ALMANAC);
    EXPECT_EQ(command_params().stop_year, 2030);
    // All sixteen bits are set, so the choice of planets left by an earlier dialog does not limit
    // the sections.
    EXPECT_EQ(command_params().planets, 0xFFFFu);
    // The next command replaces the report, so each count is saved before it runs.
    std::int32_t almanac_lines = shell().report.line_count;
    command(INTRODUCTION);
    std::int32_t introduction_lines = shell().report.line_count;
    command(89);
    std::int32_t planet_data_lines = shell().report.line_count;
    // Introduction, Easter for the one year and Planet Data, one after another.
    EXPECT_GT(almanac_lines, introduction_lines + planet_data_lines);
}

// -------------------------------------------------- graphs and movies

TEST_F(ShellTest, CancelledDialogsLeaveTheGraphOnTheWindow) {
    // The test's own drawing takes the place of the planet orbit graph. It paints the pixel at
    // (10, 10) blue and logs its calls, which gives the checks a fixed mark to look for.
    set_graph_function(PLANET_ORBIT, test_graph);
    open_window();
    command_ok(PLANET_ORBIT);
    // Both conditions are needed before the loop: without a drawn graph, an unchanged window would
    // prove nothing.
    ASSERT_EQ(drawing_log().graph_calls, 1);
    ASSERT_EQ(window_pixel(10, 10), make_rgb(0, 0, 255));
    for (int cancelled : {SEASONS, PLANET_DISTANCE, ECLIPTIC_TOP}) {
        SCOPED_TRACE(cancelled);
        command_cancel(cancelled);
        EXPECT_EQ(shell().current_command, PLANET_ORBIT);
        EXPECT_EQ(shell().report.line_count, 0);
        // The blue pixel has to outlast a cancelled report, graph and movie dialog alike, so none
        // of them may clear the window before OK.
        EXPECT_EQ(window_pixel(10, 10), make_rgb(0, 0, 255));
        EXPECT_TRUE(popup_enabled(3));
        EXPECT_TRUE(window->close_item_enabled());
        EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::vertical));
    }
}

TEST_F(ShellTest, MovieDialogValuesReachTheLocationEvenWhenCancelled) {
    open_window();
    CommandParams& p = command_params();
    // The three values differ from those the location starts with, so that a copy that did not
    // take place shows.
    p.time_speed = -12;
    p.view_angle = 30;
    p.dn_step = 2;
    command_cancel(ECLIPTIC_TOP);
    // The copy does not depend on OK: a cancelled dialog hands over speed and angle, yet no movie
    // becomes the current command.
    EXPECT_EQ(shell().location.time_speed, -12);
    EXPECT_DOUBLE_EQ(shell().location.view_angle, 30.0);
    EXPECT_EQ(shell().location.speed_step, 0) << "only Day/Night copies the step";
    EXPECT_EQ(shell().current_command, 0);

    command_ok(DAY_NIGHT);
    EXPECT_EQ(shell().location.speed_step, 2);
    EXPECT_EQ(shell().current_command, DAY_NIGHT);
    // The movie has been set up but no frame has been counted yet.
    EXPECT_EQ(shell().frame_counter, 0u);
}

TEST_F(ShellTest, PlanetariumShowsScrollBarsOnlyForAFreeView) {
    open_window();
    // Without a catalogue the planetarium would refuse to start and the scroll bars could not be
    // checked.
    install_star_catalogue(named_stars());
    CommandParams& p = command_params();
    p.free_view = 1;
    command_ok(PLANETARIUM);
    EXPECT_EQ(shell().current_command, PLANETARIUM);
    EXPECT_EQ(window->scroll_range(ScrollBar::horizontal).maximum, 360);
    // Half of the range of 360, so the view can be panned equally far both ways.
    EXPECT_EQ(window->scroll_position(ScrollBar::horizontal), 180);
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 180);
    EXPECT_EQ(shell().location.turbo, 0);

    // Tracking Mars in turbo: no panning, so no scroll bars.
    p.free_view = 0;
    p.tracked_body = 5;
    p.turbo = true;
    // The planetarium is started again while it is the current command, so the scroll bars of the
    // free view have to be taken away and not merely left out.
    command_ok(PLANETARIUM);
    EXPECT_EQ(shell().location.turbo, 1);
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::horizontal));
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::vertical));
}

TEST_F(ShellTest, PlanetariumScrollingGoesToThePlanetariumThenTheReport) {
    // Static, because the handler below captures nothing and can still reach it. It is set back to
    // zero on the next line, as a static keeps its value when the test is repeated in one process.
    static int planetarium_scrolls = 0;
    planetarium_scrolls = 0;
    set_planetarium_scroll([](const Message& m, Location& l) {
        ++planetarium_scrolls;
        l.view_azimuth = static_cast<double>(m.lparam);
    });
    open_window();
    install_star_catalogue(named_stars());
    command_ok(PLANETARIUM);
    capture_screen_image();
    Message m;
    m.kind = MessageKind::hscroll;
    m.wparam = SCROLL_THUMB_POSITION;
    m.lparam = 200;
    desk.send_message(m);
    EXPECT_EQ(planetarium_scrolls, 1);
    EXPECT_DOUBLE_EQ(shell().location.view_azimuth, 200.0);
    EXPECT_NE(screen_image(), nullptr) << "no trails: the image stays";
    // Turns the jet trails on. The same message is then sent again, so the trails are the only
    // difference between an image that stays and one that is dropped.
    command(72);
    capture_screen_image();
    desk.send_message(m);
    EXPECT_EQ(screen_image(), nullptr) << "trails restart with the view";
}

TEST_F(ShellTest, MenuStateWhileEachMovieRuns) {
    open_window();
    install_star_catalogue(named_stars());
    struct Case {
        int movie;
        bool zoom;    // 70, 71
        bool trails;  // 72, 73
    };
    // Zoom is offered for 62, 64 and 67 only, and trails for every movie except 61, so 61 is the
    // one case with neither.
    const Case cases[] = {{61, false, false}, {62, true, true},  {63, false, true},
                          {64, true, true},   {65, false, true}, {66, false, true},
                          {67, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        command_ok(c.movie);
        EXPECT_TRUE(popup_enabled(5));
        EXPECT_TRUE(popup_enabled(7));
        // All popups other than 5, with the movie adjustments, and 7 have to be gray while a movie
        // runs.
        for (int position : {0, 1, 2, 3, 4, 6, 8}) {
            EXPECT_FALSE(popup_enabled(position)) << position;
        }
        // The item of the running movie is gray too, so a movie can be neither started twice nor
        // exchanged for another without stopping first.
        for (int item : {61, 62, 63, 64, 65, 66, 67}) {
            EXPECT_FALSE(item_enabled(item)) << item;
        }
        EXPECT_TRUE(item_enabled(68));
        EXPECT_TRUE(item_enabled(69));
        EXPECT_EQ(item_enabled(70), c.zoom);
        EXPECT_EQ(item_enabled(71), c.zoom);
        EXPECT_EQ(item_enabled(72), c.trails);
        EXPECT_EQ(item_enabled(73), c.trails);
        EXPECT_FALSE(window->close_item_enabled());
        // Stops the movie, so that the next case starts with the menus enabled again.
        command(100);
    }
}

TEST_F(ShellTest, MenusGrayedDuringAReportLeaveOnlyStop) {
    open_window();
    std::vector<bool> popups;
    std::vector<bool> movie_items;
    // The menus are sampled inside the dialog because the cancel that ends it also puts them back,
    // and afterwards there would be nothing to see.
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        for (int position = 0; position <= 8; ++position) {
            popups.push_back(popup_enabled(position));
        }
        // Thirteen flags for items 61 to 73: the first seven are the movies, which are gray, and
        // the last six are the adjustments.
        for (int item = 61; item <= 73; ++item) {
            movie_items.push_back(item_enabled(item));
        }
        d.press(DIALOG_CANCEL);
    });
    command(SEASONS);
    EXPECT_EQ(popups,
              (std::vector<bool>{false, false, false, false, false, false, false, true, false}));
    // The adjustments stay as they were: their popup is what is grayed.
    EXPECT_EQ(movie_items, (std::vector<bool>{false, false, false, false, false, false, false, true,
                                              true, true, true, true, true}));
}

TEST_F(ShellTest, MenuStateForNothingGrayedChangesNothing) {
    open_window();
    int redraws = window->menu_bar_redraws();
    set_menu_state(VIEW_NONE, 0, false);
    // The redraw count shows that the call leaves the menu bar alone altogether, and does not
    // merely arrive at the same state.
    EXPECT_EQ(window->menu_bar_redraws(), redraws);
    for (int position = 0; position <= 8; ++position) {
        EXPECT_TRUE(popup_enabled(position));
    }
}

// ---------------------------------------------- commands that act at once

TEST_F(ShellTest, SpeedKeysFollowTheSpeedAndStepRules) {
    open_window();
    struct Case {
        std::int16_t speed, step;
        int command;  // 69 faster, 68 slower
        std::int16_t next_speed, next_step;
    };
    // Away from zero the speed doubles up to 64, so 48 gives 64 and not 96. Towards zero it halves
    // and drops the fraction, so 5 gives 2 and -3 gives -1. From 0 it goes to 1 or -1. The step
    // moves by one each time, up for faster and down for slower, and stays within 0 and 4.
    const Case cases[] = {
        {0, 0, 69, 1, 1},     {0, 4, 68, -1, 3},    {1, 2, 69, 2, 3},     {48, 3, 69, 64, 4},
        {64, 4, 69, 64, 4},   {-1, 0, 69, 0, 1},    {-3, 1, 69, -1, 2},   {5, 1, 68, 2, 0},
        {-48, 0, 68, -64, 0}, {-64, 0, 68, -64, 0}, {-64, 2, 69, -32, 3}, {1, 0, 68, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " step " << c.step << " by " << c.command);
        // Both values are set for each case, since the command changes both and the rows do not
        // build on each other.
        shell().location.time_speed = c.speed;
        shell().location.speed_step = c.step;
        command(c.command);
        EXPECT_EQ(shell().location.time_speed, c.next_speed);
        EXPECT_EQ(shell().location.speed_step, c.next_step);
    }
    // Without a movie, F3 and F4 change the stored speed.
    shell().location.time_speed = 16;
    desk.type_key(KEY_F3);
    desk.type_key(KEY_F4);
    desk.run_pending();
    // From 16 to -8 takes one change of sign and one halving, so both keys must have acted.
    EXPECT_EQ(shell().location.time_speed, -8);
}

TEST_F(ShellTest, ZoomKeepsTheViewAngleBetweenFiveAndNinety) {
    open_window();
    struct Case {
        double angle;
        int command;
        double next;
    };
    // The rows fit a factor of two thirds for 70 and one and a half for 71, cut off at the limits:
    // 6 would give 4 and becomes 5, 90 gives 60, 40 gives 60, and 70 would give 105 and becomes
    // 90.
    const Case cases[] = {{6, 70, 5},   {90, 70, 60}, {5, 70, 5},
                          {70, 71, 90}, {40, 71, 60}, {90, 71, 90}};
    for (const Case& c : cases) {
        shell().location.view_angle = c.angle;
        command(c.command);
        EXPECT_DOUBLE_EQ(shell().location.view_angle, c.next) << c.angle << " by " << c.command;
    }
    // With trails on, zooming starts the trails again.
    capture_screen_image();
    command(70);
    EXPECT_NE(screen_image(), nullptr);
    command(72);
    capture_screen_image();
    command(71);
    EXPECT_EQ(screen_image(), nullptr);
}

TEST_F(ShellTest, JetTrailsAndTickMarksCarryTheirCheckMarks) {
    open_window();
    EXPECT_EQ(window->menu_item_checked(72), false);
    EXPECT_EQ(window->menu_item_checked(121), true);
    EXPECT_EQ(window->menu_item_checked(122), false);
    command(72);
    EXPECT_EQ(shell().jet_trails_on, 1);
    EXPECT_EQ(window->menu_item_checked(72), true);
    // Command 72 is a switch: the second call takes back the first, in the shell's flag and in the
    // check mark together.
    command(72);
    EXPECT_EQ(shell().jet_trails_on, 0);
    EXPECT_EQ(window->menu_item_checked(72), false);

    command(122);
    EXPECT_EQ(window->menu_item_checked(121), false);
    EXPECT_EQ(window->menu_item_checked(122), true);
    // Unlike 72, the commands 121 and 122 are a pair of which exactly one is checked. Choosing 122
    // a second time must leave it checked.
    command(122);
    EXPECT_EQ(window->menu_item_checked(122), true);
    command(121);
    EXPECT_EQ(window->menu_item_checked(121), true);
    EXPECT_EQ(window->menu_item_checked(122), false);
}

TEST_F(ShellTest, SetLocationChangesTheSiteOnlyWhenConfirmed) {
    open_window();
    // A reference to the shell's own location, so the checks after each command see what the
    // dialog changed.
    Location& site = shell().location;
    site.time_speed = 8;
    site.view_angle = 45;
    // A copy is needed here, because the name in the site may be overwritten by the command under
    // test.
    const std::string before = site.name;

    // The typing is kept apart from the closing button, so that both runs enter the same values
    // and differ only in Cancel and OK.
    auto type_quito = [](HeadlessDialog& d) {
        d.type_text(CONTROL_CITY_NAME, "Quito");
        d.type_text(CONTROL_LAT_DEG, "0");
        d.type_text(CONTROL_LAT_MIN, "13");
        d.type_text(CONTROL_LAT_SEC, "0");
        d.press(CONTROL_SOUTH);
        d.type_text(CONTROL_LON_DEG, "78");
        d.type_text(CONTROL_LON_MIN, "31");
        d.type_text(CONTROL_LON_SEC, "0");
        d.press(CONTROL_WEST);
        d.type_text(CONTROL_TIME_ZONE, "-5");
        d.type_text(CONTROL_ELEVATION, "2850");
    };
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        type_quito(d);
        d.press(DIALOG_CANCEL);
    });
    command(130);
    EXPECT_EQ(std::string(site.name), before);
    EXPECT_DOUBLE_EQ(site.latitude, 0.0);

    desk.queue_dialog_script([&](HeadlessDialog& d) {
        type_quito(d);
        d.press(DIALOG_OK);
    });
    command(130);
    EXPECT_STREQ(site.name, "Quito");
    // 0 degrees 13 minutes is 13/60, about 0.2167. The value stays positive and the south is held
    // in the hemisphere field. The small tolerance allows for rounding in the conversion from
    // degrees, minutes and seconds.
    EXPECT_NEAR(site.latitude, 13.0 / 60.0, 1e-12);
    EXPECT_EQ(site.lat_hemisphere, LAT_SOUTH);
    EXPECT_NEAR(site.longitude, 78.0 + 31.0 / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(site.time_zone, -5.0);
    EXPECT_EQ(site.elevation, 2850);
    // The movie's view state rides along untouched.
    EXPECT_EQ(site.time_speed, 8);
    EXPECT_DOUBLE_EQ(site.view_angle, 45.0);
}

TEST_F(ShellTest, HelpMenuOpensIndexKeywordsAndTheViewersOwnHelp) {
    open_window();
    for (int c : {31, 32, 33, 35}) {
        command(c);
    }
    const std::vector<HelpRecord>& help = desk.help_requests();
    // Has to stop the test on a wrong count, since the entries are then read by index in the order
    // of the commands.
    ASSERT_EQ(help.size(), 4u);
    EXPECT_EQ(help[0].command, HelpCommand::index);
    EXPECT_EQ(help[1].keyword, "keys");
    EXPECT_EQ(help[2].keyword, "commands");
    EXPECT_EQ(help[3].command, HelpCommand::help_on_help);
    for (const HelpRecord& h : help) {
        // The file name is joined on directly, so the program directory must end with its
        // separator.
        EXPECT_EQ(h.file, desk.program_directory() + "obk.hlp");
    }
}

TEST_F(ShellTest, CopyPutsReportLinesOrTheWindowPictureOnTheClipboard) {
    set_graph_function(PLANET_ORBIT, test_graph);
    open_window();
    // Command 89 makes its report without a dialog to confirm, so there are lines to copy at once.
    command(89);
    command(110);
    ASSERT_TRUE(desk.clipboard_text().has_value());
    const std::string& text = *desk.clipboard_text();
    std::size_t line_ends = 0;
    // The search goes on two characters after each find, past the whole line end, so that none is
    // counted twice.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++line_ends;
    }
    // Equal counts mean that the last line is ended as well, and not only the lines between.
    EXPECT_EQ(line_ends, static_cast<std::size_t>(shell().report.line_count));
    EXPECT_EQ(text.substr(0, text.find("\r\n")), report_line(shell().report, 0));

    command_ok(PLANET_ORBIT);
    // The same copy command now has to deliver a picture, since a graph has replaced the report on
    // the window.
    command(110);
    ASSERT_NE(desk.clipboard_picture(), nullptr);
    EXPECT_EQ(desk.clipboard_picture()->size(), (Size{CLIENT_W, CLIENT_H}));
    std::unique_ptr<Picture> copy = desk.clipboard_picture()->clone();
    EXPECT_EQ(copy->context()->pixel(10, 10), BLUE);
    EXPECT_NE(screen_image(), nullptr) << "the window keeps an image of its own";
}

TEST_F(ShellTest, ExitClosesTheWindow) {
    open_window();
    command(51);
    // The exit command must both destroy the window and post the quit message; the second is what
    // ends the message loop, here with code 0.
    EXPECT_TRUE(window->destroyed());
    EXPECT_TRUE(desk.quit_posted());
    EXPECT_EQ(desk.exit_code(), 0);
}

}  // namespace
}  // namespace obk::testing
