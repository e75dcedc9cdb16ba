// TabControl: a row of tabs, each a page holding the controls placed on it
// (control.SetContainer(&tab, page)); only the current page's controls are shown. Tabs count
// from 0. Setting Tab, from code or by the user, fires TabClick with the tab left (the
// forms' Click(PreviousTab)).
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ui {

class TabControl : public Control {
 public:
  TabControl(Form* form, std::string name, int tabs = 1);

  int Tabs() const { return static_cast<int>(pages_.size()); }
  void SetTabs(int count);
  // Inserts a tab at `index` (-1: at the end); pages after it keep their controls' page numbers
  // moved along.
  void InsertTab(int index, std::string caption);
  int Tab() const { return current_; }
  void SetTab(int index);  // run-time error 380 when out of range
  const std::string& TabCaption(int index) const;
  void SetTabCaption(int index, std::string caption);
  bool TabVisible(int index) const;
  void SetTabVisible(int index, bool visible);
  bool TabEnabled(int index) const;
  void SetTabEnabled(int index, bool enabled);

  std::function<void(int PreviousTab)> TabClick;

  // The user clicks a tab: focus to the tab control, then the page changes (Click).
  void user_select_tab(int index);

  bool is_container() const override { return true; }
  bool page_shown(int page) const override;

 private:
  struct Page {
    std::string caption;
    bool visible = true;
    bool enabled = true;
  };
  const Page& page(int index) const;
  Page& page(int index);

  std::vector<Page> pages_;
  int current_ = 0;
};

}  // namespace ui
