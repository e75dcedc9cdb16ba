/*
 * Ties two kinds of input field to their model controls, one edited in the widget and one in the
 * model. In the numeric field the line edit holds the typed text and dirty_ marks it as not yet
 * handed over; refreshes leave the value alone while it is set, and commit_pending parses the text
 * and passes the number on. In the masked field text and selection are drawn from the model, and
 * caret moves made in the widget travel back to it. syncing() and pushing_selection_ keep one
 * direction from echoing into the other.
 */
#include "platform/ui_qt/edit_bindings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/utf8.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace ui_qt {
namespace {

ui::NumericEdit& numeric_of(ui::Control& c) { return static_cast<ui::NumericEdit&>(c); }
ui::MaskedEdit& masked_of(ui::Control& c) { return static_cast<ui::MaskedEdit&>(c); }

bool is_number_char(QChar ch) {
  return ch.isDigit() || ch == QLatin1Char(',') || ch == QLatin1Char('.') ||
         ch == QLatin1Char('-') || ch == QLatin1Char('+');
}

bool is_caret_key(int key) {
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// The editing commands a line edit answers itself: select all, copy, cut, paste, undo.
bool is_edit_command(const QKeyEvent* event) {
  return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy) ||
         event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
         event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
}

}  // namespace

std::optional<double> typed_number(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0.0;
  return vb::parse_number(from_q(trimmed));
}

// --- NumericEdit ---------------------------------------------------------------------------

void NumericEditBinding::create() {
  edit_ = new QLineEdit;
  edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edit_->setDragEnabled(false);
  edit_->setAcceptDrops(false);
  set_widget(edit_);
  watch(edit_);
  // textEdited fires for the user's typing, cutting and pasting but not for setText, so show_value
  // does not mark the field dirty.
  connect(edit_, &QLineEdit::textEdited, this, [this] {
    if (!syncing()) dirty_ = true;
  });
}

void NumericEditBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Value:
    case ui::Prop::Style:
      // Text the user is still typing wins over a value the form sets meanwhile; a redraw here
      // would wipe it out.
      if (!dirty_) show_value();
      break;
    case ui::Prop::Locked:
      edit_->setReadOnly(numeric_of(control()).ReadOnly());
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void NumericEditBinding::refresh_all() {
  edit_->setReadOnly(numeric_of(control()).ReadOnly());
  if (!dirty_) show_value();
}

void NumericEditBinding::show_value() {
  ui::NumericEdit& field = numeric_of(control());
  std::string mask = field.Format();
  // Without a format of its own the field gets one from its decimals: Decimals() of 2 builds
  // "0.00", 0 leaves "0".
  if (mask.empty()) {
    mask = "0";
    if (field.Decimals() > 0) mask += "." + std::string(field.Decimals(), '0');
  }
  edit_->setText(to_q(vb::Format(vb::Variant(field.Value()), mask)));
}

bool NumericEditBinding::edits_locally(const QKeyEvent* event) const {
  if (numeric_of(control()).ReadOnly())
    return event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy);
  // Checked before the modifiers, since these commands are mostly Ctrl combinations that the next
  // line would turn away. Shift is not in that test, so Shift+Home still extends the selection
  // here.
  if (is_edit_command(event)) return true;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (is_caret_key(event->key())) return true;
  const QString text = event->text();
  return text.size() == 1 && is_number_char(text.at(0));
}

bool NumericEditBinding::on_key(QKeyEvent* event) {
  if (edits_locally(event)) {
    // The first digit typed into a zero ("0,00") takes its place.
    const QString text = event->text();
    // With dirty_ set the zero is the user's own: after typing "0", a "5" gives "05" instead of
    // replacing it.
    if (!dirty_ && !edit_->hasSelectedText() && text.size() == 1 && text.at(0).isDigit() &&
        numeric_of(control()).Value() == 0) {
      edit_->selectAll();
    }
    return false;
  }
  const QString text = event->text();
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  // Keys such as Enter carry control characters, which are not printable, so they go on to the
  // base class; a letter, or a digit in a read-only field, stops here with a beep.
  if (!command && !text.isEmpty() && text.at(0).isPrint()) {
    // Letters have no place in a number.
    QApplication::beep();
    return true;
  }
  return ControlBinding::on_key(event);
}

void NumericEditBinding::commit_pending() {
  if (!dirty_ || !attached()) return;
  // Cleared before anything else, because refresh() and refresh_all() skip the value while it is
  // set: the refusal below could not put the model's value back otherwise.
  dirty_ = false;
  const std::optional<double> number = typed_number(edit_->text());
  if (!number) {
    QApplication::beep();
    sync();
    return;
  }
  const double value = *number;
  (void)act([&] { numeric_of(control()).user_enter(value); });
}

// --- MaskedEdit ----------------------------------------------------------------------------

void MaskedEditBinding::create() {
  edit_ = new QLineEdit;
  edit_->setDragEnabled(false);
  edit_->setAcceptDrops(false);
  set_widget(edit_);
  watch(edit_);
  // A plain caret move changes no selection, and Select All with the caret already at the end
  // moves no caret, so both signals are followed.
  connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { selection_from_widget(); });
  connect(edit_, &QLineEdit::selectionChanged, this, [this] { selection_from_widget(); });
}

void MaskedEditBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Text:
    case ui::Prop::Style:
      show_text();
      break;
    case ui::Prop::Selection:
      // selection_from_widget sets start and length in two steps; a redraw between them would put
      // a half-updated selection into the widget during the user's drag.
      if (!pushing_selection_) show_selection();
      break;
    case ui::Prop::Locked:
      edit_->setReadOnly(masked_of(control()).Locked());
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void MaskedEditBinding::refresh_all() {
  edit_->setReadOnly(masked_of(control()).Locked());
  show_text();
}

void MaskedEditBinding::show_text() {
  ui::MaskedEdit& field = masked_of(control());
  edit_->setText(to_q(field.Text()));
  show_selection();
}

void MaskedEditBinding::show_selection() {
  ui::MaskedEdit& field = masked_of(control());
  const std::string& text = field.Text();
  const int start = q_position(text, field.SelStart());
  const int end = q_position(text, field.SelStart() + field.SelLength());
  if (end > start) {
    edit_->setSelection(start, end - start);
  } else {
    edit_->setCursorPosition(start);
  }
}

void MaskedEditBinding::selection_from_widget() {
  if (syncing() || !attached()) return;
  ui::MaskedEdit& field = masked_of(control());
  const std::string& text = field.Text();
  int q_start = edit_->cursorPosition();
  int q_end = q_start;
  if (edit_->hasSelectedText()) {
    q_start = edit_->selectionStart();
    q_end = q_start + static_cast<int>(edit_->selectedText().size());
  }
  const int start = model_position(text, q_start);
  const int end = model_position(text, q_end);
  if (start == field.SelStart() && end - start == field.SelLength()) return;
  // The widget already shows this selection (a click, a drag): the model takes it as it is.
  pushing_selection_ = true;
  field.SetSelStart(start);
  field.SetSelLength(end - start);
  pushing_selection_ = false;
}

bool MaskedEditBinding::on_key(QKeyEvent* event) {
  ui::MaskedEdit& field = masked_of(control());
  const bool copy = event->matches(QKeySequence::Copy);
  const bool cut = event->matches(QKeySequence::Cut);
  // Copy and cut are served from the model's selection. The clipboard is filled before the Delete
  // key goes to the form, as the deletion takes the selected text away. A locked field still
  // copies on cut, and with nothing selected both do nothing but still use up the key.
  if (copy || cut) {
    if (field.SelLength() > 0) QApplication::clipboard()->setText(to_q(field.SelText()));
    if (cut && !field.Locked() && field.SelLength() > 0 && prepare_input()) {
      (void)act([&] { field.form().user_key(ui::vbKeyDelete); });
    }
    return true;
  }
  if (event->matches(QKeySequence::Paste)) {
    if (field.Locked()) return true;
    const std::string pasted = from_q(QApplication::clipboard()->text());
    if (prepare_input()) (void)act([&] { field.user_paste(pasted); });
    return true;
  }
  return ControlBinding::on_key(event);
}

bool MaskedEditBinding::on_press(QWidget*, QMouseEvent*) {
  // The line edit puts the caret under the pointer; the model takes it from there.
  return false;
}

}  // namespace ui_qt
