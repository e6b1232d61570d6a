// File, Save Picture As, Save Report As and File, Print on a printer that
// writes a PDF, through the program's own window procedure: a graph
// becomes a drawing of vectors and text, a report its lines.
#include <gtest/gtest.h>

#include <QSvgRenderer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../support/scratch.h"
#include "base/text.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "drawing/image_store.h"
#include "format/format.h"
#include "output/printer.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

namespace fs = std::filesystem;

constexpr int EQUATION_OF_TIME = 18;
constexpr int DATES_OF_EASTER = 83;
constexpr int PRINT = 52;
constexpr int SAVE_PICTURE_AS = 54;
constexpr int SAVE_REPORT_AS = 55;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so the content checks fail instead of the read.
std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the matches that do not overlap. The expression is a named variable because the iterators
// refer to it while they run.
std::ptrdiff_t count_of(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return std::distance(std::sregex_iterator(text.begin(), text.end(), re),
                         std::sregex_iterator());
}

class SaveAsTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_report_state();
        reset_format_settings();
        reset_printer_state();
        discard_screen_image();
        WindowSpec desc{"Orbisk", 640, 480, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
        desk.clear_message_boxes();
    }
    void TearDown() override {
        discard_screen_image();
        // The report is freed while the shell still holds it, before the shell's state is reset.
        report_free(shell().report);
        reset_shell_state();
        reset_printer_state();
        set_desktop(nullptr);
    }
    void show(int command) {
        // Both ends count, so the Easter report covers 61 years, enough for the more than 50 lines
        // its test asks for.
        command_params().year = 1900;
        command_params().stop_year = 1960;
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
        ASSERT_TRUE(desk.choose_menu_item(command));
        desk.run_pending();
    }
    void choose(int command, const std::string& answer) {
        // The answer is set before the command asks for a file name; an empty one stands for
        // Cancel.
        desk.set_save_file_answer(answer);
        ASSERT_TRUE(desk.choose_menu_item(command));
        desk.run_pending();
    }

    // Must stay above `directory`, which is initialised from it; members are built in the order of
    // their declaration.
    obk::testing::ScratchDir scratch{"orbisk_save_as"};
    fs::path directory = scratch.path();
    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(SaveAsTest, AGraphIsSavedAsADrawingOfItsKind) {
    show(EQUATION_OF_TIME);
    // No report lines means that the window holds a graph, which is what Save Picture As is to
    // write.
    ASSERT_EQ(shell().report.line_count, 0);
    struct Case {
        const char* name;
        bool vectors;
    };
    // The upper-case ending checks that the file's kind is found whatever the case of its letters.
    for (const Case& c : {Case{"g.svg", true}, Case{"g.PDF", true}, Case{"g.png", false}}) {
        SCOPED_TRACE(c.name);
        choose(SAVE_PICTURE_AS, (directory / c.name).string());
        EXPECT_TRUE(desk.message_boxes().empty());
        ASSERT_TRUE(fs::exists(directory / c.name));
        const std::string content = read_file(directory / c.name);
        if (std::string(c.name) == "g.svg") {
            QSvgRenderer renderer(QString::fromStdString((directory / c.name).string()));
            EXPECT_TRUE(renderer.isValid());
            // The title must be found as text, and an <image element would mean that a bitmap had
            // been embedded instead of drawing vectors.
            EXPECT_NE(content.find("Equation of Time"), std::string::npos);
            EXPECT_EQ(content.find("<image"), std::string::npos);
        } else if (c.vectors) {
            // [^s] leaves out the /Pages node of the page tree, so only real pages are counted.
            EXPECT_EQ(count_of(content, "/Type\\s*/Page[^s]"), 1);
            EXPECT_EQ(count_of(content, "/Subtype\\s*/Image"), 0);
        } else {
            // A PNG file starts with one byte that is not a letter, followed by the letters PNG.
            EXPECT_EQ(content.substr(1, 3), "PNG");
        }
    }
    // Another name is a PNG file.
    choose(SAVE_PICTURE_AS, (directory / "picture").string());
    EXPECT_EQ(read_file(directory / "picture.png").substr(1, 3), "PNG");
}

TEST_F(SaveAsTest, AGraphPrintedToAPdfIsDrawnAgainAsVectors) {
    show(EQUATION_OF_TIME);
    // The printer has to be known to the desktop before it is made current by the same name.
    desk.add_pdf_printer("PDF file", (directory / "printed.pdf").string());
    set_current_printer("PDF file");
    ASSERT_TRUE(desk.choose_menu_item(PRINT));
    desk.run_pending();
    EXPECT_TRUE(desk.message_boxes().empty());
    const std::string content = read_file(directory / "printed.pdf");
    EXPECT_EQ(count_of(content, "/Type\\s*/Page[^s]"), 1);
    // No image object in the file shows that Print drew the graph again and did not copy the
    // window's pixels.
    EXPECT_EQ(count_of(content, "/Subtype\\s*/Image"), 0);
    EXPECT_TRUE(window->input_enabled());
}

TEST_F(SaveAsTest, AReportIsSavedAsItsLines) {
    show(DATES_OF_EASTER);
    const ReportBuffer& report = shell().report;
    ASSERT_GT(report.line_count, 50);
    choose(SAVE_REPORT_AS, (directory / "easter.txt").string());
    std::string expected;
    for (std::int32_t k = 0; k < report.line_count; ++k) {
        // The report holds Latin-1, one byte for a degree sign, while the file is UTF-8. Every
        // line ends with a newline, the last one included.
        expected += latin1_to_utf8(report_line(report, k)) + "\n";
    }
    EXPECT_EQ(read_file(directory / "easter.txt"), expected);
    // Cancel writes nothing.
    choose(SAVE_REPORT_AS, "");
    // easter.txt from the first save is still the only entry in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace obk::testing
