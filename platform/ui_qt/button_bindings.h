// Bindings of the push button, the check box and the option button. The check and option
// widgets never turn themselves: a click goes to the model, whose Value comes back to them.
#pragma once

#include "platform/ui_qt/control_binding.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace ui_qt {

class CommandButtonBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  bool on_access_key() override;
  bool on_second_press(QWidget* target, QMouseEvent* event) override;
  bool swallow_release_after_double_click() const override { return false; }

 private:
  QPushButton* button_ = nullptr;
};

class CheckBoxBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  bool on_access_key() override;

 private:
  QCheckBox* box_ = nullptr;
};

class OptionButtonBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;
  bool on_access_key() override;

 private:
  QRadioButton* button_ = nullptr;
};

}  // namespace ui_qt
