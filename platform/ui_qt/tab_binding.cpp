/*
 * Shows a tab control's model in a QTabWidget. Clicks only tell the model; the visible page
 * changes when refresh() or refresh_all() reads the model back. Page widgets are created on demand
 * in pages_ and outlive their tabs, so index i in pages_ matches tab i of the model.
 */
#include "platform/ui_qt/tab_binding.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/tab_control.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

ui::TabControl& tabs_of(ui::Control& c) { return static_cast<ui::TabControl&>(c); }

}  // namespace

void TabBinding::create() {
  tabs_ = new QTabWidget;
  set_widget(tabs_);
  watch(tabs_->tabBar());
  tabs_->setFocusPolicy(Qt::NoFocus);
}

QWidget* TabBinding::focus_widget() const { return tabs_->tabBar(); }

QWidget* TabBinding::page_widget(int page) const {
  if (pages_.empty()) return nullptr;
  // A page number out of range falls back to the first page, so null comes back only before any
  // page exists.
  if (page < 0 || page >= static_cast<int>(pages_.size())) return pages_.front();
  return pages_[page];
}

void TabBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
      show_tabs();
      view().relayout_later();
      view().access_keys_later();
      break;
    case ui::Prop::Selection:
      tabs_->setCurrentIndex(tabs_of(control()).Tab());
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void TabBinding::refresh_all() { show_tabs(); }

void TabBinding::show_tabs() {
  ui::TabControl& tab = tabs_of(control());
  while (static_cast<int>(pages_.size()) < tab.Tabs()) {
    auto* page = new QWidget(tabs_);
    new QGridLayout(page);
    pages_.push_back(page);
  }
  // Rebuilt from the model: the page widgets themselves stay, only the tabs change.
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (int i = 0; i < tab.Tabs(); ++i) {
    tabs_->addTab(pages_[i], to_q(tab.TabCaption(i)));
    tabs_->setTabVisible(i, tab.TabVisible(i));
    tabs_->setTabEnabled(i, tab.TabEnabled(i));
  }
  // Going from 5 tabs to 3 leaves pages 3 and 4 without a tab but still children of tabs_, so they
  // are hidden explicitly.
  for (size_t i = tab.Tabs(); i < pages_.size(); ++i) pages_[i]->hide();
  tabs_->setCurrentIndex(tab.Tab());
}

bool TabBinding::on_press(QWidget* target, QMouseEvent* event) {
  // tabAt() gives -1 beside the tabs, and such a press selects nothing.
  const int index = tabs_->tabBar()->tabAt(event->position().toPoint());
  if (target == tabs_->tabBar() && index >= 0) {
    (void)act([&] { tabs_of(control()).user_select_tab(index); });
  }
  return true;
}

bool TabBinding::on_release(QWidget*, QMouseEvent*) { return true; }

bool TabBinding::on_double_click(QWidget*, QMouseEvent*) { return true; }

}  // namespace ui_qt
