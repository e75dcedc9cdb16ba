// A page of the settings editor: the controls of one tab page, how they are laid out, loaded
// from the settings and collected into the editor's one save. The editor owns its pages, lays
// them out once, loads them with its loading flag set (so their change handlers stay quiet) and
// collects every page when the user saves.
#pragma once

#include <memory>
#include <vector>

#include "shell/settings_pages/settings_store.h"

class frmControl_Panel_Settings;

namespace shell {

class SettingsPage {
 public:
  explicit SettingsPage(frmControl_Panel_Settings& editor) : editor_(editor) {}
  virtual ~SettingsPage() = default;
  SettingsPage(const SettingsPage&) = delete;
  SettingsPage& operator=(const SettingsPage&) = delete;

  virtual void lay_out() = 0;
  virtual void load() = 0;
  virtual void collect(SettingsSave& save) const = 0;
  // Asked before anything is collected: false refuses the save (the page has told the user
  // why), and the changes stay pending.
  virtual bool ready_to_save() { return true; }

 protected:
  frmControl_Panel_Settings& editor() const { return editor_; }

 private:
  frmControl_Panel_Settings& editor_;
};

using SettingsPages = std::vector<std::unique_ptr<SettingsPage>>;

// The pages of the registers and sales sections (products, customers, suppliers, production,
// budgets, sales orders, counter sale) and of the stock and finance sections (purchasing,
// inbound documents, stock, invoicing, service orders, finance).
void add_registers_sales_pages(frmControl_Panel_Settings& editor, SettingsPages& pages);
void add_stock_finance_pages(frmControl_Panel_Settings& editor, SettingsPages& pages);

}  // namespace shell
