#include "platform/ui_qt/edit_bindings.h"

#include <QApplication>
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
  connect(edit_, &QLineEdit::textEdited, this, [this] {
    if (!syncing()) dirty_ = true;
  });
}

void NumericEditBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Value:
    case ui::Prop::Style:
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
  if (mask.empty()) {
    mask = "0";
    if (field.Decimals() > 0) mask += "." + std::string(field.Decimals(), '0');
  }
  edit_->setText(to_q(vb::Format(vb::Variant(field.Value()), mask)));
}

bool NumericEditBinding::edits_locally(const QKeyEvent* event) const {
  if (numeric_of(control()).ReadOnly()) return false;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (is_caret_key(event->key())) return true;
  const QString text = event->text();
  return text.size() == 1 && is_number_char(text.at(0));
}

bool NumericEditBinding::on_key(QKeyEvent* event) {
  if (edits_locally(event)) return false;
  const QString text = event->text();
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (!command && !text.isEmpty() && text.at(0).isPrint()) {
    // Letters have no place in a number.
    QApplication::beep();
    return true;
  }
  return ControlBinding::on_key(event);
}

void NumericEditBinding::commit_pending() {
  if (!dirty_ || !attached()) return;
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
}

void MaskedEditBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Text:
    case ui::Prop::Style:
      show_text();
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
  const QString text = to_q(field.Text());
  edit_->setText(text);
  // The caret waits at the first empty place, where the next character goes.
  const QString prompt = to_q(field.PromptChar());
  const qsizetype at = prompt.isEmpty() ? -1 : text.indexOf(prompt);
  edit_->setCursorPosition(at >= 0 ? static_cast<int>(at) : static_cast<int>(text.size()));
}

bool MaskedEditBinding::on_press(QWidget*, QMouseEvent*) {
  // The model fills the mask from its start: the caret stays where it puts it.
  return true;
}

}  // namespace ui_qt
