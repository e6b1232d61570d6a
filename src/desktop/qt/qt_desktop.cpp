#include "desktop/qt/qt_desktop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "base/paths.h"
#include "base/user_files.h"
#include "desktop/ini.h"
#include "desktop/qt/qt_dialog.h"
#include "desktop/qt/qt_window.h"

namespace obk {

namespace {

// The short date of a locale as the desktop writes it: only the letters
// d, M and y, each run kept, and the separators between them.
std::string short_date_pattern(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    std::string out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        char ch = c.toLatin1();
        if (!quoted && (ch == 'd' || ch == 'M' || ch == 'y')) {
            out += ch;
        } else if (!out.empty() && ch != 0 && !c.isLetter() && !c.isSpace()) {
            if (out.back() == 'd' || out.back() == 'M' || out.back() == 'y') {
                out += ch;
            }
        }
    }
    while (!out.empty() && out.back() != 'd' && out.back() != 'M' && out.back() != 'y') {
        out.pop_back();
    }
    return out.empty() ? std::string("M/d/yyyy") : out;
}

// Pages are drawn on a picture at the job's page resolution and then
// scaled onto the printer's page; a PDF file is written beside its name
// and takes the name only when the document is complete.
class QtPrintJob : public PrintJob {
public:
    QtPrintJob(std::unique_ptr<QPrinter> printer, const std::string& document,
               const RasterFont& font, int screen_dpi, QString pdf_path)
        : printer_(std::move(printer)), pdf_path_(std::move(pdf_path)) {
        dpi_ = page_resolution(*printer_);
        font_ = font;
        font_.pixel_size = std::max(1, (font.pixel_size * dpi_ + screen_dpi / 2) / screen_dpi);
        printer_->setDocName(latin1(document));
        if (!pdf_path_.isEmpty()) {
            printer_->setOutputFileName(part_path());
        }
        started_ = painter_.begin(printer_.get());
        if (started_) {
            new_page();
        }
    }
    ~QtPrintJob() override {
        if (started_ && !done_) {
            abort();
        }
    }
    bool ok() const { return started_; }
    DeviceContext& page() override { return *context_; }
    bool next_page() override {
        if (done_) {
            return false;
        }
        if (!emit_page()) {
            return false;
        }
        new_page();
        return true;
    }
    bool finish() override {
        if (done_) {
            return false;
        }
        bool ok = (drawn_ || emitted_ == 0) ? emit_page() : true;
        done_ = true;
        ok = painter_.end() && ok;
        if (!pdf_path_.isEmpty()) {
            std::error_code error;
            if (ok) {
                std::filesystem::rename(part_path().toStdString(), pdf_path_.toStdString(), error);
                ok = !error;
            }
            if (!ok) {
                std::filesystem::remove(part_path().toStdString(), error);
            }
        }
        return ok;
    }
    void abort() override {
        if (done_) {
            return;
        }
        done_ = true;
        printer_->abort();
        painter_.end();
        if (!pdf_path_.isEmpty()) {
            std::error_code error;
            std::filesystem::remove(part_path().toStdString(), error);
        }
    }

    // Pages are pictures of up to 150 dots per inch.
    static int page_resolution(const QPrinter& printer) {
        return std::min(150, printer.resolution());
    }

private:
    QString part_path() const { return pdf_path_ + QStringLiteral(".part"); }
    void new_page() {
        QRect paper = printer_->pageLayout().paintRectPixels(dpi_);
        page_ = std::make_unique<RasterPicture>(std::max(1, paper.width()),
                                                std::max(1, paper.height()), false, font_, dpi_);
        drawn_ = false;
        context_ = std::make_unique<RasterContext>(*page_, RasterDefaults{},
                                                   [this](const Rect&) { drawn_ = true; });
    }
    bool emit_page() {
        if (emitted_ > 0 && !printer_->newPage()) {
            return false;
        }
        ++emitted_;
        painter_.drawImage(
            QRect(QPoint(0, 0),
                  printer_->pageLayout().paintRectPixels(printer_->resolution()).size()),
            page_->image());
        return true;
    }

    std::unique_ptr<QPrinter> printer_;
    QString pdf_path_;
    QPainter painter_;
    RasterFont font_;
    int dpi_ = 150;
    std::unique_ptr<RasterPicture> page_;
    std::unique_ptr<RasterContext> context_;
    int emitted_ = 0;
    bool drawn_ = false;
    bool started_ = false;
    bool done_ = false;
};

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

std::optional<std::string> intl_from_locale(const QLocale& locale, const std::string& key) {
    if (equal_ignoring_case(key, "sdecimal")) {
        return to_latin1(locale.decimalPoint()).substr(0, 1);
    }
    if (equal_ignoring_case(key, "iLzero")) {
        return std::string("1");
    }
    QString time = locale.timeFormat(QLocale::ShortFormat);
    if (equal_ignoring_case(key, "itlzero")) {
        bool two = time.contains(QLatin1String("HH")) || time.contains(QLatin1String("hh"));
        return std::string(two ? "1" : "0");
    }
    if (equal_ignoring_case(key, "stime")) {
        qsizetype hour = time.indexOf(QRegularExpression(QStringLiteral("[Hh]")));
        for (qsizetype i = hour + 1; hour >= 0 && i < time.size(); ++i) {
            QChar c = time[i];
            if (c != QLatin1Char('H') && c != QLatin1Char('h')) {
                if (!c.isLetter() && c.toLatin1() != 0) {
                    return std::string(1, c.toLatin1());
                }
                break;
            }
        }
        return std::string(":");
    }
    if (equal_ignoring_case(key, "sshortdate")) {
        return short_date_pattern(locale);
    }
    return std::nullopt;
}

int virtual_key_of(int qt_key) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        return 'A' + (qt_key - Qt::Key_A);
    }
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
        return '0' + (qt_key - Qt::Key_0);
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) {
        return KEY_F1 + (qt_key - Qt::Key_F1);
    }
    switch (qt_key) {
    case Qt::Key_Backspace:
        return KEY_BACK;
    case Qt::Key_Tab:
        return KEY_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KEY_RETURN;
    case Qt::Key_Shift:
        return KEY_SHIFT;
    case Qt::Key_Control:
        return KEY_CONTROL;
    case Qt::Key_Alt:
        return KEY_MENU;
    case Qt::Key_Escape:
        return KEY_ESCAPE;
    case Qt::Key_Space:
        return KEY_SPACE;
    case Qt::Key_PageUp:
        return KEY_PAGE_UP;
    case Qt::Key_PageDown:
        return KEY_PAGE_DOWN;
    case Qt::Key_End:
        return KEY_END;
    case Qt::Key_Home:
        return KEY_HOME;
    case Qt::Key_Left:
        return KEY_LEFT;
    case Qt::Key_Up:
        return KEY_UP;
    case Qt::Key_Right:
        return KEY_RIGHT;
    case Qt::Key_Down:
        return KEY_DOWN;
    case Qt::Key_Insert:
        return KEY_INSERT;
    case Qt::Key_Delete:
        return KEY_DELETE;
    default:
        return 0;
    }
}

QtDesktop::QtDesktop() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        dots_per_inch_ = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    }
    font_.family = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono"))
                       ? std::string("DejaVu Sans Mono")
                       : to_latin1(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    double points = QApplication::font().pointSizeF();
    if (points <= 0) {
        points = 10;
    }
    font_.pixel_size = static_cast<int>(points * dots_per_inch_ / 72.0 + 0.5);
    qApp->installEventFilter(this);
    // The program icon beside the program: every window's title bar and the
    // task bar show it.
    QApplication::setWindowIcon(QIcon(QString::fromStdString(program_directory() + "ICON.png")));

    profile_watcher_ = std::make_unique<QFileSystemWatcher>();
    QString profile = QString::fromStdString(profile_path());
    QFileInfo info(profile);
    if (info.absoluteDir().exists()) {
        profile_watcher_->addPath(info.absolutePath());
    }
    if (info.exists()) {
        profile_watcher_->addPath(profile);
    }
    auto changed = [this, profile] {
        if (QFileInfo::exists(profile) && !profile_watcher_->files().contains(profile)) {
            profile_watcher_->addPath(profile);
        }
        queue_message(make_message(MessageKind::settings_changed));
    };
    QObject::connect(profile_watcher_.get(), &QFileSystemWatcher::fileChanged, this, changed);
    QObject::connect(profile_watcher_.get(), &QFileSystemWatcher::directoryChanged, this,
                     [this, profile, changed] {
                         if (QFileInfo::exists(profile) &&
                             !profile_watcher_->files().contains(profile)) {
                             changed();
                         }
                     });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, [this] {
                         // A modal dialog waits for the user: its idle moment.
                         if (active_dialog_ != nullptr && !idle_sent_) {
                             idle_sent_ = true;
                             send_message(make_message(MessageKind::enter_idle, IDLE_FROM_DIALOG));
                         }
                     });
}

QtDesktop::~QtDesktop() {
    qApp->removeEventFilter(this);
    while (busy_depth_ > 0) {
        set_busy_cursor(false);
    }
}

bool QtDesktop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Every press comes first as a shortcut override, also when a
        // shortcut then takes it and no key press follows: the key state is
        // the keyboard's, whoever handles the key.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() != QEvent::KeyRelease;
        if (event->type() == QEvent::ShortcutOverride && key->key() == Qt::Key_F1) {
            help_key_served_ = false;  // a new press, not yet answered
        }
        int vk = virtual_key_of(key->key());
        if (vk != 0 && !(!press && key->isAutoRepeat())) {
            note_key(vk, press);
        }
        note_input();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        note_input();
        break;
    case QEvent::LocaleChange:
        if (window_ && watched == window_->frame()) {
            queue_message(make_message(MessageKind::settings_changed));
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void QtDesktop::note_input() {
    idle_sent_ = false;
}

void QtDesktop::note_key(int virtual_key, bool down) {
    note_key_state(keys_, virtual_key, down);
}

void QtDesktop::set_menu_open(bool open) {
    menu_open_ = open;
    idle_sent_ = false;
}

std::string desktop_profile_path() {
    const char* named = std::getenv("ORBISK_PROFILE");
    if (named != nullptr && *named != '\0') {
        return named;
    }
    return user_config_directory() + "desktop.ini";
}

std::string QtDesktop::profile_path() const {
    return desktop_profile_path();
}

Window* QtDesktop::create_main_window(const WindowSpec& desc, WindowProc procedure) {
    if (window_) {
        old_windows_.push_back(std::move(window_));
    }
    window_ = std::make_unique<QtWindow>(*this, desc, std::move(procedure));
    QtWindow& w = *window_;
    if (w.call(make_message(MessageKind::create)) == -1) {
        w.destroy();
        return nullptr;
    }
    w.show_and_settle();
    // The first size reaches the procedure before anything is painted, as
    // it does while a window is created.
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->kind == MessageKind::size) {
            Message size = *it;
            queue_.erase(it);
            w.call(size);
            break;
        }
    }
    return &w;
}

Window* QtDesktop::main_window() {
    return window_ && !window_->destroyed() ? window_.get() : nullptr;
}

std::int32_t QtDesktop::default_handling(Window& window, const Message& message) {
    return common_default_handling(window, message);
}

void QtDesktop::queue_message(const Message& message) {
    if (message.kind == MessageKind::size) {
        // Only the latest size counts.
        for (Message& waiting : queue_) {
            if (waiting.kind == MessageKind::size) {
                waiting = message;
                return;
            }
        }
    }
    queue_.push_back(message);
}

void QtDesktop::post_message(const Message& message) {
    if (message.kind == MessageKind::dialog_help && active_dialog_ != nullptr) {
        if (help_key_served_) {
            help_key_served_ = false;
            return;
        }
        QtDialog* dialog = active_dialog_;
        QTimer::singleShot(0, dialog->widget(), [dialog] { dialog->request_help(); });
        return;
    }
    if (message.kind == MessageKind::key_down && message.wparam == KEY_RETURN) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // Enter in an open menu chooses its highlighted item.
            QCoreApplication::postEvent(
                popup, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QCoreApplication::postEvent(
                popup, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
            return;
        }
    }
    if (message.kind == MessageKind::quit) {
        post_quit_message(static_cast<int>(message.wparam));
        return;
    }
    if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
        note_key(static_cast<int>(message.wparam), message.kind == MessageKind::key_down);
    }
    queue_.push_back(message);
}

std::int32_t QtDesktop::send_message(const Message& message) {
    return window_ ? window_->call(message) : 0;
}

bool QtDesktop::next_message(Message& message) {
    if (!queue_.empty()) {
        message = queue_.front();
        queue_.pop_front();
        if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
            queued_keys_[static_cast<int>(message.wparam)] = message.kind == MessageKind::key_down;
        }
        return true;
    }
    if (quit_) {
        quit_ = false;
        message = make_message(MessageKind::quit, static_cast<std::uint32_t>(exit_code_));
        return true;
    }
    if (window_ && !window_->destroyed() && window_->invalid()) {
        message = make_message(MessageKind::paint);
        return true;
    }
    for (auto& [id, fired] : fired_) {
        if (fired) {
            fired = false;
            message = make_message(MessageKind::timer, static_cast<std::uint32_t>(id));
            return true;
        }
    }
    return false;
}

bool QtDesktop::peek_message(Message& message) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return next_message(message);
}

bool QtDesktop::get_message(Message& message) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!next_message(message)) {
        if (menu_open_ && !idle_sent_) {
            idle_sent_ = true;
            queue_.push_back(make_message(MessageKind::enter_idle, IDLE_FROM_MENU));
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return message.kind != MessageKind::quit;
}

bool QtDesktop::translate_accelerator(const Message& message) {
    if (message.kind != MessageKind::key_down || !window_ || window_->destroyed()) {
        return false;
    }
    const int command =
        accelerated_command(window_->desc().accelerators, window_->menu(),
                            static_cast<int>(message.wparam), queued_keys_[KEY_CONTROL]);
    if (command == 0) {
        return false;
    }
    window_->call(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
    return true;
}

std::int32_t QtDesktop::dispatch_message(const Message& message) {
    if (message.kind == MessageKind::quit) {
        return 0;
    }
    return send_message(message);
}

void QtDesktop::post_quit_message(int exit_code) {
    quit_ = true;
    exit_code_ = exit_code;
}

bool QtDesktop::set_timer(int id, unsigned milliseconds) {
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, this, [this, id] { fired_[id] = true; });
    }
    timer->start(static_cast<int>(std::min(milliseconds, 0x7FFFFFFFu)));
    return timer->isActive();
}

void QtDesktop::kill_timer(int id) {
    timers_.erase(id);
    fired_.erase(id);
}

MessageAnswer run_message_box(QWidget* parent, const std::string& text, const std::string& caption,
                              MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(latin1(caption));
    box.setText(latin1(text));
    box.setWindowModality(Qt::ApplicationModal);
    switch (icon) {
    case MessageIcon::none:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case MessageButtons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::ok_cancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::yes_no:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::yes_no_cancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageAnswer::cancel;
    case QMessageBox::Yes:
        return MessageAnswer::yes;
    case QMessageBox::No:
        return MessageAnswer::no;
    case QMessageBox::Ok:
        return MessageAnswer::ok;
    default:
        // Closed by Esc or the frame: the box's escape answer.
        return buttons == MessageButtons::ok       ? MessageAnswer::ok
               : buttons == MessageButtons::yes_no ? MessageAnswer::no
                                                   : MessageAnswer::cancel;
    }
}

MessageAnswer QtDesktop::message_box(Window* owner, const std::string& text,
                                     const std::string& caption, MessageIcon icon,
                                     MessageButtons buttons) {
    QWidget* parent = owner != nullptr && window_ ? window_->frame() : nullptr;
    return run_message_box(parent, text, caption, icon, buttons);
}

int QtDesktop::run_dialog(const DialogTemplate& dialog, DialogProc procedure) {
    QWidget* parent = window_ && !window_->destroyed() ? window_->frame() : nullptr;
    QtDialog running(*this, dialog, std::move(procedure), parent);
    if (!running.build()) {
        return -1;
    }
    QtDialog* previous = active_dialog_;
    active_dialog_ = &running;
    idle_sent_ = false;
    help_key_served_ = false;
    // The owner is active again once the dialog is gone, as on a desktop
    // whose window manager hands the activation back.
    struct Restore {
        QtDesktop& desktop;
        QtDialog* previous;
        QWidget* owner;
        ~Restore() {
            desktop.set_active_dialog(previous);
            if (owner != nullptr && previous == nullptr) {
                owner->activateWindow();
            }
        }
    } restore{*this, previous, parent};
    return running.run();
}

bool QtDesktop::set_clipboard_text(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(latin1(text));
    return true;
}

bool QtDesktop::set_clipboard_picture(const Picture& picture) {
    const auto* raster = dynamic_cast<const RasterPicture*>(&picture);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (raster == nullptr || clipboard == nullptr || raster->image().isNull()) {
        return false;
    }
    clipboard->setImage(raster->image());
    return true;
}

bool QtDesktop::help(const std::string& help_file, HelpCommand command, int context,
                     const std::string& keyword) {
    if (command == HelpCommand::quit) {
        if (help_viewer_) {
            help_viewer_->close();
        }
        return true;
    }
    // The help document is a folder of topics beside the help file's name:
    // help/index.html, help/<keyword>.html, help/<context>.html, help/help.html.
    QFileInfo file(QString::fromStdString(help_file));
    QDir folder(file.absolutePath() + QStringLiteral("/help"));
    QString topic;
    switch (command) {
    case HelpCommand::index:
        topic = QStringLiteral("index.html");
        break;
    case HelpCommand::keyword:
        topic = latin1(keyword) + QStringLiteral(".html");
        break;
    case HelpCommand::context:
        topic = QString::number(context) + QStringLiteral(".html");
        break;
    case HelpCommand::help_on_help:
        topic = QStringLiteral("help.html");
        break;
    case HelpCommand::quit:
        break;
    }
    if (!help_viewer_) {
        help_viewer_ = std::make_unique<QTextBrowser>();
        help_viewer_->setWindowTitle(QStringLiteral("Orbisk Help"));
        help_viewer_->resize(640, 480);
    }
    QString path = folder.filePath(topic);
    help_viewer_->setSearchPaths({folder.absolutePath()});
    if (QFileInfo::exists(path)) {
        help_viewer_->setSource(QUrl::fromLocalFile(path));
    } else {
        help_viewer_->setHtml(QStringLiteral("<p>This help topic is not available: %1</p>")
                                  .arg(path.toHtmlEscaped()));
    }
    help_viewer_->show();
    help_viewer_->raise();
    return true;
}

std::string QtDesktop::profile_string(const std::string& section, const std::string& key,
                                      const std::string& fallback) {
    if (std::optional<IniFile> file = read_ini_file(profile_path())) {
        if (std::optional<std::string> value = ini_value(*file, section, key)) {
            return *value;
        }
    }
    if (equal_ignoring_case(section, "intl")) {
        if (std::optional<std::string> value = intl_from_locale(QLocale::system(), key)) {
            return *value;
        }
    }
    if (std::optional<std::string> value = printer_profile_string(*this, section, key)) {
        return *value;
    }
    return fallback;
}

std::string QtDesktop::settings_string(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& fallback) {
    std::optional<IniFile> ini = read_ini_file(path_in_directory(program_directory(), file));
    return ini ? ini_value(*ini, section, key).value_or(fallback) : fallback;
}

bool QtDesktop::write_settings_strings(
    const std::string& file, const std::string& section,
    const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = path_in_directory(program_directory(), file);
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        return false;
    }
    for (const auto& [key, value] : entries) {
        set_ini_value(*ini, section, key, value);
    }
    return write_ini_file(path, *ini);
}

bool QtDesktop::write_settings_string(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& value) {
    std::string path = path_in_directory(program_directory(), file);
    std::optional<IniFile> ini = read_ini_file(path);
    if (!ini) {
        return false;
    }
    set_ini_value(*ini, section, key, value);
    return write_ini_file(path, *ini);
}

std::string QtDesktop::program_directory() {
    const char* home = std::getenv("ORBISK_HOME");
    if (home != nullptr && *home != '\0') {
        return with_trailing_slash(home);
    }
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.isEmpty()) {
        return data_directory_beside(dir.toStdString());
    }
    return program_directory_from_environment();
}

LocalDateTime QtDesktop::local_time() {
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return LocalDateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::uint32_t QtDesktop::tick_count() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void QtDesktop::set_busy_cursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_depth_;
    } else if (busy_depth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busy_depth_;
    }
}

KeyState QtDesktop::async_key_state(int virtual_key) {
    return take_key_state(keys_, virtual_key);
}

Rgb QtDesktop::system_colour(SystemColour which) {
    // The client area of a document window is the palette's base (the colour
    // behind text views), not the grey of dialog faces.
    QColor c = QGuiApplication::palette().color(which == SystemColour::window ? QPalette::Base
                                                                              : QPalette::Text);
    return make_rgb(c.red(), c.green(), c.blue());
}

std::unique_ptr<Picture> QtDesktop::create_picture(int width, int height, bool monochrome) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto picture =
        std::make_unique<RasterPicture>(width, height, monochrome, font_, dots_per_inch_);
    if (picture->image().isNull()) {
        return nullptr;
    }
    return picture;
}

std::unique_ptr<Picture> QtDesktop::load_picture(const std::string& path) {
    return load_raster_picture(path, font_);
}

TextMetrics QtDesktop::system_font_metrics() {
    return raster_font_metrics(font_);
}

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
    int dpi = QtPrintJob::page_resolution(*qprinter);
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
    int dpi = QtPrintJob::page_resolution(*qprinter);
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
    auto job = std::make_unique<QtPrintJob>(std::move(qprinter), document, font_, dots_per_inch_,
                                            pdf_path);
    if (!job->ok()) {
        return nullptr;
    }
    return job;
}

// The box has no close button of its own (its Cancel button ends it) and
// no parent, so that it stays usable while the main window takes no input.
std::unique_ptr<Dialog> QtDesktop::create_modeless_dialog(const DialogTemplate& dialog,
                                                          DialogProc procedure) {
    auto box = std::make_unique<QtDialog>(*this, dialog, std::move(procedure), nullptr);
    if (!box->build()) {
        return nullptr;
    }
    QDialog* widget = box->widget();
    widget->setModal(false);
    widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    widget->winId();
    if (window_ && !window_->destroyed() && window_->frame()->windowHandle() != nullptr &&
        widget->windowHandle() != nullptr) {
        widget->windowHandle()->setTransientParent(window_->frame()->windowHandle());
    }
    box->send(DialogEvent{DialogEventKind::init, 0, 0});
    widget->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return box;
}

}  // namespace obk
