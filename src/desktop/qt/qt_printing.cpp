#include "desktop/qt/qt_printing.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "desktop/image/painter_print_job.h"
#include "desktop/image/picture_files.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_window.h"

namespace obk {

namespace {

// The resolution pages are drawn at: the printer's own.
int page_resolution(const QPrinter& printer) {
    return printer.resolution();
}

std::optional<QPrinterInfo> printer_named(const std::string& name) {
    QPrinterInfo info = QPrinterInfo::printerInfo(latin1(name));
    if (info.isNull()) {
        return std::nullopt;
    }
    return info;
}

PrinterInfo info_of(const QPrinterInfo& p) {
    // The driver and port of the desktop's printer list: our printing goes
    // through Qt, and the port is the system's name of the printer.
    return PrinterInfo{to_latin1(p.printerName()), "qt", to_latin1(p.printerName())};
}

PrinterInfo pdf_printer() {
    return PrinterInfo{PDF_PRINTER_NAME, "pdf", "FILE:"};
}

// A printer set up as its setup dialog left it; null for an unknown name.
std::unique_ptr<QPrinter> make_printer(const std::string& name,
                                       const std::map<std::string, QPageLayout>& layouts) {
    std::unique_ptr<QPrinter> printer;
    if (name == PDF_PRINTER_NAME) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else if (std::optional<QPrinterInfo> info = printer_named(name)) {
        printer = std::make_unique<QPrinter>(*info, QPrinter::HighResolution);
    } else {
        return nullptr;
    }
    auto layout = layouts.find(name);
    if (layout != layouts.end()) {
        printer->setPageLayout(layout->second);
    }
    return printer;
}

// The file a PDF job writes: ORBISK_PRINT_PDF, else the user's choice
// (empty when the user cancels).
QString pdf_output_path(QWidget* parent) {
    const char* fixed = std::getenv("ORBISK_PRINT_PDF");
    if (fixed != nullptr && *fixed != '\0') {
        return QString::fromLocal8Bit(fixed);
    }
    QFileDialog dialog(parent, QStringLiteral("Print to PDF file"), QDir::homePath(),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().front();
}

}  // namespace

std::vector<PrinterInfo> QtDesktop::printers() {
    std::vector<PrinterInfo> list;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) {
        list.push_back(info_of(p));
    }
    list.push_back(pdf_printer());
    return list;
}

// Without a printer of the system the PDF file is the default, so that
// File, Print works on a machine without printers.
std::optional<PrinterInfo> QtDesktop::default_printer() {
    QPrinterInfo p = QPrinterInfo::defaultPrinter();
    if (p.isNull()) {
        return pdf_printer();
    }
    return info_of(p);
}

bool QtDesktop::printer_setup(const PrinterInfo& printer, Window* owner) {
    std::unique_ptr<QPrinter> qprinter = make_printer(printer.name, page_layouts_);
    if (!qprinter) {
        return false;
    }
    QPageSetupDialog dialog(qprinter.get(),
                            owner != nullptr && window_ ? window_->frame() : nullptr);
    if (dialog.exec() == QDialog::Accepted) {
        page_layouts_[printer.name] = qprinter->pageLayout();
    }
    return true;
}

// Fixed-pitch faces come first: the program takes only the first faces of
// the list and prints reports in a fixed-pitch font.
std::vector<std::string> QtDesktop::printer_fonts(const PrinterInfo& printer) {
    if (!make_printer(printer.name, page_layouts_)) {
        return {};
    }
    std::vector<std::string> fixed;
    std::vector<std::string> others;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isPrivateFamily(family)) {
            continue;
        }
        (QFontDatabase::isFixedPitch(family) ? fixed : others).push_back(to_latin1(family));
    }
    fixed.insert(fixed.end(), others.begin(), others.end());
    return fixed;
}

// One font per style of the face: a scalable face at the point size of the
// system's fixed font, a bitmap face at each of its sizes.
std::vector<PrinterFont> QtDesktop::printer_face_fonts(const PrinterInfo& printer,
                                                       const std::string& face) {
    std::unique_ptr<QPrinter> qprinter = make_printer(printer.name, page_layouts_);
    if (!qprinter) {
        return {};
    }
    int dpi = page_resolution(*qprinter);
    QString family = latin1(face);
    std::vector<PrinterFont> fonts;
    for (const QString& style : QFontDatabase::styles(family)) {
        bool scalable = QFontDatabase::isSmoothlyScalable(family, style);
        QList<int> sizes;
        if (scalable) {
            double points = QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSizeF();
            sizes.append(points > 0 ? static_cast<int>(points + 0.5) : 10);
        } else {
            sizes = QFontDatabase::pointSizes(family, style);
        }
        for (int points : sizes) {
            PrinterFont font;
            font.weight = QFontDatabase::weight(family, style) * 400 / QFont::Normal;
            font.italic = QFontDatabase::italic(family, style);
            // Styles that differ only by name ("Book", "Regular") are one font.
            bool known = std::any_of(fonts.begin(), fonts.end(), [&](const PrinterFont& f) {
                return f.weight == font.weight && f.italic == font.italic &&
                       f.height == (points * dpi + 36) / 72;
            });
            if (known) {
                continue;
            }
            font.face = face;
            font.height = (points * dpi + 36) / 72;
            QFont qfont = QFontDatabase::font(family, style, points);
            qfont.setPixelSize(std::max(1, font.height));
            font.width = QFontMetrics(qfont).averageCharWidth();
            font.fixed_pitch = QFontDatabase::isFixedPitch(family, style);
            font.raster = !scalable;
            font.truetype = scalable;
            fonts.push_back(font);
        }
    }
    return fonts;
}

std::optional<PrinterCapabilities> QtDesktop::printer_capabilities(const PrinterInfo& printer) {
    std::unique_ptr<QPrinter> qprinter = make_printer(printer.name, page_layouts_);
    if (!qprinter) {
        return std::nullopt;
    }
    int dpi = page_resolution(*qprinter);
    QRect paper = qprinter->pageLayout().paintRectPixels(dpi);
    PrinterCapabilities caps;
    caps.page = Size{std::max(1, paper.width()), std::max(1, paper.height())};
    caps.dots_per_inch_x = dpi;
    caps.dots_per_inch_y = dpi;
    caps.aspect_x = dpi;
    caps.aspect_y = dpi;
    return caps;
}

std::unique_ptr<PrintJob> QtDesktop::start_print_job(const PrinterInfo& printer,
                                                     const std::string& document) {
    std::unique_ptr<QPrinter> qprinter = make_printer(printer.name, page_layouts_);
    if (!qprinter) {
        return nullptr;
    }
    QString pdf_path;
    if (printer.name == PDF_PRINTER_NAME) {
        pdf_path = pdf_output_path(window_ ? window_->frame() : nullptr);
        if (pdf_path.isEmpty()) {
            return nullptr;
        }
    }
    // A PDF file is written beside its name and takes the name only when
    // the document is complete.
    if (!pdf_path.isEmpty()) {
        qprinter->setOutputFileName(pdf_path + QStringLiteral(".part"));
    }
    qprinter->setDocName(latin1(document));
    QPrinter* device = qprinter.get();
    auto finished = [pdf_path](bool ok) {
        if (pdf_path.isEmpty()) {
            return ok;
        }
        std::error_code error;
        const std::string part = (pdf_path + QStringLiteral(".part")).toStdString();
        if (ok) {
            std::filesystem::rename(part, pdf_path.toStdString(), error);
            ok = !error;
        }
        if (!ok) {
            std::filesystem::remove(part, error);
        }
        return ok;
    };
    auto job = std::make_unique<PainterPrintJob>(std::move(qprinter), font_, dots_per_inch_,
                                                 finished, [device] { device->abort(); });
    if (!job->ok()) {
        return nullptr;
    }
    return job;
}

// The system's own Save dialog where there is one.
std::string QtDesktop::choose_save_file(const std::string& title,
                                        const std::vector<std::string>& filters) {
    QStringList list;
    for (const std::string& filter : filters) {
        list << QString::fromStdString(filter);
    }
    const QString chosen = QFileDialog::getSaveFileName(
        window_ ? window_->frame() : nullptr, QString::fromStdString(title), QDir::homePath(),
        list.join(QStringLiteral(";;")));
    return chosen.toStdString();
}

bool QtDesktop::write_drawing_file(const std::string& path, int width, int height,
                                   const std::function<void(DeviceContext&, Size)>& draw) {
    std::optional<PictureFileKind> kind = picture_file_kind(path);
    if (!kind || *kind == PictureFileKind::png) {
        return false;
    }
    return write_vector_picture(path, *kind, width, height, font_, dots_per_inch_, draw);
}

}  // namespace obk
