/*
 * Gives the commission forms their shared message boxes, list handling, amount parsing and report
 * texts. The functions keep no state of their own: they work on the controls and values passed in,
 * and the session supplies the company, branch and workstation. Keyed list entries depend on a
 * fixed layout, with the key starting at position 201, so writing, searching and reading an entry
 * must agree on that number.
 */
#include "finance/screens/commissions/commission_form_support.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::commissions {

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

bool ask(const char* text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

std::string workstation() { return vb::Trim(Session().Computer); }

std::string keyed_entry(const std::string& description, const std::string& key) {
  return Voq_Proc::PadText(vb::Left(description, 200), 200, 1) + key;
}

std::string entry_key(const std::string& entry) { return vb::Trim(vb::Mid(entry, 201)); }

void add_keyed_entry(ui::ComboBox& list, const std::string& description, const std::string& key) {
  if (Voq_Proc::FindListItem(key, list, 201, static_cast<int>(key.size())) >= 0) return;
  list.AddItem(keyed_entry(description, key));
  list.SetListIndex(list.NewIndex());
}

std::vector<std::string> entry_keys(const ui::ComboBox& list) {
  std::vector<std::string> keys;
  for (int i = 0; i < list.ListCount(); ++i) keys.push_back(entry_key(list.List(i)));
  return keys;
}

// Both lists are emptied first, so a refill leaves no earlier sellers. The code stands first in
// each entry because seller_key reads it back from there.
void fill_seller_lists(ui::ComboBox* result, ui::ComboBox& report,
                       const std::vector<KeyedText>& sellers) {
  if (result) result->Clear();
  report.Clear();
  report.AddItem("<TODOS>");
  for (const KeyedText& s : sellers) {
    if (result) result->AddItem(s.key + " - " + s.text);
    report.AddItem(s.key + " - " + s.text);
  }
  report.SetListIndex(0);
}

std::string seller_key(const ui::ComboBox& list) {
  return Session().CompanyCode + Session().BranchCode + vb::Left(list.Text(), 7);
}

std::vector<std::string> checked_series(ui::ListView& series) {
  std::vector<std::string> out;
  for (int i = 1; i <= series.ItemCount(); ++i)
    if (series.Item(i).Checked()) out.push_back(vb::Trim(vb::CStr(series.Item(i).Tag())));
  return out;
}

std::optional<vb::Currency> typed_amount(const vb::Variant& value) {
  if (value.kind() != vb::Variant::Kind::Text) return engine::cut(value.to_currency(), 2);
  // The text "1.234,567" has its comma as the decimal mark and comes back as 1234.56, cut and not
  // rounded.
  const std::optional<std::string> number = Marn_Generic::sql_number_text(
      db::Value(vb::Trim(value.text_or_empty())), 4, Marn_Generic::DecimalsRule::KeepAll);
  const std::optional<vb::Currency> parsed = number ? vb::Currency::parse(*number) : std::nullopt;
  if (!parsed) return std::nullopt;
  return engine::cut(*parsed, 2);
}

void lay_out_report_tab(const ReportTab& t) {
  ui::Placement(t.tabs, 2).field("Vendedor", t.seller).wide(t.output);
  ui::Placement(t.output).row().field("Tipo Relatório:", t.type).field(t.print);
  ui::Placement form(t.form);
  form.wide(t.tabs);
  form.buttons({t.process, t.cancel});
}

std::string period_formula(const ui::DatePicker& from, const ui::DatePicker& to) {
  const auto day = [](const ui::DatePicker& d) {
    // A picker without a date counts as today.
    return vb::Format(db::Value(d.Value().value_or(vb::Date())), "dd/mm/yyyy");
  };
  return "'" + day(from) + " a " + day(to) + "'";
}

// Doubling the inner quotes keeps them from ending the literal: D'Ávila becomes 'D''Ávila'.
std::string formula_text(const std::string& text) {
  return "'" + vb::Replace(text, "'", "''") + "'";
}

}  // namespace finance::commissions
