// Printer Setup and Select Font on the in-memory desktop: the printer list
// and its selection, Cancel keeping the printer in use, the field errors,
// the printer's own setup, and the font list of plain fixed-pitch fonts.
#include "printing_fixture.h"

namespace obk::testing {
namespace {

// Scripts are queued on the desktop before run_printer_setup() is called, and a font dialog opened
// from Printer Setup uses the script queued after its parent's. A script works the controls and
// copies what it sees into locals of the test, which are checked once the call has returned. The
// printer in use, the chosen font, the message boxes and the printed documents outlive a dialog,
// so a second run in the same test starts from what the first one left.
class SetupDialogTest : public PrintingTest {};

TEST_F(SetupDialogTest, OpensOnTheDesktopsPrintersWithTheCurrentOneSelected) {
    std::vector<std::string> entries;
    // -2 is neither an entry nor -1, the value for no selection, so a script that never ran cannot
    // pass for a result.
    int selected = -2;
    int focused = 0;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Printer Setup");
        for (int i = 0; i < d.list_count(CTL_PRINTER_LIST); ++i) {
            entries.push_back(d.list_text(CTL_PRINTER_LIST, i).value_or(""));
        }
        selected = d.list_selection(CTL_PRINTER_LIST);
        focused = d.focused_control();
        d.press(DIALOG_OK);
    });
    // Inkjet is the second entry and not the default, so index 1 can only come from the printer in
    // use.
    set_current_printer("Inkjet");
    run_printer_setup();
    EXPECT_EQ(entries, (std::vector<std::string>{"Laser", "Inkjet"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(focused, CTL_PRINTER_LIST);
    EXPECT_EQ(current_printer(), "Inkjet");

    // With no printer chosen yet, the desktop's default is selected.
    reset_printer_state();
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        selected = d.list_selection(CTL_PRINTER_LIST);
        d.press(DIALOG_OK);
    });
    run_printer_setup();
    EXPECT_EQ(selected, 0);
    // OK alone, without a touch of the list, makes the selected default the printer in use.
    EXPECT_EQ(current_printer(), "Laser");
}

TEST_F(SetupDialogTest, CancelKeepsThePreviousPrinterInUse) {
    set_current_printer("Laser");
    std::string during;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        d.choose_entry(CTL_PRINTER_LIST, 1);
        // Read while the dialog is still open, since Cancel will put the old printer back.
        during = current_printer();
        d.press(DIALOG_CANCEL);
    });
    run_printer_setup();
    EXPECT_EQ(during, "Inkjet");  // a selection takes effect at once
    EXPECT_EQ(current_printer(), "Laser");

    ReportBuffer report;
    add_lines(report, "LINE", 3);
    // Printing shows that the restored name is also the one print_report() uses, not just the one
    // current_printer() returns.
    print_report(report);
    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_EQ(desk.printed()[0].printer, "Laser");

    // The same choice ended with OK is the counterpart: now Inkjet stays. The printed documents
    // accumulate, so this one is at index 1.
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.choose_entry(CTL_PRINTER_LIST, 1);
        d.press(DIALOG_OK);
    });
    run_printer_setup();
    print_report(report);
    ASSERT_EQ(desk.printed().size(), 2u);
    EXPECT_EQ(desk.printed()[1].printer, "Inkjet");
}

TEST_F(SetupDialogTest, OkWithoutASelectionAsksForAPrinter) {
    bool stayed_open = false;
    int focused = 0;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        // The dialog opens with an entry selected, so the selection has to be cleared to reach the
        // error.
        d.list_select(CTL_PRINTER_LIST, -1);
        d.press(DIALOG_OK);
        // This must be read before the Cancel below, which ends the dialog in either case.
        stayed_open = !d.ended();
        focused = d.focused_control();
        d.press(DIALOG_CANCEL);
    });
    run_printer_setup();
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(focused, CTL_PRINTER_LIST);
    // Comparing the whole list also proves that Cancel adds no second box.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_SELECT_PRINTER)}));
}

TEST_F(SetupDialogTest, SetupOpensThePrintersOwnDialogOrSaysItIsNotConfigured) {
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.press(CTL_PRINTER_SETUP);
        d.press(DIALOG_OK);
    });
    run_printer_setup();
    EXPECT_EQ(desk.printer_setups(), 1);
    EXPECT_TRUE(box_texts().empty());

    // A printer the profile names but the desktop no longer has.
    set_current_printer("Ghost");
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.press(CTL_PRINTER_SETUP);
        d.press(DIALOG_CANCEL);
    });
    run_printer_setup();
    // The count is a running total: still 1 means that this press opened no printer setup.
    EXPECT_EQ(desk.printer_setups(), 1);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_NO_PRINTER)}));
}

TEST_F(SetupDialogTest, HelpRequestsOpenTheirTopics) {
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.request_help();
        // The font dialog opens from this press, after the help request above, so its own request
        // is the second one recorded.
        d.press(CTL_PRINTER_FONT);
        d.press(DIALOG_CANCEL);
    });
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.request_help();
        d.press(DIALOG_CANCEL);
    });
    desk.set_printer_fonts({mono_font("Courier", 17)});
    run_printer_setup();
    ASSERT_EQ(desk.help_requests().size(), 2u);
    EXPECT_EQ(desk.help_requests()[0].context, PRINTER_SETUP_HELP_CONTEXT);
    EXPECT_EQ(desk.help_requests()[1].context, SELECT_FONT_HELP_CONTEXT);
}

// Runs Printer Setup, Font... and lets `script` work the font dialog.
void run_font_dialog(HeadlessDesktop& desk, std::function<void(HeadlessDialog&)> script) {
    // The order matters: Printer Setup opens first and takes this script, the font dialog takes
    // the next. Setup ends with OK, so a font that stays unchanged is the work of the font dialog
    // and not of a cancelled parent.
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.press(CTL_PRINTER_FONT);
        d.press(DIALOG_OK);
    });
    desk.queue_dialog_script(std::move(script));
    run_printer_setup();
}

std::vector<std::string> entries_of(HeadlessDialog& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.list_count(CTL_FONT_LIST); ++i) {
        // A missing text becomes an empty entry, which fails the comparison instead of reading an
        // empty optional.
        out.push_back(d.list_text(CTL_FONT_LIST, i).value_or(""));
    }
    return out;
}

TEST_F(SetupDialogTest, TheFontListHoldsOnlyPlainFixedPitchFonts) {
    // Five of the eight fonts each break one condition: slant, weight, pitch, rotation or
    // underline. The two that are not TrueType stay, so the list has three entries.
    PrinterFont italic = mono_font("Courier", 17);
    italic.italic = true;
    PrinterFont bold = mono_font("Courier", 17);
    bold.weight = 700;
    PrinterFont proportional = mono_font("Times", 17);
    proportional.fixed_pitch = false;
    PrinterFont turned = mono_font("Courier", 17);
    turned.escapement = 900;
    turned.orientation = 900;
    PrinterFont underlined = mono_font("Courier", 17);
    underlined.underline = true;
    PrinterFont device = mono_font("Line Printer", 25);
    device.truetype = false;
    device.device = true;
    PrinterFont bitmap = mono_font("Line Printer", 8);
    bitmap.truetype = false;
    bitmap.device = true;
    bitmap.raster = true;
    desk.set_printer_fonts(
        {mono_font("Courier", 17), italic, bold, proportional, turned, underlined, device, bitmap});

    // Heights of 17, 25 and 8 pixels are 12.24, 18 and 5.76 points, shown with one decimal. The
    // number is right-aligned, so 5.8 has one more space before it.
    std::vector<std::string> entries;
    run_font_dialog(desk, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.caption(), "Select Font");
        EXPECT_EQ(d.list_selection(CTL_FONT_LIST), 0);
        EXPECT_EQ(d.focused_control(), CTL_FONT_LIST);
        entries = entries_of(d);
        d.choose_entry(CTL_FONT_LIST, 1);
        d.press(DIALOG_OK);
    });
    // Points: height / 100 pixels per inch * 72.
    EXPECT_EQ(entries, (std::vector<std::string>{"Courier  12.2 pt", "Line Printer  18.0 pt",
                                                 "Line Printer   5.8 pt"}));
    EXPECT_EQ(std::string(printer_font().face_name), "Line Printer");
    EXPECT_EQ(printer_font().height, 25);
    // Apart from the height, only the raster flag separates this font from the one chosen next,
    // for which the answer is false.
    EXPECT_TRUE(font_device_scalable());
    EXPECT_FALSE(font_truetype());

    // The chosen entry is selected next time; a raster device font scales
    // neither way.
    run_font_dialog(desk, [&](HeadlessDialog& d) {
        EXPECT_EQ(d.list_selection(CTL_FONT_LIST), 1);
        // A double click both chooses the entry and ends the dialog, so no OK follows.
        d.double_click_entry(CTL_FONT_LIST, 2);
    });
    EXPECT_EQ(printer_font().height, 8);
    EXPECT_FALSE(font_device_scalable());
    EXPECT_FALSE(font_truetype());
}

TEST_F(SetupDialogTest, CancelAndNoSelectionLeaveTheFontAlone) {
    desk.set_printer_fonts({mono_font("Courier", 17), mono_font("Prestige", 14)});
    run_font_dialog(desk, [](HeadlessDialog& d) {
        d.choose_entry(CTL_FONT_LIST, 1);
        d.press(DIALOG_CANCEL);
    });
    // An empty description means that no font was chosen; the entry picked before Cancel has left
    // no trace.
    EXPECT_EQ(printer_font(), FontDescription{});

    bool stayed_open = false;
    run_font_dialog(desk, [&](HeadlessDialog& d) {
        d.list_select(CTL_FONT_LIST, -1);
        d.press(DIALOG_OK);
        stayed_open = !d.ended();
        d.press(DIALOG_CANCEL);
    });
    EXPECT_TRUE(stayed_open);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_SELECT_FONT)}));
    EXPECT_EQ(printer_font(), FontDescription{});
}

TEST_F(SetupDialogTest, AtMostFiftyFacesAndFiftyFontsAreListed) {
    // 60 faces of one font each: only the first 50 faces are asked for.
    std::vector<PrinterFont> fonts;
    for (int i = 0; i < 60; ++i) {
        fonts.push_back(mono_font("Face " + std::to_string(i), 17));
    }
    desk.set_printer_fonts(fonts);
    std::vector<std::string> entries;
    run_font_dialog(desk, [&](HeadlessDialog& d) {
        entries = entries_of(d);
        d.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.front(), "Face 0  12.2 pt");
    // Faces count from 0, so the fiftieth is Face 49.
    EXPECT_EQ(entries.back(), "Face 49  12.2 pt");

    // One face of 60 sizes: the first 50 fonts.
    fonts.clear();
    for (int i = 0; i < 60; ++i) {
        // Heights run from 10 to 69. The fiftieth is 10 + 49 = 59 pixels, or 42.48 points, shown
        // as 42.5.
        fonts.push_back(mono_font("Courier", 10 + i));
    }
    desk.set_printer_fonts(fonts);
    run_font_dialog(desk, [&](HeadlessDialog& d) {
        entries = entries_of(d);
        d.press(DIALOG_CANCEL);
    });
    ASSERT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.back(), "Courier  42.5 pt");  // 59 pixels
}

TEST_F(SetupDialogTest, WithoutAPrinterTheFontDialogEndsAtOnce) {
    set_current_printer("Ghost");
    // Only Printer Setup gets a script: the font dialog is recorded as run but ends by itself
    // after its message.
    desk.queue_dialog_script([](HeadlessDialog& d) {
        d.press(CTL_PRINTER_FONT);
        d.press(DIALOG_CANCEL);
    });
    run_printer_setup();
    EXPECT_EQ(desk.dialogs_run(), (std::vector<std::string>{"DIAL_PRINTER_SETUP", "DIAL_FONTS"}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_NO_PRINTER)}));
}

TEST_F(SetupDialogTest, ADialogThatCannotBeCreatedIsFatal) {
    desk.set_dialogs_available(false);
    // The failure is reported twice over, as a message box for the user and as an exception for
    // the caller.
    EXPECT_THROW(run_printer_setup(), FatalError);
    ASSERT_FALSE(desk.message_boxes().empty());
    EXPECT_EQ(desk.message_boxes()[0].text, load_string(698));

    // The printing box too: nothing is printed.
    desk.clear_message_boxes();
    ReportBuffer report;
    add_lines(report, "LINE", 3);
    // The boxes were cleared above, so index 0 now belongs to this failure.
    EXPECT_THROW(print_report(report), FatalError);
    EXPECT_EQ(desk.message_boxes()[0].text, load_string(698));
    EXPECT_TRUE(desk.printed().empty());
}

}  // namespace
}  // namespace obk::testing
