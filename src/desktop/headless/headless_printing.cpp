#include "desktop/headless/headless_printing.h"

#include <algorithm>
#include <iterator>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>

#include "desktop/headless/headless.h"
#include "desktop/image/painter_print_job.h"
#include "desktop/image/picture_files.h"

namespace obk {

namespace {

// Each page is a raster picture of the page size; the document is kept by
// the desktop when it ends.
class HeadlessPrintJob : public PrintJob {
public:
    HeadlessPrintJob(HeadlessDesktop& desktop, const std::string& printer,
                     const std::string& document)
        : desktop_(desktop) {
        record_.printer = printer;
        record_.document = document;
        new_page();
    }
    ~HeadlessPrintJob() override {
        if (!done_) {
            abort();
        }
    }
    DeviceContext& page() override { return *context_; }
    bool next_page() override {
        if (done_) {
            return false;
        }
        desktop_.page_printed(static_cast<int>(record_.pages.size()));
        new_page();
        return true;
    }
    bool finish() override {
        if (done_) {
            return false;
        }
        bool last_drawn = drawn_;
        end_document(true);
        if (last_drawn) {
            desktop_.page_printed(static_cast<int>(desktop_.printed().back().pages.size()));
        }
        return true;
    }
    void abort() override {
        if (!done_) {
            end_document(false);
        }
    }

private:
    void new_page() {
        Size size = desktop_.page_size();
        record_.pages.push_back(std::make_unique<RasterPicture>(
            size.width, size.height, false, desktop_.system_font(), desktop_.page_dpi()));
        drawn_ = false;
        context_ = std::make_unique<RasterContext>(*record_.pages.back(), RasterDefaults{},
                                                   [this](const Rect&) { drawn_ = true; });
    }
    // The page begun last and never drawn on is not printed.
    void end_document(bool finished) {
        context_.reset();
        if (!record_.pages.empty() && !drawn_) {
            record_.pages.pop_back();
        }
        done_ = true;
        record_.finished = finished;
        desktop_.finish_document(std::move(record_));
    }

    HeadlessDesktop& desktop_;
    PrintedDocument record_;
    std::unique_ptr<RasterContext> context_;
    bool drawn_ = false;
    bool done_ = false;
};

constexpr int PDF_DOTS_PER_INCH = 1200;
constexpr int WINDOW_DOTS_PER_INCH = 96;

std::unique_ptr<QPdfWriter> pdf_writer(const QString& path) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(PDF_DOTS_PER_INCH);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer->setCreator(QStringLiteral("Orbisk"));
    return writer;
}

}  // namespace

void HeadlessDesktop::add_pdf_printer(const std::string& name, const std::string& path) {
    pdf_printer_ = name;
    pdf_path_ = path;
    printers_.insert(printers_.begin(), PrinterInfo{name, "pdf", "FILE:"});
}

void HeadlessDesktop::set_printers(std::vector<PrinterInfo> printers,
                                   std::optional<PrinterInfo> default_printer) {
    printers_ = std::move(printers);
    default_printer_ = std::move(default_printer);
}

void HeadlessDesktop::set_page_size(Size pixels, int dots_per_inch) {
    capabilities_.page = pixels;
    capabilities_.dots_per_inch_x = dots_per_inch;
    capabilities_.dots_per_inch_y = dots_per_inch;
}

void HeadlessDesktop::set_printer_capabilities(const PrinterCapabilities& capabilities) {
    capabilities_ = capabilities;
}

namespace {

bool known_printer(const std::vector<PrinterInfo>& printers, const PrinterInfo& printer) {
    return std::any_of(printers.begin(), printers.end(),
                       [&](const PrinterInfo& p) { return p.name == printer.name; });
}

}  // namespace

bool HeadlessDesktop::printer_setup(const PrinterInfo& printer, Window*) {
    if (!known_printer(printers_, printer)) {
        return false;
    }
    ++printer_setups_;
    return true;
}

std::vector<std::string> HeadlessDesktop::printer_fonts(const PrinterInfo& printer) {
    std::vector<std::string> faces;
    if (known_printer(printers_, printer)) {
        for (const PrinterFont& font : printer_fonts_) {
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
    if (!pdf_printer_.empty() && printer.name == pdf_printer_) {
        // The page of a writer that writes nowhere.
        QPdfWriter writer(QString{});
        writer.setResolution(PDF_DOTS_PER_INCH);
        writer.setPageLayout(pdf_writer(QString{})->pageLayout());
        PrinterCapabilities caps;
        QRect paper = writer.pageLayout().paintRectPixels(PDF_DOTS_PER_INCH);
        caps.page = Size{paper.width(), paper.height()};
        caps.dots_per_inch_x = PDF_DOTS_PER_INCH;
        caps.dots_per_inch_y = PDF_DOTS_PER_INCH;
        return caps;
    }
    return capabilities_;
}

std::unique_ptr<PrintJob> HeadlessDesktop::start_print_job(const PrinterInfo& printer,
                                                           const std::string& document) {
    if (!known_printer(printers_, printer) || refuse_jobs_) {
        return nullptr;
    }
    if (!pdf_printer_.empty() && printer.name == pdf_printer_) {
        // Written beside its name; the file takes the name when complete.
        const std::string final_path = pdf_path_;
        const std::string part = final_path + ".part";
        auto writer = pdf_writer(QString::fromStdString(part));
        writer->setTitle(latin1(document));
        auto finished = [final_path, part](bool ok) {
            std::error_code error;
            if (ok) {
                std::filesystem::rename(part, final_path, error);
                ok = !error;
            }
            if (!ok) {
                std::filesystem::remove(part, error);
            }
            return ok;
        };
        auto job = std::make_unique<PainterPrintJob>(std::move(writer), font_, WINDOW_DOTS_PER_INCH,
                                                     finished);
        if (!job->ok()) {
            return nullptr;
        }
        return job;
    }
    return std::make_unique<HeadlessPrintJob>(*this, printer.name, document);
}

std::string HeadlessDesktop::choose_save_file(const std::string&, const std::vector<std::string>&) {
    return save_file_answer_;
}

bool HeadlessDesktop::write_drawing_file(const std::string& path, int width, int height,
                                         const std::function<void(DeviceContext&, Size)>& draw) {
    std::optional<PictureFileKind> kind = picture_file_kind(path);
    if (!kind || *kind == PictureFileKind::png) {
        return false;
    }
    return write_vector_picture(path, *kind, width, height, font_, WINDOW_DOTS_PER_INCH, draw);
}

}  // namespace obk
