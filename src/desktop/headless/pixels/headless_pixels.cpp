// The in-memory desktop's pixels drawn with the QImage drawing: window
// pictures, printing on raster pages or into PDF files, SVG and PDF
// drawings.
#include "desktop/headless/headless_pixels.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "desktop/headless/headless.h"
#include "desktop/image/buffered_file_output.h"
#include "desktop/image/painter_print_job.h"
#include "desktop/image/picture_files.h"

namespace obk {

namespace {

// Each page is a raster picture of the page size; the document is kept by
// the desktop when it ends.
class HeadlessPrintJob : public PrintJob {
public:
    // Starts the document with its first page already open, so page() can be drawn on at once. The
    // job keeps a reference to the desktop and may still hand it the document from the destructor,
    // so the desktop must outlive the job.
    HeadlessPrintJob(HeadlessDesktop& desktop, const std::string& printer,
                     const std::string& document)
        : desktop_(desktop) {
        record_.printer = printer;
        record_.document = document;
        new_page();
    }
    // A job dropped without finish() or abort() still reaches the desktop, marked as not finished.
    ~HeadlessPrintJob() override {
        if (!done_) {
            abort();
        }
    }
    // Valid only until the document ends, because end_document() resets context_. A reference
    // taken earlier also dies at next_page(), which replaces the context.
    DeviceContext& page() override { return *context_; }
    // Reports the page just left by its number, counted from 1, and opens the next. A page left
    // this way stays in the document even if nothing was drawn on it; only the last page can be
    // dropped.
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
            // record_ has been moved away by now, so the count comes from the document the desktop
            // keeps. With page 1 drawn and page 2 left blank, next_page() reported 1, nothing is
            // reported here and the document holds one page.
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
        // The context below refers to this picture. The vector holds pointers, so the pictures
        // stay where they are when it grows.
        record_.pages.push_back(std::make_unique<RasterPicture>(
            size.width, size.height, false, desktop_.system_font(), desktop_.page_dpi()));
        drawn_ = false;
        // The callback marks the page as drawn on, which decides in end_document() whether it is
        // kept. It captures this, so the job must stay at its address while the context lives.
        context_ = std::make_unique<RasterContext>(*record_.pages.back(), RasterDefaults{},
                                                   [this](const Rect&) { drawn_ = true; });
    }
    // The page begun last and never drawn on is not printed.
    void end_document(bool finished) {
        // The context refers to the last page's picture, so it goes before that page can be
        // removed or the record moved away.
        context_.reset();
        if (!record_.pages.empty() && !drawn_) {
            record_.pages.pop_back();
        }
        // Set before the record is handed over; from here next_page() and finish() return false
        // and abort() does nothing, so a document is delivered once.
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

// A writer of A4 pages with margins of 15 mm.
template <typename Output>
std::unique_ptr<QPdfWriter> pdf_writer(Output output) {
    // Output is either a device to write on or a file name, matching the two constructors of
    // QPdfWriter. A device is not owned by the writer and must outlive it.
    auto writer = std::make_unique<QPdfWriter>(output);
    writer->setResolution(PDF_DOTS_PER_INCH);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer->setCreator(QStringLiteral("Orbisk"));
    return writer;
}

}  // namespace

std::unique_ptr<RasterPicture> headless_window_picture(Size client, const RasterFont& font) {
    // Qt needs its application object before fonts are used, so this comes before the picture is
    // made.
    ensure_gui_application();
    return std::make_unique<RasterPicture>(client.width, client.height, false, font);
}

std::unique_ptr<DeviceContext> headless_picture_context(RasterPicture& picture) {
    return std::make_unique<RasterContext>(picture);
}

void headless_shift_picture(RasterPicture& picture, int dx, int dy) {
    picture.shift(dx, dy);
}

void headless_fill_picture(RasterPicture& picture, Rect area, Rgb colour) {
    picture.fill_area(area, colour);
}

void headless_resize_picture(RasterPicture& picture, Size size, Rgb fill) {
    picture.resize(size, fill);
}

std::unique_ptr<Picture> headless_new_picture(int width, int height, bool monochrome,
                                              const RasterFont& font) {
    // Refuses an empty or negative size before Qt is involved. A QImage that could not be
    // allocated is null, and that too ends as a null pointer instead of an unusable picture.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    ensure_gui_application();
    auto picture = std::make_unique<RasterPicture>(width, height, monochrome, font);
    if (picture->image().isNull()) {
        return nullptr;
    }
    return picture;
}

std::unique_ptr<Picture> headless_load_picture(const std::string& path, const RasterFont& font) {
    ensure_gui_application();
    return load_raster_picture(path, font);
}

TextMetrics headless_font_metrics(const RasterFont& font) {
    return raster_font_metrics(font);
}

std::optional<PrinterCapabilities> headless_pdf_page() {
    // The page of a writer that writes nowhere.
    QPdfWriter writer(QString{});
    writer.setResolution(PDF_DOTS_PER_INCH);
    writer.setPageLayout(pdf_writer(QString{})->pageLayout());
    PrinterCapabilities caps;
    // The area inside the margins: A4 is 210 by 297 mm, less 15 mm on each side leaves 180 by 267
    // mm, roughly 8500 by 12600 dots at 1200 dots per inch.
    QRect paper = writer.pageLayout().paintRectPixels(PDF_DOTS_PER_INCH);
    caps.page = Size{paper.width(), paper.height()};
    caps.dots_per_inch_x = PDF_DOTS_PER_INCH;
    caps.dots_per_inch_y = PDF_DOTS_PER_INCH;
    return caps;
}

std::unique_ptr<PrintJob> headless_pdf_job(const std::string& path, const std::string& document,
                                           const RasterFont& font) {
    // Shared with the callback below, which keeps the buffer alive for as long as the job holds
    // the callback; the writer has only a bare pointer to its device.
    auto part = std::make_shared<BufferedFileOutput>(path);
    auto writer = pdf_writer(part->device());
    writer->setTitle(latin1(document));
    // The order of the test matters: after a failed job complete() is not called, so no file is
    // written.
    auto finished = [part](bool ok) { return ok && part->complete(); };
    auto job =
        std::make_unique<PainterPrintJob>(std::move(writer), font, WINDOW_DOTS_PER_INCH, finished);
    if (!job->ok()) {
        return nullptr;
    }
    return job;
}

std::unique_ptr<PrintJob> headless_page_job(HeadlessDesktop& desktop, const std::string& printer,
                                            const std::string& document) {
    return std::make_unique<HeadlessPrintJob>(desktop, printer, document);
}

bool headless_write_drawing(const std::string& path, int width, int height, const RasterFont& font,
                            const std::function<void(DeviceContext&, Size)>& draw) {
    std::optional<PictureFileKind> kind = picture_file_kind(path);
    // Only the vector kinds are written here; a name of no known kind and a PNG name are both
    // refused before draw is called.
    if (!kind || *kind == PictureFileKind::png) {
        return false;
    }
    return write_vector_picture(path, *kind, width, height, font, WINDOW_DOTS_PER_INCH, draw);
}

}  // namespace obk
