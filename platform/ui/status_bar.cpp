/*
 * Keeps the panels of a status bar in order and reports changes to the bar's control base. The bar
 * owns its panels through pointers, so a panel's address survives insertions until ClearPanels
 * destroys it. Each panel stores its position from 1, which AddPanel renews by renumbering after
 * an insertion.
 */
#include "platform/ui/status_bar.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {
namespace {
[[noreturn]] void out_of_range() { throw vb::RuntimeError(35600, "Index out of bounds"); }
}  // namespace

void StatusPanel::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  bar_->changed(Prop::Items);
}

void StatusPanel::SetWidth(int width) {
  width_ = width;
  bar_->changed(Prop::Items);
}

void StatusPanel::SetAutoSize(int auto_size) {
  auto_size_ = auto_size;
  bar_->changed(Prop::Items);
}

void StatusPanel::SetAlignment(int alignment) {
  alignment_ = alignment;
  bar_->changed(Prop::Items);
}

void StatusPanel::SetVisible(bool visible) {
  visible_ = visible;
  bar_->changed(Prop::Items);
}

StatusBar::StatusBar(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::StatusBar) {}

StatusPanel& StatusBar::AddPanel(int index, std::string key, std::string text) {
  // Panels without a key are exempt from the check, so several may have none.
  if (!key.empty() && Panel(key) != nullptr) {
    throw vb::RuntimeError(35602, "Key is not unique in collection");
  }
  // With three panels, -1 becomes 4, which inserts at offset 3, the end.
  if (index == -1) index = PanelCount() + 1;
  if (index < 1 || index > PanelCount() + 1) out_of_range();
  std::unique_ptr<StatusPanel> panel(new StatusPanel(this));
  panel->key_ = std::move(key);
  panel->text_ = std::move(text);
  // Taken before the move empties the pointer; the panel itself stays where it is.
  StatusPanel& ref = *panel;
  panels_.insert(panels_.begin() + (index - 1), std::move(panel));
  renumber();
  changed(Prop::Items);
  return ref;
}

StatusPanel& StatusBar::Panel(int index) {
  if (index < 1 || index > PanelCount()) out_of_range();
  return *panels_[index - 1];
}

StatusPanel* StatusBar::Panel(std::string_view key) {
  for (auto& p : panels_) {
    if (p->key_ == key) return p.get();
  }
  return nullptr;
}

void StatusBar::ClearPanels() {
  panels_.clear();
  changed(Prop::Items);
}

void StatusBar::SetSimpleText(std::string text) {
  simple_text_ = std::move(text);
  changed(Prop::Text);
}

void StatusBar::renumber() {
  for (size_t i = 0; i < panels_.size(); ++i) panels_[i]->index_ = static_cast<int>(i) + 1;
}

void StatusBar::user_click_panel(int index) {
  require_usable("click");
  // Looked up before the event starts, so a bad position raises error 35600 with no handler run.
  StatusPanel& panel = Panel(index);
  run_event([&] {
    raise(PanelClick, panel);
    raise(Click);
  });
}

void StatusBar::user_double_click_panel(int index) {
  require_usable("double-click");
  StatusPanel& panel = Panel(index);
  run_event([&] {
    // PanelClick comes first here too, so its handler runs before the one for PanelDblClick.
    raise(PanelClick, panel);
    raise(PanelDblClick, panel);
    raise(DblClick);
  });
}

}  // namespace ui
