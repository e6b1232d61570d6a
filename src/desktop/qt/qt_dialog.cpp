#include "desktop/qt/qt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "desktop/qt/qt_desktop.h"

namespace obk {

namespace {

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string to_latin1(const QString& text) { return text.toLatin1().toStdString(); }

// Esc and the close button become DIALOG_CANCEL for the procedure to handle.
class ModalDialog : public QDialog {
public:
    ModalDialog(QtDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {}
    void reject() override {
        owner_.send(DialogEvent{DialogEventKind::command, DIALOG_CANCEL, NOTIFY_CLICKED});
    }

private:
    QtDialog& owner_;
};

class Swatch : public QWidget {
public:
    Swatch(QtDialog& owner, int id, QWidget* parent) : QWidget(parent), owner_(owner), id_(id) {
        setMinimumSize(48, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        owner_.send(DialogEvent{DialogEventKind::swatch_paint, id_, 0});
        QPainter painter(this);
        if (RasterPicture* picture = owner_.swatch_picture(id_)) {
            painter.drawImage(0, 0, picture->image());
        }
    }

private:
    QtDialog& owner_;
    int id_;
};

}  // namespace

QtDialog::QtDialog(QtDesktop& desktop, const DialogTemplate& dialog, DialogProc procedure,
                   QWidget* parent)
    : desktop_(desktop), template_(dialog), procedure_(std::move(procedure)),
      dialog_(std::make_unique<ModalDialog>(*this, parent)) {
    dialog_->setWindowTitle(latin1(dialog.caption));
    auto* grid = new QGridLayout(dialog_.get());
    int anonymous = -1000;
    for (const ControlSpec& spec : dialog.controls) {
        QWidget* widget = nullptr;
        QString text = latin1(spec.text);
        int id = spec.id;
        switch (spec.kind) {
        case ControlKind::label:
            widget = new QLabel(text, dialog_.get());
            break;
        case ControlKind::group: {
            auto* label = new QLabel(text.isEmpty() ? QString() : "<b>" + text.toHtmlEscaped() + "</b>",
                                     dialog_.get());
            widget = label;
            break;
        }
        case ControlKind::icon: {
            auto* label = new QLabel(dialog_.get());
            label->setPixmap(dialog_->style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                 .pixmap(32, 32));
            widget = label;
            break;
        }
        case ControlKind::edit: {
            auto* edit = new QLineEdit(text, dialog_.get());
            QObject::connect(edit, &QLineEdit::textEdited, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, EDIT_CHANGED});
            });
            widget = edit;
            break;
        }
        case ControlKind::combo: {
            auto* combo = new QComboBox(dialog_.get());
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            QObject::connect(combo, &QComboBox::activated, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, LIST_SELECTION_CHANGED});
            });
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, EDIT_CHANGED});
            });
            widget = combo;
            break;
        }
        case ControlKind::list: {
            auto* list = new QListWidget(dialog_.get());
            QObject::connect(list, &QListWidget::itemClicked, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, LIST_SELECTION_CHANGED});
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, LIST_DOUBLE_CLICK});
            });
            widget = list;
            break;
        }
        case ControlKind::radio: {
            auto* radio = new QRadioButton(text, dialog_.get());
            QButtonGroup*& group = groups_[spec.group];
            if (group == nullptr) {
                group = new QButtonGroup(dialog_.get());
            }
            group->addButton(radio);
            QObject::connect(radio, &QRadioButton::clicked, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, NOTIFY_CLICKED});
            });
            widget = radio;
            break;
        }
        case ControlKind::check: {
            auto* check = new QCheckBox(text, dialog_.get());
            QObject::connect(check, &QCheckBox::clicked, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, NOTIFY_CLICKED});
            });
            widget = check;
            break;
        }
        case ControlKind::button:
        case ControlKind::default_button: {
            auto* button = new QPushButton(text, dialog_.get());
            button->setAutoDefault(false);
            button->setDefault(spec.kind == ControlKind::default_button);
            QObject::connect(button, &QPushButton::clicked, dialog_.get(), [this, id] {
                send(DialogEvent{DialogEventKind::command, id, NOTIFY_CLICKED});
            });
            widget = button;
            break;
        }
        case ControlKind::swatch:
            widget = new Swatch(*this, id, dialog_.get());
            break;
        }
        grid->addWidget(widget, spec.row, spec.column, 1, std::max(1, spec.column_span));
        int key = id == -1 ? anonymous-- : id;
        controls_[key] = Control{spec, widget, nullptr};
    }
}

QtDialog::~QtDialog() = default;

int QtDialog::run() {
    send(DialogEvent{DialogEventKind::init, 0, 0});
    if (!ended_) {
        dialog_->exec();
    }
    return result_;
}

bool QtDialog::send(const DialogEvent& event) {
    if (ended_ || !procedure_) {
        return false;
    }
    return procedure_(*this, event);
}

QtDialog::Control* QtDialog::find(int id) {
    if (id == -1) {
        return nullptr;
    }
    auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
}

const QtDialog::Control* QtDialog::find(int id) const {
    return const_cast<QtDialog*>(this)->find(id);
}

void QtDialog::set_caption(const std::string& caption) { dialog_->setWindowTitle(latin1(caption)); }

bool QtDialog::has_control(int id) const { return find(id) != nullptr; }

std::optional<std::string> QtDialog::text(int id) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        return to_latin1(edit->text());
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        return to_latin1(combo->currentText());
    }
    if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
        return to_latin1(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(c->widget)) {
        return to_latin1(label->text());
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        return list->currentItem() ? to_latin1(list->currentItem()->text()) : std::string();
    }
    return std::string();
}

bool QtDialog::set_text(int id, const std::string& text) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    QString t = latin1(text);
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        edit->setText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        combo->setEditText(t);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c->widget)) {
        button->setText(t);
    } else if (auto* label = qobject_cast<QLabel*>(c->widget)) {
        label->setText(t);
    } else {
        return false;
    }
    return true;
}

bool QtDialog::set_checked(int id, bool checked) {
    Control* c = find(id);
    auto* button = c == nullptr ? nullptr : qobject_cast<QAbstractButton*>(c->widget);
    if (button == nullptr) {
        return false;
    }
    if (auto* radio = qobject_cast<QRadioButton*>(button); radio != nullptr && !checked) {
        // An exclusive group keeps one button checked; unchecking one takes
        // the group out of exclusive mode for the moment.
        QButtonGroup* group = radio->group();
        if (group != nullptr) {
            group->setExclusive(false);
        }
        radio->setChecked(false);
        if (group != nullptr) {
            group->setExclusive(true);
        }
        return true;
    }
    button->setChecked(checked);
    return true;
}

std::optional<bool> QtDialog::checked(int id) const {
    const Control* c = find(id);
    auto* button = c == nullptr ? nullptr : qobject_cast<QAbstractButton*>(c->widget);
    if (button == nullptr) {
        return std::nullopt;
    }
    return button->isChecked();
}

bool QtDialog::enable(int id, bool enabled) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setEnabled(enabled);
    return true;
}

bool QtDialog::show(int id, bool shown) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setVisible(shown);
    return true;
}

bool QtDialog::focus(int id) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->setFocus();
    return true;
}

bool QtDialog::select_all_text(int id) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        combo->lineEdit()->selectAll();
    }
    return true;
}

bool QtDialog::limit_text(int id, int characters) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    int limit = characters > 0 ? characters : 32767;
    if (auto* edit = qobject_cast<QLineEdit*>(c->widget)) {
        edit->setMaxLength(limit);
    } else if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        combo->lineEdit()->setMaxLength(limit);
    }
    return true;
}

namespace {

int sorted_position(const QStringList& entries, const QString& entry) {
    int i = 0;
    while (i < entries.size() && QString::compare(entries[i], entry, Qt::CaseInsensitive) <= 0) {
        ++i;
    }
    return i;
}

}  // namespace

int QtDialog::list_add(int id, const std::string& entry) {
    Control* c = find(id);
    if (c == nullptr) {
        return -1;
    }
    QString e = latin1(entry);
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            entries << list->item(i)->text();
        }
        int at = c->spec.sorted ? sorted_position(entries, e) : list->count();
        QSignalBlocker block(list);
        list->insertItem(at, e);
        return at;
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) {
            entries << combo->itemText(i);
        }
        int at = c->spec.sorted ? sorted_position(entries, e) : combo->count();
        QSignalBlocker block(combo);
        QString edit_text = combo->currentText();
        combo->insertItem(at, e);
        combo->setEditText(edit_text);
        return at;
    }
    return -1;
}

bool QtDialog::list_clear(int id) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        QSignalBlocker block(list);
        list->clear();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        QSignalBlocker block(combo);
        combo->clear();
        return true;
    }
    return false;
}

bool QtDialog::list_select(int id, int index) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        if (index < -1 || index >= list->count()) {
            return false;
        }
        QSignalBlocker block(list);
        list->setCurrentRow(index);
        if (index >= 0) {
            list->scrollToItem(list->item(index));
        }
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        if (index < -1 || index >= combo->count()) {
            return false;
        }
        QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
        return true;
    }
    return false;
}

int QtDialog::list_selection(int id) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return -1;
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        return list->currentRow();
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        return combo->currentIndex();
    }
    return -1;
}

int QtDialog::list_count(int id) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return -1;
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        return list->count();
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        return combo->count();
    }
    return -1;
}

std::optional<std::string> QtDialog::list_text(int id, int index) const {
    const Control* c = find(id);
    if (c == nullptr) {
        return std::nullopt;
    }
    if (auto* list = qobject_cast<QListWidget*>(c->widget)) {
        if (index < 0 || index >= list->count()) {
            return std::nullopt;
        }
        return to_latin1(list->item(index)->text());
    }
    if (auto* combo = qobject_cast<QComboBox*>(c->widget)) {
        if (index < 0 || index >= combo->count()) {
            return std::nullopt;
        }
        return to_latin1(combo->itemText(index));
    }
    return std::nullopt;
}

int QtDialog::list_find(int id, const std::string& prefix) const {
    int count = list_count(id);
    QString p = latin1(prefix);
    for (int i = 0; i < count; ++i) {
        if (latin1(list_text(id, i).value_or("")).startsWith(p, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

RasterPicture* QtDialog::swatch_picture(int id) {
    Control* c = find(id);
    if (c == nullptr || c->spec.kind != ControlKind::swatch) {
        return nullptr;
    }
    QSize size = c->widget->size();
    if (!c->swatch || c->swatch->size() != Size{size.width(), size.height()}) {
        c->swatch = std::make_unique<RasterPicture>(size.width(), size.height(), false,
                                                    desktop_.system_font());
    }
    return c->swatch.get();
}

std::unique_ptr<DeviceContext> QtDialog::swatch_context(int id) {
    RasterPicture* picture = swatch_picture(id);
    if (picture == nullptr) {
        return nullptr;
    }
    return std::make_unique<RasterContext>(*picture);
}

bool QtDialog::redraw(int id) {
    Control* c = find(id);
    if (c == nullptr) {
        return false;
    }
    c->widget->update();
    return true;
}

void QtDialog::end(int result) {
    if (ended_) {
        return;
    }
    ended_ = true;
    result_ = result;
    dialog_->done(0);
}

}  // namespace obk
