#include "platform/ui_qt/button_bindings.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/option_button.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

constexpr int kLongCaption = 120;  // characters: a longer caption is broken into lines
constexpr int kCaptionLine = 100;  // characters of each of its lines

// Check boxes and option buttons do not wrap their text: a long caption is broken at blanks
// into lines, so a sentence-long switch does not widen its window past the screen.
QString wrapped_caption(const QString& text) {
  if (text.size() <= kLongCaption || text.contains('\n')) return text;
  QString out;
  int line = 0;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    if (line > 0 && line + 1 + word.size() > kCaptionLine) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out += word;
    line += static_cast<int>(word.size());
  }
  return out;
}

}  // namespace

// --- CommandButton -------------------------------------------------------------------------

void CommandButtonBinding::create() {
  button_ = new QPushButton;
  // Enter and Esc are the form's (Default and Cancel buttons), never the dialog's own.
  button_->setAutoDefault(false);
  set_widget(button_);
  watch(button_);
  // clicked comes on the release inside the button (its access key clicks in on_access_key).
  connect(button_, &QPushButton::clicked, this, [this] {
    if (syncing()) return;
    (void)act([this] { static_cast<ui::CommandButton&>(control()).user_click(); });
  });
}

void CommandButtonBinding::refresh(ui::Prop what) {
  auto& button = static_cast<ui::CommandButton&>(control());
  switch (what) {
    case ui::Prop::Caption:
      button_->setText(to_q(button.Caption()));
      view().access_keys_later();
      break;
    case ui::Prop::Style:
      // Only the look: Enter reaches the Default button through the model.
      button_->setDefault(button.Default());
      break;
    case ui::Prop::Picture:
      button_->setIcon(load_icon(button.Picture()));
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void CommandButtonBinding::refresh_all() {
  refresh(ui::Prop::Caption);
  refresh(ui::Prop::Style);
  refresh(ui::Prop::Picture);
}

bool CommandButtonBinding::on_second_press(QWidget*, QMouseEvent*) {
  // A button has no double click: its second press is one more click, made on the release.
  return false;
}

bool CommandButtonBinding::on_access_key() {
  // Clicked at once, as the model's click, rather than after the button's animation.
  (void)act([this] { static_cast<ui::CommandButton&>(control()).user_click(); });
  return true;
}

bool CommandButtonBinding::on_double_click(QWidget*, QMouseEvent*) {
  // The press before it already holds the button down; its release clicks.
  if (button_->isDown()) return true;
  (void)act([this] { static_cast<ui::CommandButton&>(control()).user_click(); });
  return true;
}

// --- CheckBox ------------------------------------------------------------------------------

void CheckBoxBinding::create() {
  box_ = new QCheckBox;
  box_->setTristate(true);
  set_widget(box_);
  watch(box_);
}

void CheckBoxBinding::refresh(ui::Prop what) {
  auto& box = static_cast<ui::CheckBox&>(control());
  switch (what) {
    case ui::Prop::Caption:
      box_->setText(wrapped_caption(to_q(box.Caption())));
      view().access_keys_later();
      break;
    case ui::Prop::Value:
      box_->setCheckState(box.Value() == ui::vbChecked  ? Qt::Checked
                          : box.Value() == ui::vbGrayed ? Qt::PartiallyChecked
                                                        : Qt::Unchecked);
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void CheckBoxBinding::refresh_all() {
  refresh(ui::Prop::Caption);
  refresh(ui::Prop::Value);
}

bool CheckBoxBinding::on_press(QWidget*, QMouseEvent*) { return true; }

bool CheckBoxBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (released_inside(target, event)) {
    (void)act([this] { static_cast<ui::CheckBox&>(control()).user_click(); });
  }
  return true;
}

bool CheckBoxBinding::on_access_key() {
  (void)act([this] { static_cast<ui::CheckBox&>(control()).user_click(); });
  return true;
}

bool CheckBoxBinding::on_double_click(QWidget* target, QMouseEvent* event) {
  return on_release(target, event);
}

// --- OptionButton --------------------------------------------------------------------------

void OptionButtonBinding::create() {
  button_ = new QRadioButton;
  // The model keeps the groups (the buttons of one container).
  button_->setAutoExclusive(false);
  set_widget(button_);
  watch(button_);
}

void OptionButtonBinding::refresh(ui::Prop what) {
  auto& option = static_cast<ui::OptionButton&>(control());
  switch (what) {
    case ui::Prop::Caption:
      button_->setText(wrapped_caption(to_q(option.Caption())));
      view().access_keys_later();
      break;
    case ui::Prop::Value:
      button_->setChecked(option.Value());
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void OptionButtonBinding::refresh_all() {
  refresh(ui::Prop::Caption);
  refresh(ui::Prop::Value);
}

bool OptionButtonBinding::on_press(QWidget*, QMouseEvent*) { return true; }

bool OptionButtonBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (released_inside(target, event)) {
    (void)act([this] { static_cast<ui::OptionButton&>(control()).user_click(); });
  }
  return true;
}

bool OptionButtonBinding::on_access_key() {
  (void)act([this] { static_cast<ui::OptionButton&>(control()).user_click(); });
  return true;
}

bool OptionButtonBinding::on_double_click(QWidget*, QMouseEvent*) {
  (void)act_double_click([this] { control().user_double_click(); });
  return true;
}

}  // namespace ui_qt
