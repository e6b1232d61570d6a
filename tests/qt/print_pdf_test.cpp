// Printing on the Qt desktop to its PDF printer (offscreen platform): a
// report of three sections becomes a PDF file of three pages, the window
// picture one page, Cancel in the printing box leaves no file, and a file
// that cannot be written is reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../support/qt_wait.h"
#include "../support/scratch.h"
#include "base/string_table.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_printing.h"
#include "drawing/image_store.h"
#include "output/page_printing.h"
#include "output/printer.h"
#include "reports/report_buffer.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

// Page objects of a PDF file ("/Type /Page", not the "/Pages" tree).
int pdf_page_count(const fs::path& file) {
    // Opened as binary because a PDF mixes readable objects with raw stream bytes, which must not
    // be converted.
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    // Counts matches rather than reading the number in the page tree: a file with three page
    // objects and one tree gives 3, as the lookahead rejects the letter after "/Page" in the
    // tree's type.
    return static_cast<int>(std::distance(
        std::sregex_iterator(content.begin(), content.end(), page), std::sregex_iterator()));
}

// Each test prints to a file in a scratch directory of its own, named to the desktop through an
// environment variable. The printing functions take no desktop as an argument, so the fixture also
// installs one globally and has to clear it again.
class QtPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory = obk::testing::make_scratch_dir("orbisk_print");
        output = directory / "out.pdf";
        ::setenv("ORBISK_PRINT_PDF", output.c_str(), 1);
        desktop = std::make_unique<QtDesktop>();
        set_desktop(desktop.get());
        // Printer state is shared by the whole process, so what an earlier test chose or cancelled
        // is cleared before the PDF printer is selected.
        reset_printer_state();
        set_current_printer(PDF_PRINTER_NAME);
        window = desktop->create_main_window(
            WindowSpec{"Orbisk", 400, 300, menu_resource(), accelerator_resource()},
            [this](Window& w, const Message& m) -> std::int32_t {
                if (m.kind == MessageKind::paint) {
                    w.begin_paint();
                    return 0;
                }
                return desktop->default_handling(w, m);
            });
        ASSERT_NE(window, nullptr);
        // Lets Qt handle the events of the new window before a test begins to print.
        QCoreApplication::processEvents();
    }
    // The order matters: the window is destroyed while its desktop exists, events still pending
    // are handled, and the global pointer is cleared before the desktop it points to is deleted.
    // The files go last.
    void TearDown() override {
        discard_screen_image();
        reset_printer_state();
        // googletest calls TearDown() even after a fatal failure in SetUp(), so there may be no
        // window.
        if (window != nullptr) {
            window->destroy();
        }
        QCoreApplication::processEvents();
        set_desktop(nullptr);
        desktop.reset();
        ::unsetenv("ORBISK_PRINT_PDF");
        fs::remove_all(directory);
    }

    // Lines lie in slots of equal size, line k at k * REPORT_SLOT_BYTES. The storage grows by one
    // zeroed slot, and copy() writes no terminator, so the zeros left over end the text. The line
    // must therefore be shorter than a slot.
    static void add_line(ReportBuffer& buffer, const std::string& line) {
        const std::size_t k = static_cast<std::size_t>(buffer.line_count);
        buffer.storage.resize((k + 1) * REPORT_SLOT_BYTES, '\0');
        line.copy(&buffer.storage[k * REPORT_SLOT_BYTES], line.size());
        buffer.line_count += 1;
    }

    // Every section is ten text lines and a form feed line, so the report fills 33 slots.
    static ReportBuffer three_sections() {
        ReportBuffer report;
        for (int section = 1; section <= 3; ++section) {
            for (int i = 0; i < 10; ++i) {
                // The literal is split after \xB0 because a hexadecimal escape takes in every
                // hexadecimal digit that follows; joined, the 2 and 6 of the minutes would become
                // part of the character.
                add_line(report, "Section " + std::to_string(section) +
                                     "  73\xB0"
                                     "26'");
            }
            // The form feed also follows the last section, and the page count of three shows that
            // it adds no empty fourth page.
            add_line(report, "\f");
        }
        return report;
    }

    // Answers the next message box with OK and notes its text.
    void accept_next_box() {
        // This has to be set up before the call that opens the box, as a modal box keeps that call
        // from returning.
        testing::when_modal([this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            box_text = box->text().toStdString();
            box->accept();
        });
    }

    fs::path directory;
    fs::path output;
    std::unique_ptr<QtDesktop> desktop;
    Window* window = nullptr;
    // Stays empty when no message box came up.
    std::string box_text;
};

TEST_F(QtPrintTest, TheDesktopOffersItsPrintersAndThePdfFile) {
    std::vector<PrinterInfo> printers = desktop->printers();
    ASSERT_FALSE(printers.empty());
    // The PDF printer comes last, behind whatever printers the system has, and is there even when
    // the system has none.
    EXPECT_EQ(printers.back().name, PDF_PRINTER_NAME);
    std::optional<PrinterCapabilities> caps = desktop->printer_capabilities(printers.back());
    ASSERT_TRUE(caps.has_value());
    // A sheet of A4 or Letter at the page resolution, less its margins.
    EXPECT_EQ(caps->dots_per_inch_y, 150);
    // At 150 dots per inch an A4 sheet is about 1754 dots high and a Letter sheet 1650. The upper
    // bound admits both, and the lower one leaves room for the margins.
    EXPECT_GT(caps->page.height, 1400);
    EXPECT_LT(caps->page.height, 1760);
    EXPECT_FALSE(desktop->printer_capabilities(PrinterInfo{"No such printer", "", ""}));
}

TEST_F(QtPrintTest, ThePageSetupChosenAppliesToLaterJobs) {
    const PrinterInfo pdf{PDF_PRINTER_NAME, "pdf", "FILE:"};
    const Size portrait = desktop->printer_capabilities(pdf)->page;
    ASSERT_GT(portrait.height, portrait.width);
    testing::when_modal([](QWidget* dialog) {
        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
            // Looks for the word within the label, so a mnemonic mark in front of it does no harm.
            if (radio->text().contains(QStringLiteral("Landscape"))) {
                radio->click();
            }
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(desktop->printer_setup(pdf, window));
    // Asked for again with the same printer: the choice must be kept by the desktop and not only
    // in the dialog. The job printed below has to follow it too.
    const Size landscape = desktop->printer_capabilities(pdf)->page;
    EXPECT_GT(landscape.width, landscape.height);

    print_window_image(false);
    ASSERT_TRUE(fs::exists(output));
    std::ifstream in(output, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The page's media box is wider than high.
    std::smatch box;
    // The box reads [0 0 width height], so the two groups hold the width and the height.
    ASSERT_TRUE(std::regex_search(
        content, box, std::regex("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)")));
    EXPECT_GT(std::stod(box[1]), std::stod(box[2]));
}

TEST_F(QtPrintTest, AReportOfThreeSectionsBecomesThreePages) {
    print_report(three_sections());
    ASSERT_TRUE(fs::exists(output));
    // Neither a finished nor a cancelled job may leave a file with this suffix beside the output.
    EXPECT_FALSE(fs::exists(output.string() + ".part"));
    EXPECT_EQ(pdf_page_count(output), 3);
    // Input to the window is blocked during a job, as the cancel test sees, and has to be given
    // back at the end.
    EXPECT_TRUE(window->input_enabled());
    EXPECT_EQ(abort_dialog(), nullptr);
}

TEST_F(QtPrintTest, TheWindowPicturePrintsOnOnePage) {
    print_window_image(false);
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(pdf_page_count(output), 1);
}

TEST_F(QtPrintTest, CancelInThePrintingBoxLeavesNoFile) {
    // The first time the printing loop lets events through, the user
    // presses Cancel in the box; the message that follows is answered.
    QTimer::singleShot(0, [this] {
        // This runs inside print_report(), so the box is looked up among the visible windows
        // instead of being handed over.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) {
                continue;
            }
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("&Cancel")) {
                    EXPECT_TRUE(button->isEnabled());
                    EXPECT_FALSE(window->input_enabled());
                    button->click();
                    // print_report() has not returned yet and will show its message next, so the
                    // answer is prepared here.
                    accept_next_box();
                    // Leaves at once; going on would end in the failure below.
                    return;
                }
            }
        }
        ADD_FAILURE() << "no printing box";
    });
    print_report(three_sections());
    EXPECT_TRUE(print_aborted());
    EXPECT_EQ(box_text, load_string(MSG_CANNOT_PRINT));
    // The file must be missing under both its final and its temporary name.
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(output.string() + ".part"));
    EXPECT_TRUE(window->input_enabled());
}

TEST_F(QtPrintTest, AFileThatCannotBeWrittenIsReported) {
    // The directory "missing" is never created, so opening the file fails whatever rights the user
    // running the tests has. The variable changes after the desktop was made, so the path has to
    // be read for each job.
    const fs::path nowhere = directory / "missing" / "out.pdf";
    ::setenv("ORBISK_PRINT_PDF", nowhere.c_str(), 1);
    accept_next_box();
    print_report(three_sections());
    EXPECT_EQ(box_text, load_string(MSG_CANNOT_PRINT));
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(window->input_enabled());
}

}  // namespace
}  // namespace obk
