/*
 * Runs a message-driven window on Qt over an off-screen picture. Qt's events and signals become
 * messages queued on the desktop; the procedure gets its messages through call() and draws through
 * context() or begin_paint() into picture_, which paintEvent copies to the screen. Menu states,
 * scroll positions and the invalid area are kept beside the widgets, and the widgets are set back
 * to them when the user moves something. show_and_settle() follows construction, places the frame
 * and brings the picture to the client's size; after destroy() the procedure is not called again.
 */
#include "desktop/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_geometry.h"
#include "desktop/qt/qt_keys.h"

namespace obk {

// ------------------------------------------------------------ client view

ClientView::ClientView(QtWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before paintEvent, which therefore has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
}

// Only copies finished pixels; the program's procedure is not called from here. Its drawing
// reaches the screen because the contexts it draws on ask for an update of this widget.
void ClientView::paintEvent(QPaintEvent* event) {
    ++screen_paints_;
    QPainter painter(this);
    const RasterPicture& picture = window_.picture();
    const QRect area = event->rect();
    // The right and bottom edges are exclusive, while QRect::right() is the last pixel inside:
    // left 10 and width 5 must give 15, and right() would give 14. image_rect then turns the
    // widget's coordinates into those of the stored image.
    const Rect source = picture.image_rect(
        Rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    painter.fillRect(area, palette().color(QPalette::Base));
    // The picture holds the screen's own pixels: they are shown one for one.
    painter.drawImage(
        QRectF(area), picture.image(),
        QRectF(source.left, source.top, source.right - source.left, source.bottom - source.top));
}

void ClientView::resizeEvent(QResizeEvent*) {
    window_.client_resized(Size{width(), height()});
}

void ClientView::keyPressEvent(QKeyEvent* event) {
    int key = virtual_key_of(event->key());
    // A key without a code goes to Qt's default handling, which passes it on to the parent widget.
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    window_.desktop().queue_message(
        make_message(MessageKind::key_down, static_cast<std::uint32_t>(key)));
    event->accept();
}

void ClientView::keyReleaseEvent(QKeyEvent* event) {
    int key = virtual_key_of(event->key());
    // A held key repeats as press and release pairs in Qt. Dropping the repeated releases gives
    // the program several key_down messages and one key_up at the end.
    if (key == 0 || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    window_.desktop().queue_message(
        make_message(MessageKind::key_up, static_cast<std::uint32_t>(key)));
    event->accept();
}

void ClientView::wheelEvent(QWheelEvent* event) {
    // A notch is 120 eighths of a degree and scrolls the desktop's number
    // of lines; a touchpad sends smaller steps that add up the same way.
    constexpr int NOTCH = 120;
    const int lines_per_notch = std::max(1, QApplication::wheelScrollLines());
    QPoint delta = event->angleDelta();
    // With Shift the two axes change places, so an ordinary wheel scrolls sideways.
    if (event->modifiers() & Qt::ShiftModifier) {
        delta = QPoint(delta.y(), delta.x());
    }
    // Whole lines are taken out and the remainder waits for the next event. A notch towards the
    // user is -120: at 3 lines a notch the rest becomes -360, down is 3 and nothing is left. A
    // touchpad step of -50 makes -150, so down is 1 and -30 stays. The division truncates towards
    // zero, so both directions behave alike.
    wheel_rest_ += delta * lines_per_notch;
    const int down = -wheel_rest_.y() / NOTCH;
    const int right = -wheel_rest_.x() / NOTCH;
    wheel_rest_ += QPoint(right, down) * NOTCH;
    window_.wheel_lines(ScrollBar::vertical, down);
    window_.wheel_lines(ScrollBar::horizontal, right);
    event->accept();
}

// -------------------------------------------------------------- the frame

MainFrame::MainFrame(QtWindow& window) : window_(window) {}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The program decides: a close message, which its default handling
    // answers by destroying the window.  A grayed Close item refuses.
    event->ignore();
    if (!window_.destroyed() && window_.close_item_enabled() && window_.input_enabled()) {
        window_.desktop().queue_message(make_message(MessageKind::close));
    }
}

void MainFrame::changeEvent(QEvent* event) {
    // Activation of the frame is what counts as the program's focus. The destroyed check keeps the
    // hide in destroy() from queueing a focus message.
    if (event->type() == QEvent::ActivationChange && !window_.destroyed()) {
        window_.desktop().queue_message(
            make_message(isActiveWindow() ? MessageKind::focus_gained : MessageKind::focus_lost));
    }
    QMainWindow::changeEvent(event);
}

// ------------------------------------------------------------- the window

QtWindow::QtWindow(QtDesktop& desktop, const WindowSpec& desc, WindowProc procedure)
    : desktop_(desktop), spec_(desc), procedure_(std::move(procedure)),
      menu_(build_menu_model(desc.menu)), frame_(std::make_unique<MainFrame>(*this)),
      picture_(1, 1, false, desktop.system_font(), 96, desktop.quality()) {
    // The picture starts as a single pixel and gets its real size from client_resized(), once the
    // layout has sized the client view.
    frame_->setWindowTitle(latin1(desc.title));
    auto* central = new QWidget(frame_.get());
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    client_ = new ClientView(*this, central);
    bars_[0] = new QScrollBar(Qt::Horizontal, central);
    bars_[1] = new QScrollBar(Qt::Vertical, central);
    grid->addWidget(client_, 0, 0);
    grid->addWidget(bars_[1], 0, 1);
    grid->addWidget(bars_[0], 1, 0);
    // The index into bars_ is the value of ScrollBar, 0 horizontal and 1 vertical; ranges_,
    // positions_ and pages_ use the same index.
    for (int b = 0; b < 2; ++b) {
        QScrollBar* bar = bars_[b];
        // A click on a bar must not take the keyboard from the client view, where keys become
        // messages.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        // Without tracking, the bar's value does not follow the thumb during a drag, so the thumb
        // can stand apart from the value until it is released.
        bar->setTracking(false);
        bar->hide();
        ScrollBar which = static_cast<ScrollBar>(b);
        // The frame is the context object of these connections, so they end with it and the
        // captured pointer is not used after that.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, frame_.get(),
                         [this, which](int action) { scroll_action(which, action); });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, frame_.get(),
                         [this, which] { scroll_released(which); });
    }
    frame_->setCentralWidget(central);
    build_menus();
    Rgb window_colour = desktop_.system_colour(SystemColour::window);
    picture_.image().fill(QColor(window_colour.red, window_colour.green, window_colour.blue));
    frame_->resize(std::max(1, desc.width), std::max(1, desc.height));
}

QtWindow::~QtWindow() = default;

// Creates the Qt menus from menu_, keeping popups_ in the order of menu_.popups, so that one
// position serves both. Later changes have to be made to the model and to the widget together.
void QtWindow::build_menus() {
    QMenuBar* bar = frame_->menuBar();
    for (std::size_t p = 0; p < menu_.popups.size(); ++p) {
        const MenuPopupState& state = menu_.popups[p];
        QMenu* popup = bar->addMenu(latin1(state.text));
        popups_.push_back(popup);
        int position = static_cast<int>(p);
        QObject::connect(popup, &QMenu::aboutToShow, frame_.get(), [this, position] {
            // When the user moves along the menu bar the flag is still set as the next popup
            // opens, so one visit to the menus queues a single menu_opened.
            if (!desktop_.menu_open()) {
                desktop_.set_menu_open(true);
                desktop_.queue_message(
                    make_message(MessageKind::menu_opened, static_cast<std::uint32_t>(position)));
            }
        });
        QObject::connect(popup, &QMenu::aboutToHide, frame_.get(), [this] {
            // Moving from one popup to the next is not a close: look once
            // the next popup had its chance to open.
            QTimer::singleShot(0, frame_.get(), [this] {
                if (desktop_.menu_open() && QApplication::activePopupWidget() == nullptr) {
                    desktop_.set_menu_open(false);
                    desktop_.queue_message(
                        make_message(MessageKind::menu_selection, 0, MENU_CLOSING));
                }
            });
        });
        QObject::connect(popup, &QMenu::hovered, frame_.get(), [this](QAction* action) {
            desktop_.queue_message(make_message(MessageKind::menu_selection,
                                                static_cast<std::uint32_t>(action->data().toInt()),
                                                0));
        });
        for (const MenuItemState& item : state.items) {
            if (item.separator) {
                popup->addSeparator();
                continue;
            }
            // The text after the tab is shown as the accelerator text; the
            // action has no shortcut of its own: the accelerator table turns
            // the key into the command, once.
            QAction* action = popup->addAction(latin1(item.text));
            action->setData(item.command);
            // Only an item that starts checked is checkable from the start; check_menu_item()
            // makes others checkable when they are first checked.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            int command = item.command;
            QObject::connect(action, &QAction::triggered, frame_.get(), [this, action, command] {
                const MenuItemState* model = find_menu_item(menu_, command);
                // Qt has already flipped the mark of a checkable action when this runs, so it is
                // put back to the model's state. The mark changes when the program answers the
                // command with check_menu_item().
                if (model != nullptr && action->isCheckable()) {
                    action->setChecked(model->checked);  // the program moves check marks
                }
                desktop_.queue_message(
                    make_message(MessageKind::command, static_cast<std::uint32_t>(command)));
            });
            actions_.emplace(command, action);
        }
    }
}

void QtWindow::show_and_settle() {
    // The place the user left the window at, else a first size: the table
    // gives the least outer size; take off what the frame adds.
    if (spec_.status_line) {
        // A widget of its own: the menus' hover tips do not wipe it.
        frame_->statusBar()->setSizeGripEnabled(false);
        // The label starts with whatever set_status_text() stored before there was a label.
        status_label_ = new QLabel(latin1(status_text_), frame_->statusBar());
        frame_->statusBar()->addWidget(status_label_, 1);
        frame_->statusBar()->show();
    }
    const bool restored = spec_.remember_place && restore_window_geometry(*frame_);
    // The window has to be shown and its events handled before the frame is measured: until the
    // window system has decorated it, frameGeometry() may not include the title bar and borders.
    frame_->show();
    QCoreApplication::processEvents();
    if (!restored) {
        const QSize least(std::max(1, spec_.width), std::max(1, spec_.height));
        const QScreen* screen = frame_->screen();
        const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
        const QSize outer = screen != nullptr ? first_window_size(available, least) : least;
        // resize() takes the size without decorations. With an outer size of 864 by 648 and
        // decorations adding 2 by 30, the frame is resized to 862 by 618.
        const QSize frame_extra = frame_->frameGeometry().size() - frame_->geometry().size();
        frame_->resize(outer - frame_extra);
        if (screen != nullptr) {
            QRect placed(QPoint(0, 0), outer);
            placed.moveCenter(available.center());
            // move() places the outer corner, decorations included, so the outer rectangle is the
            // one to centre.
            frame_->move(placed.topLeft());
        }
    }
    frame_->activateWindow();
    client_->setFocus();
    QCoreApplication::processEvents();
    // Usually resizeEvent has already passed this size on and the call returns at once; otherwise
    // the picture gets the client's size here.
    client_resized(Size{client_->width(), client_->height()});
}

// The one way into the program's procedure. After destroy(), or without a procedure, a message is
// dropped and the answer is 0.
std::int32_t QtWindow::call(const Message& message) {
    if (destroyed_ || !procedure_) {
        return 0;
    }
    return procedure_(*this, message);
}

Size QtWindow::client_size() const {
    return picture_.size();
}

void QtWindow::client_resized(Size size) {
    // An unchanged size stops here, so repeated resize events neither invalidate the picture nor
    // queue another size message.
    if (size == picture_.size() || destroyed_) {
        return;
    }
    Rgb colour = desktop_.system_colour(SystemColour::window);
    // The picture is resized before the message is queued, so client_size() already gives the new
    // size when the program handles it.
    picture_.resize(size, colour);
    invalidate(true);
    Message m = make_message(MessageKind::size);
    m.width = size.width;
    m.height = size.height;
    desktop_.queue_message(m);
}

void QtWindow::invalidate(bool erase) {
    Size s = picture_.size();
    invalidate_rect(Rect{0, 0, s.width, s.height}, erase);
}

// Records the area in pending_, from which update() and begin_paint() work. No Qt repaint is asked
// for here, since the picture's pixels have not changed yet.
void QtWindow::invalidate_rect(Rect area, bool erase) {
    add_invalid_area(pending_, area, picture_.size(), erase);
}

void QtWindow::validate() {
    pending_ = InvalidArea{};
}

// Calls the procedure directly instead of queueing. The area is not cleared here but in
// begin_paint() or validate(), so a procedure that does neither leaves it invalid.
void QtWindow::update() {
    if (pending_.invalid && !destroyed_) {
        call(make_message(MessageKind::paint));
    }
}

void QtWindow::scroll_contents(int dx, int dy) {
    picture_.shift(dx, dy);
    // The strips the shift laid open hold no valid content, so they are marked for erasing and for
    // the program to paint.
    for (const Rect& strip : scroll_uncovered_strips(dx, dy, picture_.size())) {
        invalidate_rect(strip, true);
    }
    // The kept pixels have moved too, so the whole view is shown again and not just the strips.
    client_->update();
}

bool QtWindow::is_minimised() const {
    return frame_->isMinimized();
}

bool QtWindow::has_focus() const {
    return !destroyed_ && frame_->isActiveWindow();
}

std::unique_ptr<DeviceContext> QtWindow::context() {
    if (destroyed_) {
        return nullptr;
    }
    ClientView* view = client_;
    const RasterPicture* picture = &picture_;
    // Drawing goes straight into picture_; the callback turns each changed image area back into
    // the view's coordinates and schedules its repaint. The context refers to the picture and the
    // view, so it must not be used after the window object is gone.
    return std::make_unique<RasterContext>(
        picture_, RasterDefaults{}, [view, picture](const Rect& image_area) {
            const Rect r = picture->picture_rect(image_area);
            view->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        });
}

std::unique_ptr<DeviceContext> QtWindow::begin_paint() {
    if (destroyed_) {
        return nullptr;
    }
    // The background is filled only when an invalidation asked for erasing. The fill does not go
    // through a context, so the view is told of it here.
    if (pending_.erase && pending_.invalid) {
        picture_.fill_area(pending_.area, desktop_.system_colour(SystemColour::window));
        client_->update(QRect(pending_.area.left, pending_.area.top,
                              pending_.area.right - pending_.area.left,
                              pending_.area.bottom - pending_.area.top));
    }
    // Validated as the paint begins, so that the paint's own message loop
    // sees no second paint and an invalidation during it is kept.
    validate();
    return context();
}

void QtWindow::set_scroll_range(ScrollBar bar, int minimum, int maximum, bool) {
    int b = static_cast<int>(bar);
    // The range is kept as given, while the bar and the position use a maximum no lower than the
    // minimum, which std::clamp requires. A range of 10 to 5 is stored as such, and the bar gets
    // 10 to 10 with position 10.
    ranges_[b] = ScrollRange{minimum, maximum};
    positions_[b] = std::clamp(positions_[b], minimum, std::max(minimum, maximum));
    QScrollBar* q = bars_[b];
    // Signals are blocked while the program itself changes the bar, so that its change does not
    // come back as user input.
    QSignalBlocker block(q);
    q->setRange(minimum, std::max(minimum, maximum));
    q->setPageStep(page_step(b));
    q->setValue(positions_[b]);
    q->setVisible(scroll_bar_visible(bar));
}

ScrollRange QtWindow::scroll_range(ScrollBar bar) const {
    return ranges_[static_cast<int>(bar)];
}

void QtWindow::set_scroll_position(ScrollBar bar, int position, bool) {
    int b = static_cast<int>(bar);
    positions_[b] =
        std::clamp(position, ranges_[b].minimum, std::max(ranges_[b].minimum, ranges_[b].maximum));
    QSignalBlocker block(bars_[b]);
    // Both the value and the thumb are set, because during a drag the thumb may stand elsewhere.
    bars_[b]->setValue(positions_[b]);
    bars_[b]->setSliderPosition(positions_[b]);
}

int QtWindow::page_step(int b) const {
    // A page size of 0 means none was set and gives a tenth of the range: 0 to 250 pages by 25,
    // while 0 to 5 would give 0 and is raised to 1.
    return pages_[b] > 0 ? pages_[b] : std::max(1, (ranges_[b].maximum - ranges_[b].minimum) / 10);
}

void QtWindow::set_scroll_page(ScrollBar bar, int page) {
    const int b = static_cast<int>(bar);
    // A negative page counts as 0 and so brings back the derived step.
    pages_[b] = std::max(0, page);
    QSignalBlocker block(bars_[b]);
    bars_[b]->setPageStep(page_step(b));
}

int QtWindow::scroll_page(ScrollBar bar) const {
    return pages_[static_cast<int>(bar)];
}

int QtWindow::scroll_position(ScrollBar bar) const {
    return positions_[static_cast<int>(bar)];
}

bool QtWindow::scroll_bar_visible(ScrollBar bar) const {
    const ScrollRange& r = ranges_[static_cast<int>(bar)];
    // Only the range 0 to 0 hides a bar; another range without extent, such as 5 to 5, leaves it
    // visible.
    return !(r.minimum == 0 && r.maximum == 0);
}

// Turns what the user did to a bar into scroll messages. Qt emits the signal after moving the
// slider position and before applying it to the value, so the position sent is the one Qt was
// about to take, and the move can still be undone here.
void QtWindow::scroll_action(ScrollBar bar, int action) {
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SCROLL_LINE_UP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SCROLL_LINE_DOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SCROLL_PAGE_UP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SCROLL_PAGE_DOWN;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SCROLL_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SCROLL_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        code = SCROLL_THUMB_TRACK;
        break;
    default:
        return;
    }
    QScrollBar* q = bars_[static_cast<int>(bar)];
    MessageKind kind = bar == ScrollBar::horizontal ? MessageKind::hscroll : MessageKind::vscroll;
    desktop_.queue_message(
        make_message(kind, static_cast<std::uint32_t>(code), q->sliderPosition()));
    // A thumb move is left where it is and gets no SCROLL_END here; scroll_released() sends that
    // one.
    if (code != SCROLL_THUMB_TRACK) {
        // The program moves the bar; the bar does not move itself.
        q->setSliderPosition(positions_[static_cast<int>(bar)]);
        desktop_.queue_message(make_message(kind, SCROLL_END, 0));
    }
}

void QtWindow::wheel_lines(ScrollBar bar, int lines) {
    // Lines for a hidden bar or a window that takes no input are dropped, and wheelEvent has
    // already taken them out of its remainder, so they do not turn up later.
    if (lines == 0 || destroyed_ || !input_enabled() || !scroll_bar_visible(bar)) {
        return;
    }
    const MessageKind kind =
        bar == ScrollBar::horizontal ? MessageKind::hscroll : MessageKind::vscroll;
    const int code = lines > 0 ? SCROLL_LINE_DOWN : SCROLL_LINE_UP;
    // One message goes out for each line, then a single end: -3 lines give three SCROLL_LINE_UP
    // and one SCROLL_END.
    for (int k = 0; k < std::abs(lines); ++k) {
        desktop_.queue_message(make_message(kind, static_cast<std::uint32_t>(code), 0));
    }
    desktop_.queue_message(make_message(kind, SCROLL_END, 0));
}

void QtWindow::scroll_released(ScrollBar bar) {
    QScrollBar* q = bars_[static_cast<int>(bar)];
    MessageKind kind = bar == ScrollBar::horizontal ? MessageKind::hscroll : MessageKind::vscroll;
    desktop_.queue_message(make_message(kind, SCROLL_THUMB_POSITION, q->sliderPosition()));
    desktop_.queue_message(make_message(kind, SCROLL_END, 0));
    int b = static_cast<int>(bar);
    // Qt goes on with the release after this signal and may still apply the dropped position to
    // the bar. The reset therefore waits for the event loop, and reads positions_ only then, so a
    // position the program has set meanwhile is kept.
    QTimer::singleShot(0, frame_.get(), [this, b] {
        QSignalBlocker block(bars_[b]);
        bars_[b]->setValue(positions_[b]);
        bars_[b]->setSliderPosition(positions_[b]);
    });
}

bool QtWindow::enable_menu_popup(int position, bool enabled) {
    if (position < 0 || position >= static_cast<int>(popups_.size())) {
        return false;
    }
    MenuPopupState& state = menu_.popups[static_cast<std::size_t>(position)];
    state.enabled = enabled;
    QAction* title = popups_[static_cast<std::size_t>(position)]->menuAction();
    title->setEnabled(enabled);
    // A grayed popup has no mnemonic: Alt and its letter must not put the
    // menu bar in keyboard mode, where F2-F7 and Esc would not reach the
    // running movie.
    QString text = latin1(state.text);
    if (!enabled) {
        text.remove(QLatin1Char('&'));
    }
    title->setText(text);
    return true;
}

bool QtWindow::enable_menu_item(int command, bool enabled) {
    MenuItemState* item = find_menu_item(menu_, command);
    QAction* action = action_of(command);
    // The command must be known to both the model and the widgets; otherwise neither is changed.
    if (item == nullptr || action == nullptr) {
        return false;
    }
    item->enabled = enabled;
    action->setEnabled(enabled);
    return true;
}

bool QtWindow::check_menu_item(int command, bool checked) {
    MenuItemState* item = find_menu_item(menu_, command);
    QAction* action = action_of(command);
    if (item == nullptr || action == nullptr) {
        return false;
    }
    item->checked = checked;
    // Qt ignores setChecked() on an action that is not checkable, so this has to come first. The
    // action stays checkable when the mark is removed.
    if (checked) {
        action->setCheckable(true);
    }
    action->setChecked(checked);
    return true;
}

std::optional<bool> QtWindow::menu_item_checked(int command) const {
    return model_item_checked(menu_, command);
}

std::optional<bool> QtWindow::menu_item_enabled(int command) const {
    return model_item_enabled(menu_, command);
}

std::optional<bool> QtWindow::menu_popup_enabled(int position) const {
    return model_popup_enabled(menu_, position);
}

bool QtWindow::enable_close_item(bool enabled) {
    // Only the model changes and the frame's close button looks the same; a refused close is
    // simply ignored in closeEvent.
    menu_.close_enabled = enabled;
    return true;
}

// The frame itself stays enabled so that boxes shown over it (the modeless
// printing box) keep working; its menu bar and client take no input.
void QtWindow::enable_input(bool enabled) {
    frame_->menuBar()->setEnabled(enabled);
    client_->setEnabled(enabled);
    for (QScrollBar* bar : bars_) {
        bar->setEnabled(enabled);
    }
}

bool QtWindow::input_enabled() const {
    // The client view's enabled state is itself the record of enable_input(); closeEvent and
    // wheel_lines() ask for it here.
    return client_->isEnabled();
}

void QtWindow::redraw_menu_bar() {
    frame_->menuBar()->update();
}

bool QtWindow::set_focus() {
    frame_->activateWindow();
    client_->setFocus();
    return true;
}

void QtWindow::destroy() {
    if (destroyed_) {
        return;
    }
    // The place is saved first, while the frame is still on the screen as the user left it.
    if (spec_.remember_place) {
        save_window_geometry(*frame_);
    }
    // The destroy message has to go out before destroyed_ is set, because call() drops everything
    // afterwards.
    call(make_message(MessageKind::destroy));
    destroyed_ = true;
    validate();
    // The frame is only hidden here; the widgets exist until the window object itself is deleted.
    frame_->hide();
}

void QtWindow::set_title_detail(const std::string& detail) {
    title_detail_ = detail;
    QString title = latin1(spec_.title);
    if (!detail.empty()) {
        // The dash is not an ISO 8859-1 character, so it is joined on the Qt side and not put
        // through latin1(). An empty detail gives the plain title back.
        title += QStringLiteral(" \u2014 ") + latin1(detail);
    }
    frame_->setWindowTitle(title);
}

void QtWindow::set_status_text(const std::string& text) {
    if (text == status_text_) {
        return;
    }
    status_text_ = text;
    // Before show_and_settle(), or in a window without a status line, there is no label and the
    // text is only stored.
    if (status_label_ != nullptr) {
        status_label_->setText(latin1(text));
    }
}

QMenuBar* QtWindow::menu_bar() {
    return frame_->menuBar();
}

QAction* QtWindow::action_of(int command) const {
    auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* QtWindow::popup(int position) const {
    if (position < 0 || position >= static_cast<int>(popups_.size())) {
        return nullptr;
    }
    return popups_[static_cast<std::size_t>(position)];
}

}  // namespace obk
