// Bindings of the combo box (QComboBox: entries, ListIndex, the typed text of an editable
// combo) and the list box (QListWidget: entries, selection, check boxes). Choosing an entry in
// the drop-down or clicking an entry goes to the model's user_select / user_check; the widgets
// never change their selection by themselves.
#pragma once

#include "platform/ui_qt/control_binding.h"

class QComboBox;
class QListWidget;

namespace ui_qt {

class ComboBoxBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_key(QKeyEvent* event) override;

 private:
  void show_items();
  void show_selection();
  void show_text();
  void show_style();

  QComboBox* combo_ = nullptr;
};

class ListBoxBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void show_items();
  void show_selection();
  bool on_check_box(int row, const QPoint& pos) const;

  QListWidget* list_ = nullptr;
};

}  // namespace ui_qt
