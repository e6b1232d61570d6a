// The main window: start-up and the end of the run, painting in its four
// cases, resizing and focus, the timer, keys and the message pump.
#include "shell_fixture.h"

#include "shell/movie_timer.h"
#include "shell/program_entry.h"

namespace obk::testing {
namespace {

// Runs the shell's window procedure on the in-memory desktop: a test opens the window, feeds it
// commands, keys, focus changes or timer time, lets run_pending() handle the queue, and then looks
// at pixels, menus, message boxes and the shell's state. Time moves only through advance_time(),
// so a movie ticks exactly when a test lets it. Tests that count drawings install test_graph or
// test_tick before opening the window and read the calls back from drawing_log(). Two tests call
// program_entry() instead, which creates the window itself and returns when the run is over.
constexpr int INTRODUCTION = 80;
constexpr int EQUATION_OF_TIME = 18;
constexpr int DAY_NIGHT = 61;
constexpr int STOP = 100;
constexpr int EXIT = 51;

// ------------------------------------------------------------ start-up

TEST_F(ShellTest, ProgramEntryOpensTheWindowAndExitEndsWithZeroAskingNothing) {
    int exits_posted = 0;
    Size client_at_exit{};
    // program_entry() does not return until the run ends, so Exit has to be posted from inside it,
    // once the start-up messages are used up. The counter keeps a later idle call from posting it
    // again, and the client size is noted here while the window still exists.
    desk.set_idle_action([&] {
        if (exits_posted++ == 0) {
            client_at_exit = desk.window()->client_size();
            Message m;
            m.kind = MessageKind::command;
            m.wparam = EXIT;
            desk.post_message(m);
        }
    });
    EXPECT_EQ(program_entry(desk), 0);

    int w = desk.system_font_metrics().max_char_width;
    ASSERT_GT(w, 0);
    // The first size is counted in widest characters of the system font: a width of 8 would give
    // 576 by 432.
    EXPECT_EQ(client_at_exit, (Size{72 * w, 54 * w}));
    const HeadlessWindow& win = *desk.window();
    EXPECT_EQ(win.desc().title, "Orbisk");
    EXPECT_EQ(win.desc().menu.size(), 9u);
    EXPECT_EQ(win.desc().accelerators.size(), 12u);  // F2-F7, Esc, Ctrl+Ins, Ctrl+C/P/Q/S
    // The desktop keeps the window's place; a status line shows the site.
    EXPECT_TRUE(win.desc().remember_place);
    EXPECT_TRUE(win.desc().status_line);
    EXPECT_FALSE(win.title_detail().empty());
    // rfind() from position 0 can match only at the start, so this asks whether the status text
    // begins with the site. The check above keeps an empty title detail from making that too easy.
    EXPECT_EQ(win.status_text().rfind("Site: " + win.title_detail(), 0), 0u) << win.status_text();
    EXPECT_TRUE(win.destroyed());
    EXPECT_FALSE(win.scroll_bar_visible(ScrollBar::horizontal));
    EXPECT_FALSE(win.scroll_bar_visible(ScrollBar::vertical));
    // The missing data files are the only boxes: nothing was changed, so
    // closing asks nothing.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Cannot load city location database",
                                                     "Cannot load star database"}));
    ASSERT_FALSE(desk.help_requests().empty());
    EXPECT_EQ(desk.help_requests().back().command, HelpCommand::quit);
    EXPECT_EQ(desk.help_requests().back().file, desk.program_directory() + "obk.hlp");
    EXPECT_FALSE(desk.timer_interval(TIMER_ID).has_value());
}

TEST_F(ShellTest, NoTimerAtCreationIsFatalAndTheEntryStillReturnsZero) {
    desk.set_timer_available(false);
    EXPECT_EQ(program_entry(desk), 0);
    std::vector<std::string> boxes = box_texts();
    // Other boxes may come before the fatal one, so the last two are addressed from the end.
    // Without this check size() - 2 could wrap around below zero.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[boxes.size() - 2], "No timer available");
    EXPECT_EQ(desk.message_boxes()[boxes.size() - 2].caption, "Orbisk - Fatal error");
    EXPECT_EQ(boxes.back().rfind("obk/", 0), 0u) << boxes.back();
}

TEST_F(ShellTest, CreationMeasuresTheFontAndStartsTheFocusedTimer) {
    open_window();
    TextMetrics font = desk.system_font_metrics();
    EXPECT_EQ(shell().cell_width, font.max_char_width);
    EXPECT_EQ(shell().cell_height, font.height + font.external_leading);
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_FOCUSED_MS);
    EXPECT_EQ(shell().client_width, CLIENT_W);
    EXPECT_EQ(shell().min_client_height, CLIENT_H);
    // The dialogs open with today's date and the clock's time, seconds dropped.
    EXPECT_EQ(command_params().year, 2024);
    EXPECT_EQ(command_params().month, 3);
    EXPECT_EQ(command_params().day, 15);
    EXPECT_EQ(command_params().hour, 21);
    EXPECT_EQ(command_params().minute, 30);
    EXPECT_EQ(command_params().stop_year, 2024);
}

// ------------------------------------------------------------- painting

TEST_F(ShellTest, PaintShowsReportTextOverTheScreenImage) {
    open_window();
    command(INTRODUCTION);
    ASSERT_GT(shell().report.line_count, 0);
    EXPECT_EQ(shell().report.complete, 1);
    EXPECT_EQ(shell().current_command, INTRODUCTION);
    EXPECT_EQ(window->scroll_range(ScrollBar::vertical).maximum, 360);
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 0);

    // Even with an image kept, the report's text is what a paint shows.
    capture_screen_image();
    // The picture is wiped behind the shell's back, so any pixel that is not white afterwards must
    // come from the paint.
    window->picture()->context()->fill(Rect{0, 0, CLIENT_W, CLIENT_H}, RasterOp::white);
    window->invalidate(true);
    desk.run_pending();
    // Searches the top three text rows and stops at the first drawn pixel, so the test does not
    // depend on the shapes of the letters.
    bool text_drawn = false;
    for (int x = 0; x < CLIENT_W && !text_drawn; ++x) {
        for (int y = 0; y < 3 * shell().cell_height && !text_drawn; ++y) {
            text_drawn = window_pixel(x, y) != WHITE;
        }
    }
    EXPECT_TRUE(text_drawn);
}

TEST_F(ShellTest, GraphIsDrawnOnceThenRepaintedFromItsImage) {
    set_graph_function(EQUATION_OF_TIME, test_graph);
    open_window();
    command_ok(EQUATION_OF_TIME);
    EXPECT_EQ(drawing_log().graph_calls, 1);
    EXPECT_EQ(shell().current_command, EQUATION_OF_TIME);
    ASSERT_NE(screen_image(), nullptr);
    // test_graph fills the left half of the plane, x below 320 of 640, so a point at 10 is blue
    // and one at 630 stays white.
    EXPECT_EQ(window_pixel(10, 10), BLUE);
    // Drawn with the menus grayed, enabled again afterwards.
    EXPECT_TRUE(popup_enabled(3));
    EXPECT_TRUE(window->close_item_enabled());

    // With the picture wiped and the call count still 1, blue can return only from the kept image.
    window->picture()->context()->fill(Rect{0, 0, CLIENT_W, CLIENT_H}, RasterOp::white);
    window->invalidate(true);
    desk.run_pending();
    EXPECT_EQ(drawing_log().graph_calls, 1);
    EXPECT_EQ(window_pixel(10, 10), BLUE);
    EXPECT_EQ(window_pixel(CLIENT_W - 10, 10), WHITE);
}

TEST_F(ShellTest, GraphMenusAreGrayedWhileItIsDrawn) {
    set_graph_function(EQUATION_OF_TIME, test_graph);
    open_window();
    // Both flags start opposite to what is expected, so the test fails if the hook never runs.
    bool reports_enabled = true;
    bool stop_enabled = false;
    // The hook holds references to this test's locals; SetUp replaces the whole log, so it is gone
    // before the next test draws.
    drawing_log().during_graph = [&](int) {
        reports_enabled = popup_enabled(3);
        stop_enabled = popup_enabled(7);
    };
    command_ok(EQUATION_OF_TIME);
    EXPECT_FALSE(reports_enabled);
    EXPECT_TRUE(stop_enabled);
}

TEST_F(ShellTest, MovieWithoutImageAndEmptyWindowPaintNothing) {
    set_movie_tick(DAY_NIGHT, test_tick);
    open_window();
    command_ok(DAY_NIGHT);
    EXPECT_EQ(shell().current_command, DAY_NIGHT);
    // Starting a movie draws nothing by itself, so the window is still white and there is no image
    // to keep.
    EXPECT_EQ(drawing_log().tick_calls, 0);
    EXPECT_EQ(window_pixel(10, CLIENT_H - 10), WHITE);
    EXPECT_EQ(screen_image(), nullptr);

    // Only the timer draws a movie.
    desk.advance_time(TIMER_FOCUSED_MS);
    desk.run_pending();
    EXPECT_EQ(drawing_log().tick_calls, 1);
    EXPECT_EQ(window_pixel(10, 10), RED);
}

// ------------------------------------------------------ size and focus

TEST_F(ShellTest, ResizeDuringAGraphAbandonsItAndDrawsAgainAtTheNewSize) {
    set_graph_function(EQUATION_OF_TIME, test_graph);
    open_window();
    drawing_log().during_graph = [&](int call) {
        // Only the first drawing is disturbed. The resize makes its closing poll report a stop,
        // and the shell then calls the graph a second time, which runs to its end at the new size.
        if (call == 1) {
            window->resize(Size{800, 600});
        }
    };
    command_ok(EQUATION_OF_TIME);
    const DrawingLog& log = drawing_log();
    ASSERT_EQ(log.graph_calls, 2);
    EXPECT_TRUE(log.graph_stopped[0]);
    EXPECT_FALSE(log.graph_stopped[1]);
    EXPECT_EQ(log.graph_sizes[0], (Size{CLIENT_W, CLIENT_H}));
    EXPECT_EQ(log.graph_sizes[1], (Size{800, 600}));
    // Only the undisturbed drawing was kept.
    ASSERT_NE(screen_image(), nullptr);
    EXPECT_EQ(screen_image()->size(), (Size{800, 600}));
    EXPECT_EQ(shell().current_command, EQUATION_OF_TIME);
    EXPECT_EQ(shell().redraw_pending, 0);
}

TEST_F(ShellTest, DrawingAreaNeverShrinksBelowTheFirstClientSize) {
    open_window();
    window->resize(Size{320, 200});
    EXPECT_EQ(shell().client_width, CLIENT_W);
    EXPECT_EQ(shell().client_height, CLIENT_H);
    // Each dimension is held to its minimum separately: 320 by 900 gives a drawing area of 640 by
    // 900.
    window->resize(Size{320, 900});
    EXPECT_EQ(shell().client_width, CLIENT_W);
    EXPECT_EQ(shell().client_height, 900);
    window->resize(Size{1000, 750});
    EXPECT_EQ(shell().client_width, 1000);
    EXPECT_EQ(shell().client_height, 750);
    // Growing the window does not raise the minimum, which stays at the first client size.
    EXPECT_EQ(shell().min_client_width, CLIENT_W);
    EXPECT_EQ(shell().redraw_pending, 1);
}

TEST_F(ShellTest, GraphDrawnWithoutTheFocusIsNotKept) {
    set_graph_function(EQUATION_OF_TIME, test_graph);
    open_window();
    window->change_focus(false);
    command_ok(EQUATION_OF_TIME);
    EXPECT_EQ(drawing_log().graph_calls, 1);
    // The graph was drawn once, yet no image was captured, so a later paint has nothing to copy
    // from.
    EXPECT_EQ(screen_image(), nullptr);
}

TEST_F(ShellTest, FocusLossSlowsTheTimerAndRegainingItRepaints) {
    set_movie_tick(DAY_NIGHT, test_tick);
    open_window();
    command_ok(DAY_NIGHT);
    window->change_focus(false);
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_UNFOCUSED_MS);
    // Four focused intervals are 1000 ms, far below the unfocused 30000, so no tick is due yet.
    // The full unfocused interval added below brings the total to 31000 ms, enough for exactly
    // one.
    desk.advance_time(TIMER_FOCUSED_MS * 4);
    desk.run_pending();
    EXPECT_EQ(drawing_log().tick_calls, 0);
    desk.advance_time(TIMER_UNFOCUSED_MS);
    desk.run_pending();
    EXPECT_EQ(drawing_log().tick_calls, 1);

    window->change_focus(true);
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_FOCUSED_MS);
    // Looked at before run_pending(), which would handle the paint and clear the evidence.
    EXPECT_TRUE(window->invalid());
    EXPECT_EQ(shell().redraw_pending, 1);
}

TEST_F(ShellTest, OpenMenuPausesTheMovie) {
    set_movie_tick(DAY_NIGHT, test_tick);
    open_window();
    command_ok(DAY_NIGHT);
    desk.open_menu(5);
    // The timer is removed while the menu is open, not just ignored, so no ticks pile up to be
    // drawn when it closes.
    EXPECT_FALSE(desk.timer_interval(TIMER_ID).has_value());
    desk.advance_time(TIMER_FOCUSED_MS * 3);
    desk.run_pending();
    EXPECT_EQ(drawing_log().tick_calls, 0);
    desk.close_menu();
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_FOCUSED_MS);
}

// ---------------------------------------------------------- timer ticks

TEST_F(ShellTest, TicksCountFramesAndStopFreezesTheLastOne) {
    set_movie_tick(DAY_NIGHT, test_tick);
    open_window();
    command_ok(DAY_NIGHT);
    for (int k = 0; k < 3; ++k) {
        desk.advance_time(TIMER_FOCUSED_MS);
        desk.run_pending();
    }
    // A frame is drawn with the counter's value before it is raised, so three ticks see 0, 1 and 2
    // and leave it at 3.
    EXPECT_EQ(drawing_log().frames, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(shell().frame_counter, 3u);

    desk.type_key(KEY_ESCAPE);
    desk.run_pending();
    EXPECT_EQ(shell().current_command, 0);
    ASSERT_NE(screen_image(), nullptr);
    // The release of Esc brings the timer back, but ticks draw nothing now.
    EXPECT_EQ(desk.timer_interval(TIMER_ID), TIMER_FOCUSED_MS);
    desk.advance_time(TIMER_FOCUSED_MS);
    desk.run_pending();
    EXPECT_EQ(drawing_log().tick_calls, 3);
    // The frozen frame is what the window shows.
    window->picture()->context()->fill(Rect{0, 0, CLIENT_W, CLIENT_H}, RasterOp::white);
    window->invalidate(true);
    desk.run_pending();
    EXPECT_EQ(window_pixel(10, 10), RED);
}

// ------------------------------------------------------------------ keys

TEST_F(ShellTest, KeysScrollTheReportAndF1OpensTheIndex) {
    open_window();
    command(INTRODUCTION);
    // Two steps down need a report longer than the window by more than two lines. With cells 16
    // high, 480 / 16 is 30 rows, so it must have more than 32 lines.
    ASSERT_GT(shell().report.line_count, CLIENT_H / shell().cell_height + 2);
    desk.type_key(KEY_DOWN);
    desk.type_key(KEY_DOWN);
    desk.run_pending();
    EXPECT_EQ(shell().report.top_line, 2);
    desk.type_key(KEY_UP);
    desk.run_pending();
    EXPECT_EQ(shell().report.top_line, 1);
    desk.type_key(KEY_END);
    desk.run_pending();
    EXPECT_GT(shell().report.top_line, 1);
    // End puts the thumb at 360, the maximum of the scroll range.
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 360);
    desk.type_key(KEY_HOME);
    desk.run_pending();
    EXPECT_EQ(shell().report.top_line, 0);
    desk.type_key(KEY_PAGE_DOWN);
    desk.run_pending();
    EXPECT_GT(shell().report.top_line, 1);

    desk.type_key(KEY_F1);
    desk.run_pending();
    ASSERT_FALSE(desk.help_requests().empty());
    EXPECT_EQ(desk.help_requests().back().command, HelpCommand::index);
}

TEST_F(ShellTest, RefusedHelpRequestIsFatal) {
    open_window();
    desk.set_help_available(false);
    desk.press_key(KEY_F1);
    // The fatal error leaves the message loop as an exception, after its box was shown.
    // open_window() has cleared the start-up boxes, so the first one left belongs to this request.
    EXPECT_THROW(desk.run_pending(), FatalError);
    EXPECT_EQ(box_texts().front(), "Help error");
}

// ------------------------------------------------------ message pump

TEST_F(ShellTest, PollNeverWaitsAndStopsAtARedrawOnlyWhenAsked) {
    open_window();
    // Gaining the focus at creation asked for a redraw; nothing was drawn yet.
    EXPECT_TRUE(poll_messages(true));
    // With the flag cleared and nothing to stop for, both kinds of poll return false.
    shell().redraw_pending = 0;
    EXPECT_FALSE(poll_messages(false));
    EXPECT_FALSE(poll_messages(true));

    shell().redraw_pending = 1;
    // One typed key queues two messages, the press and the release, which is why the untouched
    // queue holds 2 below.
    desk.type_key(KEY_F2);
    EXPECT_TRUE(poll_messages(true));
    EXPECT_EQ(desk.queue().size(), 2u) << "nothing is taken once a redraw is due";
    // Without the request to stop at a redraw the pump ignores the flag, empties the queue and
    // handles F2 on the way.
    EXPECT_FALSE(poll_messages(false));
    EXPECT_TRUE(desk.queue().empty());
    EXPECT_EQ(shell().location.time_speed, 1) << "F2 was handled by the pump";
}

TEST_F(ShellTest, StopDuringALongReportEndsItAtItsNextPoll) {
    open_window();
    // Two thousand years make the report long enough to be interrupted; fewer than 100 lines at
    // the end show that it was cut short.
    command_params().year = 1000;
    command_params().stop_year = 3000;
    // command() returns only when the report is over, so Esc must be queued from the dialog
    // script, just before the report starts.
    desk.queue_dialog_script([this](HeadlessDialog& d) {
        d.press(DIALOG_OK);
        // Esc waits in the queue while the report runs.
        desk.type_key(KEY_ESCAPE);
    });
    command(83);
    const ReportBuffer& report = shell().report;
    EXPECT_GT(report.line_count, 0);
    EXPECT_LT(report.line_count, 100);
    // A report that was stopped still counts as complete, so its lines can be shown and scrolled.
    EXPECT_EQ(report.complete, 1);
    EXPECT_EQ(shell().stop_requested, 1);
    EXPECT_EQ(shell().current_command, 0);
    EXPECT_TRUE(popup_enabled(3));
    EXPECT_TRUE(window->scroll_bar_visible(ScrollBar::vertical));
}

TEST_F(ShellTest, StopCommandEnablesEverythingAndKeepsThePicture) {
    open_window();
    command_ok(DAY_NIGHT);
    // The window cannot be closed from its menu while a movie is active; Stop has to give that
    // back along with the popups and the movie items.
    EXPECT_FALSE(window->close_item_enabled());
    command(STOP);
    EXPECT_EQ(shell().stop_requested, 1);
    EXPECT_NE(screen_image(), nullptr);
    for (int position = 0; position <= 8; ++position) {
        EXPECT_TRUE(popup_enabled(position)) << position;
    }
    for (int item : {61, 62, 63, 64, 65, 66, 67, 70, 71, 72, 73}) {
        EXPECT_TRUE(item_enabled(item)) << item;
    }
    EXPECT_TRUE(window->close_item_enabled());
}

TEST_F(ShellTest, StopWithAMinimisedWindowKeepsNoImageAndGoesOn) {
    open_window();
    command_ok(DAY_NIGHT);
    window->set_minimised(true);
    // A minimised window has a client area of 0 by 0, so there is nothing to capture. Stop must
    // take this as normal: no message box, and the menus are enabled as usual.
    window->resize(Size{0, 0});
    command(STOP);
    EXPECT_EQ(screen_image(), nullptr);
    EXPECT_TRUE(desk.message_boxes().empty());
    EXPECT_TRUE(popup_enabled(3));
}

// ----------------------------------------------------------- closing

TEST_F(ShellTest, ClosingAsksAboutTheCitiesThenTheColours) {
    open_window();
    // The script waits until the next command opens its dialog, so it has to be queued before the
    // command is sent.
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.type_text(CONTROL_CITY_NAME, "Quito");
        d.press(DIALOG_OK);
    });
    command(130);
    ASSERT_TRUE(cities_modified());
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.choose_entry(ASSIGN_OBJECT_LIST, 3);
        d.press(ASSIGN_FIRST_SWATCH + 9);
        d.press(DIALOG_OK);
    });
    command(120);
    ASSERT_TRUE(colors_modified());
    // Answers are used in the order they are queued, so both must be waiting before the window
    // closes: the cities' question takes the first, the colours' the second.
    desk.queue_answer(MessageAnswer::no);
    desk.queue_answer(MessageAnswer::no);
    ASSERT_TRUE(desk.press_close_button());
    desk.run_pending();
    ASSERT_EQ(desk.message_boxes().size(), 2u);
    EXPECT_EQ(desk.message_boxes()[0].text, "Save city location database?");
    EXPECT_NE(desk.message_boxes()[1].text, desk.message_boxes()[0].text);
    EXPECT_EQ(desk.message_boxes()[1].buttons, MessageButtons::yes_no);
    EXPECT_FALSE(std::filesystem::exists(directory / "CITIES.DAT")) << "No saves nothing";
    EXPECT_TRUE(window->destroyed());
    EXPECT_TRUE(desk.quit_posted());
}

TEST_F(ShellTest, ShutdownAsksOnlyWhenTheDesktopReallyEnds) {
    open_window();
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.choose_entry(ASSIGN_OBJECT_LIST, 0);
        d.press(ASSIGN_FIRST_SWATCH + 1);
        d.press(DIALOG_OK);
    });
    command(120);
    Message query;
    query.kind = MessageKind::shutdown;
    // A value of 0 says that the session goes on after all, so nothing is asked although a colour
    // was changed; 1 says that it ends. send_message() has the window handle the query at once,
    // without run_pending().
    query.wparam = 0;
    desk.send_message(query);
    EXPECT_TRUE(desk.message_boxes().empty());
    query.wparam = 1;
    desk.queue_answer(MessageAnswer::no);
    desk.send_message(query);
    EXPECT_EQ(desk.message_boxes().size(), 1u);
}

TEST_F(ShellTest, SettingsChangeDiscardsTheImageAndRepaints) {
    set_graph_function(EQUATION_OF_TIME, test_graph);
    open_window();
    command_ok(EQUATION_OF_TIME);
    ASSERT_NE(screen_image(), nullptr);
    Message m;
    m.kind = MessageKind::settings_changed;
    desk.send_message(m);
    // The image goes while the message is handled; the new drawing waits for the paint. With no
    // image to copy, that paint has to call the graph again, which makes the count 2.
    EXPECT_EQ(screen_image(), nullptr);
    desk.run_pending();
    EXPECT_EQ(drawing_log().graph_calls, 2);
}

// ------------------------------------------------------ data files

TEST_F(ShellTest, DataFilesAreFoundInTheProgramDirectoryOnly) {
    // Replaces the scratch directory of SetUp with the real data directory, so that a shipped file
    // can be opened.
    desk.set_program_directory(ORBISK_DATA_DIR);
    EXPECT_EQ(program_file_path("CITIES.DAT"), std::string(ORBISK_DATA_DIR) + "/CITIES.DAT");
    std::FILE* strings = open_data_file("strings.txt", "r");
    // Stops here on failure, since fclose() must not be given a null pointer.
    ASSERT_NE(strings, nullptr);
    std::fclose(strings);
    // A missing file is reported by a null result, which leaves it to the caller to decide how
    // serious that is.
    EXPECT_EQ(open_data_file("no such file.dat", "rb"), nullptr);
}

}  // namespace
}  // namespace obk::testing
