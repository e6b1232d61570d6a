/*
 * Pins down how the headless desktop stands in for a real one, so that program code can be driven
 * without a screen. Input calls such as type_key or choose_menu_item queue messages, run_pending
 * or a get_message loop hands them to the window procedure, and a recorder notes what arrives.
 * Time moves when advance_time is called, and dialogs and message boxes take their answers from
 * scripts queued beforehand. Settings stay in memory until a directory is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../support/scratch.h"
#include "desktop/headless/headless.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// `wparam` carries the command number, the timer's number or the key, according to the kind; the
// other fields keep their defaults.
Message make(MessageKind kind, std::uint32_t wparam = 0) {
    Message m;
    m.kind = kind;
    m.wparam = wparam;
    return m;
}

// A window procedure that notes what it receives and paints when asked.
struct Recorder {
    std::vector<Message> seen;
    HeadlessDesktop* desktop = nullptr;
    // The returned function captures `this`, so the recorder must stay where it is for as long as
    // the window can receive messages.
    WindowProc proc() {
        return [this](Window& w, const Message& m) -> std::int32_t {
            seen.push_back(m);
            if (m.kind == MessageKind::paint) {
                // Beginning the paint is what makes the window valid again. Without it the paint
                // message would keep coming back and run_pending would have no end to reach.
                w.begin_paint();
            } else if (m.kind == MessageKind::close || m.kind == MessageKind::destroy) {
                if (m.kind == MessageKind::destroy) {
                    // Default handling of a close destroys the window, which brings a destroy
                    // message here; posting quit then is what lets a message loop end.
                    desktop->post_quit_message(0);
                }
                return desktop->default_handling(w, m);
            }
            return 0;
        };
    }
    std::vector<MessageKind> kinds() const {
        std::vector<MessageKind> k;
        for (const Message& m : seen) {
            k.push_back(m.kind);
        }
        return k;
    }
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the window is created, since creation already calls the procedure and
        // the recorder needs its desktop to handle a destroy.
        recorder.desktop = &desktop;
        window = static_cast<HeadlessWindow*>(desktop.create_main_window(
            WindowSpec{"Orbisk", 640, 480, menu_resource(), accelerator_resource()},
            recorder.proc()));
        ASSERT_NE(window, nullptr);
    }
    HeadlessDesktop desktop;
    Recorder recorder;
    HeadlessWindow* window = nullptr;
};

TEST_F(HeadlessTest, CreationSendsCreateSizeAndFocus) {
    using K = MessageKind;
    // These arrive during creation itself, before any message loop has run; the first paint is
    // still pending.
    EXPECT_EQ(recorder.kinds(), (std::vector<K>{K::create, K::size, K::focus_gained}));
    EXPECT_EQ(recorder.seen[1].width, 640);
    EXPECT_TRUE(window->invalid());
}

TEST_F(HeadlessTest, PostedFirstThenPaintThenOneTimer) {
    // Every new window starts invalid. The first paint is used up here so that the list below
    // holds just what the test causes.
    desktop.run_pending();  // the first paint
    recorder.seen.clear();
    ASSERT_TRUE(desktop.set_timer(1, 250));
    desktop.advance_time(250);
    desktop.advance_time(250);  // fired twice, still one message
    // Invalidated before the commands are posted, yet painted after them: messages are ordered by
    // kind, with posted ones first, then paint, then timers, and not by age.
    window->invalidate(false);
    desktop.post_message(make(MessageKind::command, 81));
    desktop.post_message(make(MessageKind::command, 82));
    desktop.run_pending();
    using K = MessageKind;
    EXPECT_EQ(recorder.kinds(), (std::vector<K>{K::command, K::command, K::paint, K::timer}));
    EXPECT_EQ(recorder.seen[0].wparam, 81u);
    EXPECT_EQ(recorder.seen[1].wparam, 82u);
    EXPECT_EQ(recorder.seen[3].wparam, 1u);
    Message m;
    EXPECT_FALSE(desktop.peek_message(m));
}

TEST_F(HeadlessTest, PaintNotValidatedKeepsComingAndUpdatePaintsAtOnce) {
    desktop.run_pending();
    window->invalidate(false);
    Message m;
    // Peeking takes the message without dispatching it, so the procedure does not run and nothing
    // validates the window.
    ASSERT_TRUE(desktop.peek_message(m));
    EXPECT_EQ(m.kind, MessageKind::paint);
    ASSERT_TRUE(desktop.peek_message(m));  // still invalid: paint again
    EXPECT_EQ(m.kind, MessageKind::paint);
    recorder.seen.clear();
    // Calls the procedure directly, without the queue, and the recorder's begin_paint validates
    // the window. That is why the second update does nothing.
    window->update();
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_FALSE(window->invalid());
    window->update();  // valid: nothing
    EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(HeadlessTest, AcceleratorsBecomeCommandsUnlessTheirMenuIsGrayed) {
    desktop.run_pending();
    recorder.seen.clear();
    desktop.type_key(KEY_F2);
    desktop.type_control_key(KEY_INSERT);
    desktop.type_key(KEY_INSERT);  // without Ctrl: a plain key
    desktop.run_pending();
    std::vector<std::uint32_t> commands;
    for (const Message& m : recorder.seen) {
        if (m.kind == MessageKind::command) {
            commands.push_back(m.wparam);
        }
    }
    // F2 gives 69 and Ctrl+Insert gives 110; plain Insert matches no accelerator and yields no
    // command.
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{69, 110}));

    recorder.seen.clear();
    // An accelerator is blocked in two ways here: 110 because its whole popup is grayed, 69
    // because its own item is. Escape still gives 100.
    window->enable_menu_popup(1, false);  // Edit grayed: Ctrl+Ins does nothing
    window->enable_menu_item(69, false);
    desktop.type_control_key(KEY_INSERT);
    desktop.type_key(KEY_F2);
    desktop.type_key(KEY_ESCAPE);  // Stop stays
    desktop.run_pending();
    commands.clear();
    for (const Message& m : recorder.seen) {
        if (m.kind == MessageKind::command) {
            commands.push_back(m.wparam);
        }
    }
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{100}));
}

TEST_F(HeadlessTest, KeyStateRemembersPressesUntilAsked) {
    desktop.press_key(KEY_F1);
    // Asking clears the memory of the press. The second query finds the key up and no press since
    // the first, while a press and release between two queries is still reported once.
    KeyState first = desktop.async_key_state(KEY_F1);
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(first.pressed_since);
    desktop.release_key(KEY_F1);
    KeyState second = desktop.async_key_state(KEY_F1);
    EXPECT_FALSE(second.down);
    EXPECT_FALSE(second.pressed_since);
    desktop.type_key(KEY_F1);
    EXPECT_TRUE(desktop.async_key_state(KEY_F1).pressed_since);
}

TEST_F(HeadlessTest, MenusChooseItemsAndEnterChoosesTheHighlightedOne) {
    desktop.run_pending();
    recorder.seen.clear();
    // The menu messages reach the procedure at once, but the command itself is posted, so it waits
    // in the queue until run_pending.
    EXPECT_TRUE(desktop.choose_menu_item(92));
    using K = MessageKind;
    EXPECT_EQ(recorder.kinds(),
              (std::vector<K>{K::menu_opened, K::menu_selection, K::menu_selection}));
    EXPECT_EQ(recorder.seen[1].wparam, 92u);
    EXPECT_EQ(recorder.seen[2].lparam, MENU_CLOSING);
    ASSERT_EQ(desktop.queue().size(), 1u);
    EXPECT_EQ(desktop.queue().front().wparam, 92u);
    desktop.run_pending();

    desktop.open_menu(3);
    desktop.highlight_menu_item(84);
    // With a menu open, Return goes to the menu and not to the window: the menu closes and the
    // highlighted item's command takes the key's place in the queue.
    desktop.post_message(make(MessageKind::key_down, KEY_RETURN));
    EXPECT_FALSE(desktop.menu_open());
    ASSERT_EQ(desktop.queue().size(), 1u);
    EXPECT_EQ(desktop.queue().front().wparam, 84u);
    desktop.run_pending();

    window->enable_menu_popup(3, false);
    EXPECT_FALSE(desktop.choose_menu_item(84));
    EXPECT_TRUE(desktop.queue().empty());
    EXPECT_FALSE(desktop.choose_menu_item(999));
    EXPECT_EQ(window->menu_item_checked(121), true);
    EXPECT_EQ(window->menu_item_checked(122), false);
    // An unknown item gives no value, which keeps it apart from an item that exists and is
    // unchecked.
    EXPECT_EQ(window->menu_item_checked(999), std::nullopt);
}

TEST_F(HeadlessTest, ClosingIsRefusedWhileTheCloseItemIsGrayed) {
    desktop.run_pending();
    window->enable_close_item(false);
    EXPECT_FALSE(desktop.press_close_button());
    window->enable_close_item(true);
    EXPECT_TRUE(desktop.press_close_button());
    Message m;
    // The order a program's own loop needs: accelerators are tried first, and just the messages
    // they do not take are dispatched. get_message returns false on quit but still fills in `m`,
    // which is examined afterwards.
    while (desktop.get_message(m)) {
        if (!desktop.translate_accelerator(m)) {
            desktop.dispatch_message(m);
        }
    }
    EXPECT_EQ(m.kind, MessageKind::quit);
    EXPECT_TRUE(window->destroyed());
    EXPECT_EQ(desktop.main_window(), nullptr);
    EXPECT_EQ(recorder.seen.back().kind, MessageKind::destroy);
    // Nothing left: a real desktop would wait for ever.
    EXPECT_THROW(desktop.get_message(m), std::logic_error);
}

TEST_F(HeadlessTest, ScrollBarsHideAtZeroRangeAndClampPositions) {
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::vertical));
    window->set_scroll_range(ScrollBar::vertical, 0, 360, true);
    // 400 is past the range and is held at 360. Setting the range to 0..0 later hides the bar and
    // pulls the position back to 0.
    window->set_scroll_position(ScrollBar::vertical, 400, true);
    EXPECT_TRUE(window->scroll_bar_visible(ScrollBar::vertical));
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 360);
    window->set_scroll_range(ScrollBar::vertical, 0, 0, true);
    EXPECT_FALSE(window->scroll_bar_visible(ScrollBar::vertical));
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 0);
}

TEST_F(HeadlessTest, WindowDrawingLandsInItsPictureAndResizeKeepsIt) {
    desktop.run_pending();
    {
        // The inner block releases this context before the pixel is read back through the
        // picture's own one.
        std::unique_ptr<DeviceContext> dc = window->context();
        dc->set_pixel(5, 5, make_rgb(255, 0, 0));
    }
    ASSERT_NE(window->picture(), nullptr);
    EXPECT_EQ(window->picture()->context()->pixel(5, 5), make_rgb(255, 0, 0));
    recorder.seen.clear();
    window->resize(Size{800, 600});
    EXPECT_EQ(window->client_size(), (Size{800, 600}));
    EXPECT_EQ(window->picture()->size(), (Size{800, 600}));
    EXPECT_EQ(window->picture()->context()->pixel(5, 5), make_rgb(255, 0, 0));
    // Resizing sends the size message at once, while the repaint is left pending as an invalid
    // window.
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0].kind, MessageKind::size);
    EXPECT_EQ(recorder.seen[0].height, 600);
    EXPECT_TRUE(window->invalid());
}

TEST_F(HeadlessTest, DialogScriptsPlayTheUserAndUnscriptedDialogsAreCancelled) {
    DialogTemplate year{"DIAL_YEAR",
                        "Year",
                        {{101, ControlKind::edit, "", 0, 0, 1, false, 0},
                         {103, ControlKind::radio, "A", 1, 0, 1, false, 1},
                         {104, ControlKind::radio, "B", 1, 1, 1, false, 1},
                         {DIALOG_OK, ControlKind::default_button, "OK"},
                         {DIALOG_CANCEL, ControlKind::button, "Cancel"}}};
    std::string typed;
    // Returning true marks an event as handled. The dialog closes with the number given to end,
    // which is what run_dialog returns.
    DialogProc proc = [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == DialogEventKind::init) {
            d.set_text(101, "1991");
            d.set_checked(103, true);
            return true;
        }
        if (e.kind == DialogEventKind::command &&
            (e.control == DIALOG_OK || e.control == DIALOG_CANCEL)) {
            typed = d.text(101).value_or("?");
            d.end(e.control);
            return true;
        }
        return false;
    };
    // The script plays after the init event, so it finds 1991 already filled in. Pressing 104
    // clears 103, as the two radio buttons form one group.
    desktop.queue_dialog_script([](HeadlessDialog& d) {
        EXPECT_EQ(d.text(101), "1991");
        d.type_text(101, "2024");
        d.press(104);
        EXPECT_EQ(d.checked(103), false);
        EXPECT_EQ(d.checked(104), true);
        d.press(DIALOG_OK);
    });
    EXPECT_EQ(desktop.run_dialog(year, proc), DIALOG_OK);
    EXPECT_EQ(typed, "2024");
    // The script was used up by the first run, so this one is cancelled.
    EXPECT_EQ(desktop.run_dialog(year, proc), DIALOG_CANCEL);
    EXPECT_EQ(desktop.dialogs_run(), (std::vector<std::string>{"DIAL_YEAR", "DIAL_YEAR"}));

    DialogProc stubborn = [](Dialog&, const DialogEvent&) { return true; };
    // This procedure claims every event but does not end the dialog, even when it is cancelled.
    // The desktop throws instead of waiting for an end that will not come.
    EXPECT_THROW(desktop.run_dialog(year, stubborn), std::logic_error);
    desktop.set_dialogs_available(false);
    EXPECT_EQ(desktop.run_dialog(year, proc), -1);
}

TEST_F(HeadlessTest, DialogListsSortAndFindByPrefix) {
    DialogTemplate cities{
        "DIAL_SET_LOCATION", "", {{201, ControlKind::list, "", 0, 0, 1, true, 0}}};
    desktop.queue_dialog_script([](HeadlessDialog& d) {
        // list_add returns the place where the entry was put: berlin sorts before Paris and takes
        // 0, moving Paris to 1, where the prefix PA finds it regardless of case.
        EXPECT_EQ(d.list_add(201, "Paris"), 0);
        EXPECT_EQ(d.list_add(201, "berlin"), 0);
        EXPECT_EQ(d.list_add(201, "Zurich"), 2);
        EXPECT_EQ(d.list_find(201, "PA"), 1);
        EXPECT_EQ(d.list_find(201, "x"), -1);
        d.choose_entry(201, 2);
        EXPECT_EQ(d.list_selection(201), 2);
        // Three entries have the indices 0 to 2, so 3 is refused. A control that does not exist
        // counts -1.
        EXPECT_FALSE(d.list_select(201, 3));
        EXPECT_EQ(d.list_count(999), -1);
        d.end(7);
    });
    EXPECT_EQ(desktop.run_dialog(cities, [](Dialog&, const DialogEvent&) { return false; }), 7);
}

// A sorted list orders single-byte text by its bytes without regard to
// ASCII case: the accented letters of ISO 8859-1 come after "z".
TEST_F(HeadlessTest, SortedListsPutLatinOneLettersAfterTheAsciiOnes) {
    DialogTemplate cities{
        "DIAL_SET_LOCATION", "", {{201, ControlKind::list, "", 0, 0, 1, true, 0}}};
    desktop.queue_dialog_script([](HeadlessDialog& d) {
        // A hex escape runs on as long as hex digits follow; here it ends by itself, since r and v
        // are not hex digits.
        for (const char* name : {"\xC5rhus", "zagreb", "Aarhus", "\xE9vora", "Zurich", "aachen"}) {
            d.list_add(201, name);
        }
        // Aachen precedes Aarhus because c comes before r once case is ignored, and the bytes 0xC5
        // and 0xE9 lie above every ASCII letter.
        const std::vector<std::string> expected = {"aachen", "Aarhus",   "zagreb",
                                                   "Zurich", "\xC5rhus", "\xE9vora"};
        ASSERT_EQ(d.list_count(201), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(d.list_text(201, static_cast<int>(i)), expected[i]) << i;
        }
        d.end(1);
    });
    EXPECT_EQ(desktop.run_dialog(cities, [](Dialog&, const DialogEvent&) { return false; }), 1);
}

TEST_F(HeadlessTest, MessageBoxesAnswerFromTheScript) {
    desktop.queue_answer(MessageAnswer::no);
    EXPECT_EQ(desktop.message_box(window, "Save?", "Orbisk", MessageIcon::question,
                                  MessageButtons::yes_no),
              MessageAnswer::no);
    // The queued answer served one box; without another, a box with a yes button answers yes.
    EXPECT_EQ(desktop.message_box(nullptr, "Save?", "Orbisk", MessageIcon::question,
                                  MessageButtons::yes_no_cancel),
              MessageAnswer::yes);
    ASSERT_EQ(desktop.message_boxes().size(), 2u);
    EXPECT_TRUE(desktop.message_boxes()[0].owned);
    EXPECT_EQ(desktop.message_boxes()[1].answer, MessageAnswer::yes);
}

TEST(HeadlessClock, AdvancesAcrossMonthsAndWrapsTheTick) {
    HeadlessDesktop desktop;
    desktop.set_local_time(LocalDateTime{1999, 12, 31, 23, 59, 59});
    // 256 ticks short of the 32-bit limit, so advancing by 1500 wraps the counter round to 1244.
    // The same step takes the clock from 23:59:59 to half a second past midnight, hence second 0
    // in the new year.
    desktop.set_tick_count(0xFFFFFF00u);
    desktop.advance_time(1500);
    LocalDateTime t = desktop.local_time();
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(desktop.tick_count(), 0xFFFFFF00u + 1500u);  // wrapped
    desktop.set_local_time(LocalDateTime{2024, 2, 28, 12, 0, 0});
    // One day in milliseconds, which still fits in 32 bits. As 2024 is a leap year, the first step
    // reaches 29 February and the second 1 March.
    desktop.advance_time(86400u * 1000u);
    EXPECT_EQ(desktop.local_time().day, 29);
    desktop.advance_time(86400u * 1000u);
    EXPECT_EQ(desktop.local_time().month, 3);
    EXPECT_EQ(desktop.local_time().day, 1);
}

TEST(HeadlessSettings, MemoryByDefaultFilesWhenAsked) {
    HeadlessDesktop desktop;
    EXPECT_EQ(desktop.settings_string("OBK.INI", "Orbisk", "Sun", "14"), "14");
    ASSERT_TRUE(desktop.write_settings_string("OBK.INI", "Orbisk", "Sun", "3"));
    // File, section and key are all matched without regard to case.
    EXPECT_EQ(desktop.settings_string("obk.ini", "ORBISK", "sun", "14"), "3");

    namespace fs = std::filesystem;
    const testing::ScratchDir scratch("orbisk_settings");
    const fs::path& dir = scratch.path();
    desktop.set_settings_directory(dir.string());
    // The 3 written to memory is no longer seen once a directory is set: the file does not exist
    // yet, so the default comes back.
    EXPECT_EQ(desktop.settings_string("OBK.INI", "Orbisk", "Sun", "14"), "14");
    ASSERT_TRUE(desktop.write_settings_string("OBK.INI", "Orbisk", "Sun", "5"));
    std::ifstream in(dir / "OBK.INI");
    // The parentheses round the first argument keep this from being parsed as the declaration of a
    // function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[Orbisk]\nSun=5\n");

    desktop.set_profile_string("intl", "sDecimal", ",");
    EXPECT_EQ(desktop.profile_string("INTL", "sdecimal", "."), ",");
    EXPECT_EQ(desktop.profile_string("intl", "stime", ":"), ":");
}

}  // namespace
}  // namespace obk
