/*
 * Builds the widgets for a date picker and a date range, and carries dates both ways between them
 * and the model. From the model, refresh and refresh_all write into the fields through show_value,
 * which also forgets any unsent edit. From the user, a changed field only sets dirty_, and
 * commit_pending later reads the fields and hands the dates to user_pick. Changes seen while
 * syncing() is true are the binding's own and do not count as edits. The check boxes follow the
 * model: a click goes to it first.
 */
#include "platform/ui_qt/date_bindings.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/ui/date_picker.h"
#include "platform/ui/date_range.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/vb/dates.h"

namespace ui_qt {
namespace {

// Unchecked casts: each binding must be attached to a control of its own kind.
ui::DatePicker& picker_of(ui::Control& c) { return static_cast<ui::DatePicker&>(c); }
ui::DateRange& range_of(ui::Control& c) { return static_cast<ui::DateRange&>(c); }

const QString kShortDate = QStringLiteral("dd/MM/yyyy");

// An empty custom format and any format not listed fall back to dd/MM/yyyy. A custom "hh:mm tt"
// becomes "hh:mm AP".
QString display_format(const ui::DatePicker& picker) {
  switch (picker.Format()) {
    case ui::dtpLongDate:
      // The quotes keep the d of "de" from being read as the day number.
      return QStringLiteral("dddd, d 'de' MMMM 'de' yyyy");
    case ui::dtpTime:
      return QStringLiteral("HH:mm:ss");
    case ui::dtpCustom: {
      // A form's custom format reads as Qt's, but for its AM/PM mark.
      QString format = to_q(picker.CustomFormat());
      format.replace(QStringLiteral("tt"), QStringLiteral("AP"));
      return format.isEmpty() ? kShortDate : format;
    }
    default:
      return kShortDate;
  }
}

// A date field that takes typed digits wherever its caret is. Qt's field inserts a digit only
// into a selected or unfinished section, so after a click or an arrow key, which leave the caret
// in a full section, digits were refused: the first digit typed there selects the caret's
// section, so that the digits replace it and go on to the next section as each one fills.
class DateField : public QDateTimeEdit {
 public:
  using QDateTimeEdit::QDateTimeEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    // Ctrl and Alt combinations are not typing, so a shortcut such as Ctrl+1 leaves the section
    // alone.
    const bool digit = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 &&
                       text.size() == 1 && text.at(0).isDigit();
    // With the caret in a full day "15", typing 2 selects "15" and replaces it; typing_ is then
    // true, so 3 follows on and gives "23". Text already selected is left alone, as the digit
    // replaces it anyway.
    if (digit && !typing_ && !lineEdit()->hasSelectedText()) {
      setSelectedSection(currentSection());
    }
    QDateTimeEdit::keyPressEvent(event);
    // Set after the base class has handled the key. A key that is not a digit, such as an arrow or
    // a slash, turns it off, so the next digit starts its section afresh.
    typing_ = digit;
  }
  void mousePressEvent(QMouseEvent* event) override {
    // A click may move the caret to another section, where the next digit has to select again.
    typing_ = false;
    QDateTimeEdit::mousePressEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    typing_ = false;
    QDateTimeEdit::focusInEvent(event);
  }

 private:
  bool typing_ = false;  // the last key was a digit: the next one goes on in the same section
};

QDateTimeEdit* new_date_edit(QWidget* parent, bool popup) {
  auto* edit = new DateField(parent);
  // Day and month names of the long format come out in Portuguese whatever the machine's locale
  // is.
  edit->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  edit->setDisplayFormat(kShortDate);
  edit->setCalendarPopup(popup);
  // Qt's own minimum lies in 1752, and without this line earlier dates would not fit the field.
  edit->setMinimumDate(QDate(100, 1, 1));
  edit->setMaximumDate(QDate(9999, 12, 31));
  return edit;
}

// Tells which keys the date fields use for editing: caret keys, deletion, digits and the two
// separators. Tab, Enter, letters and Ctrl or Alt combinations give false and go to
// ControlBinding::on_key.
bool date_key(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default: {
      const QString text = event->text();
      // The length is tested first because keys such as F5 have no text, and at(0) needs a
      // character.
      return text.size() == 1 && (text.at(0).isDigit() || text.at(0) == QLatin1Char('/') ||
                                  text.at(0) == QLatin1Char(':'));
    }
  }
}

}  // namespace

// Copies the calendar fields one by one, down to whole seconds; from_q_date reads the same six
// back.
QDateTime to_q_date(const vb::DateTime& date) {
  return QDateTime(QDate(date.year(), date.month(), date.day()),
                   QTime(date.hour(), date.minute(), date.second()));
}

vb::DateTime from_q_date(const QDateTime& date) {
  const QDate d = date.date();
  const QTime t = date.time();
  return vb::DateTime::from_parts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// --- DatePicker ----------------------------------------------------------------------------

void DatePickerBinding::create() {
  // The box is the parent of the check box and the field, so they are destroyed with it.
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  check_ = new QCheckBox(box);
  row->addWidget(check_);
  // The popup has to be on from the start: calendarWidget(), used below, gives null without it.
  edit_ = new_date_edit(box, true);
  row->addWidget(edit_, 1);
  set_widget(box);
  watch(check_);
  watch_tree(edit_);
  connect(edit_, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!syncing()) dirty_ = true;
  });
  // A day chosen in the calendar is the user's pick at once (Change, CloseUp).
  connect(edit_->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
    if (syncing()) return;
    // Set by hand, since clicking the day already shown changes no value and emits no
    // dateTimeChanged; commit_pending would then return without sending the pick.
    dirty_ = true;
    commit_pending();
  });
}

QWidget* DatePickerBinding::focus_widget() const { return edit_; }

void DatePickerBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Value:
      show_value();
      break;
    case ui::Prop::Style:
      show_style();
      // A new format or new limits can alter what the field holds, so the model's date is written
      // again afterwards.
      show_value();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void DatePickerBinding::refresh_all() {
  // Style before value: Qt keeps a date within the field's range, so a date set under the old
  // limits could be cut to them.
  show_style();
  show_value();
}

void DatePickerBinding::show_style() {
  ui::DatePicker& picker = picker_of(control());
  check_->setVisible(picker.CheckBox());
  edit_->setDisplayFormat(display_format(picker));
  // A time-only field has no day to pick, so it loses its calendar.
  edit_->setCalendarPopup(picker.Format() != ui::dtpTime);
  // Both limits are written each time, so one removed from the model does not linger in the field.
  // Without a limit, the range runs from the year 100 to the last second of 9999.
  edit_->setMinimumDateTime(picker.MinDate() ? to_q_date(*picker.MinDate())
                                             : QDateTime(QDate(100, 1, 1), QTime(0, 0)));
  edit_->setMaximumDateTime(picker.MaxDate() ? to_q_date(*picker.MaxDate())
                                             : QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
}

void DatePickerBinding::show_value() {
  ui::DatePicker& picker = picker_of(control());
  // The model's date replaces whatever was typed, so there is nothing left to send.
  dirty_ = false;
  edit_->setDateTime(to_q_date(picker.Date()));
  check_->setChecked(picker.Checked());
  // Unticked, the date stays in sight, greyed.
  edit_->setEnabled(!picker.CheckBox() || picker.Checked());
}

bool DatePickerBinding::edits_locally(const QKeyEvent* event) const { return date_key(event); }

bool DatePickerBinding::on_key(QKeyEvent* event) {
  // Editing keys are turned down here before ControlBinding::on_key sees them.
  if (edits_locally(event)) return false;
  return ControlBinding::on_key(event);
}

void DatePickerBinding::commit_pending() {
  // Can be called at any time: without an edit, or with the binding detached, it does nothing.
  if (!dirty_ || !attached()) return;
  // Cleared before act, so that a commit started while the model handles the pick does not send it
  // twice.
  dirty_ = false;
  // Copied out first, so a refresh during act cannot change the date being sent.
  const vb::DateTime date = from_q_date(edit_->dateTime());
  (void)act([&] { picker_of(control()).user_pick(date); });
}

bool DatePickerBinding::on_press(QWidget* target, QMouseEvent*) {
  // The check box turns through the model; the date field keeps the press for its caret and
  // its calendar button.
  return target == check_;
}

bool DatePickerBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (target != check_) return false;
  // Letting go outside the check box cancels the click; the release still counts as handled.
  if (!released_inside(target, event)) return true;
  ui::DatePicker& picker = picker_of(control());
  (void)act([&] {
    // The model's state decides, not the widget's. Ticked clears the picker; unticked picks the
    // date the model already holds, which is the greyed one in the field.
    if (picker.Checked()) {
      picker.user_clear();
    } else {
      picker.user_pick(picker.Date());
    }
  });
  return true;
}

// --- DateRange -----------------------------------------------------------------------------

void DateRangeBinding::create() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  check_ = new QCheckBox(QStringLiteral("Período"), box);
  row->addWidget(check_);
  start_ = new_date_edit(box, true);
  row->addWidget(start_, 1);
  row->addWidget(new QLabel(QStringLiteral("a"), box));
  end_ = new_date_edit(box, true);
  row->addWidget(end_, 1);
  set_widget(box);
  watch(check_);
  watch_tree(start_);
  watch_tree(end_);
  // Both fields share one dirty_, so an edit in either sends the two dates together.
  for (QDateTimeEdit* edit : {start_, end_}) {
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
      if (!syncing()) dirty_ = true;
    });
    connect(edit->calendarWidget(), &QCalendarWidget::clicked, this, [this] {
      if (syncing()) return;
      // As in the picker, a click on the day already shown must count as a pick too.
      dirty_ = true;
      commit_pending();
    });
  }
}

QWidget* DateRangeBinding::focus_widget() const { return start_; }

void DateRangeBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Value) {
    show_value();
  } else {
    ControlBinding::refresh(what);
  }
}

void DateRangeBinding::refresh_all() { show_value(); }

void DateRangeBinding::show_value() {
  ui::DateRange& range = range_of(control());
  dirty_ = false;
  const QDateTime today = to_q_date(vb::Date());
  // Without dates in the model the fields still need something to show: a missing start shows
  // today.
  start_->setDateTime(range.StartDate() ? to_q_date(*range.StartDate()) : today);
  // A missing end takes the date the start field now shows, so the start must be set first. With
  // neither date, both fields show today.
  end_->setDateTime(range.EndDate() ? to_q_date(*range.EndDate()) : start_->dateTime());
  check_->setChecked(range.has_period());
  start_->setEnabled(range.has_period());
  end_->setEnabled(range.has_period());
}

bool DateRangeBinding::edits_locally(const QKeyEvent* event) const { return date_key(event); }

bool DateRangeBinding::on_key(QKeyEvent* event) {
  if (edits_locally(event)) return false;
  return ControlBinding::on_key(event);
}

void DateRangeBinding::commit_pending() {
  if (!dirty_ || !attached()) return;
  dirty_ = false;
  // Both ends are read before act, as a refresh inside it may rewrite the fields.
  const vb::DateTime start = from_q_date(start_->dateTime());
  const vb::DateTime end = from_q_date(end_->dateTime());
  (void)act([&] { range_of(control()).user_pick(start, end); });
}

bool DateRangeBinding::on_press(QWidget* target, QMouseEvent*) { return target == check_; }

bool DateRangeBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (target != check_) return false;
  if (!released_inside(target, event)) return true;
  ui::DateRange& range = range_of(control());
  // The new state is the opposite of the model's, taken before act changes it.
  const bool on = !range.has_period();
  const vb::DateTime start = from_q_date(start_->dateTime());
  const vb::DateTime end = from_q_date(end_->dateTime());
  (void)act([&] {
    if (on) {
      // Turning the period on sends the dates in view, which are today's if the model had none.
      range.user_pick(start, end);
    } else {
      // Two empty dates are how the model is told that there is no period.
      range.user_pick(std::nullopt, std::nullopt);
    }
  });
  return true;
}

}  // namespace ui_qt
