/*
 * Answers the desktop's printer questions from preset lists and settings, and starts print jobs.
 * Printers are recognised by name, and an unknown one gets an empty or failing answer. The name
 * given to add_pdf_printer() leads to the PDF functions, while other known printers share one set
 * of capabilities and print pages that the desktop keeps.
 */
#include "desktop/headless/headless_printing.h"

#include <algorithm>
#include <iterator>

#include "desktop/headless/headless.h"
#include "desktop/headless/headless_pixels.h"

namespace obk {

void HeadlessDesktop::add_pdf_printer(const std::string& name, const std::string& path) {
    pdf_printer_ = name;
    pdf_path_ = path;
    // Put at the front, so it is listed before the printers already there.
    printers_.insert(printers_.begin(), PrinterInfo{name, "pdf", "FILE:"});
}

void HeadlessDesktop::set_printers(std::vector<PrinterInfo> printers,
                                   std::optional<PrinterInfo> default_printer) {
    // Replaces the whole list, so a PDF printer has to be added after this call to be in it.
    printers_ = std::move(printers);
    default_printer_ = std::move(default_printer);
}

void HeadlessDesktop::set_page_size(Size pixels, int dots_per_inch) {
    // Changes only the page and its resolution; set_printer_capabilities() overwrites these along
    // with the rest.
    capabilities_.page = pixels;
    capabilities_.dots_per_inch_x = dots_per_inch;
    capabilities_.dots_per_inch_y = dots_per_inch;
}

void HeadlessDesktop::set_printer_capabilities(const PrinterCapabilities& capabilities) {
    capabilities_ = capabilities;
}

namespace {

bool known_printer(const std::vector<PrinterInfo>& printers, const PrinterInfo& printer) {
    // Only the name counts; the other fields of the caller's copy may differ.
    return std::any_of(printers.begin(), printers.end(),
                       [&](const PrinterInfo& p) { return p.name == printer.name; });
}

}  // namespace

bool HeadlessDesktop::printer_setup(const PrinterInfo& printer, Window*) {
    if (!known_printer(printers_, printer)) {
        return false;
    }
    // Counts accepted setups only.
    ++printer_setups_;
    return true;
}

std::vector<std::string> HeadlessDesktop::printer_fonts(const PrinterInfo& printer) {
    std::vector<std::string> faces;
    if (known_printer(printers_, printer)) {
        for (const PrinterFont& font : printer_fonts_) {
            // Lists each face once, in order of first appearance: fonts with faces A, B, A give A,
            // B. The fonts are the same for every known printer.
            if (std::find(faces.begin(), faces.end(), font.face) == faces.end()) {
                faces.push_back(font.face);
            }
        }
    }
    return faces;
}

std::vector<PrinterFont> HeadlessDesktop::printer_face_fonts(const PrinterInfo& printer,
                                                             const std::string& face) {
    std::vector<PrinterFont> fonts;
    if (known_printer(printers_, printer)) {
        std::copy_if(printer_fonts_.begin(), printer_fonts_.end(), std::back_inserter(fonts),
                     [&](const PrinterFont& font) { return font.face == face; });
    }
    return fonts;
}

std::optional<PrinterCapabilities>
HeadlessDesktop::printer_capabilities(const PrinterInfo& printer) {
    if (!known_printer(printers_, printer)) {
        return std::nullopt;
    }
    // The first test keeps a printer with an empty name from matching when no PDF printer was
    // added.
    if (!pdf_printer_.empty() && printer.name == pdf_printer_) {
        // Can be nullopt for a known printer too, in a program built without PDF.
        return headless_pdf_page();
    }
    return capabilities_;
}

std::unique_ptr<PrintJob> HeadlessDesktop::start_print_job(const PrinterInfo& printer,
                                                           const std::string& document) {
    // Null tells the caller that no job began, whether the printer is unknown or the desktop is
    // set to refuse jobs.
    if (!known_printer(printers_, printer) || refuse_jobs_) {
        return nullptr;
    }
    if (!pdf_printer_.empty() && printer.name == pdf_printer_) {
        return headless_pdf_job(pdf_path_, document, font_);
    }
    return headless_page_job(*this, printer.name, document);
}

std::string HeadlessDesktop::choose_save_file(const std::string&, const std::vector<std::string>&) {
    // Asks nobody: the arguments are ignored and the preset answer is returned.
    return save_file_answer_;
}

bool HeadlessDesktop::write_drawing_file(const std::string& path, int width, int height,
                                         const std::function<void(DeviceContext&, Size)>& draw) {
    return headless_write_drawing(path, width, height, font_, draw);
}

}  // namespace obk
