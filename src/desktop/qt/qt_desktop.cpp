/*
 * Runs a message-driven program on top of Qt's event loop. Qt events and timers leave messages or
 * marks in queue_; get_message lets Qt work until one is due, and the message can then go to
 * translate_accelerator and, if not taken there, to dispatch_message, which calls the window
 * procedure. An event filter on the whole application keeps the key state in keys_ and clears
 * idle_sent_, the flag that limits idle notices to one for each stretch without input. Modal
 * dialogs nest through active_dialog_. The QApplication must exist before the constructor runs and
 * must outlive the object.
 */
#include "desktop/qt/qt_desktop.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdlib>

#include "base/paths.h"
#include "base/user_files.h"
#include "desktop/ini.h"
#include "desktop/qt/qt_dialog.h"
#include "desktop/qt/qt_keys.h"
#include "desktop/qt/qt_message_box.h"
#include "desktop/qt/qt_window.h"

namespace obk {

QtDesktop::QtDesktop() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        dots_per_inch_ = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    }
    // The same quality_ goes to the pictures made by create_picture.
    quality_->pixel_ratio = qGuiApp->devicePixelRatio();
    font_.family = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Mono"))
                       ? std::string("DejaVu Sans Mono")
                       : to_latin1(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    double points = QApplication::font().pointSizeF();
    // Qt reports a negative point size when the font was set in pixels; 10 points stand in then.
    if (points <= 0) {
        points = 10;
    }
    // A point is 1/72 inch: 10 points at 96 dots per inch give 13.33, rounded to 13 pixels.
    font_.pixel_size = static_cast<int>(points * dots_per_inch_ / 72.0 + 0.5);
    // Installed on the application object, the filter sees the events of all widgets, dialogs
    // included. The destructor takes it off again.
    qApp->installEventFilter(this);
    // The program icon beside the program: every window's title bar and the
    // task bar show it.
    QApplication::setWindowIcon(QIcon(QString::fromStdString(program_directory() + "ICON.png")));

    profile_watcher_ = std::make_unique<QFileSystemWatcher>();
    QString profile = QString::fromStdString(profile_path());
    QFileInfo info(profile);
    // The folder is watched as well as the file, because a file that does not exist yet cannot be
    // watched and its creation shows only as a change of the folder.
    if (info.absoluteDir().exists()) {
        profile_watcher_->addPath(info.absolutePath());
    }
    if (info.exists()) {
        profile_watcher_->addPath(profile);
    }
    // The watcher drops a file that is removed or replaced, as happens when an editor saves by
    // renaming. The path is added again here, or later changes would go unnoticed. The path is
    // captured by value and stays the one found at construction.
    auto changed = [this, profile] {
        if (QFileInfo::exists(profile) && !profile_watcher_->files().contains(profile)) {
            profile_watcher_->addPath(profile);
        }
        queue_message(make_message(MessageKind::settings_changed));
    };
    QObject::connect(profile_watcher_.get(), &QFileSystemWatcher::fileChanged, this, changed);
    QObject::connect(profile_watcher_.get(), &QFileSystemWatcher::directoryChanged, this,
                     [this, profile, changed] {
                         // The folder signal comes for other files too. Only a profile that exists
                         // and is not watched, so a new or replaced one, counts as a change; edits
                         // in place arrive through fileChanged.
                         if (QFileInfo::exists(profile) &&
                             !profile_watcher_->files().contains(profile)) {
                             changed();
                         }
                     });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, [this] {
                         // A modal dialog waits for the user: its idle moment.
                         if (active_dialog_ != nullptr && !idle_sent_) {
                             // The flag is set before the call, since the window procedure may run
                             // the event loop and come back here.
                             idle_sent_ = true;
                             send_message(make_message(MessageKind::enter_idle, IDLE_FROM_DIALOG));
                         }
                     });
}

QtDesktop::~QtDesktop() {
    qApp->removeEventFilter(this);
    // Override cursors are stacked in the application, so each one still pushed by this object is
    // popped.
    while (busy_depth_ > 0) {
        set_busy_cursor(false);
    }
}

// Only observes: events go on to the base class, which does not hold them back.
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
        // A held key produces release and press pairs marked as auto-repeat. Those releases are
        // ignored, because the key is still down; a result of 0 from virtual_key_of means there is
        // nothing to note.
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
        // Qt sends the locale change to many objects; listening to the main frame alone gives one
        // message for it.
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

// Opening or closing a menu starts a new idle stretch, so get_message can send a notice for the
// menu without waiting for further input.
void QtDesktop::set_menu_open(bool open) {
    menu_open_ = open;
    idle_sent_ = false;
}

std::string QtDesktop::profile_path() const {
    return desktop_profile_path();
}

Window* QtDesktop::create_main_window(const WindowSpec& desc, WindowProc procedure) {
    if (window_) {
        // The former window is kept, not deleted, so pointers handed out earlier stay valid.
        old_windows_.push_back(std::move(window_));
    }
    window_ = std::make_unique<QtWindow>(*this, desc, std::move(procedure));
    QtWindow& w = *window_;
    // An answer of -1 to the create message refuses the window: it is destroyed before being shown
    // and the caller gets null.
    if (w.call(make_message(MessageKind::create)) == -1) {
        w.destroy();
        return nullptr;
    }
    w.show_and_settle();
    // The first size reaches the procedure before anything is painted, as
    // it does while a window is created.
    if (std::optional<Message> size = queue_.take_first(MessageKind::size)) {
        w.call(*size);
    }
    return &w;
}

Window* QtDesktop::main_window() {
    return window_ && !window_->destroyed() ? window_.get() : nullptr;
}

std::int32_t QtDesktop::default_handling(Window& window, const Message& message) {
    return common_default_handling(window, message);
}

// Takes messages that arise in the desktop itself. Unlike post_message it leaves the key state
// alone and sends nothing on to a dialog or popup.
void QtDesktop::queue_message(const Message& message) {
    if (message.kind == MessageKind::size) {
        queue_.post_latest(message);  // only the latest size counts
    } else {
        queue_.post(message);
    }
}

// Not everything posted reaches the queue: a help request goes to the active dialog and Enter to
// an open popup.
void QtDesktop::post_message(const Message& message) {
    if (message.kind == MessageKind::dialog_help && active_dialog_ != nullptr) {
        // The current F1 press has been answered already, so this request is dropped and the flag
        // is used up. The next F1 press clears the flag in eventFilter.
        if (help_key_served_) {
            help_key_served_ = false;
            return;
        }
        QtDialog* dialog = active_dialog_;
        // The request runs from the event loop after this call has returned. With the widget as
        // context object, Qt cancels it if the widget is destroyed first.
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
    // Posted keys change the key state like real ones, so async_key_state agrees with them.
    if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
        note_key(static_cast<int>(message.wparam), message.kind == MessageKind::key_down);
    }
    queue_.post(message);
}

// Calls the window procedure at once, past the queue, and returns its answer, or 0 when there has
// been no window.
std::int32_t QtDesktop::send_message(const Message& message) {
    return window_ ? window_->call(message) : 0;
}

// Takes from the queue without letting Qt run. When nothing is due, `message` is left unchanged.
bool QtDesktop::next_message(Message& message) {
    std::optional<Message> next =
        queue_.take(window_ && !window_->destroyed() && window_->invalid());
    if (next) {
        message = *next;
    }
    return next.has_value();
}

// Lets Qt handle its pending events first, since these are what fill the queue, but does not wait
// for more.
bool QtDesktop::peek_message(Message& message) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return next_message(message);
}

bool QtDesktop::get_message(Message& message) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!next_message(message)) {
        // Before blocking with a menu open, one idle notice is posted and taken on the next turn
        // of the loop. Without the flag the loop would post it again and again and not come to
        // rest.
        if (menu_open_ && !idle_sent_) {
            idle_sent_ = true;
            queue_.post(make_message(MessageKind::enter_idle, IDLE_FROM_MENU));
            continue;
        }
        // Blocks until Qt has handled at least one event. That event need not yield a message,
        // hence the loop.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The quit message is still stored in `message`, but false tells the caller's loop to end.
    return message.kind != MessageKind::quit;
}

bool QtDesktop::translate_accelerator(const Message& message) {
    if (message.kind != MessageKind::key_down || !window_ || window_->destroyed()) {
        return false;
    }
    // Control is read as it was when the last key message was taken. If Ctrl is released while its
    // key press still waits in the queue, the press still counts as made with Ctrl.
    const int command = accelerated_command(window_->desc().accelerators, window_->menu(),
                                            static_cast<int>(message.wparam),
                                            queue_.key_down_when_taken(KEY_CONTROL));
    if (command == 0) {
        return false;
    }
    window_->call(make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
    // True means the key has been turned into a command and the message should not be dispatched
    // as well.
    return true;
}

std::int32_t QtDesktop::dispatch_message(const Message& message) {
    if (message.kind == MessageKind::quit) {
        return 0;
    }
    return send_message(message);
}

void QtDesktop::post_quit_message(int exit_code) {
    queue_.request_quit(exit_code);
}

bool QtDesktop::set_timer(int id, unsigned milliseconds) {
    // One QTimer is kept for each id; setting an id again restarts the same timer with the new
    // interval.
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // The timeout only leaves a mark. The queue makes the message once nothing more urgent
        // waits.
        QObject::connect(timer.get(), &QTimer::timeout, this,
                         [this, id] { queue_.timer_fired(id); });
    }
    queue_.timer_set(id);
    // QTimer takes an int, so longer intervals are cut to the largest one; 0xFFFFFFFF would
    // otherwise turn into -1.
    timer->start(static_cast<int>(std::min(milliseconds, 0x7FFFFFFFu)));
    return timer->isActive();
}

void QtDesktop::kill_timer(int id) {
    // Destroying the QTimer stops it; the queue then forgets a timeout that was marked but not yet
    // taken.
    timers_.erase(id);
    queue_.timer_killed(id);
}

MessageAnswer QtDesktop::message_box(Window* owner, const std::string& text,
                                     const std::string& caption, MessageIcon icon,
                                     MessageButtons buttons) {
    // The owner only decides whether there is a parent at all; the parent itself is the frame of
    // the current window.
    QWidget* parent = owner != nullptr && window_ ? window_->frame() : nullptr;
    return run_message_box(parent, text, caption, icon, buttons);
}

// Blocks until the dialog ends. Dialogs may nest: the one active before is remembered and put back
// afterwards. A dialog that cannot be built returns -1 without having become active.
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
        // Runs after run() has returned or thrown, and before `running` is destroyed, so
        // active_dialog_ does not point to a dead dialog. Only the outermost dialog activates the
        // owner; an inner one leaves the activation to the dialog around it.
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

bool QtDesktop::crlf_text() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

bool QtDesktop::set_clipboard_picture(const Picture& picture) {
    // Only a RasterPicture has an image to hand over; for another kind of picture the cast gives
    // null and the call returns false.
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
    // Only the folder of the help file is used, its name is not: context 12 opens 12.html in the
    // help folder there.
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
    // The viewer is made at the first request and reused. Closing it merely hides it, so the
    // pointer stays valid and a later request shows it again.
    if (!help_viewer_) {
        help_viewer_ = std::make_unique<QTextBrowser>();
        help_viewer_->setWindowTitle(QStringLiteral("Orbisk Help"));
        help_viewer_->resize(640, 480);
        // Esc closes the help window, as it does a dialog.
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), help_viewer_.get());
        close->setContext(Qt::WindowShortcut);
        QTextBrowser* viewer = help_viewer_.get();
        QObject::connect(close, &QShortcut::activated, viewer, [viewer] { viewer->close(); });
    }
    QString path = folder.filePath(topic);
    // Relative links and pictures in a topic are looked up in this folder.
    help_viewer_->setSearchPaths({folder.absolutePath()});
    if (QFileInfo::exists(path)) {
        help_viewer_->setSource(QUrl::fromLocalFile(path));
    } else {
        // The path can contain a keyword from the caller, so it is escaped to appear as plain text
        // and not as markup.
        help_viewer_->setHtml(QStringLiteral("<p>This help topic is not available: %1</p>")
                                  .arg(path.toHtmlEscaped()));
    }
    help_viewer_->show();
    help_viewer_->raise();
    return true;
}

// Looks in order at the user's profile file, the system locale for "intl", and the printer
// entries, then uses the fallback. The file is read on each call, so an edit takes effect without
// a restart.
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
    // A file that cannot be read and a key that is missing both give the fallback.
    return ini ? ini_value(*ini, section, key).value_or(fallback) : fallback;
}

// Changes all entries in memory and writes the file once. A file that cannot be read is not
// created; the call returns false.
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

// ORBISK_HOME comes first, when not empty, then the data directory found from the program's own
// location, and last the environment.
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
    // Date and time are taken from one reading; two readings around midnight could pair the old
    // date with the new time.
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return LocalDateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::optional<LocalDateTime> QtDesktop::utc_time() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDate d = now.date();
    const QTime t = now.time();
    return LocalDateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// Counts milliseconds on a clock that setting the system time does not move. The cut to 32 bits
// makes it wrap about every 49.7 days, so compare ticks by unsigned subtraction.
std::uint32_t QtDesktop::tick_count() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Calls nest: the wait cursor goes only when each true has been matched by a false. A surplus
// false does nothing, so it cannot pop a cursor set elsewhere.
void QtDesktop::set_busy_cursor(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busy_depth_;
    } else if (busy_depth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busy_depth_;
    }
}

// Reads keys_, which eventFilter and post_message keep up to date, and so may be ahead of the key
// messages still in the queue.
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
        std::make_unique<RasterPicture>(width, height, monochrome, font_, dots_per_inch_, quality_);
    // Qt gives a null image when it cannot allocate one; the caller then gets null, as for a size
    // that is not positive.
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
    // Set before the native window exists, since changing the flags later could make Qt create it
    // anew.
    widget->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Asking for the id forces the native window into being; until then windowHandle() is null and
    // no transient parent can be set.
    widget->winId();
    if (window_ && !window_->destroyed() && window_->frame()->windowHandle() != nullptr &&
        widget->windowHandle() != nullptr) {
        // Ties the box to the main window for the window manager without making it a Qt child.
        widget->windowHandle()->setTransientParent(window_->frame()->windowHandle());
    }
    // Sent before the box is shown, so that what the procedure fills in is there from the first
    // paint.
    box->send(DialogEvent{DialogEventKind::init, 0, 0});
    widget->show();
    // Lets the box appear at once; keys and mouse clicks stay pending until the next regular event
    // processing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return box;
}

}  // namespace obk
