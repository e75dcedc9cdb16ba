// What the commission screens share: their messages, the list entries that carry a key behind
// the blanks, the seller lists of a result, the checked series, the workstation's name and the
// period and texts they hand to their reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/commissions/receipt_commission_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/tab_control.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"

namespace finance::commissions {

void warn(const char* text);
bool ask(const char* text);

// The workstation's name as the work tables carry it.
std::string workstation();
// The description padded to 200 characters (cut when longer), then the key.
std::string keyed_entry(const std::string& description, const std::string& key);
// The key of a keyed entry: the characters from position 201, trimmed.
std::string entry_key(const std::string& entry);
// Adds a keyed entry unless one of that key is there; either way it becomes the chosen one.
void add_keyed_entry(ui::ComboBox& list, const std::string& description, const std::string& key);
// The keys of every entry.
std::vector<std::string> entry_keys(const ui::ComboBox& list);

// Fills the result's seller list (when given) and the report's, which gets "<TODOS>" first and
// chosen; each seller as its code, " - " and its alias.
void fill_seller_lists(ui::ComboBox* result, ui::ComboBox& report,
                       const std::vector<KeyedText>& sellers);
// The seller key of a seller entry: company, branch and the entry's seven-character code.
std::string seller_key(const ui::ComboBox& list);

std::vector<std::string> checked_series(ui::ListView& series);

// A number typed or shown as the forms read them back: the right-most "," or "." is the decimal
// mark and decimals past the cent are cut; none for a text that is no number.
std::optional<vb::Currency> typed_amount(const vb::Variant& value);

// The screens' last tab and their commands: the report's seller above the output frame with the
// report type and the print button; the tabs over the whole form, the run and close buttons.
struct ReportTab {
  ui::Form& form;
  ui::TabControl& tabs;
  ui::ComboBox& seller;
  ui::Frame& output;
  ui::ComboBox& type;
  ui::CommandButton &print, &process, &cancel;
};
void lay_out_report_tab(const ReportTab& t);

// The report's period, "'dd/mm/yyyy a dd/mm/yyyy'".
std::string period_formula(const ui::DatePicker& from, const ui::DatePicker& to);
// A text as the report formulas quote it.
std::string formula_text(const std::string& text);

}  // namespace finance::commissions
