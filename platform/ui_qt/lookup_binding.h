// LookupBinding: the code-and-description field and the persisted search combo, as a code box,
// a search button and the description found. The code is typed through the model (which
// resolves it when the focus leaves or on Enter); the button asks for the search dialog.
#pragma once

#include "platform/ui_qt/control_binding.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ui_qt {

class ValueText;

class LookupBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* focus_widget() const override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  QLineEdit* code_ = nullptr;
  QToolButton* search_ = nullptr;
  ValueText* description_ = nullptr;
};

}  // namespace ui_qt
