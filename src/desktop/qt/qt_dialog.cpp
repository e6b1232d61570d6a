/*
 * Builds Qt widgets from a dialog template and lets a dialog procedure work on them through
 * numeric control ids. build() lays out the controls and fills the map that the id-based methods
 * search, so it has to succeed before run() sends the init event and enters the modal loop. User
 * actions arrive as Qt signals and go through send(), the one place that calls the procedure,
 * which may call back into the dialog to read, fill or end it. The ended, failed and running flags
 * decide whether an event is still delivered and whether there is a loop to leave. A quiet counter
 * keeps list changes made by the program from being reported as the user's.
 */
#include "desktop/qt/qt_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <set>
#include <vector>

#include "desktop/image/raster_drawing.h"
#include "desktop/list_merge.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_message_box.h"

namespace obk {

namespace {

// Decides both the tab order and which control a label's mnemonic can reach. A kind not listed
// here counts as one that takes the focus.
bool takes_focus(ControlKind kind) {
    switch (kind) {
    case ControlKind::label:
    case ControlKind::group:
    case ControlKind::icon:
    case ControlKind::swatch:
        return false;
    default:
        return true;
    }
}

bool is_button(ControlKind kind) {
    return kind == ControlKind::button || kind == ControlKind::default_button;
}

bool is_list(ControlKind kind) {
    return kind == ControlKind::list || kind == ControlKind::combo;
}

// The key in the control map. A control without a positive id gets a negative key from its
// position, index 0 giving -1 and index 4 giving -5, so it is stored without clashing with real
// ids, and build() can still find it as the neighbour of a label.
int control_key(const ControlSpec& desc, std::size_t index) {
    return desc.id > 0 ? desc.id : -static_cast<int>(index) - 1;
}

// Esc and the close button become DIALOG_CANCEL for the procedure to handle.
class FormDialog : public QDialog {
public:
    FormDialog(QtDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    // The base reject() is not called, so the dialog stays open until the procedure calls end(). A
    // procedure that ignores the cancel command keeps the window on the screen.
    void reject() override {
        owner_.send(DialogEvent{DialogEventKind::command, DIALOG_CANCEL, NOTIFY_CLICKED});
    }

private:
    QtDialog& owner_;
};

// An owner-drawn colour sample: the procedure paints it on a picture during
// swatch_paint, and a click on it is a command of its id.
class SwatchWidget : public QWidget {
public:
    // The fixed size is also the size of the picture that swatch_context() creates, so the drawn
    // sample covers the widget exactly.
    SwatchWidget(QtDialog& owner, int id, QSize size, QWidget* parent)
        : QWidget(parent), owner_(owner), id_(id) {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // This runs the dialog procedure, which draws on a separate picture and not on the widget.
        // A null image means that it did not handle the event or never asked for a context; the
        // plain background with a frame is then drawn instead.
        const QImage image = owner_.paint_swatch(id_);
        QPainter painter(this);
        if (image.isNull()) {
            painter.fillRect(rect(), palette().window());
            QStyleOptionFrame frame;
            frame.initFrom(this);
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        } else {
            painter.drawImage(0, 0, image);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            owner_.send(DialogEvent{DialogEventKind::command, id_, NOTIFY_CLICKED});
        }
    }

private:
    QtDialog& owner_;
    int id_;
};

// The index a sorted list gives a new entry: after its equals, without
// regard to case.
int sorted_index(const QStringList& entries, const QString& entry) {
    // Expects the entries to be in order already and stops at the first greater one. With Arial,
    // courier and Times in the list, COURIER passes the first two and gets index 2.
    int index = 0;
    while (index < entries.size() &&
           QString::compare(entries[index], entry, Qt::CaseInsensitive) <= 0) {
        ++index;
    }
    return index;
}

// The kind must match the widget's real class, because the casts are unchecked and whatever is not
// a list is taken for a combo box. Callers test the kind first, directly or through list_count().
QStringList entries_of(QWidget* w, ControlKind kind) {
    QStringList entries;
    if (kind == ControlKind::list) {
        auto* list = static_cast<QListWidget*>(w);
        for (int k = 0; k < list->count(); ++k) {
            entries.push_back(list->item(k)->text());
        }
    } else {
        auto* combo = static_cast<QComboBox*>(w);
        for (int k = 0; k < combo->count(); ++k) {
            entries.push_back(combo->itemText(k));
        }
    }
    return entries;
}

}  // namespace

QtDialog::QtDialog(QtDesktop& desktop, const DialogTemplate& dialog, DialogProc procedure,
                   QWidget* parent)
    : desktop_(desktop), template_(dialog), procedure_(std::move(procedure)),
      widget_(std::make_unique<FormDialog>(*this, parent)) {}

QtDialog::~QtDialog() = default;

// An id of zero or less is refused before the map is used, so controls stored under negative keys
// cannot be reached by the procedure. Methods that take an id rely on the null result to report an
// unknown control.
const QtDialog::Control* QtDialog::find(int id) const {
    const auto found = controls_.find(id);
    return id <= 0 || found == controls_.end() ? nullptr : &found->second;
}

// Horizontal units are quarters of the average character width and vertical ones eighths of the
// font height, so sizes follow the dialog's font. With a character 7 wide and a height of 16, 40
// by 14 units become 70 by 28. Multiplying before dividing keeps the rounding loss below one
// pixel.
QSize QtDialog::dialog_units(int width, int height) const {
    const QFontMetrics metrics(widget_->font());
    return QSize(width * metrics.averageCharWidth() / 4, height * metrics.height() / 8);
}

// Makes the widget for one control and connects its signals to send(). Most of the signals used
// fire only on user action, so changing a text or a check mark from the procedure does not come
// back as a command; the list's selection signal is the exception and needs the quiet counter.
QWidget* QtDialog::create(const ControlSpec& desc, QWidget* parent) {
    const QString text = latin1(desc.text);
    const int id = desc.id;
    auto command = [this, id](int notification) {
        send(DialogEvent{DialogEventKind::command, id, notification});
    };
    switch (desc.kind) {
    case ControlKind::label:
        return new QLabel(text, parent);
    case ControlKind::group:
        return new QGroupBox(text, parent);
    case ControlKind::icon: {
        auto* label = new QLabel(parent);
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull()) {
            icon = widget_->style()->standardIcon(QStyle::SP_MessageBoxInformation);
        }
        label->setPixmap(icon.pixmap(32, 32));
        return label;
    }
    case ControlKind::edit: {
        auto* edit = new QLineEdit(text, parent);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [command] { command(EDIT_CHANGED); });
        return edit;
    }
    case ControlKind::combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Pressing Enter in the field must not add the typed text to the list: entries come only
        // from the list methods.
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, &QComboBox::activated, combo,
                         [command] { command(LIST_SELECTION_CHANGED); });
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [command] { command(EDIT_CHANGED); });
        return combo;
    }
    case ControlKind::list: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, command] {
            // itemSelectionChanged also fires when the program fills, clears or selects. Without
            // this test the procedure would be called back in the middle of its own list call.
            if (quiet_ == 0) {
                command(LIST_SELECTION_CHANGED);
            }
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [command] { command(LIST_DOUBLE_CLICK); });
        return list;
    }
    case ControlKind::radio: {
        auto* radio = new QRadioButton(text, parent);
        // Radio buttons exclude each other only within the same parent and group number, so one
        // group box can hold several independent sets. The reference points into the map, and the
        // new group is thereby stored for the next button with the same pair.
        QButtonGroup*& group = radio_groups_[{desc.parent, desc.group}];
        if (group == nullptr) {
            group = new QButtonGroup(widget_.get());
        }
        group->addButton(radio);
        QObject::connect(radio, &QRadioButton::clicked, radio,
                         [command] { command(NOTIFY_CLICKED); });
        return radio;
    }
    case ControlKind::check: {
        auto* check = new QCheckBox(text, parent);
        QObject::connect(check, &QCheckBox::clicked, check, [command] { command(NOTIFY_CLICKED); });
        return check;
    }
    case ControlKind::button:
    case ControlKind::default_button: {
        auto* button = new QPushButton(text, parent);
        // An auto-default button takes over Enter while it has the focus; otherwise Enter goes to
        // the button marked as default.
        button->setAutoDefault(true);
        button->setDefault(desc.kind == ControlKind::default_button);
        QObject::connect(button, &QPushButton::clicked, button,
                         [command] { command(NOTIFY_CLICKED); });
        return button;
    }
    case ControlKind::swatch: {
        // A missing height copies the width in dialog units, not in pixels. With a character 7
        // wide and a font height of 16, a width of 20 alone gives 35 by 40 pixels.
        const int width = desc.width > 0 ? desc.width : SWATCH_DEFAULT_SIZE;
        const int height = desc.height > 0 ? desc.height : width;
        return new SwatchWidget(*this, id, dialog_units(width, height), parent);
    }
    }
    // Reached only by a kind outside the cases above; build() turns the null into a failure.
    return nullptr;
}

// The least width that shows the whole caption in the title bar: its text
// in the title font, with room for the window's icon and buttons.
static int caption_width(const QWidget& widget, const QString& caption) {
    constexpr int TITLE_BAR_EXTRA_EMS = 8;  // icon, close button, margins
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // An em is counted as two average characters. A caption 100 pixels wide with an average
    // character of 7 gives 100 + 8 * 7 * 2 = 212.
    return metrics.horizontalAdvance(caption) +
           TITLE_BAR_EXTRA_EMS * QFontMetrics(widget.font()).averageCharWidth() * 2;
}

// Creates the controls in template order, then does the steps that need all of them: stretches,
// label buddies and tab order. It returns false on a repeated id, a parent that has no grid yet or
// an unknown kind, and the dialog is then left partly built.
bool QtDialog::build() {
    widget_->setWindowTitle(latin1(template_.caption));
    widget_->setMinimumWidth(caption_width(*widget_, latin1(template_.caption)));
    auto* outer = new QVBoxLayout(widget_.get());
    auto* main_grid = new QGridLayout;
    auto* buttons = new QHBoxLayout;
    outer->addLayout(main_grid);
    // Spare height collects between the controls and the button row, which stays at the bottom;
    // the stretch inside that row pushes its buttons to the right.
    outer->addStretch(1);
    outer->addLayout(buttons);
    buttons->addStretch(1);
    // Parent 0 stands for the dialog itself. The other grids are added as their group boxes are
    // created.
    grids_[0] = main_grid;

    std::vector<QWidget*> focus_order;
    std::vector<std::pair<QLabel*, std::size_t>> labels;  // label, next control index
    std::set<int> ids;
    for (std::size_t k = 0; k < template_.controls.size(); ++k) {
        const ControlSpec& desc = template_.controls[k];
        // Only positive ids have to be unique; controls without one are told apart by their
        // position.
        if (desc.id > 0 && !ids.insert(desc.id).second) {
            return false;
        }
        // A group must come before its members in the template, because its grid exists only once
        // the group box has been created. Naming a parent that is not a group fails here too.
        const auto grid = grids_.find(desc.parent);
        if (grid == grids_.end()) {
            return false;
        }
        QWidget* parent =
            desc.parent == 0 ? static_cast<QWidget*>(widget_.get()) : controls_[desc.parent].widget;
        QWidget* widget = create(desc, parent);
        if (widget == nullptr) {
            return false;
        }
        if (desc.id > 0) {
            // A control with id 12 is named control_12, so it can be looked up by object name in
            // the widget tree.
            widget->setObjectName(QStringLiteral("control_%1").arg(desc.id));
        }
        if (desc.kind == ControlKind::group) {
            grids_[desc.id] = new QGridLayout(widget);
        }
        Qt::Alignment alignment;
        if ((desc.kind == ControlKind::edit || desc.kind == ControlKind::combo) && desc.width > 0) {
            // Only the width is fixed, hence the zero height in the conversion. The left alignment
            // keeps the narrow field at the start of its cell; Qt would otherwise centre it there.
            widget->setFixedWidth(dialog_units(desc.width, 0).width());
            alignment = Qt::AlignLeft;
        } else if (desc.kind == ControlKind::list && (desc.width > 0 || desc.height > 0)) {
            const QSize size = dialog_units(desc.width, desc.height);
            if (desc.width > 0) {
                widget->setFixedWidth(size.width());
            }
            if (desc.height > 0) {
                // The height is a minimum where the width is fixed, so a list may still grow
                // downwards with its cell.
                widget->setMinimumHeight(size.height());
            }
        } else if (desc.kind == ControlKind::label || desc.kind == ControlKind::swatch ||
                   desc.kind == ControlKind::icon) {
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // Buttons placed directly on the dialog go to the bottom row in template order, and their
        // row and column are ignored. Buttons inside a group keep their grid cell.
        if (is_button(desc.kind) && desc.parent == 0) {
            buttons->addWidget(widget);
        } else {
            // A span of zero or less counts as one cell.
            grid->second->addWidget(widget, desc.row, desc.column, std::max(1, desc.row_span),
                                    std::max(1, desc.column_span), alignment);
        }
        if (desc.kind == ControlKind::label) {
            // The control a label belongs to usually does not exist yet, so the index where the
            // search starts is kept until the loop is over.
            labels.emplace_back(static_cast<QLabel*>(widget), k + 1);
        }
        if (takes_focus(desc.kind)) {
            focus_order.push_back(widget);
        }
        controls_[control_key(desc, k)] = Control{desc, widget};
    }
    // A control wider than the columns it spans widens the last of them, so
    // that the narrower controls in the first columns keep their neighbours
    // (a field and its unit label) side by side.  A label over several
    // columns leaves them as they are: its text may simply run over them.
    for (const ControlSpec& desc : template_.controls) {
        // Buttons of the bottom row are left out because they are not in the grid. A list at
        // column 1 with a span of 3 stretches column 3.
        if (desc.column_span > 1 && desc.kind != ControlKind::label &&
            !(is_button(desc.kind) && desc.parent == 0)) {
            grids_[desc.parent]->setColumnStretch(desc.column + desc.column_span - 1, 1);
        }
    }
    // Controls keep their natural sizes, packed to the top left of each
    // grid; what is left over goes to an empty row and column beyond.
    for (auto& [id, grid] : grids_) {
        // The counts are one past the last index in use: rows 0 to 3 give 4. This must run after
        // all controls are placed, or a later control could land in the stretched row or column.
        grid->setRowStretch(grid->rowCount(), 1);
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // A label's mnemonic moves the focus to the next control that takes it.
    for (auto& [label, next] : labels) {
        // The search skips other labels, groups, icons and swatches. A label with no such control
        // after it gets no buddy.
        for (std::size_t k = next; k < template_.controls.size(); ++k) {
            const ControlSpec& desc = template_.controls[k];
            if (takes_focus(desc.kind)) {
                label->setBuddy(controls_[control_key(desc, k)].widget);
                break;
            }
        }
    }
    // Each call links a pair, so together they form one chain in template order. Starting at 1
    // leaves a dialog with one such control or none alone.
    for (std::size_t k = 1; k < focus_order.size(); ++k) {
        QWidget::setTabOrder(focus_order[k - 1], focus_order[k]);
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), widget_.get());
    QObject::connect(help, &QShortcut::activated, widget_.get(), [this] {
        // The desktop drops the help request message the idle moment after
        // this key would post: one press, one request.
        desktop_.note_help_key_served();
        request_help();
    });
    return true;
}

// The init event is sent before the window is shown, so the procedure can fill the controls
// unseen. If it calls end() or throws at that point, the window never opens. The value of exec()
// is ignored because the answer is the one that end() stored.
int QtDialog::run() {
    send(DialogEvent{DialogEventKind::init, 0, 0});
    if (!ended_ && !failure_) {
        // Tells end() and send() that there is a modal loop to leave; outside it they only record
        // the outcome.
        running_ = true;
        widget_->exec();
        running_ = false;
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    return result_;
}

// Returns what the procedure answers, or false when it is not called: after end(), after a failure
// or without a procedure. Signals that Qt still delivers while the dialog closes are dropped by
// this test.
bool QtDialog::send(const DialogEvent& event) {
    if (ended_ || failure_ || !procedure_) {
        return false;
    }
    try {
        return procedure_(*this, event);
    } catch (...) {
        // Nothing may unwind through Qt's event loop: leave the dialog and
        // let run() rethrow.
        failure_ = std::current_exception();
        // done() is used because reject() is overridden to send another event instead of closing.
        if (running_) {
            widget_->done(0);
        }
        return true;
    }
}

void QtDialog::request_help() {
    // The control with the focus (its id; 0 for none) picks the topic.
    int focused = 0;
    const QWidget* focus = QApplication::focusWidget();
    // The focus may be in a widget inside the control, so descendants count as well. A control
    // without a positive id reports 0, like no focus at all.
    for (const auto& [id, control] : controls_) {
        if (id > 0 && control.widget != nullptr && focus != nullptr &&
            (control.widget == focus || control.widget->isAncestorOf(focus))) {
            focused = id;
        }
    }
    send(DialogEvent{DialogEventKind::help_request, focused, 0});
}

// Asks the procedure for one sample. While painting_ holds the id, swatch_context() creates the
// picture on the first request; afterwards the picture is taken out of the member and lives only
// until this method returns. A context obtained during the event is therefore meant for that event
// alone.
QImage QtDialog::paint_swatch(int id) {
    painting_ = id;
    swatch_picture_.reset();
    const bool handled = send(DialogEvent{DialogEventKind::swatch_paint, id, 0});
    painting_ = 0;
    std::unique_ptr<Picture> picture = std::move(swatch_picture_);
    // The Qt desktop's pictures are raster images: their pixels go to the
    // screen as they are.
    auto* raster = dynamic_cast<RasterPicture*>(picture.get());
    if (!handled || raster == nullptr) {
        return QImage();
    }
    QImage image = raster->image();
    // The ratio makes Qt draw the image at its logical size: 120 pixels at a ratio of 2 cover 60
    // units of the widget.
    image.setDevicePixelRatio(raster->pixel_ratio());
    return image;
}

void QtDialog::set_caption(const std::string& caption) {
    widget_->setWindowTitle(latin1(caption));
    // The minimum is worked out anew, so a shorter caption also lets the dialog become narrower
    // again.
    widget_->setMinimumWidth(caption_width(*widget_, latin1(caption)));
}

// No value means that there is no such control; an empty string stands for a list without a
// current item and for kinds that carry no text.
std::optional<std::string> QtDialog::text(int id) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    QWidget* w = c->widget;
    switch (c->desc.kind) {
    case ControlKind::edit:
        return to_latin1(static_cast<QLineEdit*>(w)->text());
    case ControlKind::combo:
        return to_latin1(static_cast<QComboBox*>(w)->currentText());
    case ControlKind::list: {
        // This reads the current item, while list_selection() reads the selected one.
        // list_select() changes both together.
        const QListWidgetItem* item = static_cast<QListWidget*>(w)->currentItem();
        return item == nullptr ? std::string{} : to_latin1(item->text());
    }
    case ControlKind::label:
        return to_latin1(static_cast<QLabel*>(w)->text());
    case ControlKind::group:
        return to_latin1(static_cast<QGroupBox*>(w)->title());
    case ControlKind::radio:
    case ControlKind::check:
    case ControlKind::button:
    case ControlKind::default_button:
        return to_latin1(static_cast<QAbstractButton*>(w)->text());
    case ControlKind::icon:
    case ControlKind::swatch:
        return std::string{};
    }
    return std::nullopt;
}

// False means only that the id is unknown. Lists, icons and swatches accept the call and stay as
// they are.
bool QtDialog::set_text(int id, const std::string& text) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    QWidget* w = c->widget;
    const QString value = latin1(text);
    switch (c->desc.kind) {
    case ControlKind::edit:
        static_cast<QLineEdit*>(w)->setText(value);
        break;
    case ControlKind::combo:
        static_cast<QComboBox*>(w)->setEditText(value);
        break;
    case ControlKind::label:
        static_cast<QLabel*>(w)->setText(value);
        break;
    case ControlKind::group:
        static_cast<QGroupBox*>(w)->setTitle(value);
        break;
    case ControlKind::radio:
    case ControlKind::check:
    case ControlKind::button:
    case ControlKind::default_button:
        static_cast<QAbstractButton*>(w)->setText(value);
        break;
    case ControlKind::list:
    case ControlKind::icon:
    case ControlKind::swatch:
        break;
    }
    return true;
}

bool QtDialog::set_checked(int id, bool checked) {
    const Control* c = find(id);
    if (c == nullptr ||
        (c->desc.kind != ControlKind::check && c->desc.kind != ControlKind::radio)) {
        return false;
    }
    auto* button = static_cast<QAbstractButton*>(c->widget);
    QButtonGroup* group = button->group();
    // An exclusive group never lets its checked button go by itself.
    const bool exclusive = group != nullptr && group->exclusive();
    // Exclusivity is lifted just for the change, since the group would otherwise keep the button
    // checked. Checking needs no such step, because the group clears the other buttons itself.
    // Check boxes have no group here.
    if (exclusive && !checked) {
        group->setExclusive(false);
    }
    button->setChecked(checked);
    if (exclusive && !checked) {
        group->setExclusive(true);
    }
    return true;
}

// No value tells a missing or unsuitable control from one that is unchecked.
std::optional<bool> QtDialog::checked(int id) const {
    const Control* c = find(id);
    if (c == nullptr ||
        (c->desc.kind != ControlKind::check && c->desc.kind != ControlKind::radio)) {
        return std::nullopt;
    }
    return static_cast<QAbstractButton*>(c->widget)->isChecked();
}

bool QtDialog::enable(int id, bool enabled) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setEnabled(enabled);
    return true;
}

bool QtDialog::show(int id, bool shown) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setVisible(shown);
    return true;
}

// True says that the control exists, not that it now has the focus: a disabled or hidden one does
// not get it at once.
bool QtDialog::focus(int id) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setFocus(Qt::OtherFocusReason);
    return true;
}

bool QtDialog::select_all_text(int id) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    if (c->desc.kind == ControlKind::edit) {
        static_cast<QLineEdit*>(c->widget)->selectAll();
        return true;
    }
    if (c->desc.kind == ControlKind::combo) {
        static_cast<QComboBox*>(c->widget)->lineEdit()->selectAll();
        return true;
    }
    return false;
}

bool QtDialog::limit_text(int id, int characters) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    QLineEdit* edit = c->desc.kind == ControlKind::edit ? static_cast<QLineEdit*>(c->widget)
                      : c->desc.kind == ControlKind::combo
                          ? static_cast<QComboBox*>(c->widget)->lineEdit()
                          : nullptr;
    if (edit == nullptr) {
        return false;
    }
    // Zero or a negative number restores QLineEdit's default limit. Text already longer than the
    // new limit is cut.
    edit->setMaxLength(characters > 0 ? characters : 32767);
    return true;
}

// Returns the index the entry received, or -1 if the id is not a list or combo box. Sorted
// controls search for the place; others append at the end.
int QtDialog::list_add(int id, const std::string& entry) {
    const Control* c = find(id);
    if (c == nullptr || !is_list(c->desc.kind)) {
        return -1;
    }
    const QString value = latin1(entry);
    const QStringList entries = entries_of(c->widget, c->desc.kind);
    const int index =
        c->desc.sorted ? sorted_index(entries, value) : static_cast<int>(entries.size());
    // A counter and not a flag, so that nested quiet sections end only with the outermost one.
    ++quiet_;
    if (c->desc.kind == ControlKind::list) {
        static_cast<QListWidget*>(c->widget)->insertItem(index, value);
    } else {
        auto* combo = static_cast<QComboBox*>(c->widget);
        // The first entry added to an empty combo box becomes current and would replace what
        // stands in the field, so the text is saved and put back.
        const QString typed = combo->currentText();
        combo->insertItem(index, value);
        combo->setEditText(typed);
    }
    --quiet_;
    return index;
}

bool QtDialog::list_add_all(int id, const std::vector<std::string>& entries) {
    const Control* c = find(id);
    if (c == nullptr || !is_list(c->desc.kind)) {
        return false;
    }
    const QStringList before = entries_of(c->widget, c->desc.kind);
    std::vector<QString> all(before.begin(), before.end());
    std::vector<QString> added;
    added.reserve(entries.size());
    for (const std::string& entry : entries) {
        added.push_back(latin1(entry));
    }
    const bool is_combo = c->desc.kind != ControlKind::list;
    auto* list = is_combo ? nullptr : static_cast<QListWidget*>(c->widget);
    auto* combo = is_combo ? static_cast<QComboBox*>(c->widget) : nullptr;
    // Taken before the control is emptied, because clearing loses it. For a sorted control the
    // merge gives the index to use afterwards; appending leaves the old index right.
    int current = is_combo ? combo->currentIndex() : list->currentRow();
    if (c->desc.sorted) {
        current = merge_sorted_entries(
            all, std::move(added),
            [](const QString& a, const QString& b) {
                return QString::compare(a, b, Qt::CaseInsensitive) < 0;
            },
            current);
    } else {
        all.insert(all.end(), added.begin(), added.end());
    }
    const QStringList items(all.begin(), all.end());
    // The whole list replaced at once, with the view's updates held back.
    ++quiet_;
    c->widget->setUpdatesEnabled(false);
    if (is_combo) {
        const QString typed = combo->currentText();
        combo->clear();
        combo->addItems(items);
        // Filling an emptied combo box makes its first entry current, so the index is set even
        // when it is -1. The field's text comes last because setting the index overwrites it.
        combo->setCurrentIndex(current);
        combo->setEditText(typed);
    } else {
        list->clear();
        list->addItems(items);
        list->setCurrentRow(current);
    }
    c->widget->setUpdatesEnabled(true);
    --quiet_;
    return true;
}

// Clearing a combo box also empties its field; unlike the adding methods, this one does not keep
// the typed text.
bool QtDialog::list_clear(int id) {
    const Control* c = find(id);
    if (c == nullptr || !is_list(c->desc.kind)) {
        return false;
    }
    ++quiet_;
    if (c->desc.kind == ControlKind::list) {
        static_cast<QListWidget*>(c->widget)->clear();
    } else {
        static_cast<QComboBox*>(c->widget)->clear();
    }
    --quiet_;
    return true;
}

bool QtDialog::list_select(int id, int index) {
    const Control* c = find(id);
    // An index of -1 means no selection. list_count() gives -1 for a control that is not a list,
    // so the upper test then rejects every index, -1 included.
    if (c == nullptr || index < -1 || index >= list_count(id)) {
        return false;
    }
    ++quiet_;
    if (c->desc.kind == ControlKind::list) {
        auto* list = static_cast<QListWidget*>(c->widget);
        if (index < 0) {
            // Both are cleared because text() goes by the current item and list_selection() by the
            // selection.
            list->clearSelection();
            list->setCurrentItem(nullptr);
        } else {
            list->setCurrentRow(index);
            list->scrollToItem(list->item(index));
        }
    } else {
        auto* combo = static_cast<QComboBox*>(c->widget);
        combo->setCurrentIndex(index);
        if (index < 0) {
            // The field of an editable combo box can hold text of its own, so having no selection
            // includes emptying it.
            combo->setEditText(QString());
        }
    }
    --quiet_;
    return true;
}

int QtDialog::list_selection(int id) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return -1;
    }
    if (c->desc.kind == ControlKind::list) {
        auto* list = static_cast<QListWidget*>(c->widget);
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.front());
    }
    if (c->desc.kind == ControlKind::combo) {
        return static_cast<QComboBox*>(c->widget)->currentIndex();
    }
    return -1;
}

int QtDialog::list_count(int id) const {
    const Control* c = find(id);
    // -1 keeps a control that is no list apart from an empty list, which gives 0.
    if (c == nullptr || !is_list(c->desc.kind)) {
        return -1;
    }
    return static_cast<int>(entries_of(c->widget, c->desc.kind).size());
}

std::optional<std::string> QtDialog::list_text(int id, int index) const {
    const Control* c = find(id);
    if (c == nullptr || index < 0 || index >= list_count(id)) {
        return std::nullopt;
    }
    return to_latin1(entries_of(c->widget, c->desc.kind)[index]);
}

// Gives the first match in list order. With Courier and Courier New in the list, the prefix cour
// finds index 0.
int QtDialog::list_find(int id, const std::string& prefix) const {
    const Control* c = find(id);
    if (c == nullptr || !is_list(c->desc.kind)) {
        return -1;
    }
    const QStringList entries = entries_of(c->widget, c->desc.kind);
    for (int k = 0; k < entries.size(); ++k) {
        if (entries[k].startsWith(latin1(prefix), Qt::CaseInsensitive)) {
            return k;
        }
    }
    return -1;
}

std::unique_ptr<DeviceContext> QtDialog::swatch_context(int id) {
    const Control* c = find(id);
    // A context is given only for the swatch being painted, since at other times nothing would
    // carry the picture to the screen.
    if (c == nullptr || c->desc.kind != ControlKind::swatch || painting_ != id) {
        return nullptr;
    }
    // Repeated requests during one event draw on the same picture and do not start a blank one.
    if (!swatch_picture_) {
        const QSize size = c->widget->size();
        swatch_picture_ = desktop_.create_picture(size.width(), size.height(), false);
    }
    return swatch_picture_ ? swatch_picture_->context() : nullptr;
}

bool QtDialog::redraw(int id) {
    const Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    // Only schedules a repaint; for a swatch the paint event, and with it the call to the
    // procedure, comes later from the event loop.
    c->widget->update();
    return true;
}

// The first result stands and later calls do nothing. The procedure keeps running after this call,
// but gets no further events. When called during init there is no loop to leave, and run() sees
// the flag and does not open the window.
void QtDialog::end(int result) {
    if (ended_) {
        return;
    }
    ended_ = true;
    result_ = result;
    if (running_) {
        widget_->done(0);
    }
}

MessageAnswer QtDialog::message_box(const std::string& text, const std::string& caption,
                                    MessageIcon icon, MessageButtons buttons) {
    // The dialog's own widget is passed as the parent, so the box belongs to this dialog and not
    // to the main window.
    return run_message_box(widget_.get(), text, caption, icon, buttons);
}

}  // namespace obk
