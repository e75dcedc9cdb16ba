/*
 * Holds the tabs' captions and flags and the index of the current page. Code and user both change
 * page through SetTab, which stores the new index, announces it and then raises TabClick. There is
 * at least one page at all times, so the current index has a page to point to.
 */
#include "platform/ui/tab_control.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

TabControl::TabControl(Form* form, std::string name, int tabs)
    : Control(form, std::move(name), ControlKind::TabControl) {
  pages_.resize(tabs < 1 ? 1 : tabs);
}

void TabControl::SetTabs(int count) {
  if (count < 1) throw vb::RuntimeError(380, "Invalid property value");
  pages_.resize(count);
  // The pages are cut first: going from four tabs to two with tab 3 current selects tab 1, and
  // TabClick reports 3, a tab that no longer exists.
  if (current_ >= count) SetTab(count - 1);
  changed(Prop::Items);
}

void TabControl::InsertTab(int index, std::string caption) {
  if (index < 0 || index > Tabs()) index = Tabs();
  pages_.insert(pages_.begin() + index, Page{std::move(caption)});
  for (Control* c : form().Controls()) {
    // Inserting at 1 moves the controls of page 1 to 2 and those of page 2 to 3.
    if (c->Container() == this && c->ContainerPage() >= index) {
      c->SetContainer(this, c->ContainerPage() + 1);
    }
  }
  // Keeps the same page current under its new number, so no TabClick is raised.
  if (current_ >= index && Tabs() > 1) ++current_;
  changed(Prop::Items);
}

const TabControl::Page& TabControl::page(int index) const {
  if (index < 0 || index >= Tabs()) throw vb::RuntimeError(380, "Invalid property value");
  return pages_[index];
}

TabControl::Page& TabControl::page(int index) {
  return const_cast<Page&>(static_cast<const TabControl&>(*this).page(index));
}

void TabControl::SetTab(int index) {
  // Called for its range check, before anything changes.
  page(index);
  if (index == current_) return;
  const int previous = current_;
  current_ = index;
  changed(Prop::Selection);
  // Controls of the page left can no longer hold the focus.
  notify_state_changed();
  raise(TabClick, previous);
}

const std::string& TabControl::TabCaption(int index) const { return page(index).caption; }

void TabControl::SetTabCaption(int index, std::string caption) {
  page(index).caption = std::move(caption);
  changed(Prop::Items);
}

bool TabControl::TabVisible(int index) const { return page(index).visible; }

void TabControl::SetTabVisible(int index, bool visible) {
  page(index).visible = visible;
  changed(Prop::Items);
}

bool TabControl::TabEnabled(int index) const { return page(index).enabled; }

void TabControl::SetTabEnabled(int index, bool enabled) {
  page(index).enabled = enabled;
  changed(Prop::Items);
}

bool TabControl::page_shown(int page_index) const {
  // A negative page number counts as shown whichever tab is current.
  return page_index < 0 || page_index == current_;
}

void TabControl::user_select_tab(int index) {
  require_usable("choose a tab of");
  if (index < 0 || index >= Tabs() || !pages_[index].visible || !pages_[index].enabled) {
    throw UserActionError(Name() + " has no usable tab " + std::to_string(index));
  }
  run_event([&] {
    // Without the focus the page stays as it is.
    if (!take_user_focus()) return;
    SetTab(index);
  });
}

}  // namespace ui
