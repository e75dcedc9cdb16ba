// ItemListBinding: the common part of the bindings whose widget shows a list of the model's
// items (the list view, the tree view). The widget is filled again from the whole model on
// the next turn of the event loop after the items change, once however many changes come
// (and at once before any user input on it); a change of selection alone only shows it.
#pragma once

#include "platform/ui_qt/control_binding.h"

namespace ui_qt {

class ItemListBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  void flush() override;

 protected:
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  // Fills the widget from the model (inside a sync scope); shows the selection too.
  virtual void fill() = 0;
  virtual void show_selection() = 0;

 private:
  void rebuild();

  bool built_ = false;
};

}  // namespace ui_qt
