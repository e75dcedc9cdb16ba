/*
 * Lays out a code box, a search button and a description in a row and fills them from the lookup
 * field. refresh() copies one property to the widget that shows it, and refresh_all() does so for
 * the whole field. Of the mouse, only a release over the search button reaches the model.
 */
#include "platform/ui_qt/lookup_binding.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "platform/ui/lookup_field.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/qt_convert.h"
#include "platform/ui_qt/value_text.h"

namespace ui_qt {
namespace {

constexpr int kDescriptionChars = 30;

ui::LookupField& field_of(ui::Control& c) { return static_cast<ui::LookupField&>(c); }

}  // namespace

void LookupBinding::create() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  code_ = new QLineEdit(box);
  // Text dragged into or out of the box would change it without passing through the model.
  code_->setDragEnabled(false);
  code_->setAcceptDrops(false);
  row->addWidget(code_);
  search_ = new QToolButton(box);
  search_->setText(QStringLiteral("..."));
  search_->setToolTip(QStringLiteral("Pesquisar"));
  row->addWidget(search_);
  description_ = new ValueText(box);
  description_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The description is what the user reads: room for a name even before one is found, and a
  // longer one ends in an ellipsis within the field's row.
  description_->set_least_chars(kDescriptionChars);
  // The stretch gives spare width to the description; the code box keeps its fixed width.
  row->addWidget(description_, 1);
  set_widget(box);
  watch(code_);
  watch(search_);
  watch(description_);
}

QWidget* LookupBinding::focus_widget() const { return code_; }

void LookupBinding::refresh(ui::Prop what) {
  ui::LookupField& field = field_of(control());
  switch (what) {
    case ui::Prop::Text:
    case ui::Prop::Selection:
      code_->setText(to_q(field.Code()));
      // The caret goes to the end for either property, as no position is read from the field.
      code_->setCursorPosition(static_cast<int>(code_->text().size()));
      break;
    case ui::Prop::Caption:
      description_->set_value(to_q(field.Description()));
      break;
    case ui::Prop::Locked:
      code_->setReadOnly(field.Locked());
      search_->setEnabled(!field.Locked());
      break;
    case ui::Prop::Style: {
      // A width of 0 or less counts as 8 characters. With digits 7 pixels wide, that gives 7 * (8
      // + 2) + 8 = 78 pixels.
      const int chars = field.CodeWidth() > 0 ? field.CodeWidth() : 8;
      code_->setFixedWidth(
          QFontMetrics(code_->font()).horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
      break;
    }
    default:
      ControlBinding::refresh(what);
  }
}

void LookupBinding::refresh_all() {
  // Selection is left out because Text runs the same branch.
  for (auto what : {ui::Prop::Text, ui::Prop::Caption, ui::Prop::Locked, ui::Prop::Style}) {
    refresh(what);
  }
}

bool LookupBinding::on_press(QWidget*, QMouseEvent*) {
  // The caret of the code box is the model's: a press only gives the focus.
  return true;
}

bool LookupBinding::on_release(QWidget* target, QMouseEvent* event) {
  // Letting go outside the button cancels the click.
  if (target == search_ && released_inside(target, event)) {
    (void)act([&] { field_of(control()).user_search(); });
  }
  return true;
}

}  // namespace ui_qt
