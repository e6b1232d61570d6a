// A main window on the in-memory desktop with one recording printer,
// "Laser", as the desktop's default; reports are built line by line and the
// printed pages are read back as pictures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "drawing/image_store.h"
#include "format/format.h"
#include "output/page_printing.h"
#include "output/printer.h"
#include "reports/report_buffer.h"
#include "shell/menu_resources.h"

namespace obk::testing {

inline const Rgb WHITE = make_rgb(255, 255, 255);
inline const Rgb BLACK = make_rgb(0, 0, 0);
inline const Rgb BLUE = make_rgb(0, 0, 255);
inline const Rgb RED = make_rgb(255, 0, 0);

inline const PrinterInfo LASER{"Laser", "LASERJET", "LPT1:"};
inline const PrinterInfo INKJET{"Inkjet", "DESKJET", "LPT2:"};

// An outline fixed-pitch font of the desktop, as the Select Font list shows it.
inline PrinterFont mono_font(const std::string& face, int height) {
    PrinterFont font;
    font.face = face;
    font.height = height;
    font.width = height * 6 / 10;
    font.fixed_pitch = true;
    font.truetype = true;
    return font;
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_printer_state();
        reset_format_settings();
        discard_screen_image();
        desk.set_printers({LASER, INKJET}, LASER);
        // 8.5 x 15 inches at 100 dots per inch: the page height divides by 75.
        desk.set_page_size(Size{850, 1500}, 100);
        WindowSpec desc{"Orbisk", 320, 240, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(
            desk.create_main_window(desc, [this](Window& w, const Message& m) {
                if (on_message) {
                    on_message(m);
                }
                return desk.default_handling(w, m);
            }));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
        desk.clear_message_boxes();
    }
    void TearDown() override {
        reset_printer_state();
        discard_screen_image();
        set_desktop(nullptr);
    }

    static void add_line(ReportBuffer& buffer, const std::string& line) {
        const std::int32_t k = buffer.line_count;
        buffer.storage.resize(static_cast<std::size_t>(k + 1) * REPORT_SLOT_BYTES, '\0');
        line.copy(&buffer.storage[static_cast<std::size_t>(k) * REPORT_SLOT_BYTES], line.size());
        buffer.line_count = k + 1;
    }

    // `count` lines "<prefix> 001" ... of ink, none empty.
    static void add_lines(ReportBuffer& buffer, const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%03d", i);
            add_line(buffer, prefix + " " + number);
        }
    }

    // Chooses the font `index` of the Select Font list, as Printer Setup,
    // Font... and OK do.
    void choose_font(int index) {
        desk.queue_dialog_script([](HeadlessDialog& d) {
            d.press(CTL_PRINTER_FONT);
            d.press(DIALOG_OK);
        });
        desk.queue_dialog_script([index](HeadlessDialog& d) {
            d.choose_entry(CTL_FONT_LIST, index);
            d.press(DIALOG_OK);
        });
        run_printer_setup();
    }

    // The rows of height `lh` that hold ink, counted from the top of the page.
    static std::vector<int> inked_rows(const Picture& page, int lh) {
        std::unique_ptr<Picture> copy = page.clone();
        std::unique_ptr<DeviceContext> dc = copy->context();
        std::vector<int> rows;
        const Size size = page.size();
        for (int row = 0; (row + 1) * lh <= size.height; ++row) {
            bool ink = false;
            for (int y = row * lh; y < (row + 1) * lh && !ink; ++y) {
                for (int x = 0; x < size.width && !ink; ++x) {
                    ink = dc->pixel(x, y) != WHITE;
                }
            }
            if (ink) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // Rows first, first + 1, ... first + count - 1.
    static std::vector<int> row_run(int first, int count) {
        std::vector<int> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(first + i);
        }
        return rows;
    }

    static Rgb pixel(const Picture& picture, int x, int y) {
        return picture.clone()->context()->pixel(x, y);
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> out;
        for (const MessageBoxRecord& box : desk.message_boxes()) {
            out.push_back(box.text);
        }
        return out;
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
    // Hears every message the window receives.
    std::function<void(const Message&)> on_message;
};

}  // namespace obk::testing
