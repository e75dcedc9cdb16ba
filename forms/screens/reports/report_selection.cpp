/*
 * Turns the controls of a report selection form into input for the report: a chosen sort becomes a
 * sort field, and search fields receive keys, codes and descriptions. Each request function opens
 * a dialog for kLookupSearch and otherwise builds or looks up the key from the typed code. Both
 * ways then meet in a description lookup by key, and a non-empty description is what sets `found`,
 * except when several customers are chosen at once. search_product_filters ties the requests to
 * their fields, while prepare_preview and add_chosen_sort set up the report runner.
 */
#include "forms/screens/reports/report_selection.h"

#include "core/data/marn_generic_data.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

std::optional<SortChoice> chosen_sort(const ui::ComboBox& cboOrdem,
                                      const ui::OptionButton& optOrder_ASC,
                                      const ui::OptionButton& optOrder_DESC) {
  // Index 0 is the default entry and a negative index means no selection; neither gives a sort.
  if (cboOrdem.ListIndex() <= 0) return std::nullopt;
  if (!optOrder_ASC.Value() && !optOrder_DESC.Value()) return std::nullopt;
  SortChoice s;
  s.expression = entry_tail(cboOrdem.List(cboOrdem.ListIndex()), 100);
  s.order = optOrder_ASC.Value() ? 0 : 1;
  // Taken from the last entry of the list, not from the chosen one, so the form must store this
  // value there when it fills the combo.
  s.times = static_cast<short>(cboOrdem.ItemData(cboOrdem.ListCount() - 1));
  return s;
}

void sort_direction_follows(const ui::ComboBox& cboOrdem, ui::OptionButton& optOrder_ASC,
                            ui::OptionButton& optOrder_DESC) {
  const bool sorted = cboOrdem.ListIndex() > 0;
  // The direction is reset only when no sort is chosen; moving between two sort entries keeps a
  // descending choice.
  if (!sorted) optOrder_ASC.SetValue(true);
  optOrder_ASC.SetEnabled(sorted);
  optOrder_DESC.SetEnabled(sorted);
}

std::vector<std::string> keys_of(const ui::PersistCombo& field) {
  std::vector<std::string> keys;
  for (const ui::PersistEntry& e : field.entries()) keys.push_back(e.key);
  return keys;
}

void customer_request(ui::PersistCombo& field, std::string& key, bool& found, int mode,
                      bool several) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(several);
    const std::vector<std::string> chosen = search.Colecao_CustomerPkey();
    // Several customers replace the field's entries and leave key, code and description untouched.
    // A single choice takes the path below even when `several` is set.
    if (several && chosen.size() > 1) {
      field.RemoveAll();
      for (const std::string& k : chosen)
        field.AddEntry(
            k, Marn_Generic::LookupValue("cust_alia", "customer", "cust_pkey", k).text_or_empty());
      found = true;
      return;
    }
    // A search without a choice changes nothing: key, field and `found` stay as the caller passed
    // them.
    if (vb::Trim(search.CustomerKey()).empty()) return;
    key = search.CustomerKey();
    field.SetCode(
        Marn_Generic::LookupValue("cust_code", "customer", "cust_pkey", key).text_or_empty());
  } else {
    // With company code "01", a typed " 123 " gives the key "01123".
    key = Session().CompanyCode + vb::Trim(field.Code());
  }
  field.SetDescription(
      Marn_Generic::LookupValue("cust_desc", "customer", "cust_pkey", key).text_or_empty());
  found = !field.Description().empty();
}

void register_request(ui::PersistCombo& field, const char* table, const char* key_column,
                      const char* description, const std::string& prefix, std::string& key,
                      bool& found, int mode, const char* code_column) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = table;
    search.SearchField = description;
    search.ReturnField = key_column;
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    // Without a code column the key's tail is shown: for the key "010000042" and a field without a
    // code width, that is "0000042".
    field.SetCode(
        code_column
            ? vb::Trim(
                  Marn_Generic::LookupValue(code_column, table, key_column, key).text_or_empty())
            : vb::Right(key, field.CodeWidth() > 0 ? field.CodeWidth() : 7));
  } else {
    // Typed text is not looked up in code_column; prefix and trimmed text must together form the
    // whole key, as "01" and "42" form "0142".
    key = prefix + vb::Trim(field.Code());
  }
  field.SetDescription(
      Marn_Generic::LookupValue(description, table, key_column, key).text_or_empty());
  found = !field.Description().empty();
}

void product_request(ui::PersistCombo& field, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    if (!search.ShowSearch(false, false, true, true)) return;
    key = search.ProductKey();
    field.SetCode(vb::Trim(
        Marn_Generic::LookupValue("prod_bar__code", "product", "prod_pkey", key).text_or_empty()));
  } else {
    // The typed product code is no part of the key, so it is first translated through
    // prod_bar__code.
    key = vb::Trim(
        Marn_Generic::LookupValue("prod_pkey", "product", "prod_bar__code", vb::Trim(field.Code()))
            .text_or_empty());
  }
  // An unknown code leaves the key empty; the lookup is then skipped, the description is cleared
  // and `found` becomes false.
  field.SetDescription(
      key.empty() ? std::string()
                  : vb::Trim(Marn_Generic::LookupValue("prod_desc", "product", "prod_pkey", key)
                                 .text_or_empty()));
  found = !field.Description().empty();
}

void family_request(ui::PersistCombo& field, std::string& key, bool& found, int mode) {
  // Cleared first, so leaving the family picker without a choice reports not found.
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    if (!search.ShowSearch(3) || vb::Trim(search.FamilyKey()).empty()) return;
    key = vb::Trim(search.FamilyKey());
    // Mid counts from 1, so this drops two characters and keeps up to eight: "0112345678" shows
    // "12345678". It relies on a company code of two characters, which the typed path puts back in
    // front.
    field.SetCode(vb::Mid(key, 3, 8));
  } else {
    key = Session().CompanyCode + vb::Trim(field.Code());
  }
  field.SetDescription(vb::Trim(
      Marn_Generic::LookupValue("fal3_desc", "familyl3", "fal3_pkey", key).text_or_empty()));
  found = !field.Description().empty();
}

void search_product_filters(ui::PersistCombo& family, ui::PersistCombo& manufacturer,
                            ui::PersistCombo& product) {
  // The callbacks hold their fields by reference, so the controls must exist whenever a search
  // runs. The manufacturer's company code is read at each search, not when the callback is set.
  family.Search = [&family](std::string& k, bool& f, int m) { family_request(family, k, f, m); };
  manufacturer.Search = [&manufacturer](std::string& k, bool& f, int m) {
    register_request(manufacturer, "factory", "fact_pkey", "fact_desc", Session().CompanyCode, k, f,
                     m, "fact_code");
  };
  product.Search = [&product](std::string& k, bool& f, int m) {
    product_request(product, k, f, m);
  };
}

bool report_chosen(const ui::ComboBox& cboType) {
  // Index 0 is a real report here, unlike in the sort combo, where it is the default entry.
  if (cboType.ListIndex() >= 0) return true;
  ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  return false;
}

void prepare_preview(Cls_Crystal& report, const std::string& caption, const std::string& file) {
  report.WindowTitle(caption + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename(file);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
}

void add_chosen_sort(Cls_Crystal& report, const ui::ComboBox& cboOrdem,
                     const ui::OptionButton& optOrder_ASC, const ui::OptionButton& optOrder_DESC) {
  // With no sort chosen the runner is not called at all; otherwise it receives 0 for ascending or
  // 1 for descending.
  if (const auto sort = chosen_sort(cboOrdem, optOrder_ASC, optOrder_DESC))
    report.AddSortField(sort->expression, sort->order, sort->times);
}

}  // namespace analytics::report_selection
