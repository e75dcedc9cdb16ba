// TabBinding: the tab control as a QTabWidget with one page widget per tab, each holding the
// controls placed on that page. A click on a tab goes to the model (user_select_tab); the page
// shown follows the model's Tab.
#pragma once

#include <vector>

#include "platform/ui_qt/control_binding.h"

class QTabWidget;

namespace ui_qt {

class TabBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* focus_widget() const override;
  QWidget* page_widget(int page) const override;
  std::vector<QWidget*> page_widgets() const override { return pages_; }

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_press(QWidget* target, QMouseEvent* event) override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  bool on_double_click(QWidget* target, QMouseEvent* event) override;

 private:
  void show_tabs();

  QTabWidget* tabs_ = nullptr;
  // Kept when tabs go away, so that the controls on them are never deleted with a page.
  std::vector<QWidget*> pages_;
};

}  // namespace ui_qt
