// Printing a report on the recording printer: lines from row 3 of each page,
// as many as the page height allows, each section on a new page, degree
// signs as the letter d, the progress in the printing box, Cancel after the
// current page, and the messages of a missing or failing printer.
#include "printing_fixture.h"

#include "desktop/image/raster_drawing.h"

namespace obk::testing {
namespace {

// The rows a page of height `page_height` gives lines of height lh:
// from row 3 while the line's bottom stays above the page's bottom.
int rows_per_page(int page_height, int lh) {
    // The comparison is strict: a line whose bottom falls exactly on the page's edge does not
    // count. For height 1500 and lh 20 the last row is 73, since row 74 would end at 1500, which
    // leaves rows 3 to 73, or 71 lines. lh must be positive, or the loop would not end.
    int rows = 0;
    for (int row = 3; (row + 1) * lh < page_height; ++row) {
        ++rows;
    }
    return rows;
}

TEST_F(PrintingTest, ScaledFontPagesHoldSeventyOneLinesAndSectionsStartNewPages) {
    // The font list has to be in place before choose_font(0), which picks the entry by its index
    // in the dialog.
    desk.set_printer_fonts({mono_font("DejaVu Sans Mono", 17)});
    choose_font(0);
    ASSERT_TRUE(font_truetype());

    ReportBuffer report;
    // The sections need 1 + 2 pages: 30 lines fit on one, and 120 lines split into 71 and 49. The
    // break line takes no row of its own.
    add_lines(report, "ALPHA", 30);
    add_line(report, PAGE_BREAK_LINE);
    add_lines(report, "BETA", 120);
    print_report(report);

    EXPECT_TRUE(box_texts().empty());
    ASSERT_EQ(desk.printed().size(), 1u);
    const PrintedDocument& doc = desk.printed()[0];
    EXPECT_TRUE(doc.finished);
    EXPECT_EQ(doc.printer, "Laser");
    EXPECT_EQ(doc.document, "Printing");
    // An assertion rather than an expectation, because the three pages are indexed below.
    ASSERT_EQ(doc.pages.size(), 3u);
    // Line height 1500 / 75 = 20 pixels; rows 3 to 73, 71 lines a page.
    EXPECT_EQ(inked_rows(*doc.pages[0], 20), row_run(3, 30));
    EXPECT_EQ(inked_rows(*doc.pages[1], 20), row_run(3, 71));
    EXPECT_EQ(inked_rows(*doc.pages[2], 20), row_run(3, 120 - 71));
    // The font was scaled to 8/10 of the line height and stays so.
    EXPECT_EQ(printer_font().height, 16);
    // Integer arithmetic from left to right, as in the scaling: the font's width is 17 * 6 / 10 =
    // 10, and 10 * 16 / 17 = 9.
    EXPECT_EQ(printer_font().width, 17 * 6 / 10 * 16 / 17);
    EXPECT_EQ(printer_font().pitch_and_family, 1);
    EXPECT_EQ(window->input_enabled(), true);
    EXPECT_TRUE(desk.modeless_dialogs().empty());
}

TEST_F(PrintingTest, WhilePrintingTheBoxShowsTheProgressAndTheWindowTakesNoInput) {
    desk.set_printer_fonts({mono_font("DejaVu Sans Mono", 17)});
    choose_font(0);
    ReportBuffer report;
    // 100 lines make two pages, 71 and 29, so the page action below should run twice.
    add_lines(report, "LINE", 100);

    std::vector<std::string> progress;
    std::vector<bool> window_input;
    std::vector<bool> menu_refused;
    // The action runs inside print_report, which makes it the one place where the box and the
    // disabled window can be observed. It only records the values; they are compared after the
    // job.
    desk.set_page_action([&](int) {
        ASSERT_EQ(desk.modeless_dialogs().size(), 1u);
        HeadlessDialog& box = *desk.modeless_dialogs()[0];
        EXPECT_EQ(box.dialog_template().name, "DIAL_PRINT_CANCEL");
        progress.push_back(box.text(CTL_PRINT_PROGRESS).value_or(""));
        window_input.push_back(window->input_enabled());
        // Command 52 is Print itself; refusing it keeps a second job from starting inside the
        // first.
        menu_refused.push_back(!desk.choose_menu_item(52));
    });
    print_report(report);

    // 71 of 100 lines on the first page; the percentage right-aligned in six.
    EXPECT_EQ(progress, (std::vector<std::string>{"Printing:   71.00% complete",
                                                  "Printing:  100.00% complete"}));
    EXPECT_EQ(window_input, (std::vector<bool>{false, false}));
    EXPECT_EQ(menu_refused, (std::vector<bool>{true, true}));
    EXPECT_TRUE(window->input_enabled());
    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_EQ(desk.printed()[0].pages.size(), 2u);
}

TEST_F(PrintingTest, ThePrintersOwnFontSetsTheLineHeight) {
    // No font has been chosen in this test, so the line height must come from the system font: its
    // height plus the external leading.
    const TextMetrics m = raster_font_metrics(desk.system_font());
    const int lh = m.height + m.external_leading;
    const int per_page = rows_per_page(1500, lh);
    // With a count of zero the row checks below would compare next to nothing.
    ASSERT_GT(per_page, 10);

    ReportBuffer report;
    // The five lines too many must start again at row 3 of a second page.
    add_lines(report, "ROW", per_page + 5);
    print_report(report);

    ASSERT_EQ(desk.printed().size(), 1u);
    const PrintedDocument& doc = desk.printed()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(inked_rows(*doc.pages[0], lh), row_run(3, per_page));
    EXPECT_EQ(inked_rows(*doc.pages[1], lh), row_run(3, 5));
    EXPECT_FALSE(font_truetype());
}

TEST_F(PrintingTest, LinesStartOneCharacterInWithDegreeSignsAsTheLetterD) {
    ReportBuffer report;
    // Split after the degree sign, since 42 would otherwise extend the hex escape.
    add_line(report, "Latitude  40\xB0"
                     "42'51\" N");
    // An empty line leaves no ink but still uses up its row, so the Sun line is expected in row 5,
    // not 4.
    add_line(report, "");
    add_line(report, "Sun  12\xB0");
    // A break at the very end must not add a blank page; the page count of 1 below checks this.
    add_line(report, PAGE_BREAK_LINE);
    print_report(report);
    ASSERT_EQ(desk.printed().size(), 1u);
    ASSERT_EQ(desk.printed()[0].pages.size(), 1u);
    const RasterPicture& page = *desk.printed()[0].pages[0];

    // The same lines drawn by hand where the layout puts them.
    RasterPicture expected(850, 1500, false, desk.system_font(), 100);
    // The page drawn by hand has the size, font and resolution of the printed one, so the two
    // images can be compared whole. Stray ink anywhere on the page would fail the test too.
    RasterContext dc(expected);
    dc.select_system_font();
    const TextMetrics m = dc.text_metrics();
    const int lh = m.height + m.external_leading;
    dc.text_out(m.max_char_width, 3 * lh, "Latitude  40d42'51\" N");
    dc.text_out(m.max_char_width, 5 * lh, "Sun  12d");
    EXPECT_TRUE(page.image() == expected.image());
}

TEST_F(PrintingTest, CancelStopsAfterTheCurrentPage) {
    // Three sections, each closed by a break, give three pages when nothing interferes.
    ReportBuffer report;
    for (int section = 0; section < 3; ++section) {
        add_lines(report, "SECTION", 10);
        add_line(report, PAGE_BREAK_LINE);
    }
    desk.set_page_action([&](int pages) {
        // Cancel is pressed once, when the first page is reported; no second page may follow.
        if (pages == 1) {
            ASSERT_EQ(desk.modeless_dialogs().size(), 1u);
            desk.modeless_dialogs()[0]->press(DIALOG_CANCEL);
            // Cancel gives the window back at once.
            EXPECT_TRUE(window->input_enabled());
        }
    });
    print_report(report);

    ASSERT_EQ(desk.printed().size(), 1u);
    // A cancelled job stays in the printer's record as unfinished, with the page it had completed.
    // That is why the next job is found at index 1.
    EXPECT_FALSE(desk.printed()[0].finished);
    EXPECT_EQ(desk.printed()[0].pages.size(), 1u);
    EXPECT_TRUE(print_aborted());
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_CANNOT_PRINT)}));
    EXPECT_TRUE(window->input_enabled());
    EXPECT_TRUE(desk.modeless_dialogs().empty());
    EXPECT_EQ(abort_dialog(), nullptr);

    // The next job starts afresh.
    desk.set_page_action({});
    desk.clear_message_boxes();
    // With the page action removed nobody presses Cancel, and the same buffer gives its three
    // pages.
    print_report(report);
    ASSERT_EQ(desk.printed().size(), 2u);
    EXPECT_TRUE(desk.printed()[1].finished);
    EXPECT_EQ(desk.printed()[1].pages.size(), 3u);
    EXPECT_FALSE(print_aborted());
}

// Each case sets up a printer that cannot take the job and prints a report
// (or, with `image`, the window).
struct FailureCase {
    const char* name;
    // Runs after the fresh desktop has its window and a working default printer, so each case only
    // has to break one thing.
    std::function<void(HeadlessDesktop&)> arrange;
    bool image;
    // The string table number of the one message expected.
    int message;
};

TEST_F(PrintingTest, MissingOrFailingPrintersAreReportedAndNothingIsPrinted) {
    const std::vector<FailureCase> cases = {
        {"no printer at all", [](HeadlessDesktop& d) { d.set_printers({}, std::nullopt); }, false,
         MSG_NO_PRINTER},
        {"no printer, window image", [](HeadlessDesktop& d) { d.set_printers({}, std::nullopt); },
         true, MSG_NO_PRINTER},
        {"default printer unknown to the desktop",
         [](HeadlessDesktop& d) { d.set_profile_string("windows", "device", "Ghost,GHOST,LPT3:"); },
         false, MSG_NO_PRINTER},
        {"printer refuses the document",
         [](HeadlessDesktop& d) { d.set_printer_refuses_jobs(true); }, false, MSG_CANNOT_PRINT},
        {"printer refuses the picture's document",
         [](HeadlessDesktop& d) { d.set_printer_refuses_jobs(true); }, true, MSG_CANNOT_PRINT},
        {"printer without pictures",
         [](HeadlessDesktop& d) {
             PrinterCapabilities caps{Size{850, 1100}, 100, 100, 1, 1, false, true};
             d.set_printer_capabilities(caps);
         },
         true, MSG_NO_GRAPHICS},
    };
    ReportBuffer report;
    add_lines(report, "LINE", 5);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desktop for each case keeps its message boxes and printed documents apart from
        // those of the others, so the counts below start from zero.
        HeadlessDesktop fresh;
        set_desktop(&fresh);
        reset_printer_state();
        fresh.set_printers({LASER}, LASER);
        WindowSpec desc{"Orbisk", 320, 240, menu_resource(), accelerator_resource()};
        auto* w = static_cast<HeadlessWindow*>(
            fresh.create_main_window(desc, [&fresh](Window& win, const Message& m) {
                return fresh.default_handling(win, m);
            }));
        c.arrange(fresh);
        if (c.image) {
            print_window_image(false);
        } else {
            print_report(report);
        }
        ASSERT_EQ(fresh.message_boxes().size(), 1u);
        EXPECT_EQ(fresh.message_boxes()[0].text, load_string(c.message));
        EXPECT_EQ(fresh.message_boxes()[0].caption, "Orbisk - Error");
        // Unlike a cancelled job, one that never starts leaves no document in the record at all.
        EXPECT_TRUE(fresh.printed().empty());
        EXPECT_TRUE(w->input_enabled());
        EXPECT_TRUE(fresh.modeless_dialogs().empty());
        // The fixture's desktop is put back before `fresh` goes out of scope, so the global
        // pointer does not outlive it.
        set_desktop(&desk);
    }
}

TEST_F(PrintingTest, APrinterWithoutPicturesStillPrintsReports) {
    // These are the same last two flags that make the window image fail with MSG_NO_GRAPHICS
    // above; text must still print.
    desk.set_printer_capabilities(
        PrinterCapabilities{Size{850, 1500}, 100, 100, 1, 1, false, true});
    ReportBuffer report;
    add_lines(report, "LINE", 5);
    print_report(report);
    EXPECT_TRUE(box_texts().empty());
    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_EQ(desk.printed()[0].pages.size(), 1u);
}

}  // namespace
}  // namespace obk::testing
