/*
 * Fills the shared report filters from a typed code or a search window, turns the chosen values
 * into a record selection formula and opens the report preview. Each look-up writes the field's
 * code and description, hands the key back and tells through `found` whether there is a
 * description to show. The entries kept in the fields are later read by their keys in
 * selection_groups, and the caller completes that text before passing it to preview.
 */
#include "production/screens/routings/report_filters.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/vb/strings.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/master_report_lookups.h"

namespace production::report_filters {

namespace {

// Gives back an empty string when the window closes without a choice, so the callers test the key
// itself and need no separate flag.
std::string generic_search(const char* table, const char* field, const char* returned) {
  Cls_Search_Generic search;
  search.Table = table;
  search.SearchField = field;
  search.ReturnField = returned;
  return search.ShowSearch("", false) ? search.GenericPkey() : std::string();
}

}  // namespace

// A cancelled search leaves code, description and key as they were, so `found` then still answers
// for the description already on show.
void operator_search(ui::PersistCombo& perOperador, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = generic_search("techinical_production", "tcpr_alia", "tcpr_pkey");
    if (!chosen.empty()) {
      // The key is company code, branch code and operator code in a row, and Mid counts from 1:
      // from 010010000012 the field shows 0000012.
      perOperador.SetCode(vb::Mid(chosen, 6));
      perOperador.SetDescription(routings::operator_alias(chosen));
      key = chosen;
    }
  } else {
    // The key is rebuilt from the typed code whether or not an operator has it; `found` is what
    // tells the caller the difference.
    key = Session().CompanyCode + Session().BranchCode + perOperador.Code();
    perOperador.SetDescription(routings::operator_alias(key));
  }
  found = !perOperador.Description().empty();
}

void equipment_search(ui::PersistCombo& perEquipments, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    const std::string chosen = generic_search("our_equipments", "ouqu_desc", "ouqu_pkey");
    if (!chosen.empty()) {
      // An equipment key carries the company code but no branch, so the code begins at position 3:
      // 010001 is shown as 0001.
      perEquipments.SetCode(vb::Mid(chosen, 3));
      perEquipments.SetDescription(routings::equipment_name(chosen));
      key = chosen;
    }
  } else {
    key = Session().CompanyCode + perEquipments.Code();
    perEquipments.SetDescription(routings::equipment_name(key));
  }
  found = !perEquipments.Description().empty();
}

// The key handed back is the activity's classification, not its oper_pkey, because
// selection_groups compares this filter with the classification column.
void activity_search(ui::PersistCombo& perAtividades, std::string& key, bool& found, int mode) {
  std::optional<routings::ActivityName> activity;
  if (mode == ui::kLookupSearch) {
    const std::string chosen =
        generic_search("operations_and_activities", "oper_desc", "oper_pkey");
    if (!chosen.empty()) activity = routings::activity_by_key(chosen);
  } else {
    activity = routings::activity_by_classification(vb::Trim(perAtividades.Code()));
  }
  if (activity) {
    perAtividades.SetCode(activity->classification);
    perAtividades.SetDescription(activity->desc);
    key = activity->classification;
  } else if (mode != ui::kLookupSearch) {
    // An unknown typed code clears the description, which makes `found` false below. The key keeps
    // its former value, and a cancelled search clears nothing.
    perAtividades.SetDescription("");
  }
  found = !perAtividades.Description().empty();
}

void product_search(ui::PersistCombo& perProduto, std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, false, false, false, false, true);
    search.SetFilterEnabled(true, true, false, false, false, false, true);
    // On a cancelled search or a product that cannot be read, the field, the key and `found` all
    // stay as the caller passed them.
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    const auto p = routings::product_by_key(search.ProductKey());
    if (!p) return;
    perProduto.SetCode(p->code);
    perProduto.SetDescription(p->desc);
    key = p->key;
    found = !p->desc.empty();
    return;
  }
  if (mode != ui::kLookupCode) return;
  const auto p = routings::product_by_code(perProduto.Code());
  perProduto.SetDescription(p ? p->desc : std::string());
  // Unlike the activity look-up, an unknown code here empties the key as well as the description.
  key = p ? p->key : std::string();
  found = p.has_value() && !p->desc.empty();
}

// Each value is the key a look-up returned, never typed text; quotes in it are doubled all the
// same, so a value cannot end its literal.
std::string selection_groups(const ui::PersistCombo& operators, const ui::PersistCombo& equipment,
                             const ui::PersistCombo& activities, const ui::PersistCombo& products) {
  struct Filter {
    const ui::PersistCombo& field;
    const char* column;
  };
  std::string formula;
  for (Filter f : {Filter{operators, "{techinical_production.tcpr_pkey}"},
                   Filter{equipment, "{our_equipments.ouqu_pkey}"},
                   Filter{activities, "{operations_and_activities.oper_classification}"},
                   Filter{products, "{product.prod_pkey}"}}) {
    // A filter without values adds no group and so does not restrict the report; with four empty
    // filters the formula is an empty string.
    if (f.field.ListCount() == 0) continue;
    formula += "(";
    for (int i = 0; i < f.field.ListCount(); ++i) {
      formula +=
          std::string(f.column) + " = '" + vb::Replace(f.field.GetPkey(i), "'", "''") + "' OR ";
    }
    // Cutting three characters drops the last "OR " but keeps the blank before it. Keys A and B
    // give "(column = 'A' OR column = 'B' ) AND ".
    formula = formula.substr(0, formula.size() - 3) + ") AND ";
  }
  return formula;
}

void preview(const std::string& file, const std::string& formula, const std::string& title,
             const std::vector<std::pair<std::string, std::string>>& formulas) {
  // The busy state opened here lasts until EndWork, after ShowReport has returned. Selection,
  // formula values, folder and file name are all set before ShowReport, which works from them.
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.SelectionFormula(formula);
  for (const auto& [name, value] : formulas) report.AddFormula(name, value);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  report.WindowState(2);
  report.WindowTitle(title + " - PREVIEW");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace production::report_filters
