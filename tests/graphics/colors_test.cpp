// Object colours: the table and its settings file, the shared pens,
// draw_body, and the Assign Colors dialog driven through its procedure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "desktop/headless/recording.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "fake_desktop.h"
#include "fake_dialog.h"

namespace obk {
namespace {

using testing::DesktopScope;
using testing::FakeDialog;

// Slot names and default palette indices in slot order (the colour table
// of the program's documentation).
struct NamedDefault {
    const char* name;
    int color;
};
// Slot numbers index this table directly, so the order is part of what the tests check:
// DEFAULTS[4] is Venus with colour 10 and DEFAULTS[5] is Mars with 12. Several tests use such slot
// numbers as plain literals.
constexpr NamedDefault DEFAULTS[] = {
    {"Sun", 12},  {"Moon", 8},     {"Earth", 8},      {"Mercury", 4},   {"Venus", 10},
    {"Mars", 12}, {"Jupiter", 11}, {"Saturn", 13},    {"Uranus", 9},    {"Neptune", 6},
    {"Pluto", 7}, {"Stars", 0},    {"Main Star", 12}, {"Companion", 9}, {"Penumbra", 8},
    {"Umbra", 7}, {"Io", 12},      {"Europa", 10},    {"Ganymede", 9},  {"Callisto", 13},
};

// GoogleTest builds a new fixture for each test, so the scope resets the colour table before and
// after it and no assignment leaks into the next test.
class ColorsTest : public ::testing::Test {
protected:
    // The fallback text tells a key that was never written from one stored with an empty value.
    std::string stored(const std::string& key) {
        return scope.fake.settings_string(scope.ini(), "Orbisk", key, "<missing>");
    }
    DesktopScope scope;
};

TEST_F(ColorsTest, WithoutSettingsFileTheDefaultsStandAndNothingIsSaved) {
    load_colors();
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
        EXPECT_EQ(slot_name(slot), DEFAULTS[slot].name) << slot;
        EXPECT_EQ(slot_color(slot), DEFAULTS[slot].color) << slot;
    }
    // An unchanged table is neither asked about nor written, even though the settings file has no
    // keys yet.
    save_colors(false);
    EXPECT_TRUE(scope.fake.boxes.empty());
    EXPECT_TRUE(scope.fake.written.empty());
}

TEST_F(ColorsTest, StoredValuesOutsideThePaletteKeepTheDefault) {
    struct Case {
        const char* value;
        int venus;
    };
    // Venus has the default 10, so a refused value shows up as 10. The accepted range is 0 to 15
    // with both ends included; blanks around a number are tolerated, but trailing letters as in
    // "4x" refuse the whole value instead of giving 4.
    const Case cases[] = {{"16", 10},  {"-3", 10}, {"0", 0}, {"15", 15},         {" 5 ", 5},
                          {"abc", 10}, {"4x", 10}, {"", 10}, {"99999999999", 10}};
    for (const Case& c : cases) {
        // Each case starts from the defaults, so a colour accepted in an earlier case, such as 15,
        // cannot be mistaken for the result of this one.
        reset_colors();
        scope.fake.settings[{scope.ini(), "Orbisk", "Venus"}] = c.value;
        // A valid neighbour shows that a bad Venus value does not stop the other keys from being
        // read. Slot 5 (Mars) has no stored value and must stay at 12.
        scope.fake.settings[{scope.ini(), "Orbisk", "Main Star"}] = "3";
        load_colors();
        EXPECT_EQ(slot_color(4), c.venus) << '"' << c.value << '"';
        EXPECT_EQ(slot_color(SLOT_MAIN_STAR), 3);
        EXPECT_EQ(slot_color(5), 12);
    }
}

TEST_F(ColorsTest, SilentSaveWritesAllTwentyKeysInOrder) {
    set_slot_color(SLOT_IO, 2);
    // With true the table is written without a question, so no answer is scripted and the box log
    // must stay empty.
    save_colors(true);
    ASSERT_EQ(scope.fake.written.size(), 20u);
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
        EXPECT_EQ(std::get<0>(scope.fake.written[slot]), scope.ini());
        EXPECT_EQ(std::get<1>(scope.fake.written[slot]), "Orbisk");
        EXPECT_EQ(std::get<2>(scope.fake.written[slot]), DEFAULTS[slot].name);
    }
    EXPECT_EQ(stored("Main Star"), "12");
    EXPECT_EQ(stored("Io"), "2");
    EXPECT_EQ(stored("Callisto"), "13");
    // The fake adds 1 when the busy cursor goes on and takes 1 away when it goes off; 0 means that
    // the calls were balanced.
    EXPECT_EQ(scope.fake.busy, 0);
    EXPECT_TRUE(scope.fake.boxes.empty());
}

TEST_F(ColorsTest, FailedWriteStopsReportsAndKeepsTheChangeUnsaved) {
    // Change a colour through the dialog so that the table counts as modified.
    FakeDialog dialog(assign_colors_template());
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::init, 0, 0});
    // The fake dialog sends no notifications of its own, so the selection is stored first and the
    // list's message is sent by hand afterwards. Slot 4 is Venus, and the second swatch gives it
    // colour 1.
    dialog.selections[ASSIGN_OBJECT_LIST] = 4;
    DIAL_ASSIGN_COLORS(dialog,
                       {DialogEventKind::command, ASSIGN_OBJECT_LIST, LIST_SELECTION_CHANGED});
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, ASSIGN_FIRST_SWATCH + 1, NOTIFY_CLICKED});
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, 1, NOTIFY_CLICKED});
    ASSERT_TRUE(colors_modified());

    // Keys are written in slot order: Sun, Moon and Earth succeed and Mercury is refused. Venus
    // comes after Mercury, so its changed value must not reach the file.
    scope.fake.fail_writes_after = 3;
    // The one scripted answer goes to the question; the error box that follows finds the list
    // empty and gets ok.
    scope.fake.answers = {MessageAnswer::yes};
    save_colors(false);
    ASSERT_EQ(scope.fake.boxes.size(), 2u);
    EXPECT_EQ(scope.fake.boxes[0], "Save assigned colors?");
    // The file and the reason; a desktop that gives none is an input/output error.
    EXPECT_EQ(scope.fake.boxes[1], "Cannot save color information in file OBK.INI\n\n" +
                                       scope.ini() + ": " + std::strerror(EIO));
    EXPECT_EQ(scope.fake.written.size(), 3u);
    EXPECT_EQ(stored("Venus"), "<missing>");
    // The change must stay marked as unsaved after a failed write, or the next save would skip the
    // question and lose it.
    EXPECT_TRUE(colors_modified());
    // The busy cursor has to be switched off on the failing path as well.
    EXPECT_EQ(scope.fake.busy, 0);

    // Asked again at the next exit; this time it goes through.
    scope.fake.fail_writes_after = -1;
    scope.fake.answers = {MessageAnswer::yes};
    save_colors(false);
    EXPECT_EQ(stored("Venus"), "1");
    EXPECT_FALSE(colors_modified());
}

TEST_F(ColorsTest, DecliningTheQuestionWritesNothing) {
    FakeDialog dialog(assign_colors_template());
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::init, 0, 0});
    dialog.selections[ASSIGN_OBJECT_LIST] = 0;
    // A double click on a list entry selects the object just as a plain selection change does.
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, ASSIGN_OBJECT_LIST, LIST_DOUBLE_CLICK});
    DIAL_ASSIGN_COLORS(dialog,
                       {DialogEventKind::command, ASSIGN_FIRST_SWATCH + 14, NOTIFY_CLICKED});
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, 1, NOTIFY_CLICKED});
    scope.fake.answers = {MessageAnswer::no};
    save_colors(false);
    EXPECT_EQ(scope.fake.boxes.size(), 1u);
    EXPECT_TRUE(scope.fake.written.empty());
    // Answering no leaves the table marked as modified, so the change is still known to be
    // unsaved.
    EXPECT_TRUE(colors_modified());
}

TEST_F(ColorsTest, SharedPensAreThePaletteAndTheWindowText) {
    // This differs from the fake's default black, so the check below shows that the window text
    // pen takes its colour from the desktop.
    scope.fake.window_text = make_rgb(40, 50, 60);
    build_pens();
    RecordingContext dc({100, 100});
    DrawSurface surface{dc};
    select_palette_pen(surface, 13);
    EXPECT_EQ(dc.current_pen(), (Pen{PenStyle::solid, 1, PALETTE[13]}));
    select_palette_pen(surface, PEN_WINDOW_TEXT);
    EXPECT_EQ(dc.current_pen(), (Pen{PenStyle::solid, 1, make_rgb(40, 50, 60)}));
    // A changed assignment does not change the pens: slots look them up.
    set_slot_color(SLOT_SUN, 3);
    // Pen 12 is picked by palette index. The Sun had colour 12 by default and now has 3, yet the
    // pen must still be PALETTE[12].
    select_palette_pen(surface, 12);
    EXPECT_EQ(dc.current_pen().colour, PALETTE[12]);

    free_pens();
    // Selecting a pen after free_pens is a fatal error, not a silent no-op. The message box is
    // shown before the exception is thrown, so its text is already in the log.
    EXPECT_THROW(select_palette_pen(surface, 0), FatalError);
    EXPECT_EQ(scope.fake.boxes.front(), "GDI error");
}

// Draws onto recorded surfaces with a 1000 x 750 logical area, in which y grows upwards. The pens
// must exist before a body is drawn, hence the build in SetUp.
class DrawBodyTest : public ColorsTest {
protected:
    void SetUp() override {
        build_pens();
        map_surface(frame, MAP_LOGICAL, 1000, 750, true);
        map_surface(trails, MAP_LOGICAL, 1000, 750, true);
    }
    // The colour module is given a pointer to a member of this fixture, so it must be cleared
    // before the fixture is destroyed.
    void TearDown() override { set_trails_surface(nullptr); }
    RecordingContext frame_dc{{1000, 750}};  // one unit per pixel, font cells 8 x 16
    RecordingContext trails_dc{{1000, 750}};
    // Members are initialised in the order of declaration, so the surfaces must stay below the
    // contexts they are built on.
    DrawSurface frame{frame_dc};
    DrawSurface trails{trails_dc};
};

TEST_F(DrawBodyTest, SunIsCrossHatchedWithItsNameAcross) {
    draw_body(frame, SLOT_SUN, 300, 200, 10, false);
    const DrawLog& d = frame_dc.calls();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].op, DrawOp::ellipse);
    EXPECT_EQ(d[0].brush, (Brush{HATCH_DIAGONAL_CROSS, PALETTE[12]}));
    EXPECT_FALSE(d[0].transparent);
    // "Sun" is 24 wide and 16 high: centred on (300, 200).
    EXPECT_EQ(d[1].text, "Sun");
    // The point is the top left corner of the text: 300 - 24 / 2 = 288 and, with y growing
    // upwards, 200 + 16 / 2 = 208.
    EXPECT_EQ(d[1].points[0], (Point{288, 208}));
}

TEST_F(DrawBodyTest, EachKindOfBodyInItsOwnStyle) {
    set_slot_color(SLOT_MOON, 15);
    draw_body(frame, SLOT_MOON, 100, 100, 8, false);
    draw_body(frame, 6, 100, 100, 8, false);  // Jupiter, no label
    draw_body(frame, 5, 100, 100, 8, true);   // Mars, label up and right
    draw_body(frame, SLOT_PENUMBRA, 100, 100, 30, true);
    draw_body(frame, SLOT_UMBRA, 100, 100, 20, true);
    // Neither this call nor the one for Io below adds anything to the log: draw_body has no
    // drawing for these slots.
    draw_body(frame, SLOT_STARS, 100, 100, 20, true);
    draw_body(frame, SLOT_IO, 100, 100, 20, true);

    const DrawLog& d = frame_dc.calls();
    // Moon and Mars give two calls each, a disc and a name; Jupiter, penumbra and umbra give one
    // each. The Moon is named although its last argument is false, while for a planet that
    // argument decides, and the shadows stay unnamed even with true.
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].brush, (Brush{HATCH_CROSS, PALETTE[15]}));
    EXPECT_EQ(d[1].text, "Moon");
    EXPECT_EQ(d[2].brush, (Brush{HATCH_SOLID, PALETTE[11]}));
    EXPECT_EQ(d[3].brush, (Brush{HATCH_SOLID, PALETTE[12]}));
    EXPECT_EQ(d[4].text, "Mars");  // centred on (108, 116): 32 wide, 16 high
    // Four letters of 8 make 32, so the left edge is 108 - 16 = 92 and the top is 116 + 8 = 124.
    EXPECT_EQ(d[4].points[0], (Point{92, 124}));
    EXPECT_EQ(d[5].brush, (Brush{HATCH_HORIZONTAL, PALETTE[8]}));
    EXPECT_TRUE(d[5].transparent);
    EXPECT_EQ(d[6].brush, (Brush{HATCH_VERTICAL, PALETTE[7]}));
    EXPECT_TRUE(d[6].transparent);
    // The shadows are drawn with a transparent background; the mode must be put back so that it
    // does not affect later drawing.
    EXPECT_FALSE(frame_dc.background_transparent());
}

TEST_F(DrawBodyTest, TrailsReceiveOnlyTheOutlineOfMovingBodies) {
    set_trails_surface(&trails);
    draw_body(frame, SLOT_SUN, 300, 200, 10, false);
    draw_body(frame, 7, 50, 60, 5, true);
    draw_body(frame, SLOT_UMBRA, 300, 200, 40, false);

    EXPECT_EQ(frame_dc.calls().size(), 5u);  // Sun, "Sun", Saturn, "Saturn", umbra
    // This is a reference to the live log, so the drawing further down shows up in it without
    // fetching it again.
    const DrawLog& t = trails_dc.calls();
    // Only the Sun and Saturn leave an outline: names and the umbra must not reach the trails.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].op, DrawOp::ellipse);
    // The corners of the bounding box are the centre plus and minus the radius, top left first:
    // 300 - 10 and 200 + 10, then 300 + 10 and 200 - 10.
    EXPECT_EQ(t[0].points, (std::vector<Point>{{290, 210}, {310, 190}}));
    EXPECT_EQ(t[0].brush.hatch, HATCH_HOLLOW);
    EXPECT_EQ(t[0].pen.colour, PALETTE[12]);
    EXPECT_EQ(t[1].pen.colour, PALETTE[13]);

    // Drawn straight onto the trails surface, a body leaves its outline only.
    draw_body(trails, SLOT_MOON, 10, 10, 3, false);
    // Exactly one call is added. The outline must not be drawn twice when the target is itself the
    // trails surface, and the Moon's name is left out.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].op, DrawOp::ellipse);
    EXPECT_EQ(t[2].brush.hatch, HATCH_HOLLOW);
}

TEST_F(DrawBodyTest, StarDotIsSolidInTheStarsColour) {
    // The dot follows the assignment of the Stars slot, although draw_body draws nothing for that
    // slot.
    set_slot_color(SLOT_STARS, 14);
    draw_star_dot(frame, 10, 20, 2);
    ASSERT_EQ(frame_dc.calls().size(), 1u);
    EXPECT_EQ(frame_dc.calls()[0].brush, (Brush{HATCH_SOLID, PALETTE[14]}));
    EXPECT_FALSE(frame_dc.calls()[0].transparent);
}

// Starts each test with the dialog already initialised and its list filled. The dialog procedure
// is called directly, so a test must send each message that a real dialog would produce.
class AssignColorsTest : public ColorsTest {
protected:
    void SetUp() override {
        build_pens();
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::init, 0, 0});
    }
    void command(int control, int notification = NOTIFY_CLICKED) {
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::command, control, notification});
    }
    // The selection has to be stored before the message goes out, because the procedure asks the
    // dialog which entry is selected.
    void select_object(int slot) {
        dialog.selections[ASSIGN_OBJECT_LIST] = slot;
        command(ASSIGN_OBJECT_LIST, LIST_SELECTION_CHANGED);
    }
    FakeDialog dialog{assign_colors_template()};
};

TEST_F(AssignColorsTest, ListHoldsTheObjectsInSlotOrder) {
    const auto& names = dialog.lists[ASSIGN_OBJECT_LIST];
    ASSERT_EQ(names.size(), 20u);
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
        EXPECT_EQ(names[slot], DEFAULTS[slot].name);
    }
    EXPECT_FALSE(dialog.ended);
}

TEST_F(AssignColorsTest, RefusedListEndsTheDialogAtOnce) {
    FakeDialog small(assign_colors_template());
    // The sixth list_add returns -1, and the procedure must then end with -1, which differs from
    // the 1 of OK and the 0 of Cancel.
    small.list_capacity = 5;
    DIAL_ASSIGN_COLORS(small, {DialogEventKind::init, 0, 0});
    EXPECT_TRUE(small.ended);
    EXPECT_EQ(small.result, -1);
}

TEST_F(AssignColorsTest, SwatchWithoutObjectChangesNothing) {
    // No entry is selected, so list_selection gives -1; the press must not be taken as a change to
    // some slot.
    command(ASSIGN_FIRST_SWATCH + 3);
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
        EXPECT_EQ(slot_color(slot), DEFAULTS[slot].color);
    }
    EXPECT_TRUE(dialog.redraws.empty());
    command(1);
    EXPECT_FALSE(colors_modified());
    EXPECT_EQ(dialog.result, 1);
}

TEST_F(AssignColorsTest, ChangeIsLiveAndCancelPutsItBack) {
    select_object(SLOT_IO);
    // Selecting an object only asks for a redraw of the sample box; the fake logs the request and
    // paints nothing by itself.
    EXPECT_EQ(dialog.redraws, (std::vector<int>{ASSIGN_SAMPLE}));
    command(ASSIGN_FIRST_SWATCH + 14);
    // The table changes as soon as the swatch is pressed, before OK, so Cancel has to restore it.
    EXPECT_EQ(slot_color(SLOT_IO), 14);

    // The sample box shows the chosen colour.
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::swatch_paint, ASSIGN_SAMPLE, 0});
    ASSERT_EQ(dialog.painted.count(ASSIGN_SAMPLE), 1u);
    const DrawLog& sample = *dialog.painted[ASSIGN_SAMPLE];
    ASSERT_EQ(sample.size(), 1u);
    EXPECT_EQ(sample[0].brush, (Brush{HATCH_SOLID, PALETTE[14]}));

    // Control 2 is Cancel: Io goes from 14 back to the 12 it had when the dialog was opened.
    command(2);
    EXPECT_EQ(slot_color(SLOT_IO), 12);
    EXPECT_FALSE(colors_modified());
    EXPECT_EQ(dialog.result, 0);
}

TEST_F(AssignColorsTest, OkMarksOnlyARealChange) {
    select_object(3);
    command(ASSIGN_FIRST_SWATCH + 9);
    // The table counts as modified by comparing it with its state at opening, not by counting
    // presses: Mercury goes 4, 9, 4 and so ends unchanged.
    command(ASSIGN_FIRST_SWATCH + 4);  // back to Mercury's own dark red
    command(1);
    EXPECT_FALSE(colors_modified());

    // A second init stands for opening the dialog again, this time with a change that remains.
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::init, 0, 0});
    select_object(3);
    command(ASSIGN_FIRST_SWATCH + 9);
    command(1);
    EXPECT_TRUE(colors_modified());
    EXPECT_EQ(slot_color(3), 9);
    // OK only marks the table as modified; writing the file is left to the save button or to
    // save_colors.
    EXPECT_TRUE(scope.fake.written.empty());
}

TEST_F(AssignColorsTest, SaveWritesEvenAnUnchangedTable) {
    // The save button writes all twenty keys without a question, even with nothing changed, and
    // closes the dialog with the same result as OK.
    command(ASSIGN_SAVE);
    EXPECT_EQ(scope.fake.written.size(), 20u);
    EXPECT_FALSE(colors_modified());
    EXPECT_TRUE(scope.fake.boxes.empty());
    EXPECT_EQ(dialog.result, 1);
}

TEST_F(AssignColorsTest, SwatchesArePaintedInTheirPaletteColour) {
    for (int k = 0; k < 16; ++k) {
        DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::swatch_paint, ASSIGN_FIRST_SWATCH + k, 0});
        // The lookup with at throws if the procedure never asked for this swatch's context, so a
        // missing paint cannot pass as an empty drawing.
        const DrawLog& drawn = *dialog.painted.at(ASSIGN_FIRST_SWATCH + k);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].op, DrawOp::rectangle);
        // The rectangle fills the whole swatch, whose size in the fake is 20 x 20.
        EXPECT_EQ(drawn[0].points, (std::vector<Point>{{0, 0}, {20, 20}}));
        EXPECT_EQ(drawn[0].brush, (Brush{HATCH_SOLID, PALETTE[k]}));
        EXPECT_EQ(drawn[0].pen, (Pen{PenStyle::solid, 1, scope.fake.window_text}));
    }
    // Nothing selected yet: the sample box keeps its own look.
    EXPECT_FALSE(DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::swatch_paint, ASSIGN_SAMPLE, 0}));
}

TEST_F(AssignColorsTest, FocusCommandAndHelp) {
    command(ASSIGN_FOCUS_LIST);
    EXPECT_EQ(dialog.focused, ASSIGN_OBJECT_LIST);
    DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::help_request, 0, 0});
    EXPECT_EQ(scope.fake.help_contexts, (std::vector<int>{702}));
    scope.fake.help_fails = true;
    // A refused help request is fatal. The message is the first box logged, which is why front is
    // checked and not back.
    EXPECT_THROW(DIAL_ASSIGN_COLORS(dialog, {DialogEventKind::help_request, 0, 0}), FatalError);
    EXPECT_EQ(scope.fake.boxes.front(), "Help error");
}

TEST(AssignColorsTemplate, SwatchesRowByRow) {
    const DialogTemplate& t = assign_colors_template();
    EXPECT_EQ(t.name, "DIAL_ASSIGN_COLORS");
    EXPECT_EQ(t.caption, "Assign Colors");
    auto control = [&t](int id) {
        return std::find_if(t.controls.begin(), t.controls.end(),
                            [id](const ControlSpec& c) { return c.id == id; });
    };
    // This must be an ASSERT: the next two lines dereference the result.
    ASSERT_NE(control(110), t.controls.end());
    const int first_row = control(110)->row;
    const int first_column = control(110)->column;
    for (int k = 0; k < 16; ++k) {
        const auto found = control(110 + k);
        ASSERT_NE(found, t.controls.end()) << k;
        EXPECT_EQ(found->kind, ControlKind::swatch);
        // The sixteen swatches form a 4 x 4 grid read row by row. For k = 6 the place is row 6 / 4
        // = 1 and column 6 % 4 = 2 from the first swatch.
        EXPECT_EQ(found->row, first_row + k / 4) << k;
        EXPECT_EQ(found->column, first_column + k % 4) << k;
    }
    // Only the presence of these controls is checked; their places may change freely.
    for (int id : {101, 105, 106, 107, 108, 1, 2, 130}) {
        EXPECT_NE(control(id), t.controls.end()) << id;
    }
}

}  // namespace
}  // namespace obk

namespace obk {
namespace {

// The dialog as the in-memory desktop runs it: list choices, swatch presses
// and the repaint of the sample box go through the desktop's own dialog.
TEST(AssignColorsOnTheDesktop, ConfirmedAndCancelledRuns) {
    testing::HeadlessScope scope;
    build_pens();
    // The script is queued before the call that opens the dialog, because run_assign_colors
    // returns only once the dialog has ended.
    scope.headless.queue_dialog_script([](HeadlessDialog& dialog) {
        EXPECT_EQ(dialog.caption(), "Assign Colors");
        dialog.choose_entry(ASSIGN_OBJECT_LIST, SLOT_IO);
        dialog.press(ASSIGN_FIRST_SWATCH + 14);
        const DrawLog* sample = dialog.swatch_drawing(ASSIGN_SAMPLE);
        // A failed ASSERT returns from this lambda only, so the checks after run_assign_colors
        // still run.
        ASSERT_NE(sample, nullptr);
        ASSERT_FALSE(sample->empty());
        // The sample may have been painted more than once, on selection and again after the press,
        // so the last drawing counts.
        EXPECT_EQ(sample->back().brush, (Brush{HATCH_SOLID, PALETTE[14]}));
        dialog.press(DIALOG_OK);
    });
    EXPECT_TRUE(run_assign_colors());
    EXPECT_EQ(slot_color(SLOT_IO), 14);
    EXPECT_TRUE(colors_modified());

    scope.headless.queue_dialog_script([](HeadlessDialog& dialog) {
        dialog.double_click_entry(ASSIGN_OBJECT_LIST, SLOT_IO);
        dialog.press(ASSIGN_FIRST_SWATCH + 2);
        EXPECT_EQ(slot_color(SLOT_IO), 2);
        dialog.press(DIALOG_CANCEL);
    });
    EXPECT_FALSE(run_assign_colors());
    // Cancel restores the colour the table had when this run began, the 14 confirmed in the first
    // run, and not the default 12.
    EXPECT_EQ(slot_color(SLOT_IO), 14);
    EXPECT_EQ(scope.headless.dialogs_run().back(), "DIAL_ASSIGN_COLORS");
}

}  // namespace
}  // namespace obk
